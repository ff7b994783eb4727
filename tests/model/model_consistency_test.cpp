// Rules that tie the items of a model together, on a small model built
// here: each case breaks one rule (or stands right on its edge) and the
// check names the item, or finds nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/model_consistency.h"
#include "model/pile_mesh.h"
#include "model/project_file_layout.h"

namespace quelmar {
namespace {

constexpr double kPile = 23.7;  // 7 x (23.7 x (1/7)) is 23.699999999999996
constexpr int kElements = 7;

// One 23.7 m section in 30 m of soil (two layers, set 2 a user p-y curve),
// an even manual mesh of 7 elements, a restraint and a point load on the tip.
std::unique_ptr<ModelStore> SmallModel() {
  auto s = std::make_unique<ModelStore>();
  s->Sections.Count = 1;
  s->Sections(1).Kind = 1;
  s->Sections(1).Dimensions(1) = 1.0;
  s->Sections(1).Length = kPile;
  s->MaterialSets.Count = 2;
  s->MaterialSets(1).Parameters[kParamPyModelId] = 8.0;
  PyMaterialSet& user = s->MaterialSets(2);
  user.Parameters[kParamPyModelId] = project_tags::kUserDefinedPyModel;
  user.UserPointCount = 3;
  const double y[] = {0.0, 0.01, 0.05}, p[] = {0.0, 0.5, 1.0};
  for (int k = 1; k <= 3; ++k) {
    user.UserDeflection(k) = y[k - 1];
    user.UserResistance(k) = p[k - 1];
  }
  s->Layers.Count = 2;
  s->Layers(1).Thickness = 10.0;
  s->Layers(1).MaterialSet = 1;
  s->Layers(2).Thickness = 20.0;
  s->Layers(2).MaterialSet = 2;
  s->Options.SoilDataSource = kSoilDataFromLayers;
  s->Options.MeshGenerationMode = kMeshManual;
  s->Options.MeshDensity = 3;
  s->Options.PileElementCount = kElements;
  ComputeNodeCoordinates(*s);
  s->LoadCases.Count = 1;
  s->LoadCases(1).Condition = 1;
  s->Restraints.Count = 1;
  s->Restraints(1).Node = kElements + 1;
  s->PointLoads.Count = 1;
  s->PointLoads(1).Node = kElements + 1;
  return s;
}

struct Case {
  const char* what;
  std::function<void(ModelStore&)> change;
  const char* named;  // "" when the model keeps every rule
};

void ExpectCases(const std::vector<Case>& cases, ModelValueScope scope) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = SmallModel();
    c.change(*store);
    const ModelValueProblem p = FindInconsistentModelItem(*store, scope);
    if (std::string(c.named).empty()) {
      EXPECT_FALSE(p.Found()) << p.Sentence();
    } else {
      EXPECT_NE(p.Sentence().find(c.named), std::string::npos) << p.Sentence();
    }
  }
}

double Up(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }
double Down(double v) { return std::nextafter(v, -std::numeric_limits<double>::infinity()); }

