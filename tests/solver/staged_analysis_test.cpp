#include "solver/staged_analysis.h"

#include <gtest/gtest.h>

#include "py_curve_sets.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "pycurves/node_setup.h"
#include "pycurves/pu_trace.h"
#include "solver/banded_solver.h"
#include "solver/load_case_analysis.h"
#include "solver/spring_forces.h"
#include "test_pile.h"

namespace quelmar {
namespace {

using solver_test::LinearSet;
using solver_test::SoftClaySet;

struct StagedPile : solver_test::TestPileArrays {
  int n;
  int count;
  std::vector<double> plasticMoment, curvature, moment;
  std::vector<int> option, mkCount;
  std::vector<NodePyCurveSet> positive, negative;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, soilMovement;
  int allElastic = 1;
  int row = 1;  // moment-curvature points per element row
  int condition = kHeadFree;
  double value1 = 0.0, value2 = 0.0;
  double axialForce = 0.0;
  IterationLimits limits;
  StagedAnalysisSettings settings;
  std::vector<double> lambda, head, rotation, u, eiOut, secant;
  std::unique_ptr<StagedAnalysisWorkspace> work = std::make_unique<StagedAnalysisWorkspace>();

  StagedPile(int elements, double length, double bendingStiffness)
      : n(elements), count(2 * elements + 2) {
    FillUniform(n, length, bendingStiffness);
    plasticMoment.assign(n, 0.0);
    curvature.assign(n, 0.0);
    moment.assign(n, 0.0);
    option.assign(n, kBendingElastic);
    mkCount.assign(n, 0);
    positive.assign(n + 1, NodePyCurveSet{});
    negative.assign(n + 1, NodePyCurveSet{});
    pMultiplier.assign(n + 1, 1.0);
    nodeForce.assign(n + 1, 0.0);
    nodeMoment.assign(n + 1, 0.0);
    soilMovement.assign(n + 1, 0.0);
    limits.MaxLoadSteps = 1500;
    limits.ConvergenceTolerance = 1e-7;
    settings.ArcTolerance = 1e-10;
    lambda.assign(1500, 7.0);
    head.assign(1500, 7.0);
    rotation.assign(1500, 7.0);
    u.assign(count, 7.0);
    eiOut.assign(n, 7.0);
    secant.assign(n + 1, 7.0);
  }

  void SetSoil(const std::function<NodePyCurveSet(double)>& pos,
               const std::function<NodePyCurveSet(double)>& neg) {
    for (int i = 0; i <= n; ++i) {
      positive[i] = pos(depth[i]);
      positive[i].CalculationDepth = depth[i];
      negative[i] = neg(depth[i]);
      negative[i].CalculationDepth = depth[i];
    }
  }

  PileStructure Structure() const {
    PileStructure p = StructureOf(n);
    p.AxialForce = axialForce;
    return p;
  }

  LoadCaseInput Input() const {
    LoadCaseInput in;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.Sections = PileBendingSections{ei, option, plasticMoment, mkCount, curvature, moment, row};
    in.AllElastic = allElastic;
    in.Curves = PileNodeCurves{positive, negative, pMultiplier, 1};
    in.PileHeadCondition = condition;
    in.HeadValue1 = value1;
    in.HeadValue2 = value2;
    in.NodeForce = nodeForce;
    in.NodeMoment = nodeMoment;
    in.SoilMovement = soilMovement;
    in.Limits = limits;
    return in;
  }

  StagedAnalysisOutput Staged() {
    StagedAnalysisOutput out;
    out.LoadFactor = lambda;
    out.HeadDeflection = head;
    out.HeadRotation = rotation;
    out.Displacement = u;
    out.BendingStiffness = eiOut;
    out.SecantModulus = secant;
    AnalyzeLoadCaseInStages(Input(), settings, out, *work, SilentLoadStepSequenceProgress());
    return out;
  }

