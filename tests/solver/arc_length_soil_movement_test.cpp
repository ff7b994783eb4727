#include "solver/arc_length_soil_movement.h"

#include <gtest/gtest.h>

#include "py_curve_sets.h"

#include <cmath>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "solver/banded_solver.h"
#include "solver/spring_forces.h"
#include "test_pile.h"

namespace quelmar {
namespace {

using solver_test::LinearSet;
using solver_test::SoftClaySet;

// A user curve (model 22) that softens: p = 100 (y / 0.01) e^(1 - y/0.01)
// kN/m through ten points, its peak of 100 kN/m at y = 0.01 m.
double HumpCurve(double y) { return 100.0 * (y / 0.01) * std::exp(1.0 - y / 0.01); }

constexpr double kHumpPoints[10] = {0.0,   0.002, 0.005, 0.008, 0.01,
                                    0.012, 0.016, 0.022, 0.03,  0.05};

// The curve as the points give it: straight between them.
double HumpPolyline(double y) {
  for (int k = 1; k < 10; ++k) {
    const double a = kHumpPoints[k - 1], b = kHumpPoints[k];
    if (y <= b) return HumpCurve(a) + (y - a) * (HumpCurve(b) - HumpCurve(a)) / (b - a);
  }
  return HumpCurve(kHumpPoints[9]);
}

NodePyCurveSet SofteningSet() {
  NodePyCurveSet s;
  s.Parameters[kParamPyModelId] = 22;
  s.UltimateResistance = 100.0;
  s.SecondResistance = 100.0;
  // A small reference deflection keeps the difference step of the tangent
  // within one straight piece of the curve.
  s.ReferenceDeflection = 1e-5;
  s.UserPoints.Count = 10;
  for (int k = 0; k < 10; ++k) {
    s.UserPoints.Deflection(k + 1) = kHumpPoints[k];
    s.UserPoints.Resistance(k + 1) = HumpCurve(kHumpPoints[k]);
  }
  return s;
}

class RecordingProgress final : public LoadStepSequenceProgress {
 public:
  int caseTexts = 0;
  std::vector<double> stages;
  void ShowLoadCaseProgress(int, int, int, int, double, RunStatus, int) override { ++caseTexts; }
  void ShowRunningSummary(double, double stage) override { stages.push_back(stage); }
};

struct SequencePile : solver_test::TestPileArrays {
  int n;
  int count;
  std::vector<NodePyCurveSet> sets;
  std::vector<double> pMultiplier, load, soil;
  SoilMovementLoadStepInput in;
  std::vector<double> springEi, lambda, head, rotation, u, secant;
  std::unique_ptr<SoilMovementLoadStepWorkspace> work =
      std::make_unique<SoilMovementLoadStepWorkspace>();

  SequencePile(int elements, double length, double bendingStiffness, const NodePyCurveSet& set,
               int steps)
      : n(elements), count(2 * elements + 2) {
    FillUniform(n, length, bendingStiffness);
    sets.assign(n + 1, set);
    for (int i = 0; i <= n; ++i) sets[i].CalculationDepth = depth[i];
    pMultiplier.assign(n + 1, 1.0);
    load.assign(count, 0.0);
    soil.assign(count, 0.0);
    springEi.assign(n, 7.0);
    lambda.assign(steps > 0 ? steps : 1, 7.0);
    head.assign(lambda.size(), 7.0);
    rotation.assign(lambda.size(), 7.0);
    u.assign(count, 7.0);
    secant.assign(n + 1, 7.0);
    in.MaxLoadSteps = steps;
    in.ArcIterationLimit = 100;
    in.InitialStepFactor = 0.1;
    in.ArcLengthLimitFactor = 10.0;
    in.ArcTolerance = 1e-10;
    in.Tolerance = 1e-7;
    in.MaxDeflection = 5.0;
  }

  PileStructure Structure() const {
    PileStructure p = StructureOf(n);
    p.ElementFormulation = kFormulationBernoulliLumped;
    return p;
  }

  SoilMovementLoadStepOutput Run(
      int condition, LoadStepSequenceProgress& progress = SilentLoadStepSequenceProgress()) {
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.BendingStiffness = ei;
    in.Curves = PileNodeCurves{sets, sets, pMultiplier, 1};
    in.PileHeadCondition = condition;
    in.ReferenceLoad = load;
    in.SoilDisplacement = soil;
    SoilMovementLoadStepOutput out;
    out.SpringStiffness = springEi;
    out.LoadFactor = lambda;
    out.HeadDeflection = head;
    out.HeadRotation = rotation;
    out.Displacement = u;
    out.SecantModulus = secant;
    RunSoilMovementLoadSteps(in, out, *work, progress);
    return out;
  }

