// Re-meshing for the input dialogs keeps node loads at their depths: each
// row moves to the node of the new mesh nearest its old depth, or the
// nearest free one, and no two rows of a table share a node.
#include "model/node_load_remesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

// A mesh of n equal elements over 20 m.
void Mesh(ModelStore& store, int n) {
  store.Options.PileElementCount = n;
  for (int i = 0; i <= n; ++i) store.NodeDepths(i) = 20.0 * i / n;
}

// Two 12 m sections of 1.2 m over a layer boundary 0.2 mm below their joint,
// meshed automatically at medium density.
void TwoSectionsOverABoundaryJustBelowTheirJoint(ModelStore& store) {
  ResetModelToProgramStart(store);
  store.Sections.Count = 2;
  for (int s = 1; s <= 2; ++s) {
    store.Sections(s).Length = 12.0;
    store.Sections(s).Dimensions(1) = 1.2;
  }
  store.Layers.Count = 2;
  store.Layers(1).Thickness = 12.0 + 2e-4;
  store.Layers(2).Thickness = 20.0;
  store.Options.MeshGenerationMode = kMeshAutomatic;
  store.Options.MeshDensity = kMeshMedium;
  ComputeNodeCoordinates(store);
}

TEST(NodeLoadRemesh, RowsMoveToTheNearestFreeNodeInDepthOrder) {
  struct Case {
    int from, to;
    std::vector<int> nodes;
    std::vector<int> moved;
    std::vector<double> forces;  // of the rows after the move
  };
  const Case cases[] = {
      {10, 20, {1, 3, 11}, {1, 5, 21}, {1, 2, 3}},  // 0, 4, 20 m on a 1 m mesh
      {20, 10, {5, 21}, {3, 11}, {1, 2}},           // 4 m and the tip on a 2 m mesh
      // 1, 2, 3 m onto 0, 4, 8 m: 2 m is as near 0 as 4 m, the upper node
      // is taken, so it takes the next free node.
      {20, 5, {2, 3, 4}, {1, 2, 3}, {1, 2, 3}},
      // Rows out of depth order in the table: 5 m and 4 m onto 0, 4, 8 m
      // keep their order (4 m on 4 m, 5 m on the next node down).
      {20, 5, {6, 5}, {2, 3}, {2, 1}},
      // 0, 2, 4, 6 m onto 0, 10, 20 m: three nodes for four rows; 2 m goes,
      // 4 m takes 10 m, 6 m the tip.
      {10, 2, {1, 2, 3, 4}, {1, 2, 3}, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    auto store = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*store);
    store->Sections.Count = 1;
    store->Sections(1).Length = 20.0;
    Mesh(*store, c.from);
    store->PointLoads.Count = static_cast<int>(c.nodes.size());
    for (int i = 1; i <= store->PointLoads.Count; ++i)
      store->PointLoads(i) = {c.nodes[i - 1], 1.0 * i, 0.0};
    const NodeTable old = store->NodeDepths;
    Mesh(*store, c.to);
    MoveNodeLoadsToNewMesh(*store, old, c.from);
    ASSERT_EQ(store->PointLoads.Count, static_cast<int>(c.moved.size())) << c.from << "->" << c.to;
    for (int i = 1; i <= store->PointLoads.Count; ++i) {
      EXPECT_EQ(store->PointLoads(i).Node, c.moved[i - 1])
          << c.from << "->" << c.to << " row " << i;
      EXPECT_EQ(store->PointLoads(i).Force, c.forces[i - 1])
          << c.from << "->" << c.to << " row " << i;
    }
  }
}

