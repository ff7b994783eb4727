#pragma once
// Node loads name their node by number, so a new mesh would move them to
// other depths. Every re-mesh of the input (pile sections, soil layers, the
// analysis options) goes through these routines, which put every row of the
// four node-load tables on the node nearest the depth it had, keep the rows
// of a table in depth order, and name every row that could not stay there.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// The four node-load tables, in the order their dialogs are listed.
enum class NodeLoadTableKind { kPointLoads, kDisplacementLoads, kLineLoads, kRestraints };

// Why a row could not stay on the node nearest its depth.
enum class NodeLoadDisplacement {
  kBelowTip,         // it stood below the new pile tip
  kNodeShared,       // its nearest node went to another row of its table
  kNoNodeLeft,       // removed: the new mesh has fewer nodes than the table has rows
  kLineLoadCrowded,  // removed: no node of the line load's range was left for it
};

// A row that a new mesh could not keep at its depth.
struct DisplacedNodeLoadRow {
  NodeLoadTableKind Table = NodeLoadTableKind::kPointLoads;
  int Row = 0;            // 1-based, before the move
  double OldDepth = 0.0;  // m
  int NewNode = 0;        // 0: removed
  double NewDepth = 0.0;  // m, of NewNode
  NodeLoadDisplacement Why = NodeLoadDisplacement::kBelowTip;
};

// Rows of every table, in table order and then row order.
struct NodeLoadRemeshReport {
  std::vector<DisplacedNodeLoadRow> Rows;
  bool Empty() const { return Rows.empty(); }
  void Add(const NodeLoadRemeshReport& later) {
    Rows.insert(Rows.end(), later.Rows.begin(), later.Rows.end());
  }
};

// The four node-load tables.
struct NodeLoadTables {
  PointLoadTable PointLoads;
  DisplacementLoadTable DisplacementLoads;
  LineLoadTable LineLoads;
  PileRestraintTable Restraints;
};

// Moves the node-load rows from the mesh `oldDepths` (oldElementCount
// elements) to the store's current mesh. Each row goes to the node nearest
// its old depth (of two equally near, the upper); the rows of a table keep
// their depth order and one node each, so a row whose nearest node another
// row takes goes to the next free one, and rows beyond the node count of
// the new mesh are removed. Rows that shared a node move as one and keep
// sharing it: the run names them, and their dialog mends them. A line load
// keeps the range it covered: its first and last rows go to the nodes
// nearest their depths, and a row between them that finds no node of its
// own in that range is removed. Every row that did not land on its nearest
// node, stood below the new tip or was removed is named in the report.
NodeLoadRemeshReport MoveNodeLoadsToNewMesh(ModelStore& store, const NodeTable& oldDepths,
                                            int oldElementCount);

// A project file numbers the rows of its node-load tables on the automatic
// mesh that merges only coincident boundaries (BoundaryMerging::
// kCoincidentOnly), as every earlier version meshed the pile, whatever mesh
// the program makes now. NumberFileRowsOnMesh renumbers the rows of a file
// just read onto the store's mesh (made already), each on the node at its
// depth, and names every row that could not keep it (two rows of a table on
// nodes the mesh made one). FileRowsOfMesh gives the tables as a file
// holds them: each row on the node of that earlier mesh at its depth. With
// a manual mesh, or where the two meshes are one, the rows are the store's.
// Every table is renumbered by that one rule (MoveNodeLoadsToNewMesh), rows
// that share a node as one; a row naming no node of the mesh it is numbered
// on keeps its number, and the run names it.
NodeLoadRemeshReport NumberFileRowsOnMesh(ModelStore& store);
NodeLoadTables FileRowsOfMesh(const ModelStore& store);

// ComputeNodeCoordinates, keeping every node load at its depth.
NodeLoadRemeshReport RemeshKeepingNodeLoads(ModelStore& store);

// The one message naming every row of `moved` (table, row, old depth and
// where it went or that it was removed, in the display unit of length),
// after `opening`, a sentence saying what changed. Empty when no row is
// named.
std::string DisplacedNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                      const UnitTable& units, const std::string& opening);

// The message after opening a file: the rows that could not keep their
// depths on the mesh made now (NumberFileRowsOnMesh), then every row that
// stands on the node of an earlier row of its table (SharedNodeRowsMessage),
// which the run refuses. Empty when there is neither.
std::string OpenedFileNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                       const UnitTable& units);

// The rows of the store's node-load tables that stand on the node of an
// earlier row of their table, each with that node's depth in the display
// unit of length and the dialog that mends it, in one message; empty when
// every row has a node of its own.
std::string SharedNodeRowsMessage(const ModelStore& store, const UnitTable& units);

// The message after a new mesh of the same pile (analysis options, soil
// layers): it opens with the new element count.
std::string RemeshedNodeLoadsMessage(const NodeLoadRemeshReport& moved, const ModelStore& store,
                                     const UnitTable& units);

}  // namespace quelmar
