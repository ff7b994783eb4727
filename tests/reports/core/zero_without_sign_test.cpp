// A result that rounds to zero in its format is written "0.00000", never
// "-0.00000" or "-0.0000E+00", in every report the program writes: a
// negative zero reads as a real negative result.
#include <gtest/gtest.h>

#include <string>

#include "reports/core/editor_report.h"
#include "reports/core/negative_zero_scan.h"
#include "reports/core/report_fixture.h"
#include "reports/core/results_file.h"
#include "reports/core/text_report.h"

namespace quelmar {
namespace {

using test::NegativeZero;

TEST(ZeroWithoutSign, TheScanFindsEveryNegativeZeroForm) {
  for (const char* text : {"-0.000", "x -0.00000 y", "-0.0000E+00", "(-0.)", "a\t-0", "-.000"})
    EXPECT_FALSE(NegativeZero(text).empty()) << text;
  for (const char* text : {"0.000", "-0.001", "-1.0000E-12", "-10.0", "-0.0000E+00x1", "a-0b"})
    EXPECT_TRUE(NegativeZero(text).empty()) << text;
}

TEST(ZeroWithoutSign, ReportsWriteResultsThatRoundToZeroUnsigned) {
  for (int unitSystem : {kUnitsSI, kUnitsEnglish}) {
    SCOPED_TRACE(unitSystem == kUnitsSI ? "SI" : "English");
    test::ReportModel m = test::MakeReportModel(unitSystem);
    // The second load case: a deflection too small for any format's digits,
    // negative zeros in the moment and shear, and a moment of -1e-12 whose
    // extremes the summary writes with five decimals.
    ResultStore& r = m.store->Results;
    for (int i = 0; i <= 4; ++i) {
      r.Deflection(2)(i) = -1.0e-12;
      r.Rotation(2)(i) = -0.0;
      r.BendingMoment(2)(i) = i % 2 == 0 ? -0.0 : -1.0e-12;
      r.ShearForce(2)(i) = -0.0;
      r.SoilReaction(2)(i) = -0.0;
      r.UltimateResistance(2)(i) = -0.0;
      r.SpringStiffness(2)(i) = -0.0;
    }
    m.store->LoadCases(2).MomentOrRotation = -0.0;
    m.store->LoadCases(2).ShearOrDeflection = -1.0e-12;

    const std::string report = ComposeTextReport(*m.store, m.units, "Quelmar");
    EXPECT_EQ(NegativeZero(report), "") << "the text report";
    const std::string maxima = unitSystem == kUnitsSI ? "- Maximum Deflection, Disp (m): 0.00000"
                                                      : "- Maximum Deflection, Disp (ft): 0.00000";
    EXPECT_NE(report.find(maxima), std::string::npos);
    EXPECT_NE(report.find(" 0.0000E+00"), std::string::npos);

    EXPECT_EQ(NegativeZero(
                  ComposeResultsFile(*m.store, m.units, "/tmp/Projects/pier.kvx", "/tmp/Projects")),
              "")
        << "the results file";
    for (const EditorReportLine& line : BuildEditorReport(*m.store))
      EXPECT_EQ(NegativeZero(line.text), "") << line.text;
  }
}

}  // namespace
}  // namespace quelmar
