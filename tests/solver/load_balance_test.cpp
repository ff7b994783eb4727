#include "solver/load_balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "py_curve_sets.h"
#include "solver/balance_bound.h"
#include "solver/load_vector.h"
#include "test_pile.h"

namespace quelmar {
namespace {

using solver_test::LinearSet;

// A 10 m pile of 20 equal elements (D = 1 m, EI = 1e5 kN m2) on linear soil
// p = k y per side, with two struts, a rotational spring and loads along it.
struct BalancePile : solver_test::TestPileArrays {
  static constexpr int kN = 20;
  std::vector<NodePyCurveSet> positive, negative;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, movement, applied, u, secant, s1, s2, s3;
  int formulation = kFormulationBernoulliLumped;
  int condition = kHeadFree;
  double value1 = 0.0, value2 = 0.0, headSpring = 0.0, axial = 0.0;
  std::unique_ptr<LoadStepWorkspace> work = std::make_unique<LoadStepWorkspace>();

  BalancePile(double kPositive, double kNegative) {
    FillUniform(kN, 10.0, 1.0e5, 1.0e4);
    positive.assign(kN + 1, LinearSet(kPositive));
    negative.assign(kN + 1, LinearSet(kNegative));
    pMultiplier.assign(kN + 1, 1.0);
    nodeForce.assign(kN + 1, 0.0);
    nodeMoment.assign(kN + 1, 0.0);
    movement.assign(2 * kN + 2, 0.0);
    applied.assign(2 * kN + 2, 0.0);
    u.assign(2 * kN + 2, 0.0);
    secant.assign(kN + 1, 0.0);
    s1.assign(10, 0.0);
    s2.assign(10, 0.0);
    s3.assign(10, 0.0);
  }

  PileStructure Structure() const {
    PileStructure p = StructureOf(kN);
    p.ElementFormulation = formulation;
    p.HeadRotationalSpring = headSpring;
    p.AxialForce = axial;
    return p;
  }

  LoadBalanceInput Balance() {
    BuildAppliedLoads(kN, condition, nodeForce, nodeMoment, value1, value2, applied);
    LoadBalanceInput in;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.CurveStiffness = ei;
    in.SectionStiffness = ei;
    in.Curves = PileNodeCurves{positive, negative, pMultiplier, 1};
    in.PileHeadCondition = condition;
    in.HeadValue2 = value2;
    in.AppliedLoads = applied;
    in.SoilMovement = movement;
    in.Displacement = u;
    return in;
  }

  // The load phase's own solution (the soil linear: two solutions).
  RunStatus Solve() {
    LoadBalanceInput b = Balance();
    LoadStepInput in;
    in.Pile = b.Pile;
    in.ElementDiameter = diameter;
    in.BendingStiffness = ei;
    in.Curves = b.Curves;
    in.PileHeadCondition = condition;
    in.HeadValue1 = value1;
    in.HeadValue2 = value2;
    in.AppliedLoads = applied;
    in.SoilMovement = movement;
    in.Limits.ConvergenceTolerance = 1e-12;
    LoadStepOutput out;
    out.Displacement = u;
    out.SecantModulus = secant;
    out.Steps = StepArrays{s1, s2, s3};
    IterateLoadStepWithoutSoilMovement(in, out, *work);
    return out.Status;
  }