TEST(ModelConsistencyTest, ARunNeedsEveryItemToFitTheOthers) {
  ExpectCases(
      {
          {"the model as built", [](ModelStore&) {}, ""},
          // User p-y curves: the start point and one more, in order of y/D.
          {"user curve of two points", [](ModelStore& s) { s.MaterialSets(2).UserPointCount = 2; },
           ""},
          {"user curve of one point", [](ModelStore& s) { s.MaterialSets(2).UserPointCount = 1; },
           "the number of points of the user p-y curve of material set 2 (soil layer 2) is 1"},
          {"user curve of no point", [](ModelStore& s) { s.MaterialSets(2).UserPointCount = 0; },
           "user p-y curve of material set 2 (soil layer 2) is 0"},
          {"two points of one y/D",
           [](ModelStore& s) { s.MaterialSets(2).UserDeflection(3) = 0.01; }, ""},
          {"points out of order",
           [](ModelStore& s) { s.MaterialSets(2).UserDeflection(3) = 0.005; },
           "the y/D of point 3 of the user p-y curve of material set 2 (soil layer 2) is 0.005"},
          {"a set no layer uses",
           [](ModelStore& s) {
             s.Layers(2).MaterialSet = 1;
             s.MaterialSets(2).UserPointCount = 0;
           },
           ""},
          // Node rows on the mesh of 8 nodes.
          {"restraint beyond the tip", [](ModelStore& s) { s.Restraints(1).Node = 9; },
           "the node of pile restraint 1 is 9; it must be a node of the pile's mesh, 1 to 8"},
          {"point load at node 200", [](ModelStore& s) { s.PointLoads(1).Node = 200; },
           "the node of point load 1 is 200"},
          {"line load at node 0",
           [](ModelStore& s) {
             s.LineLoads.Count = 1;
             s.LineLoads(1).Node = 0;
           },
           "the node of line load 1 is 0"},
          {"displacement load beyond the tip",
           [](ModelStore& s) {
             s.DisplacementLoads.Count = 2;
             s.DisplacementLoads(1).Node = 1;
             s.DisplacementLoads(2).Node = 9;
           },
           "the node of displacement load 2 is 9"},
          // The manual mesh: the tip is the pile length within the mesh's
          // own merging tolerance (1e-8 m), so no rounding of a sum decides.
          {"tip on the pile length", [](ModelStore& s) { s.NodeDepths(kElements) = kPile; }, ""},
          {"tip of the even mesh",
           [](ModelStore& s) { s.NodeDepths(kElements) = 23.699999999999996; }, ""},
          {"tip an ulp beyond the pile", [](ModelStore& s) { s.NodeDepths(kElements) = Up(kPile); },
           ""},
          {"tip 1e-8 m short of the pile",
           [](ModelStore& s) { s.NodeDepths(kElements) = kPile - 0.99e-8; }, ""},
          // Written with the digits that tell it from the pile length.
          {"tip 2e-8 m short of the pile",
           [](ModelStore& s) { s.NodeDepths(kElements) = kPile - 2e-8; },
           "the depth of the pile tip (node 8) is 23.69999998 m; it must be the pile length, 23.7 "
           "m"},
          {"depths ten times the pile",
           [](ModelStore& s) {
             for (int i = 0; i <= kElements; ++i) s.NodeDepths(i) *= 10.0;
           },
           "the depth of the pile tip (node 8) is 237 m; it must be the pile length, 23.7 m"},
          {"depths ten times the pile, in feet",
           [](ModelStore& s) {
             s.Options.UnitSystem = kUnitsEnglish;
             for (int i = 0; i <= kElements; ++i) s.NodeDepths(i) *= 10.0;
           },
           "the depth of the pile tip (node 8) is 777.559 ft; it must be the pile length, 77.7559 "
           "ft"},
          {"a node above the one before", [](ModelStore& s) { s.NodeDepths(3) = s.NodeDepths(1); },
           "the depth of node 4"},
          {"an automatic mesh is made from the pile",
           [](ModelStore& s) {
             s.Options.MeshGenerationMode = kMeshAutomatic;
             s.NodeDepths(kElements) = 99.0;
           },
           ""},
          // Soil that ends above the tip goes on as its last layer.
          {"soil ending an ulp above the tip",
           [](ModelStore& s) {
             s.Layers.Count = 1;
             s.Layers(1).Thickness = Down(kPile);
           },
           ""},
          {"soil ending 2 m below the head",
           [](ModelStore& s) {
             s.Layers.Count = 1;
             s.Layers(1).Thickness = 2.0;
           },
           ""},
          // The run takes its soil from the sounding selected, or from the
          // layers when none is: the stored source is not judged.
          {"CPT source without soundings",
           [](ModelStore& s) { s.Options.SoilDataSource = kSoilDataFromCpt; }, ""},
          {"a selection beyond the soundings",
           [](ModelStore& s) {
             s.Options.SoilDataSource = kSoilDataFromLayers;
             s.CptSoundings.Count = 1;
             s.CptProfile.Selection = 2;
           },
           "the CPT sounding selected for the analysis is 2; it must name a CPT sounding of the "
           "project, 1 to 1 (the \"CPT Manager\" selects one)"},
          {"CPT source naming its sounding",
           [](ModelStore& s) {
             s.Options.SoilDataSource = kSoilDataFromCpt;
             s.CptSoundings.Count = 1;
             s.CptProfile.Selection = 1;
           },
           ""},
          // One row of a table per node.
          {"two point loads on the tip",
           [](ModelStore& s) {
             s.PointLoads.Count = 2;
             s.PointLoads(2).Node = kElements + 1;
           },
           "the node of point load 2 is 8; it must not be the node of point load 1"},
          {"two line loads on node 3",
           [](ModelStore& s) {
             s.LineLoads.Count = 3;
             s.LineLoads(1).Node = 3;
             s.LineLoads(2).Node = 4;
             s.LineLoads(3).Node = 3;
           },
           "the node of line load 3 is 3; it must not be the node of line load 1"},
      },
      ModelValueScope::kRun);
}

