/*
 * Checks the numbers and texts of the results view: label steps, soil layer texts, diagrams, load
 * texts and the status line. Soil texts are built from a PyMaterialSet alone, while diagrams and
 * load texts come from a ModelStore holding SI values. Tests that switch units change both the
 * store's UnitSystem and the unit table passed in, so the two agree. A diagram carries its values,
 * extremes and step, and the status line is then written from that diagram.
 */
#include "results/windows/core/results_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/model_defaults.h"
#include "reports/core/negative_zero_scan.h"

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(ResultsView, DiagramLabelStepIsNearestAFifthThenCoversTheExtreme) {
  struct Case {
    double m;
    double c;
    double step;
  };
  // The step is a multiple of c. For 260 with 50, a fifth is 52 and the nearest multiple is 50,
  // but five steps of 50 reach only 250, so the step becomes 100. For 375 a fifth is 75, halfway
  // between multiples, and 100 is taken.
  for (const Case& c : {Case{10, 0.1, 2}, Case{250, 50, 50}, Case{260, 50, 100}, Case{375, 50, 100},
                        Case{3, 50, 100}, Case{0.055, 0.01, 0.02}}) {
    EXPECT_NEAR(DiagramLabelStep(c.m, c.c), c.step, 1e-9) << c.m << " " << c.c;
  }
}

TEST(ResultsView, StrengthTextsInTheCurrentUnits) {
  struct Case {
    int category;
    int model;
    double p1;
    int system;
    const char* text;
  };
  // Stresses are converted, 25 kPa being 522.1 lbf/ft^2, but the friction angle stays 32 degrees
  // in English units. Rock strength is held in kPa and shown in SI as MPa, so 5000 gives 5.0.
  for (const Case& c : {
           Case{kSoilNull, 1, 0, 1, "No Strength"},
           Case{kSoilCohesive, 3, 25.0, 1, "Su =  25.0 (kPa)"},
           Case{kSoilCohesive, 3, 25.0, 2, "Su = 522.1 (lbf/ft^2)"},
           Case{kSoilCohesionless, 9, 32.0, 2, "Phi =   32.0 (deg)"},
           Case{kSoilRock, 14, 5000.0, 1, "UCS =    5.0 (MPa)"},
       }) {
    PyMaterialSet set;
    set.SoilCategory = c.category;
    set.Parameters[kParamPyModelId] = c.model;
    set.Parameters[1] = c.p1;
    EXPECT_EQ(ResultsViewStrengthText(set, Units(c.system), c.system), c.text) << c.text;
  }
  // Model 21 takes its text from parameters 3 and 7 instead of 1, and gives two lines parted by a
  // carriage return.
  PyMaterialSet subgrade;
  subgrade.SoilCategory = kSoilCohesive;
  subgrade.Parameters[kParamPyModelId] = 21;
  subgrade.Parameters[3] = 1000.0;
  subgrade.Parameters[7] = 50.0;
  EXPECT_EQ(ResultsViewStrengthText(subgrade, Units(1), 1),
            "Kh =1000.0 (kN/m^2)\rKh-inc = 50.0 (kN/m^3)");
}

TEST(ResultsView, LayerTextFollowsTheFlags) {
  PyMaterialSet set;
  set.Name = "Soft clay";
  set.SoilCategory = kSoilCohesive;
  set.Parameters[kParamPyModelId] = 3;
  set.Parameters[1] = 20.0;
  ModelViewDisplayOptions o;
  o.ShowLayerName = 0;
  o.ShowSoilStrength = 0;
  o.ShowMaterialModel = 0;
  EXPECT_EQ(ResultsViewLayerText(set, o, Units(1), 1), "");
  o.ShowMaterialModel = 1;
  const std::string model = ResultsViewLayerText(set, o, Units(1), 1);
  // Finding the prefix at position 0 means the text starts with it; the model's name after it is
  // left open.
  EXPECT_EQ(model.rfind("P-Y Model: ", 0), 0u);
  EXPECT_EQ(model.find('\r'), std::string::npos);
  o.ShowLayerName = 1;
  // The name comes before the model, with a carriage return only between parts that are shown.
  EXPECT_EQ(ResultsViewLayerText(set, o, Units(1), 1).rfind("Name: Soft clay\rP-Y Model: ", 0), 0u);
}

