#include "solver/spring_moduli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace quelmar {
namespace {

// A test double of the nodes' p-y curves: a model id, a reference deflection
// and a function p(y) per node; it records every evaluation.
class CurveDouble : public NodeSoilCurves {
 public:
  struct Call {
    int node;
    double diameter, ei, y;
  };
  std::vector<int> model;
  std::vector<double> reference;
  std::function<double(int, double)> p;
  mutable std::vector<Call> calls;

  int ModelId(int node) const override { return model[node - 1]; }
  double ReferenceDeflection(int node) const override { return reference[node - 1]; }
  double Resistance(int node, double diameter, double ei, double y) const override {
    calls.push_back({node, diameter, ei, y});
    EXPECT_GE(y, 0.0);
    return p(node, y);
  }
};

// p = a y + b y^2 + c y^4: the five-point forward difference is exact for
// polynomials up to degree 4, so the tangent beyond the linear range is
// p'(|y|) = a + 2 b |y| + 4 c |y|^3, and the secant p(|y|) / |y|.
double Quartic(double y) { return 4000.0 * y - 9000.0 * y * y + 2.0e5 * y * y * y * y; }
double QuarticSlope(double y) { return 4000.0 - 18000.0 * y + 8.0e5 * y * y * y; }

TEST(SpringModuliTest, LinearSpringHasItsModulusEverywhere) {
  CurveDouble curves;
  curves.model = {3, 3, 3};
  curves.reference = {0.01, 0.01, 0.01};
  curves.p = [](int, double y) { return 2500.0 * y; };
  const std::vector<double> d = {0.8, 0.8}, ei = {1e5, 1e5};
  for (double y : {0.0, 0.0004, 0.001, 0.05, -0.05}) {
    const std::vector<double> deflection(3, y);
    std::vector<double> tangent(3, -1.0), secant(3, -1.0), secantOnly(3, -1.0);
    EvaluateNodeSoilSprings(2, curves, d, ei, deflection, tangent, secant);
    EvaluateNodeSoilSecants(2, curves, d, ei, deflection, secantOnly);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(tangent[i], 2500.0, 1e-7) << y;
      EXPECT_NEAR(secant[i], 2500.0, 1e-9) << y;
      EXPECT_NEAR(secantOnly[i], 2500.0, 1e-9) << y;
    }
  }
}

TEST(SpringModuliTest, NonlinearCurveBeyondAndWithinTheLinearRange) {
  // Model 2 (y_r = 0.001); node reference deflection 0.02, D = 0.5: the step
  // is h = min(0.1 x 0.02, min(0.001 x 0.5, 0.001)) = 0.0005.
  CurveDouble curves;
  curves.model = {2, 2};
  curves.reference = {0.02, 0.02};
  curves.p = [](int, double y) { return Quartic(y); };
  const std::vector<double> d = {0.5}, ei = {2e5};
  struct Case {
    double y;
    double tangent, secant;
    std::size_t calls;
  };
  const double linear = Quartic(0.001) / 0.001;
  const Case cases[] = {
      {0.0, linear, linear, 1},    // initial modulus p(y_r)/y_r, no 0/0
      {0.001, linear, linear, 1},  // exactly y_r: still the linear branch
      {-0.0007, linear, linear, 1},
      {0.03, QuarticSlope(0.03), Quartic(0.03) / 0.03, 6},
      {-0.03, QuarticSlope(0.03), Quartic(0.03) / 0.03, 6},  // |y| only
  };
  for (const Case& c : cases) {
    const std::vector<double> y(2, c.y);
    std::vector<double> tangent(2), secant(2);
    curves.calls.clear();
    EvaluateNodeSoilSprings(1, curves, d, ei, y, tangent, secant);
    EXPECT_NEAR(tangent[0], c.tangent, 1e-6 * std::fabs(c.tangent)) << c.y;
    EXPECT_NEAR(secant[0], c.secant, 1e-12 * c.secant) << c.y;
    EXPECT_EQ(curves.calls.size(), 2 * c.calls) << c.y;
    if (c.calls == 6) {
      // p(y_r), then p0..p4 at |y| + 0, h, 2h, 3h, 4h.
      EXPECT_EQ(curves.calls[0].y, 0.001);
      EXPECT_NEAR(curves.calls[5].y, 0.03 + 4 * 0.0005, 1e-15);
    }
    // Without a tangent asked for: the same secants from p(y_r) and p(|y|).
    std::vector<double> secantAlone(2, -1.0);
    curves.calls.clear();
    EvaluateNodeSoilSprings(1, curves, d, ei, y, {}, secantAlone);
    EXPECT_EQ(secantAlone, secant) << c.y;
    EXPECT_EQ(curves.calls.size(), 2 * (c.calls == 6 ? 2u : 1u)) << c.y;
    curves.calls.clear();
    EvaluateNodeSoilSecants(1, curves, d, ei, y, secant);
    EXPECT_NEAR(secant[0], c.secant, 1e-12 * c.secant) << c.y;
    EXPECT_EQ(curves.calls.size(), 2 * (c.calls == 6 ? 2u : 1u)) << c.y;
  }
}

