#include "runs/axial_correlations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/section_properties.h"

namespace quelmar {
namespace {

// Every case passes a gross area of 2 m² and a material area of 0.5 m², so
// a force shows on which area its unit value was taken.
constexpr double kGross = 2.0;
constexpr double kMaterial = 0.5;

struct LayerInput {
  int kind = kAxialSoilClay;
  int method = 0;
  int input = kStrengthDirect;
  int submerged = 0;
  double thickness = 30;
  double unitWeight = 20;
  double strength = 0;  // [1]
  double p3 = 0, p4 = 0, rate = 0;
  double limit = 1e6;
};

AxialLayer Make(const LayerInput& s) {
  AxialLayer l;
  l.SoilKind = s.kind;
  l.MethodTag = s.method;
  l.StrengthInput = s.input;
  l.Submerged = s.submerged;
  l.Thickness = s.thickness;
  l.Parameters[0] = s.unitWeight;
  l.Parameters[1] = s.strength;
  l.Parameters[3] = s.p3;
  l.Parameters[4] = s.p4;
  l.Parameters[7] = s.rate;
  l.BaseLimit = s.limit;
  return l;
}

struct Case {
  const char* what;
  std::vector<LayerInput> layers;
  double z;
  double expectedGross;     // kN
  double expectedMaterial;  // kN
  int pileType = kPileDriven;
  int section = kSectionCircular;
  double width = 1.0;
  double width2 = 0.0;
};

void Check(const Case& c) {
  SCOPED_TRACE(c.what);
  AxialLayerData layers;
  for (const LayerInput& s : c.layers) {
    layers.Count += 1;
    layers(layers.Count) = Make(s);
  }
  double gross = -1, material = -1;
  ComputeBaseResistanceAtDepth(c.z, c.width, c.width2, c.pileType, c.section, kGross, kMaterial,
                               layers, gross, material);
  EXPECT_NEAR(gross, c.expectedGross, 1e-10 * std::abs(c.expectedGross) + 1e-10);
  EXPECT_NEAR(material, c.expectedMaterial, 1e-10 * std::abs(c.expectedMaterial) + 1e-10);
}

LayerInput Clay(double su) { return {.kind = kAxialSoilClay, .strength = su}; }
LayerInput Sand(double strength, double nq, int input = kStrengthDirect) {
  return {.kind = kAxialSoilSand, .input = input, .strength = strength, .p3 = nq};
}

// Unit end bearing q by method, hand values from the published formulas;
// both forces are q x area unless a method says otherwise.
//   clay driven 9 Su: Su 50 -> 450; capped by a 300 limit.
//   clay bored min(9, 6 + 1.2 z/D) Su, D 1: z 2 -> 8.4 x 50 = 420; z 2.5 and 3 -> 450.
//   sand driven min(Nq s'v, limit by phi, layer limit): phi 32 limit 960 x 32 - 24000
//     = 6720; phi 30: 4800. Nq 20, 20 kN/m3 at 10 m: s'v 200 -> 4000; submerged
//     (10 kN/m3 effective): 2000; Nq 50: 10000 -> 6720.
//   phi from SPT N 8 at s'v 101.3 (unit weight 20.26, 5 m):
//     atan((8 / (12.2 + 20.3))^0.34) = 31.835471463262767 deg, limit 6562.052604732256.
//   phi from CPT qc 3 MPa at s'v 100: atan(0.1 + 0.38 log10(30)) =
//     33.47690630715836 deg, limit 8137.830054872025.
//   sand bored: phi 30 -> 0, 33 -> 1530, 38 -> 3830, 45 -> 4300; N 40 -> 57.5 x 40
//     = 2300, N 80 -> 4300; qc 2.026 MPa -> N = 2026 / 405.2 = 5 -> 287.5.
//   rock 1000 p4 qu: qu 5, p4 0.5 -> 2500; limit 2000.
//   methods 200..400: q = p3, whatever the limit.
TEST(AxialCorrelationsTest, UnitEndBearingByMethod) {
  LayerInput capped = Clay(50);
  capped.limit = 300;
  LayerInput submergedSand = Sand(32, 20);
  submergedSand.submerged = 1;
  LayerInput sptSand = Sand(8, 200, kStrengthSptBlowCount);
  sptSand.unitWeight = 20.26;
  LayerInput cptSand = Sand(3, 200, kStrengthConeResistance);
  LayerInput rock = {.kind = kAxialSoilRock, .strength = 5, .p4 = 0.5};
  LayerInput rockCapped = rock;
  rockCapped.limit = 2000;
  LayerInput userBase = {.kind = 5, .method = 250, .p3 = 777, .limit = 100};
  const Case cases[] = {
      {"clay driven", {Clay(50)}, 3, 450 * kGross, 450 * kMaterial},
      {"clay driven capped", {capped}, 3, 300 * kGross, 300 * kMaterial},
      {"clay bored z 2", {Clay(50)}, 2, 420 * kGross, 420 * kMaterial, kPileBored},
      {"clay bored z 2.5", {Clay(50)}, 2.5, 450 * kGross, 450 * kMaterial, kPileBored},
      {"clay bored z 3", {Clay(50)}, 3, 450 * kGross, 450 * kMaterial, kPileBored},
      {"sand driven", {Sand(32, 20)}, 10, 4000 * kGross, 4000 * kMaterial},
      {"sand driven submerged", {submergedSand}, 10, 2000 * kGross, 2000 * kMaterial},
      {"sand driven phi 32 limit", {Sand(32, 50)}, 10, 6720 * kGross, 6720 * kMaterial},
      {"sand driven phi 30 limit", {Sand(30, 50)}, 10, 4800 * kGross, 4800 * kMaterial},
      {"sand phi from SPT",
       {sptSand},
       5,
       6562.052604732256 * kGross,
       6562.052604732256 * kMaterial},
      {"sand phi from CPT",
       {cptSand},
       5,
       8137.830054872025 * kGross,
       8137.830054872025 * kMaterial},
      {"sand bored phi 30", {Sand(30, 0)}, 5, 0, 0, kPileBored},
      {"sand bored phi 33", {Sand(33, 0)}, 5, 1530 * kGross, 1530 * kMaterial, kPileBored},
      {"sand bored phi 38", {Sand(38, 0)}, 5, 3830 * kGross, 3830 * kMaterial, kPileBored},
      {"sand bored phi 45", {Sand(45, 0)}, 5, 4300 * kGross, 4300 * kMaterial, kPileBored},
      {"sand bored N 40",
       {Sand(40, 0, kStrengthSptBlowCount)},
       5,
       2300 * kGross,
       2300 * kMaterial,
       kPileBored},
      {"sand bored N 80",
       {Sand(80, 0, kStrengthSptBlowCount)},
       5,
       4300 * kGross,
       4300 * kMaterial,
       kPileBored},
      {"sand bored N from qc",
       {Sand(2.026, 0, kStrengthConeResistance)},
       5,
       287.5 * kGross,
       287.5 * kMaterial,
       kPileBored},
      {"rock", {rock}, 5, 2500 * kGross, 2500 * kMaterial},
      {"rock capped", {rockCapped}, 5, 2000 * kGross, 2000 * kMaterial},
      {"specified end bearing", {userBase}, 5, 777 * kGross, 777 * kMaterial},
  };
  for (const Case& c : cases) Check(c);
}

// Undrained strength from a cone resistance is net of the total vertical
// stress: qc 1.5 MPa at 5 m in a 20 kN/m3 submerged layer (s_v 100, s'v 50):
// Su = (1500 - 100) / 15 = 93.333, q = 9 Su = 840 (not 870 from s'v). Rock
// the same way: qc 20 MPa, qu = (20000 - 100) / 15000, q = 1000 x 1 x qu =
// 1326.6667. And the cone resistance worked back from a strength adds the
// total stress: Su 50 -> qc = 100 + 15 x 50 = 850, base 0.8 qc = 680.
TEST(AxialCorrelationsTest, ConeResistanceAndStrengthUseTheTotalStress) {
  LayerInput clay = {
      .kind = kAxialSoilClay, .input = kStrengthConeResistance, .submerged = 1, .strength = 1.5};
  LayerInput rock = {.kind = kAxialSoilRock,
                     .input = kStrengthConeResistance,
                     .submerged = 1,
                     .strength = 20,
                     .p4 = 1};
  LayerInput clayForCone = {.kind = 5, .method = 124, .submerged = 1, .strength = 50};
  const double qRock = 1000.0 * (20000.0 - 100.0) / 15000.0;
  const Case cases[] = {
      {"clay Su from qc", {clay}, 5, 840 * kGross, 840 * kMaterial},
      {"rock qu from qc", {rock}, 5, qRock * kGross, qRock * kMaterial},
      {"qc from Su", {clayForCone}, 5, 680 * kGross, 680 * kGross},
  };
  for (const Case& c : cases) Check(c);
}

// qc-based bases by section (qc 2 MPa for method 124, 10 MPa for the sand
// methods; pile D 0.36 m so log10(D / 0.036) = 1; pipe inside 0.3 m, r = 0.8333):
//   124: circular 0.8 qc, rectangular and octagonal 0.7 qc, all on the gross
//     area; H sections qc on each area; pipe 0.4 qc on the gross area and qc on
//     the steel; user-defined 0.7 qc on the gross area.
//   134 (ICP-05): closed 1 - 0.5 x 1 = 0.5 qc; open-ended pipe
//     max(0.15, 0.5 - 0.25) = 0.25 qc; user-defined: no formula.
//   135 (Fugro-05): closed 8.5 pa sqrt(qc / pa) = 8555.071595258569; pipe times
//     (1 - r²)^0.25: 6360.572313577855.
//   136 (UWA-05): closed 0.6 qc; pipe (0.6 - 0.45 r²) qc = 2875; rectangular
//     0.7 x min(0.7 qc, limit): with a 5000 limit 3500.
TEST(AxialCorrelationsTest, ConeBasedBasesBySection) {
  auto cone = [](int method, double qc, double limit = 1e6) {
    return LayerInput{.kind = 5,
                      .method = method,
                      .input = kStrengthConeResistance,
                      .strength = qc,
                      .limit = limit};
  };
  const double d = 0.36, di = 0.3;
  const double none = -1;  // left as it was
  const Case cases[] = {
      {"124 circular", {cone(124, 2)}, 5, 1600 * kGross, 1600 * kGross, 1, kSectionCircular, d, di},
      {"124 rectangular",
       {cone(124, 2)},
       5,
       1400 * kGross,
       1400 * kGross,
       1,
       kSectionRectangular,
       d,
       di},
      {"124 octagonal",
       {cone(124, 2)},
       5,
       1400 * kGross,
       1400 * kGross,
       1,
       kSectionOctagonal,
       d,
       di},
      {"124 H strong",
       {cone(124, 2)},
       5,
       2000 * kGross,
       2000 * kMaterial,
       1,
       kSectionHStrongAxis,
       d,
       di},
      {"124 H weak",
       {cone(124, 2)},
       5,
       2000 * kGross,
       2000 * kMaterial,
       1,
       kSectionHWeakAxis,
       d,
       di},
      {"124 pipe", {cone(124, 2)}, 5, 800 * kGross, 2000 * kMaterial, 1, kSectionPipe, d, di},
      {"124 user", {cone(124, 2)}, 5, 1400 * kGross, 1400 * kGross, 1, kSectionUserDefined, d, di},
      {"134 circular",
       {cone(134, 10)},
       5,
       5000 * kGross,
       5000 * kGross,
       1,
       kSectionCircular,
       d,
       di},
      {"134 rectangular",
       {cone(134, 10)},
       5,
       7000 * kGross,
       7000 * kGross,
       1,
       kSectionRectangular,
       d,
       di},
      {"134 H weak",
       {cone(134, 10)},
       5,
       10000 * kGross,
       10000 * kMaterial,
       1,
       kSectionHWeakAxis,
       d,
       di},
      {"134 pipe", {cone(134, 10)}, 5, 2500 * kGross, 10000 * kMaterial, 1, kSectionPipe, d, di},
      {"134 user", {cone(134, 10)}, 5, none, none, 1, kSectionUserDefined, d, di},
      {"135 octagonal",
       {cone(135, 10)},
       5,
       8555.071595258569 * kGross,
       8555.071595258569 * kGross,
       1,
       kSectionOctagonal,
       d,
       di},
      {"135 pipe",
       {cone(135, 10)},
       5,
       6360.572313577855 * kGross,
       10000 * kMaterial,
       1,
       kSectionPipe,
       d,
       di},
      {"136 circular",
       {cone(136, 10)},
       5,
       6000 * kGross,
       6000 * kGross,
       1,
       kSectionCircular,
       d,
       di},
      {"136 rectangular",
       {cone(136, 10, 5000)},
       5,
       3500 * kGross,
       3500 * kGross,
       1,
       kSectionRectangular,
       d,
       di},
      {"136 pipe", {cone(136, 10)}, 5, 2875 * kGross, 10000 * kMaterial, 1, kSectionPipe, d, di},
      {"136 H strong",
       {cone(136, 10)},
       5,
       10000 * kGross,
       10000 * kMaterial,
       1,
       kSectionHStrongAxis,
       d,
       di},
  };
  for (const Case& c : cases) Check(c);
}

// Cone resistance of a sand layer from its other inputs: phi 35 at s'v 100
// gives qc = 100 x 10^(tan 35 / 0.38 - 0.1 / 0.38) = 3797.462742322995 kPa;
// N 10 gives 405.2 x 10 = 4052 kPa.
TEST(AxialCorrelationsTest, SandConeResistanceFromAngleOrBlowCount) {
  const LayerInput fromAngle = {.kind = 5, .method = 134, .submerged = 1, .strength = 35};
  const LayerInput fromBlows = {
      .kind = 5, .method = 134, .input = kStrengthSptBlowCount, .strength = 10};
  const Case cases[] = {
      {"phi 35, ICP closed 0.5 qc",
       {fromAngle},
       10,
       0.5 * 3797.462742322995 * kGross,
       0.5 * 3797.462742322995 * kGross,
       1,
       kSectionCircular,
       0.36},
      {"N 10, H section",
       {fromBlows},
       10,
       4052 * kGross,
       4052 * kMaterial,
       1,
       kSectionHStrongAxis,
       0.36},
  };
  for (const Case& c : cases) Check(c);
}

// Layers and depths: a boundary belongs to the lower layer; below the last
// layer its strength and stress continue (t 5, 18 kN/m3 submerged, Su 40 + 2/m:
// at 7 m Su 54, q 486); sand Nq 30, phi 32, D 0.5 under the critical-depth
// method: the critical depth is (32 - 20) x 0.5 = 6 m, s'v there 120: at 10 m
// q = 30 x 120 = 3600, at 4 m 30 x 80 = 2400; a null layer bears nothing
// whatever its method; an unknown method leaves the forces; a depth above the
// first layer bears nothing.
TEST(AxialCorrelationsTest, LayersDepthsAndUnnamedMethods) {
  LayerInput top = Clay(50);
  top.thickness = 5;
  LayerInput continued = Clay(40);
  continued.thickness = 5;
  continued.unitWeight = 18;
  continued.submerged = 1;
  continued.rate = 2;
  const LayerInput critical = {.kind = 5, .method = 133, .strength = 32, .p3 = 30};
  const LayerInput null = {.kind = kAxialSoilNull, .method = 121, .strength = 50};
  const LayerInput unknown = {.kind = 5, .method = 999, .strength = 50};
  const Case cases[] = {
      {"on a boundary", {top, Clay(100)}, 5, 900 * kGross, 900 * kMaterial},
      {"below the last layer", {continued}, 7, 486 * kGross, 486 * kMaterial},
      {"critical depth below",
       {critical},
       10,
       3600 * kGross,
       3600 * kMaterial,
       1,
       kSectionCircular,
       0.5},
      {"critical depth above",
       {critical},
       4,
       2400 * kGross,
       2400 * kMaterial,
       1,
       kSectionCircular,
       0.5},
      {"null layer", {null}, 5, 0, 0},
      {"unknown method", {unknown}, 5, -1, -1},
      {"above the first layer", {Clay(50)}, -1, 0, 0},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
}  // namespace quelmar
