#include "solver/load_step_iteration.h"

#include <gtest/gtest.h>

#include "py_curve_sets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "solver/element_forces.h"
#include "solver/balance_bound.h"
#include "solver/iteration_cycles.h"
#include "solver/load_balance.h"
#include "solver/load_vector.h"
#include "solver/soil_movement_stages.h"
#include "solver/spring_moduli.h"
#include "test_pile.h"

namespace quelmar {
namespace {

using solver_test::LinearSet;
using solver_test::SoftClaySet;

NodePyCurveSet NullSet() {
  NodePyCurveSet s;
  s.Parameters[kParamPyModelId] = 1;
  return s;
}

// A pile of n equal elements (D = 1 m) and everything IterateLoadStep reads.
struct StepPile : solver_test::TestPileArrays {
  int n;
  std::vector<NodePyCurveSet> positive, negative;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, movement;
  int formulation = kFormulationBernoulliLumped;
  int condition = kHeadFree;
  double value1 = 0.0, value2 = 0.0;
  IterationLimits limits;
  std::vector<double> applied, u, secant, step1, step2, step3;
  std::unique_ptr<LoadStepWorkspace> work = std::make_unique<LoadStepWorkspace>();

  StepPile(int elements, double length, double bendingStiffness) : n(elements) {
    const int nodes = n + 1;
    FillUniform(n, length, bendingStiffness, 1.0e4);
    positive.assign(nodes, NodePyCurveSet{});
    negative.assign(nodes, NodePyCurveSet{});
    pMultiplier.assign(nodes, 1.0);
    nodeForce.assign(nodes, 0.0);
    nodeMoment.assign(nodes, 0.0);
    movement.assign(2 * nodes, 0.0);
    applied.assign(2 * nodes, 0.0);
    u.assign(2 * nodes, 7.0);
    secant.assign(nodes, 7.0);
    step1.assign(20, 7.0);
    step2.assign(20, 7.0);
    step3.assign(20, 7.0);
  }

  void SetSoil(const std::function<NodePyCurveSet(double)>& set) {
    for (int i = 0; i <= n; ++i) {
      positive[i] = set(depth[i]);
      positive[i].CalculationDepth = depth[i];
      negative[i] = positive[i];
    }
  }

  PileStructure Structure() const {
    PileStructure p = StructureOf(n);
    p.ElementFormulation = formulation;
    return p;
  }

  LoadStepInput Input() {
    BuildAppliedLoads(n, condition, nodeForce, nodeMoment, value1, value2, applied);
    LoadStepInput in;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.BendingStiffness = ei;
    in.Curves = PileNodeCurves{positive, negative, pMultiplier, 1};
    in.PileHeadCondition = condition;
    in.HeadValue1 = value1;
    in.HeadValue2 = value2;
    in.AppliedLoads = applied;
    in.SoilMovement = movement;
    in.Limits = limits;
    return in;
  }

  LoadStepOutput Output() {
    LoadStepOutput out;
    out.Displacement = u;
    out.SecantModulus = secant;
    out.Steps = StepArrays{step1, step2, step3};
    return out;
  }

  LoadStepOutput Iterate() {
    LoadStepOutput out = Output();
    IterateLoadStep(Input(), out, *work);
    return out;
  }

