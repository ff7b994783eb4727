#include "results/windows/core/pile_head_results.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/model_defaults.h"
#include "solver/run_status.h"

namespace quelmar {
namespace {

std::unique_ptr<ModelStore> Project(int unitSystem, int steps) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->Options.UnitSystem = unitSystem;
  store->Special.PileHeadStiffnessSteps = steps;
  store->Special.PileHeadStiffnessLoadCase = 1;
  PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
  for (int k = 1; k <= steps; ++k) {
    t.Status(k) = 107;
    t.HeadShear(k) = 10.0 * k;
    t.HeadMoment(k) = 20.0 * k;
    t.HeadRotation(k) = -0.001 * k;
    t.HeadDeflection(k) = -0.002 * k;
  }
  return store;
}

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(PileHeadResults, OnePointPerIncrementAfterTheOrigin) {
  struct Case {
    int steps;
    int choice;
    int points;
    int kind;
    float x2;
    float y2;
  };
  for (const Case& c : {Case{1, 1, 2, 11, 0.002f, 10.0f}, Case{10, 2, 11, 12, 0.001f, 10.0f},
                        Case{10, 3, 11, 13, 0.002f, -20.0f}, Case{10, 4, 11, 14, 0.001f, -20.0f}}) {
    auto store = Project(kUnitsSI, c.steps);
    const PileHeadCurve curve = PileHeadCurveOf(*store, Units(kUnitsSI), c.choice);
    ASSERT_EQ(curve.N(), c.points) << c.choice;
    EXPECT_EQ(curve.ChartKind, c.kind);
    EXPECT_EQ(curve.X[0], 0.0f);
    EXPECT_EQ(curve.Y[0], 0.0f);
    EXPECT_FLOAT_EQ(curve.X[1], c.x2) << c.choice;  // never negative
    EXPECT_FLOAT_EQ(curve.Y[1], c.y2) << c.choice;  // moments reversed, shear as recorded
  }
}

TEST(PileHeadResults, HeadingsFollowTheChoiceAndUnits) {
  auto store = Project(kUnitsEnglish, 2);
  const PileHeadCurve c3 = PileHeadCurveOf(*store, Units(kUnitsEnglish), 3);
  EXPECT_EQ(c3.Heading1, "Deflection (ft)");
  EXPECT_EQ(c3.Heading2, "BM (kip.ft)");
  const PileHeadCurve c2 = PileHeadCurveOf(*store, Units(kUnitsEnglish), 2);
  EXPECT_EQ(c2.Heading1, "Rotation (rad)");
  EXPECT_EQ(c2.Heading2, "Shear Force (kip)");
  // The stored SI values are shown in the current units.
  EXPECT_NEAR(c3.X[1], 0.002 / 0.3048, 1e-6);
  // Each row is labelled with the increment it holds: row 1 is the origin.
  EXPECT_EQ(PileHeadRowLabel(1), " 0");
  EXPECT_EQ(PileHeadRowLabel(2), " 1");
  EXPECT_EQ(PileHeadRowLabel(11), "10");
  EXPECT_EQ(PileHeadRowLabel(1001), "1000");
  EXPECT_EQ(PileHeadCurveItems()[3], "4. Head Bending Moment - Rotation");
}

// Each increment's head value and moment are shown, and their columns
// headed, as what they are under the condition the table was made under: a
// shear force or a specified deflection, a moment or a specified rotation.
// A table whose condition is not known (0) is shown as the file would hold
// it, a shear force and a moment. Held in SI: head value 0.01
// (kN, or m), moment -0.002 (kN.m, or rad, sign-reversed), deflection
// 0.01 m.
TEST(PileHeadResults, HeadValuesShownAndHeadedAsTheTablesCondition) {
  constexpr double kKip = 4.4482216152605, kKipFoot = 1.3558179483314003, kFoot = 0.3048;
  struct Case {
    int condition, units;
    const char* valueHeading;
    double value;
    const char* momentHeading;
    double moment;
  };
  const Case cases[] = {
      {0, kUnitsSI, "Shear Force (kN)", 0.01, "BM (kN.m)", 0.002},
      {0, kUnitsEnglish, "Shear Force (kip)", 0.01 / kKip, "BM (kip.ft)", 0.002 / kKipFoot},
      {kHeadFree, kUnitsEnglish, "Shear Force (kip)", 0.01 / kKip, "BM (kip.ft)", 0.002 / kKipFoot},
      {kHeadRotationFixed, kUnitsEnglish, "Shear Force (kip)", 0.01 / kKip, "BM (kip.ft)",
       0.002 / kKipFoot},
      {kHeadRotationalSpring, kUnitsSI, "Shear Force (kN)", 0.01, "BM (kN.m)", 0.002},
      {kHeadDeflectionAndMoment, kUnitsSI, "Specified Ux (m)", 0.01, "BM (kN.m)", 0.002},
      {kHeadDeflectionAndMoment, kUnitsEnglish, "Specified Ux (ft)", 0.01 / kFoot, "BM (kip.ft)",
       0.002 / kKipFoot},
      {kHeadDeflectionAndRotation, kUnitsSI, "Specified Ux (m)", 0.01, "Spec. Rot (rad)", 0.002},
      {kHeadDeflectionAndRotation, kUnitsEnglish, "Specified Ux (ft)", 0.01 / kFoot,
       "Spec. Rot (rad)", 0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("condition " + std::to_string(c.condition) + ", units " + std::to_string(c.units));
    auto store = Project(c.units, 1);
    PileHeadStiffnessResults& t = store->SpecialResults.PileHeadStiffness;
    t.Condition = c.condition;
    t.HeadShear(1) = 0.01;
    t.HeadMoment(1) = -0.002;
    t.HeadDeflection(1) = 0.01;
    const UnitTable units = Units(c.units);
    const PileHeadCurve value = PileHeadCurveOf(*store, units, 1);
    EXPECT_EQ(value.Heading2, c.valueHeading);
    EXPECT_FLOAT_EQ(value.Y[1], static_cast<float>(c.value));
    // The head's own deflection is a length in every condition.
    EXPECT_EQ(value.Heading1, c.units == kUnitsSI ? "Deflection (m)" : "Deflection (ft)");
    EXPECT_FLOAT_EQ(value.X[1], static_cast<float>(c.units == kUnitsSI ? 0.01 : 0.01 / kFoot));
    const PileHeadCurve moment = PileHeadCurveOf(*store, units, 4);
    EXPECT_EQ(moment.Heading2, c.momentHeading);
    EXPECT_FLOAT_EQ(moment.Y[1], static_cast<float>(c.moment));
  }
}

// The note beside the pile-head grids names the increments whose points
// stand at no displacement because they did not converge, out of the run's
// increments; "No result" where one has no status at all (a file without
// the analysis's results), and where none has, that the last run did not
// carry the analysis out; nothing when every increment converged. A table
// read from a file that could not tell its head values apart says so after
// it: shown as forces, or its second values as moments.
TEST(PileHeadResults, FailedIncrementsNoteNamesThePointsAtNoDisplacement) {
  const std::string forces =
      "Shown as forces: the file does not tell them from specified displacements. "
      "Run again to be sure.";
  const std::string moments =
      "Moments shown as such: the file does not tell them from specified rotations. "
      "Run again to be sure.";
  struct Case {
    std::vector<int> failed;
    int status;
    const char* note;
    int condition = 0;
    bool doubtful = false;
    std::string doubt = {};
  };
  const Case cases[] = {
      {{}, 105, ""},
      {{3}, 105, "Not converged, shown with no displacement: increment 3 of 10."},
      {{3, 4, 9}, 106, "Not converged, shown with no displacement: increments 3 to 4 and 9 of 10."},
      {{9, 10}, 0, "No result, shown with no displacement: increments 9 to 10 of 10."},
      // No increment has a status: the last run did not carry it out.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       0,
       "The pile-head stiffness matrix analysis was not carried out in the last run."},
      {{}, 105, "", 0, true, forces},
      {{}, 105, "", kHeadDeflectionAndMoment, true, moments},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       105,
       "Not converged, shown with no displacement: increments 1 to 10 of 10.",
       0,
       true,
       forces},
      {{}, 105, "", kHeadDeflectionAndRotation, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.note) + c.doubt);
    auto store = Project(kUnitsSI, 10);
    for (int k : c.failed) store->SpecialResults.PileHeadStiffness.Status(k) = c.status;
    // An entry past the run's increments is none of them.
    store->SpecialResults.PileHeadStiffness.Status(11) = 105;
    store->SpecialResults.PileHeadStiffness.Condition = c.condition;
    store->SpecialResults.PileHeadStiffness.Doubtful = c.doubtful;
    EXPECT_EQ(FailedIncrementsNote(*store), c.note);
    EXPECT_EQ(DoubtfulTableNote(*store), c.doubt);
    const std::string both = std::string(c.note) + (*c.note && !c.doubt.empty() ? " " : "");
    EXPECT_EQ(PileHeadTableNote(*store), both + c.doubt);
  }
}

// A table not carried out has no points, not even the origin, whatever
// left it so: no increment (a count of 0, which the run refuses) or none
// with a status; one status makes it a table again.
TEST(PileHeadResults, ATableNotCarriedOutHasNoPoints) {
  for (int steps : {0, 1, 10}) {
    SCOPED_TRACE(std::to_string(steps) + " increments");
    auto store = Project(kUnitsSI, steps);
    for (int k = 1; k <= steps; ++k) store->SpecialResults.PileHeadStiffness.Status(k) = 0;
    for (int choice = 1; choice <= kPileHeadCurveChoices; ++choice)
      EXPECT_EQ(PileHeadCurveOf(*store, Units(kUnitsSI), choice).N(), 0) << choice;
    EXPECT_EQ(FailedIncrementsNote(*store), kPileHeadNotCarriedOut);
    if (steps == 0) continue;
    store->SpecialResults.PileHeadStiffness.Status(steps) = kRunStatusSuccessful;
    EXPECT_EQ(PileHeadCurveOf(*store, Units(kUnitsSI), 1).N(), steps + 1);
    EXPECT_NE(FailedIncrementsNote(*store), kPileHeadNotCarriedOut);
  }
}

}  // namespace
}  // namespace quelmar
