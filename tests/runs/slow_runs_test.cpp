// Three projects that each change one value of a project that runs at
// once to a large one its rules accept (tests/data/slow_runs): a user p-y
// point of 1e5 times the ultimate resistance, a point-load moment of
// 1e5 kN.m, a p-multiplier of 1e29. The first and last make a layer all but
// rigid, and under the soil movement of four load cases the pile yields
// beside it; the moment overloads the pile. The outer iteration on the
// bending stiffnesses then creeps, and every one of its iterations carries
// the pile through all the stages of the movement. The work of each run is
// bounded in iterations, with the verdicts it reaches; the project as it
// stood (the value set back) runs as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/standard_run.h"
#include "solver/iteration_cycles.h"
#include "solver/movement_restart.h"
#include "solver/soil_movement_stages.h"
#include "opened_project.h"
#include "recording_observer.h"
#include "temp_folder.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

std::unique_ptr<ModelStore> OpenSlowRun(const std::string& name) {
  return runs_test::OpenFixtureProject("slow_runs", name);
}

struct RunWork {
  std::vector<RunStatus> statuses;
  long long bendingIterations = 0;
  long long loadStepIterations = 0;
  long long newtonSteps = 0;  // on the equilibrium of soil-movement stages
};

// The largest bending moment of load case c (kN.m).
double LargestMoment(const ModelStore& store, int c) {
  double largest = 0.0;
  for (int i = 0; i <= store.Options.PileElementCount; ++i)
    largest = std::max(largest, std::fabs(store.Results.BendingMoment(c)(i)));
  return largest;
}

RunWork RunCounted(ModelStore& store) {
  TempFolder folder("slow_runs");
  RunState state;
  state.Project = {folder.path / "slow.kvx", folder.path / "slow.kvx"};
  RecordingObserver observer;
  SolverIterationHooks& hooks = SolverIterationHooksForTesting();
  hooks = SolverIterationHooks{};
  SoilMovementStageHooks& stages = SoilMovementStageHooksForTesting();
  stages = SoilMovementStageHooks{};
  RunStandardAnalysis(store, state, observer);
  RunWork work{observer.summary, hooks.BendingIterations, hooks.LoadStepIterations,
               stages.NewtonSteps};
  hooks = SolverIterationHooks{};
  stages = SoilMovementStageHooks{};
  return work;
}

// The project as it stood: layer 8 back at its p-multiplier of 0.95. Every
// case converges within a few outer iterations, as it did before: with
// every load step carrying the movement's stages from the soil at rest, to
// the moments it had; with the outer iterations after the first restarted
// from the last end (movement_restart.h), within the project's tolerance
// (1e-5) of them.
TEST(SlowRunsTest, TheProjectAsItStoodRunsAsBefore) {
  const double moments[] = {1544.288, 1225.372, 11774.055, 744.077};
  const int cases[] = {2, 3, 5, 7};
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restarted" : "stages from rest");
    auto store = OpenSlowRun("p-multiplier-1e29");
    ASSERT_EQ(store->Layers(8).PMultiplier, 1e29);
    store->Layers(8).PMultiplier = 0.95;
    MovementRestartHooksForTesting().Restart = restart;
    const RunWork work = RunCounted(*store);
    MovementRestartHooksForTesting() = MovementRestartHooks{};
    EXPECT_EQ(work.statuses, (std::vector<RunStatus>(7, kRunStatusSuccessful)));
    EXPECT_LE(work.bendingIterations, 12);
    const double tolerance = store->Options.ConvergenceTolerance;
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(LargestMoment(*store, cases[k]), moments[k],
                  restart ? tolerance * moments[k] : 1e-3);
  }
}

// Each file within a bound of outer iterations: no rule ends an outer
// iteration early, so a case ends when it settles, at its limit (1500), or
// when its state comes back to the bit; each outer iteration carries the
// pile through the 500 stages of the movement, and what keeps the run short
// is the cost of a stage. And within a bound of Newton steps on the stages'
// equilibrium: under the user p-y point, nodes stand just short of the
// curve's steep rise; Newton steps on a tangent that took in the rise crept
// there, each part to the step limit, and took some 1.7 million steps.
struct SlowRun {
  const char* name;
  long long outerIterationBound;
  long long newtonStepBound;
  std::vector<RunStatus> statuses;
};

class SlowRunsBoundTest : public testing::TestWithParam<SlowRun> {};

TEST_P(SlowRunsBoundTest, TheWorkStaysWithinItsBounds) {
  auto store = OpenSlowRun(GetParam().name);
  const RunWork work = RunCounted(*store);
  ASSERT_EQ(work.statuses.size(), 7u);
  EXPECT_LE(work.bendingIterations, GetParam().outerIterationBound);
  EXPECT_LE(work.newtonSteps, GetParam().newtonStepBound);
  EXPECT_EQ(work.statuses, GetParam().statuses);
}

// The case that settles under the user p-y point: iterated on past its end
// its change ratios fall to rounding (1e-14) with the moment at 37 991.07
// kN.m, the answer of the model with that layer all but rigid.
TEST(SlowRunsTest, TheUserPyPointCaseThatSettlesKeepsItsMoment) {
  auto store = OpenSlowRun("user-py-point-1e5");
  store->LoadCases(3).DisplacementLoadIncluded = 0;
  store->LoadCases(5).DisplacementLoadIncluded = 0;
  store->LoadCases(7).DisplacementLoadIncluded = 0;
  const RunWork work = RunCounted(*store);
  ASSERT_EQ(work.statuses[1], kRunStatusSuccessful);
  EXPECT_NEAR(LargestMoment(*store, 2), 37991.07, 1.0);
}

// The verdicts: cases 1, 4 and 6 carry no soil movement and end as they
// did. Under the movement a case ends successful only when the displacements
// settle, or the stiffnesses settle element by element (a yielding element
// whose stiffness still falls does not pass on the ratio of the whole pile);
// the p-multiplier's case 5 never settles and ends not converged at the
// limit of 1500 outer iterations. Its case 3 did the same while every outer
// iteration carried the stages from the soil at rest; restarted from the
// last end, it settles, its moment near those of cases 2 and 7.
constexpr RunStatus kOk = kRunStatusSuccessful;
constexpr RunStatus kNo = kRunStatusBendingNotConverged;
constexpr RunStatus kFar = kRunStatusMaxDeflectionExceeded;
INSTANTIATE_TEST_SUITE_P(
    Files, SlowRunsBoundTest,
    testing::Values(SlowRun{"user-py-point-1e5", 600, 40000, {kOk, kOk, kOk, kOk, kOk, kOk, kOk}},
                    SlowRun{
                        "point-load-moment-1e5", 1000, 100, {kFar, kFar, kOk, kOk, kOk, kOk, kOk}},
                    SlowRun{"p-multiplier-1e29", 4400, 3000, {kOk, kOk, kOk, kOk, kNo, kOk, kOk}}));

}  // namespace
}  // namespace quelmar