TEST(SpringModuliTest, LinearRangeByModelAndNullMaterial) {
  // p = 1000 y^2 (secant 1000 y) makes the linear range visible:
  // below y_r both moduli are 1000 y_r.
  //   model 5: y_r = 0.0005; model 15: min(0.000375 D, 0.000375) with
  //   D = 0.4 -> 0.00015; model 14: springs use the node's reference
  //   deflection 0.0002, secants min(0.0000125 D, 0.0000125) = 0.000005;
  //   model 1 (null): 0 and no evaluation.
  CurveDouble curves;
  curves.model = {5, 15, 14, 1};
  curves.reference = {0.01, 0.01, 0.0002, 0.01};
  curves.p = [](int, double y) { return 1000.0 * y * y; };
  const std::vector<double> d = {0.4, 0.4, 0.4}, ei = {1e5, 1e5, 1e5};
  const std::vector<double> y(4, 0.0);
  std::vector<double> tangent(4, -1.0), secant(4, -1.0), secantOnly(4, -1.0);
  EvaluateNodeSoilSprings(3, curves, d, ei, y, tangent, secant);
  EvaluateNodeSoilSecants(3, curves, d, ei, y, secantOnly);
  EXPECT_NEAR(secant[0], 0.5, 1e-12);
  EXPECT_NEAR(secant[1], 0.15, 1e-12);
  EXPECT_NEAR(secant[2], 0.2, 1e-12);
  EXPECT_NEAR(secantOnly[2], 0.005, 1e-12);
  EXPECT_EQ(tangent[2], secant[2]);
  EXPECT_EQ(secant[3], 0.0);
  EXPECT_EQ(tangent[3], 0.0);
  EXPECT_EQ(secantOnly[3], 0.0);
  for (const auto& call : curves.calls) EXPECT_NE(call.node, 4);
}

TEST(SpringModuliTest, NodesTakeWidthAndStiffnessOfTheElementBelow) {
  // Node i takes element i; the last node the last element.
  CurveDouble curves;
  curves.model = {2, 2, 2};
  curves.reference = {0.01, 0.01, 0.01};
  curves.p = [](int, double y) { return y; };
  const std::vector<double> d = {0.6, 0.9}, ei = {11.0, 22.0}, y(3, 0.0);
  std::vector<double> tangent(3), secant(3);
  EvaluateNodeSoilSprings(2, curves, d, ei, y, tangent, secant);
  ASSERT_EQ(curves.calls.size(), 3u);
  EXPECT_EQ(curves.calls[0].diameter, 0.6);
  EXPECT_EQ(curves.calls[1].ei, 22.0);
  EXPECT_EQ(curves.calls[2].diameter, 0.9);
  EXPECT_EQ(curves.calls[2].ei, 22.0);
}

TEST(SpringModuliTest, MissingReferenceDeflectionGivesNoNaN) {
  // A weak-rock node whose set has no positive reference deflection: the
  // linear range falls back on the secant routine's one, and beyond it the
  // tangent (no usable step) is the secant.
  CurveDouble curves;
  curves.model = {14, 2};
  curves.reference = {0.0, -1.0};
  curves.p = [](int, double y) { return Quartic(y); };
  const std::vector<double> d = {0.5}, ei = {1e5};
  for (double yv : {0.0, 0.02}) {
    const std::vector<double> y(2, yv);
    std::vector<double> tangent(2), secant(2);
    EvaluateNodeSoilSprings(1, curves, d, ei, y, tangent, secant);
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(std::isfinite(tangent[i]) && std::isfinite(secant[i])) << yv;
    }
    if (yv > 0.0) {
      EXPECT_EQ(tangent[1], secant[1]);
    }
  }
}

