#include "solver/load_case_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "solver/element_forces.h"
#include "test_pile.h"

namespace quelmar {
namespace {

// A pile of n equal elements with one section, its nodes' p-y sets and the
// loads of one case; builds the LoadCaseInput and owns the output arrays.
struct TestPile : solver_test::TestPileArrays {
  int n = 0;
  std::vector<double> plasticMoment, curvature, moment;
  std::vector<int> option, mkCount;
  int rowLength = 4;
  std::vector<NodePyCurveSet> positive, negative;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, soilMovement;
  int formulation = kFormulationBernoulliLumped;
  double headSpring = 0.0;
  double axialForce = 0.0;
  int condition = kHeadFree;
  double value1 = 0.0;
  double value2 = 0.0;
  IterationLimits limits;
  int allElastic = 1;

  // Outputs.
  std::vector<double> u, eiOut, secant, step1, step2, step3;

  TestPile(int elements, double length, double bendingStiffness, double width) : n(elements) {
    const int nodes = n + 1;
    // A shear area so large that the shear-flexible elements bend as
    // Bernoulli beams: the closed forms below ignore shear deformation.
    FillUniform(n, length, bendingStiffness, 1.0e4, width);
    plasticMoment.assign(n, 0.0);
    option.assign(n, kBendingElastic);
    mkCount.assign(n, 0);
    curvature.assign(static_cast<std::size_t>(n) * rowLength, 0.0);
    moment.assign(static_cast<std::size_t>(n) * rowLength, 0.0);
    positive.resize(nodes);
    negative.resize(nodes);
    pMultiplier.assign(nodes, 1.0);
    nodeForce.assign(nodes, 0.0);
    nodeMoment.assign(nodes, 0.0);
    soilMovement.assign(nodes, 0.0);
    u.assign(2 * nodes, 7.0);
    eiOut.assign(n, 7.0);
    secant.assign(nodes, 7.0);
    step1.assign(1500, 7.0);
    step2.assign(1500, 7.0);
    step3.assign(1500, 7.0);
  }

  // Elastic subgrade (p = Kh D y) with the spring modulus k(z) = Kh D per
  // unit length, the same in both directions.
  void SetLinearSoil(const std::function<double(double)>& modulus) {
    for (int i = 0; i <= n; ++i) {
      NodePyCurveSet s;
      const double width = diameter[static_cast<std::size_t>(i < n ? i : n - 1)];
      s.CalculationDepth = depth[i];
      s.Parameters[kParamPyModelId] = 21;
      s.Parameters[6] = modulus(depth[i]) / width;
      s.UltimateResistance = 0.1 * s.Parameters[6] * width * width;
      s.SecondResistance = s.UltimateResistance;
      s.ReferenceDeflection = 3.0 * width / 80.0;
      positive[i] = s;
      negative[i] = s;
    }
  }

  // Matlock soft clay, static: p = 0.5 Pu (y/y50)^(1/3) up to 8 y50, then Pu.
  void SetSoftClay(double eps50, const std::function<double(double)>& pu) {
    for (int i = 0; i <= n; ++i) {
      NodePyCurveSet s;
      s.CalculationDepth = depth[i];
      s.Parameters[kParamPyModelId] = 3;
      s.Parameters[2] = eps50;
      s.UltimateResistance = pu(depth[i]);
      s.SecondResistance = s.UltimateResistance;
      s.ReferenceDeflection = 2.5 * eps50 * diameter[0];
      positive[i] = s;
      negative[i] = s;
    }
  }

  void SetNullSoil() {
    for (int i = 0; i <= n; ++i) {
      NodePyCurveSet s;
      s.Parameters[kParamPyModelId] = 1;
      positive[i] = s;
      negative[i] = s;
    }
  }

  void SetPlasticMoment(double mp) {
    option.assign(n, kBendingPlasticMoment);
    plasticMoment.assign(n, mp);
    allElastic = 0;
  }

  PileStructure Structure() const {
    PileStructure p = StructureOf(n);
    p.HeadRotationalSpring = headSpring;
    p.AxialForce = axialForce;
    p.ElementFormulation = formulation;
    return p;
  }

