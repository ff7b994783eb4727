#include "solver/extended_element_forces.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "energy_matrix.h"

namespace quelmar {
namespace {

using solver_test::EnergyMatrix;

TEST(ExtendedElementForcesTest, ForceMatrixIsTheEnergyMatrix) {
  struct Case {
    double ei, k, p, l;
  };
  const Case cases[] = {
      {2.0e4, 3000.0, 800.0, 1.5}, {1.0e5, 0.0, 0.0, 0.5}, {5.0e3, 1.0e4, -200.0, 2.0}};
  for (const Case& c : cases) {
    ElementMatrix m{};
    FormFoundationElementMatrix(c.ei, c.k, c.p, c.l, m);
    const auto expected = EnergyMatrix(c.ei, c.k, c.p, c.l);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col)
        EXPECT_NEAR(m[r][col], expected[r][col], 1e-9 * (1.0 + std::fabs(expected[r][col])))
            << c.ei << " " << c.k << " " << c.p << " at " << r + 1 << "," << col + 1;
  }
  // With k = P = 0 it is the Bernoulli element of the assembly.
  ElementMatrix plain{}, bernoulli{};
  FormFoundationElementMatrix(3.0e4, 0.0, 0.0, 1.2, plain);
  FormElementMatrix(kFormulationBernoulliLumped, 3.0e4, 1.0, 0.3, 1.0, 1.0, 1.2, 0.0, 0.0, 0.0,
                    false, bernoulli);
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 4; ++col) EXPECT_NEAR(plain[r][col], bernoulli[r][col], 1e-9);
}

struct Profiles {
  int n;
  std::vector<double> y, theta, m, v, p;
  explicit Profiles(int elements)
      : n(elements),
        y(n + 1, 7.0),
        theta(n + 1, 7.0),
        m(n + 1, 7.0),
        v(n + 1, 7.0),
        p(n + 1, 7.0) {}
  NodeResultProfiles View() { return NodeResultProfiles{y, theta, m, v, p}; }
};

// A rigid translation w = 0.01 strains no element: with k = 0, P = 0 there
// are no moments or shears; with k = 2000 and no soil movement every node
// shows the soil reaction -k w of its element.
TEST(ExtendedElementForcesTest, RigidTranslation) {
  const int n = 3;
  const std::vector<double> z = {0.0, 1.0, 2.5, 4.0}, s(n + 1, 0.0), ei(n, 1e5);
  std::vector<double> u(2 * n + 2, 0.0);
  for (int i = 0; i <= n; ++i) u[2 * i] = 0.01;
  {
    Profiles r(n);
    const std::vector<double> k(n, 0.0);
    ComputeElementEndForcesWithFoundation(n, z, u, s, k, ei, 0.0, r.View());
    for (int i = 0; i <= n; ++i) {
      EXPECT_NEAR(r.m[i], 0.0, 1e-12);
      EXPECT_NEAR(r.v[i], 0.0, 1e-12);
      EXPECT_EQ(r.y[i], 0.01);
      EXPECT_EQ(r.p[i], 0.0);
    }
  }
  {
    Profiles r(n);
    const std::vector<double> k(n, 2000.0);
    ComputeElementEndForcesWithFoundation(n, z, u, s, k, ei, 0.0, r.View());
    for (int i = 0; i <= n; ++i) EXPECT_NEAR(r.p[i], -20.0, 1e-12);
  }
}

// Constant curvature kappa = 0.002 (y = kappa z^2 / 2, theta = kappa z) with
// k = 0, P = 0. At the upper end of an element F2 = -6 EI/L^2 (kappa L^2/2)
// + 2 EI/L (kappa L) = -EI kappa (relative to that end), so -F2 = EI kappa
// at every node, and the tip's +F4 gives the same; the shear is zero; the
// tip rotation is the tip's own entry.
TEST(ExtendedElementForcesTest, ConstantCurvature) {
  const int n = 4;
  const double kappa = 0.002, ei = 5.0e4;
  std::vector<double> z, u;
  for (int i = 0; i <= n; ++i) {
    const double zi = 0.75 * i;
    z.push_back(zi);
    u.push_back(kappa * zi * zi / 2.0);
    u.push_back(kappa * zi);
  }
  const std::vector<double> s(n + 1, 0.0), k(n, 0.0), eiv(n, ei);
  Profiles r(n);
  ComputeElementEndForcesWithFoundation(n, z, u, s, k, eiv, 0.0, r.View());
  for (int i = 0; i <= n; ++i) {
    EXPECT_NEAR(r.m[i], ei * kappa, 1e-9) << i;
    EXPECT_NEAR(r.v[i], 0.0, 1e-9) << i;
  }
  EXPECT_EQ(r.theta[n], kappa * 3.0);
  EXPECT_EQ(r.y[n], kappa * 9.0 / 2.0);
}

// The soil reaction is k (mean soil movement - mid-length deflection).
TEST(ExtendedElementForcesTest, SoilReactionAtMidLength) {
  const int n = 1;
  const std::vector<double> z = {0.0, 2.0}, s = {0.02, 0.04}, k = {1000.0}, ei = {1e5};
  const std::vector<double> u = {0.01, 0.004, 0.02, 0.0};
  Profiles r(n);
  ComputeElementEndForcesWithFoundation(n, z, u, s, k, ei, 0.0, r.View());
  // ym = 0.015 + (2/8)(0.004) = 0.016; sm = 0.03.
  EXPECT_NEAR(r.p[0], 1000.0 * (0.03 - 0.016), 1e-12);
  EXPECT_NEAR(r.p[1], r.p[0], 1e-15);
}

}  // namespace
}  // namespace quelmar
