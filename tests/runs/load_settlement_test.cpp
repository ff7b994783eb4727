#include "runs/load_settlement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "runs/segment_positions.h"
#include "solver/solver_model.h"

namespace quelmar {
namespace {

constexpr double kPi = std::numbers::pi;
const double kTopFraction = static_cast<double>(0.95f);

// Expected curves come from an independent computation of Fleming's method:
// instead of the closed-form quadratic, the rigid settlement S at each load P
// is found by bisection on the sum of the loads the two hyperbolas carry,
//   Ps(S) = Us S / (Ms D + S),   Pb(S) = Ub S D Eb / (0.6 Ub + S D Eb),
// (the shaft law S = Ms D Ps / (Us - Ps) and the base law
// S = 0.6 Ub Pb / (D Eb (Ub - Pb)) solved for the load), and the elastic
// shortening P (L0 + Ke L1) / EA up to Us, (P L - (1 - Ke) Us L1) / EA above,
// with EA the modulus times the material area. The script (python3):
//
//   f95 = struct.unpack('f', struct.pack('f', 0.95))[0]
//   def curve(Us, Ub, D, EA, L, L0, Ms, Ke, Eb, N=41):
//       L0 = min(max(L0, 0.0), L); L1 = L - L0; out = []
//       for k in range(N):
//           P = k * f95 * (Us + Ub) / (N - 1)
//           carried = lambda S: Us*S/(Ms*D + S) + Ub*S*D*Eb/(0.6*Ub + S*D*Eb)
//           lo, hi = 0.0, 1.0
//           while carried(hi) < P: hi *= 2
//           for _ in range(200):
//               mid = (lo + hi) / 2
//               if carried(mid) < P: lo = mid
//               else: hi = mid
//           Se = P*(L0 + Ke*L1)/EA if P <= Us else (P*L - (1 - Ke)*Us*L1)/EA
//           out.append((P, (lo + hi)/2 + Se))
//       return out

struct CurvePoint {
  int point;  // 1-based
  double load;
  double settlement;
};

void ExpectRelative(double expected, double actual, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * rel + 1e-15) << what;
}

// Pile A: circular, D = 0.8 m, E = 3e7 kPa; nodes at 0, 2, 4, 7, 12 m; layers
// 3, 4 and 20 m thick with shaft 20, 50, 80 kPa and end bearing 500, 1500,
// 3000 kPa; L0 = 1 m; Ms 0.0005, Ke 0.65, Eb 50000 kPa.
// Element mid-depths 1, 3, 5.5, 9.5: the second lies on the bottom of layer 1
// and belongs to it, the third is in layer 2, the fourth in layer 3, so
//   Us = (2 x 20 + 2 x 20 + 3 x 50 + 5 x 80) x 0.8 pi = 630 x 0.8 pi = 1583.3626974092558
//   Ub = 3000 x 0.16 pi = 1507.9644737231008 (layer 3 holds the last mid-depth).
TEST(LoadSettlementCurveTest, LayeredPileMatchesIndependentFlemingCurve) {
  const double d = 0.8;
  const std::vector<double> depths = {0, 2, 4, 7, 12};
  const std::vector<double> widths(4, d), areas(4, kPi / 4 * d * d), perimeters(4, kPi * d),
      moduli(4, 3e7);
  const std::vector<double> thicknesses = {3, 4, 20}, shaft = {20, 50, 80},
                            base = {500, 1500, 3000};
  std::vector<double> loads(41, -1.0), settlements(41, -1.0);
  double ub = -1, us = -1;
  const int points = ComputeLoadSettlementCurve(4, depths, widths, areas, areas, perimeters, moduli,
                                                1.0, 41, 3, thicknesses, shaft, base, 0.0005, 0.65,
                                                50000.0, settlements, loads, ub, us);
  ASSERT_EQ(points, 41);
  ExpectRelative(1583.3626974092558, us, 1e-13, "Us");
  ExpectRelative(1507.9644737231008, ub, 1e-13, "Ub");
  const CurvePoint expected[] = {
      {2, 73.4190193931062, 5.8776725346257566e-05},
      {11, 734.1901939310618, 0.000724210537175383},
      {21, 1468.3803878621236, 0.002959993375099247},
      {26, 1835.4754848276546, 0.007693838606950265},
      {31, 2202.5705817931857, 0.018711776975667435},
      {41, 2936.760775724247, 0.20453700919246118},
  };
  EXPECT_EQ(loads[0], 0.0);
  EXPECT_EQ(settlements[0], 0.0);
  for (const CurvePoint& c : expected) {
    SCOPED_TRACE(c.point);
    ExpectRelative(c.load, loads[c.point - 1], 1e-13, "load");
    ExpectRelative(c.settlement, settlements[c.point - 1], 1e-9, "settlement");
  }
  // The top load is a hair under 95 % of Us + Ub: 0.95 is single precision.
  EXPECT_EQ(loads[40], 40 * (kTopFraction * (us + ub)) / 40);
  EXPECT_LT(loads[40], 0.95 * (us + ub));
}

// The curve of a standard run into the store. Pile B: pipe 0.6 m outside,
// 0.5 m inside, E = 2e8 kPa; four elements over 10 m; layer 1 is a 2.5 m
// "Null Material" layer (no resistance), layer 2 sand, 20 m, shaft 60 kPa and
// end bearing 4000 kPa; Ms 0.0005, Ke 0.65, Eb 10000.
//   Us = 60 x 0.6 pi x 7.5 = 848.2300164692441, Ub = 4000 x 0.09 pi = 1130.9733552923256
// The free length is the null layer, 2.5 m. The column shortens by its steel
// area, 0.11 pi / 4 (a solid 0.6 m disc would give 0.00042776449177175875 at
// point 11 instead of 0.0005670933252506851).
class StandardRunCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<ModelStore>();
    data = std::make_unique<SolverModelData>();
    data->ElementCount = 4;
    data->LayerCount = 2;
    for (int i = 1; i <= 5; ++i) data->Nodes.NodeDepth(i) = 2.5 * (i - 1);
    for (int e = 1; e <= 4; ++e) {
      data->Elements.ElementDiameter(e) = 0.6;
      data->Elements.ElementArea(e) = kPi / 4 * 0.36;
      data->Elements.ElementAs(e) = kPi / 4 * (0.36 - 0.25);
      data->Elements.ElementPerimeter(e) = kPi * 0.6;
      data->Elements.ElementE(e) = 2e8;
    }
    data->LayerThickness(1) = 2.5;
    data->LayerThickness(2) = 20.0;
    data->LayerParameters(1)[kParamPyModelId] = 1.0;  // Null Material
    data->LayerParameters(2)[kParamPyModelId] = 8.0;
    store->Layers.Count = 2;
    store->Layers(1).UltimateShaftResistance = 0.0;
    store->Layers(1).UltimateEndBearingResistance = 0.0;
    store->Layers(2).UltimateShaftResistance = 60.0;
    store->Layers(2).UltimateEndBearingResistance = 4000.0;
    store->Settlement.FlexibilityFactorMs = 0.0005;
    store->Settlement.EffectiveLengthCoefficientKe = 0.65;
    store->Settlement.BaseStiffnessEb = 10000.0;
  }

  std::unique_ptr<ModelStore> store;
  std::unique_ptr<SolverModelData> data;
};

