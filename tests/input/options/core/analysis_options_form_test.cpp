// The analysis options: the mesh of each mode and its field changes, the
// element counts and lengths written with the depths, node loads kept at
// their depths, and the switches stored by Apply.
#include "input/options/core/analysis_options_form.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"
#include "model/pile_mesh.h"

namespace quelmar {
namespace {

const UnitTable kSi = testing::InputUnits(kUnitsSI);
const UnitTable kEnglish = testing::InputUnits(kUnitsEnglish);

std::unique_ptr<ModelStore> TwentyMetrePile() {
  auto store = testing::NewInputModel();
  store->Sections.Count = 1;
  store->Sections(1).Length = 20.0;
  return store;
}

TEST(AnalysisOptionsForm, AutomaticFillWritesCountDepthsAndLengths) {
  auto store = TwentyMetrePile();
  store->Options.MeshGenerationMode = kMeshAutomatic;
  store->Options.PileElementCount = 7;  // stale
  const AnalysisOptionsForm f = FillAnalysisOptionsForm(*store, kEnglish);
  int n = 0;
  NodeTable depths;
  GenerateAutomaticMesh(store->Sections, store->Layers, store->Options.MeshDensity, n, depths);
  EXPECT_EQ(store->Options.PileElementCount, n);
  EXPECT_EQ(f.ElementCount, n);
  EXPECT_EQ(store->NodeDepths(n), depths(n));
  EXPECT_GT(store->MaxElementLength, 0.0);
  EXPECT_EQ(f.MaxLength, store->MaxElementLength * kEnglish.LengthToDisplay);
  EXPECT_EQ(f.MinLabel, "Minimum Element Length (m)");  // by the model's unit system
}

TEST(AnalysisOptionsForm, ManualCountSpacesNodesEvenly) {
  auto store = TwentyMetrePile();
  ChangeMeshMode(*store, kMeshManual);
  EXPECT_EQ(store->Options.PileElementCount, 100);
  EXPECT_DOUBLE_EQ(store->NodeDepths(1), 0.2);
  EXPECT_EQ(store->NodeDepths(100), 20.0);
  ChangeManualElementCount(*store, 5);
  for (int i = 0; i <= 5; ++i) EXPECT_EQ(store->NodeDepths(i), 4.0 * i);
  const AnalysisOptionsForm f = FillAnalysisOptionsForm(*store, kSi);
  EXPECT_EQ(f.Mode, kMeshManual);
  EXPECT_EQ(f.ManualCount, 5);
  EXPECT_EQ(f.MinLength, 4.0);
  ChangeMeshMode(*store, kMeshAutomatic);
  EXPECT_EQ(store->Options.MeshDensity, kMeshMedium);
}

// An even mesh made by the options sits on the boundaries as the model's own
// even mesh does: 12.2 m in 61 elements puts node 12 at 2.3999999999999995
// by i * L / n, beside the 2.4 m layer boundary, and the node would take the
// wrong layer.
TEST(AnalysisOptionsForm, ManualMeshIsTheModelsEvenMeshOnTheBoundaries) {
  auto store = TwentyMetrePile();
  store->Sections(1).Length = 12.2;
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 2.4;
  store->Layers(2).Thickness = 20.0;
  ChangeMeshMode(*store, kMeshManual);
  ChangeManualElementCount(*store, 61);
  EXPECT_EQ(store->NodeDepths(12), 2.4);
  const NodeTable mine = store->NodeDepths;
  ComputeNodeCoordinates(*store);
  for (int i = 0; i <= 61; ++i) EXPECT_EQ(mine(i), store->NodeDepths(i)) << i;

  AnalysisOptionsForm f = FillAnalysisOptionsForm(*store, kSi);
  f.ManualCount = 61;
  store->Options.PileElementCount = 60;
  ApplyAnalysisOptionsForm(f, *store);
  EXPECT_EQ(store->NodeDepths(12), 2.4);
}

TEST(AnalysisOptionsForm, DensityChangeRemeshesOnlyWhenItDiffers) {
  auto store = TwentyMetrePile();
  FillAnalysisOptionsForm(*store, kSi);
  const int before = store->Options.PileElementCount;
  EXPECT_FALSE(ChangeMeshDensity(*store, store->Options.MeshDensity));
  EXPECT_TRUE(ChangeMeshDensity(*store, 5));
  EXPECT_EQ(store->Options.MeshDensity, 5);
  EXPECT_GT(store->Options.PileElementCount, before);
}

TEST(AnalysisOptionsForm, NodeLoadsKeepTheirDepthsAcrossAMeshChange) {
  auto store = TwentyMetrePile();
  ChangeMeshMode(*store, kMeshManual);
  ChangeManualElementCount(*store, 10);  // nodes every 2 m
  store->PointLoads.Count = 2;
  store->PointLoads(1) = {3, 5.0, 0.0};   // 4 m
  store->PointLoads(2) = {11, 7.0, 0.0};  // 20 m, the tip
  ChangeManualElementCount(*store, 20);   // nodes every 1 m
  EXPECT_EQ(store->PointLoads(1).Node, 5);
  EXPECT_EQ(store->PointLoads(1).Force, 5.0);
  EXPECT_EQ(store->PointLoads(2).Node, 21);
  ChangeManualElementCount(*store, 5);  // nodes every 4 m
  EXPECT_EQ(store->PointLoads(1).Node, 2);
  EXPECT_EQ(store->PointLoads(2).Node, 6);
}

TEST(AnalysisOptionsForm, ApplyStoresSwitchesAndKeepsFactors) {
  auto store = TwentyMetrePile();
  store->DesignApproaches(4).LoadFactors(2) = 1.5;
  AnalysisOptionsForm f = FillAnalysisOptionsForm(*store, kSi);
  f.RunPushover = 1;
  f.RunStiffnessMatrix = 1;
  f.DesignApproach = 0;
  ApplyAnalysisOptionsForm(f, *store);
  EXPECT_EQ(store->Special.RunPushover, 1);
  EXPECT_EQ(store->Special.RunPileHeadStiffness, 1);
  EXPECT_EQ(store->Special.RunStrengthReduction, 0);
  EXPECT_EQ(store->DesignApproaches.DesignApproachEnabled, 0);
  EXPECT_EQ(store->DesignApproaches(4).LoadFactors(2), 1.5);
}

}  // namespace
}  // namespace quelmar
