#include "solver/bending_iteration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "solver/element_forces.h"
#include "py_curve_sets.h"
#include "test_pile.h"

namespace quelmar {
namespace {

// A 40 m pile of 200 elements, EI = 1e6 kN m², D = 1 m, on linear springs
// k = 2e4 kN/m² (elastic subgrade, p = Kh D y), with a head shear H. As an
// elastic pile (Hetényi, lambda = (k / 4EI)^(1/4) = 0.2659 /m):
//   y0 = 2 H lambda / k,  M(z) = (H / lambda) e^-lambda z sin(lambda z),
//   M max = (H / lambda) e^(-pi/4) sin(pi/4) = 0.3224 H / lambda
// at lambda z = pi/4: for H = 100 kN, y0 = 2.659 mm and M max = 121.2 kN m.
struct BendingPile : solver_test::TestPileArrays {
  static constexpr int kN = 200;
  static constexpr double kLength = 40.0;
  static constexpr double kSoil = 2.0e4;
  static constexpr int kRow = 4;
  std::vector<double> plasticMoment, curvature, moment;
  std::vector<int> option, mkCount;
  std::vector<NodePyCurveSet> sets;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, soilMovement;
  double headShear = 100.0;
  IterationLimits limits;
  int allElastic = 1;
  std::vector<double> u, eiOut, secant, step1, step2, step3;
  std::unique_ptr<LoadCaseWorkspace> work = std::make_unique<LoadCaseWorkspace>();

  explicit BendingPile(double bendingStiffness = 1.0e6) {
    FillUniform(kN, kLength, bendingStiffness, 1.0e4);
    plasticMoment.assign(kN, 0.0);
    curvature.assign(kN * kRow, 0.0);
    moment.assign(kN * kRow, 0.0);
    option.assign(kN, kBendingElastic);
    mkCount.assign(kN, 0);
    sets.assign(kN + 1, solver_test::LinearSet(kSoil));
    pMultiplier.assign(kN + 1, 1.0);
    nodeForce.assign(kN + 1, 0.0);
    nodeMoment.assign(kN + 1, 0.0);
    soilMovement.assign(kN + 1, 0.0);
    u.assign(2 * kN + 2, 7.0);
    eiOut.assign(kN, 7.0);
    secant.assign(kN + 1, 7.0);
    step1.assign(30, 7.0);
    step2.assign(30, 7.0);
    step3.assign(30, 7.0);
  }

  void SetPlasticMoment(double mp) {
    option.assign(kN, kBendingPlasticMoment);
    plasticMoment.assign(kN, mp);
    allElastic = 0;
  }

  // Every element on the moment-curvature curve through the given points.
  void SetMomentCurvature(const std::vector<std::pair<double, double>>& points) {
    option.assign(kN, kBendingMomentCurvature);
    mkCount.assign(kN, static_cast<int>(points.size()));
    for (int el = 0; el < kN; ++el) {
      for (std::size_t j = 0; j < points.size(); ++j) {
        curvature[el * kRow + j] = points[j].first;
        moment[el * kRow + j] = points[j].second;
      }
    }
    allElastic = 0;
  }

  PileStructure Structure() const { return StructureOf(kN); }

  LoadCaseInput Input() const {
    LoadCaseInput in;
    in.LoadCaseNumber = 2;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.Sections = PileBendingSections{ei, option, plasticMoment, mkCount, curvature, moment, kRow};
    in.AllElastic = allElastic;
    in.Curves = PileNodeCurves{sets, sets, pMultiplier, 1};
    in.PileHeadCondition = kHeadFree;
    in.HeadValue1 = headShear;
    in.NodeForce = nodeForce;
    in.NodeMoment = nodeMoment;
    in.SoilMovement = soilMovement;
    in.Limits = limits;
    return in;
  }

  LoadCaseOutput Iterate(SolverProgress& progress = SilentSolverProgress()) {
    LoadCaseOutput out;
    out.Displacement = u;
    out.BendingStiffness = eiOut;
    out.SecantModulus = secant;
    out.Steps = StepArrays{step1, step2, step3};
    IterateNonlinearBending(Input(), out, *work, progress);
    return out;
  }

  // Node moments (EI y'') and soil reactions of the returned state.
  void Profiles(std::vector<double>& m, std::vector<double>& p) const {
    std::vector<double> y(kN + 1), theta(kN + 1), v(kN + 1);
    m.assign(kN + 1, 0.0);
    p.assign(kN + 1, 0.0);
    ComputeElementEndForces(Structure(), u, soilMovement, secant, eiOut,
                            NodeResultProfiles{y, theta, m, v, p});
  }

