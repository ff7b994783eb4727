// Boundaries closer than the mesh can hold are one boundary: a soil bottom
// a hair above the pile tip, a layer boundary a hair from a section
// boundary, layers typed in feet under a pile typed in metres. Each project
// is written to a file, opened and run, and its results equal those of the
// same project with the boundaries met exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/boundary_lookup.h"
#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/unit_table.h"
#include "runs/layered_pile_model.h"
#include "runs/opened_project.h"
#include "runs/recording_observer.h"
#include "runs/same_results.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// The two-section pile, in the given display units, with free head and
// 300 kN of shear.
std::unique_ptr<ModelStore> TwoSectionPile(const std::vector<double>& thicknesses,
                                           int unitSystem = kUnitsSI) {
  auto s = runs_test::TwoSectionLayeredPile(thicknesses);
  s->Options.UnitSystem = unitSystem;
  ComputeNodeCoordinates(*s);
  s->LoadCases.Count = 1;
  s->LoadCases(1) = {kHeadFree, 0.0, 300.0, 0.0, 0.0, 1, 0, 0, 0};
  return s;
}

struct Outcome {
  std::string failure;  // "" when every case succeeded
  std::unique_ptr<ModelStore> store;
};

// `model` written to a project file, opened over a new project and run.
Outcome OpenAndRun(const ModelStore& model, const fs::path& folder) {
  runs_test::OpenedProject opened = runs_test::OpenAsFile(model, folder);
  Outcome o{opened.refusal.empty() ? "" : "reader: " + opened.refusal, std::move(opened.store)};
  if (!o.failure.empty()) return o;
  RunState state;
  state.Project = {folder / "case.kvx", folder / "case.kvx"};
  runs_test::RecordingObserver observer;
  if (RunStandardAnalysis(*o.store, state, observer) == StandardRunOutcome::AllSucceeded) return o;
  o.failure = runs_test::RunFailureText(observer);
  return o;
}