  // The direct analysis of the same case, to a tight tolerance.
  std::vector<double> Direct(double tolerance) const {
    LoadCaseInput in = Input();
    in.Limits.ConvergenceTolerance = tolerance;
    std::vector<double> x(count), k(n), s(n + 1), s1(10), s2(10), s3(10);
    LoadCaseOutput out;
    out.Displacement = x;
    out.BendingStiffness = k;
    out.SecantModulus = s;
    out.Steps = StepArrays{s1, s2, s3};
    AnalyzeLoadCase(in, out);
    EXPECT_EQ(out.Status, kRunStatusSuccessful);
    return x;
  }
};

// A 15 m pile (EI = 2e5 kN m², 30 elements) in soft clay (Pu = 60 + 10 z
// kN/m, eps50 = 0.01) under 80 kN and 40 kN m at its free head: the ten
// stages of the staged analysis end where the direct analysis ends, and so
// do they for the same load pushing the other way into a clay twice as weak
// on that side.
TEST(StagedAnalysisTest, EndsWhereTheDirectAnalysisEnds) {
  struct Case {
    const char* name;
    double h, m;
    double negativeScale;
  };
  const Case cases[] = {{"positive load", 80.0, -40.0, 1.0},
                        {"negative load, weaker negative side", -80.0, 40.0, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StagedPile pile(30, 15.0, 2.0e5);
    const double scale = c.negativeScale;
    pile.SetSoil([](double z) { return SoftClaySet(60.0 + 10.0 * z, 0.01); },
                 [scale](double z) { return SoftClaySet(scale * (60.0 + 10.0 * z), 0.01); });
    pile.value1 = c.h;
    pile.value2 = c.m;
    const std::vector<double> direct = pile.Direct(1e-10);
    const StagedAnalysisOutput out = pile.Staged();
    ASSERT_EQ(out.Status, kRunStatusSuccessful);
    EXPECT_GT(std::fabs(direct[0]), 0.01);  // well into the nonlinear range
    for (int r = 0; r < pile.count; ++r)
      EXPECT_NEAR(pile.u[r], direct[r], 1e-4 * std::fabs(direct[0])) << "entry " << r + 1;
    // The records describe the last stage, which ends at load factor 1.
    EXPECT_NEAR(pile.lambda[out.StepsUsed - 1], 1.0, 1e-6);
    EXPECT_EQ(pile.lambda[out.StepsUsed], 0.0);
  }
}

// With yielding sections the stages end where the nonlinear bending
// iteration ends: a plastic moment of 120 kN m under 150 kN (elastic moment
// 0.3224 H / lambda = 168 kN m on k = 5000 kN/m², lambda = 0.2880 /m).
TEST(StagedAnalysisTest, YieldingPileEndsWhereTheDirectAnalysisEnds) {
  StagedPile pile(40, 20.0, 1.8e5);
  pile.SetSoil([](double) { return LinearSet(5000.0); }, [](double) { return LinearSet(5000.0); });
  pile.option.assign(pile.n, kBendingPlasticMoment);
  pile.plasticMoment.assign(pile.n, 120.0);
  pile.allElastic = 0;
  pile.value1 = 150.0;
  // Bending passes settle at a change of 1e-5: the load can match to 1e-4.
  pile.limits.ConvergenceTolerance = 1e-4;
  const std::vector<double> direct = pile.Direct(1e-7);
  const StagedAnalysisOutput out = pile.Staged();
  ASSERT_EQ(out.Status, kRunStatusSuccessful);
  std::vector<double> c(pile.n);
  ComputeElementCurvatures(pile.n, pile.depth, pile.u, c);
  double largest = 0.0;
  for (int el = 0; el < pile.n; ++el)
    largest = std::fmax(largest, pile.eiOut[el] * std::fabs(c[el]));
  EXPECT_NEAR(largest, 120.0, 1.0);
  for (int r = 0; r < pile.count; r += 2)
    EXPECT_NEAR(pile.u[r], direct[r], 3e-3 * direct[0]) << "entry " << r + 1;
}

// A prescribed head (condition 5: y0 = 0.01 m, no rotation) under an axial
// force P = 10000 kN (a sixth of 2 sqrt(k EI)) does not end where the direct
// analysis ends, by the stage rule: each stage moves the coupling of the
// prescribed head into its load vector from a matrix built with a tenth of
// P, while the load steps solve with the whole of P. The second-order terms
// of element 1 (length h, compression positive) are K(3,1) = 36 P / (30 h)
// and K(4,1) = -P / 10, so on linear springs the stages carry, beside the
// direct analysis's loads, the difference 0.9 x those terms x y0 at node 2:
// a force 1.08 P y0 / h and a moment -0.09 P y0. The staged pile is the
// direct pile under these two node loads; without them it is not.
TEST(StagedAnalysisTest, PrescribedHeadUnderAxialForceTakesTheStageCoupling) {
  StagedPile pile(40, 20.0, 1.8e5);
  pile.SetSoil([](double) { return LinearSet(5000.0); }, [](double) { return LinearSet(5000.0); });
  pile.condition = kHeadDeflectionAndRotation;
  pile.value1 = 0.01;
  pile.axialForce = 10000.0;
  const double h = 0.5, y0 = 0.01, p = 10000.0;
  const std::vector<double> plain = pile.Direct(1e-10);
  const StagedAnalysisOutput out = pile.Staged();
  ASSERT_EQ(out.Status, kRunStatusSuccessful);
  pile.nodeForce[1] = 1.08 * p * y0 / h;
  pile.nodeMoment[1] = -0.09 * p * y0;
  const std::vector<double> loaded = pile.Direct(1e-10);
  EXPECT_NEAR(pile.u[0], y0, 1e-12);
  EXPECT_NEAR(pile.u[1], 0.0, 1e-12);
  double apart = 0.0;
  for (int r = 0; r < pile.count; ++r) {
    EXPECT_NEAR(pile.u[r], loaded[r], 1e-5 * y0) << "entry " << r + 1;
    apart = std::fmax(apart, std::fabs(loaded[r] - plain[r]));
  }
  EXPECT_GT(apart, 1e-2 * y0);  // the two node loads matter: 100 times the match
}

// A case that only moves the soil (0.02 m everywhere) carries the pile
// along with it: the soil's spring forces are the load of every stage, and a
// rigid translation d meets them. It is not finished with nothing done.
TEST(StagedAnalysisTest, SoilMovementAloneMovesThePile) {
  StagedPile pile(20, 10.0, 1.0e5);
  pile.SetSoil([](double) { return LinearSet(5000.0); }, [](double) { return LinearSet(5000.0); });
  pile.soilMovement.assign(pile.n + 1, 0.02);
  const StagedAnalysisOutput out = pile.Staged();
  ASSERT_EQ(out.Status, kRunStatusSuccessful);
  for (int i = 0; i <= pile.n; ++i) {
    EXPECT_NEAR(pile.u[2 * i], 0.02, 1e-7);
    EXPECT_NEAR(pile.u[2 * i + 1], 0.0, 1e-7);
  }
}

// The stage springs take each node's curve on the side it has moved to. A
// near-rigid 5 m pile, head rotation held, pushed by -1000 kN against a soil
// moving +0.01 m, on linear curves k+ = 2e4 and k- = 5e3 kN/m². Stage 1
// starts undeflected (the + side); from stage 2 on the pile lags behind the
// soil (relative deflection < 0), so stages 2..10 add k- x 0.001 m of spring
// force each: the stages carry L + (0.1 k+ + 0.9 k-) t d on the k- springs.
TEST(StagedAnalysisTest, StageSpringsFollowTheSideOfMovement) {
  StagedPile pile(10, 5.0, 1.0e8);
  pile.SetSoil([](double) { return LinearSet(2.0e4); }, [](double) { return LinearSet(5.0e3); });
  pile.condition = kHeadRotationFixed;
  pile.value1 = -1000.0;
  pile.soilMovement.assign(pile.n + 1, 0.01);
  pile.settings.ArcTolerance = 1e-8;
  const StagedAnalysisOutput out = pile.Staged();
  ASSERT_EQ(out.Status, kRunStatusSuccessful);

  std::vector<double> kEffective(pile.n + 1, 0.1 * 2.0e4 + 0.9 * 5.0e3), d(pile.n + 1, 0.01),
      pu(pile.n + 1, 1e9), load(pile.count, 0.0), kNegative(pile.n + 1, 5.0e3),
      expected(pile.count, 0.0);
  ComputeSpringForces(pile.n, pile.depth, kEffective, pu, d, load);
  load[0] += -1000.0;
  auto k = std::make_unique<GlobalStiffnessMatrix>();
  auto solve = std::make_unique<BandedSolveWork>();
  AssembleGlobalStiffness(pile.Structure(), pile.ei, kNegative, kHeadRotationFixed, *k);
  ASSERT_TRUE(SolveSkylineSystem(*k, load, expected, pile.n, *solve).Solved());
  // (-1000 + 6500 x 5 x 0.01) / (5000 x 5) = -0.027 m for a rigid pile.
  EXPECT_NEAR(expected[0], -0.027, 1e-4);
  for (int r = 0; r < pile.count; ++r)
    EXPECT_NEAR(pile.u[r], expected[r], 1e-7) << "entry " << r + 1;
}

TEST(StagedAnalysisTest, NothingToCarry) {
  StagedPile pile(20, 10.0, 1.0e5);
  pile.SetSoil([](double) { return LinearSet(5000.0); }, [](double) { return LinearSet(5000.0); });
  const StagedAnalysisOutput out = pile.Staged();
  EXPECT_EQ(out.Status, kRunStatusSuccessful);
  EXPECT_EQ(out.StepsUsed, 1);
  for (double v : pile.u) EXPECT_EQ(v, 0.0);
  for (double v : pile.eiOut) EXPECT_EQ(v, 0.0);
  for (double v : pile.lambda) EXPECT_EQ(v, 0.0);
}

// A failure of a stage's load steps ends the analysis with it, never with
// success: an unsupported pile (112) and a maximum deflection (106).
TEST(StagedAnalysisTest, FailuresAreKept) {
  {
    StagedPile pile(10, 5.0, 1.0e5);
    NodePyCurveSet null;
    null.Parameters[kParamPyModelId] = 1;
    pile.SetSoil([null](double) { return null; }, [null](double) { return null; });
    pile.value1 = 100.0;
    EXPECT_EQ(pile.Staged().Status, kRunStatusStructuralInstability);
  }
  {
    StagedPile pile(20, 10.0, 1.0e5);
    pile.SetSoil([](double) { return LinearSet(5000.0); },
                 [](double) { return LinearSet(5000.0); });
    pile.value1 = 100.0;
    pile.limits.MaxDeflection = 1e-4;
    EXPECT_EQ(pile.Staged().Status, kRunStatusMaxDeflectionExceeded);
  }
}

// A 0.61 m steel pipe (EI 161 607 kN m², 20 m in 40 elements) in 4 m of
// Matlock soft clay over API sand, its sections yielding under the load at
// the free head. At tight tolerances the last step of a stage used to creep
// towards the full load on ever shorter arcs until the step cap; the stages
// must end at the full load, where the direct analysis at the same
// tolerance ends.
TEST(StagedAnalysisTest, TightTolerancesReachTheFullLoadOfEveryStage) {
  PySoilProfile soil;
  soil.LayerCount = 2;
  soil.Parameters(1) = PyMaterialParameters{16.0, 30.0, 0.02, 0.5, 0.0, 3.0, 0.0, 0.0};
  soil.Thickness(1) = 4.0;
  soil.Parameters(2) = PyMaterialParameters{17.0, 35.0, 0.0, 0.0, 20373.2, 8.0, 0.0, 0.0};
  soil.Thickness(2) = 26.0;
  EquivalentDepthTable depths;
  LayerUserPyCurveTable user;
  auto setAt = [&](double z, double direction) {
    NodePyCurveSet set;
    SetUpNodePyCurve(z, depths, soil, 0.61, 0.0, 0.0, 1, 0.0, user, 1, direction, 0.0,
                     NoTraceUnits(), set);
    return set;
  };
  struct Case {
    const char* name;
    int option;
    double shear;
  };
  const Case sections[] = {{"plastic moment 150 kN m", kBendingPlasticMoment, 90.0},
                           {"five-point moment-curvature curve", kBendingMomentCurvature, 150.0}};
  for (const Case& c : sections) {
    for (double tolerance : {1e-5, 1e-6, 1e-7}) {
      SCOPED_TRACE(std::string(c.name) + ", tolerance " + std::to_string(tolerance));
      StagedPile pile(40, 20.0, 161607.0);
      for (int i = 0; i <= pile.n; ++i) {
        pile.positive[i] = setAt(pile.depth[i], 1.0);
        pile.negative[i] = setAt(pile.depth[i], -1.0);
      }
      pile.diameter.assign(pile.n, 0.61);
      pile.allElastic = 0;
      pile.option.assign(pile.n, c.option);
      pile.plasticMoment.assign(pile.n, 150.0);
      pile.row = 5;
      pile.mkCount.assign(pile.n, 5);
      pile.curvature.clear();
      pile.moment.clear();
      for (int el = 0; el < pile.n; ++el) {
        pile.curvature.insert(pile.curvature.end(), {0.0005, 0.001, 0.002, 0.005, 0.02});
        pile.moment.insert(pile.moment.end(), {80.8035, 140.0, 190.0, 235.0, 260.0});
      }
      pile.value1 = c.shear;
      pile.limits.ConvergenceTolerance = tolerance;
      pile.settings.ArcTolerance = 1e-8;  // as the run of load cases sets it
      const std::vector<double> direct = pile.Direct(tolerance);
      const StagedAnalysisOutput out = pile.Staged();
      ASSERT_EQ(out.Status, kRunStatusSuccessful);
      EXPECT_EQ(pile.lambda[out.StepsUsed - 1], 1.0);
      EXPECT_NEAR(pile.u[0], direct[0], 10.0 * tolerance * direct[0]);
      double softest = 161607.0;
      for (double v : pile.eiOut) softest = std::fmin(softest, v);
      EXPECT_LT(softest, 0.9 * 161607.0);  // the sections do yield
    }
  }
}

}  // namespace
}  // namespace quelmar
