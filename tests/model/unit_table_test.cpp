/*
 * Checks the conversion factors and unit labels that SetUnitTable writes into a UnitTable. Two
 * constant tables pair a pointer to a UnitTable member with its expected values, so each test
 * fills a table for one system number and then reads the fields in a loop. Factors are held to two
 * standards: exact equality with a stored double, and closeness to a value worked out from the
 * length and force constants. System 1 is SI; the other numbers tried here all give English units.
 */
#include "model/unit_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quelmar {
namespace {

// Independent conversion constants (exact by definition unless noted):
constexpr double kFoot = 0.3048;                         // m
constexpr double kInch = 0.0254;                         // m
// Exact as the pound in kilograms times standard gravity: 0.45359237 × 9.80665.
constexpr double kPoundForce = 4.4482216152605;          // N
constexpr double kKip = 1000.0 * kPoundForce;            // N
constexpr double kShortTonForce = 2000.0 * kPoundForce;  // N

// One row per factor, with two expectations that catch different mistakes: the exact double
// notices a change in the last digit, while the derived value notices a number that was wrong from
// the start.
struct FactorCase {
  const char* name;
  double UnitTable::*field;
  // Compared with no tolerance, so the literal needs enough digits to name exactly one double.
  double english;      // the double the table must hold, as printed
  // Carries rounding errors of its own from the divisions and powers, which is why it is compared
  // within a tolerance.
  double independent;  // the same conversion from the constants above
  // Scaled by the independent value to give the allowed error. For ConeResistanceFromDisplay,
  // 0.0957605 × 1e-5 allows about 9.6e-7, and the rounded 0.09576 is off by about 5.2e-7.
  double precision;    // relative precision of the printed value
};

// The independent value of each kind, in SI units per display unit (from)
// or display units per SI unit (to). Forces are in kN, stresses in kPa, so
// kip = kKip / 1000 kN and lbf = kPoundForce / 1000 kN.
const FactorCase kFactors[] = {
    {"LengthToDisplay", &UnitTable::LengthToDisplay, 3.280839895013123, 1 / kFoot, 1e-15},
    {"LengthFromDisplay", &UnitTable::LengthFromDisplay, 0.3048, kFoot, 1e-15},
    {"PileDimensionToDisplay", &UnitTable::PileDimensionToDisplay, 39.37007874015748, 1 / kInch,
     1e-15},
    {"PileDimensionFromDisplay", &UnitTable::PileDimensionFromDisplay, 0.0254, kInch, 1e-15},
    {"ForceToDisplay", &UnitTable::ForceToDisplay, 0.2248089430997105, 1000 / kKip, 1e-15},
    {"ForceFromDisplay", &UnitTable::ForceFromDisplay, 4.4482216152605, kKip / 1000, 1e-15},
    {"LineLoadToDisplay", &UnitTable::LineLoadToDisplay, 0.06852176585679176, kFoot / (kKip / 1000),
     1e-15},
    {"LineLoadFromDisplay", &UnitTable::LineLoadFromDisplay, 14.593902937206362,
     (kKip / 1000) / kFoot, 1e-15},
    {"MomentToDisplay", &UnitTable::MomentToDisplay, 0.7375621492772654, 1 / (kKip / 1000 * kFoot),
     1e-15},
    {"MomentFromDisplay", &UnitTable::MomentFromDisplay, 1.3558179483314003, kKip / 1000 * kFoot,
     1e-15},
    {"BendingStiffnessToDisplay", &UnitTable::BendingStiffnessToDisplay, 2.4198233244004768,
     1 / (kKip / 1000 * kFoot * kFoot), 1e-15},
    {"SpringModulusToDisplay", &UnitTable::SpringModulusToDisplay, 0.02088543423315013,
     kFoot* kFoot / (kKip / 1000), 1e-15},
    {"SpringModulusFromDisplay", &UnitTable::SpringModulusFromDisplay, 47.88025898033584,
     (kKip / 1000) / (kFoot * kFoot), 1e-15},
    {"AreaToDisplay", &UnitTable::AreaToDisplay, 1550.0031000062002, 1 / (kInch * kInch), 1e-15},
    {"AreaFromDisplay", &UnitTable::AreaFromDisplay, 0.00064516, kInch* kInch, 1e-15},
    {"SecondMomentToDisplay", &UnitTable::SecondMomentToDisplay, 2402509.6100288304,
     1 / std::pow(kInch, 4), 1e-15},
    {"SecondMomentFromDisplay", &UnitTable::SecondMomentFromDisplay, 4.1623142559999997e-07,
     std::pow(kInch, 4), 1e-15},
    {"StressToDisplay", &UnitTable::StressToDisplay, 20.88543423315013,
     kFoot* kFoot / (kPoundForce / 1000), 1e-15},
    {"StressFromDisplay", &UnitTable::StressFromDisplay, 0.04788025898033584,
     (kPoundForce / 1000) / (kFoot * kFoot), 1e-15},
    {"UnitWeightToDisplay", &UnitTable::UnitWeightToDisplay, 6.365880354264159,
     std::pow(kFoot, 3) / (kPoundForce / 1000), 1e-15},
    {"UnitWeightFromDisplay", &UnitTable::UnitWeightFromDisplay, 0.1570874638462462,
     (kPoundForce / 1000) / std::pow(kFoot, 3), 1e-15},
    {"UnitWeightGradientToDisplay", &UnitTable::UnitWeightGradientToDisplay, 1.940320331979716,
     std::pow(kFoot, 4) / (kPoundForce / 1000), 1e-15},
    {"UnitWeightGradientFromDisplay", &UnitTable::UnitWeightGradientFromDisplay, 0.5153788183931961,
     (kPoundForce / 1000) / std::pow(kFoot, 4), 1e-15},
    {"CurvatureToDisplay", &UnitTable::CurvatureToDisplay, 0.3048, kFoot, 1e-15},
    {"CurvatureFromDisplay", &UnitTable::CurvatureFromDisplay, 3.280839895013123, 1 / kFoot, 1e-15},
    // tsf: a short ton-force per square foot, 2000 lbf / ft^2 = 95760.5 Pa,
    // kept as 0.09576 MPa (four figures).
    {"ConeResistanceToDisplay", &UnitTable::ConeResistanceToDisplay, 10.442773600668337,
     1e6 / (kShortTonForce / (kFoot * kFoot)), 1e-5},
    {"ConeResistanceFromDisplay", &UnitTable::ConeResistanceFromDisplay, 0.09576,
     kShortTonForce / (kFoot * kFoot) / 1e6, 1e-5},
    // psi: lbf / in^2 = 6894.757 Pa, kept as 6.89476 kPa (six figures).
    {"SleeveFrictionToDisplay", &UnitTable::SleeveFrictionToDisplay, 0.1450376807894691,
     1000 / (kPoundForce / (kInch * kInch)), 1e-6},
    {"SleeveFrictionFromDisplay", &UnitTable::SleeveFrictionFromDisplay, 6.89476,
     kPoundForce / (kInch * kInch) / 1000, 1e-6},
    {"PorePressureToDisplay", &UnitTable::PorePressureToDisplay, 0.1450376807894691,
     1000 / (kPoundForce / (kInch * kInch)), 1e-6},
    {"PorePressureFromDisplay", &UnitTable::PorePressureFromDisplay, 6.89476,
     kPoundForce / (kInch * kInch) / 1000, 1e-6},
    // The CPT modulus factor is the psi to thirteen figures, not 1/6.89476.
    {"CptModulusToDisplay", &UnitTable::CptModulusToDisplay, 0.1450377377302168,
     1000 / (kPoundForce / (kInch * kInch)), 1e-13},
};

TEST(UnitTableTest, EnglishFactorsAreThePrintedDoubles) {
  // Stops the build when a row is added or dropped without updating the count. A new UnitTable
  // field that has no row goes unnoticed here.
  static_assert(sizeof(kFactors) / sizeof(kFactors[0]) == 32);
  // Only 2 is the usual English number; 0, 3 and -1 pin the rule that an unlisted system falls
  // back to English.
  for (int system : {2, 0, 3, -1}) {
    // Built anew for each system, so values from the previous pass cannot satisfy the checks.
    UnitTable table;
    SetUnitTable(system, table);
    for (const FactorCase& c : kFactors) {
      EXPECT_EQ(table.*c.field, c.english) << c.name << " system " << system;
    }
  }
}

TEST(UnitTableTest, EnglishFactorsAgreeWithTheConversionConstants) {
  UnitTable table;
  SetUnitTable(2, table);
  for (const FactorCase& c : kFactors) {
    // The tolerance is relative because the factors run from about 4e-7 to 2.4e6, too wide for one
    // absolute limit. At 1e-15 it leaves only a few units in the last place.
    EXPECT_NEAR(table.*c.field, c.independent, std::abs(c.independent) * c.precision) << c.name;
  }
}

TEST(UnitTableTest, SIFactorsAreExactlyOneAfterEnglish) {
  UnitTable table;
  // English goes first because none of its factors is 1: a field the SI call failed to overwrite
  // would keep its English value and show up below.
  SetUnitTable(2, table);
  SetUnitTable(1, table);
  for (const FactorCase& c : kFactors) {
    EXPECT_EQ(table.*c.field, 1.0) << c.name;
  }
}

// Round trips the rest of the program relies on: a foot shown and read back
// is one ulp short of 1, a kip and a psi come back exactly.
TEST(UnitTableTest, DisplayRoundTripsOfTheBaseUnits) {
  UnitTable t;
  SetUnitTable(2, t);
  EXPECT_EQ(t.LengthFromDisplay * t.LengthToDisplay, 0.9999999999999999);
  EXPECT_EQ(t.ForceFromDisplay * t.ForceToDisplay, 1.0);
  // Exact because the display factor is the reciprocal of the rounded 6.89476. With
  // CptModulusToDisplay in its place the product would be about 1.0000004.
  EXPECT_EQ(t.SleeveFrictionFromDisplay * t.SleeveFrictionToDisplay, 1.0);
}

// Both texts are written without padding; the test adds the blanks before comparing.
struct LabelCase {
  const char* name;
  UnitLabel UnitTable::*field;
  const char* si;
  const char* english;
};

// UTF-8: "²" = C2 B2, "³" = C2 B3.
const LabelCase kLabels[] = {
    {"LengthLabel", &UnitTable::LengthLabel, "m", "ft"},
    {"PileDimensionLabel", &UnitTable::PileDimensionLabel, "m", "in"},
    {"ForceLabel", &UnitTable::ForceLabel, "kN", "kip"},
    {"LineLoadLabel", &UnitTable::LineLoadLabel, "kN/m", "kip/ft"},
    {"MomentLabel", &UnitTable::MomentLabel, "kN.m", "kip.ft"},
    {"RotationalStiffnessLabel", &UnitTable::RotationalStiffnessLabel, "kN.m/rad", "kip.ft/rad"},
    {"BendingStiffnessLabel", &UnitTable::BendingStiffnessLabel, "kN.m\xC2\xB2", "kip.ft\xC2\xB2"},
    {"BendingStiffnessCaretLabel", &UnitTable::BendingStiffnessCaretLabel, "kN.m^2", "kip.ft^2"},
    {"SpringModulusLabel", &UnitTable::SpringModulusLabel, "kN/m/m", "kip/ft/ft"},
    {"AreaLabel", &UnitTable::AreaLabel, "m\xC2\xB2", "in\xC2\xB2"},
    {"SecondMomentLabel", &UnitTable::SecondMomentLabel, "m^4", "in^4"},
    {"StressLabel", &UnitTable::StressLabel, "kPa", "lbf/ft\xC2\xB2"},
    {"StressGradientLabel", &UnitTable::StressGradientLabel, "kPa/m", "lbf/ft\xC2\xB2/ft"},
    {"UnitWeightLabel", &UnitTable::UnitWeightLabel, "kN/m\xC2\xB3", "lbf/ft\xC2\xB3"},
    {"UnitWeightGradientLabel", &UnitTable::UnitWeightGradientLabel, "kN/m\xC2\xB3/m",
     "lbf/ft\xC2\xB3/ft"},
    {"ConeResistanceLabel", &UnitTable::ConeResistanceLabel, "MPa", "tsf"},
    {"SleeveFrictionLabel", &UnitTable::SleeveFrictionLabel, "kPa", "psi"},
    {"PorePressureLabel", &UnitTable::PorePressureLabel, "kPa", "psi"},
    {"CptModulusLabel", &UnitTable::CptModulusLabel, "kPa", "psi"},
};

std::string Padded(const char* text) {
  std::string s(text);
  // Counts bytes, not characters: "m²" is three bytes and gets 22 blanks. A text over 25 bytes
  // would be cut, but the longest label here has 11.
  s.resize(25, ' ');
  return s;
}

TEST(UnitTableTest, LabelsFollowTheSystemBlankPadded) {
  static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == 19);
  UnitTable table;
  // One table is reused on purpose, so a short label must blank out a longer one: "kPa" written
  // over the eight bytes of "lbf/ft²" may leave nothing behind. The 7 checks the English fallback
  // for labels too.
  for (int system : {1, 2, 1, 7}) {
    SetUnitTable(system, table);
    for (const LabelCase& c : kLabels) {
      const char* expected = system == 1 ? c.si : c.english;
      // The whole field is compared, trailing blanks included.
      EXPECT_EQ(std::string((table.*c.field).View()), Padded(expected))
          << c.name << " system " << system;
    }
  }
}

}  // namespace
}  // namespace quelmar
