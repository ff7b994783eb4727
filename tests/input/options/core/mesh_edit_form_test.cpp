// The mesh editor: node depths taken between their neighbours, strictly and
// from the head down, with the refusal text; exact depths in English units.
#include "input/options/core/mesh_edit_form.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"

namespace quelmar {
namespace {

const UnitTable kSi = testing::InputUnits(kUnitsSI);
const UnitTable kEnglish = testing::InputUnits(kUnitsEnglish);

std::unique_ptr<ModelStore> FiveElements() {
  auto store = testing::NewInputModel();
  store->Options.PileElementCount = 5;
  for (int i = 0; i <= 5; ++i) store->NodeDepths(i) = 4.0 * i;
  return store;
}

TEST(MeshEditForm, DepthsTakenInOrderFromTheHead) {
  struct Case {
    std::vector<double> shown;
    std::vector<double> depths;
    int refused;
  };
  const Case cases[] = {
      {{0, 4, 8, 12, 16, 20}, {0, 4, 8, 12, 16, 20}, 0},
      {{0, 3, 9, 12, 16, 20}, {0, 3, 9, 12, 16, 20}, 0},
      {{0, 0, 8, 12, 16, 20}, {0, 4, 8, 12, 16, 20}, 1},   // equal to the head: strict
      {{0, 4, 13, 14, 16, 20}, {0, 4, 8, 14, 16, 20}, 1},  // node 3 below node 4's old depth
      {{0, 4, 10, 9, 16, 20}, {0, 4, 10, 12, 16, 20}, 1},  // node 4 above node 3's new depth
  };
  for (const Case& c : cases) {
    auto store = FiveElements();
    const auto refused = ApplyMeshEditDepths(c.shown, *store, kSi);
    EXPECT_EQ(static_cast<int>(refused.size()), c.refused);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(store->NodeDepths(i), c.depths[i]) << i;
  }
}

// A depth typed a hair off a layer boundary is taken on the boundary, as the
// meshes place their nodes: a 20 m pile of five manual elements (a
// tolerance of 4 mm) with a layer boundary at 9 m.
TEST(MeshEditForm, DepthsAHairOffALayerBoundaryAreTakenOnIt) {
  struct Case {
    double typed, taken;
  };
  const Case cases[] = {
      {9.0, 9.0}, {9.0 + 1e-6, 9.0}, {9.0 - 1e-9, 9.0}, {9.0 - 3.9e-3, 9.0}, {9.01, 9.01},
  };
  for (const Case& c : cases) {
    auto store = FiveElements();
    store->Options.MeshGenerationMode = kMeshManual;
    store->Sections.Count = 1;
    store->Sections(1).Length = 20.0;
    store->Layers.Count = 2;
    store->Layers(1).Thickness = 9.0;
    store->Layers(2).Thickness = 20.0;
    EXPECT_TRUE(ApplyMeshEditDepths({0, 4, c.typed, 12, 16, 20}, *store, kSi).empty());
    EXPECT_EQ(store->NodeDepths(2), c.taken) << c.typed;
  }
}

TEST(MeshEditForm, RefusalTextNamesNodeAndValue) {
  auto store = FiveElements();
  const auto refused = ApplyMeshEditDepths({0, 4, 8, 8, 16, 20}, *store, kSi);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(
      refused[0],
      "Invalid depth for Node No. 4 (8.000). The input depth must be between the depths of the "
      "adjacent nodes. The value has not been saved.");
}

TEST(MeshEditForm, OneElementHasNothingToTake) {
  auto store = testing::NewInputModel();
  store->Options.PileElementCount = 1;
  store->NodeDepths(1) = 10.0;
  EXPECT_TRUE(ApplyMeshEditDepths({0, 5}, *store, kSi).empty());
  EXPECT_EQ(store->NodeDepths(1), 10.0);
}

TEST(MeshEditForm, EnglishDepthsComeBackExactly) {
  auto store = FiveElements();
  store->NodeDepths(2) = 3.048 * 2.7;
  const auto shown = FillMeshEditDepths(*store, kEnglish);
  EXPECT_TRUE(ApplyMeshEditDepths(shown, *store, kEnglish).empty());
  EXPECT_EQ(store->NodeDepths(2), 3.048 * 2.7);
  std::vector<double> edited = shown;
  edited[1] = 10.0;  // ft
  ApplyMeshEditDepths(edited, *store, kEnglish);
  EXPECT_EQ(store->NodeDepths(1), 3.048);
}

TEST(MeshEditForm, PickedNodeRowAndHeading) {
  auto store = FiveElements();
  const int layers = store->Layers.Count;
  EXPECT_EQ(PickedNodeRow(*store, layers + 3), 3);
  EXPECT_EQ(PickedNodeRow(*store, layers), 0);
  EXPECT_EQ(PickedNodeRow(*store, layers + 7), 0);
  EXPECT_EQ(MeshEditDepthHeading(*store), "Depth (m)");
}

}  // namespace
}  // namespace quelmar