// The rows a new mesh cannot keep are named: a row below the tip of a
// shortened pile with the node it moved to, a row whose nearest node
// another row takes, a row beyond the node count of the new mesh as
// removed. Rows that stand on their nearest node are not named.
TEST(NodeLoadRemesh, RowsThatCannotKeepTheirDepthAreNamed) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->Sections.Count = 1;
  store->Sections(1).Length = 20.0;
  Mesh(*store, 10);
  store->DisplacementLoads.Count = 2;
  store->DisplacementLoads(1) = {3, 0.1};   // 4 m
  store->DisplacementLoads(2) = {11, 0.2};  // 20 m
  store->Restraints.Count = 4;              // 0, 2, 4, 6 m
  for (int i = 1; i <= 4; ++i) store->Restraints(i) = {i, 10.0 * i, 0.0};
  const NodeTable old = store->NodeDepths;
  store->Sections(1).Length = 10.0;  // two elements of 5 m
  store->Options.PileElementCount = 2;
  for (int i = 0; i <= 2; ++i) store->NodeDepths(i) = 5.0 * i;
  const NodeLoadRemeshReport report = MoveNodeLoadsToNewMesh(*store, old, 10);
  ASSERT_EQ(report.Rows.size(), 3u);
  EXPECT_EQ(report.Rows[0].Table, NodeLoadTableKind::kDisplacementLoads);
  EXPECT_EQ(report.Rows[0].Row, 2);
  EXPECT_EQ(report.Rows[0].OldDepth, 20.0);
  EXPECT_EQ(report.Rows[0].NewNode, 3);
  EXPECT_EQ(report.Rows[0].NewDepth, 10.0);
  EXPECT_EQ(report.Rows[0].Why, NodeLoadDisplacement::kBelowTip);
  // Three nodes for four struts: 0 m and 2 m both have 0 m nearest, 4 m and
  // 6 m both 5 m; the least movement keeps 0, 4 and 6 m (6 m to the tip).
  EXPECT_EQ(report.Rows[1].Table, NodeLoadTableKind::kRestraints);
  EXPECT_EQ(report.Rows[1].Row, 2);
  EXPECT_EQ(report.Rows[1].NewNode, 0);
  EXPECT_EQ(report.Rows[1].Why, NodeLoadDisplacement::kNoNodeLeft);
  EXPECT_EQ(report.Rows[2].Row, 4);
  EXPECT_EQ(report.Rows[2].NewNode, 3);
  EXPECT_EQ(report.Rows[2].Why, NodeLoadDisplacement::kNodeShared);
  ASSERT_EQ(store->Restraints.Count, 3);
  EXPECT_EQ(store->Restraints(2).StrutStiffness, 30.0);
  EXPECT_EQ(store->Restraints(3).StrutStiffness, 40.0);
  // Rows of zeros carry nothing: moved alike, never named.
  store->Restraints.Count = 4;
  for (int i = 1; i <= 4; ++i) store->Restraints(i) = {i, 0.0, 0.0};
  Mesh(*store, 10);
  const NodeTable ten = store->NodeDepths;
  store->Options.PileElementCount = 2;
  for (int i = 0; i <= 2; ++i) store->NodeDepths(i) = 5.0 * i;
  store->DisplacementLoads.Count = 0;
  EXPECT_TRUE(MoveNodeLoadsToNewMesh(*store, ten, 10).Empty());
  EXPECT_EQ(store->Restraints.Count, 3);
}

// A zero row of a line load that carries a load elsewhere shapes the load
// between its neighbours: it is named when a new mesh cannot keep it, as
// the rows beside it are. Only a line load of zeros throughout carries
// nothing to name.
TEST(NodeLoadRemesh, ZeroRowsOfALoadedLineLoadAreNamed) {
  struct Case {
    std::vector<double> intensities;  // at 4, 6 and 8 m
    std::vector<int> named;
  };
  const Case cases[] = {
      {{10.0, 0.0, 10.0}, {2}},
      {{0.0, 10.0, 0.0}, {2}},
      {{0.0, 0.0, 10.0}, {2}},
      {{0.0, 0.0, 0.0}, {}},
  };
  for (const Case& c : cases) {
    auto store = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*store);
    store->Sections.Count = 1;
    store->Sections(1).Length = 20.0;
    Mesh(*store, 10);
    store->LineLoads.Count = 3;
    for (int i = 1; i <= 3; ++i) store->LineLoads(i) = {2 + i, c.intensities[i - 1]};
    const NodeTable old = store->NodeDepths;
    // Nodes at 0, 10 and 20 m: the line load spans 0 to 10 m and its middle
    // row finds no node of its own in that range.
    Mesh(*store, 2);
    const NodeLoadRemeshReport report = MoveNodeLoadsToNewMesh(*store, old, 10);
    std::vector<int> named;
    for (const DisplacedNodeLoadRow& r : report.Rows) {
      EXPECT_EQ(r.Table, NodeLoadTableKind::kLineLoads);
      EXPECT_EQ(r.Why, NodeLoadDisplacement::kLineLoadCrowded);
      named.push_back(r.Row);
    }
    EXPECT_EQ(named, c.named) << c.intensities[0] << ", " << c.intensities[1] << ", "
                              << c.intensities[2];
    EXPECT_EQ(store->LineLoads.Count, 2);
  }
}