TEST_F(StandardRunCurveTest, PipePileWithNullLayerMatchesIndependentCurve) {
  store->SettlementCurve.Load(45) = 7.0;  // left from an older curve
  UpdateLoadSettlementCurve(*data, *store);
  const LoadSettlementCurve& curve = store->SettlementCurve;
  ASSERT_EQ(curve.PointCount, 41);
  ExpectRelative(848.2300164692441, curve.UltimateShaftResistance, 1e-13, "Us");
  ExpectRelative(1130.9733552923256, curve.UltimateEndBearingResistance, 1e-13, "Ub");
  const CurvePoint expected[] = {
      {2, 47.006079489488705, 3.759423925991538e-05},
      {11, 470.0607948948871, 0.0005670933252506851},
      {21, 940.1215897897742, 0.012833849546559356},
      {31, 1410.1823846846612, 0.1132737222912649},
      {41, 1880.2431795795485, 1.1832193530563067},
  };
  EXPECT_EQ(curve.Load(1), 0.0);
  EXPECT_EQ(curve.Settlement(1), 0.0);
  for (const CurvePoint& c : expected) {
    SCOPED_TRACE(c.point);
    ExpectRelative(c.load, curve.Load(c.point), 1e-13, "load");
    ExpectRelative(c.settlement, curve.Settlement(c.point), 1e-9, "settlement");
  }
  EXPECT_EQ(curve.Load(45), 0.0);
}

