#include "solver/two_digit_soil_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quelmar {
namespace {

SoilModelCurveInputs Inputs(double pu, double yref) {
  SoilModelCurveInputs in;
  in.Diameter = 1.0;
  in.Ultimate = pu;
  in.Reference = yref;
  return in;
}

double Curve(int code, const SoilModelCurveInputs& in, double y) {
  double p = -12345.0;
  EvaluateSoilModelCurve(code, in, y, p);
  return p;
}

// The curve of every family at its breakpoints, from the published shapes
// (Pu = 100 kN/m, yref = 0.01 m, D = 1 m unless stated).
TEST(TwoDigitSoilCurvesTest, CurvesAtTheirBreakpoints) {
  struct Case {
    const char* name;
    int code;
    SoilModelCurveInputs in;
    double y;
    double p;
  };
  SoilModelCurveInputs cyclic = Inputs(100.0, 0.01);
  cyclic.LoadType = 2;
  cyclic.Second = 40.0;
  SoilModelCurveInputs cyclicDeep = cyclic;
  cyclicDeep.Second = 100.0;
  SoilModelCurveInputs stiff10 = cyclic;
  stiff10.CycleCount = 10;
  SoilModelCurveInputs modified = Inputs(100.0, 0.01);
  modified.Modulus = 1000.0;
  modified.Depth = 2.0;
  SoilModelCurveInputs withWater = Inputs(100.0, 0.01);
  withWater.Modulus = 1e9;
  withWater.Depth = 3.0;  // z / D = 3: As = 0.6, Ac = 0.3
  SoilModelCurveInputs withWaterCyclic = withWater;
  withWaterCyclic.LoadType = 2;
  SoilModelCurveInputs sand = Inputs(100.0, 0.0);
  sand.Modulus = 1000.0;
  sand.Depth = 2.0;
  SoilModelCurveInputs weakSand = sand;
  weakSand.Ultimate = 0.01;
  SoilModelCurveInputs liquefied = Inputs(100.0, 0.0);  // z = 0: a = 3e-7, b = 2.8, c = 2.85
  SoilModelCurveInputs rock = Inputs(100.0, 0.01);
  rock.Modulus = 1000.0;  // z = 0: kir = 100
  SoilModelCurveInputs strong = Inputs(100.0, 0.0004);
  SoilModelCurveInputs softening = Inputs(100.0, 0.0);
  softening.Modulus = 1000.0;  // k = 650, yo = 100 / 650
  softening.Depth = 6.0;       // z = 6 D: the softening branch
  SoilModelCurveInputs deepRock = softening;
  deepRock.Depth = 6.5;
  SoilModelCurveInputs elastic = Inputs(100.0, 0.0);
  elastic.Modulus = 300.0;
  const double yo = 100.0 / 650.0;
  const Case cases[] = {
      // API soft clay, static: 0.5 Pu at yref, 0.72 Pu at 3 yref, Pu at 8.
      {"21 static 1 yref", 21, Inputs(100.0, 0.01), 0.01, 50.0},
      {"21 static 3 yref", 21, Inputs(100.0, 0.01), 0.03, 72.0},
      {"21 static 8 yref", 21, Inputs(100.0, 0.01), 0.08, 100.0},
      {"21 static beyond", 21, Inputs(100.0, 0.01), 0.5, 100.0},
      {"21 sign ignored", 21, Inputs(100.0, 0.01), -0.005, 25.0},
      // Cyclic: 0.5/0.72 of the plateau at yref, the plateau at 3 yref, then
      // near the surface down to Pc at 15 yref.
      {"21 cyclic 1 yref", 21, cyclic, 0.01, 100.0 * 0.5 / 0.72},
      {"21 cyclic 3 yref", 21, cyclic, 0.03, 100.0},
      {"21 cyclic 9 yref", 21, cyclic, 0.09, 70.0},
      {"21 cyclic 15 yref", 21, cyclic, 0.15, 40.0},
      {"21 cyclic beyond", 21, cyclic, 0.6, 40.0},
      {"21 cyclic deep", 21, cyclicDeep, 0.6, 0.9999999999999999 * 100.0},
      // Matlock: 0.5 Pu (y/y50)^(1/3), Pu at 8 y50.
      {"22 static 1 yref", 22, Inputs(100.0, 0.01), 0.01, 50.0},
      {"22 static 8 yref", 22, Inputs(100.0, 0.01), 0.08, 100.0},
      {"22 static 0.1 yref", 22, Inputs(100.0, 0.01), 0.001, 50.0 * std::cbrt(0.1)},
      {"22 cyclic 15 yref", 22, cyclic, 0.15, 40.0},
      // Stiff clay: 0.5 Pu (y/y50)^(1/4), Pu at 16 y50; cyclic N = 10 ends
      // at (9.6 + 16) y50 = 25.6 y50.
      {"23 static 16 yref", 23, Inputs(100.0, 0.01), 0.16, 100.0},
      {"23 cyclic N=10 end", 23, stiff10, 0.256, 100.0},
      {"23 cyclic N=10 1.6 yref", 23, stiff10, 0.016, 50.0},
      {"23 cyclic N=1 16 yref", 23, cyclic, 0.16, 100.0},
      // Capped by k z y = 2000 y.
      {"24 initial line", 24, modified, 0.001, 2.0},
      {"24 curve", 24, modified, 0.05, 50.0 * std::pow(5.0, 0.25)},
      // Stiff clay with water, A = 0.6: 0.5 Pu sqrt(A) at A y50; at 18 A y50
      // and beyond Pu (0.5 sqrt(6A) - 0.411 - 0.75 A).
      {"25 static A yref", 25, withWater, 0.006, 50.0 * std::sqrt(0.6)},
      {"25 static 18 A yref", 25, withWater, 0.108, 100.0 * (0.5 * std::sqrt(3.6) - 0.411 - 0.45)},
      {"25 static beyond", 25, withWater, 0.3, 100.0 * (0.5 * std::sqrt(3.6) - 0.411 - 0.45)},
      // Cyclic: yp = 4.1 As y50 = 0.0246; Ac Pu at 0.45 yp, the residual
      // 0.936 Ac Pu - 0.102 Pu yp / y50 beyond 1.8 yp.
      {"25 cyclic peak", 25, withWaterCyclic, 0.45 * 0.0246, 30.0},
      {"25 cyclic residual", 25, withWaterCyclic, 0.1, 0.936 * 30.0 - 0.102 * 100.0 * 2.46},
      // API sand: Pu tanh(k z y / Pu).
      {"31 tanh", 31, sand, 0.01, 100.0 * std::tanh(0.2)},
      {"31 no resistance", 31, weakSand, 0.01, 0.0},
      // Liquefied sand at z = 0, D = 1 (f = 5.6): f a (1000 b y)^c.
      {"33 power law", 33, liquefied, 0.01,
       static_cast<double>(5.6f) * 3e-7 * std::pow(28.0, 2.85)},
      {"33 beyond 0.15 m", 33, liquefied, 0.2, 100.0},
      // Weak rock: the lesser of 0.5 Pu (y/yr)^(1/4) and kir E y.
      {"41 curve", 41, rock, 0.01, 50.0},
      {"41 initial line", 41, rock, 1e-5, 1.0},
      {"41 16 yref", 41, rock, 0.16, 100.0},
      // Strong rock: 0.8 Pu at 0.0004 D, Pu at 6 times that.
      {"42 first line", 42, strong, 0.0004, 80.0},
      {"42 second line", 42, strong, 0.001, 86.0},
      {"42 end", 42, strong, 0.0024, 100.0},
      // Softening rock near the surface: Pu from yo to 3 yo, half at 4 yo,
      // 0.1 Pu from 10 yo; deeper it stays at Pu.
      {"44 elastic", 44, softening, 0.5 * yo, 50.0},
      {"44 plateau", 44, softening, 3.0 * yo, 100.0},
      {"44 falling", 44, softening, 3.5 * yo, 75.0},
      {"44 second fall", 44, softening, 7.0 * yo, 30.0},
      {"44 residual", 44, softening, 12.0 * yo, 10.0},
      {"44 deep", 44, deepRock, 12.0 * yo, 100.0},
      // Elastic-plastic and elastic.
      {"51 elastic", 51, softening, 0.1, 65.0},
      {"51 plastic", 51, softening, 1.0, 100.0},
      {"52 linear", 52, elastic, -0.02, 6.0},
      {"11 air", 11, Inputs(100.0, 0.01), 0.05, 0.0},
      {"12 water", 12, Inputs(100.0, 0.01), 0.05, 0.0},
  };
  for (const Case& c : cases) EXPECT_NEAR(Curve(c.code, c.in, c.y), c.p, 1e-9 * 100.0) << c.name;
}

// Reese sand at z / D >= 5 (A = 0.88, B = 0.5): pm = B Pu / A at D/60, Pu
// at 3D/80, the parabola pm (y/ym)^(1/n) below ym with n = pm / (m ym).
TEST(TwoDigitSoilCurvesTest, ReeseSand) {
  SoilModelCurveInputs in = Inputs(100.0, 0.0);
  in.Modulus = 1e9;
  in.Depth = 6.0;
  const double pm = 0.5 * 100.0 / 0.88;
  const double ym = 1.0 / 60.0;
  const double m = (100.0 - pm) / (3.0 / 80.0 - ym);
  const double n = pm / (m * ym);
  EXPECT_NEAR(Curve(32, in, ym), pm, 1e-9);
  EXPECT_NEAR(Curve(32, in, 3.0 / 80.0), 100.0, 1e-9);
  EXPECT_NEAR(Curve(32, in, 0.5 * ym), pm * std::pow(0.5, 1.0 / n), 1e-9);
  EXPECT_NEAR(Curve(32, in, 0.1), 100.0, 1e-9);
  in.Modulus = 10.0;  // the initial line k z y = 60 y caps it
  EXPECT_NEAR(Curve(32, in, 0.01), 0.6, 1e-12);
}

// The diameter factor of liquefied sand: linear below 0.3 m, logarithmic
// from 0.3 m.
TEST(TwoDigitSoilCurvesTest, LiquefiedSandDiameterFactor) {
  SoilModelCurveInputs in = Inputs(100.0, 0.0);
  const double law = 3e-7 * std::pow(28.0, 2.85);
  in.Diameter = 0.29;
  EXPECT_NEAR(Curve(33, in, 0.01), 0.29 / 0.3 * law, 1e-12);
  in.Diameter = 0.3;
  EXPECT_NEAR(Curve(33, in, 0.01), (3.81f * std::log(0.3) + 5.6f) * law, 1e-12);
}

// y = 0 gives p = 0 for every code with a curve; a code without one
// leaves the caller's value.
TEST(TwoDigitSoilCurvesTest, ZeroDeflectionAndCodesWithoutCurve) {
  SoilModelCurveInputs in = Inputs(100.0, 0.01);
  in.Modulus = 1000.0;
  in.Depth = 2.0;
  in.BendingStiffness = 1e6;
  for (int code : {11, 12, 21, 22, 23, 24, 25, 31, 32, 33, 41, 42, 43, 44, 51, 52})
    EXPECT_EQ(Curve(code, in, 0.0), 0.0) << code;
  for (int code : {5, 13, 26, 34, 45, 60}) {
    EXPECT_EQ(Curve(code, in, 0.05), -12345.0) << code;
    EXPECT_FALSE(SoilModelHasCurve(code));
  }
}

// The tables the curves are tabulated at, and the curves there: the
// breakpoints of each family lie on its table.
TEST(TwoDigitSoilCurvesTest, BreakpointTables) {
  struct Case {
    const char* name;
    int code;
    int loadType;
    double depth;
    double reference;
    int index;  // 0-based table entry
    double y;   // expected deflection there
  };
  const Case cases[] = {
      {"11 last", 11, 1, 0.0, 0.0, 24, 0.12},
      {"21 static 1 yref", 21, 1, 0.0, 0.01, 5, 0.01},
      {"21 static 3 yref", 21, 1, 0.0, 0.01, 13, 0.03},
      {"21 static 8 yref", 21, 1, 0.0, 0.01, 14, 0.08},
      {"22 cyclic 15 yref", 22, 2, 0.0, 0.01, 19, 0.15},
      {"23 16 yref", 23, 1, 0.0, 0.01, 14, 0.16},
      {"24 as 23", 24, 1, 0.0, 0.01, 14, 0.16},
      {"25 static 6 As yref", 25, 1, 3.0, 0.01, 12, 6.0 * 0.6 * 0.01},
      {"25 cyclic 0.45 yp", 25, 2, 3.0, 0.01, 9, 4.1 * 0.45 * 0.6 * 0.01},
      {"31 3D/80", 31, 1, 0.0, 0.0, 20, 0.0375},
      {"33 last", 33, 1, 0.0, 0.01, 24, 0.016},
      {"41 16 yref", 41, 1, 0.0, 0.01, 20, 0.16},
      {"42 first", 42, 1, 0.0, 0.0, 1, 0.0004},
      {"42 last", 42, 1, 0.0, 0.0, 24, 0.0027},
      {"43 last", 43, 1, 0.0, 0.0, 24, 0.12},
      {"44 4 yo", 44, 1, 0.0, 0.5, 15, 2.0},
      {"51 last", 51, 1, 0.0, 0.2, 24, 0.24},
      {"52 step", 52, 1, 0.0, 0.0, 3, 0.015},
  };
  for (const Case& c : cases) {
    SoilModelCurveDeflections y{};
    y.fill(-1.0);
    ComputeSoilModelCurveYPoints(c.code, c.loadType, 1.0, c.depth, c.reference, y);
    EXPECT_EQ(y[0], 0.0) << c.name;
    EXPECT_NEAR(y[static_cast<std::size_t>(c.index)], c.y, 1e-15) << c.name;
    for (int k = 1; k < kSoilModelCurvePoints; ++k) EXPECT_GT(y[k], y[k - 1]) << c.name;
  }
  SoilModelCurveDeflections y{};
  y.fill(-1.0);
  ComputeSoilModelCurveYPoints(34, 1, 1.0, 0.0, 0.01, y);
  EXPECT_EQ(y[0], -1.0);

  // The curves on their tables: 21 static passes 50, 72, 100 at entries 5,
  // 13, 14; 42 reaches 80 and 100 at entries 1 and 21; 44 (yref = yo)
  // gives Pu at 3, Pu/2 at 4 and 0.1 Pu at 10 yo.
  SoilModelCurveInputs clay = Inputs(100.0, 0.01);
  ComputeSoilModelCurveYPoints(21, 1, 1.0, 0.0, 0.01, y);
  EXPECT_NEAR(Curve(21, clay, y[5]), 50.0, 1e-9);
  EXPECT_NEAR(Curve(21, clay, y[13]), 72.0, 1e-9);
  EXPECT_NEAR(Curve(21, clay, y[14]), 100.0, 1e-9);
  SoilModelCurveInputs strong = Inputs(100.0, 0.0004);
  ComputeSoilModelCurveYPoints(42, 1, 1.0, 0.0, 0.0004, y);
  EXPECT_NEAR(Curve(42, strong, y[1]), 80.0, 1e-9);
  EXPECT_NEAR(Curve(42, strong, y[21]), 100.0, 1e-9);
  SoilModelCurveInputs softening = Inputs(100.0, 0.0);
  softening.Modulus = 1000.0;
  const double yo = 100.0 / 650.0;
  ComputeSoilModelCurveYPoints(44, 1, 1.0, 0.0, yo, y);
  EXPECT_NEAR(Curve(44, softening, y[10]), 100.0, 1e-9);
  EXPECT_NEAR(Curve(44, softening, y[15]), 50.0, 1e-9);
  EXPECT_NEAR(Curve(44, softening, y[20]), 10.0, 1e-9);
}

// The springs of each element at its mid-length deflection. Undeflected:
// p(yt) / yt; API soft clay (yt = 0.001) gives 0.5 Pu (0.1)/0.001 = 5000,
// the elastic code its modulus, air nothing. Deflected 0.05 m, the soft clay
// lies on its third line: secant (72 + 28 x 0.4) / 0.05 = 1664, tangent
// 0.28 Pu / (5 yref) = 560.
TEST(TwoDigitSoilCurvesTest, ElementSprings) {
  const int n = 3;
  std::vector<PyMaterialParameters> record(n);
  record[0][5] = 21;
  record[1][5] = 52;
  record[1][3] = 300.0;
  record[2][5] = 11;
  std::vector<double> z = {0.5, 1.5, 2.5}, nodes = {0.0, 1.0, 2.0, 3.0};
  std::vector<double> pu(n, 100.0), pc(n, 100.0), yref(n, 0.01), ei(n, 1e6);
  std::vector<double> u(2 * n + 2, 0.0), tangent(n, 7.0), secant(n, 7.0);
  ElementSoilSpringInputs in;
  in.ElementCount = n;
  in.ElementDepth = z;
  in.NodeDepth = nodes;
  in.Record = record;
  in.Ultimate = pu;
  in.Second = pc;
  in.Reference = yref;
  in.Diameter = 1.0;
  in.BendingStiffness = ei;
  in.Displacement = u;
  EvaluateElementSoilSprings(in, tangent, secant);
  EXPECT_NEAR(tangent[0], 5000.0, 1e-9);
  EXPECT_NEAR(secant[0], 5000.0, 1e-9);
  EXPECT_NEAR(tangent[1], 300.0, 1e-9);
  EXPECT_NEAR(secant[1], 300.0, 1e-9);
  EXPECT_EQ(tangent[2], 0.0);
  EXPECT_EQ(secant[2], 0.0);

  u[0] = 0.05;
  u[2] = 0.05;
  EvaluateElementSoilSprings(in, tangent, secant);
  EXPECT_NEAR(secant[0], 1664.0, 1e-9);
  EXPECT_NEAR(tangent[0], 560.0, 1e-6);
}

}  // namespace
}  // namespace quelmar
