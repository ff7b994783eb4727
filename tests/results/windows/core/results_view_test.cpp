#include "results/windows/core/results_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/model_defaults.h"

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
  EXPECT_EQ(model.rfind("P-Y Model: ", 0), 0u);
  EXPECT_EQ(model.find('\r'), std::string::npos);
  o.ShowLayerName = 1;
  EXPECT_EQ(ResultsViewLayerText(set, o, Units(1), 1).rfind("Name: Soft clay\rP-Y Model: ", 0), 0u);
}

TEST(ResultsView, DiagramsAndTextsOfTheDrawnLoadCase) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->LoadCases.Count = 2;
  store->LoadCases(2).Condition = 1;
  store->LoadCases(2).AxialLoad = 4.4482216152605;
  store->LoadCases(2).MomentOrRotation = 1.3558179483314;
  store->Results.Deflection(1)(0) = 0.5;  // another load case: not drawn
  store->Results.Deflection(2)(0) = 0.0254;
  store->Results.Deflection(2)(3) = -0.00254;
  store->Options.UnitSystem = kUnitsEnglish;
  const ResultsDiagram d = ResultsViewDiagram(*store, Units(2), 2, 1);
  EXPECT_NEAR(d.Maximum, 1.0, 1e-5);  // inches
  EXPECT_NEAR(d.Minimum, -0.1, 1e-6);
  EXPECT_EQ(d.AxisName, "Deflection (in)");
  EXPECT_EQ(ResultsViewStatusText(d, 2),
            "Horizontal displacement - Maximum value =    1.00000 (inch) and Minimum value =   "
            "-0.10000 (inch)");
  const auto loads = ResultsViewLoadTexts(*store, Units(2), 2);
  EXPECT_EQ(loads[0], "Axial Force = 1000.00 lbf");
  EXPECT_EQ(loads[1], "Lateral Force = 0.00 lbf");
  EXPECT_EQ(loads[2], "Bending Moment = 1000.00 ft-lbf");
  store->Options.UnitSystem = kUnitsSI;
  EXPECT_NEAR(ResultsViewDiagram(*store, Units(1), 2, 1).Maximum, 25.4, 1e-4);
  EXPECT_NE(ResultsViewPileBox(*store, Units(1), 2).find("Top Boundary: \tFree Pile Head"),
            std::string::npos);
}

}  // namespace
}  // namespace quelmar
