// Two projects whose soil movement the Newton steps on the stretches'
// slopes carry along a path on which a late stage finds no equilibrium
// near the last (tests/data/stage_regressions): the steps on the curves'
// tangents fail an earlier stage, jump past it with the joined stages, and
// settle every stage after. The movement is carried again on the tangents
// where the first run fails, so both projects end every load case
// successful; with that second run turned off, load case 2 ends with the
// soil-movement sentence that names the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "runs/standard_run.h"
#include "solver/run_status.h"
#include "solver/soil_movement_stages.h"
#include "opened_project.h"
#include "recording_observer.h"
#include "temp_folder.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

struct StageRun {
  std::vector<RunStatus> statuses;
  std::vector<std::string> failures;
  long long secondRuns = 0;
};

StageRun RunStageRegression(const std::string& name, bool secondRun) {
  auto store = runs_test::OpenFixtureProject("stage_regressions", name);
  TempFolder folder("stage_regressions");
  RunState state;
  state.Project = {folder.path / "stage.kvx", folder.path / "stage.kvx"};
  RecordingObserver observer;
  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  hooks = SoilMovementStageHooks{};
  hooks.SecondRun = secondRun;
  RunStandardAnalysis(*store, state, observer);
  StageRun run{observer.summary, observer.failures, hooks.SecondRuns};
  hooks = SoilMovementStageHooks{};
  return run;
}

TEST(StageRegressionsTest, AMovementTheFirstRunCannotCarryIsCarriedOnTheTangents) {
  for (const char* name : {"block-movement-three-sections", "movement-two-cases"}) {
    SCOPED_TRACE(name);
    const StageRun run = RunStageRegression(name, true);
    EXPECT_EQ(run.statuses, (std::vector<RunStatus>{kRunStatusSuccessful, kRunStatusSuccessful}));
    EXPECT_GE(run.secondRuns, 1);

    const StageRun firstOnly = RunStageRegression(name, false);
    ASSERT_EQ(firstOnly.statuses.size(), 2u);
    EXPECT_EQ(firstOnly.statuses[1], kRunStatusSoilMovementNotSettled);
    EXPECT_EQ(firstOnly.secondRuns, 0);
    bool named = false;
    for (const std::string& f : firstOnly.failures)
      named = named || f.find("Load Case 2: Soil movement: stage ") == 0;
    EXPECT_TRUE(named);
  }
}

}  // namespace
}  // namespace quelmar
