#include "solver/beam_column_assembly.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "solver/banded_solver.h"
#include "energy_matrix.h"

namespace quelmar {
namespace {

using solver_test::EnergyMatrix;

// One element, no restraint: the assembled matrix is the energy matrix of
// bending, foundation and axial force.
TEST(BeamColumnAssemblyTest, ElementMatchesTheEnergyMatrix) {
  const double ei = 2.0e4, k = 3000.0, p = 800.0, l = 1.5;
  const std::vector<double> eiv = {ei}, kv = {k}, z = {0.0, l};
  auto m = std::make_unique<GlobalStiffnessMatrix>();
  AssembleBeamColumnStiffness(eiv, kv, z, 1, *m, 0, 0.0, p);
  const auto expected = EnergyMatrix(ei, k, p, l);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NEAR(m->At(r + 1, c + 1), expected[r][c], 1e-9 * (1.0 + std::fabs(expected[r][c])))
          << r + 1 << "," << c + 1;
}

// Against the exact stability functions of a compressed member (no
// foundation): with phi = L sqrt(P / EI),
//   s = phi (sin phi - phi cos phi) / (2 - 2 cos phi - phi sin phi),
//   s c = phi (phi - sin phi) / (2 - 2 cos phi - phi sin phi),
// K22 = s EI / L, K24 = s c EI / L, K12 = (s + s c) EI / L^2,
// K11 = (2 (s + s c) - phi^2) EI / L^3. The consistent geometric matrix is
// their expansion to first order in P: at P = 5 % of the Euler load the
// two agree to the order of phi^4.
TEST(BeamColumnAssemblyTest, AgreesWithTheStabilityFunctions) {
  const double ei = 1.0e4, l = 2.0;
  const double pEuler = M_PI * M_PI * ei / (l * l);
  const double p = 0.05 * pEuler;
  const double phi = l * std::sqrt(p / ei);
  const double den = 2.0 - 2.0 * std::cos(phi) - phi * std::sin(phi);
  const double s = phi * (std::sin(phi) - phi * std::cos(phi)) / den;
  const double sc = phi * (phi - std::sin(phi)) / den;
  const std::vector<double> eiv = {ei}, kv = {0.0}, z = {0.0, l};
  auto m = std::make_unique<GlobalStiffnessMatrix>();
  AssembleBeamColumnStiffness(eiv, kv, z, 1, *m, 0, 0.0, p);
  // The first neglected terms are below 0.002 phi^4 in every entry.
  const double tol = 0.005 * std::pow(phi, 4) * ei / (l * l * l);
  EXPECT_NEAR(m->At(2, 2), s * ei / l, tol * l * l);
  EXPECT_NEAR(m->At(2, 4), sc * ei / l, tol * l * l);
  EXPECT_NEAR(m->At(1, 2), (s + sc) * ei / (l * l), tol * l);
  EXPECT_NEAR(m->At(1, 1), (2.0 * (s + sc) - phi * phi) * ei / (l * l * l), tol);
  // and both fall below the unloaded values 4, 2, 6, 12 (times EI / L^k).
  EXPECT_LT(m->At(2, 2), 4.0 * ei / l);
  EXPECT_LT(m->At(1, 1), 12.0 * ei / (l * l * l));
}

// With one modulus in every element and no axial force the matrix is that
// of formulation 2 with those moduli at the nodes, no node springs and the
// pile-head condition one higher.
TEST(BeamColumnAssemblyTest, EqualsFormulationTwo) {
  const int n = 5;
  std::vector<double> z, ei(n, 3.0e4), km(n, 2500.0), kn(n + 1, 2500.0), zero(n + 1, 0.0);
  for (int i = 0; i <= n; ++i) z.push_back(0.8 * i);
  std::vector<double> e(n, 3e7), nu(n, 0.3), as(n, 1.0), kappa(n, 1.0);
  PileStructure pile;
  pile.ElementCount = n;
  pile.NodeDepth = z;
  pile.ElementE = e;
  pile.ElementPoisson = nu;
  pile.ElementAs = as;
  pile.ElementShearCoefficient = kappa;
  pile.NodeLateralSpring = zero;
  pile.NodeRotationalSpring = zero;
  pile.HeadRotationalSpring = 1234.0;
  pile.ElementFormulation = kFormulationBernoulliMean;
  auto a = std::make_unique<GlobalStiffnessMatrix>();
  auto b = std::make_unique<GlobalStiffnessMatrix>();
  for (int restraint = 0; restraint <= 4; ++restraint) {
    AssembleBeamColumnStiffness(ei, km, z, n, *a, restraint, 1234.0, 0.0);
    AssembleGlobalStiffness(pile, ei, kn, restraint == 0 ? kHeadFree : restraint + 1, *b);
    for (int r = 1; r <= 2 * n + 2; ++r)
      for (int c = 1; c <= 2 * n + 2; ++c)
        EXPECT_NEAR(a->At(r, c), b->At(r, c), 1e-9 * (1.0 + std::fabs(b->At(r, c))))
            << "restraint " << restraint << " at " << r << "," << c;
  }
  // Restraint 1 holds the head rotation: row and column 2 are a unit vector.
  AssembleBeamColumnStiffness(ei, km, z, n, *a, kBeamColumnRotationFixed, 0.0, 0.0);
  EXPECT_EQ(a->At(2, 2), 1.0);
  EXPECT_EQ(a->At(1, 2), 0.0);
  EXPECT_EQ(a->At(2, 4), 0.0);
}

// One bar: [EA/h + k1, -EA/h; -EA/h, EA/h + k2 + kb] with the mean EA.
TEST(BeamColumnAssemblyTest, AxialBarOfOneElement) {
  const std::vector<double> ea = {1.0e6, 3.0e6}, k = {100.0, 300.0};
  auto m = std::make_unique<GlobalStiffnessMatrix>();
  AssembleAxialBarStiffness(ea, k, 50.0, 4.0, 1, *m);
  EXPECT_EQ(m->EquationCount, 2);
  EXPECT_DOUBLE_EQ(m->At(1, 1), 2.0e6 / 4.0 + 100.0);
  EXPECT_DOUBLE_EQ(m->At(1, 2), -2.0e6 / 4.0);
  EXPECT_DOUBLE_EQ(m->At(2, 2), 2.0e6 / 4.0 + 300.0 + 50.0);
}

// A free bar of 8 elements on a base spring under a head load P shortens by
// P L / EA and the spring gives P / kb; with node springs the total spring
// stiffness is each node's once: a rigid bar (EA huge) on them moves
// P / (sum of springs + kb).
TEST(BeamColumnAssemblyTest, AxialBarAgainstEaOverL) {
  const int n = 8;
  const double length = 12.0, ea = 2.4e6, kb = 5.0e4, p = 600.0;
  std::vector<double> eav(n + 1, ea), springs(n + 1, 0.0), b(n + 1, 0.0), u(n + 1, 0.0);
  b[0] = p;
  auto m = std::make_unique<GlobalStiffnessMatrix>();
  auto work = std::make_unique<BandedSolveWork>();
  AssembleAxialBarStiffness(eav, springs, kb, length, n, *m);
  ASSERT_TRUE(SolveTridiagonalProfileSystem(*m, b, u, n, *work).Solved());
  EXPECT_NEAR(u[0], p * length / ea + p / kb, 1e-12);
  EXPECT_NEAR(u[n], p / kb, 1e-12);
  for (int i = 0; i <= n; ++i)
    EXPECT_NEAR(u[i], p / kb + p * (length - length * i / n) / ea, 1e-12);

  eav.assign(n + 1, 1e15);
  springs.assign(n + 1, 1000.0);
  AssembleAxialBarStiffness(eav, springs, kb, length, n, *m);
  ASSERT_TRUE(SolveTridiagonalProfileSystem(*m, b, u, n, *work).Solved());
  EXPECT_NEAR(u[0], p / (9.0 * 1000.0 + kb), 1e-9);
}

}  // namespace
}  // namespace quelmar
