/*
 * Checks that the equivalent depth table written into a model store equals what the underlying
 * depth calculation gives for the same soil profile. Each test builds a small layered store, runs
 * ComputeEquivalentDepthTable on it, and compares the rows with a reference that Direct computes
 * from the same store. Rows filled beforehand with negative marker values show which part of the
 * table the call leaves alone.
 */
#include "solver/layer_equivalent_depths.h"

#include <gtest/gtest.h>

#include <memory>

#include "pycurves/equivalent_depth.h"

namespace quelmar {
namespace {

// Soft clay (4 m) over sand (6 m) over clay, on a sloping ground so that
// the two directions of movement differ.
std::unique_ptr<ModelStore> LayeredModel(int layers) {
  // The layer count must lie between 1 and 3, because the thickness array and the material sets
  // both stop at three. All three sets are filled even for a shorter profile.
  auto store = std::make_unique<ModelStore>();
  store->MaterialSets.Count = 3;
  store->MaterialSets(1).Parameters = {17.0, 20.0, 0.02, 0.0, 0.0, 3.0, 0.0, 0.0};
  store->MaterialSets(2).Parameters = {19.0, 36.0, 0.0, 0.0, 20000.0, 8.0, 0.0, 0.0};
  store->MaterialSets(3).Parameters = {18.0, 60.0, 0.01, 0.0, 0.0, 3.0, 0.0, 0.0};
  const double thickness[3] = {4.0, 6.0, 10.0};
  store->Layers.Count = layers;
  for (int l = 1; l <= layers; ++l) {
    // Store tables count from 1 and the C++ array from 0, so layer 2 takes thickness[1] = 6 m.
    store->Layers(l).Thickness = thickness[l - 1];
    store->Layers(l).MaterialSet = l;
  }
  store->ModelPileDiameter = 1.2;
  store->Site.GroundSlope = 15.0;
  store->Site.WaterTableDepth = 2.0;
  store->Site.SoilLayeringCorrection = 1;
  store->LoadCases.Count = 2;
  store->LoadCases(1).LoadCycleNumber = 1;
  store->LoadCases(2).LoadCycleNumber = 100;
  return store;
}

// The cycle number is an argument rather than read from the store, so a test can also ask for the
// depths of load case 2.
EquivalentDepthTable Direct(const ModelStore& store, int cycle) {
  PySoilProfile profile;
  profile.LayerCount = store.Layers.Count;
  for (int l = 1; l <= store.Layers.Count; ++l) {
    profile.Parameters(l) = store.MaterialSets(store.Layers(l).MaterialSet).Parameters;
    profile.Thickness(l) = store.Layers(l).Thickness;
    profile.Surcharge(l) = store.Layers(l).Surcharge;
  }
  EquivalentDepthTable t;
  ComputeEquivalentLayerDepths(profile, store.ModelPileDiameter, store.Site.PileBatter,
                               store.Site.GroundSlope, cycle, store.Site.WaterTableDepth,
                               store.Site.SoilLayeringCorrection, t);
  return t;
}

TEST(LayerEquivalentDepthsTest, EachDirectionGoesToItsOwnColumn) {
  auto store = LayeredModel(3);
  for (int l = 1; l <= kMaxLayers; ++l) store->ToolEquivalentDepths(l) = {-1.0, -2.0, -3};
  ComputeEquivalentDepthTable(*store);
  const EquivalentDepthTable ref = Direct(*store, 1);
  bool directionsDiffer = false;
  for (int l = 1; l <= 3; ++l) {
    // The comparison has no tolerance, so Direct has to pass exactly the inputs that the table
    // calculation uses.
    EXPECT_EQ(store->ToolEquivalentDepths(l).PositiveDepth, ref(l).PositiveDepth) << l;
    EXPECT_EQ(store->ToolEquivalentDepths(l).NegativeDepth, ref(l).NegativeDepth) << l;
    EXPECT_EQ(store->ToolEquivalentDepths(l).CorrectionFlag, ref(l).CorrectionFlag) << l;
    directionsDiffer |= ref(l).PositiveDepth != ref(l).NegativeDepth;
  }
  // Without a difference between the directions a swap could not show.
  EXPECT_TRUE(directionsDiffer);
  // Load case 2 is cyclic (100 cycles) and would give other depths: the
  // table follows load case 1.
  EXPECT_NE(Direct(*store, 100)(3).PositiveDepth, ref(3).PositiveDepth);
  EXPECT_EQ(store->ToolEquivalentDepths(4).PositiveDepth, -1.0);  // beyond L: untouched
  EXPECT_EQ(store->ToolEquivalentDepths(50).CorrectionFlag, -3);
}

TEST(LayerEquivalentDepthsTest, UsesLoadCaseOneAndTheCorrectionOption) {
  auto store = LayeredModel(3);
  store->Site.SoilLayeringCorrection = 3;  // no correction
  ComputeEquivalentDepthTable(*store);
  const EquivalentDepthTable ref = Direct(*store, 1);
  for (int l = 1; l <= 3; ++l)
    EXPECT_EQ(store->ToolEquivalentDepths(l).PositiveDepth, ref(l).PositiveDepth);

  auto one = LayeredModel(1);
  // With one layer but still three material sets, a marker surviving in row 2 shows that the layer
  // count limits the rows written.
  for (int l = 1; l <= kMaxLayers; ++l) one->ToolEquivalentDepths(l) = {-1.0, -2.0, -3};
  ComputeEquivalentDepthTable(*one);
  EXPECT_EQ(one->ToolEquivalentDepths(1).PositiveDepth, Direct(*one, 1)(1).PositiveDepth);
  EXPECT_EQ(one->ToolEquivalentDepths(2).PositiveDepth, -1.0);
}

}  // namespace
}  // namespace quelmar