// A file numbers its rows on the automatic mesh with a node on every
// boundary. A 24 m pile of two 12 m sections, 1.2 m wide, at medium density
// (h = 0.36 m) with a layer boundary 0.2 mm under the section bottom: that
// mesh has nodes at 12 m (node 34) and 12.0002 m (node 35), the mesh made
// now one node at 12 m. Rows on either node stand at 12 m; two rows of one
// table on them cannot both, and the second is named. Written back, each row
// is numbered on the node of the file's mesh at its depth.
TEST(NodeLoadRemesh, FileRowsNumberedOnTheMeshWithANodeOnEveryBoundary) {
  auto store = std::make_unique<ModelStore>();
  TwoSectionsOverABoundaryJustBelowTheirJoint(*store);
  ASSERT_EQ(store->Options.PileElementCount, 66);  // 33 + 33
  // As the file holds them: nodes 34 and 35 of 68, and the tip.
  store->PointLoads.Count = 3;
  store->PointLoads(1) = {34, 10.0, 0.0};
  store->PointLoads(2) = {35, 20.0, 0.0};
  store->PointLoads(3) = {68, 30.0, 0.0};
  store->Restraints.Count = 2;
  store->Restraints(1) = {35, 100.0, 0.0};
  store->Restraints(2) = {68, 200.0, 0.0};
  const NodeLoadRemeshReport report = NumberFileRowsOnMesh(*store);
  ASSERT_EQ(report.Rows.size(), 1u);
  EXPECT_EQ(report.Rows[0].Table, NodeLoadTableKind::kPointLoads);
  EXPECT_EQ(report.Rows[0].Row, 2);
  EXPECT_NEAR(report.Rows[0].OldDepth, 12.0002, 1e-12);
  EXPECT_EQ(report.Rows[0].Why, NodeLoadDisplacement::kNodeShared);
  EXPECT_EQ(store->NodeDepths(33), 12.0);
  EXPECT_EQ(store->PointLoads(1).Node, 34);
  EXPECT_EQ(store->PointLoads(2).Node, 35);  // the next free node, named
  EXPECT_EQ(store->PointLoads(3).Node, 67);
  EXPECT_EQ(store->Restraints(1).Node, 34);
  EXPECT_EQ(store->Restraints(2).Node, 67);
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  const std::string message = OpenedFileNodeLoadsMessage(report, *store, units);
  EXPECT_NE(message.find("Point load 2 at 12.0002 m: moved to node 35"), std::string::npos)
      << message;

  const NodeLoadTables file = FileRowsOfMesh(*store);
  EXPECT_EQ(file.PointLoads(1).Node, 34);
  EXPECT_EQ(file.PointLoads(2).Node, 36);  // 12.36 m
  EXPECT_EQ(file.PointLoads(3).Node, 68);
  EXPECT_EQ(file.Restraints(1).Node, 34);
  EXPECT_EQ(file.Restraints(2).Node, 68);
  EXPECT_EQ(file.PointLoads(2).Force, 20.0);
  // A manual mesh numbers the file's rows as its own.
  store->Options.MeshGenerationMode = kMeshManual;
  EXPECT_TRUE(NumberFileRowsOnMesh(*store).Empty());
  EXPECT_EQ(FileRowsOfMesh(*store).PointLoads(2).Node, 35);
}