  // K^-1 F with the same spring modulus k at every node.
  std::vector<double> Direct(double k, int condition) const {
    auto matrix = std::make_unique<GlobalStiffnessMatrix>();
    auto solve = std::make_unique<BandedSolveWork>();
    std::vector<double> moduli(n + 1, k), x(count, 0.0);
    AssembleGlobalStiffness(Structure(), ei, moduli, condition, *matrix);
    EXPECT_TRUE(SolveSkylineSystem(*matrix, load, x, n, *solve).Solved());
    return x;
  }
};

// A linear pile carried by arc-length steps reaches load factor 1 and the
// direct solution, the load factor never falling (a step refused beyond the
// full load keeps it); the running summary shows the residual ratio
// 1 - lambda, the last one within the tolerance.
TEST(ArcLengthSoilMovementTest, LinearPileReachesTheDirectSolution) {
  SequencePile pile(20, 10.0, 1.0e5, LinearSet(5000.0), 100);
  pile.load[0] = 100.0;
  pile.load[1] = -30.0;
  RecordingProgress progress;
  const SoilMovementLoadStepOutput out = pile.Run(kHeadFree, progress);
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  const std::vector<double> direct = pile.Direct(5000.0, kHeadFree);
  for (int r = 0; r < pile.count; ++r)
    EXPECT_NEAR(pile.u[r], direct[r], 1e-6 * std::fabs(direct[0]));
  ASSERT_GE(out.StepsUsed, 2);
  EXPECT_NEAR(pile.lambda[out.StepsUsed - 1], 1.0, 1e-7);
  for (int j = 1; j < out.StepsUsed; ++j) EXPECT_GE(pile.lambda[j], pile.lambda[j - 1]);
  // 0.1, then the doubled arc lengths: 0.3, 0.7.
  EXPECT_NEAR(pile.lambda[1], 0.3, 1e-9);
  EXPECT_NEAR(pile.lambda[2], 0.7, 1e-9);
  EXPECT_EQ(pile.lambda[out.StepsUsed], 0.0);  // nothing recorded beyond the last step
  EXPECT_DOUBLE_EQ(pile.head[out.StepsUsed - 1], pile.u[0]);
  EXPECT_DOUBLE_EQ(pile.rotation[out.StepsUsed - 1], pile.u[1]);
  EXPECT_EQ(progress.caseTexts, out.StepsUsed);
  ASSERT_EQ(static_cast<int>(progress.stages.size()), out.StepsUsed);
  EXPECT_LE(progress.stages.back(), 1e-7);
  EXPECT_NEAR(progress.stages.front(), 1.0 - pile.lambda[0], 1e-9);
  EXPECT_EQ(pile.springEi, pile.ei);
  for (double k : pile.secant) EXPECT_NEAR(k, 5000.0, 1e-9);
}

// A soil that moves 0.02 m everywhere, with the spring forces of that
// movement as the reference load, carries the pile along rigidly: a rigid
// translation strains no element, so K u = k t d is met by u = d.
TEST(ArcLengthSoilMovementTest, PileFollowsAUniformSoilMovement) {
  SequencePile pile(20, 10.0, 1.0e5, LinearSet(5000.0), 100);
  std::vector<double> k(pile.n + 1, 5000.0), d(pile.n + 1, 0.02), pu(pile.n + 1, 1e9);
  ComputeSpringForces(pile.n, pile.depth, k, pu, d, pile.load);
  for (int i = 0; i <= pile.n; ++i) pile.soil[2 * i] = 0.02;
  pile.in.AllElastic = 0;
  RecordingProgress progress;
  const SoilMovementLoadStepOutput out = pile.Run(kHeadFree, progress);
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  for (int i = 0; i <= pile.n; ++i) {
    EXPECT_NEAR(pile.u[2 * i], 0.02, 1e-8);
    EXPECT_NEAR(pile.u[2 * i + 1], 0.0, 1e-8);
  }
  // No progress text unless every element is elastic; the summary always.
  EXPECT_EQ(progress.caseTexts, 0);
  EXPECT_EQ(static_cast<int>(progress.stages.size()), out.StepsUsed);
}

// A near-rigid pile with its head rotation held translates in a soil whose
// curves soften past a peak of 100 kN/m at 0.01 m: it resists at most
// 100 kN/m x 5 m = 500 kN, half the 1000 kN reference load. The steps follow
// the load up to that peak and then down while the pile keeps moving, until
// the load has fallen in ten steps in a row: the load cannot advance (111).
TEST(ArcLengthSoilMovementTest, SofteningSoilIsFollowedPastItsPeak) {
  SequencePile pile(10, 5.0, 1.0e8, SofteningSet(), 300);
  pile.load[0] = 1000.0;
  pile.in.ArcTolerance = 1e-8;
  pile.in.InitialStepFactor = 0.05;
  pile.in.ArcLengthLimitFactor = 2.0;
  const SoilMovementLoadStepOutput out = pile.Run(kHeadRotationFixed);
  EXPECT_EQ(out.Status, kRunStatusLoadAdvanceProblem);
  int peak = 0;
  int recorded = 0;
  while (recorded < static_cast<int>(pile.lambda.size()) && pile.lambda[recorded] != 0.0)
    ++recorded;
  for (int j = 1; j < recorded; ++j)
    if (pile.lambda[j] > pile.lambda[peak]) peak = j;
  EXPECT_NEAR(pile.lambda[peak], 0.5, 0.01);
  EXPECT_LE(pile.lambda[peak], 0.5 + 1e-9);
  EXPECT_GT(pile.head[peak], 0.008);
  // Past the peak: at least ten falling steps, the head moving on.
  ASSERT_GE(recorded - 1 - peak, 10);
  for (int j = peak + 1; j < recorded; ++j) {
    EXPECT_LE(pile.lambda[j], pile.lambda[j - 1] + 1e-12) << "step " << j + 1;
    EXPECT_GE(pile.head[j], pile.head[j - 1] - 1e-12) << "step " << j + 1;
  }
  EXPECT_LT(pile.lambda[recorded - 1], 0.9 * pile.lambda[peak]);
  // On the way the load and the soil resistance agree: 1000 lambda = R(y)
  // of a translation y (tributary lengths add up to 5 m).
  const double y = pile.head[recorded - 1];
  EXPECT_GT(y, 0.012);
  EXPECT_NEAR(1000.0 * pile.lambda[recorded - 1], 5.0 * HumpPolyline(y),
              0.005 * 5.0 * HumpPolyline(y));
}

TEST(ArcLengthSoilMovementTest, HowTheSequenceEnds) {
  {
    SCOPED_TRACE("no step allowed");
    SequencePile pile(10, 5.0, 1.0e5, LinearSet(5000.0), 0);
    pile.load[0] = 100.0;
    const SoilMovementLoadStepOutput out = pile.Run(kHeadFree);
    EXPECT_EQ(out.Status, kRunStatusNone);
    EXPECT_EQ(out.StepsUsed, 1);
    for (double v : pile.u) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(pile.lambda[0], 0.0);
    EXPECT_EQ(pile.springEi, pile.ei);
  }
  {
    SCOPED_TRACE("one step, not at the full load");
    SequencePile pile(10, 5.0, 1.0e5, LinearSet(5000.0), 1);
    pile.load[0] = 100.0;
    const SoilMovementLoadStepOutput out = pile.Run(kHeadFree);
    EXPECT_EQ(out.Status, kRunStatusToleranceNotMet);
    EXPECT_EQ(out.StepsUsed, 1);
    EXPECT_NEAR(pile.lambda[0], 0.1, 1e-12);  // the first arc length: 0.1 of the linear response
  }
  {
    SCOPED_TRACE("maximum deflection");
    SequencePile pile(10, 5.0, 1.0e5, LinearSet(5000.0), 100);
    pile.load[0] = 100.0;
    const std::vector<double> direct = pile.Direct(5000.0, kHeadFree);
    pile.in.MaxDeflection = 0.25 * direct[0];
    const SoilMovementLoadStepOutput out = pile.Run(kHeadFree);
    EXPECT_EQ(out.Status, kRunStatusMaxDeflectionExceeded);
    EXPECT_GE(pile.u[0], 0.25 * direct[0]);
  }
  {
    SCOPED_TRACE("no reference load");
    SequencePile pile(10, 5.0, 1.0e5, LinearSet(5000.0), 100);
    const SoilMovementLoadStepOutput out = pile.Run(kHeadFree);
    EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
    for (double v : pile.u) EXPECT_EQ(v, 0.0);
  }
  {
    SCOPED_TRACE("unsupported pile");
    NodePyCurveSet null;
    null.Parameters[kParamPyModelId] = 1;
    SequencePile pile(10, 5.0, 1.0e5, null, 100);
    pile.load[0] = 100.0;
    const SoilMovementLoadStepOutput out = pile.Run(kHeadFree);
    EXPECT_EQ(out.Status, kRunStatusStructuralInstability);
    EXPECT_GE(out.Solve.PivotEquation, 1);
  }
}

}  // namespace
}  // namespace quelmar
