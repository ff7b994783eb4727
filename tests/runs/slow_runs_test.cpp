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
#include "solver/soil_movement_stages.h"
#include "recording_observer.h"
#include "temp_folder.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

std::unique_ptr<ModelStore> OpenSlowRun(const std::string& name) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const std::filesystem::path path =
      std::filesystem::path(QUELMAR_TEST_DATA) / "slow_runs" / (name + ".kvx");
  EXPECT_EQ(ReadProjectFile(path, *store).Status, ProjectReadStatus::kDone) << path;
  RefreshMeshAfterOpen(*store);
  return store;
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
// case converges within a few outer iterations, as it did before.
TEST(SlowRunsTest, TheProjectAsItStoodRunsAsBefore) {
  auto store = OpenSlowRun("p-multiplier-1e29");
  ASSERT_EQ(store->Layers(8).PMultiplier, 1e29);
  store->Layers(8).PMultiplier = 0.95;
  const RunWork work = RunCounted(*store);
  EXPECT_EQ(work.statuses, (std::vector<RunStatus>(7, kRunStatusSuccessful)));
  EXPECT_LE(work.bendingIterations, 12);
  const double moments[] = {1544.288, 1225.372, 11774.055, 744.077};
  const int cases[] = {2, 3, 5, 7};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(LargestMoment(*store, cases[k]), moments[k], 1e-3);
}

// Each file within a bound of outer iterations: before, the creeping
// iterations took 35 to 666 outer iterations a case (about 570 to 960 a
// run, each with its 500 stages of soil movement). And within a bound of
// Newton steps on the stages' equilibrium: under the user p-y point, nodes
// stand just short of the curve's steep rise; Newton steps on a tangent
// that took in the rise crept there, each part to the step limit, and took
// some 1.7 million steps, the better part of the run.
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
// did. Under the movement, a case whose yielding element's stiffness still
// falls (by some 0.3 % an iteration, with the displacements changing by
// 0.1 %) used to end "successful" on the stiffness ratio of the whole pile
// and now ends not converged; the user p-y point's case 2 settles for good
// (its change ratios fall threefold an iteration) and stays successful.
constexpr RunStatus kOk = kRunStatusSuccessful;
constexpr RunStatus kNo = kRunStatusBendingNotConverged;
constexpr RunStatus kFar = kRunStatusMaxDeflectionExceeded;
INSTANTIATE_TEST_SUITE_P(
    Files, SlowRunsBoundTest,
    testing::Values(SlowRun{"user-py-point-1e5", 150, 10000, {kOk, kOk, kNo, kOk, kNo, kOk, kNo}},
                    SlowRun{
                        "point-load-moment-1e5", 100, 100, {kFar, kFar, kOk, kOk, kNo, kOk, kNo}},
                    SlowRun{"p-multiplier-1e29", 190, 1000, {kOk, kNo, kNo, kOk, kNo, kOk, kNo}}));

}  // namespace
}  // namespace quelmar
