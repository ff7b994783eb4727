// Two projects whose soil movement the Newton steps on the stretches'
// slopes carry along a path on which a late stage finds no equilibrium
// near the last (tests/data/stage_regressions): the steps on the curves'
// tangents fail an earlier stage, jump past it with the joined stages, and
// settle every stage after. The movement is carried again on the tangents
// where the first run fails, so both projects end every load case
// successful; with that second run turned off, load case 2 ends with the
// soil-movement sentence that names the stage. The stages are taken from
// the soil at rest in every outer iteration here (no restarts from the
// last end, movement_restart.h): the movement that fails is one of a later
// outer iteration.
//
// With the restarts, the later outer iterations of load case 2 find an
// equilibrium near their last end that the stages from rest, with the same
// stiffnesses, jump past: the end the case settles on is taken again whole,
// the stages end elsewhere, and the case goes on from their end with every
// load step whole. It ends where the stages taken every time end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "runs/standard_run.h"
#include "solver/movement_restart.h"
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
  MovementRestartHooks restarts;
  std::vector<double> largestMoments, headDeflections;  // by load case
};

StageRun RunStageRegression(const std::string& name, bool secondRun, bool restart = false) {
  auto store = runs_test::OpenFixtureProject("stage_regressions", name);
  TempFolder folder("stage_regressions");
  RunState state;
  state.Project = {folder.path / "stage.kvx", folder.path / "stage.kvx"};
  RecordingObserver observer;
  SoilMovementStageHooks& hooks = SoilMovementStageHooksForTesting();
  hooks = SoilMovementStageHooks{};
  hooks.SecondRun = secondRun;
  MovementRestartHooks& restarts = MovementRestartHooksForTesting();
  restarts = MovementRestartHooks{};
  restarts.Restart = restart;
  RunStandardAnalysis(*store, state, observer);
  StageRun run{observer.summary, observer.failures, hooks.SecondRuns};
  run.restarts = restarts;
  for (int c = 1; c <= store->LoadCases.Count; ++c) {
    double largest = 0.0;
    for (int i = 0; i <= store->Options.PileElementCount; ++i)
      largest = std::max(largest, std::fabs(store->Results.BendingMoment(c)(i)));
    run.largestMoments.push_back(largest);
    run.headDeflections.push_back(store->Results.Deflection(c)(0));
  }
  hooks = SoilMovementStageHooks{};
  restarts = MovementRestartHooks{};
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

TEST(StageRegressionsTest, ARestartedEndTheStagesFromRestJumpPastIsLeft) {
  const StageRun staged = RunStageRegression("movement-two-cases", true);
  const StageRun restarted = RunStageRegression("movement-two-cases", true, true);
  EXPECT_EQ(restarted.statuses, staged.statuses);
  EXPECT_GT(restarted.restarts.Restarts, 0);
  EXPECT_EQ(restarted.restarts.StagesDiffer, 1);
  // From there on no load step was restarted, so none ended restarted.
  EXPECT_EQ(restarted.restarts.Confirmed, 0);
  ASSERT_EQ(restarted.largestMoments.size(), 2u);
  for (std::size_t c = 0; c < 2; ++c) {
    SCOPED_TRACE("load case " + std::to_string(c + 1));
    EXPECT_NEAR(restarted.headDeflections[c], staged.headDeflections[c],
                1e-3 * std::fabs(staged.headDeflections[c]));
    EXPECT_NEAR(restarted.largestMoments[c], staged.largestMoments[c],
                1e-3 * staged.largestMoments[c]);
  }
}

}  // namespace
}  // namespace quelmar