// The slope of the stretch a node stands on: a curve 1000 y that bends to
// 1e6 beyond y = 0.02 has the slope 1000 up to the bend, however close,
// and 1e6 past it; the five-point tangent of a node 1 mm short of the bend
// (step 0.5 mm) takes in the stretch beyond. Node 2 (the quartic) has its
// derivative, node 3 (null material) none; within the linear range the
// slope is the chord p(y_r)/y_r.
TEST(SpringModuliTest, SlopeIsThatOfTheStretchTheNodeStandsOn) {
  CurveDouble curves;
  curves.model = {2, 2, 1};
  curves.reference = {0.02, 0.02, 0.02};
  curves.p = [](int node, double y) {
    if (node == 2) return Quartic(y);
    return y <= 0.02 ? 1000.0 * y : 20.0 + 1.0e6 * (y - 0.02);
  };
  const std::vector<double> d = {0.5, 0.5}, ei = {2e5, 2e5};
  struct Case {
    double y;
    double bent;  // the slope of node 1
  };
  const Case cases[] = {
      {0.019, 1000.0}, {0.02 - 1e-8, 1000.0}, {-0.019, 1000.0}, {0.021, 1.0e6}, {0.0004, 1000.0},
  };
  for (const Case& c : cases) {
    const std::vector<double> y(3, c.y);
    std::vector<double> slope(3, -1.0), tangent(3), secant(3);
    EvaluateNodeSoilSlopes(2, curves, d, ei, y, slope);
    EXPECT_NEAR(slope[0], c.bent, 1e-6 * c.bent) << c.y;
    const double a = std::fabs(c.y);
    const double quartic = a <= 0.001 ? Quartic(0.001) / 0.001 : QuarticSlope(a);
    EXPECT_NEAR(slope[1], quartic, 1e-6 * quartic) << c.y;
    EXPECT_EQ(slope[2], 0.0) << c.y;
    if (c.y == 0.019) {
      EvaluateNodeSoilSprings(2, curves, d, ei, y, tangent, secant);
      EXPECT_GT(tangent[0], 100.0 * c.bent) << "the tangent reaches past the bend";
    }
  }
}

