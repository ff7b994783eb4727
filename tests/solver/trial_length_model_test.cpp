#include "solver/trial_length_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/section_properties.h"

namespace quelmar {
namespace {

TEST(TrialLengthModelTest, TrialPileIsSectionOneUnderItsHeadLoadsOnly) {
  // A steel pipe (5 m) over a concrete section (7 m); the trial pile of 16 m
  // (longer than the model pile) on 8 trial elements of 2 m. Point, line and
  // displacement loads, a strut and a design approach with factors other
  // than 1 are all ignored; the head loads stay unfactored, the moment
  // sign-reversed.
  auto store = std::make_unique<ModelStore>();
  PileSection& pipe = store->Sections(1);
  pipe.Kind = kSectionPipe;
  pipe.ElasticModulus = 2.0e8;
  pipe.Dimensions(1) = 0.9;
  pipe.Dimensions(2) = 0.86;
  pipe.Length = 5.0;
  pipe.BendingStiffnessOption = 2;
  pipe.PlasticMoment = 3000.0;
  PileSection& concrete = store->Sections(2);
  concrete.Kind = kSectionCircular;
  concrete.ElasticModulus = 3.0e7;
  concrete.Dimensions(1) = 1.5;
  concrete.Length = 7.0;
  store->Sections.Count = 2;
  store->MaterialSets.Count = 1;
  store->MaterialSets(1).Parameters = {18.0, 30.0, 0.01, 0, 0, 2.0, 0, 0};
  store->Layers.Count = 2;
  store->Layers(1) = SoilLayer{};
  store->Layers(1).Thickness = 10.0;
  store->Layers(1).MaterialSet = 1;
  store->Layers(1).PMultiplier = 0.7;
  store->Layers(2).Thickness = 10.0;
  store->Layers(2).MaterialSet = 1;
  store->Layers(2).PMultiplier = 0.5;
  store->LoadCases.Count = 1;
  LoadCase& lc = store->LoadCases(1);
  lc.Condition = 3;
  lc.AxialLoad = 200.0;
  lc.ShearOrDeflection = 80.0;
  lc.MomentOrRotation = 30.0;
  lc.RotationalSpring = 1.0e4;
  lc.PointLoadIncluded = lc.LineLoadIncluded = lc.DisplacementLoadIncluded = 1;
  store->DesignApproaches.DesignApproachEnabled = 1;
  for (int f = 1; f <= 4; ++f) store->DesignApproaches(1).LoadFactors(f) = 1.5;
  store->PointLoads.Count = 1;
  store->PointLoads(1) = {3, 10.0, 5.0};
  store->LineLoads.Count = 2;
  store->LineLoads(1) = {2, 5.0};
  store->LineLoads(2) = {4, 5.0};
  store->DisplacementLoads.Count = 1;
  store->DisplacementLoads(1) = {2, 0.1};
  store->Restraints.Count = 1;
  store->Restraints(1) = {1, 1.0e5, 1.0e5};
  for (int i = 0; i <= 8; ++i) store->LengthVariationNodeDepths(i) = 2.0 * i;
  store->NodeDepths(1) = 99.0;  // the model's own mesh is not read

  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelDataForLength(*store, 8, 2, 1, *data);
  EXPECT_EQ(data->ElementCount, 8);
  for (int e = 1; e <= 8; ++e) {
    EXPECT_EQ(data->Elements.ElementDiameter(e), 0.9) << e;
    EXPECT_EQ(data->Elements.ElementE(e), 2.0e8) << e;
    EXPECT_EQ(data->Elements.ElementBendingOption(e), 2) << e;
    EXPECT_EQ(data->Elements.ElementPlasticMoment(e), 3000.0) << e;
  }
  EXPECT_EQ(data->Nodes.NodeDepth(2), 2.0);
  EXPECT_EQ(data->CaseHeadCondition(1), 3);
  EXPECT_EQ(data->CaseVerticalLoad(1), 200.0);
  EXPECT_EQ(data->CaseHeadValue1(1), 80.0);
  EXPECT_EQ(data->CaseHeadValue2(1), -30.0);
  EXPECT_EQ(data->CaseHeadRotationalSpring(1), 1.0e4);
  EXPECT_EQ(data->CasePointLoadFlag(1), 0);
  EXPECT_EQ(data->CaseLineLoadFlag(1), 0);
  EXPECT_EQ(data->CaseDisplacementLoadFlag(1), 0);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(data->CaseNodeForce(1, i), 0.0);
    EXPECT_EQ(data->CaseNodeMoment(1, i), 0.0);
    EXPECT_EQ(data->CaseNodeDisplacement(1, i), 0.0);
    EXPECT_EQ(data->Nodes.NodeLateralSpring(i), 0.0);
    EXPECT_EQ(data->Nodes.NodeRotationalSpring(i), 0.0);
  }
  // P-multipliers at the trial depths: 0..10 m layer 1 (10 m on the
  // boundary), 12..16 m layer 2.
  EXPECT_EQ(data->Nodes.NodePMultiplier(6), 0.7);
  EXPECT_EQ(data->Nodes.NodePMultiplier(7), 0.5);
  EXPECT_EQ(data->Nodes.NodePMultiplier(9), 0.5);
  // Vertical stresses at the trial depths: 18 kN/m3, water table at 0.
  EXPECT_NEAR(data->Nodes.NodeSigmaV(9), 18.0 * 16.0, 1e-9);
}

}  // namespace
}  // namespace quelmar