// The curves and load texts are the drawn load case's; the deflection's
// extremes (its labels, step and status line) span the whole deflection
// table, every load case and node, filled or not.
TEST(ResultsView, DiagramsOfTheDrawnLoadCaseAndDeflectionExtremesOfTheWholeTable) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->LoadCases.Count = 2;
  store->LoadCases(2).Condition = 1;
  // 4.4482216152605 kN is 1000 lbf, and the moment on the next line is 1000 ft-lbf.
  store->LoadCases(2).AxialLoad = 4.4482216152605;
  store->LoadCases(2).MomentOrRotation = 1.3558179483314;
  store->Results.Deflection(1)(0) = 0.5;      // another load case: its extreme counts
  store->Results.Deflection(7)(300) = -0.01;  // past the load cases and the mesh: counts too
  // 0.0254 m is 1 inch, and -0.00254 m at node index 3 is -0.1 inch.
  store->Results.Deflection(2)(0) = 0.0254;
  store->Results.Deflection(2)(3) = -0.00254;
  store->Results.BendingMoment(1)(0) = 900.0;  // the moment's extremes stay the drawn case's
  store->Results.BendingMoment(2)(1) = 40.0;
  store->Options.UnitSystem = kUnitsEnglish;
  const ResultsDiagram d = ResultsViewDiagram(*store, Units(2), 2, 1);
  ASSERT_GT(d.Values.size(), 3u);
  EXPECT_NEAR(d.Values[0], 1.0, 1e-5);  // inches, load case 2
  EXPECT_NEAR(d.Values[3], -0.1, 1e-6);
  // The maximum is load case 1's 0.5 m, or 500 mm, and the minimum is the -0.01 m stored under
  // load case 7. Neither belongs to the drawn case.
  EXPECT_NEAR(d.Maximum, 500.0 * 0.039370082, 1e-4);
  EXPECT_NEAR(d.Minimum, -10.0 * 0.039370082, 1e-6);
  EXPECT_EQ(d.Step, DiagramLabelStep(500.0 * 0.039370082, 0.01));
  EXPECT_EQ(d.AxisName, "Deflection (in)");
  EXPECT_EQ(ResultsViewStatusText(d, 2),
            "Horizontal displacement - Maximum value =   19.68504 (inch) and Minimum value =   "
            "-0.39370 (inch)");
  const auto loads = ResultsViewLoadTexts(*store, Units(2), 2);
  EXPECT_EQ(loads[0], "Axial Force = 1000.00 lbf");
  EXPECT_EQ(loads[1], "Lateral Force = 0.00 lbf");
  EXPECT_EQ(loads[2], "Bending Moment = 1000.00 ft-lbf");
  store->Options.UnitSystem = kUnitsSI;
  const ResultsDiagram si = ResultsViewDiagram(*store, Units(1), 2, 1);
  EXPECT_NEAR(si.Values[0], 25.4, 1e-4);
  EXPECT_NEAR(si.Maximum, 500.0, 1e-4);
  EXPECT_NEAR(si.Minimum, -10.0, 1e-5);
  // Quantity 2 is the bending moment here, whereas the multiple load case table numbers it 3. The
  // maximum is the drawn case's 40, not the 900 of load case 1.
  EXPECT_EQ(ResultsViewDiagram(*store, Units(1), 2, 2).Maximum, 40.0f);
  EXPECT_NE(ResultsViewPileBox(*store, Units(1), 2).find("Top Boundary: \tFree Pile Head"),
            std::string::npos);
}

// Values too small for their formats' digits are written without a sign.
TEST(ResultsView, TextsWriteValuesThatRoundToZeroUnsigned) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->LoadCases.Count = 1;
  store->LoadCases(1).Condition = 1;
  store->LoadCases(1).AxialLoad = -0.0;
  // Not zero itself, but it rounds to zero at the printed decimals, as -0.0 does.
  store->LoadCases(1).ShearOrDeflection = -1.0e-9;
  store->LoadCases(1).MomentOrRotation = -0.0;
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    store->Options.UnitSystem = system;
    for (const std::string& text : ResultsViewLoadTexts(*store, Units(system), 1))
      EXPECT_EQ(test::NegativeZero(text), "") << text;
    // The status line needs no store, so a diagram with only its extremes set is enough.
    ResultsDiagram d;
    d.Maximum = -0.0f;
    d.Minimum = -1.0e-9f;
    const std::string status = ResultsViewStatusText(d, system);
    EXPECT_EQ(test::NegativeZero(status), "") << status;
    // Makes sure the minimum is still printed, as an unsigned zero, and not simply left out.
    EXPECT_NE(status.find("Minimum value =    0.00000"), std::string::npos) << status;
  }
}

}  // namespace
}  // namespace quelmar
