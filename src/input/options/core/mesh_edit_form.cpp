/*
 * Converts node depths for the mesh grid and takes edited ones back. Checking and applying share
 * one routine, TakeDepths: the check runs it on a copy of the node table, the apply on the store
 * itself. Both therefore refuse the same rows for the same input.
 */
#include "input/options/core/mesh_edit_form.h"

#include <algorithm>
#include <utility>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/pile_mesh.h"

namespace quelmar {

std::vector<double> FillMeshEditDepths(const ModelStore& store, const UnitTable& units) {
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  std::vector<double> d;
  // E elements have E + 1 nodes, so the loop includes n; node index i becomes grid row i + 1.
  for (int i = 0; i <= n; ++i) d.push_back(store.NodeDepths(i) * units.LengthToDisplay);
  return d;
}

std::string MeshEditDepthHeading(const ModelStore& store) {
  return store.Options.UnitSystem == kUnitsSI ? "Depth (m)" : "Depth (ft)";
}

int PickedNodeRow(const ModelStore& store, int pickedObject) {
  const int layers = store.Layers.Count;
  // Layers take the first object numbers and the nodes follow: with 3 layers and 10 elements,
  // objects 4 to 14 give rows 1 to 11.
  if (pickedObject > layers && pickedObject <= layers + store.Options.PileElementCount + 1)
    return pickedObject - layers;
  return 0;
}

namespace {

// Takes the interior depths into `depths` from the head down; the nodes not
// taken, with their refusals. A depth on a boundary of the pile or its
// layers by the mesh's rule is taken on the boundary itself, as the mesh
// places its nodes.
std::vector<MeshDepthRefusal> TakeDepths(const std::vector<double>& shown, const ModelStore& store,
                                         NodeTable& depths, int n, const UnitTable& units) {
  std::vector<MeshDepthRefusal> refused;
  // With fewer than two elements there is no interior node, and a list shorter than the node count
  // is not read at all.
  if (n < 2 || static_cast<int>(shown.size()) < n + 1) return refused;
  for (int i = 2; i <= n; ++i) {
    const double cell = shown[static_cast<std::size_t>(i - 1)];
    const double stored = depths(i - 1);
    const double v = NodeDepthOnMeshBoundary(
        store, cell == stored * units.LengthToDisplay ? stored : cell * units.LengthFromDisplay);
    // The node above already has its new depth, the one below still its stored depth. From stored
    // 0, 1, 2, 3 and shown 0, 2.5, 2.8, 3, with no conversion or boundary in play, row 2 is
    // refused (2.5 is not below 2) and row 3 is taken (2.8 lies between 1 and 3).
    if (v > depths(i - 2) && v < depths(i)) {
      depths(i - 1) = v;
    } else {
      refused.push_back(
          {i, "Invalid depth for Node No. " + std::string(TrimBlanks(IntegerToString(i, "(I3)"))) +
                  " (" + std::string(TrimBlanks(IDoubleToString(cell, "(F15.3)"))) +
                  "). The input depth must be between the depths of the adjacent nodes. The "
                  "value has not been saved."});
    }
  }
  return refused;
}

}  // namespace

std::vector<MeshDepthRefusal> CheckMeshEditDepths(const std::vector<double>& shown,
                                                  const ModelStore& store, const UnitTable& units) {
  NodeTable depths = store.NodeDepths;
  return TakeDepths(shown, store, depths,
                    std::clamp(store.Options.PileElementCount, 0, kMaxElements), units);
}

std::vector<std::string> ApplyMeshEditDepths(const std::vector<double>& shown, ModelStore& store,
                                             const UnitTable& units) {
  std::vector<std::string> refused;
  for (MeshDepthRefusal& r :
       TakeDepths(shown, store, store.NodeDepths,
                  std::clamp(store.Options.PileElementCount, 0, kMaxElements), units))
    refused.push_back(std::move(r.Message));
  return refused;
}

}  // namespace quelmar
