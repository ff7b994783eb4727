#include "solver/load_transfer_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quelmar {
namespace {

double Shaft(int type, int set, double d, double s, double tmax, double w) {
  double t = -1.0;
  EvaluateShaftLoadTransfer(type, set, d, s, tmax, w, t);
  return t;
}

double Toe(int type, int set, double d, double a, double s, double q, double w) {
  double v = -1.0;
  EvaluateToeLoadTransfer(type, set, d, a, s, q, w, v);
  return v;
}

// API RP 2A t-z of clay, as printed: t / tmax = 0.30, 0.50, 0.75, 0.90,
// 1.00 at z / D = 0.0016, 0.0031, 0.0057, 0.0080, 0.0100, falling to the
// residual 0.90 at 0.0200 and beyond (D = 1 m, tmax = 50).
TEST(LoadTransferCurvesTest, ApiClayShaftPoints) {
  const double points[][2] = {{0.0016, 0.30}, {0.0031, 0.50}, {0.0057, 0.75}, {0.0080, 0.90},
                              {0.0100, 1.00}, {0.0150, 0.95}, {0.0200, 0.90}, {0.0500, 0.90}};
  for (const auto& p : points)
    EXPECT_NEAR(Shaft(2, 1, 1.0, 0.0, 50.0, p[0]), 50.0 * p[1], 1e-12) << "z/D " << p[0];
  // Straight between the points: halfway from 0.0031 to 0.0057.
  EXPECT_NEAR(Shaft(2, 1, 1.0, 0.0, 50.0, 0.0044), 50.0 * 0.625, 1e-12);
  // Only |w| counts, and z is w / D.
  EXPECT_NEAR(Shaft(2, 1, 2.0, 0.0, 50.0, -0.02), 50.0, 1e-12);
}

// API sand: the full shaft resistance at 0.1 in (0.00254 m), linear before.
TEST(LoadTransferCurvesTest, ApiSandShaft) {
  EXPECT_NEAR(Shaft(3, 1, 1.0, 0.0, 40.0, 0.00127), 20.0, 1e-12);
  EXPECT_NEAR(Shaft(3, 1, 1.0, 0.0, 40.0, 0.00254), 40.0, 1e-12);
  EXPECT_EQ(Shaft(3, 1, 1.0, 0.0, 40.0, 0.1), 40.0);
}

// API Q-z, as printed: q / Q = 0.25, 0.50, 0.75, 0.90, 1.00 at z / D =
// 0.002, 0.013, 0.042, 0.073, 0.100, for every soil type with a curve.
TEST(LoadTransferCurvesTest, ApiToePoints) {
  const double points[][2] = {{0.002, 0.25}, {0.013, 0.50}, {0.042, 0.75},
                              {0.073, 0.90}, {0.100, 1.00}, {0.300, 1.00}};
  for (int type : {2, 3, 4}) {
    for (const auto& p : points)
      EXPECT_NEAR(Toe(type, 1, 1.0, 0.0, 0.0, 800.0, p[0]), 800.0 * p[1], 1e-9)
          << "type " << type << " z/D " << p[0];
  }
}

// The other curve set: the polynomial and hyperbolic curves at their joins.
TEST(LoadTransferCurvesTest, AlternativeCurves) {
  // Clay shaft: the straight start and the hyperbola meet at x = 0.12
  // (x = 100 w / D); 0.833 tmax beyond x = 2.
  const double atJoin = 0.12 / (0.892937 * 0.12 + 0.095155);
  EXPECT_NEAR(Shaft(2, 2, 1.0, 0.0, 1.0, 0.0012), atJoin, 1e-5);
  EXPECT_NEAR(Shaft(2, 2, 1.0, 0.0, 1.0, 0.0012), 4.942975 * 0.12, 1e-5);
  EXPECT_NEAR(Shaft(2, 2, 1.0, 0.0, 1.0, 0.05), 0.833, 1e-12);
  // Sand shaft: the quartic to x = 0.908333, then 0.978112.
  const double x = 0.5;
  EXPECT_NEAR(Shaft(3, 2, 1.0, 0.0, 1.0, 0.005),
              4.15 * x - 7.36 * x * x + 6.34 * x * x * x - 2.16 * x * x * x * x, 1e-12);
  EXPECT_NEAR(Shaft(3, 2, 1.0, 0.0, 1.0, 0.01), 0.978112, 1e-12);
  // Rock shaft, both sets: w / (w / tmax + 2.5 D / (215000 sqrt(s))).
  const double rock = 0.001 / (0.001 / 10.0 + 2.5 / (215000.0 * 2.0));
  EXPECT_NEAR(Shaft(4, 1, 1.0, 4.0, 10.0, 0.001), rock, 1e-12);
  EXPECT_NEAR(Shaft(4, 2, 1.0, 4.0, 10.0, 0.001), rock, 1e-12);
  // Clay toe: the polynomial to x = 6.5 (about 0.98), 0.98 beyond.
  EXPECT_NEAR(Toe(2, 2, 1.0, 0.0, 0.0, 1.0, 0.065), 0.98, 0.01);
  EXPECT_EQ(Toe(2, 2, 1.0, 0.0, 0.0, 1.0, 0.066), 0.98);
  // Sand toe: held at its value of x = 10.
  EXPECT_EQ(Toe(3, 2, 1.0, 0.0, 0.0, 1.0, 0.2), Toe(3, 2, 1.0, 0.0, 0.0, 1.0, 0.1));
  // Rock toe: 860000 w sqrt(s) A / (0.91 pi D), at most Q.
  EXPECT_NEAR(Toe(4, 2, 1.0, 2.0, 9.0, 1e9, 0.001), 860000.0 * 0.001 * 3.0 * 2.0 / (0.91 * M_PI),
              1e-6);
  EXPECT_EQ(Toe(4, 2, 1.0, 2.0, 9.0, 500.0, 0.5), 500.0);
}

TEST(LoadTransferCurvesTest, TypesWithoutTransfer) {
  EXPECT_EQ(Shaft(1, 1, 1.0, 0.0, 50.0, 0.01), 0.0);
  EXPECT_EQ(Toe(1, 2, 1.0, 0.0, 0.0, 50.0, 0.01), 0.0);
  for (int type : {0, 5}) {
    EXPECT_EQ(Shaft(type, 1, 1.0, 0.0, 50.0, 0.01), -1.0);
    double q = -1.0;
    EvaluateToeLoadTransfer(type, 1, 1.0, 0.0, 0.0, 50.0, 0.01, q);
    EXPECT_EQ(q, -1.0);
  }
}

// Springs: linear up to 0.001 D, where the clay curve has reached
// t / tmax = 187.5 x 0.001 = 0.1875; beyond it the secant t / w and the
// slope of the straight piece the displacement lies on.
TEST(LoadTransferCurvesTest, AxialSprings) {
  const int n = 3;  // nodes 0..3, the toe at node 3
  std::vector<int> type = {1, 2, 3, 2};
  std::vector<double> strength(n + 1, 0.0), tmax(n + 1, 50.0), w(n + 1, 0.0);
  std::vector<double> tangent(n + 1, 7.0), secant(n + 1, 7.0);
  AxialLoadTransferInputs in;
  in.ElementCount = n;
  in.Type = type;
  in.Diameter = 1.0;
  in.Strength = strength;
  in.ShaftResistance = tmax;
  in.ToeResistance = 800.0;
  in.Displacement = w;
  AxialLoadTransferSprings out;
  out.ShaftTangent = tangent;
  out.ShaftSecant = secant;
  EvaluateAxialLoadTransferSprings(in, out);
  EXPECT_EQ(tangent[0], 0.0);
  EXPECT_EQ(secant[0], 0.0);
  EXPECT_NEAR(tangent[1], 50.0 * 0.1875 / 0.001, 1e-6);
  EXPECT_NEAR(secant[1], 50.0 * 0.1875 / 0.001, 1e-6);
  EXPECT_NEAR(secant[2], 50.0 * 393.70078740157476, 1e-6);  // sand line
  // Q-z at 0.001 D: 125 x 0.001 = 0.125 Q.
  EXPECT_NEAR(out.ToeSecant, 800.0 * 0.125 / 0.001, 1e-6);
  EXPECT_NEAR(out.ToeTangent, 800.0 * 0.125 / 0.001, 1e-6);

  // Clay node at z/D = 0.004 (third piece, slope 96.15 tmax); toe at
  // 0.02 (slope 8.62 Q).
  w[1] = -0.004;
  w[3] = 0.02;
  EvaluateAxialLoadTransferSprings(in, out);
  EXPECT_NEAR(secant[1], 50.0 * (96.15384615384616 * 0.004 + 0.20192307692307693) / 0.004, 1e-6);
  EXPECT_NEAR(tangent[1], 50.0 * 96.15384615384616, 1e-4);
  EXPECT_NEAR(out.ToeTangent, 800.0 * 8.620689655172413, 1e-3);
  EXPECT_NEAR(out.ToeSecant, 800.0 * (8.620689655172413 * 0.02 + 0.3879310344827586) / 0.02, 1e-6);
}

}  // namespace
}  // namespace quelmar