// Kept, the resistances of a node are those of the set the node now uses,
// of its width and of its bending stiffness, for the deflection to the bit:
// the sand's sets of the two directions differ, the elastic subgrade grows
// with the width, the elastic-plastic soil's modulus with the width and
// falls with the bending stiffness; the weak rock's linear range differs
// between the tangent and the secant routines. Deflections come back after
// more others than are kept, after a change of width or stiffness, and one
// unit in the last place beside one another.
TEST(SpringModuliTest, KeptResistancesAreThoseOfTheCurves) {
  std::vector<NodePyCurveSet> positive(4), negative(4);
  for (NodePyCurveSet& set : positive) {
    set.CalculationDepth = 3.0;
    set.AverageUnitWeight = 9.0;
    set.Parameters = {18.0, 35.0, 0.0, 0.0, 16000.0, 8.0, 0.0, 0.0};
    set.UltimateResistance = 1500.0;
    set.SecondResistance = 1500.0;
    set.ReferenceDeflection = 0.01;
  }
  positive[1].Parameters[5] = 21.0;  // elastic subgrade: p = k_s D y
  positive[1].Parameters[6] = 12000.0;
  // Weak rock: k_rm 0.0005, E_m 100 000.
  positive[3].Parameters = {18.0, 0.0, 0.0005, 100000.0, 0.0, 14.0, 0.0, 0.0};
  // Elastic-plastic: k = 0.65 (E D^4 / EI)^(1/12) E / (1 - nu^2), linear to Pu.
  positive[2].Parameters = {18.0, 0.0, 0.0, 20000.0, 0.3, 7.0, 0.0, 0.0};
  positive[2].UltimateResistance = 150.0;
  positive[2].SecondResistance = 150.0;
  negative = positive;
  for (NodePyCurveSet& set : negative) {
    set.UltimateResistance = 40.0;
    set.SecondResistance = 40.0;
  }
  const std::vector<double> multiplier = {1.0, 1.0, 1.0, 1.0};
  PyCurveSetSoilCurves kept(3, 1, positive, negative, multiplier);
  PyCurveSetSoilCurves fresh(3, 1, positive, negative, multiplier);
  kept.KeepResistances(true);
  const double beside = std::nextafter(0.02, 1.0);
  const std::vector<double> deflections = {
      0.0005, -0.0005, 0.0,   -0.0,  0.02,  -0.02, 0.0007, 0.02,   beside, 0.02,  0.013, 0.017,
      0.021,  0.023,   0.029, 0.031, 0.037, 0.02,  -0.02,  -0.017, -0.013, 0.017, beside};
  struct Basis {
    double width, ei;
  };
  for (const Basis b : {Basis{0.6, 2e5}, Basis{0.9, 2e5}, Basis{0.9, 8e5}, Basis{0.6, 2e5}}) {
    const std::vector<double> d(3, b.width), ei(3, b.ei);
    for (const double y : deflections) {
      const std::vector<double> deflection(4, y);
      kept.SelectDirections(deflection);
      fresh.SelectDirections(deflection);
      std::vector<double> kt(4), ks(4), ft(4), fs(4);
      EvaluateNodeSoilSprings(3, kept, d, ei, deflection, kt, ks);
      EvaluateNodeSoilSprings(3, fresh, d, ei, deflection, ft, fs);
      EXPECT_EQ(ks, fs) << b.width << " " << b.ei << " " << y;
      EXPECT_EQ(kt, ft) << b.width << " " << b.ei << " " << y;
      EvaluateNodeSoilSecants(3, kept, d, ei, deflection, ks);
      EvaluateNodeSoilSecants(3, fresh, d, ei, deflection, fs);
      EXPECT_EQ(ks, fs) << b.width << " " << b.ei << " " << y;
      for (int node = 1; node <= 4; ++node) {
        EXPECT_EQ(kept.Resistance(node, b.width, b.ei, std::fabs(y)),
                  fresh.Resistance(node, b.width, b.ei, std::fabs(y)))
            << node << " " << b.width << " " << b.ei << " " << y;
      }
    }
  }
}

// ------------------------------------------------------- the real p-y curves

NodePyCurveSet MakeSet(int model, double pu) {
  NodePyCurveSet set;
  set.CalculationDepth = 3.0;
  set.AverageUnitWeight = 9.0;
  set.Parameters = {18.0, 35.0, 0.0, 0.0, 0.0, static_cast<double>(model), 0.0, 0.0};
  set.UltimateResistance = pu;
  set.SecondResistance = pu;
  set.ReferenceDeflection = 0.01;
  return set;
}

TEST(SpringModuliTest, RealCurvesGiveTheClosedFormModuli) {
  // Model 21 (elastic subgrade): p = k_s D y with k_s the seventh value:
  // both moduli k_s D times the p-multiplier at any deflection.
  // Model 8 (API sand): p = Pu tanh(E y / Pu), E = k z (fifth value x depth):
  // tangent E / cosh^2(E y / Pu), secant Pu tanh(E y / Pu) / y. The forward
  // difference step h = min(0.1 x 0.01, 0.001 x 0.6) = 0.0006 is small against
  // the curve's length scale Pu / E (0.019 to 0.031 m here): its O(h^4) error
  // stays far below the 1e-4 allowed.
  std::vector<NodePyCurveSet> positive(3), negative(3);
  positive[0] = MakeSet(21, 0.0);
  positive[0].Parameters[6] = 12000.0;
  positive[1] = MakeSet(8, 1500.0);
  positive[1].Parameters[4] = 16000.0;
  positive[2] = MakeSet(1, 0.0);
  negative = positive;
  negative[1].UltimateResistance = 900.0;  // a different curve for negative movement
  negative[1].SecondResistance = 900.0;
  const std::vector<double> multiplier = {0.8, 0.7, 1.0};
  PyCurveSetSoilCurves curves(2, 1, positive, negative, multiplier);
  const std::vector<double> d = {0.6, 0.6}, ei = {2e5, 2e5};
  const double e = 16000.0 * 3.0;
  for (double y : {0.0, 0.004, -0.004, 0.02}) {
    const std::vector<double> deflection(3, y);
    curves.SelectDirections(deflection);
    EXPECT_EQ(curves.UsesNegativeSet(2), y < 0.0);
    std::vector<double> tangent(3), secant(3);
    EvaluateNodeSoilSprings(2, curves, d, ei, deflection, tangent, secant);
    EXPECT_NEAR(secant[0], 0.8 * 12000.0 * 0.6, 1e-9) << y;
    EXPECT_NEAR(tangent[0], 0.8 * 12000.0 * 0.6, 1e-6) << y;
    const double pu = y < 0.0 ? 900.0 : 1500.0;
    const double a = std::fabs(y) <= 0.001 ? 0.001 : std::fabs(y);
    const double sec = 0.7 * pu * std::tanh(e * a / pu) / a;
    EXPECT_NEAR(secant[1], sec, 1e-9 * sec) << y;
    if (std::fabs(y) > 0.001) {
      const double tan = 0.7 * e / std::pow(std::cosh(e * a / pu), 2);
      EXPECT_NEAR(tangent[1], tan, 1e-4 * tan) << y;
    } else {
      EXPECT_EQ(tangent[1], secant[1]);
    }
    EXPECT_EQ(secant[2], 0.0);
    EXPECT_EQ(tangent[2], 0.0);
  }
  // Read from a displacement vector: deflections at every second entry.
  const std::vector<double> u = {0.01, -5.0, -0.01, 5.0, 0.0, 1.0};
  curves.SelectDirections(u, 2);
  EXPECT_FALSE(curves.UsesNegativeSet(1));
  EXPECT_TRUE(curves.UsesNegativeSet(2));
  EXPECT_FALSE(curves.UsesNegativeSet(3));
}

