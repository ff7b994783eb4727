// Runs of values the input rules take, on the open-ended pipe pile of
// pipe_pile_model.h. Three of them leave an iteration of the solver swinging
// for good between a few states: a moment-curvature table whose moment
// falls to nothing after its peak, a point-load moment of 100 000 kN.m and
// a user p-y curve with a point of resistance 100 000 (times Pu). Each ends
// with the status and the step count it ends with when the swing runs on to
// its limit (1500 outer iterations on the bending stiffnesses, 1000
// load-step iterations). The swings of the point moment and of the user
// point come back to the bit, so they stop within the iterations the
// project's four ordinary runs take together; the swing of the falling
// table comes back only within some 1e-13 of its size, never to the bit,
// and nothing shows that it could not settle later: it keeps its
// iterations. The fourth, a p-multiplier of 1e29, converges slowly and
// keeps every iteration. The iterations are counted by the solver's
// per-thread hooks and by the run's progress calls of the bending
// iteration.
#include <gtest/gtest.h>

#include <string>

#include "model/codes.h"
#include "runs/pipe_pile_model.h"
#include "runs/recording_observer.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"
#include "solver/bending_iteration.h"
#include "solver/iteration_cycles.h"
#include "solver/movement_restart.h"
#include "solver/run_status.h"
#include "solver/soil_movement_stages.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

struct Work {
  RunStatus status = kRunStatusNone;
  int stepsUsed = 0;
  long long loadStepIterations = 0;
  long long bendingIterations = 0;
  int bendingProgress = 0;  // the run's progress calls of the bending iteration
};

// The standard run of `model` (one load case), with the cycle watch on or off.
Work RunCase(ModelStore& model, const TempFolder& folder, bool endCycles) {
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks = SolverIterationHooks{};
  hooks.EndCycles = endCycles;
  RunState state;
  state.Project = {folder.path / "case.kvx", folder.path / "case.kvx"};
  RecordingObserver observer;
  RunStandardAnalysis(model, state, observer);
  Work w;
  w.status = observer.summary.empty() ? kRunStatusNone : observer.summary.front();
  w.stepsUsed = model.StepHistory.StepsUsed(1);
  w.loadStepIterations = hooks.LoadStepIterations;
  w.bendingIterations = hooks.BendingIterations;
  for (const std::string& call : observer.calls)
    if (call.rfind("ShowNonlinearBendingProgress", 0) == 0) ++w.bendingProgress;
  hooks = SolverIterationHooks{};
  return w;
}

