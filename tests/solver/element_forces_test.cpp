#include "solver/element_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "solver/banded_solver.h"
#include "solver/load_vector.h"

namespace quelmar {
namespace {

// A uniform linear-elastic pile: n equal elements, one EI, one soil modulus
// k at every node, solved directly (one assembly, one solution).
struct LinearPile {
  int n;
  std::vector<double> z, ei, e, nu, as, kappa, k, zeroNodes, force, moment;
  std::vector<double> u, deflection, rotation, bendingMoment, shear, reaction;

  LinearPile(int elements, double length, double eiValue, double kValue)
      : n(elements),
        z(elements + 1),
        ei(elements, eiValue),
        e(elements, 2.0e8),
        nu(elements, 0.3),
        as(elements, 1.0e6),  // shear-rigid for formulations 4 and 5
        kappa(elements, 1.0),
        k(elements + 1, kValue),
        zeroNodes(elements + 1, 0.0),
        force(elements + 1, 0.0),
        moment(elements + 1, 0.0),
        u(2 * elements + 2),
        deflection(elements + 1),
        rotation(elements + 1),
        bendingMoment(elements + 1),
        shear(elements + 1),
        reaction(elements + 1) {
    for (int i = 0; i <= n; ++i) z[i] = length * i / n;
  }

  PileStructure Structure(int formulation) const {
    PileStructure s;
    s.ElementCount = n;
    s.NodeDepth = z;
    s.ElementE = e;
    s.ElementPoisson = nu;
    s.ElementAs = as;
    s.ElementShearCoefficient = kappa;
    s.NodeLateralSpring = zeroNodes;
    s.NodeRotationalSpring = zeroNodes;
    s.ElementFormulation = formulation;
    return s;
  }

  // Head values as the solver receives them (value 2 already sign-reversed).
  void Solve(int formulation, int condition, double value1, double value2) {
    const PileStructure s = Structure(formulation);
    GlobalStiffnessMatrix m, work;
    std::vector<double> f(2 * n + 2), springForces(2 * n + 2);
    AssembleGlobalStiffness(s, ei, k, condition, m);
    BuildLoadVector(s, zeroNodes, k, ei, condition, force, moment, zeroNodes, value1, value2,
                    zeroNodes, springForces, f, work);
    BandedSolveWork solve;
    ASSERT_TRUE(SolveSkylineSystem(m, f, u, n, solve).Solved());
    ComputeElementEndForces(s, u, zeroNodes, k, ei,
                            {deflection, rotation, bendingMoment, shear, reaction});
  }

