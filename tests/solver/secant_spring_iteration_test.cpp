#include "solver/secant_spring_iteration.h"

#include <gtest/gtest.h>

#include "py_curve_sets.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "solver/load_vector.h"
#include "test_pile.h"

namespace quelmar {
namespace {

using solver_test::LinearSet;
using solver_test::SoftClaySet;

// A 15 m pile of 30 elements, EI = 2e5 kN m², D = 1 m, free head.
struct SecantPile : solver_test::TestPileArrays {
  static constexpr int kN = 30;
  static constexpr int kCount = 2 * kN + 2;
  std::vector<NodePyCurveSet> positive, negative;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, applied, d;
  double value1 = 0.0;
  IterationLimits limits;
  std::vector<double> u, secant, s1, s2, s3;
  std::unique_ptr<LoadStepWorkspace> work = std::make_unique<LoadStepWorkspace>();

  SecantPile() {
    FillUniform(kN, 15.0, 2.0e5);
    positive.assign(kN + 1, NodePyCurveSet{});
    negative.assign(kN + 1, NodePyCurveSet{});
    pMultiplier.assign(kN + 1, 1.0);
    nodeForce.assign(kN + 1, 0.0);
    nodeMoment.assign(kN + 1, 0.0);
    applied.assign(kCount, 0.0);
    d.assign(kCount, 0.0);
    u.assign(kCount, 7.0);
    secant.assign(kN + 1, 7.0);
    s1.assign(5, 7.0);
    s2.assign(5, 7.0);
    s3.assign(5, 7.0);
    limits.ConvergenceTolerance = 1e-9;
  }

  void SetSoil(const std::function<NodePyCurveSet(double)>& pos,
               const std::function<NodePyCurveSet(double)>& neg) {
    for (int i = 0; i <= kN; ++i) {
      positive[i] = pos(depth[i]);
      positive[i].CalculationDepth = depth[i];
      negative[i] = neg(depth[i]);
      negative[i].CalculationDepth = depth[i];
    }
  }

  LoadStepInput Input() {
    BuildAppliedLoads(kN, kHeadFree, nodeForce, nodeMoment, value1, 0.0, applied);
    LoadStepInput in;
    in.Pile.ElementCount = kN;
    in.Pile.NodeDepth = depth;
    in.Pile.ElementE = e;
    in.Pile.ElementPoisson = poisson;
    in.Pile.ElementAs = as;
    in.Pile.ElementShearCoefficient = kappa;
    in.Pile.NodeLateralSpring = lateral;
    in.Pile.NodeRotationalSpring = rotational;
    in.ElementDiameter = diameter;
    in.BendingStiffness = ei;
    in.Curves = PileNodeCurves{positive, negative, pMultiplier, 1};
    in.PileHeadCondition = kHeadFree;
    in.HeadValue1 = value1;
    in.AppliedLoads = applied;
    in.SoilMovement = d;
    in.Limits = limits;
    return in;
  }

  LoadStepOutput Iterate(bool secantTest) {
    LoadStepOutput out;
    out.Displacement = u;
    out.SecantModulus = secant;
    out.Steps = StepArrays{s1, s2, s3};
    if (secantTest) {
      IterateLoadStepSecant(Input(), out, *work);
    } else {
      IterateLoadStepWithoutSoilMovement(Input(), out, *work);
    }
    return out;
  }

  // K(k)^-1 F on linear springs k at every node.
  std::vector<double> Linear(double k) {
    auto matrix = std::make_unique<GlobalStiffnessMatrix>();
    auto solve = std::make_unique<BandedSolveWork>();
    std::vector<double> moduli(kN + 1, k), x(kCount, 0.0);
    LoadStepInput in = Input();
    AssembleGlobalStiffness(in.Pile, ei, moduli, kHeadFree, *matrix);
    EXPECT_TRUE(SolveSkylineSystem(*matrix, applied, x, kN, *solve).Solved());
    return x;
  }
};

// On linear springs the moduli after the first solution are those it
// started from: converged in iteration 1, at K^-1 F.
TEST(SecantSpringIterationTest, LinearSoilConvergesAtOnce) {
  SecantPile pile;
  pile.SetSoil([](double) { return LinearSet(5000.0); }, [](double) { return LinearSet(5000.0); });
  pile.value1 = 100.0;
  const LoadStepOutput out = pile.Iterate(true);
  EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_EQ(out.StepCount, 1);
  const std::vector<double> expected = pile.Linear(5000.0);
  for (int r = 0; r < SecantPile::kCount; ++r) EXPECT_NEAR(pile.u[r], expected[r], 1e-12);
  for (double k : pile.secant) EXPECT_NEAR(k, 5000.0, 1e-9);
  for (double v : pile.s1) EXPECT_EQ(v, 0.0);
}

// With d = 0 it converges to the state of the load-step iteration, judged
// by the moduli instead of the displacements.
TEST(SecantSpringIterationTest, SoftClayMatchesTheLoadStepIteration) {
  SecantPile reference;
  reference.SetSoil([](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); },
                    [](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); });
  reference.value1 = 80.0;
  ASSERT_EQ(reference.Iterate(false).Status, kRunStatusLoadStepConverged);

