// The model's equivalent-depth table for a three-layer soft clay profile
// crossed by the water table, against depths worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "solver/layer_equivalent_depths.h"

namespace quelmar {
namespace {

// D = 1 m, level ground, every layer a soft clay (API) of γ = 18, ε50 = 0.01,
// J = 0.5: Pu = 3c + γ'z + 0.5 c z. Water 3 m down: w = 3, 1, 0 below the
// tops of layers 1 to 3 (at 0, 2 and 5 m); below w, γ'z = 18z - 10(z - w).
//   Layer 1, c = 20, 2 m: Pu = 60 + 28z, carries 120 + 14*4 = 176 kN down.
//   Layer 2, c = 40, 3 m: Pu = 120 + 38z to 1 m, 130 + 28z below, so its
//     column holds 139 + 130(x - 1) + 14(x^2 - 1) to depth x; = 176 at
//     x2 = 1.2295098, and 795.27883 at x2 + 3.
//   Layer 3, c = 30, 4 m: Pu = 90 + 23z, 90x + 11.5x^2 = 795.27883 at
//     x3 = 5.2775272.
// Load case 1 is static; load case 2 cyclic, which the table does not use.
TEST(LayerEquivalentDepthsByHand, ThreeClayLayersAcrossTheWaterTable) {
  auto store = std::make_unique<ModelStore>();
  const double c[3] = {20.0, 40.0, 30.0};
  const double t[3] = {2.0, 3.0, 4.0};
  store->MaterialSets.Count = 3;
  store->Layers.Count = 3;
  for (int k = 1; k <= 3; ++k) {
    store->MaterialSets(k).Parameters = {18.0, c[k - 1], 0.01, 0.5, 0.0, 2.0, 0.0, 0.0};
    store->Layers(k).MaterialSet = k;
    store->Layers(k).Thickness = t[k - 1];
  }
  store->ModelPileDiameter = 1.0;
  store->Site.WaterTableDepth = 3.0;
  store->Site.SoilLayeringCorrection = 1;
  store->LoadCases.Count = 2;
  store->LoadCases(1).LoadCycleNumber = 1;
  store->LoadCases(2).LoadCycleNumber = 100;
  ComputeEquivalentDepthTable(*store);
  const struct {
    double depth;
    int flag;
  } expected[3] = {{0.0, 2}, {1.2295098, 1}, {5.2775272, 1}};
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    // The trapezoids of the integral miss the bend at the water table by a
    // few 1e-5 m.
    EXPECT_NEAR(store->ToolEquivalentDepths(k).PositiveDepth, expected[k - 1].depth, 1e-4);
    EXPECT_NEAR(store->ToolEquivalentDepths(k).NegativeDepth, expected[k - 1].depth, 1e-4);
    EXPECT_EQ(store->ToolEquivalentDepths(k).CorrectionFlag, expected[k - 1].flag);
  }
}

// Stiff clay with free water (Reese) over a soft clay, both submerged
// (γ' = 9), D = 1 m: the stiff clay (c = 100 kPa, 3 m) carries its peak
// Pc = 2cD + γ'Dz + 2.83cz = 200 + 292 z down, 200·3 + 146·9 = 1914 kN, not
// the residual its curve falls to. The soft clay (c = 50, J = 0.5) holds
// 150 x + 17 x² = 1914 at x = 7.0796192 m, far below its real top.
// The two clays, submerged from the ground, on ground sloping `slope` degrees
// beside a pile battered `batter` degrees, their equivalent depths worked out.
std::unique_ptr<ModelStore> StiffClayWithWaterOverSoftClayModel(double slope, double batter) {
  auto store = std::make_unique<ModelStore>();
  store->MaterialSets.Count = 2;
  store->MaterialSets(1).Parameters = {19.0, 100.0, 0.005, 0.0, 0.0, 6.0, 0.0, 0.0};
  store->MaterialSets(2).Parameters = {19.0, 50.0, 0.01, 0.5, 0.0, 2.0, 0.0, 0.0};
  store->Layers.Count = 2;
  store->Layers(1).MaterialSet = 1;
  store->Layers(1).Thickness = 3.0;
  store->Layers(2).MaterialSet = 2;
  store->Layers(2).Thickness = 5.0;
  store->ModelPileDiameter = 1.0;
  store->Site.WaterTableDepth = 0.0;
  store->Site.GroundSlope = slope;
  store->Site.PileBatter = batter;
  store->Site.SoilLayeringCorrection = 1;
  store->LoadCases.Count = 1;
  store->LoadCases(1).LoadCycleNumber = 1;
  ComputeEquivalentDepthTable(*store);
  return store;
}

TEST(LayerEquivalentDepthsByHand, StiffClayWithWaterOverSoftClay) {
  const auto store = StiffClayWithWaterOverSoftClayModel(0.0, 0.0);
  EXPECT_EQ(store->ToolEquivalentDepths(2).CorrectionFlag, 1);
  EXPECT_NEAR(store->ToolEquivalentDepths(2).PositiveDepth, 7.0796192, 1e-6);
  EXPECT_NEAR(store->ToolEquivalentDepths(2).NegativeDepth, 7.0796192, 1e-6);
}

// The same two clays on a slope and under a batter. With b = |slope +
// batter| the sloping-ground factors are Fdown = 1 / (1 + tan b) and Fup =
// cos b / (√2 cos(45° + b)), F+ = Fdown and F- = Fup for a positive sum, the
// other way round for a negative one. They scale the shallow resistances
// only: the stiff clay's F (200 + 292 z) up to 1100, the soft clay's
// F (150 + 34 z) up to 450. Where F > 1 both caps are reached:
//   stiff clay: cap from z1 = (1100 / F - 200) / 292, carries
//     F (200 z1 + 146 z1²) + 1100 (3 - z1);
//   soft clay: cap from x1 = (450 / F - 150) / 34, holds
//     F (150 x1 + 17 x1²) + 450 (x - x1) to depth x.
// Where F < 1 neither is, F cancels and the level 7.0796192 m stays.
//   slope 10°: F+ = 0.8501038, F- = 1.2140740; z1 = 2.4179463, 2263.6861 kN,
//     x1 = 6.4897900, x = 6.9621277.
//   batter -15°: F+ = Fup = 1.3660254, F- = 0.7886751; z1 = 2.0727941,
//     2443.1122 kN, x1 = 5.2771430, x = 6.8662578.
// The trapezoids of the integrals miss each bend by up to 3e-4 m.
TEST(LayerEquivalentDepthsByHand, StiffClayWithWaterOverSoftClayOnASlopeAndUnderABatter) {
  struct Row {
    const char* what;
    double slope, batter;
    double positive, negative;
  };
  const Row rows[] = {
      {"10 degree ground slope", 10.0, 0.0, 7.0796192, 6.9621277},
      {"pile battered -15 degrees", 0.0, -15.0, 6.8662578, 7.0796192},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto store = StiffClayWithWaterOverSoftClayModel(row.slope, row.batter);
    EXPECT_EQ(store->ToolEquivalentDepths(2).CorrectionFlag, 1);
    EXPECT_NEAR(store->ToolEquivalentDepths(2).PositiveDepth, row.positive, 3e-4);
    EXPECT_NEAR(store->ToolEquivalentDepths(2).NegativeDepth, row.negative, 3e-4);
  }
}

// Surcharges on the layers: D = 1 m, water at the ground, γ = 20 (γ' = 10).
//   Layer 1, 2 m of non-liquefied cohesionless soil (φ = 30°, Kp = 3,
//     αc = 1) under 20 kPa: Pu = αc Kp D (γ'z + q) = 60 + 30z, carries
//     120 + 15·4 = 180 kN down (60 kN without its surcharge).
//   Layer 2, soft clay (API, c = 30, J = 0.5) under 50 kPa, which its
//     resistance does not take in: Pu = 3c + γ'z + J c z = 90 + 25z,
//     90x + 12.5x² = 180 at x2 = (√17100 - 90) / 25 = 1.6306785 m
//     (0.6142615 m without layer 1's surcharge).
TEST(LayerEquivalentDepthsByHand, SurchargesCarryIntoTheDepthsBelow) {
  auto store = std::make_unique<ModelStore>();
  store->MaterialSets.Count = 2;
  store->MaterialSets(1).Parameters = {20.0, 30.0, 1.0, 0.0, 0.0, 25.0, 0.0, 0.0};
  store->MaterialSets(2).Parameters = {20.0, 30.0, 0.01, 0.5, 0.0, 2.0, 0.0, 0.0};
  store->Layers.Count = 2;
  const double t[2] = {2.0, 3.0}, q[2] = {20.0, 50.0};
  for (int k = 1; k <= 2; ++k) {
    store->Layers(k).MaterialSet = k;
    store->Layers(k).Thickness = t[k - 1];
    store->Layers(k).Surcharge = q[k - 1];
  }
  store->ModelPileDiameter = 1.0;
  store->Site.WaterTableDepth = 0.0;
  store->Site.SoilLayeringCorrection = 1;
  store->LoadCases.Count = 1;
  store->LoadCases(1).LoadCycleNumber = 1;
  ComputeEquivalentDepthTable(*store);
  const double x2 = (std::sqrt(17100.0) - 90.0) / 25.0;
  EXPECT_EQ(store->ToolEquivalentDepths(2).CorrectionFlag, 1);
  // Both resistances are linear in depth: the trapezoids are exact.
  EXPECT_NEAR(store->ToolEquivalentDepths(2).PositiveDepth, x2, 1e-6);
  EXPECT_NEAR(store->ToolEquivalentDepths(2).NegativeDepth, x2, 1e-6);
}

}  // namespace
}  // namespace quelmar
