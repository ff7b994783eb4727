// The standard run of each of the three projects in tests/data/slow_runs
// (one large value of a project that runs at once: a user p-y point, a
// point-load moment, a p-multiplier), and of the project as it stood (the
// p-multiplier set back), in wall time as the user waits. `outer` counts
// the outer iterations on the bending stiffnesses, `load_steps` the
// load-step iterations: under a soil movement every outer iteration takes
// the pile through all the stages of the movement (`stages` counts them,
// `newton_steps` the Newton steps on a stage's equilibrium, `cycles_ended`
// the iterations and passes that went round a cycle and ended early,
// `second_runs` the movements carried again on the curves' tangents).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/spread_pile_model.h"
#include "runs/standard_run.h"
#include "solver/iteration_cycles.h"
#include "solver/soil_movement_stages.h"

namespace quelmar {
namespace {

const char* const kFiles[] = {"user-py-point-1e5", "point-load-moment-1e5", "p-multiplier-1e29"};

// The standard run of `store` in wall time, with the work it took.
void RunCounted(benchmark::State& state, ModelStore& store) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_slow_runs_bench";
  std::filesystem::create_directories(folder);
  RunState runState;
  runState.Project = {folder / "slow.kvx", folder / "slow.kvx"};
  RunObserver silent;
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks = SolverIterationHooks{};
  SoilMovementStageHooks& stages = SoilMovementStageHooksForTesting();
  stages = SoilMovementStageHooks{};
  for (auto _ : state) benchmark::DoNotOptimize(RunStandardAnalysis(store, runState, silent));
  state.counters["outer"] = static_cast<double>(hooks.BendingIterations);
  state.counters["load_steps"] = static_cast<double>(hooks.LoadStepIterations);
  long long carried = 0;
  for (const long long settled : stages.SettledBy) carried += settled;
  state.counters["stages"] = static_cast<double>(carried);
  state.counters["newton_steps"] = static_cast<double>(stages.NewtonSteps);
  state.counters["cycles_ended"] = static_cast<double>(hooks.CyclesEnded);
  state.counters["second_runs"] = static_cast<double>(stages.SecondRuns);
  hooks = SolverIterationHooks{};
  stages = SoilMovementStageHooks{};
}

void TimeSlowRun(benchmark::State& state, const char* name, bool setBack) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const std::filesystem::path source =
      std::filesystem::path(QUELMAR_SLOW_RUNS) / (std::string(name) + ".kvx");
  if (ReadProjectFile(source, *store).Status != ProjectReadStatus::kDone) {
    state.SkipWithError("the project did not open");
    return;
  }
  RefreshMeshAfterOpen(*store);
  if (setBack) store->Layers(8).PMultiplier = 0.95;
  RunCounted(state, *store);
}

void BM_SlowRun(benchmark::State& state) { TimeSlowRun(state, kFiles[state.range(0)], false); }
BENCHMARK(BM_SlowRun)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_SlowRunSetBack(benchmark::State& state) { TimeSlowRun(state, kFiles[2], true); }
BENCHMARK(BM_SlowRunSetBack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The pile of tests/runs/spread_pile_model.h (Mp 1800 kN.m, axial 8000 kN)
// under spreads of 0.2, 0.5 and 1.0 m: the hinge settles over some hundreds
// of outer iterations, each carrying the 500 stages of the spread.
void BM_YieldingSpread(benchmark::State& state) {
  auto store = runs_test::SpreadPile(1800.0, 8000.0, 0.1 * static_cast<double>(state.range(0)));
  RunCounted(state, *store);
}
BENCHMARK(BM_YieldingSpread)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace quelmar
