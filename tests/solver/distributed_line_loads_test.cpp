#include "solver/distributed_line_loads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quelmar {
namespace {

// Consistent nodal loads by integration: f_k = integral of q N_k dz with the
// cubic Hermite shape functions of (y_i, y'_i, y_j, y'_j), y' = dy/dz,
// q varying linearly from q1 to q2; five-point Gauss, exact for this degree.
std::vector<double> Integrated(double length, double q1, double q2) {
  const double xg[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                        0.9061798459386640};
  const double wg[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                        0.4786286704993665, 0.2369268850561891};
  std::vector<double> f(4, 0.0);
  for (int g = 0; g < 5; ++g) {
    const double s = 0.5 * (xg[g] + 1.0);
    const double q = q1 + (q2 - q1) * s;
    const double n[4] = {1.0 - 3.0 * s * s + 2.0 * s * s * s,
                         length * (s - 2.0 * s * s + s * s * s), 3.0 * s * s - 2.0 * s * s * s,
                         length * (-s * s + s * s * s)};
    for (int k = 0; k < 4; ++k) f[k] += 0.5 * wg[g] * q * n[k] * length;
  }
  return f;
}

// Four elements of 2 m (nodes at 0, 2, 4, 6, 8 m).
struct Profile {
  static constexpr int kN = 4;
  std::vector<double> depth = {0.0, 2.0, 4.0, 6.0, 8.0};
  std::vector<double> values = std::vector<double>(kN + 1, 0.0);
  std::vector<double> result = std::vector<double>(2 * kN + 2, 7.0);
};

// A uniform 10 kN/m over the whole pile: q L / 2 at the element ends and
// moments +q L^2 / 12 above, -q L^2 / 12 below, cancelling at inner nodes.
TEST(DistributedLineLoadsTest, UniformLoad) {
  Profile p;
  p.values.assign(Profile::kN + 1, 10.0);
  const std::vector<int> nodes = {1, 2, 3, 4, 5};
  DistributeLateralLoadProfile(Profile::kN, p.depth, nodes, p.values, p.result);
  EXPECT_NEAR(p.result[0], 10.0, 1e-12);
  EXPECT_NEAR(p.result[1], 10.0 * 4.0 / 12.0, 1e-12);
  for (int i = 1; i < Profile::kN; ++i) {
    EXPECT_NEAR(p.result[2 * i], 20.0, 1e-12);
    EXPECT_NEAR(p.result[2 * i + 1], 0.0, 1e-12);
  }
  EXPECT_NEAR(p.result[8], 10.0, 1e-12);
  EXPECT_NEAR(p.result[9], -10.0 * 4.0 / 12.0, 1e-12);
}

// A load that changes sign along an element is integrated like any other:
// q = 30 - 10 z gives +30, +10, -10, -30 at the nodes 0..6 m. Every element
// within the listed depths matches the integral.
TEST(DistributedLineLoadsTest, SignChangeIsIntegrated) {
  Profile p;
  for (int i = 0; i <= Profile::kN; ++i) p.values[i] = 30.0 - 10.0 * p.depth[i];
  const std::vector<int> nodes = {1, 2, 3, 4};  // 0..6 m
  DistributeLateralLoadProfile(Profile::kN, p.depth, nodes, p.values, p.result);
  std::vector<double> expected(2 * Profile::kN + 2, 0.0);
  for (int e = 0; e < 3; ++e) {
    const std::vector<double> f = Integrated(2.0, p.values[e], p.values[e + 1]);
    for (int k = 0; k < 4; ++k) expected[2 * e + k] += f[k];
  }
  for (int r = 0; r < 2 * Profile::kN + 2; ++r) EXPECT_NEAR(p.result[r], expected[r], 1e-12) << r;
  // The middle element (+10 to -10) carries no net force but a moment pair.
  const std::vector<double> middle = Integrated(2.0, 10.0, -10.0);
  EXPECT_NEAR(middle[0] + middle[2], 0.0, 1e-12);
  EXPECT_GT(std::fabs(middle[1]), 0.1);
  // The element below the last listed depth takes nothing: node 5 is bare.
  EXPECT_EQ(p.result[8], 0.0);
  EXPECT_EQ(p.result[9], 0.0);
}

// A load rising from 0 at a listed node is a triangle on that element, and
// elements above the first listed depth take nothing.
TEST(DistributedLineLoadsTest, TriangleAndUnlistedElements) {
  Profile p;
  p.values[1] = 0.0;
  p.values[2] = 12.0;
  p.values[3] = 24.0;
  const std::vector<int> nodes = {2, 3, 4};  // 2..6 m
  DistributeLateralLoadProfile(Profile::kN, p.depth, nodes, p.values, p.result);
  EXPECT_EQ(p.result[0], 0.0);
  EXPECT_EQ(p.result[1], 0.0);
  // Triangle 0 -> 12 over 2 m: L (3 q2) / 20 = 3.6 above, L (7 q2) / 20 = 8.4 below.
  const std::vector<double> t = Integrated(2.0, 0.0, 12.0);
  EXPECT_NEAR(t[0], 3.6, 1e-12);
  EXPECT_NEAR(t[2], 8.4, 1e-12);
  EXPECT_NEAR(p.result[2], t[0], 1e-12);
  EXPECT_NEAR(p.result[3], t[1], 1e-12);

  // Fewer than two listed nodes: nothing.
  const std::vector<int> one = {3};
  DistributeLateralLoadProfile(Profile::kN, p.depth, one, p.values, p.result);
  for (double v : p.result) EXPECT_EQ(v, 0.0);
}

// The capped variant: q = the smaller of F ym + u and F q at each end.
TEST(DistributedLineLoadsTest, CappedProfile) {
  Profile p;
  p.values.assign(Profile::kN + 1, 10.0);
  const std::vector<int> nodes = {1, 2, 3, 4, 5};
  std::vector<double> u(2 * Profile::kN + 2, 0.0);
  std::vector<double> factor(Profile::kN, 0.0), addend(Profile::kN, 0.0);
  DistributeCappedLateralLoadProfile(Profile::kN, p.depth, factor, addend, p.values, u, p.result,
                                     nodes);
  for (double v : p.result) EXPECT_EQ(v, 0.0);

  // Factor 2: the ends 20 kN/m, capped at 2 x 0.01 + 15 = 15.02 where the
  // element's mid deflection is 0.01 (a straight element at 0.01).
  factor.assign(Profile::kN, 2.0);
  addend.assign(Profile::kN, 15.0);
  for (int i = 0; i <= Profile::kN; ++i) u[2 * i] = 0.01;
  DistributeCappedLateralLoadProfile(Profile::kN, p.depth, factor, addend, p.values, u, p.result,
                                     nodes);
  const std::vector<double> f = Integrated(2.0, 15.02, 15.02);
  EXPECT_NEAR(p.result[0], f[0], 1e-12);
  EXPECT_NEAR(p.result[1], f[1], 1e-12);
  EXPECT_NEAR(p.result[2], 2.0 * f[2], 1e-12);
  // A large addend leaves F q: 20 kN/m.
  addend.assign(Profile::kN, 1e6);
  DistributeCappedLateralLoadProfile(Profile::kN, p.depth, factor, addend, p.values, u, p.result,
                                     nodes);
  EXPECT_NEAR(p.result[0], 20.0, 1e-12);
}

}  // namespace
}  // namespace quelmar
