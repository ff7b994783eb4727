// Runs of values the input rules take, on the open-ended pipe pile of
// pipe_pile_model.h. Three of them leave an iteration of the solver swinging
// for good between a few states: a moment-curvature table whose moment
// falls to nothing after its peak, a point-load moment of 100 000 kN.m and
// a user p-y curve with a point of resistance 100 000 (times Pu). Such a run
// ends with the status and the step count it ended with when the swing ran
// on to its limit (1500 outer iterations on the bending stiffnesses, 1000
// load-step iterations), but within the iterations the project's four
// ordinary runs take together. The fourth, a p-multiplier of 1e29, converges
// slowly and keeps every iteration. The iterations are counted by the
// solver's per-thread hooks and by the run's progress calls of the bending
// iteration.
#include <gtest/gtest.h>

#include <string>

#include "model/codes.h"
#include "runs/pipe_pile_model.h"
#include "runs/recording_observer.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"
#include "solver/iteration_cycles.h"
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
    bool swings;  // the run swings for good: run on, it reaches its limit
  };
  const Case cases[] = {
      // The stiffness of the elements at the peak swings between the
      // falling branch and the rising one: 109 after 1500 outer iterations
      // (4501 load-step iterations), now after 16 (49).
      {"a moment-curvature table whose moment falls to nothing after its peak",
       runs_test::kPipeHeldHead, runs_test::SetPipeMomentFallingAfterPeak,
       kRunStatusBendingNotConverged, true},
      // Once the bending iteration has softened the section, a load step
      // swings between two solutions: 105 at the cap of 1000 iterations
      // (1088 in all), now after 152 in all.
      {"a point-load moment of -100 000 kN.m", runs_test::kPipeFixedHead,
       runs_test::SetPipePointMomentInRock, kRunStatusToleranceNotMet, true},
      // The first load step swings across the spike: 105 after 1000
      // iterations, now after 20.
      {"a user p-y point of resistance 100 000", runs_test::kPipePushedHead,
       runs_test::SetPipeUserPyPointSpike, kRunStatusToleranceNotMet, true},
      // The sand held rigid: the pile bends hard above it, and the bending
      // iteration converges slowly but surely (107 outer iterations, 214
      // load-step iterations), a result nothing may cut short.
      {"a p-multiplier of 1e29 on the sand", runs_test::kPipeFreeHead,
       runs_test::SetPipeSandPMultiplier, kRunStatusSuccessful, false},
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
    } else {
      EXPECT_EQ(ended.loadStepIterations, full.loadStepIterations);
    }
    // Within the iterations of the project's four ordinary runs together.
    EXPECT_LE(ended.loadStepIterations, ordinaryLoadSteps);
    EXPECT_LE(ended.bendingProgress, ordinaryProgress);
  }
}

// With the soil moving, every outer iteration on the bending stiffnesses
// carries the pile through the 500 stages of the movement: the swing of the
// falling table took 1500 outer iterations and 750 000 stages (some 24 s),
// now 16 and 8000, fewer than the 50 and 25 000 of the ordinary run with
// the same movement. The stages are counted by the stages' own hooks.
TEST(CyclingRunsTest, ASwingUnderMovingSoilEndsWithinTheStagesOfTheOrdinaryRun) {
  TempFolder folder("cycling_runs_moving");
  const auto stagesOf = [&folder](void (*change)(ModelStore&), Work& w) {
    auto model = runs_test::PipePileModel();
    model->LoadCases.Count = 1;
    model->LoadCases(1) = runs_test::kPipeHeldHead;
    runs_test::SetPipeSoilMoving(*model);
    if (change != nullptr) change(*model);
    SoilMovementStageHooks& stages = SoilMovementStageHooksForTesting();
    stages = SoilMovementStageHooks{};
    w = RunCase(*model, folder, true);
    long long settled = 0;
    for (const long long s : stages.SettledBy) settled += s;
    stages = SoilMovementStageHooks{};
    return settled;
  };
  Work ordinary, falling;
  const long long ordinaryStages = stagesOf(nullptr, ordinary);
  const long long fallingStages = stagesOf(runs_test::SetPipeMomentFallingAfterPeak, falling);
  ASSERT_EQ(ordinary.status, kRunStatusSuccessful);
  EXPECT_EQ(falling.status, kRunStatusBendingNotConverged);
  EXPECT_LE(fallingStages, ordinaryStages);
  EXPECT_LE(falling.bendingProgress, ordinary.bendingProgress);
}

}  // namespace
}  // namespace quelmar
