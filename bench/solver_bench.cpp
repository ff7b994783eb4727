// One load case of a 300-element pile in three soil layers on nonlinear p-y
// springs: soft clay over sand over stiff clay, a 30 m pile of 1.2 m
// diameter under a head shear of 600 kN. Reports the time per load case and
// per iteration, for an elastic pile and for one whose sections follow a
// moment-curvature curve, and for the elastic pile with its top soil moved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "model/unit_table.h"
#include "pycurves/equivalent_depth.h"
#include "pycurves/node_setup.h"
#include "runs/layered_pile_model.h"
#include "solver/load_case_analysis.h"

namespace quelmar {
namespace {

constexpr int kElements = 300;
constexpr int kNodes = kElements + 1;
constexpr double kLength = 30.0;
constexpr double kDiameter = 1.2;
constexpr double kE = 3.5e7;
// pi D^4 / 64 for D = 1.2 m.
constexpr double kSecondMoment = 0.10178760197630929;
constexpr int kRow = 150;

struct BenchPile {
  std::vector<double> depth, e, poisson, as, kappa, lateral, rotational, diameter, ei;
  std::vector<double> plasticMoment, curvature, moment;
  std::vector<int> option, mkCount;
  std::vector<NodePyCurveSet> positive, negative;
  std::vector<double> pMultiplier, nodeForce, nodeMoment, soilMovement;
  std::vector<double> u, eiOut, secant, step1, step2, step3;
  std::unique_ptr<LoadCaseWorkspace> work = std::make_unique<LoadCaseWorkspace>();
  int allElastic = 1;

  BenchPile() {
    for (int i = 0; i < kNodes; ++i) depth.push_back(kLength * i / kElements);
    e.assign(kElements, kE);
    poisson.assign(kElements, 0.2);
    as.assign(kElements, 3.14159265358979 * kDiameter * kDiameter / 4.0);
    kappa.assign(kElements, 0.9);
    lateral.assign(kNodes, 0.0);
    rotational.assign(kNodes, 0.0);
    diameter.assign(kElements, kDiameter);
    ei.assign(kElements, kE * kSecondMoment);
    plasticMoment.assign(kElements, 0.0);
    curvature.assign(static_cast<std::size_t>(kElements) * kRow, 0.0);
    moment.assign(static_cast<std::size_t>(kElements) * kRow, 0.0);
    option.assign(kElements, kBendingElastic);
    mkCount.assign(kElements, 0);
    pMultiplier.assign(kNodes, 1.0);
    nodeForce.assign(kNodes, 0.0);
    nodeMoment.assign(kNodes, 0.0);
    soilMovement.assign(kNodes, 0.0);
    u.assign(2 * kNodes, 0.0);
    eiOut.assign(kElements, 0.0);
    secant.assign(kNodes, 0.0);
    step1.assign(1500, 0.0);
    step2.assign(1500, 0.0);
    step3.assign(1500, 0.0);
    SetUpSoil();
  }

  // Soft clay (Matlock) 6 m, API sand 10 m, stiff clay without free water
  // 14 m; water table below the pile.
  void SetUpSoil() {
    auto profile = std::make_unique<PySoilProfile>();
    profile->LayerCount = 3;
    profile->Parameters(1) = runs_test::kSoftClay;
    profile->Parameters(2) = runs_test::kSand;
    profile->Parameters(3) = runs_test::kStiffClay;
    profile->Thickness(1) = 6.0;
    profile->Thickness(2) = 10.0;
    profile->Thickness(3) = 14.0;
    auto equivalent = std::make_unique<EquivalentDepthTable>();
    ComputeEquivalentLayerDepths(*profile, kDiameter, 0.0, 0.0, 1, 100.0, kLayeringCorrectionAll,
                                 *equivalent);
    auto userCurves = std::make_unique<LayerUserPyCurveTable>();
    UnitTable units;
    SetUnitTable(kUnitsSI, units);
    positive.resize(kNodes);
    negative.resize(kNodes);
    for (int i = 0; i < kNodes; ++i) {
      SetUpNodePyCurve(depth[i], *equivalent, *profile, kDiameter, 0.0, 0.0, 1, 100.0, *userCurves,
                       kSoilDataFromLayers, 1.0, 0.0, units, positive[i]);
      SetUpNodePyCurve(depth[i], *equivalent, *profile, kDiameter, 0.0, 0.0, 1, 100.0, *userCurves,
                       kSoilDataFromLayers, -1.0, 0.0, units, negative[i]);
    }
  }

