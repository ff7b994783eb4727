// The texts of the ground-profile view: strength lines by p-y model in both
// unit systems, section texts by kind, model names and the summary lines.
#include <gtest/gtest.h>

#include <string>

#include "views/core/ground_profile_texts.h"
#include "views/views_test_support.h"

namespace quelmar::testing {
namespace {

// Fills the parameter slots by position: p0 to p3 take the first four, the model number goes in
// the sixth and p7 in the eighth, while the fifth and seventh stay zero. Models 21 and 31 need p7
// for the depth gradient of their stiffness.
PyMaterialParameters Params(double p0, double p1, double p2, double p3, int model,
                            double p7 = 0.0) {
  // The cast is needed because a brace list does not accept an int variable where a double is
  // wanted.
  return {p0, p1, p2, p3, 0.0, static_cast<double>(model), 0.0, p7};
}

TEST(GroundProfileTexts, StrengthLinesByModel) {
  const UnitTable si = UnitsOf(kUnitsSI);
  const UnitTable en = UnitsOf(kUnitsEnglish);
  // Each row gives the model twice, as the argument passed to the function and inside Params, so
  // keep the two equal when adding one. The expected line is compared byte for byte, with \r
  // between its parts and three decimals: model 24 turns 30 kPa into 30 x 20.885434 = 626.563
  // lbf/ft2.
  struct Case {
    int model;
    PyMaterialParameters p;
    // Points at the local tables si or en, which outlive the rows.
    const UnitTable* units;
    std::string line;
    const char* sounding = "";  // the sounding chosen for the analysis
  };
  // English factors: stress x 20.88543423315013 (lbf/ft2), unit weight
  // x 6.365880354264159 (lbf/ft3), its gradient x 6.365880354264159 x
  // 0.3048 = 1.9403203 (lbf/ft3/ft). Labels in Windows-1252 (B2, B3).
  const Case cases[] = {
      {1, Params(0, 0, 0, 0, 1), &si, "No Strength"},
      {2, Params(16, 30, 0, 0, 2), &si, "Undrained Shear Strength, Su = 30.000 kPa"},
      {24, Params(16, 30, 0, 0, 24), &en, "Undrained Shear Strength, Su = 626.563 lbf/ft\xB2"},
      {8, Params(17, 35, 0, 0, 8), &en, "Effective Friction Angle, Phi = 35.000 (deg)"},
      {10, Params(17, 35, 0, 0, 10), &si, "Total Unit Weight = 17.000 kN/m\xB3"},
      {22, Params(19, 0, 0, 0, 22), &en, "Total Unit Weight = 120.952 lbf/ft\xB3"},
      {13, Params(17, 500, 0, 0, 13), &si, "qc = 500.000 kPa"},
      // With a sounding chosen the run reads qc from it, not the typed 500.
      {13, Params(17, 500, 0, 0, 13), &si, "qc from CPT File: CPT-07 harbour", "CPT-07 harbour"},
      {29, Params(17, 500, 0, 0, 29), &en, "qc from CPT File: cpt2.txt", "cpt2.txt"},
      {2, Params(16, 30, 0, 0, 2), &si, "Undrained Shear Strength, Su = 30.000 kPa", "cpt2.txt"},
      {16, Params(20, 1500, 0, 0, 16), &si, "UCS = 1500.000 kPa"},
      {20, Params(19, 5, 35, 0, 20), &si,
       "Effective Cohesion, c' = 5.000 kPa\rEffective Friction Angle, Phi' = 35.000 (deg)"},
      {21, Params(19, 0, 0, 10000, 21, 100), &si,
       "Kh = 10000.000 kN/m\xB3\rKh-inc = 100.000 kN/m\xB3/m"},
      // 63658.8035 narrowed to single precision is 63658.8047 (steps of
      // 1/256 there), written 63658.805.
      {31, Params(19, 0, 0, 10000, 31, 100), &en,
       "Esi = 63658.805 lbf/ft\xB3\rEsi-inc = 194.032 lbf/ft\xB3/ft"},
      {26, Params(17, 8, 0, 0, 26), &si, "Residual Strength, Sr = 8.000 kPa"},
      {33, Params(17, 5, 0, 0, 33), &si,
       "Residual Strength, Sr = 5.000 kPa\rTotal Unit Weight = 17.000 kN/m\xB3"},
  };
  // The line starts out as "before", so a function that appended to it instead of replacing it
  // would fail. The model printed on failure does not single out a row, as models 2 and 13 occur
  // more than once.
  for (const Case& c : cases) {
    std::string line = "before";
    EXPECT_TRUE(PyModelStrengthLine(c.model, c.p, *c.units, line, c.sounding)) << c.model;
    EXPECT_EQ(line, c.line) << c.model;
  }
  // One string goes through both refused calls, so the last check shows that neither of them wrote
  // to it.
  std::string kept = "kept";
  EXPECT_FALSE(PyModelStrengthLine(34, Params(1, 1, 1, 1, 34), si, kept));
  EXPECT_FALSE(PyModelStrengthLine(0, Params(1, 1, 1, 1, 0), si, kept));
  EXPECT_EQ(kept, "kept");
}

// The model numbers tested are the two ends of the named range, 1 and 33, and their neighbours 0
// and 34, which give an empty name.
TEST(GroundProfileTexts, ModelAndSectionNames) {
  EXPECT_EQ(GroundProfileModelName(1), "Null Material");
  EXPECT_EQ(GroundProfileModelName(20), "C-phi Soil");
  EXPECT_EQ(GroundProfileModelName(33),
            "Hybrid Liquefied Sand - Frank & Rollins (2013), Wang & Reese (1998)");
  EXPECT_TRUE(GroundProfileModelName(0).empty());
  EXPECT_TRUE(GroundProfileModelName(34).empty());
  EXPECT_EQ(PileHeadConditionName(3), "Rotationally Restrained Pile Head");
  EXPECT_TRUE(PileHeadConditionName(6).empty());
}

// One section is changed step by step, so the order of the assignments matters: dimensions set
// earlier remain in place for later kinds.
TEST(GroundProfileTexts, SectionTextsByKind) {
  const UnitTable si = UnitsOf(kUnitsSI);
  const UnitTable en = UnitsOf(kUnitsEnglish);
  PileSection s;
  s.Dimensions(1) = 1.0;
  s.Dimensions(2) = 0.9;
  s.Dimensions(3) = 0.05;
  s.Dimensions(4) = 0.08;
  s.Kind = 6;
  // Dimensions 3 and 4 are already set here, but a pipe shows only the first two.
  EXPECT_EQ(PileSectionText(s, si),
            "Section: Pipe Section\rOuter Diameter: 1.000 m\rInner Diameter: 0.900 m");
  s.Kind = 4;
  // 1 m / 0.0254 = 39.370 in, 0.9 m = 35.433 in, 0.05 m = 1.969 in, 0.08 m = 3.150 in.
  EXPECT_EQ(PileSectionText(s, en),
            "Section: H Section Strong\rPile Width: 39.370 in\rPile Height: 35.433 in\r"
            "Web Thk: 1.969 in\rFlange Thk: 3.150 in");
  s.Kind = 7;
  s.Dimensions(1) = 0.6;
  // For kind 7 the second dimension is a moment of inertia, not a length, so it converts by the
  // fourth power of 0.0254 and is written with an exponent.
  s.Dimensions(2) = 0.0063617;
  EXPECT_EQ(PileSectionText(s, si),
            "Section: User-defined Section\rPile Width: 0.600 m\rMoment of Inertia: 6.362E-03 m^4");
  // 0.0063617 / 0.0254^4 = 15284.03 in^4.
  EXPECT_EQ(
      PileSectionText(s, en),
      "Section: User-defined Section\rPile Width: 23.622 in\rMoment of Inertia: 1.528E+04 in^4");
  s.Kind = 8;
  // The dimensions are still filled in, so the empty text comes from the kind alone.
  EXPECT_TRUE(PileSectionText(s, si).empty());
}

// The second argument is the load case: 1 puts three load lines first, 0 leaves them out and keeps
// the slope, batter and design approach. Static and Free Pile Head are what a new project gives,
// as the test does not set them.
TEST(GroundProfileTexts, SummaryLines) {
  auto store = NewProjectModel();
  store->Site.GroundSlope = 12.5;
  store->Site.PileBatter = -3.0;
  store->DesignApproaches.DesignApproachEnabled = 1;
  EXPECT_EQ(
      ModelSummaryText(*store, 1),
      "Load Name: Load Case \t1\rLoad Type: \tStatic\rTop Boundary: \tFree Pile Head\r"
      "Surface slope (deg): \t12.50\rPile Batter (deg): \t-3.00\rDesign Approach: \tEurocode 7");
  EXPECT_EQ(
      ModelSummaryText(*store, 0),
      "Surface slope (deg): \t12.50\rPile Batter (deg): \t-3.00\rDesign Approach: \tEurocode 7");
}

}  // namespace
}  // namespace quelmar::testing