// ------------------------------------------------------- weak rock in both routines

// Weak rock (Reese 1997) 1 m wide at 4.5 m: qur 5 MPa, RQD 50 (alpha 2/3),
// krm 0.0005 (yrm 5e-4 m), kir 500, Pu = 2/3 x 5 x 1 x 5200 = 17333.33 kN/m.
// The published curve: p = Eir kir y up to yA = (Pu / (2 Eir kir yrm^0.25))^(4/3),
// then 0.5 Pu (y / yrm)^0.25 up to 16 yrm, then Pu. The secant routine's
// linear range ends at 1.25e-5 m: with Eir 1e6 (yA 5.65e-6 m) it takes the
// chord of the curve there, p(1.25e-5) y / 1.25e-5, below it; with Eir 1e5
// (yA 1.22e-4 m) the range lies on the straight part and the chord is the
// curve. Hand values (python3, the formulas above):
//   Eir 1e6  y        curve                 chord below 1.25e-5
//            2e-6     1000                  551.3877052784884
//            8e-6     3082.3509774007994    2205.5508211139536
//            1.25e-5  3446.1731579905527
//            1e-4     5795.749309795657
//            1e-3     10306.461663356915
//            8e-3, 2e-2  17333.333333333332 (16 yrm and the plateau)
//   Eir 1e5  y = 5e-6: 250; 5e-5: 2500; beyond yA as above.
constexpr double kWeakRockPu = 17333.333333333332;
constexpr double kWeakRock16Yrm = 0.008;
constexpr double kSecantRange = 0.0000125;

NodePyCurveSet WeakRockSet(double eir, double yA) {
  NodePyCurveSet set;
  set.CalculationDepth = 4.5;
  set.AverageUnitWeight = 11.0;
  set.Parameters = {21.0, 5.0, 0.0005, eir, 50.0, 14.0, 0.0, 0.0};
  set.UltimateResistance = kWeakRockPu;
  set.SecondResistance = kWeakRockPu;
  set.ReferenceDeflection = yA;
  return set;
}

// The integral of f over [a, b] (0 < a < b), Simpson's rule in ln y.
double IntegralInLogSpace(const std::function<double(double)>& f, double a, double b) {
  constexpr int kIntervals = 2000;
  const double la = std::log(a), step = (std::log(b) - la) / kIntervals;
  double sum = 0.0;
  for (int k = 0; k <= kIntervals; ++k) {
    const double y = k == kIntervals ? b : std::exp(la + k * step);
    const double w = k == 0 || k == kIntervals ? 1.0 : (k % 2 == 1 ? 4.0 : 2.0);
    sum += w * f(y) * y;
  }
  return sum * step / 3.0;
}