  // Cracking at 1500 kN m, then a tenth of the stiffness to 4000 kN m,
  // level beyond.
  void SetMomentCurvature() {
    const double k1 = 1500.0 / (kE * kSecondMoment);
    const double k2 = k1 + 2500.0 / (0.1 * kE * kSecondMoment);
    for (int el = 0; el < kElements; ++el) {
      option[el] = kBendingMomentCurvature;
      mkCount[el] = 2;
      curvature[static_cast<std::size_t>(el) * kRow] = k1;
      moment[static_cast<std::size_t>(el) * kRow] = 1500.0;
      curvature[static_cast<std::size_t>(el) * kRow + 1] = k2;
      moment[static_cast<std::size_t>(el) * kRow + 1] = 4000.0;
    }
    allElastic = 0;
  }

  LoadCaseInput Input() const {
    LoadCaseInput in;
    in.Pile.ElementCount = kElements;
    in.Pile.NodeDepth = depth;
    in.Pile.ElementE = e;
    in.Pile.ElementPoisson = poisson;
    in.Pile.ElementAs = as;
    in.Pile.ElementShearCoefficient = kappa;
    in.Pile.NodeLateralSpring = lateral;
    in.Pile.NodeRotationalSpring = rotational;
    in.Pile.AxialForce = 2000.0;
    in.Pile.ElementFormulation = kFormulationBernoulliLumped;
    in.ElementDiameter = diameter;
    in.Sections = PileBendingSections{ei, option, plasticMoment, mkCount, curvature, moment, kRow};
    in.AllElastic = allElastic;
    in.Curves = PileNodeCurves{positive, negative, pMultiplier, 1};
    in.PileHeadCondition = kHeadFree;
    in.HeadValue1 = 600.0;
    in.NodeForce = nodeForce;
    in.NodeMoment = nodeMoment;
    in.SoilMovement = soilMovement;
    return in;
  }

  LoadCaseOutput Output() {
    LoadCaseOutput out;
    out.Displacement = u;
    out.BendingStiffness = eiOut;
    out.SecantModulus = secant;
    out.Steps = StepArrays{step1, step2, step3};
    return out;
  }
};

// Counts the outer bending iterations of a case.
struct OuterCount : SolverProgress {
  int outer = 0;
  void ShowNonlinearBendingProgress(int, int, double, int) override { ++outer; }
};

void ReportCase(benchmark::State& state, const LoadCaseOutput& out, double iterationsPerCase,
                const char* iterationName) {
  if (out.Status != kRunStatusSuccessful) {
    state.SkipWithError("the load case did not converge");
    return;
  }
  state.counters[iterationName] = iterationsPerCase;
  state.counters["head_deflection_mm"] = 1000.0 * out.Displacement[0];
  state.counters["time_per_case"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["time_per_iteration"] =
      benchmark::Counter(iterationsPerCase * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Times the case of an elastic pile and reports its load steps.
void TimeElasticCase(benchmark::State& state, BenchPile& pile) {
  const LoadCaseInput in = pile.Input();
  LoadCaseOutput out = pile.Output();
  for (auto _ : state) {
    AnalyzeLoadCase(in, out, *pile.work, SilentSolverProgress());
    benchmark::DoNotOptimize(pile.u.data());
  }
  ReportCase(state, out, out.StepCount, "load_steps");
}

// Elastic sections: one load-step iteration on the nonlinear springs.
void BM_ElasticLoadCase(benchmark::State& state) {
  BenchPile pile;
  TimeElasticCase(state, pile);
}
BENCHMARK(BM_ElasticLoadCase)->Unit(benchmark::kMicrosecond);

// Moment-curvature sections: the outer iteration on the bending stiffness
// around a load-step iteration each.
void BM_MomentCurvatureLoadCase(benchmark::State& state) {
  BenchPile pile;
  pile.SetMomentCurvature();
  const LoadCaseInput in = pile.Input();
  LoadCaseOutput out = pile.Output();
  OuterCount count;
  for (auto _ : state) {
    count.outer = 0;
    AnalyzeLoadCase(in, out, *pile.work, count);
    benchmark::DoNotOptimize(pile.u.data());
  }
  ReportCase(state, out, count.outer + 1, "outer_iterations");
}
BENCHMARK(BM_MomentCurvatureLoadCase)->Unit(benchmark::kMillisecond);

// The elastic case with the soil of the top 6 m (the soft clay) moved by
// the argument in mm; 0 is the case without movement, for comparison. The
// movement runs in its stages after the load, and a stage the springs'
// tangents or chords do not settle is solved for its equilibrium in parts.
void BM_SoilMovementLoadCase(benchmark::State& state) {
  BenchPile pile;
  const double movement = 0.001 * static_cast<double>(state.range(0));
  for (int i = 0; i < kNodes; ++i)
    if (pile.depth[static_cast<std::size_t>(i)] <= 6.0)
      pile.soilMovement[static_cast<std::size_t>(i)] = movement;
  TimeElasticCase(state, pile);
}
BENCHMARK(BM_SoilMovementLoadCase)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
