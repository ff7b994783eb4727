#include "solver/arc_length_bending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "solver/banded_solver.h"
#include "solver/load_vector.h"
#include "solver/spring_forces.h"
#include "py_curve_sets.h"
#include "test_pile.h"

namespace quelmar {
namespace {

// A 20 m pile of 40 elements, EI = 1e5 kN m², D = 1 m, on linear springs
// k = 5000 kN/m² (elastic subgrade, model 21), free head, 200 kN at the
// head. As an elastic pile (Hetényi, lambda = (k / 4 EI)^(1/4) = 0.3344 /m,
// lambda L = 6.7: long) the largest moment is 0.3224 H / lambda = 193 kN m.
struct BendingPile : solver_test::TestPileArrays {
  static constexpr int kN = 40;
  static constexpr int kCount = 2 * kN + 2;
  static constexpr int kRow = 3;
  std::vector<double> plasticMoment, curvature, moment;
  std::vector<int> option, mkCount;
  std::vector<NodePyCurveSet> sets;
  std::vector<double> pMultiplier, load, zero, base, direction, previous;
  int allElastic = 1;
  NonlinearBendingLoadStepInput in;
  std::vector<double> lambda, head, rotation, u, eiOut, secant, last;
  std::unique_ptr<NonlinearBendingLoadStepWorkspace> work =
      std::make_unique<NonlinearBendingLoadStepWorkspace>();

  explicit BendingPile(int steps = 200) {
    FillUniform(kN, 20.0, 1.0e5);
    plasticMoment.assign(kN, 0.0);
    curvature.assign(kN * kRow, 0.0);
    moment.assign(kN * kRow, 0.0);
    option.assign(kN, kBendingElastic);
    mkCount.assign(kN, 0);
    sets.assign(kN + 1, solver_test::LinearSet(5000.0));
    pMultiplier.assign(kN + 1, 1.0);
    load.assign(kCount, 0.0);
    load[0] = 200.0;
    zero.assign(kCount, 0.0);
    base = zero;
    direction = zero;
    previous = zero;
    lambda.assign(steps > 0 ? steps : 1, 7.0);
    head.assign(lambda.size(), 7.0);
    rotation.assign(lambda.size(), 7.0);
    u.assign(kCount, 7.0);
    eiOut.assign(kN, 7.0);
    secant.assign(kN + 1, 7.0);
    last.assign(kCount, 7.0);
    in.MaxLoadSteps = steps;
    in.BendingIterationLimit = 3000;
    in.ArcIterationLimit = 100;
    in.InitialStepFactor = 0.1;
    in.ArcLengthLimitFactor = 10.0;
    in.ArcTolerance = 1e-10;
    in.Tolerance = 1e-8;
    in.MaxDeflection = 5.0;
  }

  void SetPlasticMoment(double mp) {
    option.assign(kN, kBendingPlasticMoment);
    plasticMoment.assign(kN, mp);
    allElastic = 0;
  }

  PileStructure Structure() const { return StructureOf(kN); }

  PileBendingSections Sections() const {
    return PileBendingSections{ei, option, plasticMoment, mkCount, curvature, moment, kRow};
  }

  NonlinearBendingLoadStepOutput Run(
      LoadStepSequenceProgress& progress = SilentLoadStepSequenceProgress()) {
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.Sections = Sections();
    in.AllElastic = allElastic;
    in.Curves = PileNodeCurves{sets, sets, pMultiplier, 1};
    in.PileHeadCondition = kHeadFree;
    in.ReferenceLoad = load;
    in.SoilDisplacement = zero;
    in.BaseDisplacement = base;
    in.DirectionDisplacement = direction;
    in.PreviousIncrement = previous;
    NonlinearBendingLoadStepOutput out;
    out.LoadFactor = lambda;
    out.HeadDeflection = head;
    out.HeadRotation = rotation;
    out.Displacement = u;
    out.BendingStiffness = eiOut;
    out.SecantModulus = secant;
    out.LastIncrement = last;
    RunNonlinearBendingLoadSteps(in, out, *work, progress);
    return out;
  }