TEST(BoundaryMerging, BoundariesAHairApartRunAsIfTheyMet) {
  runs_test::TempFolder folder("merging");
  struct Case {
    const char* what;
    std::vector<double> typed;  // the layer thicknesses as stored
    std::vector<double> met;    // the same layers with the boundaries met
  };
  const Case cases[] = {
      {"soil ending 1e-8 m above the tip", {6.0, 6.0, 12.0 - 1e-8}, {6.0, 6.0, 12.0}},
      {"soil ending 1e-6 m above the tip", {6.0, 6.0, 12.0 - 1e-6}, {6.0, 6.0, 12.0}},
      {"soil ending 1e-5 m above the tip", {6.0, 6.0, 12.0 - 1e-5}, {6.0, 6.0, 12.0}},
      {"soil ending 1e-6 m below the tip", {6.0, 6.0, 12.0 + 1e-6}, {6.0, 6.0, 12.0}},
      {"a layer boundary 1e-7 m below the section boundary",
       {6.0, 6.0 + 1e-7, 12.0 - 1e-7},
       {6.0, 6.0, 12.0}},
      {"a layer boundary 1e-7 m above the section boundary",
       {6.0, 6.0 - 1e-7, 12.0 + 1e-7},
       {6.0, 6.0, 12.0}},
      {"a layer overlapping the section boundary by 1e-6 m",
       {6.0, 6.0 + 1e-6, 12.0 - 1e-6},
       {6.0, 6.0, 12.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome met = OpenAndRun(*TwoSectionPile(c.met), folder.path);
    ASSERT_EQ(met.failure, "");
    const Outcome got = OpenAndRun(*TwoSectionPile(c.typed), folder.path);
    ASSERT_EQ(got.failure, "");
    runs_test::ExpectSameResults(*got.store, *met.store);
    // The user's values are kept as typed.
    for (int l = 1; l <= 3; ++l)
      EXPECT_EQ(got.store->Layers(l).Thickness, c.typed[static_cast<std::size_t>(l - 1)]) << l;
  }
}

// Layers typed in feet under a pile typed in metres: 19.685 ft and 59.055 ft
// are 5.999988 m and 17.999964 m, whose sum ends 4.8e-5 m above the 24 m
// tip; with a third layer the sand ends 2.4e-5 m above the section
// boundary at 12 m. The foot is the unit table's.
TEST(BoundaryMerging, LayersTypedInFeetUnderAPileInMetresRunAsIfTheyMet) {
  runs_test::TempFolder folder("feet");
  UnitTable english;
  SetUnitTable(kUnitsEnglish, english);
  const double foot = english.LengthFromDisplay;
  ASSERT_NEAR(foot, 0.3048, 1e-15);
  const double first = 19.685 * foot;
  struct Case {
    const char* what;
    std::vector<double> typed;
    std::vector<double> met;
  };
  const Case cases[] = {
      {"19.685 + 59.055 ft", {first, 59.055 * foot}, {first, 24.0 - first}},
      {"19.685 + 19.685 + 39.37 ft",
       {first, 19.685 * foot, 39.37 * foot},
       {first, 12.0 - first, 12.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double sum = 0.0;
    for (double t : c.typed) sum += t;
    EXPECT_NEAR(24.0 - sum, 4.8e-5, 1e-9);
    for (const int units : {kUnitsEnglish, kUnitsSI}) {
      SCOPED_TRACE(units);
      const Outcome met = OpenAndRun(*TwoSectionPile(c.met, units), folder.path);
      ASSERT_EQ(met.failure, "");
      const Outcome got = OpenAndRun(*TwoSectionPile(c.typed, units), folder.path);
      ASSERT_EQ(got.failure, "");
      runs_test::ExpectSameResults(*got.store, *met.store);
    }
  }
}

// A layer boundary a hair below a node of the mesh: whichever mesh, the node
// stands on the boundary and takes the layer below it, as it does when the
// boundary meets it exactly; the results are those of the boundary met.
// Sand over soft clay under a 30 m pile; the manual mesh of 100 elements
// has node 21 at 6 m, and the automatic mesh puts its node on the boundary.
TEST(BoundaryMerging, ANodeAHairAboveALayerBoundaryStandsOnItInEveryMesh) {
  runs_test::TempFolder folder("hair_node");
  const auto pile = [](int mode, double boundary) {
    auto s = runs_test::LayeredPileModel(100, 100.0);
    s->Layers.Count = 2;
    s->Layers(1).Thickness = boundary;
    s->Layers(1).MaterialSet = 2;
    s->Layers(2).Thickness = 40.0 - boundary;
    s->Layers(2).MaterialSet = 1;
    s->Options.MeshGenerationMode = mode;
    s->Options.MeshDensity = kMeshMedium;
    ComputeNodeCoordinates(*s);
    s->LoadCases.Count = 1;
    s->LoadCases(1) = {kHeadFree, 0.0, 300.0, 0.0, 0.0, 1, 0, 0, 0};
    return s;
  };
  const double node = pile(kMeshManual, 10.0)->NodeDepths(20);
  ASSERT_NEAR(node, 6.0, 1e-12);
  for (const int mode : {kMeshManual, kMeshAutomatic}) {
    SCOPED_TRACE(mode == kMeshManual ? "manual mesh" : "automatic mesh");
    const Outcome met = OpenAndRun(*pile(mode, node), folder.path);
    ASSERT_EQ(met.failure, "");
    const int n = met.store->Options.PileElementCount;
    for (const double hair : {1e-9, 1e-6}) {
      SCOPED_TRACE(hair);
      const double boundary = node + hair;
      const Outcome got = OpenAndRun(*pile(mode, boundary), folder.path);
      ASSERT_EQ(got.failure, "");
      ASSERT_EQ(got.store->Options.PileElementCount, n);
      // The node on the boundary, in the layer below.
      int on = -1;
      for (int i = 0; i <= n; ++i)
        if (got.store->NodeDepths(i) == boundary) on = i;
      ASSERT_GE(on, 1);
      EXPECT_EQ(met.store->NodeDepths(on), node);
      Table1<double, kMaxLayers> t;
      ComputeMeshLayerThicknesses(*got.store, t);
      EXPECT_EQ(FindLayerHoldingDepth(
                    2, [&](int l) { return t(l); }, boundary),
                2);
      // Every result within 1e-5 of its largest value of the boundary met:
      // the node's layer alone moves the head by about a hundredth.
      for (const CaseNodeTable ResultStore::*q :
           {&ResultStore::Deflection, &ResultStore::Rotation, &ResultStore::BendingMoment,
            &ResultStore::ShearForce, &ResultStore::SoilReaction}) {
        const double scale = runs_test::LargestMagnitude((met.store->Results.*q)(1), n + 1);
        ASSERT_GT(scale, 0.0);
        for (int i = 0; i <= n; ++i)
          EXPECT_NEAR((got.store->Results.*q)(1)(i), (met.store->Results.*q)(1)(i), 1e-5 * scale)
              << i;
      }
    }
  }
}

}  // namespace
}  // namespace quelmar