  double MaxAbsMoment() const {
    double v = 0.0;
    for (double m : bendingMoment) v = std::max(v, std::fabs(m));
    return v;
  }
};

// Hetényi, beams on elastic foundation, semi-infinite beam with lambda =
// (k / 4EI)^(1/4). With z the depth, y' = dy/dz and M = EI y'' (the sign the
// end forces give: M_i = -F2):
//  free head, shear H:   y = (2 H lambda / k) e^(-lz) cos lz,
//                        M = (H / lambda) e^(-lz) sin lz; M max at lz = pi/4:
//                        e^(-pi/4) sin(pi/4) H / lambda = 0.3224 H / lambda, M(0) = 0;
//  free head, moment M0: y = (2 M0 lambda^2 / k) e^(-lz)(cos lz - sin lz),
//                        M = M0 e^(-lz)(cos lz + sin lz), max M0 at the head;
//                        the solver receives the moment sign-reversed (-M0);
//  fixed head, shear H:  y = (H lambda / k) e^(-lz)(cos lz + sin lz),
//                        M = -(H / 2 lambda) e^(-lz)(cos lz - sin lz), max at the head.
// A pile of lambda L = 8 is long (end effects ~ e^-8); lambda h = 0.04 is fine.
TEST(ElementForcesTest, LongElasticPileMatchesHetenyi) {
  const double ei = 1.0e6, k = 1.0e4;
  const double lambda = std::pow(k / (4.0 * ei), 0.25);
  const double length = 8.0 / lambda;
  const double h = 100.0, m0 = 500.0;
  const double peak = std::exp(-std::numbers::pi / 4) * std::sin(std::numbers::pi / 4);
  for (int formulation : {1, 2, 3, 4, 5}) {
    LinearPile pile(200, length, ei, k);
    SCOPED_TRACE(formulation);

    pile.Solve(formulation, kHeadFree, h, 0.0);
    EXPECT_NEAR(pile.deflection[0], 2 * h * lambda / k, 0.005 * 2 * h * lambda / k);
    EXPECT_NEAR(pile.MaxAbsMoment(), peak * h / lambda, 0.005 * peak * h / lambda);
    EXPECT_NEAR(pile.bendingMoment[0], 0.0, 1e-6 * h / lambda);
    // The head shear is H where the soil acts along the elements; a lumped
    // formulation puts k h/2 y_1 of it into the head node's own spring.
    const double headSpring =
        (formulation == 1 || formulation == 4) ? k * (pile.z[1] / 2) * pile.deflection[0] : 0.0;
    EXPECT_NEAR(pile.shear[0], h - headSpring, 0.005 * h);

    pile.Solve(formulation, kHeadFree, 0.0, -m0);
    EXPECT_NEAR(pile.deflection[0], 2 * m0 * lambda * lambda / k,
                0.005 * 2 * m0 * lambda * lambda / k);
    EXPECT_NEAR(pile.bendingMoment[0], m0, 0.005 * m0);
    EXPECT_NEAR(pile.MaxAbsMoment(), m0, 0.005 * m0);

    pile.Solve(formulation, kHeadRotationFixed, h, 0.0);
    EXPECT_NEAR(pile.deflection[0], h * lambda / k, 0.005 * h * lambda / k);
    EXPECT_EQ(pile.rotation[0], 0.0);
    EXPECT_NEAR(pile.bendingMoment[0], -h / (2 * lambda), 0.005 * h / (2 * lambda));
    EXPECT_NEAR(pile.MaxAbsMoment(), h / (2 * lambda), 0.005 * h / (2 * lambda));
    // The soil reaction opposes the deflection: p = -k y.
    EXPECT_DOUBLE_EQ(pile.reaction[10], -k * pile.deflection[10]);
  }
}

TEST(ElementForcesTest, CantileverWithoutSpringsFollowsBeamTheory) {
  // Head clamped (condition 5 with zero prescribed values), no soil. Tip
  // force Q: y_tip = Q L^3 / 3EI, theta_tip = Q L^2 / 2EI, M(z) = Q (L - z),
  // constant shear. Tip moment T: y_tip = T L^2 / 2EI, M = T everywhere (the
  // tip moment F4 equals the moment just above it). The cubic element is
  // exact at the nodes for end loads.
  const int n = 8;
  const double length = 4.0, ei = 5.0e4, q = 30.0, t = 12.0;
  for (int formulation : {1, 2, 3}) {
    LinearPile pile(n, length, ei, 0.0);
    pile.force[n] = q;
    pile.Solve(formulation, kHeadDeflectionAndRotation, 0.0, 0.0);
    EXPECT_NEAR(pile.deflection[n], q * length * length * length / (3 * ei), 1e-10);
    EXPECT_NEAR(pile.rotation[n], q * length * length / (2 * ei), 1e-10);
    for (int i = 0; i <= n; ++i) {
      EXPECT_NEAR(pile.bendingMoment[i], q * (length - pile.z[i]), 1e-9) << "node " << i + 1;
      EXPECT_NEAR(pile.shear[i], -q, 1e-9) << "node " << i + 1;
    }

    LinearPile bent(n, length, ei, 0.0);
    bent.moment[n] = t;
    bent.Solve(formulation, kHeadDeflectionAndRotation, 0.0, 0.0);
    EXPECT_NEAR(bent.deflection[n], t * length * length / (2 * ei), 1e-12);
    for (int i = 0; i <= n; ++i) EXPECT_NEAR(bent.bendingMoment[i], t, 1e-9) << "node " << i + 1;
  }
}

TEST(ElementForcesTest, RigidTranslationAndSoilMovement) {
  // A rigid translation (y = 0.01, theta = 0), P = 0, lumped formulation:
  // no bending, no shear but at the tip, where the shear is the tip's soil
  // reaction over half the last element. The soil reaction is k (s - y).
  const int n = 3;
  LinearPile pile(n, 3.0, 1.0e5, 2000.0);
  std::vector<double> u(2 * n + 2, 0.0), movement = {0.0, 0.02, 0.01, 0.0};
  for (int i = 0; i <= n; ++i) u[2 * i] = 0.01;
  for (int formulation : {1, 4}) {
    ComputeElementEndForces(
        pile.Structure(formulation), u, movement, pile.k, pile.ei,
        {pile.deflection, pile.rotation, pile.bendingMoment, pile.shear, pile.reaction});
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(pile.bendingMoment[i], 0.0, 1e-9);
      EXPECT_NEAR(pile.shear[i], 0.0, 1e-9);
    }
    EXPECT_NEAR(pile.bendingMoment[n], 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(pile.reaction[0], 2000.0 * (0.0 - 0.01));
    EXPECT_DOUBLE_EQ(pile.reaction[1], 2000.0 * (0.02 - 0.01));
    EXPECT_DOUBLE_EQ(pile.shear[n], pile.reaction[n] * 1.0 / 2.0);  // last element 1 m
  }
  // A null-material node (k = 0) has no reaction whatever its deflection.
  pile.k[2] = 0.0;
  ComputeElementEndForces(
      pile.Structure(1), u, movement, pile.k, pile.ei,
      {pile.deflection, pile.rotation, pile.bendingMoment, pile.shear, pile.reaction});
  EXPECT_EQ(pile.reaction[2], 0.0);
}

}  // namespace
}  // namespace quelmar
