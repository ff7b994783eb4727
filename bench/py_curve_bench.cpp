// Cost of one p-y curve evaluation, the innermost operation of the load-step
// iteration: every model, nodes at 40 depths, 25 deflections per curve.
// Reports the time per evaluation (time_per_eval, in ns with its prefix n).
#include <benchmark/benchmark.h>

#include <vector>

#include "model/unit_table.h"
#include "pycurves/node_setup.h"
#include "pycurves/py_curve_evaluation.h"
#include "pycurves/sample_deflections.h"

namespace quelmar {
namespace {

constexpr double kDiameter = 1.2;
constexpr double kBendingStiffness = 3.5626e5;
constexpr int kDepthCount = 40;

// Typical parameters of every model: unit weight, four model parameters,
// PyModelId, the two rates.
PyMaterialParameters TypicalParameters(int model) {
  switch (model) {
    case 2:
    case 3:
    case 23: return {16, 30, 0.02, 0.5, 0, double(model), 0, 0};
    case 4: return {18, 50, 0.007, 0.5, 0, 4, 0, 0};
    case 5:
    case 6: return {18, 50, 0.007, 0.5, 50000, double(model), 0, 0};
    case 7: return {18, 50, 0.007, 10000, 0.3, 7, 5, 0};
    case 8:
    case 9:
    case 27: return {17, 35, 0, 0, 20373.2, double(model), 0, 0};
    case 10: return {17, 35, 0, 0, 0, 10, 0, 0};
    case 11: return {17, 35, 0, 10000, 0.3, 11, 0, 0};
    case 12: return {17, 500, 0, 0, 0, 12, 50, 0};
    case 13: return {17, 500, 2.7, 0.72, 0.58, 13, 50, 0};
    case 14: return {20, 1500, 0.0005, 200000, 50, 14, 50, 0};
    case 15: return {20, 1500, 0, 0, 0, 15, 50, 0};
    case 16: return {20, 1500, 7, 100000, 80, 16, 50, 0};
    case 17: return {20, 1500, 0, 100000, 0.5, 17, 50, 0};
    case 18: return {20, 1500, 30, 0.05, 10000, 18, 50, 0};
    case 19: return {20, 1500, 0, 1000000, 0.25, 19, 50, 0};
    case 20: return {19, 5, 35, 10000, 0, 20, 0, 0};
    case 21:
    case 22: return {19, 0, 0, 10000, 0, double(model), 0, 100};
    case 24: return {17, 20, 0, 20000, 0, 24, 2, 0};
    case 25: return {18, 35, 1, 20000, 0, 25, 0, 0};
    case 26: return {17, 10, 1, 5000, 0.5, 26, 1, 0};
    case 28: return {17, 35, 0, 0, 10000, 28, 0, 0};
    case 29: return {17, 5000, 0, 0, 0, 29, 50, 0};
    case 30: return {17, 35, 0.5, 50000, 2, 30, 0, 0};
    case 31: return {19, 0, 0, 20000, 0, 31, 0, 100};
    case 32: return {16, 3000, 0, 0, 0, 32, 50, 0};
    case 33: return {17, 10, 0.02, 0, 0, 33, 1, 0};
    default: return {0, 0, 0, 0, 0, 1, 0, 0};
  }
}

struct CurveWork {
  NodePyCurveSet set;
  PyCurveDeflections y;
};

// Node sets of one model at 40 depths from 0.5 m to 20 m in a 30 m layer,
// water table at the surface, with the tabulation deflections of each curve.
std::vector<CurveWork> PrepareModel(int model, int N) {
  PySoilProfile layers;
  layers.LayerCount = 1;
  layers.Parameters(1) = TypicalParameters(model);
  layers.Thickness(1) = 30.0;
  LayerUserPyCurveTable user;
  const double yd[] = {0, 0.0025, 0.0075, 0.025, 0.075, 0.2, 0.25};
  const double pr[] = {0, 0.23, 0.33, 0.5, 0.72, 1.0, 1.0};
  user(1).Points.Count = 7;
  for (int k = 1; k <= 7; ++k) {
    user(1).Points.Deflection(k) = yd[k - 1];
    user(1).Points.Resistance(k) = pr[k - 1];
  }
  user(1).PuTop = 50.0;
  user(1).PuRate = 5.0;
  if (model == 16) user(1).Points.Resistance(2) = 0.25;
  EquivalentDepthTable equivalent;
  equivalent(1).CorrectionFlag = 2;
  UnitTable units;
  SetUnitTable(kUnitsSI, units);

  std::vector<CurveWork> work;
  for (int d = 1; d <= kDepthCount; ++d) {
    CurveWork w;
    const double z = 0.5 * d;
    SetUpNodePyCurve(z, equivalent, layers, kDiameter, 0.0, 0.0, N, 0.0, user, 1, 1.0, 0.0, units,
                     w.set);
    ComputePyCurveYPoints(model, w.set.ReferenceDeflection, N, kDiameter, w.set.CalculationDepth,
                          w.y);
    work.push_back(w);
  }
  return work;
}

void EvaluateAll(benchmark::State& state, const std::vector<CurveWork>& work, int N) {
  long long evaluations = 0;
  for (auto _ : state) {
    for (const CurveWork& w : work) {
      for (int i = 1; i <= kPyCurveOutputPoints; ++i) {
        benchmark::DoNotOptimize(
            EvaluateNodePyCurve(N, kDiameter, kBendingStiffness, w.set, 1.0, w.y(i)));
      }
      evaluations += kPyCurveOutputPoints;
    }
  }
  state.SetItemsProcessed(evaluations);
  // Seconds per evaluation, shown with its SI prefix (41n is 41 ns).
  state.counters["time_per_eval"] = benchmark::Counter(
      static_cast<double>(evaluations), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// All 33 models together, static (N = 1) and cyclic (N = 2).
void BM_EvaluatePyCurveAllModels(benchmark::State& state) {
  const int N = static_cast<int>(state.range(0));
  std::vector<CurveWork> work;
  for (int model = 1; model <= 33; ++model) {
    const std::vector<CurveWork> m = PrepareModel(model, N);
    work.insert(work.end(), m.begin(), m.end());
  }
  EvaluateAll(state, work, N);
}
BENCHMARK(BM_EvaluatePyCurveAllModels)->Arg(1)->Arg(2);

// One model at a time (static), to see which curves cost most.
void BM_EvaluatePyCurveByModel(benchmark::State& state) {
  const int model = static_cast<int>(state.range(0));
  EvaluateAll(state, PrepareModel(model, 1), 1);
}
BENCHMARK(BM_EvaluatePyCurveByModel)->DenseRange(1, 33);

}  // namespace
}  // namespace quelmar