TEST(ModelConsistencyTest, StoredResultsBelongToThePilesMesh) {
  auto automatic = [](ModelStore& s) {
    s.ResultsAvailable = 1;
    s.Options.MeshGenerationMode = kMeshAutomatic;
    ComputeNodeCoordinates(s);
  };
  ExpectCases(
      {
          {"no results", [](ModelStore& s) { s.NodeDepths(kElements) = 99.0; }, ""},
          {"manual mesh, results on it", [](ModelStore& s) { s.ResultsAvailable = 1; }, ""},
          {"manual mesh, depths ten times the pile",
           [](ModelStore& s) {
             s.ResultsAvailable = 1;
             for (int i = 0; i <= kElements; ++i) s.NodeDepths(i) *= 10.0;
           },
           "the depth of the pile tip (node 8) of the stored results is 237 m"},
          {"manual mesh, depths that do not increase",
           [](ModelStore& s) {
             s.ResultsAvailable = 1;
             s.NodeDepths(2) = s.NodeDepths(1);
           },
           "the depth of node 3 of the stored results"},
          {"automatic mesh, results on it", automatic, ""},
          {"automatic mesh, depths rounded as earlier writers did",
           [&](ModelStore& s) {
             automatic(s);
             s.NodeDepths(1) += 1e-12;
           },
           ""},
          {"automatic mesh, a node moved",
           [&](ModelStore& s) {
             automatic(s);
             s.NodeDepths(5) += 1e-6;
           },
           "the depth of node 6 of the stored results"},
          // Earlier versions merged only coincident boundaries: a layer
          // ending 0.1 mm above the 23.7 m tip (within a thousandth of h =
          // 0.015 x 23.7 m) had a node of its own, and their results open.
          {"automatic mesh, results on an earlier version's mesh",
           [&](ModelStore& s) {
             s.Layers(1).Thickness = kPile - 1e-4;
             s.ResultsAvailable = 1;
             s.Options.MeshGenerationMode = kMeshAutomatic;
             GenerateAutomaticMesh(s.Sections, s.Layers, s.Options.MeshDensity,
                                   s.Options.PileElementCount, s.NodeDepths,
                                   BoundaryMerging::kCoincidentOnly);
           },
           ""},
          {"automatic mesh, results of another density",
           [&](ModelStore& s) {
             automatic(s);
             s.Options.MeshDensity = 5;
           },
           "the number of nodes of the stored results is"},
          // Without load cases the results store no node depths, but their
          // node stresses still count the nodes.
          {"no load cases, depths left from before",
           [&](ModelStore& s) {
             automatic(s);
             s.LoadCases.Count = 0;
             s.NodeDepths(5) += 1.0;
           },
           ""},
          {"no load cases, results of another density",
           [&](ModelStore& s) {
             automatic(s);
             s.LoadCases.Count = 0;
             s.Options.MeshDensity = 5;
           },
           "the number of nodes of the stored results is"},
          // What a run checks is left to the run.
          {"a point load beyond the mesh", [](ModelStore& s) { s.PointLoads(1).Node = 200; }, ""},
      },
      ModelValueScope::kFile);
}

}  // namespace
}  // namespace quelmar
