// A project file names the node of each load along the pile by its number
// on the mesh with a node on every boundary, as every version of the file
// numbers it. Boundaries a fraction of a millimetre apart are one boundary
// of the mesh the program makes, which has fewer nodes; each row must still
// act at the depth the file meant, the run must take the file as it did on
// that mesh, and the file written back must number the rows as before.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/codes.h"
#include "model/node_load_remesh.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/unit_table.h"
#include "runs/layered_pile_model.h"
#include "runs/recording_observer.h"
#include "runs/same_results.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// The two-section pile with free head, 300 kN of shear, and the point, line
// and displacement loads of the tables.
std::unique_ptr<ModelStore> TwoSectionPile(const std::vector<double>& thicknesses) {
  auto s = runs_test::TwoSectionLayeredPile(thicknesses);
  s->LoadCases.Count = 1;
  s->LoadCases(1) = {kHeadFree, 0.0, 300.0, 0.0, 0.0, 1, 1, 1, 1};
  return s;
}

// The node (1-based) of `depths` (n elements) nearest `z`.
int NodeNearest(const NodeTable& depths, int n, double z) {
  int best = 1;
  for (int k = 2; k <= n + 1; ++k)
    if (std::fabs(depths(k - 1) - z) < std::fabs(depths(best - 1) - z)) best = k;
  return best;
}

// The rows of the four tables, each at a depth and in depth order, as the
// tables keep them: every row is put on the node of the store's mesh
// nearest its depth.
struct RowAt {
  double depth;
  double a, b;
};
struct LoadRows {
  std::vector<RowAt> points, displacements, lines, restraints;
};

void PutRows(ModelStore& s, const LoadRows& rows) {
  const int n = s.Options.PileElementCount;
  const auto node = [&](double z) { return NodeNearest(s.NodeDepths, n, z); };
  s.PointLoads.Count = 0;
  for (const RowAt& r : rows.points) s.PointLoads(++s.PointLoads.Count) = {node(r.depth), r.a, r.b};
  s.DisplacementLoads.Count = 0;
  for (const RowAt& r : rows.displacements)
    s.DisplacementLoads(++s.DisplacementLoads.Count) = {node(r.depth), r.a};
  s.LineLoads.Count = 0;
  for (const RowAt& r : rows.lines) s.LineLoads(++s.LineLoads.Count) = {node(r.depth), r.a};
  s.Restraints.Count = 0;
  for (const RowAt& r : rows.restraints)
    s.Restraints(++s.Restraints.Count) = {node(r.depth), r.a, r.b};
}

// The node numbers of every row, table by table.
std::vector<int> RowNodes(const ModelStore& s) {
  std::vector<int> nodes;
  for (int i = 1; i <= s.PointLoads.Count; ++i) nodes.push_back(s.PointLoads(i).Node);
  nodes.push_back(0);
  for (int i = 1; i <= s.DisplacementLoads.Count; ++i) nodes.push_back(s.DisplacementLoads(i).Node);
  nodes.push_back(0);
  for (int i = 1; i <= s.LineLoads.Count; ++i) nodes.push_back(s.LineLoads(i).Node);
  nodes.push_back(0);
  for (int i = 1; i <= s.Restraints.Count; ++i) nodes.push_back(s.Restraints(i).Node);
  return nodes;
}

void WriteFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The file at `path` read over a new project, without the mesh made again.
std::unique_ptr<ModelStore> ReadAsStored(const fs::path& path) {
  auto s = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*s);
  EXPECT_EQ(ReadProjectFile(path, *s).Status, ProjectReadStatus::kDone);
  return s;
}

struct Opened {
  std::unique_ptr<ModelStore> store;
  NodeLoadRemeshReport moved;
  std::string failure;  // "" when the run succeeded
};

// The file at `path` opened as the program opens it and run.
Opened OpenAndRun(const fs::path& path) {
  Opened o;
  o.store = ReadAsStored(path);
  o.moved = RefreshMeshAfterOpen(*o.store);
  RunState state;
  state.Project = {path, path};
  runs_test::RecordingObserver observer;
  if (RunStandardAnalysis(*o.store, state, observer) == StandardRunOutcome::AllSucceeded) return o;
  o.failure = runs_test::RunFailureText(observer);
  return o;
}

