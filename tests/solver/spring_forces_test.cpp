#include "solver/spring_forces.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmar {
namespace {

TEST(SpringForcesTest, ForcesAreCappedAtTheUltimateResistanceTimesTributaryLength) {
  // Uniform mesh of 2 m elements: tributary lengths 1, 2, 2, 2, 1 m.
  const int n = 4;
  const std::vector<double> z = {0.0, 2.0, 4.0, 6.0, 8.0};
  struct Case {
    double modulus, deflection, pu, soilForcePerLength;
  };
  const Case cases[] = {
      {1000.0, 0.01, 20.0, 10.0},    // inside the bounds
      {1000.0, 0.02, 20.0, 20.0},    // exactly +pu: unchanged
      {1000.0, -0.02, 20.0, -20.0},  // exactly -pu: unchanged
      {1000.0, 0.5, 20.0, 20.0},     // beyond +pu: the bound
      {3000.0, -0.5, 20.0, -20.0},   // beyond -pu: the bound with its sign
  };
  std::vector<double> a, b, pu;
  for (const Case& c : cases) {
    a.push_back(c.modulus);
    b.push_back(c.deflection);
    pu.push_back(c.pu);
  }
  std::vector<double> f(10, -1.0);
  ComputeSpringForces(n, z, a, pu, b, f);
  const double tributary[5] = {1.0, 2.0, 2.0, 2.0, 1.0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(f[2 * i], cases[i].soilForcePerLength * tributary[i]) << "node " << i + 1;
    EXPECT_EQ(f[2 * i + 1], 0.0);
  }
  // pu = 0 gives no force whatever the modulus and deflection; the two
  // factors may come in either order.
  const std::vector<double> zero(5, 0.0);
  ComputeSpringForces(n, z, a, zero, b, f);
  for (double v : f) EXPECT_EQ(v, 0.0);
  std::vector<double> swapped(10);
  ComputeSpringForces(n, z, b, pu, a, swapped);
  ComputeSpringForces(n, z, a, pu, b, f);
  EXPECT_EQ(swapped, f);
  EXPECT_DOUBLE_EQ(NodeTributaryLength(n, z, 3), 2.0);
}

TEST(SpringForcesTest, CurveSecantInterpolation) {
  // Curve (0.001, 100), (0.003, 200), (0.01, 250).
  const std::vector<double> x = {0.001, 0.003, 0.01};
  const std::vector<double> v = {100.0, 200.0, 250.0};
  struct Case {
    double at, value, secant;
  };
  const Case cases[] = {
      {0.0005, 50.0, 1.0e5},    // on the line from the origin to point 1
      {0.001, 100.0, 1.0e5},    // at point 1 (x_1 >= x)
      {0.002, 150.0, 75000.0},  // halfway between points 1 and 2
      {0.02, 250.0, 12500.0},   // level beyond the last point
      {0.0, 1.0e-4, 1.0e5},     // raised to 1e-9: the initial slope
  };
  for (const Case& c : cases) {
    double value = -1.0, secant = -1.0;
    InterpolateCurveSecant(3, x, v, c.at, value, secant);
    EXPECT_NEAR(value, c.value, 1e-9 * c.value) << c.at;
    EXPECT_NEAR(secant, c.secant, 1e-9 * c.secant) << c.at;
  }
  double value = -1.0, secant = -1.0;
  InterpolateCurveSecant(1, x, v, 0.004, value, secant);  // one point: level beyond it
  EXPECT_DOUBLE_EQ(value, 100.0);
  EXPECT_DOUBLE_EQ(secant, 100.0 / 0.004);
}

TEST(SpringForcesTest, SecantBendingStiffnessByOption) {
  // Six 1 m elements whose rotations give element e the curvature listed
  // (curvature = theta_(e+1) - theta_e over 1 m).
  // EI = 1024, Mp = 2: Mp / EI = 2^-9 exactly.
  const int n = 6;
  const std::vector<double> z = {0, 1, 2, 3, 4, 5, 6};
  const double mpCurvature = 1.0 / 512.0;
  const double curvature[6] = {0.0, mpCurvature, -0.01, 0.0, 0.002, 0.5};
  std::vector<double> u(14, 0.0);
  for (int e = 0; e < n; ++e) u[2 * e + 3] = u[2 * e + 1] + curvature[e];
  const std::vector<double> ei(6, 1024.0), mp(6, 2.0);
  const std::vector<int> option = {2, 2, 2, 3, 3, 3};
  // Moment-curvature rows of length R = 4: (0.001, 1.5), (0.004, 3.0).
  const int r = 4;
  std::vector<double> kx(6 * r, 0.0), km(6 * r, 0.0);
  for (int e = 0; e < 6; ++e) {
    kx[e * r] = 0.001;
    km[e * r] = 1.5;
    kx[e * r + 1] = 0.004;
    km[e * r + 1] = 3.0;
  }
  const std::vector<int> count = {2, 2, 2, 2, 2, 2};
  std::vector<double> result(6, -1.0);
  ComputeSecantBendingStiffness(n, z, ei, option, mp, count, kx, km, r, u, result);
  EXPECT_EQ(result[0], 1024.0);               // option 2 at zero curvature
  EXPECT_EQ(result[1], 1024.0);               // option 2 exactly at Mp / EI
  EXPECT_DOUBLE_EQ(result[2], 2.0 / 0.01);    // beyond: Mp / |curvature|
  EXPECT_DOUBLE_EQ(result[3], 1.5 / 0.001);   // option 3 at zero: initial slope
  EXPECT_NEAR(result[4], 2.0 / 0.002, 1e-9);  // between the points: M = 2.0
  EXPECT_DOUBLE_EQ(result[5], 3.0 / 0.5);     // beyond the last point: M_last / c

  // Option 1 is the elastic value; any other option, and option 3 without
  // points, leaves 0.
  const std::vector<int> other = {1, 0, 4, 3, 1, 1};
  const std::vector<int> noPoints = {2, 2, 2, 0, 2, 2};
  ComputeSecantBendingStiffness(n, z, ei, other, mp, noPoints, kx, km, r, u, result);
  EXPECT_EQ(result[0], 1024.0);
  EXPECT_EQ(result[1], 0.0);
  EXPECT_EQ(result[2], 0.0);
  EXPECT_EQ(result[3], 0.0);
  EXPECT_EQ(result[5], 1024.0);
}

}  // namespace
}  // namespace quelmar
