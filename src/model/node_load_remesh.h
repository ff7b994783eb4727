#pragma once
// Node loads name their node by number, so a new mesh would move them to
// other depths. The input dialogs re-mesh through these routines, which move
// every row of the four node-load tables to the node nearest the depth it
// had (or the nearest node no other row of its table holds).
#include <vector>

#include "model/model_store.h"

namespace quelmar {

// The four node-load tables, in the order their dialogs are listed.
enum class NodeLoadTableKind { kPointLoads, kDisplacementLoads, kLineLoads, kRestraints };

// A row that a new mesh could not keep at its depth: it stood below the new
// tip (moved to the node nearest the tip that its table left free), or the
// new mesh has fewer nodes than the table has rows (removed).
struct DisplacedNodeLoadRow {
  NodeLoadTableKind Table = NodeLoadTableKind::kPointLoads;
  int Row = 0;            // 1-based, before the move
  double OldDepth = 0.0;  // m
  int NewNode = 0;        // 0: removed
  double NewDepth = 0.0;  // m, of NewNode
};

// Rows of every table, in table order and then row order.
struct NodeLoadRemeshReport {
  std::vector<DisplacedNodeLoadRow> Rows;
  bool Empty() const { return Rows.empty(); }
};

// Moves the node-load rows from the mesh `oldDepths` (oldElementCount
// elements) to the store's current mesh, and names the rows that could not
// stay at their depth.
NodeLoadRemeshReport MoveNodeLoadsToNewMesh(ModelStore& store, const NodeTable& oldDepths,
                                            int oldElementCount);

// ComputeNodeCoordinates, keeping every node load at its depth.
NodeLoadRemeshReport RemeshKeepingNodeLoads(ModelStore& store);

}  // namespace quelmar
