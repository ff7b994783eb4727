#include "runs/axial_capacity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/section_properties.h"

namespace quelmar {
namespace {

constexpr double kPi = std::numbers::pi;
const double kTopFraction = static_cast<double>(0.95f);

AxialLayer Layer(int kind, double thickness, double strength, int submerged = 0) {
  AxialLayer l;
  l.SoilKind = kind;
  l.Thickness = thickness;
  l.Parameters[0] = 18.0;
  l.Parameters[1] = strength;
  l.Submerged = submerged;
  l.ShaftLimit = 1e6;
  l.BaseLimit = 1e6;
  return l;
}

AxialSection Section(int kind, double d1, double d2 = 0, double d3 = 0, double d4 = 0) {
  AxialSection s;
  s.Kind = kind;
  s.Dimensions(1) = d1;
  s.Dimensions(2) = d2;
  s.Dimensions(3) = d3;
  s.Dimensions(4) = d4;
  return s;
}

// A bored concrete pile, D = 0.5 m, E = 3e7 kPa, 10 m in ten elements, in a
// 2 m null layer over clay with Su = 60 kPa.
//   shaft: alpha 0.55 (Su / pa = 0.59 <= 1.5), fs = 33 kPa on the nodes at 2..10 m,
//     tributary 1 m each and 0.5 m at the tip: Us = 33 x 0.5 pi x 8.5 = 440.6083696659685
//   base: min(9, 6 + 1.2 x 10 / 0.5) Su = 540 kPa, Ub = 540 x 0.0625 pi = 106.02875205865551
//   self weight: 24 kN/m3 x 0.0625 pi x 10 = 47.12388980384689
//   free length: the null layer, 2 m.
// The curve and the settlement under 300 kN come from the independent
// Fleming computation of load_settlement_test.cpp (bisection on the two
// hyperbolas, shortening P (L0 + Ke L1) / EA with EA = E x 0.0625 pi):
//   point 21: 259.65262956098525 kN, 0.0006667156017586957 m
//   point 41: 519.3052591219705 kN, 0.042530898941135147 m
//   300 kN lies between points 24 and 25: 0.0008784762538197062 m.
AxialCapacityInput BoredPile() {
  AxialCapacityInput in;
  in.ElementCount = 10;
  in.PointCount = 41;
  in.FlexibilityFactorMs = 0.0005;
  in.EffectiveLengthCoefficientKe = 0.65;
  in.BaseStiffnessEb = 10000.0;
  in.PileType = kPileBored;
  in.Length = 10.0;
  in.Width = 0.5;
  in.ElasticModulus = 3e7;
  in.Section = Section(kSectionCircular, 0.5);
  in.Layers.Count = 2;
  in.Layers(1) = Layer(kAxialSoilNull, 2, 0);
  in.Layers(2) = Layer(kAxialSoilClay, 20, 60);
  in.PlugSwitch = 1;
  in.WorkingLoad = 300.0;
  in.EndBearingSwitch = 1;
  return in;
}

TEST(AxialCapacityTest, BoredPileMatchesHandResistancesAndIndependentCurve) {
  AxialCapacityResult r;
  RunAxialCapacityAnalysis(BoredPile(), r);
  EXPECT_NEAR(r.ShaftResistance, 440.6083696659685, 1e-10);
  EXPECT_NEAR(r.EndBearingResistance, 106.02875205865551, 1e-10);
  EXPECT_NEAR(r.SelfWeight, 47.12388980384689, 1e-10);
  ASSERT_EQ(r.Load.size(), 41u);
  EXPECT_EQ(r.Load[0], 0.0);
  EXPECT_EQ(r.Settlement[0], 0.0);
  EXPECT_NEAR(r.Load[20], 259.65262956098525, 1e-10);
  EXPECT_NEAR(r.Settlement[20], 0.0006667156017586957, 1e-15);
  EXPECT_NEAR(r.Load[40], 519.3052591219705, 1e-10);
  EXPECT_NEAR(r.Settlement[40], 0.042530898941135147, 1e-12);
  EXPECT_EQ(r.Status, kAxialSettlementInterpolated);
  EXPECT_NEAR(r.WorkingLoadSettlement, 0.0008784762538197062, 1e-15);
}

TEST(AxialCapacityTest, WorkingLoadOnAndOffTheCurve) {
  AxialCapacityResult base;
  RunAxialCapacityAnalysis(BoredPile(), base);
  struct Case {
    const char* what;
    double load;
    int points;
    int status;
    double settlement;
  };
  const Case cases[] = {
      {"zero load", 0.0, 41, kAxialSettlementInterpolated, 0.0},
      {"first point", base.Load[1], 41, kAxialSettlementInterpolated, base.Settlement[1]},
      {"a curve point", base.Load[17], 41, kAxialSettlementInterpolated, base.Settlement[17]},
      {"top point", base.Load[40], 41, kAxialSettlementInterpolated, base.Settlement[40]},
      {"above the curve", 600.0, 41, kAxialWorkingLoadOffCurve, 0.0},
      {"one point", 100.0, 1, kAxialSettlementNotSought, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AxialCapacityInput in = BoredPile();
    in.WorkingLoad = c.load;
    in.PointCount = c.points;
    AxialCapacityResult r;
    RunAxialCapacityAnalysis(in, r);
    EXPECT_EQ(r.Status, c.status);
    EXPECT_NEAR(r.WorkingLoadSettlement, c.settlement, 1e-15);
  }
}

// End bearing off: Ub = 0 and the curve's rigid part is the shaft hyperbola
// alone; point 21 from the same Fleming script with Ub = 0:
// 209.2889729651045 kN, 0.0004820064675740916 m.
TEST(AxialCapacityTest, EndBearingSwitchedOff) {
  AxialCapacityInput in = BoredPile();
  in.EndBearingSwitch = 0;
  AxialCapacityResult r;
  RunAxialCapacityAnalysis(in, r);
  EXPECT_EQ(r.EndBearingResistance, 0.0);
  EXPECT_NEAR(r.Load[20], 209.2889729651045, 1e-10);
  EXPECT_NEAR(r.Settlement[20], 0.0004820064675740916, 1e-15);
}

// No resistance at all (all null): no curve, and any working load lies
// outside it. A zero-length pile counts as 1 mm: its base still bears.
TEST(AxialCapacityTest, DegeneratePiles) {
  AxialCapacityInput in = BoredPile();
  in.Layers(2).SoilKind = kAxialSoilNull;
  AxialCapacityResult r;
  RunAxialCapacityAnalysis(in, r);
  EXPECT_EQ(r.ShaftResistance, 0.0);
  EXPECT_EQ(r.EndBearingResistance, 0.0);
  EXPECT_EQ(r.Status, kAxialWorkingLoadOffCurve);
  EXPECT_EQ(r.Settlement[40], 0.0);

  // Zero length in clay: Us of the 1 mm pile; the base min(9, 6) x 60 = 360
  // kPa on 0.0625 pi; the settlement of the load 0.95 (Us + Ub) is finite.
  in = BoredPile();
  in.Layers(1) = Layer(kAxialSoilClay, 2, 60);
  in.Length = 0.0;
  RunAxialCapacityAnalysis(in, r);
  EXPECT_NEAR(r.EndBearingResistance, 360 * 0.0625 * kPi, 1e-9);
  EXPECT_NEAR(r.ShaftResistance, 33 * 0.5 * kPi * 0.001, 1e-12);
  EXPECT_TRUE(std::isfinite(r.Settlement[40]));
  EXPECT_GT(r.Settlement[40], 0.0);
}

// Unplugged sections: an H pile's shaft on its full outline, (4 B + 2 H - 2 t) / p
// = (1.6 + 0.8 - 0.04) / 1.6 = 1.475 times the plugged one, with either
// bending axis; a pipe's shaft plus r x inside diameter: 1 + 0.5 x 0.5 / 0.6.
// Both then bear on the steel area: H (0.4 - 0.06) x 0.02 + 2 x 0.03 x 0.4 =
// 0.0308 m²; pipe 0.11 pi / 4. With a qc-based base (method 124, qc 2 MPa) the
// plugged pipe bears 0.4 qc on its gross area, the unplugged one qc on its steel.
TEST(AxialCapacityTest, UnpluggedSectionsScaleTheShaftAndBearOnTheSteel) {
  AxialLayerData clay;
  clay.Count = 1;
  clay(1) = Layer(kAxialSoilClay, 30, 60);
  struct Case {
    const char* what;
    AxialSection section;
    double shaftScale;
    double steelArea;
  };
  const Case cases[] = {
      {"H strong", Section(kSectionHStrongAxis, 0.4, 0.4, 0.02, 0.03), 1.475, 0.0308},
      {"H weak", Section(kSectionHWeakAxis, 0.4, 0.4, 0.02, 0.03), 1.475, 0.0308},
      {"pipe", Section(kSectionPipe, 0.6, 0.5), 1.0 + 0.5 * 0.5 / 0.6, 0.11 * kPi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AxialResistanceProfile plugged, unplugged;
    ComputeAxialResistanceProfile(4, c.section, 12.0, kPileDriven, clay, 1, 0.5, 0, 0, plugged);
    ComputeAxialResistanceProfile(4, c.section, 12.0, kPileDriven, clay, 0, 0.5, 0, 0, unplugged);
    for (int i = 0; i <= 4; ++i) {
      EXPECT_NEAR(unplugged.UnitShaftResistance[i], c.shaftScale * plugged.UnitShaftResistance[i],
                  1e-12);
    }
    EXPECT_GT(plugged.UnitShaftResistance[2], 0.0);
    EXPECT_NEAR(unplugged.BaseArea, c.steelArea, 1e-15);
    EXPECT_NEAR(unplugged.UnitEndBearing, 540.0, 1e-9);
    EXPECT_NEAR(plugged.UnitEndBearing, 540.0, 1e-9);
  }

  AxialLayerData cone;
  cone.Count = 1;
  cone(1) = Layer(5, 30, 2.0);
  cone(1).MethodTag = 124;
  cone(1).StrengthInput = kStrengthConeResistance;
  AxialResistanceProfile plugged, unplugged;
  const AxialSection pipe = Section(kSectionPipe, 0.6, 0.5);
  ComputeAxialResistanceProfile(4, pipe, 12.0, kPileDriven, cone, 1, 0.5, 0, 0, plugged);
  ComputeAxialResistanceProfile(4, pipe, 12.0, kPileDriven, cone, 0, 0.5, 0, 0, unplugged);
  EXPECT_NEAR(plugged.UnitEndBearing, 800.0, 1e-9);
  EXPECT_NEAR(plugged.BaseArea, 0.36 * kPi / 4, 1e-15);
  EXPECT_NEAR(unplugged.UnitEndBearing, 2000.0, 1e-9);
}

// Weight above each node of a pile 10 m long in five elements, layers 4 m dry
// and 10 m submerged. Concrete disc D 1 (area pi/4): 24 kN/m3 dry, 14
// submerged: 0, 48, 96, 124, 152, 180 x pi/4. Steel H (area 0.0308) and pipe
// (0.11 pi / 4): 78.5 dry, 68.5 submerged: 0, 157, 314, 451, 588, 725 x area.
// A pile below the last layer continues its line: one 4 m dry layer, disc:
// 24 x 10 x pi/4 at the tip.
TEST(AxialCapacityTest, SelfWeightBySectionAndWater) {
  AxialLayerData two;
  two.Count = 2;
  two(1) = Layer(kAxialSoilClay, 4, 50);
  two(2) = Layer(kAxialSoilSand, 10, 30, 1);
  AxialLayerData one;
  one.Count = 1;
  one(1) = Layer(kAxialSoilClay, 4, 50);
  struct Case {
    const char* what;
    AxialSection section;
    const AxialLayerData* layers;
    double area;
    double perArea[6];
  };
  const Case cases[] = {
      {"concrete", Section(kSectionCircular, 1.0), &two, kPi / 4, {0, 48, 96, 124, 152, 180}},
      {"steel H",
       Section(kSectionHStrongAxis, 0.4, 0.4, 0.02, 0.03),
       &two,
       0.0308,
       {0, 157, 314, 451, 588, 725}},
      {"steel pipe",
       Section(kSectionPipe, 0.6, 0.5),
       &two,
       0.11 * kPi / 4,
       {0, 157, 314, 451, 588, 725}},
      {"below the last layer",
       Section(kSectionCircular, 1.0),
       &one,
       kPi / 4,
       {0, 48, 96, 144, 192, 240}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> weight;
    ComputePileSelfWeight(5, c.section, 10.0, *c.layers, weight);
    ASSERT_EQ(weight.size(), 6u);
    for (int i = 0; i <= 5; ++i) EXPECT_NEAR(weight[i], c.perArea[i] * c.area, 1e-12) << i;
  }
}

}  // namespace
}  // namespace quelmar
