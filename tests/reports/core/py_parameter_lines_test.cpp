// The p-y parameter lines of the text report for every model, and the
// CPT-or-qc switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/core/report_fixture.h"
#include "reports/core/report_sections.h"

namespace quelmar {
namespace {

using Lines = std::vector<std::string>;

// Parameters 1..4 are 30, 0.005, 0.5, 24000; the rates 1.5 and 2.
PyMaterialParameters Parameters(int model) {
  // The values are positional: the first stands ahead of parameter 1, the model number is the
  // sixth and is held as a double, and the two rates come last. All the parameters differ, so the
  // number in a line tells which one was read: 30.00 is parameter 1, 0.50 parameter 3, 1.50 the
  // first rate and 2.00 the second.
  return {16.0, 30.0, 0.005, 0.5, 24000.0, static_cast<double>(model), 1.5, 2.0};
}

// Expected texts that several models share. Parameter 1 appears under a different label for each
// family (strength, friction angle, UCS, Qc), so a wrong label fails even though the number is the
// same.
const std::string kSu = "- Undrained shear strength at the layer top (kPa): 30.00";
const std::string kSuRate =
    "- Increment rate of undrained shear strength from the layer top (kPa/m): 1.50";
// Four decimals matter here: with two, 0.005 would read 0.01, as it does in the Mi line of model
// 16.
const std::string kClayStrain = "- Strain factor: 0.0050";
const std::string kJ = "- J factor: 0.50";
const std::string kKs = "- Modulus of subgrade reaction (kN/m^3): 24000.00";
const std::string kPhi = "- Effective friction angle (deg): 30.00";
const std::string kUcs = "- Unconfined Compressive Strength (kPa): 30.00";
const std::string kUcsRate = "- Increment rate of UCS from the layer top (kPa/m): 1.50";
// Parameter 3 is 0.5 for every model, so the modulus lines show 0.50; the value is chosen to
// identify the parameter, not to be realistic.
const std::string kYoung = "- Young's Modulus at the layer top (kPa): 0.50";
const std::string kYoungRate =
    "- Increment rate of Young's Modulus from the layer top (kPa/m): 2.00";
const std::string kRockModulus = "- Rock Modulus at the layer top (kPa): 0.50";
const std::string kRockRate = "- Increment rate of Rock Modulus from the layer top (kPa/m): 2.00";
const std::string kQc = "- Qc at the layer top (kPa): 30.00";
const std::string kQcRate = "- Increment rate of Qc from the layer top (kPa/m): 1.50";
const std::string kResidual = "- Residual strength at the layer top (kPa): 30.00";
const std::string kResidualRate =
    "- Increment rate of residual strength from the layer top (kPa/m): 1.50";

// The whole vector is compared for models 1 to 33, so a missing line, an extra line or a changed
// order fails as well as a wrong text. The arguments 0 and "" mean that no sounding is selected,
// which is why models 12, 13, 29 and 32 list their qc lines here.
TEST(PyParameterLines, EveryModelInSiUnits) {
  auto m = test::MakeReportModel(kUnitsSI);
  const ReportSource src{*m.store, m.units, true};
  // Rows follow the order of the report, not that of the parameters. Model 18, for example, prints
  // parameter 4 (24000.00), then parameter 3 (0.5000), then parameter 2, where 0.005 at two
  // decimals becomes 0.01.
  struct Case {
    int model;
    Lines lines;
  } cases[] = {
      {1, {}},
      {2, {kSu, kSuRate, kClayStrain, kJ}},
      {3, {kSu, kSuRate, kClayStrain, kJ}},
      {4, {kSu, kSuRate, kClayStrain, kJ}},
      {5, {kSu, kSuRate, kClayStrain, kJ, kKs}},
      {6, {kSu, kSuRate, kClayStrain, kKs}},
      {7, {kSu, kSuRate, kYoung, kYoungRate, "- Poisson's ratio: 24000.00"}},
      {8, {kPhi, kKs}},
      {9, {kPhi, kKs}},
      {10, {kPhi}},
      {11, {kPhi, kYoung, kYoungRate, "- Poisson's ratio: 24000.00"}},
      {12, {kQc, kQcRate}},
      {13, {kQc, kQcRate, "- RR: 0.0050", "- nn: 0.5000", "- mm: 24000.0000"}},
      {14,
       {kUcs, kUcsRate, "- Rock Strain factor: 0.00500000", kRockModulus, "- RQD: 24000.00",
        kRockRate}},
      {15, {kUcs, kUcsRate}},
      {16, {kUcs, kUcsRate, "- Mi: 0.01", kRockModulus, "- GSI: 24000.00", kRockRate}},
      {17, {kUcs, kUcsRate, kRockModulus, "- Poisson's Ratio: 24000.00", kRockRate}},
      {18,
       {kUcs, kUcsRate, "- Rock Modulus at the layer top (kPa/m): 24000.00",
        "- Strain Factor, Eps50: 0.5000", "- Effective Friction Angle (deg): 0.01"}},
      {19, {kUcs, kUcsRate, kYoung, kYoungRate, "- Poisson's ratio: 24000.00"}},
      {20,
       {"- Effective cohesion, c' (kPa): 30.00", "- Effective friction angle (deg): 0.01",
        "- Initial Modulus, Ki (kN/m^3): 0.50"}},
      {21,
       {"- Modulus of Subgrade Reaction, Kh (kN/m^3): 0.50",
        "- Increment of Modulus of Subgrade Reaction, dKh (kN/m^3/m): 2.00"}},
      {22, {}},
      {23, {kSu, kSuRate, kClayStrain, kJ}},
      {24,
       {kSu, kSuRate, "- Subgrade Reaction Coefficient, kc (kN/m^3): 0.50",
        "- kc - Rate of Change (kN/m^3/m): 2.00"}},
      {25,
       {kPhi, "- Subgrade Reaction Coefficient, kc (kN/m^3): 0.50",
        "- kc - Rate of Change (kN/m^3/m): 2.00", "- Scaling factor, Alpha: 0.01"}},
      {26,
       {kResidual, kResidualRate, "- Subgrade Reaction Coefficient, kL (kN/m^3): 0.50",
        "- kL - Rate of Change (kN/m^3/m): 2.00", "- Scaling factor, Alpha-L: 0.0050",
        "- Degradation factor, Beta-L: 24000.0000"}},
      {27, {kPhi, kKs}},
      {28, {kPhi, "- Empirical Constant, a (kPa): 24000.00"}},
      {29, {kQc, kQcRate}},
      {30, {}},
      {31,
       {"- Initial Soil Modulus, Esi (kN/m^3): 0.50",
        "- Increment of Initial Soil Modulus, dEsi (kN/m^3/m): 2.00"}},
      {32, {kQc, kQcRate}},
      {33, {kResidual, kResidualRate, "- Strain factor: 0.0050"}},
  };
  // EXPECT keeps the loop going after a mismatch, so one run lists every model that differs; the
  // model number in the message identifies the row.
  for (const Case& c : cases) {
    EXPECT_EQ(PyParameterLines(Parameters(c.model), 0, "", src), c.lines) << "model " << c.model;
  }
}

// With the selection at 1, one line naming the sounding takes the place of both the qc line and
// its rate line. The name is passed with blanks on both sides and must come out trimmed.
TEST(PyParameterLines, ASelectedSoundingReplacesTheQcLines) {
  auto m = test::MakeReportModel(kUnitsSI);
  const ReportSource src{*m.store, m.units, true};
  // These are the models whose rows in the table above start with the two qc lines; a new model of
  // that kind belongs in both places.
  for (int model : {12, 13, 29, 32}) {
    const Lines lines = PyParameterLines(Parameters(model), 1, "  Berth4 CPT-01   ", src);
    // Stops the test before lines[0] is read from an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "- CPT file name: Berth4 CPT-01") << model;
    // Model 13 has five lines without a sounding; two go and one comes, leaving 4 with RR, nn and
    // mm kept. The others have just the two qc lines, so 1 remains.
    EXPECT_EQ(lines.size(), model == 13 ? 4u : 1u) << model;
  }
  // Other models never name the sounding.
  EXPECT_EQ(PyParameterLines(Parameters(8), 1, "Berth4 CPT-01", src), (Lines{kPhi, kKs}));
}

// Model 24 covers four kinds of quantity at once: a stress, a stress per depth, a unit weight and
// a unit weight per depth. The last needs two factors: 2 / 0.157087 = 12.73 pcf per metre, times
// 0.3048 gives 3.88 pcf/ft.
TEST(PyParameterLines, EnglishUnitsUseTheFamilyFactors) {
  auto m = test::MakeReportModel(kUnitsEnglish);
  // The flag must agree with the unit system the model was built with: true goes with kUnitsSI,
  // false with kUnitsEnglish.
  const ReportSource src{*m.store, m.units, false};
  // 30 kPa = 626.56 psf; 1.5 kPa/m = 9.55 pcf; 2 kN/m3/m = 3.88 pcf/ft;
  // 0.5 kN/m3 = 3.18 pcf (kPa per psf 0.04788..., kN/m3 per pcf 0.157087...).
  EXPECT_EQ(PyParameterLines(Parameters(24), 0, "", src),
            (Lines{"- Undrained shear strength at the layer top (psf): 626.56",
                   "- Increment rate of undrained shear strength from the layer top (pcf): 9.55",
                   "- Subgrade Reaction Coefficient, kc (pcf): 3.18",
                   "- kc - Rate of Change (pcf/ft): 3.88"}));
}

// The weak carbonate rock as its dialog holds it: a strain factor of 0.002
// keeps its digits, and the modulus coefficient is a kPa/m value, converted
// by the unit-weight factor (10000 kPa/m = 63658.80 pcf; as a stress it
// would be 208854.34 psf).
TEST(PyParameterLines, WeakCarbonateRockAsItsDialogShowsIt) {
  // In field order: parameter 1 is the strength 1500, parameter 2 the friction angle 30, parameter
  // 3 the strain factor and parameter 4 the modulus coefficient; 18.0 selects the model and 50.0
  // is the strength's rate.
  const PyMaterialParameters rock{20.0, 1500.0, 30.0, 0.002, 10000.0, 18.0, 50.0, 0.0};
  auto si = test::MakeReportModel(kUnitsSI);
  EXPECT_EQ(PyParameterLines(rock, 0, "", ReportSource{*si.store, si.units, true}),
            (Lines{"- Unconfined Compressive Strength (kPa): 1500.00",
                   "- Increment rate of UCS from the layer top (kPa/m): 50.00",
                   "- Rock Modulus at the layer top (kPa/m): 10000.00",
                   "- Strain Factor, Eps50: 0.0020", "- Effective Friction Angle (deg): 30.00"}));
  auto english = test::MakeReportModel(kUnitsEnglish);
  const Lines lines =
      PyParameterLines(rock, 0, "", ReportSource{*english.store, english.units, false});
  // The size must hold before index 2 is read; index 2 is the modulus line, the third of five.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "- Rock Modulus at the layer top (pcf): 63658.80");
}

// A value too small for its line's decimals is written in exponent form,
// never as a zero; a zero stays a zero.
TEST(PyParameterLines, NoValueThatIsNotZeroReadsAsZero) {
  auto m = test::MakeReportModel(kUnitsSI);
  const ReportSource src{*m.store, m.units, true};
  // The member line is a zero-based index into the returned lines. For model 2, index 2 is the
  // strain factor, after the strength and its rate.
  const struct {
    PyMaterialParameters p;
    std::size_t line;
    std::string text;
  } cases[] = {
      {{16.0, 30.0, 0.00004, 0.5, 0.0, 2.0, 1.5, 2.0}, 2, "- Strain factor: 4.000E-05"},
      {{16.0, 30.0, 0.0, 0.5, 0.0, 2.0, 1.5, 2.0}, 2, "- Strain factor: 0.0000"},
      {{16.0, 30.0, 0.5, 0.5, 0.001, 19.0, 1.5, 2.0}, 4, "- Poisson's ratio: 1.000E-03"},
      {{16.0, 30.0, 0.5, 0.5, 0.5, 26.0, 1.5, 2.0}, 5, "- Degradation factor, Beta-L: 0.5000"},
  };
  // The limit depends on the decimals of the line: 0.00004 would vanish at four decimals and 0.001
  // at two, so both turn to exponent form, while 0.5 at four decimals stays 0.5000.
  for (const auto& c : cases) {
    const Lines lines = PyParameterLines(c.p, 0, "", src);
    ASSERT_GT(lines.size(), c.line) << c.text;
    EXPECT_EQ(lines[c.line], c.text);
  }
}

// The last name ends in the middle of a word at 56 characters, and the test pins that cut. Numbers
// just outside 1 to 33 give an empty name.
TEST(ReportPyModelName, NamesAndTheCutLastEntry) {
  EXPECT_EQ(ReportPyModelName(2), "API Soft Clay");
  EXPECT_EQ(ReportPyModelName(33), "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & R");
  EXPECT_EQ(ReportPyModelName(33).size(), 56u);
  EXPECT_EQ(ReportPyModelName(0), "");
  EXPECT_EQ(ReportPyModelName(34), "");
}

}  // namespace
}  // namespace quelmar
