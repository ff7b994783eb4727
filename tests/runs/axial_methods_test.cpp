#include "runs/axial_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/section_properties.h"

namespace quelmar {
namespace {

constexpr double kPi = std::numbers::pi;

AxialLayer Layer(int kind, double thickness, double unitWeight, double strength,
                 int submerged = 0) {
  AxialLayer l;
  l.SoilKind = kind;
  l.Thickness = thickness;
  l.Parameters[0] = unitWeight;
  l.Parameters[1] = strength;
  l.Submerged = submerged;
  l.ShaftLimit = 1e6;
  l.BaseLimit = 1e6;
  return l;
}

// Unit shaft resistance of each method, from the published formulas:
//   driven clay (API): psi = Su / s'v, alpha = 0.5 psi^-0.5 (psi <= 1) or
//     0.5 psi^-0.25, at most 1: Su 50, s'v 100: 0.5 / sqrt(0.5) x 50 = 35.35533905932738;
//     Su 200, s'v 100: 0.5 x 2^-0.25 x 200 = 84.08964152537145; Su 20, s'v 100:
//     alpha 1.118 held to 1, fs 20; with the switch off alpha is record[2].
//   bored clay: alpha 0.55 up to Su/pa = 1.5, 0.7 - 0.1 Su/pa to 3, 0.4 above:
//     Su 101.3: 55.715; Su 202.6: 0.5 x 202.6 = 101.3; Su 400: 160.
//   driven sand: tan(phi - 5) s'v up to the limit by phi: phi 32.5, s'v 100:
//     tan 27.5 = 0.5205670505517462, 52.05670505517462; s'v 200: 104.1 > 89.3.
//   bored sand: beta = 1.5 - 0.245 sqrt(z) within 0.25..1.2, fs <= 200:
//     z 0: 1.2 x 100; z 4: 1.01 x 100; z 36: 0.03 -> 0.25, 25; z 0, s'v 300: 200.
//   rock: 101.3 C (qu / 0.1013)^m: C 0.4, m 0.5, qu 5 MPa: 284.6752535785294.
TEST(AxialMethodsTest, UnitShaftResistanceOfEachMethod) {
  struct Case {
    const char* what;
    int method;
    int shaftSwitch;
    double record2, record3, strength, stress, depth, expected;
  };
  const Case cases[] = {
      {"clay driven psi 0.5", 121, 1, 0, 0, 50, 100, 0, 35.35533905932738},
      {"clay driven psi 2", 121, 1, 0, 0, 200, 100, 0, 84.08964152537145},
      {"clay driven alpha held to 1", 121, 1, 0, 0, 20, 100, 0, 20.0},
      {"clay driven given alpha", 121, 0, 0.8, 0, 50, 100, 0, 40.0},
      {"clay bored 0.55", 221, 1, 0, 0, 101.3, 0, 0, 55.715},
      {"clay bored 0.5", 221, 1, 0, 0, 202.6, 0, 0, 101.3},
      {"clay bored 0.4", 221, 1, 0, 0, 400, 0, 0, 160.0},
      {"sand driven", 131, 1, 0, 0, 32.5, 100, 0, 52.05670505517462},
      {"sand driven at the limit", 131, 1, 0, 0, 32.5, 200, 0, 89.3},
      {"sand driven given factor", 131, 0, 0.3, 0, 32.5, 100, 0, 30.0},
      {"sand bored z 0", 231, 1, 0, 0, 0, 100, 0, 120.0},
      {"sand bored z 4", 231, 1, 0, 0, 0, 100, 4, 101.0},
      {"sand bored beta at least 0.25", 231, 1, 0, 0, 0, 100, 36, 25.0},
      {"sand bored at most 200", 231, 1, 0, 0, 0, 300, 0, 200.0},
      {"sand bored given beta", 231, 0, 0.4, 0, 0, 100, 0, 40.0},
      {"rock", 241, 1, 0.4, 0.5, 5, 0, 0, 284.6752535785294},
      {"null", 100, 1, 0, 0, 50, 100, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AxialLayer layer = Layer(kAxialSoilClay, 1, 18, 0);
    layer.ShaftFactorSwitch = c.shaftSwitch;
    layer.Parameters[2] = c.record2;
    layer.Parameters[3] = c.record3;
    EXPECT_NEAR(UnitShaftResistance(c.method, layer, c.strength, c.stress, c.depth), c.expected,
                1e-11 * c.expected + 1e-12);
  }
}

// Limits of driven piles in sand (kPa) by friction angle: 47.8, 67.0, 83.1,
// 95.5 and 114.8 at 20, 25, 30, 35 and 40 degrees, straight lines between,
// flat outside. Between 30 and 35 degrees the line is 2.48 phi + 8.7, so
// 32.5 degrees gives 89.3; halfway values elsewhere are the two ends' mean.
TEST(AxialMethodsTest, SandShaftLimitsByFrictionAngle) {
  const double cases[][2] = {{15, 47.8},     {20, 47.8},  {22.5, 57.4}, {25, 67.0},
                             {27.5, 75.05},  {30, 83.1},  {32.5, 89.3}, {35, 95.5},
                             {37.5, 105.15}, {40, 114.8}, {50, 114.8}};
  for (const auto& c : cases) {
    EXPECT_NEAR(SandShaftLimitByAngle(c[0]), c[1], 1e-12) << c[0];
  }
}

// A pile of 10 m in five elements (h = 2 m), perimeter 2 m, driven:
//   layer 1 null, 1 m, 10 kN/m3;
//   layer 2 clay, 5 m, 18 kN/m3 submerged (8 effective), Su = 40 + 5/m;
//   layer 3 sand, 20 m, 20 kN/m3 submerged (10), phi 32.5, shaft limit 40 kPa.
// Node z, s'v, force (tributary 1 m at the ends, 2 m between; area = 2 x that):
//   0: null, 0.
//   2: s'v 10 + 8 = 18, Su 45, psi 2.5, alpha 0.5 x 2.5^-0.25: 71.57436558903456
//   4: s'v 34, Su 55: 97.53752742710596
//   6: on the clay/sand boundary, so sand: s'v 50, tan 27.5 x 50 x 4 = 104.11341011034925
//   8: s'v 70: 145.75877415448895
//  10: s'v 90: 46.85 kPa over the 40 kPa limit: 40 x 2 = 80
TEST(AxialMethodsTest, ShaftResistanceOfALayeredProfile) {
  AxialLayerData layers;
  layers.Count = 3;
  layers(1) = Layer(kAxialSoilNull, 1, 10, 0);
  layers(2) = Layer(kAxialSoilClay, 5, 18, 40, 1);
  layers(2).Parameters[7] = 5;
  layers(2).MethodTag = 7;
  layers(3) = Layer(kAxialSoilSand, 20, 20, 32.5, 1);
  layers(3).ShaftLimit = 40;
  ShaftResistanceProfile out;
  ComputeShaftResistanceByMethod(5, 10.0, kPileDriven, 2.0, layers, out);
  ASSERT_EQ(out.Force.size(), 6u);
  const double force[] = {
      0, 71.57436558903456, 97.53752742710596, 104.11341011034925, 145.75877415448895, 80};
  const double stress[] = {0, 18, 34, 50, 70, 90};
  const double tributary[] = {1, 2, 2, 2, 2, 1};
  for (int i = 0; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(out.Force[i], force[i], 1e-11 * force[i]);
    EXPECT_NEAR(out.EffectiveStress[i], stress[i], 1e-12);
    EXPECT_DOUBLE_EQ(out.TributaryLength[i], tributary[i]);
  }
  EXPECT_EQ(out.MethodTag[1], 7);
  EXPECT_EQ(out.Parameters[2][1], 40.0);
  EXPECT_EQ(out.Parameters[4][6], 32.5);  // the angle the sand method used
  EXPECT_EQ(out.Parameters[2][6], 0.0);   // clay keeps its record
}

// Strength from a cone resistance, one layer 20 kN/m3 submerged; n = 2 over
// 10 m, perimeter 2; the middle node at 5 m has s_v = 100 kPa total and
// s'v = 50 kPa effective, tributary 5 m.
//   clay, qc 1.5 MPa: Su = (1500 - 100) / 15 = 93.333 (net of the total
//     stress), psi 1.8667, alpha 0.4277630929356225, force 399.24555340658094
//     (taking off the effective stress instead would give 409.89).
//   rock, qc 20 MPa, C 0.4, m 0.5: qu = (20000 - 100) / 15000 = 1.32667 MPa,
//     force 101.3 x 0.4 x (qu / 0.1013)^0.5 x 10 = 1466.3769410807486.
TEST(AxialMethodsTest, ConeResistanceStrengthsAreNetOfTheTotalStress) {
  struct Case {
    int kind;
    double qc, expected;
  };
  for (const Case& c : {Case{kAxialSoilClay, 1.5, 399.24555340658094},
                        Case{kAxialSoilRock, 20, 1466.3769410807486}}) {
    SCOPED_TRACE(c.kind);
    AxialLayerData layers;
    layers.Count = 1;
    layers(1) = Layer(c.kind, 30, 20, c.qc, 1);
    layers(1).StrengthInput = kStrengthConeResistance;
    layers(1).Parameters[2] = 0.4;
    layers(1).Parameters[3] = 0.5;
    layers(1).Parameters[7] = 0.3;  // not added to qc for these
    ShaftResistanceProfile out;
    ComputeShaftResistanceByMethod(2, 10.0, kPileDriven, 2.0, layers, out);
    EXPECT_NEAR(out.Force[1], c.expected, 1e-10 * c.expected);
  }
}

TEST(AxialMethodsTest, DegenerateShaftInputs) {
  AxialLayerData layers;
  ShaftResistanceProfile out;
  ComputeShaftResistanceByMethod(0, 10.0, kPileDriven, 2.0, layers, out);
  EXPECT_TRUE(out.Force.empty());
  // No layers: forces 0. A zero-length pile counts as 1 mm long.
  ComputeShaftResistanceByMethod(2, 0.0, kPileDriven, 2.0, layers, out);
  ASSERT_EQ(out.Force.size(), 3u);
  EXPECT_EQ(out.Force[1], 0.0);
  EXPECT_DOUBLE_EQ(out.TributaryLength[1], 0.0005);
}

// End bearing at the tip, circular D = 1 m (area pi/4), driven piles in clay
// (q = 9 Su): Su 50 gives 450 kPa, Su 100 gives 900 kPa.
AxialSection Disc() {
  AxialSection s;
  s.Kind = kSectionCircular;
  s.Dimensions(1) = 1.0;
  return s;
}

AxialLayerData ClayLayers(std::initializer_list<std::pair<double, double>> thicknessAndSu) {
  AxialLayerData layers;
  for (const auto& [t, su] : thicknessAndSu) {
    layers.Count += 1;
    layers(layers.Count) = Layer(kAxialSoilClay, t, 18, su);
  }
  return layers;
}

// Hand values (unit end bearing, times pi/4):
//   weak below: clay 900 over clay 450 at 10 m, tip at 9, 2 widths below:
//     (900 - 450) x 1/2 + 450 = 675.
//   stronger below: 450 over 900: the easing gives 675 but the tip keeps 450.
//   weak above: 450 over 900, tip at 11, 2 widths above: q at 12 is 900, q at
//     9.99 is 450: (900 - 450) x 1/2 + 450 = 675.
//   thin layer: 900 (1.5 m, from 10) between 450 layers, tip at 10.5, 2 widths
//     below, none above: (900 - 450) x 1 / 1.5 + 450 = 750.
//   beyond the last layer: 450 (10 m) over 900 (2 m), tip at 13, 4 widths
//     above: the last layer reaches 6 D below the tip, t = 3 + 6 = 9 > 4;
//     ta = 3: (900 - 450) x 3/4 + 450 = 787.5.
//   rock below: clay 900 over rock (q = 1000 x 1 x 0.1 = 100), tip at 9: no
//     easing towards rock, 900.
TEST(AxialMethodsTest, TipEndBearingEasesTowardsNearbyLayers) {
  AxialLayerData rockBelow = ClayLayers({{10, 100}, {10, 0}});
  rockBelow(2).SoilKind = kAxialSoilRock;
  rockBelow(2).Parameters[1] = 0.1;
  rockBelow(2).Parameters[4] = 1.0;
  struct Case {
    const char* what;
    AxialLayerData layers;
    double tip, above, below, expected;
  };
  const Case cases[] = {
      {"weak below", ClayLayers({{10, 100}, {10, 50}}), 9, 0, 2, 675},
      {"stronger below", ClayLayers({{10, 50}, {10, 100}}), 9, 0, 2, 450},
      {"weak above", ClayLayers({{10, 50}, {10, 100}}), 11, 2, 0, 675},
      {"no zones", ClayLayers({{10, 50}, {10, 100}}), 11, 0, 0, 900},
      {"thin layer", ClayLayers({{10, 50}, {1.5, 100}, {10, 50}}), 10.5, 0, 2, 750},
      {"beyond the last layer", ClayLayers({{10, 50}, {2, 100}}), 13, 4, 0, 787.5},
      {"rock below", rockBelow, 9, 0, 2, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double gross = -1, material = -1;
    ComputeTipEndBearing(Disc(), c.tip, c.above, c.below, kPileDriven, c.layers, gross, material);
    EXPECT_NEAR(gross, c.expected * kPi / 4, 1e-9);
    EXPECT_NEAR(material, c.expected * kPi / 4, 1e-9);
  }
}

TEST(AxialMethodsTest, NullTipBearsNothing) {
  AxialLayerData layers = ClayLayers({{5, 100}, {10, 100}});
  layers(2).SoilKind = kAxialSoilNull;
  double gross = -1, material = -1;
  ComputeTipEndBearing(Disc(), 8, 2, 2, kPileDriven, layers, gross, material);
  EXPECT_EQ(gross, 0.0);
  EXPECT_EQ(material, 0.0);
  // Without easing a null tip leaves the forces as they were; a clay tip
  // gives the correlations' value at the tip.
  gross = material = -1;
  ComputeEndBearingAtTip(Disc(), 8, kPileDriven, layers, gross, material);
  EXPECT_EQ(gross, -1.0);
  ComputeEndBearingAtTip(Disc(), 4, kPileDriven, layers, gross, material);
  EXPECT_NEAR(gross, 900 * kPi / 4, 1e-9);
}

}  // namespace
}  // namespace quelmar