TEST(CyclingRunsTest, RunsThatSwingForGoodEndAsAtTheirLimitWithinABound) {
  TempFolder folder("cycling_runs");
  // The ordinary runs: together they take 489 load-step iterations in 126
  // outer iterations, 122 of them reported by the run.
  long long ordinaryLoadSteps = 0;
  int ordinaryProgress = 0;
  for (const LoadCase& c : {runs_test::kPipeFixedHead, runs_test::kPipeHeldHead,
                            runs_test::kPipePushedHead, runs_test::kPipeFreeHead}) {
    auto model = runs_test::PipePileModel();
    model->LoadCases.Count = 1;
    model->LoadCases(1) = c;
    const Work w = RunCase(*model, folder, true);
    ASSERT_EQ(w.status, kRunStatusSuccessful);
    ordinaryLoadSteps += w.loadStepIterations;
    ordinaryProgress += w.bendingProgress;
  }

  struct Case {
    const char* what;
    LoadCase loadCase;
    void (*change)(ModelStore&);
    RunStatus status;
    bool swings;   // the run swings for good: run on, it reaches its limit
    bool repeats;  // its swing comes back to the bit: it stops sooner
  };
  const Case cases[] = {
      // The stiffness of the elements at the peak swings between the
      // falling branch and the rising one: 109 after 1500 outer iterations
      // (4501 load-step iterations), the stiffnesses of a period apart
      // differing by some 1e-13 of their size to the end.
      {"a moment-curvature table whose moment falls to nothing after its peak",
       runs_test::kPipeHeldHead, runs_test::SetPipeMomentFallingAfterPeak,
       kRunStatusBendingNotConverged, true, false},
      // Once the bending iteration has softened the section, a load step
      // swings between two solutions: 105 at the cap of 1000 iterations
      // (1088 in all), now after 152 in all.
      {"a point-load moment of -100 000 kN.m", runs_test::kPipeFixedHead,
       runs_test::SetPipePointMomentInRock, kRunStatusToleranceNotMet, true, true},
      // The first load step swings across the spike: 105 after 1000
      // iterations, now after 20.
      {"a user p-y point of resistance 100 000", runs_test::kPipePushedHead,
       runs_test::SetPipeUserPyPointSpike, kRunStatusToleranceNotMet, true, true},
      // The sand held rigid: the pile bends hard above it, and the bending
      // iteration converges slowly but surely (107 outer iterations, 214
      // load-step iterations), a result nothing may cut short.
      {"a p-multiplier of 1e29 on the sand", runs_test::kPipeFreeHead,
       runs_test::SetPipeSandPMultiplier, kRunStatusSuccessful, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = runs_test::PipePileModel();
    model->LoadCases.Count = 1;
    model->LoadCases(1) = c.loadCase;
    c.change(*model);
    auto same = runs_test::PipePileModel();
    *same = *model;
    const Work full = RunCase(*model, folder, false);
    const Work ended = RunCase(*same, folder, true);
    EXPECT_EQ(full.status, c.status);
    EXPECT_EQ(ended.status, full.status);
    EXPECT_EQ(ended.stepsUsed, full.stepsUsed);
    if (c.swings) {
      EXPECT_TRUE(full.bendingIterations == 1500 || full.loadStepIterations >= 1000);
    }
    if (c.repeats) {
      // Within the iterations of the project's four ordinary runs together.
      EXPECT_LE(ended.loadStepIterations, ordinaryLoadSteps);
      EXPECT_LE(ended.bendingProgress, ordinaryProgress);
    } else {
      EXPECT_EQ(ended.loadStepIterations, full.loadStepIterations);
      EXPECT_EQ(ended.bendingProgress, full.bendingProgress);
    }
  }
}

// With the soil moving, the first outer iteration on the bending
// stiffnesses carries the pile through the 500 stages of the movement, and
// each later one seeks the movement's end from the last one's, carrying the
// stages again only where that fails (movement_restart.h). The swing of the
// falling table never comes back to the bit, so the cycle watch never ends
// it, and nothing else may: an iteration that does not settle runs on to
// its limit (the least the input rules take, 100 outer iterations) and ends
// there with 109, stage for stage as without the watch. The stages are
// counted by the stages' own hooks, the restarts by theirs.
TEST(CyclingRunsTest, ASwingUnderMovingSoilThatNeverRepeatsRunsOnToItsLimit) {
  TempFolder folder("cycling_runs_moving");
  constexpr int kLimit = 100;
  const auto stagesOf = [&folder](bool endCycles, Work& w) {
    auto model = runs_test::PipePileModel();
    model->LoadCases.Count = 1;
    model->LoadCases(1) = runs_test::kPipeHeldHead;
    runs_test::SetPipeSoilMoving(*model);
    runs_test::SetPipeMomentFallingAfterPeak(*model);
    model->Options.MaxLoadSteps = kLimit;
    SoilMovementStageHooks& stages = SoilMovementStageHooksForTesting();
    stages = SoilMovementStageHooks{};
    MovementRestartHooks& restarts = MovementRestartHooksForTesting();
    restarts = MovementRestartHooks{};
    w = RunCase(*model, folder, endCycles);
    long long settled = 0;
    for (const long long s : stages.SettledBy) settled += s;
    // Every load step that carried the movement's stages carried all 500.
    EXPECT_EQ(settled, 500LL * (1 + restarts.FullSteps + restarts.Confirmed));
    EXPECT_EQ(restarts.Restarts + restarts.FullSteps, kLimit - 1);
    stages = SoilMovementStageHooks{};
    restarts = MovementRestartHooks{};
    return settled;
  };
  Work full, ended;
  const long long fullStages = stagesOf(false, full);
  const long long endedStages = stagesOf(true, ended);
  EXPECT_EQ(full.status, kRunStatusBendingNotConverged);
  EXPECT_EQ(full.bendingIterations, kLimit);
  EXPECT_EQ(ended.status, full.status);
  EXPECT_EQ(ended.stepsUsed, full.stepsUsed);
  EXPECT_EQ(ended.bendingIterations, full.bendingIterations);
  EXPECT_EQ(endedStages, fullStages);
}

}  // namespace
}  // namespace quelmar
