#include "solver/load_vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/banded_solver.h"
#include "solver/vector_utils.h"

namespace quelmar {
namespace {

struct SmallPile {
  static constexpr int n = 3;
  std::vector<double> z = {0.0, 0.5, 1.5, 2.5};
  std::vector<double> ei = {4.0e4, 4.0e4, 2.0e4};
  std::vector<double> e = {2.0e8, 2.0e8, 2.0e8};
  std::vector<double> nu = {0.3, 0.3, 0.3};
  std::vector<double> as = {0.02, 0.02, 0.02};
  std::vector<double> kappa = {0.9, 0.9, 0.9};
  std::vector<double> k = {800.0, 2500.0, 4000.0, 6000.0};
  std::vector<double> zero = std::vector<double>(4, 0.0);
  std::vector<double> force = {3.0, 5.0, 0.0, -2.0};
  std::vector<double> moment = {7.0, 0.0, 11.0, 0.0};

  PileStructure Structure(int formulation) const {
    PileStructure s;
    s.ElementCount = n;
    s.NodeDepth = z;
    s.ElementE = e;
    s.ElementPoisson = nu;
    s.ElementAs = as;
    s.ElementShearCoefficient = kappa;
    s.NodeLateralSpring = zero;
    s.NodeRotationalSpring = zero;
    s.AxialForce = 50.0;
    s.ElementFormulation = formulation;
    return s;
  }