// The free length is not saved: a reopened project holds 0 there, a project
// whose settlement options were applied holds the null thickness. Both must
// give the same curve, derived from the layers.
TEST_F(StandardRunCurveTest, CurveDoesNotDependOnTheStoredFreeLength) {
  store->Site.NullLayerThickness = 0.0;
  UpdateLoadSettlementCurve(*data, *store);
  const LoadSettlementCurve reopened = store->SettlementCurve;
  store->Site.NullLayerThickness = 2.5;
  UpdateLoadSettlementCurve(*data, *store);
  for (int k = 1; k <= 41; ++k) {
    EXPECT_EQ(reopened.Settlement(k), store->SettlementCurve.Settlement(k)) << k;
  }
  // With the null layer turned into soil (no resistance still), the free
  // length is 0 and point 11 settles by 0.0005432893482766583 (same script, L0 = 0).
  data->LayerParameters(1)[kParamPyModelId] = 8.0;
  UpdateLoadSettlementCurve(*data, *store);
  ExpectRelative(0.0005432893482766583, store->SettlementCurve.Settlement(11), 1e-9, "L0 = 0");
  EXPECT_EQ(store->Site.NullLayerThickness, 2.5);  // the run does not write it
}

TEST_F(StandardRunCurveTest, NoResistanceGivesAnEmptyCurve) {
  store->Layers(2).UltimateShaftResistance = 0.0;
  store->Layers(2).UltimateEndBearingResistance = 0.0;
  store->SettlementCurve.PointCount = 41;
  store->SettlementCurve.Settlement(3) = 1.0;
  UpdateLoadSettlementCurve(*data, *store);
  EXPECT_EQ(store->SettlementCurve.PointCount, 0);
  EXPECT_EQ(store->SettlementCurve.UltimateShaftResistance, 0.0);
  EXPECT_EQ(store->SettlementCurve.UltimateEndBearingResistance, 0.0);
  EXPECT_EQ(store->SettlementCurve.Settlement(3), 0.0);
}

