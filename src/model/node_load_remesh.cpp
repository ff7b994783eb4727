#include "model/node_load_remesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/pile_mesh.h"

namespace quelmar {

namespace {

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
void MoveRows(Table& table, const NodeTable& oldDepths, int oldNodes, const NodeTable& newDepths,
              int newNodes) {
  const int n = std::clamp(table.Count, 0, Table::kCapacity);
  std::vector<bool> held(static_cast<std::size_t>(newNodes) + 1, false);
  // Rows beyond the nodes of the new mesh cannot all keep a node of their own.
  const int kept = std::min(n, newNodes);
  for (int i = 1; i <= kept; ++i) {
    const int old = std::clamp(table(i).Node, 1, oldNodes);
    const double depth = oldDepths(old - 1);
    table(i).Node = NearestFreeNode(newDepths, newNodes, depth, held);
  }
  table.Count = kept;
  // Ascending node order, as the dialogs keep it.
  std::stable_sort(&table(1), &table(1) + kept,
                   [](const auto& a, const auto& b) { return a.Node < b.Node; });
}

}  // namespace

void MoveNodeLoadsToNewMesh(ModelStore& store, const NodeTable& oldDepths, int oldElementCount) {
  const int oldNodes = std::clamp(oldElementCount + 1, 1, kMaxNodes);
  const int newNodes = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  MoveRows(store.PointLoads, oldDepths, oldNodes, store.NodeDepths, newNodes);
  MoveRows(store.DisplacementLoads, oldDepths, oldNodes, store.NodeDepths, newNodes);
  MoveRows(store.LineLoads, oldDepths, oldNodes, store.NodeDepths, newNodes);
  MoveRows(store.Restraints, oldDepths, oldNodes, store.NodeDepths, newNodes);
}

void RemeshKeepingNodeLoads(ModelStore& store) {
  const NodeTable oldDepths = store.NodeDepths;
  const int oldCount = store.Options.PileElementCount;
  ComputeNodeCoordinates(store);
  MoveNodeLoadsToNewMesh(store, oldDepths, oldCount);
}

}  // namespace quelmar