  std::vector<double> Load(int formulation, int condition, double v1, double v2,
                           const std::vector<double>& springs) const {
    std::vector<double> f(8, -99.0), spring(8, -99.0);
    GlobalStiffnessMatrix work;
    BuildLoadVector(Structure(formulation), zero, springs, ei, condition, force, moment, zero, v1,
                    v2, zero, spring, f, work);
    return f;
  }
};

TEST(LoadVectorTest, HeadLoadsByCondition) {
  // Nodes 2..4 always carry their applied force and moment; node 1 takes the
  // head values by condition (q1 = 3, m1 = 7).
  const SmallPile pile;
  struct Case {
    int condition;
    double f1, f2;
  };
  const double v1 = 100.0, v2 = -40.0;
  for (const Case& c : {Case{1, v1 + 3.0, v2 + 7.0}, Case{2, v1 + 3.0, 0.0},
                        Case{3, v1 + 3.0, v2 + 7.0}, Case{0, 0.0, 0.0}, Case{9, 0.0, 0.0}}) {
    const std::vector<double> f = pile.Load(1, c.condition, v1, v2, pile.k);
    EXPECT_EQ(f[0], c.f1) << "condition " << c.condition;
    EXPECT_EQ(f[1], c.f2) << "condition " << c.condition;
    const std::vector<double> rest = {5.0, 0.0, 0.0, 11.0, -2.0, 0.0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[i + 2], rest[i]) << "condition " << c.condition;
  }
  // Prescribed head with zero values: no coupling; condition 4 keeps the moment.
  const std::vector<double> f4 = pile.Load(2, 4, 0.0, v2, pile.k);
  EXPECT_EQ(f4[0], 0.0);
  EXPECT_EQ(f4[1], v2);
  EXPECT_EQ(f4[2], 5.0);
  const std::vector<double> f5 = pile.Load(2, 5, 0.0, 0.0, pile.k);
  EXPECT_EQ(f5[0], 0.0);
  EXPECT_EQ(f5[1], 0.0);
  EXPECT_EQ(f5[3], 0.0);
}

TEST(LoadVectorTest, PrescribedHeadSolutionSatisfiesTheUnconstrainedEquations) {
  // With the head rows fixed and the coupling on the right-hand side, the
  // solution u must have u1 = y0 (and u2 = theta0 for condition 5) and satisfy
  // every other row of the full system K0 u = F: rows 3.. the applied loads,
  // and for condition 4 row 2 the head moment. Checked with K0 itself.
  const SmallPile pile;
  const double y0 = 0.012, value2 = -0.004;
  for (int formulation = 1; formulation <= 5; ++formulation) {
    for (int condition : {4, 5}) {
      const PileStructure s = pile.Structure(formulation);
      GlobalStiffnessMatrix k0, k;
      AssembleGlobalStiffness(s, pile.ei, pile.k, 0, k0);
      AssembleGlobalStiffness(s, pile.ei, pile.k, condition, k);
      const std::vector<double> f = pile.Load(formulation, condition, y0, value2, pile.k);
      std::vector<double> u(8), r(8);
      BandedSolveWork work;
      ASSERT_TRUE(SolveSkylineSystem(k, f, u, SmallPile::n, work).Solved());
      EXPECT_NEAR(u[0], y0, 1e-15);
      if (condition == 5) {
        EXPECT_NEAR(u[1], value2, 1e-15);
      }
      MultiplyMatrixVector(k0, u, r, SmallPile::n + 1);
      const double expected[8] = {0, value2, 5.0, 0.0, 0.0, 11.0, -2.0, 0.0};
      for (int row = (condition == 4 ? 2 : 3); row <= 8; ++row)
        EXPECT_NEAR(r[row - 1], expected[row - 1], 1e-8)
            << "formulation " << formulation << " condition " << condition << " row " << row;
    }
  }
}

TEST(LoadVectorTest, CouplingFollowsTheSpringsOfTheConsistentFormulations) {
  // K0(3,1) and friends hold soil terms in formulations 2, 3 and 5 only, so
  // only there do other springs change the coupling; the matrix assembled for
  // an iteration and its coupling come from the same springs.
  const SmallPile pile;
  std::vector<double> soft = pile.k;
  soft[0] = 10.0;
  soft[1] = 20.0;
  for (int formulation = 1; formulation <= 5; ++formulation) {
    const std::vector<double> a = pile.Load(formulation, 5, 0.01, 0.002, pile.k);
    const std::vector<double> b = pile.Load(formulation, 5, 0.01, 0.002, soft);
    const bool consistent = formulation == 2 || formulation == 3 || formulation == 5;
    EXPECT_EQ(a[2] != b[2], consistent) << "formulation " << formulation;

    GlobalStiffnessMatrix k;
    HeadCoupling coupling;
    AssembleStiffnessAndHeadCoupling(pile.Structure(formulation), pile.ei, soft, 5, 0.01, 0.002, k,
                                     coupling);
    std::vector<double> applied(8), rhs(8);
    BuildAppliedLoads(SmallPile::n, 5, pile.force, pile.moment, 0.01, 0.002, applied);
    AddHeadCoupling(SmallPile::n, applied, coupling, rhs);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rhs[i], b[i]) << "formulation " << formulation;
    EXPECT_EQ(k.At(1, 1), 1.0);
    EXPECT_EQ(k.At(1, 3), 0.0);
    EXPECT_EQ(k.At(2, 4), 0.0);
  }
}

TEST(LoadVectorTest, SpringForcesAreProducedButNotAdded) {
  // Soil force of node i: clamp(a_i b_i, -pu_i, pu_i) x tributary length
  // (0.25, 0.75, 1.0, 0.5 m).
  const SmallPile pile;
  const std::vector<double> a = {1000.0, 1000.0, 1000.0, 1000.0};
  const std::vector<double> b = {0.01, -0.02, 0.5, 0.0};
  const std::vector<double> pu = {50.0, 50.0, 50.0, 50.0};
  std::vector<double> f(8), spring(8);
  GlobalStiffnessMatrix work;
  BuildLoadVector(pile.Structure(1), a, pile.k, pile.ei, 1, pile.force, pile.moment, b, 10.0, 0.0,
                  pu, spring, f, work);
  const double expected[8] = {10.0 * 0.25, 0, -20.0 * 0.75, 0, 50.0 * 1.0, 0, 0.0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(spring[i], expected[i]);
  EXPECT_EQ(f[0], 13.0);
}

}  // namespace
}  // namespace quelmar