// Two rows of a table on one node move as one and stay on one node, where
// the run names them, rather than one of them being moved to another node:
// on a new mesh of the input, and numbered from the file's mesh of the pile
// of the test above (nodes 35 and 34 of the file made one, every node below
// one lower) and back. A row naming no node of the file's mesh keeps its
// number while the others are renumbered.
TEST(NodeLoadRemesh, RowsSharingANodeMoveAsOneAndStayNamed) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  Mesh(*store, 10);
  store->PointLoads.Count = 3;
  store->PointLoads(1) = {6, 1.0, 0.0};
  store->PointLoads(2) = {3, 2.0, 0.0};
  store->PointLoads(3) = {6, 3.0, 0.0};
  const NodeTable old = store->NodeDepths;
  Mesh(*store, 20);  // 10 m is node 11, 4 m node 5
  EXPECT_TRUE(MoveNodeLoadsToNewMesh(*store, old, 10).Empty());
  ASSERT_EQ(store->PointLoads.Count, 3);
  EXPECT_EQ(store->PointLoads(1).Node, 5);
  EXPECT_EQ(store->PointLoads(2).Node, 11);
  EXPECT_EQ(store->PointLoads(3).Node, 11);
  EXPECT_EQ(store->PointLoads(2).Force + store->PointLoads(3).Force, 4.0);
  UnitTable units;
  SetUnitTable(kUnitsEnglish, units);
  EXPECT_EQ(SharedNodeRowsMessage(*store, units),
            "These rows of the loads along the pile stand on the node of another row of their "
            "table, and a node takes one row of each table: the analysis will not be carried out "
            "until one row of each such node is changed or deleted.\r\n\r\nPoint load 3 at "
            "32.8084 ft: on node 11 with point load 2 (\"Define Point Loads\" mends it).\r\n\r\n"
            "Please check the loads.");

  TwoSectionsOverABoundaryJustBelowTheirJoint(*store);
  ASSERT_EQ(store->Options.PileElementCount, 66);
  // As the file holds them: nodes 10 and 50 (the file's 17.4544 m) twice,
  // the tip, and a strut on node 99 of a mesh of 68 nodes.
  store->PointLoads.Count = 4;
  store->PointLoads(1) = {10, 1.0, 0.0};
  store->PointLoads(2) = {50, 2.0, 0.0};
  store->PointLoads(3) = {50, 3.0, 0.0};
  store->PointLoads(4) = {68, 4.0, 0.0};
  store->Restraints.Count = 2;
  store->Restraints(1) = {40, 100.0, 0.0};
  store->Restraints(2) = {99, 200.0, 0.0};
  EXPECT_TRUE(NumberFileRowsOnMesh(*store).Empty());
  const std::vector<int> opened = {store->PointLoads(1).Node, store->PointLoads(2).Node,
                                   store->PointLoads(3).Node, store->PointLoads(4).Node,
                                   store->Restraints(1).Node, store->Restraints(2).Node};
  EXPECT_EQ(opened, (std::vector<int>{10, 49, 49, 67, 39, 99}));
  // 12 m + 15 elements of 12/33 m.
  EXPECT_NEAR(store->NodeDepths(48), 12.0 + 15.0 * 12.0 / 33.0, 1e-9);
  const NodeLoadTables file = FileRowsOfMesh(*store);
  const std::vector<int> written = {file.PointLoads(1).Node, file.PointLoads(2).Node,
                                    file.PointLoads(3).Node, file.PointLoads(4).Node,
                                    file.Restraints(1).Node, file.Restraints(2).Node};
  EXPECT_EQ(written, (std::vector<int>{10, 50, 50, 68, 40, 99}));
}

TEST(NodeLoadRemesh, EveryTableMovesAndStaysSorted) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  Mesh(*store, 10);
  store->LineLoads.Count = 2;
  store->LineLoads(1) = {11, 5.0};
  store->LineLoads(2) = {6, 3.0};
  store->Restraints.Count = 1;
  store->Restraints(1) = {6, 100.0, 0.0};
  const NodeTable old = store->NodeDepths;
  Mesh(*store, 20);
  MoveNodeLoadsToNewMesh(*store, old, 10);
  EXPECT_EQ(store->LineLoads(1).Node, 11);
  EXPECT_EQ(store->LineLoads(1).Intensity, 3.0);
  EXPECT_EQ(store->LineLoads(2).Node, 21);
  EXPECT_EQ(store->Restraints(1).Node, 11);
}

// The message after a new mesh, word for word: a row below a shortened
// pile's tip is named as moved to the tip; a row a hair below the tip,
// within the mesh's merging tolerance, stands on the tip and is not named.
// The message counts the elements of the new mesh (10), not its nodes.
TEST(NodeLoadRemesh, TheMessageNamesARowBelowTheTipButNotOneAHairBelowIt) {
  struct Case {
    double oldLength;  // m, the old mesh's 10 equal elements
    const char* message;
  };
  const Case cases[] = {
      {20.0 + 1e-5, ""},
      {21.0,
       "The pile's mesh now has 10 elements. These rows of the loads along the pile could not "
       "keep their depths:\r\n\r\nPoint load 1 at 21 m: moved to the pile tip, node 11 at "
       "20 m.\r\n\r\nPlease check the loads."},
  };
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oldLength);
    auto store = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*store);
    store->Sections.Count = 1;
    store->Sections(1).Length = 20.0;
    NodeTable old;
    for (int i = 0; i <= 10; ++i) old(i) = c.oldLength * i / 10;
    Mesh(*store, 10);
    store->PointLoads.Count = 1;
    store->PointLoads(1) = {11, 5.0, 0.0};
    const NodeLoadRemeshReport moved = MoveNodeLoadsToNewMesh(*store, old, 10);
    EXPECT_EQ(store->PointLoads(1).Node, 11);
    EXPECT_EQ(RemeshedNodeLoadsMessage(moved, *store, units), c.message);
  }
}

}  // namespace
}  // namespace quelmar
