// The analysis runs on a 30 m pile of 1.2 m diameter in 300 elements through
// three soil layers (Matlock soft clay 6 m, API sand 10 m, stiff clay 14 m):
// a standard run of 100 load cases (p-y set-up of every node in both
// directions, the nonlinear solution and the result profiles of every case,
// the interim input file, the copies into the store and the load-settlement
// curve), and a pushover of 100 steps. Each reports its total time per
// iteration and the time per load case (per step for the pushover).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/codes.h"
#include "runs/layered_pile_model.h"
#include "runs/pushover.h"
#include "runs/standard_run.h"

namespace quelmar {
namespace {

constexpr int kCases = 100;

std::filesystem::path BenchFolder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_runs_bench";
  std::filesystem::create_directories(folder);
  return folder;
}

std::unique_ptr<ModelStore> MakeBenchModel() {
  auto store = runs_test::LayeredPileModel(300, 100.0);

  // Head shears from 200 to 700 kN, every third case with a head moment.
  store->LoadCases.Count = kCases;
  for (int c = 1; c <= kCases; ++c) {
    const double shear = 200.0 + 5.0 * (c - 1);
    const double moment = c % 3 == 0 ? 300.0 : 0.0;
    store->LoadCases(c) = LoadCase{kHeadFree, 2000.0, shear, moment, 0.0, 1, 0, 0, 0};
  }
  return store;
}

void BM_StandardRun100LoadCases(benchmark::State& state) {
  auto store = MakeBenchModel();
  RunState runState;
  runState.Project = {BenchFolder() / "bench.kvx", BenchFolder() / "bench.kvx"};
  RunObserver silent;
  for (auto _ : state) {
    const StandardRunOutcome outcome = RunStandardAnalysis(*store, runState, silent);
    benchmark::DoNotOptimize(outcome);
    if (outcome != StandardRunOutcome::AllSucceeded) state.SkipWithError("a load case failed");
  }
  state.counters["per_load_case"] = benchmark::Counter(
      kCases, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StandardRun100LoadCases)->Unit(benchmark::kMillisecond);

void BM_Pushover100Steps(benchmark::State& state) {
  auto store = MakeBenchModel();
  store->Special.PushoverSteps = 100;
  store->Special.PushoverMinimum = 1.0;
  store->Special.PushoverMaximum = 2.0;
  store->Special.PushoverLoadCase = 21;  // 300 kN
  RunState runState;
  runState.Project = {BenchFolder() / "bench.kvx", BenchFolder() / "bench.kvx"};
  RunObserver silent;
  for (auto _ : state) {
    const SpecialAnalysisOutcome outcome = RunPushoverAnalysis(*store, runState, silent);
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["per_step"] = benchmark::Counter(
      100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Pushover100Steps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
