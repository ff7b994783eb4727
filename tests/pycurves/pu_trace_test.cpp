// The calculation-trace builder: heading, two carriage returns, lines joined
// by one carriage return, unit labels of the display system, values
// converted to display units and written with fixed edit descriptors, the
// whole cut or blank-padded to 1024 characters.
#include <gtest/gtest.h>

#include <string>

#include "model/unit_table.h"
#include "pycurves/pu_trace.h"

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable t;
  SetUnitTable(system, t);
  return t;
}

std::string TraceText(const PuTraceBuilder& b) {
  PyCalculationTrace trace;
  b.WriteTo(trace);
  return std::string(trace.View());
}

TEST(PuTrace, LinesFollowTheHeadingAndCarryDisplayUnits) {
  // 5 m shows as 5 × 3.280839895013123 = 16.404199... ft; 10 kN/m³ as
  // 10 × 6.365880354264159 = 63.65880 lbf/ft³; 20 kPa as 20 × 20.88543423315013
  // = 417.70868 lbf/ft²; 100 kN/m as 100 × 0.06852176585679176 = 6.85218 kip/ft.
  struct Case {
    int system;
    std::string expected;
  };
  const Case cases[] = {
      {1,
       "Heading\r\rCalculation Depth (m) = 5.00000\r"
       "Average Effective Unit Weight (kN/m\xC2\xB3) = 10.00000\r"
       "Effective Vertical Stress (kPa) = 20.00000\r"
       "Pu (kN/m) = 100.00000\rPsd = 100.00000\rKp = 3.69017\r"
       "Load Cycle Number = 7"},
      {2,
       "Heading\r\rCalculation Depth (ft) = 16.40420\r"
       "Average Effective Unit Weight (lbf/ft\xC2\xB3) = 63.65880\r"
       "Effective Vertical Stress (lbf/ft\xC2\xB2) = 417.70868\r"
       "Pu (kip/ft) = 6.85218\rPsd = 6.85218\rKp = 3.69017\r"
       "Load Cycle Number = 7"},
  };
  for (const Case& c : cases) {
    const UnitTable units = Units(c.system);
    PuTraceBuilder b(units, "Heading");
    b.AddValue("Calculation Depth (", TraceQuantity::Length, 5.0);
    b.AddValue("Average Effective Unit Weight (", TraceQuantity::UnitWeight, 10.0);
    b.AddValue("Effective Vertical Stress (", TraceQuantity::Stress, 20.0);
    b.AddValue("Pu (", TraceQuantity::ForcePerLength, 100.0);
    b.AddConvertedNumber("Psd = ", TraceQuantity::ForcePerLength, 100.0);
    b.AddNumber("Kp = ", 3.690172332142665);  // dimensionless: never converted
    b.AddInteger("Load Cycle Number = ", 7);
    EXPECT_EQ(b.Text(), c.expected) << "unit system " << c.system;
    const std::string trace = TraceText(b);
    ASSERT_EQ(trace.size(), 1024u);
    EXPECT_EQ(trace.substr(0, c.expected.size()), c.expected);
    EXPECT_EQ(trace.find_first_not_of(' ', c.expected.size()), std::string::npos);
  }
}

TEST(PuTrace, ClosingTextsPlainLinesAndScientificFormat) {
  const UnitTable units = Units(1);
  PuTraceBuilder b(units, "H");
  b.AddValueClosed("Pu (", TraceQuantity::ForcePerLength,
                   ") for 10% Pile Diameter = ", 162.2405676846172);
  b.AddText("Puc = min[(Puc,s), (Puc,d)]");
  b.AddNumber("YA = ", 5.56913e-06, "(ES15.5)");
  b.AddNumber("Eir = ", -1e6, "(ES15.5)");
  b.AddNumber("Slope = ", -0.000001);  // rounds to zero, keeps its sign
  EXPECT_EQ(b.Text(),
            "H\r\rPu (kN/m) for 10% Pile Diameter = 162.24057\r"
            "Puc = min[(Puc,s), (Puc,d)]\rYA = 5.56913E-06\rEir = -1.00000E+06\r"
            "Slope = -0.00000");
}

TEST(PuTrace, ValuesTooWideForTheFieldShowTheOverflowMark) {
  // "(F15.5)" holds nine integer digits at most: 1e9 and -1e8 do not fit.
  const UnitTable units = Units(1);
  PuTraceBuilder b(units, "H");
  b.AddNumber("a = ", 999999999.0);
  b.AddNumber("b = ", 1e9);
  b.AddNumber("c = ", -1e8);
  EXPECT_EQ(b.Text(), "H\r\ra = 999999999.00000\rb = **********\rc = **********");
}

TEST(PuTrace, LongTraceIsCutAt1024Characters) {
  const UnitTable units = Units(1);
  PuTraceBuilder b(units, "Heading");
  for (int i = 0; i < 60; ++i) b.AddNumber("Some rather long label = ", 12345.678);
  ASSERT_GT(b.Text().size(), 1024u);
  PyCalculationTrace trace;
  b.WriteTo(trace);
  EXPECT_EQ(std::string(trace.View()), b.Text().substr(0, 1024));
}

TEST(PuTrace, HeadingAloneEndsWithTwoLineBreaks) {
  const UnitTable units = Units(1);
  PuTraceBuilder b(units, "Only a heading");
  EXPECT_EQ(b.Text(), "Only a heading\r\r");
}

}  // namespace
}  // namespace quelmar