  SecantPile pile;
  pile.SetSoil([](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); },
               [](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); });
  pile.value1 = 80.0;
  const LoadStepOutput out = pile.Iterate(true);
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_GT(out.StepCount, 2);
  for (int r = 0; r < SecantPile::kCount; ++r)
    EXPECT_NEAR(pile.u[r], reference.u[r], 1e-6 * reference.u[0]);
}

// The side of each curve follows u - d: with d beyond every deflection the
// nodes sit on their negative curves (k- = 2000 against k+ = 8000) although
// the pile moves the positive way; the moduli do not depend on d otherwise.
TEST(SecantSpringIterationTest, SideFollowsTheDisplacementLessD) {
  SecantPile pile;
  pile.SetSoil([](double) { return LinearSet(8000.0); }, [](double) { return LinearSet(2000.0); });
  pile.value1 = 100.0;
  for (int i = 0; i <= SecantPile::kN; ++i) pile.d[2 * i] = 1.0;
  const LoadStepOutput out = pile.Iterate(true);
  EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
  const std::vector<double> expected = pile.Linear(2000.0);
  EXPECT_GT(expected[0], 0.0);
  for (int r = 0; r < SecantPile::kCount; ++r) EXPECT_NEAR(pile.u[r], expected[r], 1e-12);
}

// The caller's limit counts solutions: with a limit one short of the K
// solutions the soft clay needs, the iteration stops unconverged after K - 1
// (101, its displacement not the converged one); with a limit of exactly K
// it converges in K.
TEST(SecantSpringIterationTest, ALimitOneShortOfConvergenceIsNotConverged) {
  auto soil = [](SecantPile& pile) {
    pile.SetSoil([](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); },
                 [](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); });
    pile.value1 = 80.0;
  };
  SecantPile reference;
  soil(reference);
  reference.limits.MaxLoadSteps = 500;
  const LoadStepOutput unbounded = reference.Iterate(true);
  ASSERT_EQ(unbounded.Status, kRunStatusLoadStepConverged);
  const int k = unbounded.StepCount;
  ASSERT_GE(k, 3);

  SecantPile exact;
  soil(exact);
  exact.limits.MaxLoadSteps = k;
  const LoadStepOutput atLimit = exact.Iterate(true);
  EXPECT_EQ(atLimit.Status, kRunStatusLoadStepConverged);
  EXPECT_EQ(atLimit.StepCount, k);
  EXPECT_EQ(exact.u, reference.u);

  SecantPile shortOne;
  soil(shortOne);
  shortOne.limits.MaxLoadSteps = k - 1;
  const LoadStepOutput stopped = shortOne.Iterate(true);
  EXPECT_EQ(stopped.Status, kRunStatusArcLengthStepConverged);  // 101: the caller's limit
  EXPECT_NE(shortOne.u, reference.u);
}

TEST(SecantSpringIterationTest, HowTheIterationEnds) {
  struct Case {
    const char* name;
    int limit;
    double tolerance;
    double maxDeflection;
    RunStatus status;
  };
  const Case cases[] = {
      {"caller's limit", 3, 1e-9, 5.0, kRunStatusArcLengthStepConverged},  // 101
      {"cap of 1000", 1500, -1.0, 5.0, kRunStatusToleranceNotMet},
      {"maximum deflection", 1500, 1e-9, 1e-3, kRunStatusMaxDeflectionExceeded},
      {"nothing allowed", 0, 1e-9, 5.0, kRunStatusNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SecantPile pile;
    pile.SetSoil([](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); },
                 [](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); });
    pile.value1 = 80.0;
    pile.limits.MaxLoadSteps = c.limit;
    pile.limits.ConvergenceTolerance = c.tolerance;
    pile.limits.MaxDeflection = c.maxDeflection;
    const LoadStepOutput out = pile.Iterate(true);
    EXPECT_EQ(out.Status, c.status);
    EXPECT_EQ(out.StepCount, 1);
    if (c.limit == 0) {
      for (double v : pile.u) EXPECT_EQ(v, 0.0);
    } else {
      EXPECT_GT(pile.u[0], 0.0);
    }
  }
}

}  // namespace
}  // namespace quelmar