  // Sum of the soil reactions over the tributary lengths.
  double SoilForce() const {
    std::vector<double> m, p;
    Profiles(m, p);
    const double h = kLength / kN;
    double sum = 0.0;
    for (int i = 0; i <= kN; ++i) sum += p[i] * ((i == 0 || i == kN) ? h / 2.0 : h);
    return sum;
  }
};

double LargestAbs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::fabs(x) > m ? std::fabs(x) : m;
  return m;
}

struct BendingProgressLog : SolverProgress {
  std::vector<int> iterations;
  std::vector<double> changes;
  std::vector<int> limits;
  int caseNumber = 0;
  void ShowNonlinearBendingProgress(int loadCase, int iteration, double change,
                                    int limit) override {
    caseNumber = loadCase;
    iterations.push_back(iteration);
    changes.push_back(change);
    limits.push_back(limit);
  }
};

// An all-elastic pile makes one pass and reports the load step's own status.
TEST(BendingIterationTest, ElasticPileMakesASinglePass) {
  BendingPile pile;
  BendingProgressLog log;
  const LoadCaseOutput out = pile.Iterate(log);
  EXPECT_EQ(out.Status, kRunStatusLoadStepConverged);
  EXPECT_EQ(out.StepCount, 2);  // linear springs: the second solution repeats the first
  EXPECT_TRUE(log.iterations.empty());
  EXPECT_NEAR(pile.u[0], 2.0 * 100.0 * 0.26591479 / BendingPile::kSoil, 0.005 * 2.659e-3);
  for (double v : pile.eiOut) EXPECT_EQ(v, 1.0e6);
}

// A plastic moment of 100 kN m, below the elastic maximum of 121.2 kN m: the
// moment must be capped at Mp while the soil still carries the whole head
// shear, and the softened pile deflects more than the elastic one.
TEST(BendingIterationTest, PlasticMomentCapsTheMoment) {
  constexpr double kMp = 100.0;
  BendingPile pile;
  pile.SetPlasticMoment(kMp);
  BendingProgressLog log;
  const LoadCaseOutput out = pile.Iterate(log);
  ASSERT_EQ(out.Status, kRunStatusSuccessful);
  std::vector<double> m, p;
  pile.Profiles(m, p);
  EXPECT_LE(LargestAbs(m), 1.01 * kMp);
  EXPECT_GE(LargestAbs(m), 0.99 * kMp);
  EXPECT_NEAR(pile.SoilForce(), -100.0, 0.001 * 100.0);
  EXPECT_GT(pile.u[0], 1.05 * 2.659e-3);
  // Elements below Mp keep the elastic stiffness; the hinge zone is softer.
  int softened = 0;
  for (double v : pile.eiOut) {
    EXPECT_LE(v, 1.0e6);
    if (v < 1.0e6) ++softened;
  }
  EXPECT_GT(softened, 0);
  EXPECT_LT(softened, BendingPile::kN / 4);
  // One progress text per outer iteration that went on, numbered from 1.
  ASSERT_FALSE(log.iterations.empty());
  for (std::size_t k = 0; k < log.iterations.size(); ++k) {
    EXPECT_EQ(log.iterations[k], static_cast<int>(k) + 1);
    EXPECT_GT(log.changes[k], 0.0);
    EXPECT_EQ(log.limits[k], 1500);
  }
  EXPECT_EQ(log.caseNumber, 2);
}

// A moment-curvature curve through a single point is a straight line from
// the origin: the pile behaves elastically with its slope, here
// 5e5 kN m², whatever ElementEI says. Hetényi with EI = 5e5:
// lambda = (2e4 / 2e6)^(1/4) = 0.3162 /m, y0 = 2 H lambda / k = 3.162 mm,
// M max = 0.3224 H / lambda = 101.97 kN m. The curvature never changes the
// stiffness, so the first outer iteration settles.
TEST(BendingIterationTest, StraightMomentCurvatureCurveActsAsItsSlope) {
  BendingPile pile;
  pile.SetMomentCurvature({{0.01, 5.0e3}});
  BendingProgressLog log;
  const LoadCaseOutput out = pile.Iterate(log);
  ASSERT_EQ(out.Status, kRunStatusSuccessful);
  EXPECT_TRUE(log.iterations.empty());
  const double lambda = std::pow(2.0e4 / (4.0 * 5.0e5), 0.25);
  EXPECT_NEAR(pile.u[0], 2.0 * 100.0 * lambda / 2.0e4, 0.005 * 3.162e-3);
  std::vector<double> m, p;
  pile.Profiles(m, p);
  const double mMax = 100.0 / lambda * std::exp(-M_PI / 4.0) * std::sin(M_PI / 4.0);
  EXPECT_NEAR(LargestAbs(m), mMax, 0.005 * mMax);
  for (double v : pile.eiOut) EXPECT_NEAR(v, 5.0e5, 1e-6 * 5.0e5);
}

// A bilinear curve: EI = 1e6 up to 60 kN m, then 5 % of it to 100 kN m
// (curvature 6e-5 to 8.6e-4), level beyond. The iteration must end on a
// fixed point: the returned stiffnesses reproduce the returned
// displacements, every element sits on its curve, and the soil carries the
// load. And an elastic-perfectly-plastic curve must reproduce the
// plastic-moment option.
TEST(BendingIterationTest, MomentCurvaturePileConverges) {
  BendingPile pile;
  pile.SetMomentCurvature({{6.0e-5, 60.0}, {8.6e-4, 100.0}});
  pile.limits.ConvergenceTolerance = 1e-7;
  ASSERT_EQ(pile.Iterate().Status, kRunStatusSuccessful);
  EXPECT_NEAR(pile.SoilForce(), -100.0, 0.001 * 100.0);

  // Solve once more with the returned stiffnesses as an elastic pile.
  BendingPile again;
  again.ei = pile.eiOut;
  ASSERT_EQ(again.Iterate().Status, kRunStatusLoadStepConverged);
  const double scale = LargestAbs(pile.u);
  for (int r = 0; r < 2 * BendingPile::kN + 2; ++r) {
    EXPECT_NEAR(again.u[r], pile.u[r], 1e-4 * scale) << "entry " << r + 1;
  }
  int beyondKnee = 0;
  for (int el = 0; el < BendingPile::kN; ++el) {
    const double c = std::fabs(pile.u[2 * el + 3] - pile.u[2 * el + 1]) / 0.2;
    const double onCurve = c <= 6.0e-5 ? 1.0e6 * c : 60.0 + (c - 6.0e-5) * 40.0 / 8.0e-4;
    EXPECT_NEAR(pile.eiOut[el] * c, onCurve, 1e-3 * 100.0) << "element " << el + 1;
    if (c > 6.0e-5) ++beyondKnee;
  }
  EXPECT_GT(beyondKnee, 0);

  BendingPile plastic;
  plastic.SetPlasticMoment(100.0);
  ASSERT_EQ(plastic.Iterate().Status, kRunStatusSuccessful);
  BendingPile curve;
  curve.SetMomentCurvature({{100.0 / 1.0e6, 100.0}, {1.0, 100.0}});
  ASSERT_EQ(curve.Iterate().Status, kRunStatusSuccessful);
  for (int r = 0; r < 2 * BendingPile::kN + 2; ++r) {
    EXPECT_NEAR(curve.u[r], plastic.u[r], 1e-9 * LargestAbs(plastic.u)) << "entry " << r + 1;
  }
}

// How the outer loop ends when it does not settle: the load step's failure
// passes through, the limit gives 109, and in both cases no displacement is
// returned.
TEST(BendingIterationTest, UnsettledOuterLoop) {
  {
    SCOPED_TRACE("outer limit");
    BendingPile pile;
    pile.SetPlasticMoment(85.0);
    pile.limits.MaxLoadSteps = 2;  // the linear soil needs 2 load-step iterations
    BendingProgressLog log;
    const LoadCaseOutput out = pile.Iterate(log);
    EXPECT_EQ(out.Status, kRunStatusBendingNotConverged);
    EXPECT_EQ(LargestAbs(pile.u), 0.0);
    EXPECT_EQ(log.iterations, std::vector<int>{1});
    // The stiffnesses in use in the last outer iteration: those from the
    // elastic solution, softened where its moment exceeded Mp.
    int softened = 0;
    for (double v : pile.eiOut) softened += v < 1.0e6 ? 1 : 0;
    EXPECT_GT(softened, 0);
  }
  {
    SCOPED_TRACE("load step fails in a yielding pile");
    BendingPile pile;
    pile.SetPlasticMoment(85.0);
    pile.limits.MaxLoadSteps = 1;
    const LoadCaseOutput out = pile.Iterate();
    EXPECT_EQ(out.Status, kRunStatusToleranceNotMet);
    EXPECT_EQ(LargestAbs(pile.u), 0.0);
  }
  {
    SCOPED_TRACE("load step fails, stiffness unchanged");
    BendingPile pile;
    pile.SetPlasticMoment(1.0e9);
    pile.limits.MaxDeflection = 1.0e-4;
    const LoadCaseOutput out = pile.Iterate();
    EXPECT_EQ(out.Status, kRunStatusMaxDeflectionExceeded);
    EXPECT_EQ(LargestAbs(pile.u), 0.0);
  }
  {
    SCOPED_TRACE("no outer iteration allowed");
    BendingPile pile;
    pile.SetPlasticMoment(85.0);
    pile.limits.MaxLoadSteps = 0;
    EXPECT_EQ(pile.Iterate().Status, kRunStatusBendingNotConverged);
  }
  {
    SCOPED_TRACE("no load");
    BendingPile pile;
    pile.SetPlasticMoment(85.0);
    pile.headShear = 0.0;
    EXPECT_EQ(pile.Iterate().Status, kRunStatusSuccessful);
    EXPECT_EQ(LargestAbs(pile.u), 0.0);
  }
}

// A case carries a soil movement, and is held to the rules of one, when the
// soil moves beside any node: the head, one between, or the tip alone.
TEST(BendingIterationTest, AMovementBesideAnyNodeIsCarried) {
  struct Case {
    const char* what;
    std::vector<double> movement;
    bool carried;
  };
  const Case cases[] = {
      {"no movement", {0.0, 0.0, 0.0, 0.0}, false},
      {"the head alone", {0.05, 0.0, 0.0, 0.0}, true},
      {"a node between", {0.0, -0.02, 0.0, 0.0}, true},
      {"the tip alone", {0.0, 0.0, 0.0, 0.01}, true},
      {"the tip alone, backwards", {0.0, 0.0, 0.0, -1e-12}, true},
      {"minus zero", {-0.0, -0.0, -0.0, -0.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CarriesSoilMovement(c.movement, 4), c.carried);
  }
}

// A soil movement beside the tip node alone is a movement like any other.
// On the elastic pile without a head load it acts through the tip's spring
// alone (k times its half element, 2e4 x 0.1 = 2000 kN/m): the pile stands
// as under a force P = 2000 kN/m x 1 mm = 2 kN at its tip with the soil
// still, the tip deflecting 2 P lambda / k = 5.318e-5 m (Hetényi, the free
// end of a long pile). On a pile that yields under its head shear
// (Mp = 110 kN.m) the case is held to the rules of a movement, under which
// the yielding elements' own stiffnesses must settle, some thirty
// iterations after the stiffness ratio of the whole pile, ruled by its
// elastic elements, has: it ends as with the soil also moved by a hair
// (1e-12 m) at the head.
TEST(BendingIterationTest, AMovementAtTheTipAloneIsCarriedAsAMovement) {
  constexpr double kMove = 0.001;
  {
    SCOPED_TRACE("elastic pile");
    BendingPile moved;
    moved.headShear = 0.0;
    moved.soilMovement[BendingPile::kN] = kMove;
    ASSERT_EQ(moved.Iterate().Status, kRunStatusLoadStepConverged);
    BendingPile pushed;
    pushed.headShear = 0.0;
    pushed.nodeForce[BendingPile::kN] = BendingPile::kSoil * 0.1 * kMove;
    ASSERT_EQ(pushed.Iterate().Status, kRunStatusLoadStepConverged);
    EXPECT_NEAR(moved.u[2 * BendingPile::kN], 2.0 * 2.0 * 0.26591479 / BendingPile::kSoil,
                0.005 * 5.318e-5);
    for (int r = 0; r < 2 * BendingPile::kN + 2; ++r)
      EXPECT_NEAR(moved.u[r], pushed.u[r], 1e-9 * LargestAbs(pushed.u)) << "entry " << r + 1;
  }
  {
    SCOPED_TRACE("yielding pile");
    BendingPile tipAlone;
    tipAlone.SetPlasticMoment(110.0);
    tipAlone.soilMovement[BendingPile::kN] = kMove;
    ASSERT_EQ(tipAlone.Iterate().Status, kRunStatusSuccessful);
    BendingPile withHair;
    withHair.SetPlasticMoment(110.0);
    withHair.soilMovement[BendingPile::kN] = kMove;
    withHair.soilMovement[0] = 1e-12;
    ASSERT_EQ(withHair.Iterate().Status, kRunStatusSuccessful);
    double apart = 0.0;
    for (int r = 0; r < 2 * BendingPile::kN + 2; ++r)
      apart = std::max(apart, std::fabs(tipAlone.u[r] - withHair.u[r]));
    EXPECT_LE(apart, 1e-8 * LargestAbs(withHair.u));
  }
}

}  // namespace
}  // namespace quelmar