  LoadCaseInput Input() const {
    LoadCaseInput in;
    in.LoadCaseNumber = 3;
    in.Pile = Structure();
    in.ElementDiameter = diameter;
    in.Sections.ElasticEI = ei;
    in.Sections.BendingOption = option;
    in.Sections.PlasticMoment = plasticMoment;
    in.Sections.MomentCurvatureCount = mkCount;
    in.Sections.Curvature = curvature;
    in.Sections.Moment = moment;
    in.Sections.RowLength = rowLength;
    in.AllElastic = allElastic;
    in.Curves.Positive = positive;
    in.Curves.Negative = negative;
    in.Curves.PMultiplier = pMultiplier;
    in.Curves.LoadCycle = 1;
    in.PileHeadCondition = condition;
    in.HeadValue1 = value1;
    in.HeadValue2 = value2;
    in.NodeForce = nodeForce;
    in.NodeMoment = nodeMoment;
    in.SoilMovement = soilMovement;
    in.Limits = limits;
    return in;
  }

  LoadCaseOutput Analyze(SolverProgress& progress = SilentSolverProgress()) {
    LoadCaseOutput out;
    out.Displacement = u;
    out.BendingStiffness = eiOut;
    out.SecantModulus = secant;
    out.Steps = StepArrays{step1, step2, step3};
    AnalyzeLoadCase(Input(), out, progress);
    return out;
  }

