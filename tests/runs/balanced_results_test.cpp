// A load case ends successful only where its saved profiles balance its
// loads. A 4 m steel pipe (1.2 m outside, 0.02 m wall, E = 2e8 kPa, 40
// elements) in API clay (c = 30 kPa, eps50 = 0.02, J = 0.5) under 5 kN at a
// free head: on ground sloping 5 degrees the curves of the two sides differ,
// and the pile stands on their straight first parts, so a node's side taken
// from the solution before (the second solution then repeats the first to
// the bit) left the case ending at step 2 with the soil carrying 4.610 kN
// and the toe at -1.943 mm. Balanced, the toe is at -1.763 mm and the head
// at 4.557 mm (the solution whose every node has the curve of the side it
// ends on, found by the reporter of the fault).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"
#include "runs/standard_run.h"
#include "opened_project.h"
#include "recording_observer.h"
#include "temp_folder.h"

namespace quelmar {
namespace {

using runs_test::RecordingObserver;
using runs_test::TempFolder;

std::unique_ptr<ModelStore> PipeInClay(double slope) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->MaterialSets.Count = 1;
  store->MaterialSets(1).Parameters =
      PyMaterialParameters{16.0, 30.0, 0.02, 0.5, 0.0, 2.0, 0.0, 0.0};  // API clay
  store->Layers.Count = 1;
  store->Layers(1).Thickness = 6.0;
  store->Layers(1).MaterialSet = 1;
  store->Site.WaterTableDepth = 100.0;
  store->Site.GroundSlope = slope;
  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionPipe;
  s.ElasticModulus = 2.0e8;
  s.Dimensions(1) = 1.2;
  s.Dimensions(2) = 1.16;
  s.Length = 4.0;
  s.PoissonsRatio = 0.3;
  s.BendingStiffnessOption = kBendingElastic;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = 40;
  ComputeNodeCoordinates(*store);
  store->LoadCases.Count = 1;
  store->LoadCases(1) = LoadCase{kHeadFree, 0.0, 5.0, 0.0, 0.0, 1, 0, 0, 0};
  return store;
}

std::vector<RunStatus> RunCases(ModelStore& store) {
  TempFolder folder("balanced_results");
  RunState state;
  state.Project = {folder.path / "case.kvx", folder.path / "case.kvx"};
  RecordingObserver observer;
  RunStandardAnalysis(store, state, observer);
  return observer.summary;
}

// The sum of the horizontal forces on the pile from the saved profiles: the
// soil reaction per length over each node's half of the elements beside it,
// from node `first` (0 the head) down, and the force `head` at the head (the
// load at a free head with every node's soil, or the saved shear below the
// head node, which carries that node's soil, with the nodes from 1).
double OutOfBalance(const ModelStore& store, int c, double head, int first, double& soil) {
  const int n = store.Options.PileElementCount;
  soil = 0.0;
  for (int i = first; i <= n; ++i) {
    const double above = i > 0 ? store.NodeDepths(i) - store.NodeDepths(i - 1) : 0.0;
    const double below = i < n ? store.NodeDepths(i + 1) - store.NodeDepths(i) : 0.0;
    soil += store.Results.SoilReaction(c)(i) * (above + below) / 2.0;
  }
  return head + soil;
}

TEST(BalancedResultsTest, APipeOnSlopingGroundEndsOnTheSidesItStandsOn) {
  struct Case {
    const char* what;
    double slope;
    double head, toe;  // m, -1 where not fixed here
    double bound;      // of the out-of-balance share
  };
  const Case cases[] = {
      {"5 degree slope", 5.0, 4.557e-3, -1.763e-3, 1e-4},
      {"level ground", 0.0, -1.0, -1.0, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto opened = runs_test::OpenAsFile(*PipeInClay(c.slope), TempFolder("pipe_slope").path);
    ASSERT_EQ(opened.refusal, "");
    ModelStore& store = *opened.store;
    ASSERT_EQ(RunCases(store), std::vector<RunStatus>{kRunStatusSuccessful});
    double soil = 0.0;
    const double out = OutOfBalance(store, 1, 5.0, 0, soil);
    EXPECT_LE(std::fabs(out), c.bound * std::fmax(5.0, std::fabs(soil)));
    const int toe = store.Options.PileElementCount;
    if (c.head > 0.0) {
      EXPECT_NEAR(store.Results.Deflection(1)(0), c.head, 0.0005e-3);
      EXPECT_NEAR(store.Results.Deflection(1)(toe), c.toe, 0.0005e-3);
    }
    // The pile rotates about a point within it: the toe moves against the head.
    EXPECT_LT(store.Results.Deflection(1)(toe), 0.0);
  }
}

}  // namespace
}  // namespace quelmar
