#pragma once
// The node depths of the mesh editor: shown in the display unit of length,
// taken back node by node between the neighbours' depths.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// Depths of nodes 1..E+1 in display units.
std::vector<double> FillMeshEditDepths(const ModelStore& store, const UnitTable& units);

// "Depth (m)" or "Depth (ft)".
std::string MeshEditDepthHeading(const ModelStore& store);

// The row (1-based) of the picked 3D object when it is a pile node, else 0.
int PickedNodeRow(const ModelStore& store, int pickedObject);

// Takes the interior depths (rows 2..E) from the head down: each must lie
// strictly between the depth of the node above (as just taken) and that of
// the node below (as stored). A depth shown as filled stays exactly as
// stored. Returns the refusal message of every node not taken.
struct MeshDepthRefusal {
  int Row = 0;  // the node's row, 1 at the head
  std::string Message;
};

// What ApplyMeshEditDepths would refuse, the store untouched.
std::vector<MeshDepthRefusal> CheckMeshEditDepths(const std::vector<double>& shown,
                                                  const ModelStore& store, const UnitTable& units);

std::vector<std::string> ApplyMeshEditDepths(const std::vector<double>& shown, ModelStore& store,
                                             const UnitTable& units);

}  // namespace quelmar
