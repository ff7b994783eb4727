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
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"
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
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);

  store->MaterialSets(1).Parameters =
      PyMaterialParameters{17.0, 20.0, 0.02, 0.5, 0.0, 3.0, 2.0, 0.0};
  store->MaterialSets(2).Parameters =
      PyMaterialParameters{19.0, 35.0, 0.0, 0.0, 16000.0, 8.0, 0.0, 0.0};
  store->MaterialSets(3).Parameters =
      PyMaterialParameters{20.0, 100.0, 0.005, 0.5, 0.0, 4.0, 5.0, 0.0};
  store->Layers.Count = 3;
  const double thickness[] = {6.0, 10.0, 14.0};
  for (int l = 1; l <= 3; ++l) {
    store->Layers(l).Thickness = thickness[l - 1];
    store->Layers(l).MaterialSet = l;
  }
  store->Site.WaterTableDepth = 100.0;

  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionCircular;
  s.ElasticModulus = 3.5e7;
  s.Dimensions(1) = 1.2;
  s.Length = 30.0;
  s.BendingStiffnessOption = kBendingElastic;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 300;
  ComputeNodeCoordinates(*store);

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