// Huge settlement options or resistances overflow the curve: a curve with a
// number that is not finite is not kept, and the message names the input.
TEST_F(StandardRunCurveTest, ACurveThatIsNotFiniteIsNotKeptAndNamesItsInput) {
  const double huge = 1e308;
  const struct {
    const char* what;
    void (*set)(ModelStore&, double);
    const char* named;
  } cases[] = {
      {"Ms", [](ModelStore& s, double v) { s.Settlement.FlexibilityFactorMs = v; },
       "not finite with the pile flexibility factor Ms = 1e+308. Please check the value."},
      {"Ke", [](ModelStore& s, double v) { s.Settlement.EffectiveLengthCoefficientKe = v; },
       "not finite with the effective length coefficient Ke = 1e+308. Please"},
      {"Eb", [](ModelStore& s, double v) { s.Settlement.BaseStiffnessEb = v; },
       "not finite with the soil stiffness at the pile base Eb = 1e+308 kPa. Please"},
      {"shaft", [](ModelStore& s, double v) { s.Layers(2).UltimateShaftResistance = v; },
       "not finite with the ultimate shaft resistance 1e+308 kPa of soil layer 2. Please"},
      {"end bearing", [](ModelStore& s, double v) { s.Layers(2).UltimateEndBearingResistance = v; },
       "not finite with the ultimate end-bearing resistance 1e+308 kPa of soil layer 2. Please"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto sound = std::make_unique<ModelStore>(*store);
    UpdateLoadSettlementCurve(*data, *store);
    ASSERT_EQ(store->SettlementCurve.PointCount, 41);  // an older curve to replace
    c.set(*store, huge);
    const std::string message = UpdateLoadSettlementCurve(*data, *store);
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    const LoadSettlementCurve& curve = store->SettlementCurve;
    EXPECT_EQ(curve.PointCount, 0);
    EXPECT_EQ(curve.UltimateShaftResistance, 0.0);
    EXPECT_EQ(curve.UltimateEndBearingResistance, 0.0);
    for (int k = 1; k <= 41; ++k) {
      EXPECT_EQ(curve.Load(k), 0.0);
      EXPECT_EQ(curve.Settlement(k), 0.0);
    }
    *store = *sound;
    EXPECT_EQ(UpdateLoadSettlementCurve(*data, *store), "");
  }
}

// Closed forms of the special cases, per point P = k 0.95 (Us + Ub) / 40.
TEST(LoadSettlementCurveTest, SpecialCasesReduceToSingleHyperbolas) {
  const double d = 1.0, ea = 2e7, ms = 0.001, ke = 0.5, eb = 20000.0;
  std::vector<double> loads(41), settlements(41);
  double ub = 0, us = 0;

  // No base resistance, L0 = 0, one element 10 m in one layer (shaft 30
  // kPa): Us = 30 x pi x 10, Ub = 0; rigid part Ms D P / (Us - P), elastic
  // part Ke P L / EA (P < Us throughout).
  {
    const std::vector<double> depths = {0, 10}, w = {d}, a = {kPi / 4}, p = {kPi},
                              e = {ea / (kPi / 4)};
    const std::vector<double> t = {50}, f = {30}, q = {0};
    ASSERT_EQ(ComputeLoadSettlementCurve(1, depths, w, a, a, p, e, 0.0, 41, 1, t, f, q, ms, ke, eb,
                                         settlements, loads, ub, us),
              41);
    ExpectRelative(300 * kPi, us, 1e-14, "Us");
    EXPECT_EQ(ub, 0.0);
    for (int k : {1, 20, 40}) {
      const double P = k * (kTopFraction * us) / 40;
      ExpectRelative(ms * d * P / (us - P) + ke * P * 10.0 / ea, settlements[k], 1e-9,
                     "shaft only");
    }
  }

  // A pile of zero length: no shaft, the base alone, and no column to
  // shorten even with a free length given (it is held within the pile).
  {
    const std::vector<double> depths = {0, 0}, w = {d}, a = {kPi / 4}, p = {kPi},
                              e = {ea / (kPi / 4)};
    const std::vector<double> t = {5}, f = {30}, q = {2000};
    ASSERT_EQ(ComputeLoadSettlementCurve(1, depths, w, a, a, p, e, 3.0, 41, 1, t, f, q, ms, ke, eb,
                                         settlements, loads, ub, us),
              41);
    EXPECT_EQ(us, 0.0);
    ExpectRelative(2000 * kPi / 4, ub, 1e-14, "Ub");
    for (int k : {1, 20, 40}) {
      const double P = k * (kTopFraction * ub) / 40;
      ExpectRelative(0.6 * ub * P / (d * eb * (ub - P)), settlements[k], 1e-9, "base only");
    }
  }
}

TEST(LoadSettlementCurveTest, UndefinedCurvesAreEmpty) {
  const std::vector<double> depths = {0, 5}, w = {1}, a = {0.785}, p = {3.14}, e = {3e7};
  const std::vector<double> t = {10}, f = {20}, q = {1000};
  std::vector<double> loads(41, 9.0), settlements(41, 9.0);
  double ub = 0, us = 0;
  struct Case {
    const char* what;
    int points;
    double eb;
    std::vector<double> f, q;
  };
  const Case cases[] = {
      {"one point", 1, 10000, f, q},
      {"no resistance", 41, 10000, {0}, {0}},
      {"no base stiffness", 41, 0, f, q},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(loads.begin(), loads.end(), 9.0);
    std::fill(settlements.begin(), settlements.end(), 9.0);
    EXPECT_EQ(ComputeLoadSettlementCurve(1, depths, w, a, a, p, e, 0.0, c.points, 1, t, c.f, c.q,
                                         0.0005, 0.65, c.eb, settlements, loads, ub, us),
              0);
    for (int k = 0; k < c.points; ++k) {
      EXPECT_EQ(loads[k], 0.0);
      EXPECT_EQ(settlements[k], 0.0);
    }
  }
  // No layer, no element: nothing is computed.
  EXPECT_EQ(ComputeLoadSettlementCurve(1, depths, w, a, a, p, e, 0.0, 41, 0, t, f, q, 0.0005, 0.65,
                                       10000, settlements, loads, ub, us),
            0);
  EXPECT_EQ(ComputeLoadSettlementCurve(0, depths, w, a, a, p, e, 0.0, 41, 1, t, f, q, 0.0005, 0.65,
                                       10000, settlements, loads, ub, us),
            0);
}

// Free length: the pile's length inside the null layers. Layers null 2 m,
// soil 5 m, null 10 m: a 9 m pile has 2 + 2 m free, a 1 m pile 1 m, a pile
// of zero length none.
TEST(LoadSettlementCurveTest, FreeLengthCountsNullLayersAlongThePile) {
  const std::array<double, 3> t = {2, 5, 10};
  const std::array<int, 3> nulls = {1, 0, 1};
  EXPECT_DOUBLE_EQ(ComputeFreeLength(9.0, t, nulls), 4.0);
  EXPECT_DOUBLE_EQ(ComputeFreeLength(30.0, t, nulls), 12.0);
  EXPECT_DOUBLE_EQ(ComputeFreeLength(1.0, t, nulls), 1.0);
  EXPECT_DOUBLE_EQ(ComputeFreeLength(0.0, t, nulls), 0.0);
}

// Running positions of segment division points (they share this test
// executable: the positions serve the same pile geometry).
TEST(SegmentPositionsTest, AccumulatesCountsAndIncrements) {
  struct Case {
    const char* what;
    std::vector<int> counts;
    std::vector<double> increments;
    int n;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"no segments", {}, {}, 3, {0, 0, 0, 0}},
      {"two segments", {2, 3}, {1.0, 0.5}, 5, {0, 1, 2, 2.5, 3, 3.5}},
      {"empty segment between", {2, 0, 1}, {1.0, 9.0, 0.25}, 3, {0, 1, 2, 2.25}},
      {"empty first segment", {0, 2}, {9.0, 0.5}, 2, {0, 0.5, 1.0}},
      {"negative count skipped", {-2, 1}, {9.0, 0.5}, 1, {0, 0.5}},
      {"fewer points than room", {1}, {2.0}, 3, {0, 2, 0, 0}},
      {"more points than room stop at the last", {2, 3}, {1.0, 1.0}, 3, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> positions(c.expected.size(), 7.0);
    AccumulateSegmentPositions(static_cast<int>(c.counts.size()), c.n, c.counts, c.increments,
                               positions);
    EXPECT_EQ(positions, c.expected);
  }
}

}  // namespace
}  // namespace quelmar
