// How long the user waits for a standard run of one hard load case on the
// layered 30 m pile of 1.2 m diameter in 300 elements (soft clay, sand,
// stiff clay): a point-load moment of 100 000 kN.m at the node 4 m down
// (free head, no head load), and a prescribed head deflection of -1 m. The
// whole run is timed (p-y set-up, solution, result profiles, files, copies
// into the store, load-settlement curve), in wall time, as the user waits.
//
// Then the open-ended pipe pile of tests/runs/pipe_pile_model.h under each
// of its four load cases as it stands (the ordinary runs), and with each of
// the four values that leave the solver's iterations swinging for good or
// converging slowly: the argument 1 ends a swing as the solver does, 0 lets
// it run on to its limit as before. `load_steps` counts the load-step
// iterations of the run. The held head once more with the soil moving 50 mm
// at the head, nothing 10 m down, as the pile stands and with the falling
// moment-curvature table: every outer iteration then carries the pile
// through the 500 stages of the movement.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/codes.h"
#include "runs/layered_pile_model.h"
#include "runs/pipe_pile_model.h"
#include "runs/standard_run.h"
#include "solver/iteration_cycles.h"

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

// One standard run of the pipe pile under `loadCase` with `change` made.
void TimePipeRun(benchmark::State& state, const LoadCase& loadCase, void (*change)(ModelStore&)) {
  auto store = runs_test::PipePileModel();
  store->LoadCases.Count = 1;
  store->LoadCases(1) = loadCase;
  if (change != nullptr) change(*store);
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks = SolverIterationHooks{};
  hooks.EndCycles = state.range(0) != 0;
  TimeRun(state, *store);
  state.counters["load_steps"] = static_cast<double>(hooks.LoadStepIterations);
  hooks = SolverIterationHooks{};
}

void BM_PipeOrdinaryRuns(benchmark::State& state) {
  const LoadCase cases[] = {runs_test::kPipeFixedHead, runs_test::kPipeHeldHead,
                            runs_test::kPipePushedHead, runs_test::kPipeFreeHead};
  TimePipeRun(state, cases[state.range(1)], nullptr);
}
BENCHMARK(BM_PipeOrdinaryRuns)
    ->ArgsProduct({{1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The runs of the pipe pile: with the cycle watch off (0) and on (1), each
// one run timed by the clock.
void WatchOffAndOn(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

void BM_PipeMomentFallingAfterPeak(benchmark::State& state) {
  TimePipeRun(state, runs_test::kPipeHeldHead, runs_test::SetPipeMomentFallingAfterPeak);
}
BENCHMARK(BM_PipeMomentFallingAfterPeak)->Apply(WatchOffAndOn);

void BM_PipeOrdinarySoilMoving(benchmark::State& state) {
  TimePipeRun(state, runs_test::kPipeHeldHead, runs_test::SetPipeSoilMoving);
}
BENCHMARK(BM_PipeOrdinarySoilMoving)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void SetPipeSoilMovingAndMomentFalling(ModelStore& m) {
  runs_test::SetPipeMomentFallingAfterPeak(m);
  runs_test::SetPipeSoilMoving(m);
}

void BM_PipeMomentFallingAfterPeakSoilMoving(benchmark::State& state) {
  TimePipeRun(state, runs_test::kPipeHeldHead, SetPipeSoilMovingAndMomentFalling);
}
BENCHMARK(BM_PipeMomentFallingAfterPeakSoilMoving)->Apply(WatchOffAndOn);

void BM_PipePointMoment1e5InRock(benchmark::State& state) {
  TimePipeRun(state, runs_test::kPipeFixedHead, runs_test::SetPipePointMomentInRock);
}
BENCHMARK(BM_PipePointMoment1e5InRock)->Apply(WatchOffAndOn);

void BM_PipeUserPyPoint1e5(benchmark::State& state) {
  TimePipeRun(state, runs_test::kPipePushedHead, runs_test::SetPipeUserPyPointSpike);
}
BENCHMARK(BM_PipeUserPyPoint1e5)->Apply(WatchOffAndOn);

void BM_PipeSandPMultiplier1e29(benchmark::State& state) {
  TimePipeRun(state, runs_test::kPipeFreeHead, runs_test::SetPipeSandPMultiplier);
}
BENCHMARK(BM_PipeSandPMultiplier1e29)->Apply(WatchOffAndOn);

}  // namespace
}  // namespace quelmar