TEST(FileNodeRows, RowsNumberedOnTheMeshWithANodeOnEveryBoundaryKeepTheirDepths) {
  runs_test::TempFolder folder("file_rows");
  struct Case {
    const char* what;
    double gap;
    std::vector<double> typed;  // the layer thicknesses as stored
    std::vector<double> met;    // the same layers with the boundaries met
    double hair;                // the boundary the gap parts from its neighbour
  };
  std::vector<Case> cases;
  for (const double gap : {1e-4, 2e-4, 3e-4}) {
    cases.push_back(
        {"soil ending above the tip", gap, {6.0, 6.0, 12.0 - gap}, {6.0, 6.0, 12.0}, 24.0 - gap});
    cases.push_back({"a layer boundary under the section boundary",
                     gap,
                     {6.0, 6.0 + gap, 12.0 - gap},
                     {6.0, 6.0, 12.0},
                     12.0 + gap});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ", gap " + std::to_string(c.gap));
    // 100 kN and 50 kN.m near 15.9 m, 80 kN at the section boundary and
    // 60 kN at the tip; a strut and a rotational spring at the node the gap
    // adds and near 19.7 m; soil displacements over the top 3 m; a line load
    // from 6.4 to 7.9 m.
    LoadRows rows;
    rows.points = {{12.0, 80.0, 0.0}, {15.9, 100.0, 50.0}, {24.0, 60.0, 0.0}};
    rows.displacements = {{0.0, 0.02, 0.0}, {1.5, 0.01, 0.0}, {3.0, 0.005, 0.0}};
    rows.lines = {{6.4, 10.0, 0.0}, {7.1, 20.0, 0.0}, {7.9, 10.0, 0.0}};
    rows.restraints = {{c.hair, 2.0e4, 0.0}, {19.7, 5.0e4, 1.0e5}};
    if (c.hair > 19.7) std::swap(rows.restraints[0], rows.restraints[1]);

    // The same project with the boundaries met, numbered on its own mesh.
    auto met = TwoSectionPile(c.met);
    ComputeNodeCoordinates(*met);
    PutRows(*met, rows);
    const fs::path metPath = folder.path / "met.kvx";
    WriteFile(metPath, EncodeProjectFile(*met));
    const Opened metRun = OpenAndRun(metPath);
    ASSERT_EQ(metRun.failure, "");

    // The file as an earlier version wrote it: the mesh with a node on each
    // of the two boundaries the gap parts, the rows numbered on it.
    auto typed = TwoSectionPile(c.typed);
    GenerateAutomaticMesh(typed->Sections, typed->Layers, typed->Options.MeshDensity,
                          typed->Options.PileElementCount, typed->NodeDepths,
                          BoundaryMerging::kCoincidentOnly);
    ASSERT_EQ(typed->Options.PileElementCount, met->Options.PileElementCount + 1);
    PutRows(*typed, rows);
    const NodeTable fileMesh = typed->NodeDepths;
    const fs::path path = folder.path / "typed.kvx";
    WriteFile(path, EncodeProjectFile(*typed));
    EXPECT_EQ(RowNodes(*ReadAsStored(path)), RowNodes(*typed));

    const Opened got = OpenAndRun(path);
    ASSERT_EQ(got.failure, "");
    EXPECT_TRUE(got.moved.Empty());
    // Each row on the node within the gap of the depth the file gave it.
    const auto nearDepth = [&](int fileNode, int node) {
      EXPECT_NEAR(got.store->NodeDepths(node - 1), fileMesh(fileNode - 1), c.gap + 1e-12)
          << fileNode << " -> " << node;
    };
    for (int i = 1; i <= typed->PointLoads.Count; ++i)
      nearDepth(typed->PointLoads(i).Node, got.store->PointLoads(i).Node);
    for (int i = 1; i <= typed->Restraints.Count; ++i)
      nearDepth(typed->Restraints(i).Node, got.store->Restraints(i).Node);
    EXPECT_EQ(RowNodes(*got.store), RowNodes(*met));
    runs_test::ExpectSameResults(
        *got.store, *metRun.store,
        {&ResultStore::Deflection, &ResultStore::Rotation, &ResultStore::BendingMoment,
         &ResultStore::ShearForce, &ResultStore::SoilReaction});

    // Written back, each row is numbered on the file's mesh: the node the
    // file gave it, or for the row on the node the gap adds, the node of
    // the boundary the run put it on. Read again, the rows stand where they
    // stood.
    const fs::path again = folder.path / "again.kvx";
    WriteFile(again, EncodeProjectFile(*got.store));
    auto stored = ReadAsStored(again);
    std::vector<int> written = RowNodes(*typed);
    const int added = NodeNearest(fileMesh, typed->Options.PileElementCount, c.hair);
    const int kept =
        NodeNearest(fileMesh, typed->Options.PileElementCount, c.hair > 20.0 ? 24.0 : 12.0);
    ASSERT_NE(added, kept);
    for (int& node : written)
      if (node == added) node = kept;
    EXPECT_EQ(RowNodes(*stored), written);
    EXPECT_TRUE(RefreshMeshAfterOpen(*stored).Empty());
    EXPECT_EQ(RowNodes(*stored), RowNodes(*got.store));
  }
}