  LoadBalance Sum() { return ComputeLoadBalance(Balance(), BalanceScratchOf(*work, kN)); }
};

// The solver's own solutions balance to rounding whatever the head holds,
// however the element spreads its soil, with struts, rotational springs and
// an axial load on the deflected pile: a sign or a term missing from the
// sums shows here as a share of order one.
TEST(LoadBalanceTest, SolutionsOfEveryHeadAndFormulationBalance) {
  struct Head {
    int condition;
    double value1, value2;
  };
  const Head heads[] = {{kHeadFree, 100.0, 50.0},
                        {kHeadRotationFixed, 100.0, 0.0},
                        {kHeadRotationalSpring, 100.0, 50.0},
                        {kHeadDeflectionAndMoment, 0.01, 50.0},
                        {kHeadDeflectionAndRotation, 0.01, -0.002}};
  for (const Head& h : heads) {
    for (int formulation = 1; formulation <= 5; ++formulation) {
      SCOPED_TRACE("head " + std::to_string(h.condition) + ", formulation " +
                   std::to_string(formulation));
      BalancePile pile(2.0e4, 2.0e4);
      pile.formulation = formulation;
      pile.condition = h.condition;
      pile.value1 = h.value1;
      pile.value2 = h.value2;
      pile.headSpring = 3.0e4;
      pile.axial = 800.0;
      pile.lateral[4] = 5.0e3;
      pile.lateral[15] = 2.0e3;
      pile.rotational[8] = 4.0e4;
      pile.nodeForce[0] = 7.0;  // left out by a prescribed head
      pile.nodeForce[10] = -30.0;
      pile.nodeMoment[12] = 20.0;
      ASSERT_EQ(pile.Solve(), kRunStatusLoadStepConverged);
      const LoadBalance b = pile.Sum();
      EXPECT_GT(b.ForceScale, 10.0);
      EXPECT_GT(b.MomentScale, 10.0);
      EXPECT_LE(b.ForceShare(), 1e-10) << b.Force;
      EXPECT_LE(b.MomentShare(), 1e-10) << b.Moment;
      EXPECT_TRUE(b.Within(BalanceBound(1e-12)));
      // Half the pile's displacement carries half the loads.
      for (double& v : pile.u) v = v / 2.0;
      EXPECT_FALSE(pile.Sum().Within(0.1));
    }
  }
}

// The sums by hand: a pile at rest with the soil moved 0.01 m beside it. The
// pile stands behind the soil, on the negative side's curve (k = 5e3 kN/m2
// there, 2e4 on the positive side): the soil pushes it with 5e3 x 0.01 = 50
// kN/m over 10 m, 500 kN at 5 m down, 2 500 kN m about the head, however the
// formulation spreads it. A point load of -100 kN at 4 m and a moment of
// 30 kN m at 6 m: 400 kN and 2 130 kN m out of balance.
TEST(LoadBalanceTest, APileAtRestInMovedSoil) {
  for (int formulation = 1; formulation <= 5; ++formulation) {
    SCOPED_TRACE("formulation " + std::to_string(formulation));
    BalancePile pile(2.0e4, 5.0e3);
    pile.formulation = formulation;
    for (int i = 0; i <= BalancePile::kN; ++i) pile.movement[2 * i] = 0.01;
    pile.nodeForce[8] = -100.0;
    pile.nodeMoment[12] = 30.0;
    const LoadBalance b = pile.Sum();
    EXPECT_NEAR(b.Force, 400.0, 1e-9 * 500.0);
    EXPECT_NEAR(b.Moment, 2500.0 - 400.0 + 30.0, 1e-9 * 2500.0);
    EXPECT_NEAR(b.ForceScale, 500.0, 1e-9 * 500.0);
    // (The consistent soil's end moments of each element count by size.)
    EXPECT_NEAR(b.MomentScale, 2500.0, 1e-3 * 2500.0);
    EXPECT_NEAR(b.ForceShare(), 0.8, 1e-9);
    EXPECT_FALSE(b.Within(0.5));
    EXPECT_TRUE(b.Within(0.9));
  }
}

// Nothing acts: nothing is out of balance. A NaN is never in balance.
TEST(LoadBalanceTest, NothingActingBalancesAndANaNNever) {
  BalancePile pile(2.0e4, 2.0e4);
  EXPECT_TRUE(pile.Sum().Within(0.0));
  pile.u[10] = std::nan("");
  EXPECT_FALSE(pile.Sum().Within(1.0));
}

}  // namespace
}  // namespace quelmar
