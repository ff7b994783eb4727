// The standard run of each of the three projects in tests/data/slow_runs
// (one large value of a project that runs at once: a user p-y point, a
// point-load moment, a p-multiplier), and of the project as it stood (the
// p-multiplier set back), in wall time as the user waits. `outer` counts
// the outer iterations on the bending stiffnesses, `load_steps` the
// load-step iterations: under a soil movement every outer iteration takes
// the pile through all the stages of the movement (`stages` counts them,
// `newton_steps` the Newton steps on a stage's equilibrium, `cycles_ended`
// the iterations and passes that went round a cycle and ended early,
// `second_runs` the movements carried again on the curves' tangents,
// `looked_ahead` the stages whose tangent passes were tried on other
// threads, `went_back` the stages taken again in turn after all). And the
// slowest projects of the solver's regression set (tools/quelmar-corpus),
// with the stages looked ahead as the program does and in turn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "corpus_generator.h"
#include "corpus_record.h"
#include "runs/spread_pile_model.h"
#include "runs/standard_run.h"
#include "solver/iteration_cycles.h"
#include "solver/movement_restart.h"
#include "solver/soil_movement_stages.h"

namespace quelmar {
namespace {

const char* const kFiles[] = {"user-py-point-1e5", "point-load-moment-1e5", "p-multiplier-1e29"};

// `run` in wall time, with the work it took; lookAhead false: every stage
// of a movement in turn; restart false: every outer iteration's load step
// carries the movement's stages from the soil at rest (movement_restart.h).
void TimeCounted(benchmark::State& state, const std::function<void()>& run, bool lookAhead = true,
                 bool restart = true) {
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks = SolverIterationHooks{};
  SoilMovementStageHooks& stages = SoilMovementStageHooksForTesting();
  stages = SoilMovementStageHooks{};
  MovementRestartHooks& restarts = MovementRestartHooksForTesting();
  restarts = MovementRestartHooks{};
  restarts.Restart = restart;
  if (!lookAhead) stages.LookAheadThreads = 0;
  for (auto _ : state) run();
  state.counters["restarts"] = static_cast<double>(restarts.Restarts);
  state.counters["whole_steps"] = static_cast<double>(restarts.FullSteps);
  state.counters["confirmed"] = static_cast<double>(restarts.Confirmed);
  state.counters["stages_differ"] = static_cast<double>(restarts.StagesDiffer);
  restarts = MovementRestartHooks{};
  state.counters["outer"] = static_cast<double>(hooks.BendingIterations);
  state.counters["load_steps"] = static_cast<double>(hooks.LoadStepIterations);
  long long carried = 0;
  for (const long long settled : stages.SettledBy) carried += settled;
  state.counters["stages"] = static_cast<double>(carried);
  state.counters["newton_steps"] = static_cast<double>(stages.NewtonSteps);
  state.counters["cycles_ended"] = static_cast<double>(hooks.CyclesEnded);
  state.counters["second_runs"] = static_cast<double>(stages.SecondRuns);
  state.counters["looked_ahead"] = static_cast<double>(stages.TrialsConfirmed);
  state.counters["went_back"] = static_cast<double>(stages.WentBack);
  hooks = SolverIterationHooks{};
  stages = SoilMovementStageHooks{};
}

// The standard run of `store` in wall time, with the work it took.
void RunCounted(benchmark::State& state, ModelStore& store) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_slow_runs_bench";
  std::filesystem::create_directories(folder);
  RunState runState;
  runState.Project = {folder / "slow.kvx", folder / "slow.kvx"};
  RunObserver silent;
  TimeCounted(state,
              [&] { benchmark::DoNotOptimize(RunStandardAnalysis(store, runState, silent)); });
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

// The whole run of each slow file as the program makes it (the standard
// run and the special analyses, as quelmar-corpus-run runs a project), in
// processor time of the whole process (every thread): the three files
// above and a moment-curvature pile under a soil movement with pushover and
// length variation that took ten minutes of one core (3). range(1) 1: the
// outer iterations restarted from the last end, as the program does; 0:
// every load step carrying the movement's stages from the soil at rest.
// Run on one core (taskset -c 0) each must end within 60 s.
const char* const kOneCoreFiles[] = {"user-py-point-1e5", "point-load-moment-1e5",
                                     "p-multiplier-1e29", "moment-curvature-spread-ten-minutes"};

void BM_OneCoreRun(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::path(QUELMAR_SLOW_RUNS) /
                                     (std::string(kOneCoreFiles[state.range(0)]) + ".kvx");
  TimeCounted(
      state, [&] { benchmark::DoNotOptimize(corpus::RunCorpusProject(file)); }, true,
      state.range(1) != 0);
}
BENCHMARK(BM_OneCoreRun)
    ->ArgsProduct({{0, 1, 2, 3}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

// Project range(0) of the regression set, its stages looked ahead as the
// program does (range(1) 1) or taken in turn (0): a moment-curvature pile in
// weak rock under a movement (92), whose tangent passes fail every stage
// after some 64 passes, and the next slowest before the outer iterations
// were restarted (101, 6, 241); the slowest since (37). Processor time
// of the whole process.
void BM_GeneratedSlowRun(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_slow_runs_bench_set";
  std::filesystem::create_directories(folder);
  const int index = static_cast<int>(state.range(0));
  if (!corpus::WriteCorpusProject(folder.string(), corpus::kCorpusSeed, index).empty()) {
    state.SkipWithError("the project was refused");
    return;
  }
  const std::filesystem::path file = folder / (corpus::CorpusProjectName(index) + ".kvx");
  TimeCounted(
      state, [&] { benchmark::DoNotOptimize(corpus::RunCorpusProject(file)); },
      state.range(1) != 0);
}
BENCHMARK(BM_GeneratedSlowRun)
    ->Args({92, 1})
    ->Args({101, 1})
    ->Args({6, 1})
    ->Args({241, 1})
    ->Args({92, 0})
    ->Args({37, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace quelmar