  struct Profiles {
    std::vector<double> y, theta, m, v, p;
  };
  Profiles Results() const {
    Profiles r;
    const int nodes = n + 1;
    r.y.assign(nodes, 0.0);
    r.theta.assign(nodes, 0.0);
    r.m.assign(nodes, 0.0);
    r.v.assign(nodes, 0.0);
    r.p.assign(nodes, 0.0);
    ComputeElementEndForces(Structure(), u, soilMovement, secant, eiOut,
                            NodeResultProfiles{r.y, r.theta, r.m, r.v, r.p});
    return r;
  }
};

double LargestAbs(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::fabs(x) > m ? std::fabs(x) : m;
  return m;
}

bool AllFinite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Semi-infinite elastic beam on uniform springs k (Hetényi):
//   EI y'''' + k y = 0,  lambda = (k / 4EI)^(1/4),  a = lambda z,
//   y = e^-a (C1 cos a + C2 sin a).
// At the head: y(0) = C1, y'(0) = lambda (C2 - C1), y''(0) = -2 lambda² C2,
// y'''(0) = 2 lambda³ (C1 + C2). With the pile's conventions (rotation dy/dz,
// head load H along +y, head moment M0 conjugate to the rotation) the
// natural conditions of the free end are EI y'''(0) = H and
// -EI y''(0) = M0 (minus kr y'(0) with a rotational head spring kr), and the
// bending moment the solver reports is EI y''.
struct Hetenyi {
  double lambda, ei, c1, c2;
  double Y(double z) const {
    const double a = lambda * z;
    return std::exp(-a) * (c1 * std::cos(a) + c2 * std::sin(a));
  }
  double Theta(double z) const {
    const double a = lambda * z;
    return lambda * std::exp(-a) * ((c2 - c1) * std::cos(a) - (c1 + c2) * std::sin(a));
  }
  double Moment(double z) const {
    const double a = lambda * z;
    return 2.0 * ei * lambda * lambda * std::exp(-a) * (c1 * std::sin(a) - c2 * std::cos(a));
  }
  double LargestMoment(double length) const {
    double m = 0.0;
    for (int k = 0; k <= 200000; ++k) m = std::fmax(m, std::fabs(Moment(length * k / 200000.0)));
    return m;
  }
};

struct HeadCase {
  const char* name;
  int condition;
  double value1, value2, headSpring;
};

// C1, C2 of each head condition, from the two head equations above.
Hetenyi SolveHead(const HeadCase& c, double ei, double k) {
  const double l = std::pow(k / (4.0 * ei), 0.25);
  Hetenyi h{l, ei, 0.0, 0.0};
  const double l2 = l * l, l3 = l2 * l;
  switch (c.condition) {
    case kHeadFree:  // 2 EI l³ (C1 + C2) = H, 2 EI l² C2 = M0
      h.c2 = c.value2 / (2.0 * ei * l2);
      h.c1 = c.value1 / (2.0 * ei * l3) - h.c2;
      break;
    case kHeadRotationFixed:  // C1 = C2, 4 EI l³ C1 = H
      h.c1 = h.c2 = c.value1 / (4.0 * ei * l3);
      break;
    case kHeadRotationalSpring:  // 2 EI l² C2 + kr l (C2 - C1) = M0
      h.c2 = (c.value2 + c.headSpring * c.value1 / (2.0 * ei * l2)) /
             (2.0 * ei * l2 + 2.0 * c.headSpring * l);
      h.c1 = c.value1 / (2.0 * ei * l3) - h.c2;
      break;
    case kHeadDeflectionAndMoment:  // C1 = y0, 2 EI l² C2 = M0
      h.c1 = c.value1;
      h.c2 = c.value2 / (2.0 * ei * l2);
      break;
    case kHeadDeflectionAndRotation:  // C1 = y0, l (C2 - C1) = theta0
      h.c1 = c.value1;
      h.c2 = c.value1 + c.value2 / l;
      break;
  }
  return h;
}

// A 40 m pile, EI = 1e6 kN m², on k = 2e4 kN/m²: lambda = 0.266 /m, so
// lambda L = 10.6 (a long pile: e^-10.6 = 2.5e-5) and lambda h = 0.035 with
// 300 elements.
TEST(LoadCaseAnalysisTest, LongElasticPileOnUniformSpringsMatchesHetenyi) {
  constexpr double kEi = 1.0e6, kSoil = 2.0e4, kLength = 40.0;
  const HeadCase cases[] = {
      {"free head, shear", kHeadFree, 100.0, 0.0, 0.0},
      {"free head, moment", kHeadFree, 0.0, 80.0, 0.0},
      {"fixed head", kHeadRotationFixed, 100.0, 0.0, 0.0},
      {"rotational head spring", kHeadRotationalSpring, 100.0, 30.0, 2.0e5},
      {"prescribed deflection and moment", kHeadDeflectionAndMoment, 0.005, 40.0, 0.0},
      {"prescribed deflection and rotation", kHeadDeflectionAndRotation, 0.005, -0.001, 0.0},
  };
  for (const HeadCase& c : cases) {
    const Hetenyi exact = SolveHead(c, kEi, kSoil);
    double yScale = 0.0, thetaScale = 0.0;
    for (int k = 0; k <= 4000; ++k) {
      yScale = std::fmax(yScale, std::fabs(exact.Y(kLength * k / 4000.0)));
      thetaScale = std::fmax(thetaScale, std::fabs(exact.Theta(kLength * k / 4000.0)));
    }
    const double mMax = exact.LargestMoment(kLength);
    for (int formulation = 1; formulation <= 5; ++formulation) {
      SCOPED_TRACE(std::string(c.name) + ", formulation " + std::to_string(formulation));
      TestPile pile(300, kLength, kEi, 1.0);
      pile.SetLinearSoil([&](double) { return kSoil; });
      pile.formulation = formulation;
      pile.condition = c.condition;
      pile.value1 = c.value1;
      pile.value2 = c.value2;
      pile.headSpring = c.headSpring;
      const LoadCaseOutput out = pile.Analyze();
      ASSERT_EQ(out.Status, kRunStatusSuccessful);
      const TestPile::Profiles r = pile.Results();
      EXPECT_NEAR(r.y[0], exact.Y(0.0), 0.005 * yScale);
      EXPECT_NEAR(r.theta[0], exact.Theta(0.0), 0.005 * thetaScale);
      EXPECT_NEAR(r.m[0], exact.Moment(0.0), 0.005 * mMax);
      EXPECT_NEAR(LargestAbs(r.m), mMax, 0.005 * mMax);
      // Deep down the pile does not move.
      EXPECT_LT(std::fabs(r.y[300]), 1e-3 * yScale);
    }
  }
}

// Soil modulus rising linearly with depth, k = nh z, on a long pile
// (Matlock & Reese): T = (EI / nh)^(1/5); at the head
//   y = Ay P T³/EI + By M T²/EI,  slope = As P T²/EI + Bs M T/EI,
// with Ay = 2.435, By = 1.623, As = -1.623, Bs = -1.750, and the largest
// moment under P alone Am,max P T with Am,max = 0.772. M is the head bending
// moment, which is minus the moment applied as head value 2.
// EI = 1e6, nh = 5000 kN/m³ (D = 1 m): T = 200^(1/5) = 2.885 m; L = 40 m
// gives L/T = 13.9 (long pile, coefficients of Zmax >= 5).
// The published coefficients came from coarse difference solutions.
// Integrating y'''' = -Z y (Runge-Kutta, step 0.0005, Zmax = 13.86, y'' =
// y''' = 0 at the tip) gives Ay = 2.42918, As = -1.61940, By = 1.61940,
// Bs = -1.74677 and Am,max = 0.77176 at Z = 1.33, about 0.2 % below the
// published values; the pile is held to 0.5 % of the published values and
// to 0.1 % of these.
TEST(LoadCaseAnalysisTest, SoilModulusRisingWithDepthMatchesMatlockReese) {
  constexpr double kEi = 1.0e6, kNh = 5000.0, kLength = 40.0;
  const double t = std::pow(kEi / kNh, 0.2);
  for (int formulation : {1, 3}) {
    SCOPED_TRACE("formulation " + std::to_string(formulation));
    {
      TestPile pile(300, kLength, kEi, 1.0);
      pile.SetLinearSoil([&](double z) { return kNh * z; });
      pile.formulation = formulation;
      pile.value1 = 100.0;
      ASSERT_EQ(pile.Analyze().Status, kRunStatusSuccessful);
      const TestPile::Profiles r = pile.Results();
      const double y0 = 2.435 * 100.0 * t * t * t / kEi;
      const double s0 = -1.623 * 100.0 * t * t / kEi;
      const double mMax = 0.772 * 100.0 * t;
      EXPECT_NEAR(r.y[0], y0, 0.005 * y0);
      EXPECT_NEAR(r.theta[0], s0, 0.005 * std::fabs(s0));
      EXPECT_NEAR(LargestAbs(r.m), mMax, 0.005 * mMax);
      EXPECT_NEAR(r.y[0] * kEi / (100.0 * t * t * t), 2.42918, 0.001 * 2.42918);
      EXPECT_NEAR(r.theta[0] * kEi / (100.0 * t * t), -1.61940, 0.001 * 1.61940);
      EXPECT_NEAR(LargestAbs(r.m) / (100.0 * t), 0.77176, 0.001 * 0.77176);
    }
    {
      TestPile pile(300, kLength, kEi, 1.0);
      pile.SetLinearSoil([&](double z) { return kNh * z; });
      pile.formulation = formulation;
      pile.value2 = -100.0;  // a head bending moment of +100 kN m
      ASSERT_EQ(pile.Analyze().Status, kRunStatusSuccessful);
      const TestPile::Profiles r = pile.Results();
      const double y0 = 1.623 * 100.0 * t * t / kEi;
      const double s0 = -1.750 * 100.0 * t / kEi;
      EXPECT_NEAR(r.y[0], y0, 0.005 * y0);
      EXPECT_NEAR(r.theta[0], s0, 0.005 * std::fabs(s0));
      EXPECT_NEAR(r.y[0] * kEi / (100.0 * t * t), 1.61940, 0.001 * 1.61940);
      EXPECT_NEAR(r.theta[0] * kEi / (100.0 * t), -1.74677, 0.001 * 1.74677);
      EXPECT_NEAR(r.m[0], 100.0, 0.005 * 100.0);
    }
  }
}

// A pile in air (null material) clamped at its tip by stiff node springs
// is a cantilever: with H at the free head, y = H/(6EI) (2L³ - 3L² z + z³),
// so y(0) = H L³/(3EI), y'(0) = -H L²/(2EI) and M = EI y'' = H z.
TEST(LoadCaseAnalysisTest, PileWithoutSoilIsACantilever) {
  constexpr double kEi = 1.0e6, kLength = 10.0, kH = 10.0;
  for (int formulation = 1; formulation <= 5; ++formulation) {
    SCOPED_TRACE("formulation " + std::to_string(formulation));
    TestPile pile(20, kLength, kEi, 1.0);
    pile.SetNullSoil();
    pile.lateral[20] = 1.0e14;
    pile.rotational[20] = 1.0e14;
    pile.formulation = formulation;
    pile.value1 = kH;
    ASSERT_EQ(pile.Analyze().Status, kRunStatusSuccessful);
    const TestPile::Profiles r = pile.Results();
    const double y0 = kH * kLength * kLength * kLength / (3.0 * kEi);
    EXPECT_NEAR(r.y[0], y0, 1e-6 * y0);
    EXPECT_NEAR(r.theta[0], -kH * kLength * kLength / (2.0 * kEi), 1e-6 * y0);
    for (int i = 0; i <= 20; ++i) EXPECT_NEAR(r.m[i], kH * pile.depth[i], 1e-6 * kH * kLength);
    for (double k : pile.secant) EXPECT_EQ(k, 0.0);
  }
}

// What the progress interface saw.
struct RecordingProgress : SolverProgress {
  struct CaseCall {
    int loadCase, iteration, flag;
    RunStatus status;
  };
  std::vector<CaseCall> caseCalls;
  int bendingCalls = 0;
  void ShowLoadCaseProgress(int loadCase, int iteration, int, int, double, RunStatus status,
                            int flag) override {
    caseCalls.push_back({loadCase, iteration, flag, status});
  }
  void ShowNonlinearBendingProgress(int, int, double, int) override { ++bendingCalls; }
};

// Every way a load case can end, and that none of the failures comes out as
// a success. The base case: a 20 m pile (EI = 5e5) in soft clay,
// Pu = 100 + 20 z kN/m, eps50 = 0.01, under H = 150 kN.
TEST(LoadCaseAnalysisTest, StatusOfEveryOutcome) {
  struct Case {
    const char* name;
    std::function<void(TestPile&)> change;
    RunStatus status;          // recorded for the case
    RunStatus progressStatus;  // shown before the mapping
  };
  const double plasticNeverReached = 1.0e9;
  const Case cases[] = {
      {"converges", [](TestPile&) {}, kRunStatusSuccessful, kRunStatusLoadStepConverged},
      {"iteration limit 1", [](TestPile& p) { p.limits.MaxLoadSteps = 1; },
       kRunStatusToleranceNotMet, kRunStatusToleranceNotMet},
      {"iteration limit 5", [](TestPile& p) { p.limits.MaxLoadSteps = 5; },
       kRunStatusToleranceNotMet, kRunStatusToleranceNotMet},
      {"no iteration allowed", [](TestPile& p) { p.limits.MaxLoadSteps = 0; },
       kRunStatusToleranceNotMet, kRunStatusToleranceNotMet},
      {"tiny maximum deflection", [](TestPile& p) { p.limits.MaxDeflection = 1e-6; },
       kRunStatusMaxDeflectionExceeded, kRunStatusMaxDeflectionExceeded},
      // Sections that never reach their plastic moment keep their stiffness,
      // so the outer loop settles at once: the load step's failure must
      // still fail the case.
      {"inner deflection failure under a plastic-moment section",
       [&](TestPile& p) {
         p.SetPlasticMoment(plasticNeverReached);
         p.limits.MaxDeflection = 1e-6;
       },
       kRunStatusMaxDeflectionExceeded, kRunStatusMaxDeflectionExceeded},
      {"inner iteration limit under a plastic-moment section",
       [&](TestPile& p) {
         p.SetPlasticMoment(plasticNeverReached);
         p.limits.MaxLoadSteps = 1;
       },
       kRunStatusToleranceNotMet, kRunStatusToleranceNotMet},
      {"plastic-moment section never reached",
       [&](TestPile& p) { p.SetPlasticMoment(plasticNeverReached); }, kRunStatusSuccessful,
       kRunStatusSuccessful},
      {"pile without support", [](TestPile& p) { p.SetNullSoil(); },
       kRunStatusStructuralInstability, kRunStatusStructuralInstability},
      {"axial force beyond buckling",
       [](TestPile& p) {
         // Cantilever: Euler load pi² EI / (4 L²) = 3084 kN.
         p.SetNullSoil();
         p.lateral[p.n] = 1.0e12;
         p.rotational[p.n] = 1.0e12;
         p.axialForce = 1.0e5;
       },
       kRunStatusStructuralInstability, kRunStatusStructuralInstability},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPile pile(40, 20.0, 5.0e5, 1.0);
    pile.SetSoftClay(0.01, [](double z) { return 100.0 + 20.0 * z; });
    pile.value1 = 150.0;
    c.change(pile);
    RecordingProgress progress;
    const LoadCaseOutput out = pile.Analyze(progress);
    EXPECT_EQ(out.Status, c.status);
    ASSERT_EQ(progress.caseCalls.size(), 1u);
    EXPECT_EQ(progress.caseCalls[0].status, c.progressStatus);
    EXPECT_EQ(progress.caseCalls[0].loadCase, 3);
    EXPECT_EQ(progress.caseCalls[0].iteration, 0);
    EXPECT_EQ(progress.caseCalls[0].flag, pile.allElastic);
    // The per-step arrays are cleared and never written.
    EXPECT_EQ(LargestAbs(pile.step1) + LargestAbs(pile.step2) + LargestAbs(pile.step3), 0.0);
    EXPECT_TRUE(AllFinite(pile.u) && AllFinite(pile.secant) && AllFinite(pile.eiOut));
    if (c.status == kRunStatusSuccessful) {
      EXPECT_GT(out.StepCount, 2);
    } else {
      EXPECT_EQ(out.StepCount, 1);
    }
    if (c.status == kRunStatusStructuralInstability) {
      EXPECT_GE(out.Solve.PivotEquation, 1);
      EXPECT_EQ(LargestAbs(pile.u), 0.0);
    }
  }
}

// The limit counts solutions: a case that needs S of them converges with a
// limit of S and not with S - 1. The load-step iteration in soft clay counts
// its solutions in StepCount; the outer iteration of a pile that yields
// (linear springs, 2 solutions a pass) counts its passes, one progress text
// for each pass that goes on. Both S come from a run with room to spare.
TEST(LoadCaseAnalysisTest, ALimitOneShortOfTheSolutionsNeededIsNotConvergence) {
  struct Case {
    const char* name;
    std::function<void(TestPile&)> set;
    bool outer;            // S is the number of outer passes
    RunStatus shortOfOne;  // the status with a limit of S - 1
  };
  const Case cases[] = {
      {"load-step iteration in soft clay",
       [](TestPile& p) { p.SetSoftClay(0.01, [](double z) { return 100.0 + 20.0 * z; }); }, false,
       kRunStatusToleranceNotMet},
      {"outer iteration of a yielding pile",
       [](TestPile& p) {
         p.SetLinearSoil([](double) { return 5000.0; });
         p.SetPlasticMoment(120.0);
       },
       true, kRunStatusBendingNotConverged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = [&c](int limit, RecordingProgress& progress) {
      TestPile pile(40, 20.0, 1.8e5, 1.0);
      c.set(pile);
      pile.value1 = 150.0;
      pile.limits.MaxLoadSteps = limit;
      return pile.Analyze(progress);
    };
    RecordingProgress roomy;
    const LoadCaseOutput free = run(1500, roomy);
    ASSERT_EQ(free.Status, kRunStatusSuccessful);
    const int s = c.outer ? roomy.bendingCalls + 1 : free.StepCount;
    ASSERT_GE(s, 3);
    RecordingProgress exact, short1;
    const LoadCaseOutput enough = run(s, exact);
    EXPECT_EQ(enough.Status, kRunStatusSuccessful) << "limit " << s;
    EXPECT_EQ(enough.StepCount, free.StepCount);
    EXPECT_EQ(run(s - 1, short1).Status, c.shortOfOne) << "limit " << s - 1;
  }
}

// A converged case leaves a pile in equilibrium: the soil reactions over the
// tributary lengths carry the head load (sum of p t = -H), and the secant
// moduli returned are those of the returned deflections, p(y)/y.
TEST(LoadCaseAnalysisTest, ConvergedNonlinearCaseIsInEquilibrium) {
  TestPile pile(80, 20.0, 5.0e5, 1.0);
  pile.SetSoftClay(0.01, [](double z) { return 100.0 + 20.0 * z; });
  pile.value1 = 150.0;
  pile.limits.ConvergenceTolerance = 1e-8;
  ASSERT_EQ(pile.Analyze().Status, kRunStatusSuccessful);
  const TestPile::Profiles r = pile.Results();
  double carried = 0.0;
  for (int i = 0; i <= pile.n; ++i) {
    const double below = i < pile.n ? pile.depth[i + 1] : pile.depth[i];
    const double above = i > 0 ? pile.depth[i - 1] : pile.depth[i];
    carried += r.p[i] * (below - above) / 2.0;
  }
  EXPECT_NEAR(carried, -150.0, 1e-3 * 150.0);
  // Soft clay: p = 0.5 Pu (y/y50)^(1/3), y50 = 2.5 eps50 D = 0.025 m.
  for (int i = 0; i <= pile.n; ++i) {
    const double y = std::fabs(r.y[i]);
    if (y <= 0.001 || y > 8 * 0.025) continue;
    const double pu = 100.0 + 20.0 * pile.depth[i];
    const double expected = 0.5 * pu * std::cbrt(y / 0.025) / y;
    EXPECT_NEAR(pile.secant[i], expected, 1e-4 * expected) << "node " << i + 1;
  }
}

}  // namespace
}  // namespace quelmar
