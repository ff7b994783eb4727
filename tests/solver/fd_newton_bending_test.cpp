#include "solver/fd_newton_bending.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "pycurves/node_setup.h"
#include "pycurves/pu_trace.h"
#include "solver/load_vector.h"
#include "solver/spring_forces.h"
#include "py_curve_sets.h"
#include "test_pile.h"

namespace quelmar {
namespace {

// A 20 m pile of 40 elements, D = 1 m, on linear springs k = 5000 kN/m²
// (model 21), free head, 200 kN at the head; elastic EI = 1e5 kN m²
// (lambda = 0.3344 /m): the elastic moment would reach 0.3224 H / lambda =
// 193 kN m. The moment-curvature curve (0.001, 100), (0.003, 160),
// (0.01, 200) starts with the same EI and softens beyond 100 kN m.
struct NewtonPile : solver_test::TestPileArrays {
  static constexpr int kN = 40;
  static constexpr int kCount = 2 * kN + 2;
  int row = 3;
  int condition = kHeadFree;
  std::vector<double> plasticMoment, curvature, moment;
  std::vector<int> option, mkCount;
  std::vector<NodePyCurveSet> sets;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, applied, movement, movementVector;
  double headShear = 200.0;
  int allElastic = 0;
  IterationLimits limits;
  std::vector<double> stiffness, u, eiOut, secant, s1, s2, s3;
  std::unique_ptr<BendingNewtonWorkspace> work = std::make_unique<BendingNewtonWorkspace>();

  NewtonPile() {
    FillUniform(kN, 20.0, 1.0e5);
    plasticMoment.assign(kN, 0.0);
    option.assign(kN, kBendingMomentCurvature);
    mkCount.assign(kN, 3);
    for (int el = 0; el < kN; ++el) {
      curvature.insert(curvature.end(), {0.001, 0.003, 0.01});
      moment.insert(moment.end(), {100.0, 160.0, 200.0});
    }
    sets.assign(kN + 1, solver_test::LinearSet(5000.0));
    pMultiplier.assign(kN + 1, 1.0);
    nodeForce.assign(kN + 1, 0.0);
    nodeMoment.assign(kN + 1, 0.0);
    applied.assign(kCount, 0.0);
    movement.assign(kN + 1, 0.0);
    movementVector.assign(kCount, 0.0);
    limits.ConvergenceTolerance = 1e-9;
    u.assign(kCount, 7.0);
    eiOut.assign(kN, 7.0);
    secant.assign(kN + 1, 7.0);
    s1.assign(8, 7.0);
    s2.assign(8, 7.0);
    s3.assign(8, 7.0);
  }

  PileStructure Structure() const { return StructureOf(kN); }

  PileBendingSections Sections() const {
    return PileBendingSections{ei, option, plasticMoment, mkCount, curvature, moment, row};
  }

  BendingNewtonOutput Newton(SolverProgress& progress = SilentSolverProgress()) {
    BuildAppliedLoads(kN, condition, nodeForce, nodeMoment, headShear, 0.0, applied);
    BendingNewtonInput in;
    in.LoadCaseNumber = 3;
    in.Step.Pile = Structure();
    in.Step.ElementDiameter = diameter;
    in.Step.Curves = PileNodeCurves{sets, sets, pMultiplier, 1};
    in.Step.PileHeadCondition = condition;
    in.Step.HeadValue1 = headShear;
    in.Step.AppliedLoads = applied;
    in.Step.SoilMovement = movementVector;
    in.Step.Limits = limits;
    in.Sections = Sections();
    in.AllElastic = allElastic;
    stiffness = ei;
    BendingNewtonOutput out;
    out.Displacement = u;
    out.BendingStiffness = eiOut;
    out.SecantModulus = secant;
    out.Steps = StepArrays{s1, s2, s3};
    IterateBendingStiffnessNewton(in, stiffness, out, *work, progress);
    return out;
  }