// The springs that carry on from the secants' equilibrium describe one
// curve in both routines: the secant times y is the resistance the tangent
// integrates to, and the secant routine gives the same secant. On the
// tangent routine's own range (the node's reference deflection) the
// springs give the published curve itself, which the secant routine leaves
// below 1.25e-5 m for the stiff rock.
TEST(SpringModuliTest, WeakRockSecantsAreTheIntegralOfItsTangents) {
  struct Point {
    double y, curve, chord;  // chord: the secant routine's resistance
  };
  struct Case {
    const char* name;
    double eir, yA;
    bool secantRange;
    std::vector<Point> points;
  };
  const std::vector<Point> beyond = {{0.0001, 5795.749309795657, 5795.749309795657},
                                     {0.001, 10306.461663356915, 10306.461663356915},
                                     {kWeakRock16Yrm, kWeakRockPu, kWeakRockPu},
                                     {0.02, kWeakRockPu, kWeakRockPu}};
  std::vector<Point> stiff = {{2e-6, 1000.0, 551.3877052784884},
                              {8e-6, 3082.3509774007994, 2205.5508211139536},
                              {kSecantRange, 3446.1731579905527, 3446.1731579905527}};
  stiff.insert(stiff.end(), beyond.begin(), beyond.end());
  std::vector<Point> softer = {{5e-6, 250.0, 250.0}, {5e-5, 2500.0, 2500.0}};
  softer.insert(softer.end(), beyond.begin() + 1, beyond.end());
  const Case cases[] = {
      {"stiff rock on the secants' range", 1e6, 5.651791307076779e-06, true, stiff},
      {"stiff rock on its reference deflection", 1e6, 5.651791307076779e-06, false, stiff},
      {"softer rock on the secants' range", 1e5, 0.00012176415252786853, true, softer},
  };
  const std::vector<double> d = {1.0}, ei = {1e6}, multiplier = {1.0, 1.0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<NodePyCurveSet> sets(2, WeakRockSet(c.eir, c.yA));
    PyCurveSetSoilCurves curves(1, 1, sets, sets, multiplier);
    curves.TakeSecantRangeForTangents(c.secantRange);
    const auto springs = [&](double y, double& tangent, double& secant) {
      const std::vector<double> deflection(2, y);
      std::vector<double> kt(2), ks(2);
      EvaluateNodeSoilSprings(1, curves, d, ei, deflection, kt, ks);
      tangent = kt[0];
      secant = ks[0];
    };
    const auto tangentAt = [&](double y) {
      double kt = 0.0, ks = 0.0;
      springs(y, kt, ks);
      return kt;
    };
    const double linearEnd = c.secantRange ? std::max(kSecantRange, c.yA) : c.yA;
    for (const Point& point : c.points) {
      SCOPED_TRACE(point.y);
      double tangent = 0.0, secant = 0.0;
      springs(point.y, tangent, secant);
      const double expected = c.secantRange || point.y > kSecantRange ? point.chord : point.curve;
      EXPECT_NEAR(secant * point.y, expected, 1e-12 * expected) << "the springs' resistance";
      std::vector<double> secantOnly(2);
      EvaluateNodeSoilSecants(1, curves, d, ei, std::vector<double>(2, point.y), secantOnly);
      EXPECT_NEAR(secantOnly[0] * point.y, point.chord, 1e-12 * point.chord)
          << "the secant routine's resistance";
      // The tangent integrated from 0: the linear range's modulus up to its
      // end, then piece by piece between the curve's breaks.
      double integral = tangentAt(0.0) * std::min(point.y, linearEnd);
      double from = linearEnd;
      for (const double to : {c.yA, kWeakRock16Yrm, point.y}) {
        if (to <= from || from >= point.y) continue;
        const double end = std::min(to, point.y);
        integral += IntegralInLogSpace(tangentAt, from, end);
        from = end;
      }
      std::printf("%-40s y %-8g p %.10g integral of the tangent %.10g\n", c.name, point.y,
                  secant * point.y, integral);
      // The five-point difference reaches across the curve's breaks and
      // misses its bend just past yA by a few 1e-4 of p; the curves of the
      // two ranges differ by half of it.
      EXPECT_NEAR(integral, secant * point.y, 1e-3 * secant * point.y) << "the tangent's integral";
    }
  }
}

}  // namespace
}  // namespace quelmar