// A project whose boundaries the mesh merges, run and written: the file
// holds one mesh throughout, the one with a node on every boundary. h is
// 0.36 m; with the soil ending 0.1 mm above the 24 m tip that mesh has
// 16 + 16 + 33 + 1 = 66 elements (the program's 65), with the sand ending
// 0.1 mm below the section boundary at 12 m, 16 + 16 + 1 + 33 = 66, and
// with the sand ending 0.1 mm above it the same, the element of 0.1 mm in
// the upper section, whose next element of the run is in the lower. Every
// row names a node within E + 1 whose stored depth is where the run put the
// row; the result profiles have E + 1 nodes, each at a depth of the run's
// mesh with the run's results there, and each element the stiffness of the
// run's element holding its middle, E I of its section (1.2 m above 12 m,
// 1.0 m below). Read back, the results are the run's.
TEST(FileNodeRows, AMergedMeshIsWrittenAsOneMeshAndReadBack) {
  runs_test::TempFolder folder("file_mesh");
  struct Case {
    const char* what;
    std::vector<double> typed;
  };
  const Case cases[] = {
      {"soil ending above the tip", {6.0, 6.0, 12.0 - 1e-4}},
      {"a layer boundary under the section boundary", {6.0, 6.0 + 1e-4, 12.0 - 1e-4}},
      {"a layer boundary over the section boundary", {6.0, 6.0 - 1e-4, 12.0 + 1e-4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto model = TwoSectionPile(c.typed);
    ComputeNodeCoordinates(*model);
    ASSERT_EQ(model->Options.PileElementCount, 65);
    LoadRows rows;
    rows.points = {{12.0, 80.0, 0.0}, {15.9, 100.0, 50.0}, {24.0, 60.0, 0.0}};
    rows.displacements = {{0.0, 0.02, 0.0}, {1.5, 0.01, 0.0}, {3.0, 0.005, 0.0}};
    rows.lines = {{6.4, 10.0, 0.0}, {7.1, 20.0, 0.0}, {7.9, 10.0, 0.0}};
    rows.restraints = {{19.7, 5.0e4, 1.0e5}, {24.0, 2.0e4, 0.0}};
    PutRows(*model, rows);
    const fs::path path = folder.path / "model.kvx";
    WriteFile(path, EncodeProjectFile(*model));
    const Opened run = OpenAndRun(path);
    ASSERT_EQ(run.failure, "");
    const ModelStore& r = *run.store;
    const int n = r.Options.PileElementCount;
    ASSERT_EQ(n, 65);

    const fs::path saved = folder.path / "saved.kvx";
    WriteFile(saved, EncodeProjectFile(r));
    auto file = ReadAsStored(saved);
    ASSERT_EQ(file->ResultsAvailable, 1);
    const int E = file->Options.PileElementCount;
    EXPECT_EQ(E, 66);
    // The run's node at a stored depth.
    const auto runNode = [&](double z) {
      for (int m = 0; m <= n; ++m)
        if (r.NodeDepths(m) == z) return m;
      ADD_FAILURE() << "no node of the run at " << z;
      return 0;
    };
    // Rows: each within E + 1, at the run's depth of the row.
    const std::vector<int> fileRows = RowNodes(*file);
    const std::vector<int> runRows = RowNodes(r);
    ASSERT_EQ(fileRows.size(), runRows.size());
    for (std::size_t i = 0; i < fileRows.size(); ++i) {
      if (runRows[i] == 0) continue;  // between tables
      ASSERT_GE(fileRows[i], 1);
      ASSERT_LE(fileRows[i], E + 1);
      EXPECT_EQ(file->NodeDepths(fileRows[i] - 1), r.NodeDepths(runRows[i] - 1)) << i;
    }
    EXPECT_EQ(file->PointLoads(3).Node, E + 1);
    EXPECT_EQ(file->Restraints(2).Node, E + 1);
    // Profiles: E + 1 nodes, head to tip, each the run's node at its depth.
    EXPECT_EQ(file->NodeDepths(0), 0.0);
    EXPECT_EQ(file->NodeDepths(E), 24.0);
    for (int i = 0; i <= E; ++i) {
      const int m = runNode(file->NodeDepths(i));
      for (const runs_test::ResultRow q : runs_test::kEveryResultRow)
        EXPECT_EQ((file->Results.*q)(1)(i), (r.Results.*q)(1)(m)) << i;
      EXPECT_EQ(file->Results.EffectiveVerticalStress(i), r.Results.EffectiveVerticalStress(m))
          << i;
    }
    NodeTable fileMesh;
    int fileElements = 0;
    GenerateAutomaticMesh(r.Sections, r.Layers, r.Options.MeshDensity, fileElements, fileMesh,
                          BoundaryMerging::kCoincidentOnly);
    ASSERT_EQ(fileElements, E);
    for (int j = 1; j <= E; ++j) {
      const double mid = 0.5 * (fileMesh(j - 1) + fileMesh(j));
      int holding = 1;
      while (holding < n && r.NodeDepths(holding) < mid) ++holding;
      EXPECT_EQ(file->Results.BendingStiffness(1)(j - 1),
                r.Results.BendingStiffness(1)(holding - 1))
          << j;
      const double d = mid < 12.0 ? 1.2 : 1.0;
      const double ei = 3.5e7 * std::acos(-1.0) * d * d * d * d / 64.0;
      EXPECT_NEAR(file->Results.BendingStiffness(1)(j - 1), ei, 1e-9 * ei) << j;
    }

    // Opened again, the results and rows are the run's.
    EXPECT_TRUE(RefreshMeshAfterOpen(*file).Empty());
    ASSERT_EQ(file->ResultsAvailable, 1);
    runs_test::ExpectSameResults(*file, r);
    EXPECT_EQ(RowNodes(*file), runRows);
    for (int e = 0; e < n; ++e)
      EXPECT_EQ(file->Results.BendingStiffness(1)(e), r.Results.BendingStiffness(1)(e)) << e;
    for (int m = 0; m <= n; ++m)
      EXPECT_EQ(file->Results.TotalVerticalStress(m), r.Results.TotalVerticalStress(m)) << m;
  }
}

// A file saved without results whose rows cannot all keep their depths:
// the soil ends 0.1 mm above the 24 m tip, and two point loads stand on
// the nodes of that gap (67 and 66 of the file's mesh, at 24 m and
// 23.9999 m). The program's mesh of 65 elements makes them one node, the
// tip (66); the upper row takes the next free node, 65 at 24 - 12/33 m.
// The opening names it, word for word.
TEST(FileNodeRows, AFileWithoutResultsNamesTheRowsThatCouldNotKeepTheirDepths) {
  runs_test::TempFolder folder("no_results");
  auto typed = TwoSectionPile({6.0, 6.0, 12.0 - 1e-4});
  GenerateAutomaticMesh(typed->Sections, typed->Layers, typed->Options.MeshDensity,
                        typed->Options.PileElementCount, typed->NodeDepths,
                        BoundaryMerging::kCoincidentOnly);
  ASSERT_EQ(typed->Options.PileElementCount, 66);
  typed->PointLoads.Count = 2;
  typed->PointLoads(1) = {67, 60.0, 0.0};
  typed->PointLoads(2) = {66, 40.0, 0.0};
  typed->ResultsAvailable = 0;
  const fs::path path = folder.path / "typed.kvx";
  WriteFile(path, EncodeProjectFile(*typed));
  auto opened = ReadAsStored(path);
  ASSERT_EQ(opened->ResultsAvailable, 0);
  const NodeLoadRemeshReport moved = RefreshMeshAfterOpen(*opened);
  ASSERT_EQ(opened->Options.PileElementCount, 65);
  ASSERT_EQ(opened->PointLoads.Count, 2);
  EXPECT_EQ(opened->PointLoads(1).Node, 65);
  EXPECT_EQ(opened->PointLoads(1).Force, 40.0);
  EXPECT_EQ(opened->PointLoads(2).Node, 66);
  EXPECT_EQ(opened->PointLoads(2).Force, 60.0);
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  EXPECT_EQ(OpenedFileNodeLoadsMessage(moved, *opened, units),
            "The pile's mesh takes boundaries of the project that lie closer together than a "
            "thousandth of its element length for one boundary, so it has 65 elements where the "
            "project file numbers its nodes on a mesh with a node on each of them. These rows of "
            "the loads along the pile could not keep their depths:\r\n\r\nPoint load 2 at "
            "23.9999 m: moved to node 65 at 23.6364 m (its nearest node holds another row)."
            "\r\n\r\nPlease check the loads.");
}

}  // namespace
}  // namespace quelmar
