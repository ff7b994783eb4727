#include "model/node_load_remesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/pile_mesh.h"

namespace quelmar {

namespace {

// The mesh generator merges depths closer than this: a row that close to
// the tip stands on it.
constexpr double kDepthTolerance = 1.0e-8;  // m

// The node (1-based) of the new mesh nearest `depth` that `held` leaves free;
// of two equally near, the upper.
int NearestFreeNode(const NodeTable& depths, int nodes, double depth, std::vector<bool>& held) {
  int best = 0;
  double bestGap = 0.0;
  for (int k = 1; k <= nodes; ++k) {
    if (held[static_cast<std::size_t>(k)]) continue;
    const double gap = std::fabs(depths(k - 1) - depth);
    if (best == 0 || gap < bestGap) {
      best = k;
      bestGap = gap;
    }
  }
  if (best != 0) held[static_cast<std::size_t>(best)] = true;
  return best;
}

template <class Table>
void MoveRows(Table& table, NodeLoadTableKind kind, const NodeTable& oldDepths, int oldNodes,
              const NodeTable& newDepths, int newNodes, double tipDepth,
              NodeLoadRemeshReport& report) {
  const int n = std::clamp(table.Count, 0, Table::kCapacity);
  std::vector<bool> held(static_cast<std::size_t>(newNodes) + 1, false);
  // Rows beyond the nodes of the new mesh cannot all keep a node of their own.
  const int kept = std::min(n, newNodes);
  std::vector<DisplacedNodeLoadRow> named;
  for (int i = 1; i <= n; ++i) {
    const int old = std::clamp(table(i).Node, 1, oldNodes);
    const double depth = oldDepths(old - 1);
    if (i > kept) {
      named.push_back({kind, i, depth, 0, 0.0});
      continue;
    }
    table(i).Node = NearestFreeNode(newDepths, newNodes, depth, held);
    if (depth > tipDepth + kDepthTolerance)
      named.push_back({kind, i, depth, table(i).Node, newDepths(table(i).Node - 1)});
  }
  table.Count = kept;
  // Ascending node order, as the dialogs keep it.
  std::stable_sort(&table(1), &table(1) + kept,
                   [](const auto& a, const auto& b) { return a.Node < b.Node; });
  report.Rows.insert(report.Rows.end(), named.begin(), named.end());
}

}  // namespace

NodeLoadRemeshReport MoveNodeLoadsToNewMesh(ModelStore& store, const NodeTable& oldDepths,
                                            int oldElementCount) {
  const int oldNodes = std::clamp(oldElementCount + 1, 1, kMaxNodes);
  const int newNodes = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  // The length the mesh is built from, not its last depth: no rounding of
  // the mesh decides whether a row stood below the tip.
  const double tip = SumOfSectionLengths(store.Sections);
  NodeLoadRemeshReport report;
  MoveRows(store.PointLoads, NodeLoadTableKind::kPointLoads, oldDepths, oldNodes, store.NodeDepths,
           newNodes, tip, report);
  MoveRows(store.DisplacementLoads, NodeLoadTableKind::kDisplacementLoads, oldDepths, oldNodes,
           store.NodeDepths, newNodes, tip, report);
  MoveRows(store.LineLoads, NodeLoadTableKind::kLineLoads, oldDepths, oldNodes, store.NodeDepths,
           newNodes, tip, report);
  MoveRows(store.Restraints, NodeLoadTableKind::kRestraints, oldDepths, oldNodes, store.NodeDepths,
           newNodes, tip, report);
  return report;
}

NodeLoadRemeshReport RemeshKeepingNodeLoads(ModelStore& store) {
  const NodeTable oldDepths = store.NodeDepths;
  const int oldCount = store.Options.PileElementCount;
  ComputeNodeCoordinates(store);
  return MoveNodeLoadsToNewMesh(store, oldDepths, oldCount);
}

}  // namespace quelmar