  std::vector<double> Direct() const {
    auto matrix = std::make_unique<GlobalStiffnessMatrix>();
    auto solve = std::make_unique<BandedSolveWork>();
    std::vector<double> k(kN + 1, 5000.0), x(kCount, 0.0);
    AssembleGlobalStiffness(Structure(), ei, k, kHeadFree, *matrix);
    EXPECT_TRUE(SolveSkylineSystem(*matrix, load, x, kN, *solve).Solved());
    return x;
  }
};

class CountingProgress final : public LoadStepSequenceProgress {
 public:
  int caseTexts = 0;
  int bendingTexts = 0;
  int lastBendingIterations = -1;
  std::vector<double> stages;
  void ShowLoadCaseProgress(int, int, int bending, int, double, RunStatus, int) override {
    ++caseTexts;
    lastBendingIterations = bending;
  }
  void ShowNonlinearBendingProgress(int, int, double, int) override { ++bendingTexts; }
  void ShowRunningSummary(double, double stage) override { stages.push_back(stage); }
};

// The next pass takes 0.8 of the change: from 100 towards 90 it uses 92,
// and towards 10 it uses 28, where the old factor 1.8 gave -62.
TEST(ArcLengthBendingTest, RelaxationStaysBetweenTheTwoStiffnesses) {
  EXPECT_DOUBLE_EQ(RelaxBendingStiffness(100.0, 90.0), 92.0);
  EXPECT_DOUBLE_EQ(RelaxBendingStiffness(100.0, 10.0), 28.0);
  EXPECT_DOUBLE_EQ(RelaxBendingStiffness(50.0, 50.0), 50.0);
  EXPECT_GT(kBendingRelaxationFactor, 0.0);
  EXPECT_LE(kBendingRelaxationFactor, 1.0);
}

// An elastic pile reaches the direct solution; the load stage shown is the
// load factor, and no bending iteration runs.
TEST(ArcLengthBendingTest, ElasticPileReachesTheDirectSolution) {
  BendingPile pile;
  CountingProgress progress;
  const NonlinearBendingLoadStepOutput out = pile.Run(progress);
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  const std::vector<double> direct = pile.Direct();
  for (int r = 0; r < BendingPile::kCount; ++r) EXPECT_NEAR(pile.u[r], direct[r], 1e-7 * direct[0]);
  EXPECT_NEAR(pile.lambda[out.StepsUsed - 1], 1.0, 1e-8);
  EXPECT_NEAR(progress.stages.back(), 1.0, 1e-8);
  EXPECT_EQ(progress.bendingTexts, 0);
  EXPECT_EQ(progress.lastBendingIterations, 0);
  EXPECT_EQ(progress.caseTexts, out.StepsUsed);
  for (int e = 0; e < BendingPile::kN; ++e) EXPECT_EQ(pile.eiOut[e], 1.0e5);
  double increment = 0.0;
  for (double v : pile.last) increment += v * v;
  EXPECT_GT(increment, 0.0);
}

// With a base displacement d_b the internal force is that of d_b + u, so
// the total reaches the same K^-1 F; the steps record u alone.
TEST(ArcLengthBendingTest, BaseDisplacementIsPartOfTheTotal) {
  BendingPile pile;
  const std::vector<double> direct = pile.Direct();
  for (int r = 0; r < BendingPile::kCount; ++r) pile.base[r] = 0.5 * direct[r];
  const NonlinearBendingLoadStepOutput out = pile.Run();
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  for (int r = 0; r < BendingPile::kCount; ++r) EXPECT_NEAR(pile.u[r], direct[r], 1e-7 * direct[0]);
  EXPECT_NEAR(pile.head[out.StepsUsed - 1], 0.5 * direct[0], 1e-7 * direct[0]);
}

// A plastic moment of 150 kN m (below the elastic 193 kN m) softens the
// yielding elements. The sequence ends where the nonlinear bending iteration
// of the load case ends: the same secant stiffness agrees with the same
// deflected shape.
TEST(ArcLengthBendingTest, PlasticPileEndsWhereTheBendingIterationEnds) {
  BendingPile pile;
  pile.SetPlasticMoment(150.0);
  // Passes are accepted at a change of 1e-5 in the stiffnesses, which bounds
  // how closely the load can match: 1e-4 is within reach.
  pile.in.Tolerance = 1e-4;
  CountingProgress progress;
  const NonlinearBendingLoadStepOutput out = pile.Run(progress);
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_GT(progress.bendingTexts, 0);

  auto work = std::make_unique<LoadCaseWorkspace>();
  std::vector<double> nodeForce(BendingPile::kN + 1, 0.0), nodeMoment(BendingPile::kN + 1, 0.0),
      movement(BendingPile::kN + 1, 0.0);
  LoadCaseInput in;
  in.Pile = pile.Structure();
  in.ElementDiameter = pile.diameter;
  in.Sections = pile.Sections();
  in.AllElastic = 0;
  in.Curves = PileNodeCurves{pile.sets, pile.sets, pile.pMultiplier, 1};
  in.PileHeadCondition = kHeadFree;
  in.HeadValue1 = 200.0;
  in.NodeForce = nodeForce;
  in.NodeMoment = nodeMoment;
  in.SoilMovement = movement;
  in.Limits.ConvergenceTolerance = 1e-6;
  std::vector<double> u(BendingPile::kCount), ei(BendingPile::kN), k(BendingPile::kN + 1);
  std::vector<double> s1(10), s2(10), s3(10);
  LoadCaseOutput direct;
  direct.Displacement = u;
  direct.BendingStiffness = ei;
  direct.SecantModulus = k;
  direct.Steps = StepArrays{s1, s2, s3};
  IterateNonlinearBending(in, direct, *work, SilentSolverProgress());
  ASSERT_EQ(direct.Status, kRunStatusSuccessful);

  EXPECT_GT(pile.u[0], pile.Direct()[0] * 1.01);  // softer than elastic
  for (int r = 0; r < BendingPile::kCount; r += 2) EXPECT_NEAR(pile.u[r], u[r], 2e-3 * u[0]);
  // The element moments EI x curvature agree, and none exceeds Mp.
  std::vector<double> c1(BendingPile::kN), c2(BendingPile::kN);
  ComputeElementCurvatures(BendingPile::kN, pile.depth, pile.u, c1);
  ComputeElementCurvatures(BendingPile::kN, pile.depth, u, c2);
  double largest = 0.0;
  for (int e = 0; e < BendingPile::kN; ++e) {
    const double m1 = pile.eiOut[e] * std::fabs(c1[e]);
    const double m2 = ei[e] * std::fabs(c2[e]);
    EXPECT_NEAR(m1, m2, 1.5) << "element " << e + 1;
    EXPECT_LE(m1, 150.0 * (1.0 + 1e-3));
    if (m1 > largest) largest = m1;
  }
  EXPECT_GT(largest, 149.0);
}

TEST(ArcLengthBendingTest, HowTheSequenceEnds) {
  {
    SCOPED_TRACE("one step, not at the full load");
    BendingPile pile(1);
    const NonlinearBendingLoadStepOutput out = pile.Run();
    EXPECT_EQ(out.Status, kRunStatusToleranceNotMet);
    EXPECT_EQ(out.StepsUsed, 1);
    EXPECT_NEAR(pile.lambda[0], 0.1, 1e-12);
    for (double v : pile.u) EXPECT_EQ(v, 0.0);
  }
  {
    // One bending pass a step: the first step that yields cannot settle.
    SCOPED_TRACE("bending limit");
    BendingPile pile;
    pile.SetPlasticMoment(150.0);
    pile.in.BendingIterationLimit = 1;
    const NonlinearBendingLoadStepOutput out = pile.Run();
    EXPECT_EQ(out.Status, kRunStatusBendingNotConverged);
    for (double v : pile.u) EXPECT_EQ(v, 0.0);
    for (double v : pile.last) EXPECT_EQ(v, 0.0);
    for (double v : pile.eiOut) {
      EXPECT_GT(v, 0.0);
      EXPECT_LE(v, 1.0e5);
    }
  }
  {
    SCOPED_TRACE("maximum deflection");
    BendingPile pile;
    pile.in.MaxDeflection = 0.5 * pile.Direct()[0];
    const NonlinearBendingLoadStepOutput out = pile.Run();
    EXPECT_EQ(out.Status, kRunStatusMaxDeflectionExceeded);
    EXPECT_EQ(out.StepsUsed, 1);
    for (double v : pile.u) EXPECT_EQ(v, 0.0);
  }
  {
    SCOPED_TRACE("no reference load");
    BendingPile pile;
    pile.load[0] = 0.0;
    pile.base[0] = 0.25;
    const NonlinearBendingLoadStepOutput out = pile.Run();
    EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
    EXPECT_EQ(pile.u[0], 0.25);
  }
}

}  // namespace
}  // namespace quelmar