  // The plain substitution of the load case's bending iteration.
  void Substitution(std::vector<double>& x, std::vector<double>& stiff) const {
    LoadCaseInput in;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.Sections = Sections();
    in.AllElastic = allElastic;
    in.Curves = PileNodeCurves{sets, sets, pMultiplier, 1};
    in.PileHeadCondition = condition;
    in.HeadValue1 = headShear;
    in.NodeForce = nodeForce;
    in.NodeMoment = nodeMoment;
    in.SoilMovement = movement;
    in.Limits = limits;
    x.assign(kCount, 0.0);
    stiff.assign(kN, 0.0);
    std::vector<double> k(kN + 1), a(8), b(8), c(8);
    LoadCaseOutput out;
    out.Displacement = x;
    out.BendingStiffness = stiff;
    out.SecantModulus = k;
    out.Steps = StepArrays{a, b, c};
    auto caseWork = std::make_unique<LoadCaseWorkspace>();
    IterateNonlinearBending(in, out, *caseWork, SilentSolverProgress());
    EXPECT_EQ(out.Status, kRunStatusSuccessful);
  }
};

class CountingProgress final : public SolverProgress {
 public:
  int texts = 0;
  void ShowNonlinearBendingProgress(int, int, double, int) override { ++texts; }
};

// Newton steps on x = g(x) reach the state the plain substitution reaches:
// the same displacements, and element moments EI x curvature on the
// moment-curvature curve.
TEST(FdNewtonBendingTest, MomentCurvaturePileMatchesTheSubstitution) {
  NewtonPile pile;
  const BendingNewtonOutput out = pile.Newton();
  ASSERT_EQ(out.Status, kRunStatusSuccessful);
  std::vector<double> x, stiff;
  pile.Substitution(x, stiff);
  for (int r = 0; r < NewtonPile::kCount; ++r) EXPECT_NEAR(pile.u[r], x[r], 1e-6 * x[0]);
  for (int el = 0; el < NewtonPile::kN; ++el) EXPECT_NEAR(pile.eiOut[el], stiff[el], 1e-4 * 1.0e5);
  // Each element's secant EI puts its moment on the curve; the largest one
  // lies beyond the first point, below the elastic 193 kN m.
  std::vector<double> c(NewtonPile::kN);
  ComputeElementCurvatures(NewtonPile::kN, pile.depth, pile.u, c);
  double largest = 0.0;
  for (int el = 0; el < NewtonPile::kN; ++el) {
    const double k = std::fabs(c[el]);
    const double m = pile.eiOut[el] * k;
    const double onCurve = k <= 0.001   ? 1.0e5 * k
                           : k <= 0.003 ? 100.0 + (k - 0.001) * 60.0 / 0.002
                           : k <= 0.01  ? 160.0 + (k - 0.003) * 40.0 / 0.007
                                        : 200.0;
    EXPECT_NEAR(m, onCurve, 1e-3 * 100.0) << "element " << el + 1;
    largest = std::fmax(largest, m);
  }
  EXPECT_GT(largest, 100.0);
  EXPECT_LT(largest, 193.0);
}

// Elements whose stiffness does not change with curvature keep it: with
// every element elastic (but the flag not set) the first Newton iteration
// ends with x = g(x) and reports success, the solver's code 107.
TEST(FdNewtonBendingTest, ElasticElementsKeepTheirStiffness) {
  NewtonPile pile;
  pile.option.assign(NewtonPile::kN, kBendingElastic);
  CountingProgress progress;
  const BendingNewtonOutput out = pile.Newton(progress);
  EXPECT_EQ(out.Status, kRunStatusSuccessful);
  EXPECT_EQ(progress.texts, 0);
  for (double v : pile.eiOut) EXPECT_EQ(v, 1.0e5);
  EXPECT_GT(pile.u[0], 0.0);
}

TEST(FdNewtonBendingTest, AllElasticFlagMakesOneSolution) {
  NewtonPile pile;
  pile.option.assign(NewtonPile::kN, kBendingElastic);
  pile.allElastic = 1;
  const BendingNewtonOutput out = pile.Newton();
  EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_EQ(out.StepCount, 1);
  EXPECT_GT(pile.u[0], 0.0);
  for (double v : pile.eiOut) EXPECT_EQ(v, 1.0e5);
}

// An inner solution that cannot converge (no iteration allowed: status 0)
// and a Newton limit end with 109, the displacement zero and the stiffness
// at its zero-curvature value.
TEST(FdNewtonBendingTest, FailuresReport109) {
  struct Case {
    const char* name;
    int limit;
    double maxDeflection;
  };
  const Case cases[] = {{"no iteration allowed", 0, 5.0}, {"one Newton iteration", 1, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewtonPile pile;
    pile.limits.MaxLoadSteps = c.limit;
    pile.limits.MaxDeflection = c.maxDeflection;
    const BendingNewtonOutput out = pile.Newton();
    EXPECT_EQ(out.Status, kRunStatusBendingNotConverged);
    for (double v : pile.u) EXPECT_EQ(v, 0.0);
    for (double v : pile.eiOut) EXPECT_DOUBLE_EQ(v, 1.0e5);  // 100 / 0.001
  }
}

// A 0.61 m steel pipe (EI 161 607 kN m²) 20 m into dry API sand (35
// degrees, 17 kN/m³).
NewtonPile PipeInSand(int condition) {
  NewtonPile pile;
  pile.condition = condition;
  pile.diameter.assign(NewtonPile::kN, 0.61);
  pile.ei.assign(NewtonPile::kN, 161607.0);
  PySoilProfile sand;
  sand.LayerCount = 1;
  sand.Parameters(1) = PyMaterialParameters{17.0, 35.0, 0.0, 0.0, 20373.2, 8.0, 0.0, 0.0};
  sand.Thickness(1) = 30.0;
  EquivalentDepthTable depths;
  LayerUserPyCurveTable user;
  for (int i = 0; i <= NewtonPile::kN; ++i) {
    SetUpNodePyCurve(pile.depth[i], depths, sand, 0.61, 0.0, 0.0, 1, 30.0, user, 1, 1.0, 0.0,
                     NoTraceUnits(), pile.sets[i]);
  }
  return pile;
}

double LargestMoment(const NewtonPile& pile, const std::vector<double>& u,
                     const std::vector<double>& stiffness) {
  std::vector<double> c(NewtonPile::kN);
  ComputeElementCurvatures(NewtonPile::kN, pile.depth, u, c);
  double largest = 0.0;
  for (int el = 0; el < NewtonPile::kN; ++el)
    largest = std::fmax(largest, std::fabs(stiffness[el] * c[el]));
  return largest;
}

// The Newton steps and the plain substitution seek the same state, so they
// must agree wherever the sections yield. An element below its plastic
// moment keeps its elastic EI in both: the probes' trial stiffnesses must
// not stand in for it. The head shears put the largest moment about 10 %
// above the plastic moment an elastic pile would reach.
TEST(FdNewtonBendingTest, NewtonAndSubstitutionAgreeOnPlasticAndCurveSections) {
  struct Case {
    const char* name;
    int condition;
    int option;
    double plasticMoment;
    double shear;
  };
  const Case cases[] = {
      {"plastic moment 200, free head", kHeadFree, kBendingPlasticMoment, 200.0, 176.0},
      {"plastic moment 150, free head", kHeadFree, kBendingPlasticMoment, 150.0, 137.5},
      {"plastic moment 200, fixed head", kHeadRotationFixed, kBendingPlasticMoment, 200.0, 192.5},
      {"plastic moment 150, fixed head", kHeadRotationFixed, kBendingPlasticMoment, 150.0, 143.0},
      {"moment-curvature curve, free head", kHeadFree, kBendingMomentCurvature, 0.0, 200.0},
      {"moment-curvature curve, fixed head", kHeadRotationFixed, kBendingMomentCurvature, 0.0,
       200.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewtonPile pile = PipeInSand(c.condition);
    pile.headShear = c.shear;
    pile.option.assign(NewtonPile::kN, c.option);
    pile.plasticMoment.assign(NewtonPile::kN, c.plasticMoment);
    // Five points starting on the elastic EI and flattening towards 260 kN m.
    pile.row = 5;
    pile.mkCount.assign(NewtonPile::kN, 5);
    pile.curvature.clear();
    pile.moment.clear();
    for (int el = 0; el < NewtonPile::kN; ++el) {
      pile.curvature.insert(pile.curvature.end(), {0.0005, 0.001, 0.002, 0.005, 0.02});
      pile.moment.insert(pile.moment.end(), {80.8035, 140.0, 190.0, 235.0, 260.0});
    }
    const BendingNewtonOutput out = pile.Newton();
    std::vector<double> x, stiff;
    pile.Substitution(x, stiff);
    ASSERT_EQ(out.Status, kRunStatusSuccessful);
    EXPECT_NEAR(pile.u[0], x[0], 1e-6 * std::fabs(x[0]));
    const double moment = LargestMoment(pile, x, stiff);
    EXPECT_NEAR(LargestMoment(pile, pile.u, pile.eiOut), moment, 1e-6 * moment);
    // The sections yield somewhere: the case tests the nonlinear path.
    double softest = 161607.0;
    for (double v : stiff) softest = std::fmin(softest, v);
    EXPECT_LT(softest, 0.99 * 161607.0);
  }
}

}  // namespace
}  // namespace quelmar
