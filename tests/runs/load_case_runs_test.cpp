#include "runs/load_case_runs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/section_properties.h"
#include "solver/design_factors.h"
#include "solver/solver_model.h"
#include "layered_pile_model.h"

namespace quelmar {
namespace {

// The bundled example: two layers, two cases of the same load cycle.
std::unique_ptr<ModelStore> Example() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const std::string path = std::string(QUELMAR_SOURCE_DIR) + "/examples/example.kvx";
  EXPECT_EQ(ReadProjectFile(path, *store).Status, ProjectReadStatus::kDone);
  RefreshMeshAfterOpen(*store);
  return store;
}

// The layered pile with the water table in the sand, in 120 elements, and
// five cases of which the middle ones are cyclic.
std::unique_ptr<ModelStore> Layered() {
  auto store = runs_test::LayeredPileModel(120, 9.0);
  store->LoadCases.Count = 5;
  const int cycles[] = {1, 1, 20, 20, 1};
  for (int c = 1; c <= 5; ++c)
    store->LoadCases(c) = LoadCase{
        kHeadFree, 2000.0, 150.0 * c, c % 2 == 0 ? 300.0 : 0.0, 0.0, cycles[c - 1], 0, 0, 0};
  return store;
}

struct Prepared {
  std::unique_ptr<SolverModelData> data = std::make_unique<SolverModelData>();
  RunNumericalOptions options;
  int E = 0, L = 0, C = 0;
};

Prepared Prepare(const ModelStore& store) {
  Prepared r;
  r.E = store.Options.PileElementCount;
  r.L = store.Layers.Count;
  r.C = store.LoadCases.Count;
  BuildSolverModelData(store, r.E, r.L, r.C, *r.data);
  r.options = NumericalOptionsOf(store);
  return r;
}

LoadCaseRunResults Pass(const Prepared& r, LoadCaseRunWorkspace& work) {
  LoadCaseRunResults results;
  results.Allocate(r.E, r.L, r.C, r.options.MaxLoadSteps);
  RunSpecialAnalysisPass(*r.data, r.options, results, SilentSolverProgress(), work);
  return results;
}

// Every number and status of two runs, compared exactly.
void ExpectSameResults(const LoadCaseRunResults& a, const LoadCaseRunResults& b) {
  EXPECT_EQ(a.Status, b.Status);
  EXPECT_EQ(a.StepCount, b.StepCount);
  EXPECT_EQ(a.Deflection, b.Deflection);
  EXPECT_EQ(a.Rotation, b.Rotation);
  EXPECT_EQ(a.BendingMoment, b.BendingMoment);
  EXPECT_EQ(a.ShearForce, b.ShearForce);
  EXPECT_EQ(a.SoilReaction, b.SoilReaction);
  EXPECT_EQ(a.SpringStiffness, b.SpringStiffness);
  EXPECT_EQ(a.UltimateResistance, b.UltimateResistance);
  EXPECT_EQ(a.ElementEI, b.ElementEI);
}

// Kept node sets give what setting every case up afresh gives, bit for bit,
// in the standard run's loop and in a special-analysis pass; they are set
// up once per run of cases with the same inputs.
TEST(LoadCaseRuns, KeptNodeSetsGiveThePlainResults) {
  struct Model {
    const char* name;
    std::unique_ptr<ModelStore> store;
    int setUps;  // distinct runs of equal inputs over the cases
  };
  Model models[] = {{"example", Example(), 1}, {"layered", Layered(), 3}};
  for (Model& m : models) {
    SCOPED_TRACE(m.name);
    const Prepared r = Prepare(*m.store);
    CaseLayerParameters factored;
    ASSERT_TRUE(ApplyDesignApproachFactors(r.L, r.C, r.data->LayerParameters,
                                           m.store->DesignApproaches, factored));
    LoadCaseRunResults kept, plain;
    kept.Allocate(r.E, r.L, r.C, r.options.MaxLoadSteps);
    plain.Allocate(r.E, r.L, r.C, r.options.MaxLoadSteps);
    RunObserver quiet;
    LoadCaseRunWorkspace keeping, afresh;
    afresh.KeepNodeSets = false;
    RunLoadCases(*r.data, factored, r.options, kept, quiet, keeping);
    RunLoadCases(*r.data, factored, r.options, plain, quiet, afresh);
    for (const RunStatus status : kept.Status) EXPECT_EQ(status, kRunStatusSuccessful);
    ExpectSameResults(kept, plain);
    // The standard run's loop takes every case's depths from case 1's
    // records and static loading, so only the load cycle tells cases apart.
    EXPECT_EQ(afresh.NodeSetUpCount, r.C);
    EXPECT_EQ(keeping.NodeSetUpCount, m.setUps);

    LoadCaseRunWorkspace passKeeping, passAfresh;
    passAfresh.KeepNodeSets = false;
    const LoadCaseRunResults first = Pass(r, passKeeping);
    ExpectSameResults(first, Pass(r, passAfresh));
    EXPECT_EQ(passKeeping.NodeSetUpCount, m.setUps);
    // A second pass on the same inputs starts on the sets the first one
    // ended with, which are those of its first case.
    ExpectSameResults(Pass(r, passKeeping), first);
    EXPECT_EQ(passKeeping.NodeSetUpCount, 2 * m.setUps - 1);
  }
}

// Between the passes of a special analysis: a change of any input of the
// node sets sets them up again, with the results of a fresh set-up; a
// change of what only the solver reads keeps them.
TEST(LoadCaseRuns, AnyChangedInputSetsTheNodesUpAgain) {
  struct Change {
    const char* what;
    std::function<void(SolverModelData&)> apply;
    bool setsUp;
  };
  const Change changes[] = {
      {"water table", [](SolverModelData& d) { d.WaterTableDepth += 0.5; }, true},
      {"layer strength", [](SolverModelData& d) { d.LayerParameters(2)[1] *= 0.8; }, true},
      {"layer thickness", [](SolverModelData& d) { d.LayerThickness(1) += 0.25; }, true},
      {"surcharge", [](SolverModelData& d) { d.LayerSurcharge(1) = 5.0; }, true},
      {"pile width", [](SolverModelData& d) { d.Elements.ElementDiameter(40) *= 1.1; }, true},
      {"node depth", [](SolverModelData& d) { d.Nodes.NodeDepth(30) += 0.01; }, true},
      {"load cycle", [](SolverModelData& d) { d.CaseLoadCycle(5) = 20; }, true},
      {"ground slope", [](SolverModelData& d) { d.GroundSlope = 5.0; }, true},
      {"pile batter", [](SolverModelData& d) { d.PileBatter = 3.0; }, true},
      {"cone resistance", [](SolverModelData& d) { d.Nodes.NodeQc(10) += 1.0; }, true},
      {"user p-y curve", [](SolverModelData& d) { d.LayerUserPuTop(3) = 50.0; }, true},
      {"head load", [](SolverModelData& d) { d.CaseHeadValue1(2) *= 1.5; }, false},
      {"p-multiplier",
       [](SolverModelData& d) {
         for (int i = 1; i <= 121; ++i) d.Nodes.NodePMultiplier(i) = 0.7;
       },
       false},
  };
  const auto store = Layered();
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    Prepared r = Prepare(*store);
    LoadCaseRunWorkspace keeping;
    Pass(r, keeping);
    // Cases 1-2, 3-4 and 5 have inputs of their own; the last case is
    // static like the first, so the pass ends on the sets case 1 needs.
    const int before = keeping.NodeSetUpCount;
    EXPECT_EQ(before, 3);
    change.apply(*r.data);
    const LoadCaseRunResults next = Pass(r, keeping);
    LoadCaseRunWorkspace afresh;
    afresh.KeepNodeSets = false;
    ExpectSameResults(next, Pass(r, afresh));
    if (change.setsUp) {
      EXPECT_GT(keeping.NodeSetUpCount, before);
    } else {
      // Case 1 keeps the sets the last pass ended with; cases 3 and 5
      // change the cycle as before.
      EXPECT_EQ(keeping.NodeSetUpCount, before + 2);
    }
  }
}

}  // namespace
}  // namespace quelmar
