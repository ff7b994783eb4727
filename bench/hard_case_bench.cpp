// How long the user waits for a standard run of one hard load case on the
// layered 30 m pile of 1.2 m diameter in 300 elements (soft clay, sand,
// stiff clay): a point-load moment of 100 000 kN.m at the node 4 m down
// (free head, no head load), and a prescribed head deflection of -1 m. The
// whole run is timed (p-y set-up, solution, result profiles, files, copies
// into the store, load-settlement curve), in wall time, as the user waits.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/codes.h"
#include "runs/layered_pile_model.h"
#include "runs/standard_run.h"

namespace quelmar {
namespace {

constexpr int kElements = 300;
// 0.1 m elements: node 41 lies 4 m down.
constexpr int kNodeAt4m = 41;

std::filesystem::path BenchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_hard_case_bench";
  std::filesystem::create_directories(folder);
  return folder;
}

void TimeRun(benchmark::State& state, ModelStore& store) {
  RunState runState;
  runState.Project = {BenchFolder() / "bench.kvx", BenchFolder() / "bench.kvx"};
  RunObserver silent;
  int succeeded = 0;
  for (auto _ : state) {
    const StandardRunOutcome outcome = RunStandardAnalysis(store, runState, silent);
    benchmark::DoNotOptimize(outcome);
    succeeded = outcome == StandardRunOutcome::AllSucceeded ? 1 : 0;
  }
  state.counters["converged"] = succeeded;
}

void BM_PointMoment1e5At4m(benchmark::State& state) {
  auto store = runs_test::LayeredPileModel(kElements, 100.0);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, 0.0, 0.0, 0.0, 1, 1, 0, 0};
  store->PointLoads.Count = 1;
  store->PointLoads(1) = {kNodeAt4m, 0.0, 1.0e5};
  TimeRun(state, *store);
}
BENCHMARK(BM_PointMoment1e5At4m)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_HeadDeflectionMinus1m(benchmark::State& state) {
  auto store = runs_test::LayeredPileModel(kElements, 100.0);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadDeflectionAndMoment, 0.0, -1.0, 0.0, 0.0, 1, 0, 0, 0};
  TimeRun(state, *store);
}
BENCHMARK(BM_HeadDeflectionMinus1m)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace quelmar