  void SetUniformMovement(double ys) {
    for (int i = 0; i <= n; ++i) movement[2 * i] = ys;
  }
};

bool AllFinite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

double LargestAbs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::fabs(x) > m ? std::fabs(x) : m;
  return m;
}

// How the load phase ends. Base: 10 m pile of 200 elements, EI = 1e4 kN m²
// on k = 2e4 kN/m² (lambda = (2e4 / 4e4)^(1/4) = 0.841 /m, lambda L = 8.4)
// with a head moment
// M0 = 10 kN m only. Hetényi: y0 = -2 M0 lambda² / k = -7.07e-4 m and
// theta0 = 4 lambda³ M0 / k = 1.19e-3: the rotation exceeds the deflection.
TEST(LoadStepIterationTest, HowTheLoadPhaseEnds) {
  struct Case {
    const char* name;
    std::function<void(StepPile&)> change;
    RunStatus status;
    int stepCount;
  };
  const Case cases[] = {
      // Linear springs: iteration 2 solves with the same matrix as iteration 1.
      {"linear springs", [](StepPile&) {}, kRunStatusLoadStepConverged, 2},
      {"no load", [](StepPile& p) { p.value2 = 0.0; }, kRunStatusLoadStepConverged, 1},
      // Bound between |y0| = 7.1e-4 and theta0 = 1.2e-3: rotations are not
      // deflections.
      {"rotation above the maximum deflection",
       [](StepPile& p) { p.limits.MaxDeflection = 1.0e-3; }, kRunStatusLoadStepConverged, 2},
      {"deflection above the maximum deflection",
       [](StepPile& p) { p.limits.MaxDeflection = 5.0e-4; }, kRunStatusMaxDeflectionExceeded, 1},
      {"limit 1 before convergence", [](StepPile& p) { p.limits.MaxLoadSteps = 1; },
       kRunStatusToleranceNotMet, 1},
      {"no iteration allowed", [](StepPile& p) { p.limits.MaxLoadSteps = 0; },
       kRunStatusToleranceNotMet, 1},
      // A tolerance nothing can meet runs into the cap of 1000 iterations,
      // which comes before the larger limit.
      {"iteration cap", [](StepPile& p) { p.limits.ConvergenceTolerance = -1.0; },
       kRunStatusToleranceNotMet, 1},
      {"unsupported pile", [](StepPile& p) { p.SetSoil([](double) { return NullSet(); }); },
       kRunStatusStructuralInstability, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepPile pile(200, 10.0, 1.0e4);
    pile.SetSoil([](double) { return LinearSet(2.0e4); });
    pile.value2 = 10.0;
    c.change(pile);
    const LoadStepOutput out = pile.Iterate();
    EXPECT_EQ(out.Status, c.status);
    EXPECT_EQ(out.StepCount, c.stepCount);
    EXPECT_EQ(LargestAbs(pile.step1) + LargestAbs(pile.step2) + LargestAbs(pile.step3), 0.0);
    EXPECT_TRUE(AllFinite(pile.u));
    if (c.status == kRunStatusLoadStepConverged && pile.value2 != 0.0) {
      EXPECT_NEAR(pile.u[0], -7.07e-4, 0.01 * 7.07e-4);
      EXPECT_NEAR(pile.u[1], 1.19e-3, 0.01 * 1.19e-3);
    }
    if (c.status == kRunStatusStructuralInstability) {
      EXPECT_GE(out.Solve.PivotEquation, 1);
    }
  }
}

// A uniform soil movement ys under a pile on linear lumped springs carries
// the pile along rigidly: a rigid translation strains no element, and each
// spring force k t dys is met by k t du with du = dys. With a head load as
// well the response adds to that of the load alone (linear springs).
TEST(LoadStepIterationTest, UniformSoilMovementTranslatesThePile) {
  for (int formulation : {kFormulationBernoulliLumped, kFormulationShearLumped}) {
    SCOPED_TRACE("formulation " + std::to_string(formulation));
    StepPile loaded(30, 15.0, 1.0e5);
    loaded.formulation = formulation;
    loaded.SetSoil([](double z) { return LinearSet(5.0e3 + 1.0e3 * z); });
    loaded.value1 = 50.0;
    ASSERT_EQ(loaded.Iterate().Status, kRunStatusLoadStepConverged);

    StepPile moved(30, 15.0, 1.0e5);
    moved.formulation = formulation;
    moved.SetSoil([](double z) { return LinearSet(5.0e3 + 1.0e3 * z); });
    moved.value1 = 50.0;
    moved.SetUniformMovement(0.02);
    const LoadStepOutput out = moved.Iterate();
    ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
    for (int i = 0; i <= 30; ++i) {
      EXPECT_NEAR(moved.u[2 * i], loaded.u[2 * i] + 0.02, 1e-9) << "node " << i + 1;
      EXPECT_NEAR(moved.u[2 * i + 1], loaded.u[2 * i + 1], 1e-9) << "node " << i + 1;
    }
    // The soil movement leaves the step count of the load phase alone.
    EXPECT_EQ(out.StepCount, 2);
  }
}

// The soil movement is applied only to a pile that carried its load: after
// a failed load phase the result is that of the load phase alone.
TEST(LoadStepIterationTest, SoilMovementFollowsOnlyAConvergedLoadPhase) {
  StepPile plain(30, 15.0, 1.0e5);
  plain.SetSoil([](double) { return SoftClaySet(80.0, 0.02); });
  plain.value1 = 60.0;
  plain.limits.MaxDeflection = 1.0e-4;
  ASSERT_EQ(plain.Iterate().Status, kRunStatusMaxDeflectionExceeded);

  StepPile moved(30, 15.0, 1.0e5);
  moved.SetSoil([](double) { return SoftClaySet(80.0, 0.02); });
  moved.value1 = 60.0;
  moved.limits.MaxDeflection = 1.0e-4;
  moved.SetUniformMovement(0.05);
  EXPECT_EQ(moved.Iterate().Status, kRunStatusMaxDeflectionExceeded);
  EXPECT_EQ(moved.u, plain.u);
  EXPECT_EQ(moved.secant, plain.secant);
}

// The springs push on the pile by its deflection relative to the moved soil,
// so that is what picks a node's curve direction. A 10 m pile clamped at its
// head (deflection and rotation held at 0) stands in soil that moves +0.05 m
// everywhere; positive curves are 2.5 times stiffer than negative ones. On
// the negative curves (k = 4e3 kN/m², EI = 1e7 kN m², lambda L = 1) the pile
// bends like a short cantilever under the pull of the soil: it deflects
// positively, but by less than half the soil movement (uniform load
// k ys gives a tip deflection below k ys L^4 / (8 EI) = 0.5 ys). Every node
// thus lags behind the soil through every stage, and the negative curves must
// act throughout, although the pile itself moves in the positive direction:
// the result must be that of a pile with negative curves in both directions.
TEST(LoadStepIterationTest, SoilMovementChoosesCurvesByRelativeDeflection) {
  auto clampedPile = [](const NodePyCurveSet& positive, const NodePyCurveSet& negative) {
    auto pile = std::make_unique<StepPile>(40, 10.0, 1.0e7);
    pile->positive.assign(41, positive);
    pile->negative.assign(41, negative);
    pile->condition = kHeadDeflectionAndRotation;
    pile->SetUniformMovement(0.05);
    return pile;
  };
  const auto pile = clampedPile(LinearSet(1.0e4), LinearSet(4.0e3));
  ASSERT_EQ(pile->Iterate().Status, kRunStatusLoadStepConverged);
  EXPECT_EQ(pile->u[0], 0.0);  // the held head stays where it is held
  EXPECT_EQ(pile->u[1], 0.0);
  for (int i = 1; i <= 40; ++i) {
    ASSERT_GT(pile->u[2 * i], 0.0) << "node " << i + 1;
    ASSERT_LT(pile->u[2 * i], 0.5 * 0.05) << "node " << i + 1;
  }
  const auto negativeOnly = clampedPile(LinearSet(4.0e3), LinearSet(4.0e3));
  ASSERT_EQ(negativeOnly->Iterate().Status, kRunStatusLoadStepConverged);
  for (int r = 0; r < 82; ++r) {
    EXPECT_NEAR(pile->u[r], negativeOnly->u[r], 1e-12) << "entry " << r + 1;
  }
  EXPECT_EQ(pile->secant, negativeOnly->secant);
}

// A pile whose nodes have no soil spring (held only by strut springs) cannot
// be moved by the soil: the soil-movement stages find a zero spring norm and
// must end without a 0/0, leaving the pile where the load put it.
TEST(LoadStepIterationTest, SoilMovementWithoutSpringsEndsCleanly) {
  StepPile pile(10, 10.0, 1.0e5);
  pile.SetSoil([](double) { return NullSet(); });
  pile.lateral.assign(11, 1.0e3);
  pile.SetUniformMovement(0.1);
  const LoadStepOutput out = pile.Iterate();
  EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_TRUE(AllFinite(pile.u));
  EXPECT_EQ(LargestAbs(pile.u), 0.0);
  EXPECT_EQ(LargestAbs(pile.secant), 0.0);
}

// Soil moving at one node of a loaded pile in soft clay (Matlock, level at
// pu beyond 8 y50 = 0.4 m): as the movement grows from 0.01 m to 1000 m the
// head deflection moves away from its value without movement and never back,
// and once the spring there is driven to its ultimate pressure the pile
// carries exactly a point load of pu times the node's tributary length
// there, on a node without soil. A stage of 2 m (1000 m in 500 stages) runs
// from rest to far past the bend of the curve: on the tangent at its end
// alone it would take no force at all, and the result would fall back to
// the one without movement.
TEST(LoadStepIterationTest, AGrowingSoilMovementNeverTurnsBack) {
  constexpr int kMoved = 12;  // node, 2.75 m down a 10 m pile of 40 elements
  constexpr double kPu = 80.0;
  const auto pile = [&](double movement) {
    auto p = std::make_unique<StepPile>(40, 10.0, 1.0e6);
    p->SetSoil([&](double) { return SoftClaySet(kPu, 0.02); });
    p->value1 = 60.0;
    p->movement[2 * (kMoved - 1)] = movement;
    return p;
  };
  const auto still = pile(0.0);
  ASSERT_EQ(still->Iterate().Status, kRunStatusLoadStepConverged);
  const double d0 = still->u[0];

  auto limit = pile(0.0);
  limit->positive[kMoved - 1] = limit->negative[kMoved - 1] = NullSet();
  limit->nodeForce[kMoved - 1] = kPu * 0.25;  // tributary length 0.25 m
  ASSERT_EQ(limit->Iterate().Status, kRunStatusLoadStepConverged);
  const double reach = limit->u[0] - d0;
  ASSERT_GT(std::fabs(reach), 1e-4);

  double before = 0.0;
  for (double movement : {0.01, 0.03, 0.1, 0.3, 1.0, 3.0, 10.0, 100.0, 1000.0}) {
    SCOPED_TRACE(movement);
    const auto moved = pile(movement);
    ASSERT_EQ(moved->Iterate().Status, kRunStatusLoadStepConverged);
    const double change = (moved->u[0] - d0) / reach;  // 0 at rest, 1 at the limit
    EXPECT_GE(change, before - 1e-4);
    EXPECT_LE(change, 1.0 + 1e-4);
    before = change;
    if (movement >= 10.0) {
      EXPECT_NEAR(moved->u[0], limit->u[0], 1e-4 * std::fabs(reach));
    }
  }
  EXPECT_GT(before, 0.999);
}

// Without its soil-movement phase the iteration gives, for any movement, the
// result of the full iteration with no movement.
TEST(LoadStepIterationTest, WithoutSoilMovementIgnoresTheMovement) {
  StepPile reference(30, 15.0, 1.0e5);
  reference.SetSoil([](double) { return SoftClaySet(80.0, 0.02); });
  reference.value1 = 60.0;
  ASSERT_EQ(reference.Iterate().Status, kRunStatusLoadStepConverged);

  StepPile pile(30, 15.0, 1.0e5);
  pile.SetSoil([](double) { return SoftClaySet(80.0, 0.02); });
  pile.value1 = 60.0;
  pile.SetUniformMovement(0.3);
  LoadStepOutput out = pile.Output();
  IterateLoadStepWithoutSoilMovement(pile.Input(), out, *pile.work);
  EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_EQ(pile.u, reference.u);
  EXPECT_EQ(pile.secant, reference.secant);
}

// A prescribed head deflection y0 with a head moment M0: the head row of the
// pile model is the moment equation of node 1, so the converged pile must
// carry exactly M0 into its first element (reported moment -F2 = -M0). With
// consistent soil terms the coupling of y0 to that row depends on the soil
// springs of the first element; taking it from the starting springs instead
// of the converged ones leaves the head out of balance. Soft clay makes the
// springs soften strongly from their start; coarse 2 m elements make the
// soil terms of the first element large.
TEST(LoadStepIterationTest, PrescribedHeadIsInBalanceWithTheConvergedSprings) {
  for (int formulation : {kFormulationBernoulliMean, kFormulationBernoulliLinear,
                          kFormulationShearMean, kFormulationBernoulliLumped}) {
    SCOPED_TRACE("formulation " + std::to_string(formulation));
    StepPile pile(10, 20.0, 2.0e5);
    pile.formulation = formulation;
    pile.SetSoil([](double z) { return SoftClaySet(50.0 + 30.0 * z, 0.01); });
    pile.condition = kHeadDeflectionAndMoment;
    pile.value1 = 0.08;
    pile.value2 = 25.0;
    pile.limits.ConvergenceTolerance = 1e-12;
    ASSERT_EQ(pile.Iterate().Status, kRunStatusLoadStepConverged);
    EXPECT_EQ(pile.u[0], 0.08);
    std::vector<double> y(11), theta(11), m(11), v(11), p(11), none(11, 0.0);
    ComputeElementEndForces(pile.Structure(), pile.u, none, pile.secant, pile.ei,
                            NodeResultProfiles{y, theta, m, v, p});
    EXPECT_NEAR(m[0], -25.0, 1e-6 * 25.0);
  }
}

// User p-y curve (model 22) with a spike: 20 kN/m at 2 mm, 2e4 kN/m at
// 4 mm, back to 40 kN/m at 6 mm and 60 kN/m from 0.1 m on.
NodePyCurveSet SpikedSet() {
  NodePyCurveSet s;
  s.Parameters[kParamPyModelId] = 22;
  s.UltimateResistance = 60.0;
  s.SecondResistance = 60.0;
  s.ReferenceDeflection = 0.002;
  const double y[] = {0.0, 0.002, 0.004, 0.006, 0.1};
  const double p[] = {0.0, 20.0, 2.0e4, 40.0, 60.0};
  s.UserPoints.Count = 5;
  for (int k = 0; k < 5; ++k) {
    s.UserPoints.Deflection(k + 1) = y[k];
    s.UserPoints.Resistance(k + 1) = p[k];
  }
  return s;
}

// A 10 m pile (20 elements, EI = 1e5 kN m2) on that curve with a head load
// of 40 kN: the secants of one solution throw the next across the spike and
// back, and the load phase swings between the same two solutions for good.
// It ends with 105 as it did at its limit, the cap of 1000 iterations or a
// smaller maximum of load steps, at the iteration of the swing that limit
// falls on: same displacement, same secant moduli, bit for bit, after a few
// iterations. A maximum of 101 or 999 ends the swing at its other state.
TEST(LoadStepIterationTest, ALoadPhaseSwingingForGoodEndsAsAtItsLimit) {
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  struct End {
    RunStatus status;
    long long iterations;
    std::vector<double> u, secant;
  };
  const auto run = [&hooks](bool endCycles, int maxLoadSteps) {
    hooks = SolverIterationHooks{};
    hooks.EndCycles = endCycles;
    StepPile pile(20, 10.0, 1.0e5);
    pile.SetSoil([](double) { return SpikedSet(); });
    pile.value1 = 40.0;
    pile.limits.MaxLoadSteps = maxLoadSteps;
    const LoadStepOutput out = pile.Iterate();
    return End{out.Status, hooks.LoadStepIterations, pile.u, pile.secant};
  };
  std::vector<double> atTheCap;
  for (const int maxLoadSteps : {1500, 1000, 101, 999, 100}) {
    SCOPED_TRACE("at most " + std::to_string(maxLoadSteps) + " load steps");
    const End full = run(false, maxLoadSteps);
    const End ended = run(true, maxLoadSteps);
    hooks = SolverIterationHooks{};
    ASSERT_EQ(full.status, kRunStatusToleranceNotMet);
    ASSERT_EQ(full.iterations, std::min(maxLoadSteps, kLoadStepIterationCap));
    EXPECT_EQ(ended.status, kRunStatusToleranceNotMet);
    EXPECT_LE(ended.iterations, 6);
    EXPECT_EQ(ended.u, full.u);
    EXPECT_EQ(ended.secant, full.secant);
    // The two states of the swing.
    if (atTheCap.empty()) atTheCap = full.u;
    EXPECT_EQ(full.u == atTheCap, maxLoadSteps % 2 == 0);
  }
}

// Where the pile ends, the stages leave the tangents of the curves there
// for a stage to come (the chord of a node that does not move is its
// tangent), whichever way settled the last stage: a pile in soft clay whose
// upper part the soil moves, each way alone settling every stage. Newton
// steps end a rounding's width from the sum u - s, whether their last part
// ends on its out-of-balance force or on a step too small to count (the
// larger movements, with or without the head's load).
TEST(LoadStepIterationTest, TheStagesEndOnTheTangentsWhereThePileStands) {
  struct Case {
    SoilMovementStageWay way;
    double tolerance;
    double movement = 0.002;  // of the soil at the head, m
    double headShear = 20.0;  // kN
  };
  const Case cases[] = {{SoilMovementStageWay::kTangentPasses, 1e-13},
                        {SoilMovementStageWay::kChordPasses, 1e-13},
                        {SoilMovementStageWay::kEquilibriumParts, 1e-9},
                        {SoilMovementStageWay::kEquilibriumParts, 1e-9, 0.05, 0.0},
                        {SoilMovementStageWay::kEquilibriumParts, 1e-9, 0.2, 20.0},
                        {SoilMovementStageWay::kJoinedStages, 1e-9, 0.1, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("way " + std::to_string(static_cast<int>(c.way)) + ", movement " +
                 std::to_string(c.movement) + " m, head shear " + std::to_string(c.headShear) +
                 " kN");
    StepPile pile(40, 10.0, 1.0e6);
    pile.SetSoil([](double) { return SoftClaySet(80.0, 0.02); });
    pile.value1 = c.headShear;
    for (int i = 0; i <= 12; ++i) pile.movement[2 * i] = c.movement * (1.0 - i / 12.0);
    SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
    hooks = SoilMovementStageHooks{};
    hooks.FirstWay = hooks.LastWay = static_cast<int>(c.way);
    const LoadStepOutput out = pile.Iterate();
    const long long settled = hooks.SettledBy[static_cast<std::size_t>(c.way)];
    hooks = SoilMovementStageHooks{};
    ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
    EXPECT_EQ(settled, kSoilMovementStageCount);
    std::vector<double> y(41), tangent(41), secant(41);
    for (int i = 0; i <= 40; ++i) y[i] = pile.u[2 * i] - pile.movement[2 * i];
    PyCurveSetSoilCurves curves = SoilCurvesOf(pile.Input().Curves, 40);
    curves.SelectDirections(y);
    EvaluateNodeSoilSprings(40, curves, pile.diameter, pile.ei, y, tangent, secant);
    for (int i = 0; i <= 40; ++i) {
      EXPECT_NEAR(pile.work->StageStartTangent[i], tangent[i], c.tolerance * std::fabs(tangent[i]))
          << "node " << i + 1;
    }
  }
}

// The state a load phase ends on, summed as a free body (load_balance.h).
LoadBalance LoadPhaseBalance(StepPile& pile) {
  LoadBalanceInput b;
  b.Pile = pile.Structure();
  b.ElementDiameter = pile.diameter;
  b.CurveStiffness = pile.ei;
  b.SectionStiffness = pile.ei;
  b.Curves = PileNodeCurves{pile.positive, pile.negative, pile.pMultiplier, 1};
  b.PileHeadCondition = pile.condition;
  b.HeadValue2 = pile.value2;
  b.AppliedLoads = pile.applied;
  b.Displacement = pile.u;
  return ComputeLoadBalance(b, BalanceScratchOf(*pile.work, pile.n));
}

// Where a node's curves differ by side (sloping ground, a battered pile) and
// the pile stays on their straight first parts, each node's spring must be
// read on the side of the solution just found: read on the side of the one
// before, the second solution repeats the first to the bit, and the phase
// ended there on a curve the node had left. A short stiff pile (4 m, EI =
// 1e6 kN m2) under 100 kN at its free head turns about a point within it:
// its lower part moves back, onto the softer negative curves (5e3 against
// 2e4 kN/m2). It must end where the pile whose every node carries, on
// either side, the curve of the side it ends on ends, in balance.
TEST(LoadStepIterationTest, EachNodeEndsOnTheCurveOfItsOwnSide) {
  StepPile pile(40, 4.0, 1.0e6);
  pile.SetSoil([](double) { return LinearSet(2.0e4); });
  for (auto& s : pile.negative) s = LinearSet(5.0e3);
  pile.value1 = 100.0;
  const LoadStepOutput out = pile.Iterate();
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_GT(pile.u[0], 0.0);
  EXPECT_LT(pile.u[2 * pile.n], 0.0);
  // (Rounding of the stiff pile's internal forces: EI / L^3 = 1e9 kN/m.)
  EXPECT_LE(LoadPhaseBalance(pile).ForceShare(), 1e-8);
  EXPECT_LE(LoadPhaseBalance(pile).MomentShare(), 1e-8);

  // The first solution (tangents at rest, every node on its positive curve)
  // shows the sides; the second stands on them and moves the toe. Read one
  // solution late, the second repeated the first to the bit.
  std::vector<double> toe;
  for (const int limit : {1, 2}) {
    StepPile held(40, 4.0, 1.0e6);
    held.SetSoil([](double) { return LinearSet(2.0e4); });
    for (auto& s : held.negative) s = LinearSet(5.0e3);
    held.value1 = 100.0;
    held.limits.MaxLoadSteps = limit;
    held.Iterate();
    toe.push_back(held.u[2 * held.n]);
  }
  EXPECT_GT(std::fabs(toe[1] - toe[0]), 0.01 * std::fabs(toe[0]));

  StepPile sided(40, 4.0, 1.0e6);
  for (int i = 0; i <= sided.n; ++i) {
    sided.positive[i] = pile.u[2 * i] < 0.0 ? pile.negative[i] : pile.positive[i];
    sided.negative[i] = sided.positive[i];
  }
  sided.value1 = 100.0;
  ASSERT_EQ(sided.Iterate().Status, kRunStatusLoadStepConverged);
  for (int r = 0; r < 2 * pile.n + 2; ++r)
    EXPECT_NEAR(pile.u[r], sided.u[r], 1e-12 * std::fabs(sided.u[0])) << "entry " << r + 1;
}

// The change test passed is not yet balance: a secant iteration on soft clay
// at a tolerance of 1e-2 first passes it at a state out of balance by more
// than BalanceBound(1e-2) = 1e-3 of its forces. It iterates on until it
// balances; held to a limit at that state it ends not converged (105).
TEST(LoadStepIterationTest, APassedChangeTestOutOfBalanceIteratesOn) {
  auto make = [](int limit) {
    auto pile = std::make_unique<StepPile>(40, 20.0, 2.0e5);
    pile->SetSoil([](double z) { return SoftClaySet(20.0 + 15.0 * z, 0.02); });
    pile->value1 = 150.0;
    pile->limits.ConvergenceTolerance = 1e-2;
    pile->limits.MaxLoadSteps = limit;
    return pile;
  };
  // The state at the end of each iteration k (held to a limit of k), and the
  // first whose change from the one before passes the tolerance.
  std::vector<double> before;
  int passed = 0;
  for (int k = 1; k <= 50 && passed == 0; ++k) {
    auto pile = make(k);
    const RunStatus status = pile->Iterate().Status;
    if (k > 1) {
      double change = 0.0, size = 0.0;
      for (std::size_t r = 0; r < pile->u.size(); ++r) {
        change += (pile->u[r] - before[r]) * (pile->u[r] - before[r]);
        size += pile->u[r] * pile->u[r];
      }
      if (std::sqrt(change) <= 1e-2 * std::sqrt(size)) {
        passed = k;
        EXPECT_FALSE(LoadPhaseBalance(*pile).Within(BalanceBound(1e-2)))
            << "the fixture's state passing the change test balances";
        EXPECT_EQ(status, kRunStatusToleranceNotMet);
      }
    }
    before = pile->u;
  }
  ASSERT_GT(passed, 2);
  auto pile = make(1500);
  const LoadStepOutput out = pile->Iterate();
  ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_GT(out.StepCount, passed);
  EXPECT_TRUE(LoadPhaseBalance(*pile).Within(BalanceBound(1e-2)));
}

// The phase never ends in an iteration in which a node turned to a curve of
// its own, however small the change and the imbalance: with a tolerance
// every change passes (1) and negative curves 0.1 % softer than the
// positive ones, the first solution, in which the lower nodes stood on the
// positive curves they turn away from, is not the end. Where a node's two
// sets are the same record its turning changes no curve and does not count.
TEST(LoadStepIterationTest, ANodeThatTurnedToAnotherCurveIsNotTheEnd) {
  for (const bool differ : {true, false}) {
    SCOPED_TRACE(differ ? "the sides' curves differ" : "one curve on both sides");
    StepPile pile(40, 4.0, 1.0e6);
    pile.SetSoil([](double) { return LinearSet(2.0e4); });
    if (differ)
      for (auto& s : pile.negative) s = LinearSet(1.998e4);
    pile.value1 = 100.0;
    pile.limits.ConvergenceTolerance = 1.0;
    const LoadStepOutput out = pile.Iterate();
    ASSERT_EQ(out.Status, kRunStatusLoadStepConverged);
    EXPECT_LT(pile.u[2 * pile.n], 0.0);
    EXPECT_EQ(out.StepCount, differ ? 2 : 1);
  }
}

}  // namespace
}  // namespace quelmar
