#include "pycurves/equivalent_depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "model/unit_table.h"
#include "pycurves/pu_trace.h"
#include "pycurves/ultimate_resistance.h"

namespace quelmar {
namespace {

struct LayerRow {
  int model;
  double gamma, thickness;
  double p1 = 0, p2 = 0, p3 = 0, p4 = 0, rate1 = 0, rate3 = 0;
};

PySoilProfile Profile(std::initializer_list<LayerRow> rows) {
  PySoilProfile p;
  for (const LayerRow& s : rows) {
    const int k = ++p.LayerCount;
    p.Parameters(k) = {s.gamma, s.p1, s.p2, s.p3, s.p4, double(s.model), s.rate1, s.rate3};
    p.Thickness(k) = s.thickness;
  }
  return p;
}

// API clay, D = 1, water deep, level ground: Pu = (3 + γ'z/c + J z/D) c D =
// 3c + γ'z + J c z, linear in z below the cap 9 c, so the trapezoids are exact.
//   layer 1: c = 20, γ = 18, J = 0.5: Pu = 60 + 28 z (cap 180 at 4.29 m);
//            over its 2 m: 60*2 + 14*4 = 176 kN.
//   layer 2: c = 40: Pu = 120 + 38 z; F(x) = 120 x + 19 x².
//   120 x + 19 x² = 176: x = (-120 + sqrt(120² + 4*19*176)) / 38
//                          = 1.2279298223157178 (python).
const LayerRow kClay20 = {2, 18.0, 2.0, 20.0, 0.01, 0.5};
const LayerRow kClay40 = {2, 18.0, 3.0, 40.0, 0.01, 0.5};
constexpr double kTwoLayerDepth = 1.2279298223157178;

struct DepthRun {
  EquivalentDepthTable t;
  int polls = 0;
};

struct CountingPoller final : EventPoller {
  int count = 0;
  void Poll() override { ++count; }
};

DepthRun Compute(const PySoilProfile& p, int option, double slope = 0.0, double water = 100.0) {
  DepthRun r;
  for (int i = 1; i <= kMaxLayers; ++i) r.t(i) = {-9.0, -9.0, -9};
  CountingPoller poller;
  ComputeEquivalentLayerDepths(p, 1.0, 0.0, slope, 1, water, option, r.t, &poller);
  r.polls = poller.count;
  return r;
}

TEST(EquivalentDepth, TwoClayLayersAgainstTheHandSolution) {
  const DepthRun r = Compute(Profile({kClay20, kClay40}), 1);
  EXPECT_EQ(r.t(1).PositiveDepth, 0.0);
  EXPECT_EQ(r.t(1).NegativeDepth, 0.0);
  EXPECT_EQ(r.t(1).CorrectionFlag, 2);
  EXPECT_NEAR(r.t(2).PositiveDepth, kTwoLayerDepth, 1e-6);
  EXPECT_NEAR(r.t(2).NegativeDepth, kTwoLayerDepth, 1e-6);
  EXPECT_EQ(r.t(2).CorrectionFlag, 1);
  EXPECT_EQ(r.polls, 2);
  // Entries beyond the layer count are not touched.
  EXPECT_EQ(r.t(3).CorrectionFlag, -9);
  // Option 2 solves the same pair: the models are the same, so the second
  // layer keeps its real depth (0 + 2), flag 2.
  const DepthRun same = Compute(Profile({kClay20, kClay40}), 2);
  EXPECT_EQ(same.t(2).PositiveDepth, 2.0);
  EXPECT_EQ(same.t(2).CorrectionFlag, 2);
  // On a 10 degree slope the factors scale both layers' shallow resistance
  // alike (no cap is reached), so both directions give the level solution.
  const DepthRun sloped = Compute(Profile({kClay20, kClay40}), 1, 10.0);
  EXPECT_NEAR(sloped.t(2).PositiveDepth, kTwoLayerDepth, 1e-6);
  EXPECT_NEAR(sloped.t(2).NegativeDepth, kTwoLayerDepth, 1e-6);
}

TEST(EquivalentDepth, SameSoilBelowKeepsItsRealDepthWithoutANewtonStep) {
  // The same clay twice: the cumulative resistance at the real depth is the
  // target itself.
  LayerRow second = kClay20;
  second.thickness = 4.0;
  const DepthRun r = Compute(Profile({kClay20, second}), 1);
  EXPECT_EQ(r.t(2).PositiveDepth, 2.0);
  EXPECT_EQ(r.t(2).CorrectionFlag, 1);
}

TEST(EquivalentDepth, RuleTable) {
  const LayerRow null = {1, 0.0, 2.0};
  const LayerRow sand = {8, 19.0, 3.0, 35.0, 0, 0, 1.0e4};
  const LayerRow rock = {14, 22.0, 3.0, 5000.0, 0.0005, 1.0e5, 50.0};
  const LayerRow cphi = {20, 19.0, 3.0, 10.0, 30.0, 2.0e4};
  struct Case {
    const char* what;
    PySoilProfile p;
    int option;
    double depth2;  // expected depths of layer 2 (both directions), -1: solved
    int flag1, flag2;
  };
  const Case cases[] = {
      {"below null, option 1", Profile({null, kClay40}), 1, 0.0, 2, 2},
      {"below null, option 2", Profile({null, kClay40}), 2, 0.0, 2, 2},
      {"below null, option 3", Profile({null, kClay40}), 3, 0.0, 0, 2},
      {"null below null, option 2", Profile({null, null}), 2, 0.0, 2, 2},
      {"sand below rock", Profile({rock, sand}), 1, 3.0, 2, 2},
      {"rock below clay", Profile({kClay20, rock}), 1, 2.0, 2, 2},
      {"rock below clay, option 2", Profile({kClay20, rock}), 2, 2.0, 2, 2},
      {"clay below c-phi", Profile({cphi, kClay40}), 1, -1.0, 2, 1},
      {"c-phi below clay", Profile({kClay20, cphi}), 1, 2.0, 2, 2},
      {"option 3", Profile({kClay20, kClay40}), 3, 2.0, 0, 2},
      {"option outside", Profile({kClay20, kClay40}), 4, 0.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DepthRun r = Compute(c.p, c.option);
    EXPECT_EQ(r.t(1).CorrectionFlag, c.flag1);
    EXPECT_EQ(r.t(2).CorrectionFlag, c.flag2);
    EXPECT_EQ(r.t(1).PositiveDepth, 0.0);
    if (c.depth2 >= 0.0) {
      EXPECT_EQ(r.t(2).PositiveDepth, c.depth2);
      EXPECT_EQ(r.t(2).NegativeDepth, c.depth2);
    } else {
      EXPECT_GT(r.t(2).PositiveDepth, 0.0);
    }
  }
  // One layer: flag 2 under options 1 and 2, 0 under option 3.
  EXPECT_EQ(Compute(Profile({kClay20}), 1).t(1).CorrectionFlag, 2);
  EXPECT_EQ(Compute(Profile({kClay20}), 2).t(1).CorrectionFlag, 2);
  EXPECT_EQ(Compute(Profile({kClay20}), 3).t(1).CorrectionFlag, 0);
  // No layers: nothing written.
  EXPECT_EQ(Compute(PySoilProfile{}, 1).t(1).CorrectionFlag, -9);
}

TEST(EquivalentDepth, CumulativeResistance) {
  LayerSoilColumn soil;
  soil.D = 1.0;
  soil.WaterDepth = 100.0;
  soil.Parameters = {18.0, 20.0, 0.01, 0.5, 0.0, 2.0, 0.0, 0.0};
  // Pu = 60 + 28 z: 176 kN over 2 m.
  DirectionalResistance r = IntegrateUltimateResistance(soil, 2.0);
  EXPECT_NEAR(r.Positive, 176.0, 1e-9);
  EXPECT_NEAR(r.Negative, 176.0, 1e-9);
  // Water table at the layer top: γ' = 18 - 10 below it, Pu = 60 + 18 z:
  // 120 + 36 = 156 kN.
  soil.WaterDepth = 0.0;
  EXPECT_NEAR(IntegrateUltimateResistance(soil, 2.0).Positive, 156.0, 1e-9);
  // Water 1 m below the top: γ' = 18 - 10 (z - 1)/z below it, so γ'z =
  // 8 z + 10 and Pu = 70 + 18 z beyond 1 m, 60 + 28 z above:
  // (60 + 14) + (70 + 9 * (4 - 1)) = 74 + 97 = 171 kN.
  soil.WaterDepth = 1.0;
  EXPECT_NEAR(IntegrateUltimateResistance(soil, 2.0).Positive, 171.0, 1e-9);
  // A strength growing 100 kPa/m makes Pu quadratic:
  // Pu = 3(20 + 100z) + 18z + 0.5(20 + 100z)z = 60 + 328 z + 50 z².
  soil.WaterDepth = 100.0;
  soil.Parameters[6] = 100.0;
  // x <= 0.1: one trapezoid, (60 + 73.2)/2 * 0.04 = 2.664 (exact 2.66347).
  EXPECT_NEAR(IntegrateUltimateResistance(soil, 0.04).Positive, 2.664, 1e-12);
  // x = 0.2: four trapezoids of 0.05 m, each h³/12 * 100 above the exact
  // 12 + 6.56 + 0.1333: 18.693333 + 4 * 0.00104167 = 18.6975.
  EXPECT_NEAR(IntegrateUltimateResistance(soil, 0.2).Positive, 18.6975, 1e-9);
  // The null material carries nothing.
  soil.Parameters[5] = 1.0;
  EXPECT_EQ(IntegrateUltimateResistance(soil, 2.0).Positive, 0.0);
  // Models that never serve as a reference are not integrated.
  soil.Parameters[5] = 14.0;
  EXPECT_EQ(ComputeLayerPuAtDepth(soil, 18.0, 1.0).Positive, 0.0);
}

// The search integrates without a trace; the numbers are those of the
// traced evaluation, bit for bit, for every model that can serve as a
// reference, above and below the water table, on a slope and cyclic.
TEST(EquivalentDepth, CumulativeResistanceIsTheSameWithoutTheTrace) {
  UnitTable si;
  SetUnitTable(kUnitsSI, si);
  for (const int model : {2, 3, 4, 5, 6, 8, 9, 20, 23, 24, 25, 26, 27, 28, 30}) {
    for (const double water : {0.0, 1.5, 100.0}) {
      LayerSoilColumn soil;
      soil.Parameters = {18.5, 32.0, 0.01, 0.5, 12000.0, double(model), 4.0, 0.0};
      soil.D = 0.9;
      soil.WaterDepth = water;
      soil.Surcharge = 15.0;
      soil.GroundSlope = 8.0;
      soil.PileBatter = 3.0;
      soil.LoadCycleNumber = 20;
      for (const double x : {0.03, 2.37, 11.0}) {
        SCOPED_TRACE(testing::Message() << "model " << model << " water " << water << " x " << x);
        const DirectionalResistance quiet = IntegrateUltimateResistance(soil, x);
        const DirectionalResistance traced = IntegrateUltimateResistance(soil, x, si);
        EXPECT_GT(quiet.Positive, 0.0);
        EXPECT_EQ(std::memcmp(&quiet.Positive, &traced.Positive, sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&quiet.Negative, &traced.Negative, sizeof(double)), 0);
      }
    }
  }
}

TEST(EquivalentDepth, IterationEndsOnADegenerateLayer) {
  // A clay of no strength and no weight below a clay: its cumulative
  // resistance stays 0, the five-point slope is 0 and the Newton step is
  // not finite. The search widens to its limit and ends there.
  const LayerRow empty = {2, 0.0, 3.0, 0.0, 0.01, 0.5};
  const DepthRun r = Compute(Profile({kClay20, empty}), 1);
  EXPECT_EQ(r.t(2).CorrectionFlag, 1);
  EXPECT_EQ(r.t(2).PositiveDepth, kMaxEquivalentDepth);
  EXPECT_EQ(r.t(2).NegativeDepth, kMaxEquivalentDepth);
  // A strength that is not a number gives no usable resistance: the layer
  // keeps its real depth.
  LayerRow bad = kClay40;
  bad.p1 = std::nan("");
  const DepthRun nan = Compute(Profile({kClay20, bad}), 1);
  EXPECT_TRUE(std::isfinite(nan.t(2).PositiveDepth));
  EXPECT_GE(nan.t(2).PositiveDepth, 0.0);
}

TEST(EquivalentDepth, WeakLayerUnderAStrongOneSolvesFarBelowItsTop) {
  // A very strong clay over a very weak one: the equivalent depth of the
  // weak clay lies far below its real top (the search is not bounded by the
  // layer's own thickness).
  // Layer 1: c = 400, 2 m: Pu = 1200 + 218 z, 2400 + 436 = 2836 kN.
  // Layer 2: c = 2: Pu = 6 + 19 z up to the cap 9 c D = 18 at zc = 12/19,
  // then 18: F(x) = 6 zc + 9.5 zc² + 18 (x - zc), about 157.6 m at 2836 kN.
  const LayerRow strong = {2, 18.0, 2.0, 400.0, 0.01, 0.5};
  const LayerRow weak = {2, 18.0, 3.0, 2.0, 0.01, 0.5};
  const DepthRun r = Compute(Profile({strong, weak}), 1);
  EXPECT_EQ(r.t(2).CorrectionFlag, 1);
  // zc where 6 + 19 z = 18: 12/19; F(zc) = 6 zc + 9.5 zc²; x = zc + (2836 - F(zc)) / 18.
  const double zc = 12.0 / 19.0;
  const double x = zc + (2836.0 - (6.0 * zc + 9.5 * zc * zc)) / 18.0;
  EXPECT_NEAR(r.t(2).PositiveDepth, x, 1e-3);
}

// Stiff clay with free water (Reese): its ultimate resistance is
// Pc = min(2 c D + γ' D z + 2.83 c z, 11 c D); its second pair is the residual
// the curve falls to beyond the peak, a few per cent of Pc near the surface.
// Submerged (γ = 19, γ' = 9), c = 100 kPa, D = 1 m, 3 m thick:
// Pc = 200 + 292 z (cap 1100 at 3.08 m), so the layer carries
// 200·3 + 146·9 = 1914 kN down; with the residual it would carry a few tens.
TEST(EquivalentDepth, StiffClayWithWaterCarriesItsUltimateResistanceDown) {
  const LayerRow stiffClay = {6, 19.0, 3.0, 100.0, 0.005};
  constexpr double kCarried = 1914.0;

  LayerSoilColumn column;
  column.Parameters = {19.0, 100.0, 0.005, 0.0, 0.0, 6.0, 0.0, 0.0};
  column.D = 1.0;
  for (const int n : {1, 100}) {
    SCOPED_TRACE(testing::Message() << "load cycle number " << n);
    column.LoadCycleNumber = n;
    const DirectionalResistance at1 = ComputeLayerPuAtDepth(column, 9.0, 1.0);
    EXPECT_NEAR(at1.Positive, 492.0, 1e-9);
    EXPECT_NEAR(at1.Negative, 492.0, 1e-9);
  }

  // A soft clay below (c = 50, J = 0.5, γ' = 9): Pu = 150 + 34 z, so
  // 150 x + 17 x² = 1914 at x = (-150 + sqrt(150² + 68·1914)) / 34.
  const LayerRow softClay = {2, 19.0, 5.0, 50.0, 0.01, 0.5};
  const DepthRun clay = Compute(Profile({stiffClay, softClay}), 1, 0.0, 0.0);
  EXPECT_EQ(clay.t(2).CorrectionFlag, 1);
  EXPECT_NEAR(clay.t(2).PositiveDepth, 7.0796191583085415, 1e-6);
  EXPECT_NEAR(clay.t(2).NegativeDepth, 7.0796191583085415, 1e-6);

  // A dense sand below: its own column gathers the clay's 1914 kN at its
  // equivalent depth, which lies below its real top (3 m), the clay being
  // the stronger soil.
  const LayerRow sand = {8, 19.0, 5.0, 38.0, 0, 0, 2.0e4};
  const DepthRun r = Compute(Profile({stiffClay, sand}), 1, 0.0, 0.0);
  EXPECT_EQ(r.t(2).CorrectionFlag, 1);
  EXPECT_GT(r.t(2).PositiveDepth, 3.0);
  LayerSoilColumn sandColumn;
  sandColumn.Parameters = {19.0, 38.0, 0.0, 0.0, 2.0e4, 8.0, 0.0, 0.0};
  sandColumn.D = 1.0;
  EXPECT_NEAR(IntegrateUltimateResistance(sandColumn, r.t(2).PositiveDepth).Positive, kCarried,
              1e-4);
  EXPECT_NEAR(IntegrateUltimateResistance(sandColumn, r.t(2).NegativeDepth).Negative, kCarried,
              1e-4);

  // Weak carbonate rock, whose second pair is a residual too, never serves
  // as a reference: the sand below it keeps its real depth.
  const LayerRow carbonate = {18, 20.0, 3.0, 1.0, 0.005, 1.0, 30.0};
  const DepthRun rock = Compute(Profile({carbonate, sand}), 1, 0.0, 0.0);
  EXPECT_EQ(rock.t(2).CorrectionFlag, 2);
  EXPECT_EQ(rock.t(2).PositiveDepth, 3.0);
  EXPECT_EQ(rock.t(2).NegativeDepth, 3.0);
}

// The same stiff clay with free water over the same soft clay on a slope and
// on a battered pile. The sloping-ground factors scale both soils' shallow
// resistance in each direction, b = |slope + batter| in radians:
//   Fdown = 1 / (1 + tan b), Fup = cos b / (√2 cos(π/4 + b)),
// F+ = Fdown and F- = Fup for a positive sum, the other way round for a
// negative one; the deep resistances stay:
//   stiff clay Pc = min(F (2cD + γ'Dz + 2.83cz), 11cD) = min(F (200 + 292 z), 1100),
//   soft clay  Pu = min(F (3cD + γ'Dz + Jcz), 9cD)     = min(F (150 + 34 z), 450).
// Where no cap is reached F cancels; the direction whose factor exceeds 1
// reaches the caps (on a 10° slope the stiff clay's at 2.42 m, the soft
// clay's at 6.49 m) and so differs from the other: on a 10° slope 7.0796 m
// for positive and 6.9619 m for negative movement. The integrals are taken here by the same
// trapezoids (int(20 x) of them over depth x) from the formulas above.
TEST(EquivalentDepth, StiffClayWithWaterOnASlopeAndUnderABatterKeepsEachDirection) {
  auto factors = [](double beta) {
    if (std::fabs(beta) <= 1e-8) return std::pair{1.0, 1.0};
    const double b = std::fabs(beta * 0.017453292519943295);
    const double down = 1.0 / (1.0 + std::tan(b));
    const double up = std::cos(b) / (1.4142135623730951 * std::cos(3.141592653589793 * 0.25 + b));
    return beta > 0.0 ? std::pair{down, up} : std::pair{up, down};
  };
  // The published sloping-ground factors of a 10° effective slope.
  EXPECT_NEAR(factors(10.0).first, 0.8501037691048549, 1e-15);
  EXPECT_NEAR(factors(10.0).second, 1.214074003371057, 1e-15);

  auto stiff = [](double F, double z) {
    return std::min(F * (200.0 + 9.0 * z + 283.0 * z), 1100.0);
  };
  auto soft = [](double F, double z) { return std::min(F * (150.0 + 9.0 * z + 25.0 * z), 450.0); };
  auto integral = [](auto pu, double F, double x) {
    const int n = x > 0.05 ? static_cast<int>(20.0 * x) : 1;
    double sum = 0.0;
    for (int j = 1; j <= n; ++j) sum += (pu(F, (j - 1) * x / n) + pu(F, j * x / n)) * 0.5 * x / n;
    return sum;
  };
  // The soft clay's depth holding `carried`, by bisection.
  auto depthFor = [&](double F, double carried) {
    double lo = 0.0, hi = 50.0;
    for (int k = 0; k < 100; ++k) {
      const double mid = 0.5 * (lo + hi);
      (integral(soft, F, mid) < carried ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  };

  const LayerRow stiffClay = {6, 19.0, 3.0, 100.0, 0.005};
  const LayerRow softClay = {2, 19.0, 5.0, 50.0, 0.01, 0.5};
  struct Row {
    const char* what;
    double slope, batter;
  };
  const Row rows[] = {
      {"10 degree ground slope", 10.0, 0.0},
      {"pile battered -15 degrees", 0.0, -15.0},
      {"5 degree slope and 5 degree batter", 5.0, 5.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto [fPlus, fMinus] = factors(row.slope + row.batter);
    const double positive = depthFor(fPlus, integral(stiff, fPlus, 3.0));
    const double negative = depthFor(fMinus, integral(stiff, fMinus, 3.0));
    // The two directions are far enough apart to tell them from each other.
    ASSERT_GT(std::fabs(positive - negative), 0.1);

    EquivalentDepthTable t;
    ComputeEquivalentLayerDepths(Profile({stiffClay, softClay}), 1.0, row.batter, row.slope, 1, 0.0,
                                 1, t);
    EXPECT_EQ(t(2).CorrectionFlag, 1);
    EXPECT_NEAR(t(2).PositiveDepth, positive, 1e-6);
    EXPECT_NEAR(t(2).NegativeDepth, negative, 1e-6);
  }
}

// Where the second pair is the soil's own strength it stays what is carried
// down: the cyclic soft-clay resistance and the c-phi ultimate resistance.
TEST(EquivalentDepth, CyclicSoftClayAndCphiSoilCarryTheirSecondPair) {
  // Cyclic API clay, D = 1, γ' = 18, J = 0.5, water deep:
  //   c = 20: Pu = 60 + 28 z, Xr = 120 / 28, S = 0.72 Pu z / Xr; over 2 m
  //     0.72 / Xr · (30·4 + 28·8/3) = 32.704 kN.
  //   c = 40: Pu = 120 + 38 z, Xr = 240 / 38, F(x) = 0.72 / Xr (60 x² + 38 x³/3)
  //     = 32.704 at x = 1.853762946 (bisection of the closed form).
  // The static 0.72 Pu would carry 126.72 kN instead.
  PySoilProfile p = Profile({kClay20, kClay40});
  EquivalentDepthTable t;
  ComputeEquivalentLayerDepths(p, 1.0, 0.0, 0.0, 100, 100.0, 1, t);
  EXPECT_EQ(t(2).CorrectionFlag, 1);
  EXPECT_NEAR(t(2).PositiveDepth, 1.853762946008825, 1e-4);
  EXPECT_NEAR(t(2).NegativeDepth, 1.853762946008825, 1e-4);

  // C-phi soil (c = 10, φ = 30°, γ = 19, 3 m) over the static c = 40 clay,
  // whose column holds 120 x + 19 x². The c-phi column carries the
  // trapezoids (0.05 m) of the model's second resistance.
  const LayerRow cphi = {20, 19.0, 3.0, 10.0, 30.0, 2.0e4};
  double second = 0.0, first = 0.0;
  double previousSecond = 0.0, previousFirst = 0.0;
  for (int j = 0; j <= 60; ++j) {
    const double z = 0.05 * j;
    UltimateResistanceResult u;
    ComputeUltimateResistance(1.0, 19.0, 10.0, 30.0, 2.0e4, 0.0, 20, 0.0, 1, 0.0, 0.0, z, u,
                              NoTraceUnits());
    if (j > 0) {
      second += 0.025 * (previousSecond + u.SPlus);
      first += 0.025 * (previousFirst + u.PuPlus);
    }
    previousSecond = u.SPlus;
    previousFirst = u.PuPlus;
  }
  ASSERT_GT(first, 1.2 * second);  // the two pairs differ enough to tell apart
  auto depthFor = [](double carried) {
    return (-120.0 + std::sqrt(120.0 * 120.0 + 76.0 * carried)) / 38.0;
  };
  const DepthRun r = Compute(Profile({cphi, kClay40}), 1);
  EXPECT_EQ(r.t(2).CorrectionFlag, 1);
  EXPECT_NEAR(r.t(2).PositiveDepth, depthFor(second), 1e-6);
  EXPECT_NEAR(r.t(2).NegativeDepth, depthFor(second), 1e-6);
}

}  // namespace
}  // namespace quelmar
