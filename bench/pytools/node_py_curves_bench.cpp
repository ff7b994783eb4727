// Opening the p-y output: the curves of every node of a 30 m pile in 300
// elements through ten layers, set up as the run set them up, after one
// standard run of a single load case.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "model/program_start.h"
#include "model/unit_table.h"
#include "pytools/core/py_tool_curves.h"
#include "runs/layered_pile_model.h"
#include "runs/standard_run.h"

namespace quelmar {
namespace {

std::unique_ptr<ModelStore> MakeRunModel() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->MaterialSets(1).Parameters = runs_test::kSoftClay;
  store->MaterialSets(2).Parameters = runs_test::kSand;
  store->Layers.Count = 10;
  for (int l = 1; l <= 10; ++l) {
    store->Layers(l).Thickness = 3.0;
    store->Layers(l).MaterialSet = l % 2 == 1 ? 1 : 2;
  }
  store->Site.WaterTableDepth = 4.0;
  runs_test::SetLayeredPileSection(*store, 300);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, 500.0, 200.0, 0.0, 1, 0, 0, 0};
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_pytools_bench";
  std::filesystem::create_directories(folder);
  RunState runState;
  runState.Project = {folder / "bench.kvx", folder / "bench.kvx"};
  RunObserver silent;
  RunStandardAnalysis(*store, runState, silent);
  return store;
}

void BM_NodePyCurves300Elements10Layers(benchmark::State& state) {
  auto store = MakeRunModel();
  if (store->ResultsAvailable != 1) state.SkipWithError("the run failed");
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  std::vector<NodePyCurve> nodes;
  for (auto _ : state) {
    const NodePyCurvesStatus status = ComputeNodePyCurves(*store, units, nodes);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(nodes.data());
  }
}
BENCHMARK(BM_NodePyCurves300Elements10Layers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
