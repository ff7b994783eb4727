#pragma once
// Node loads name their node by number, so a new mesh would move them to
// other depths. The input dialogs re-mesh through these routines, which move
// every row of the four node-load tables to the node nearest the depth it
// had (or the nearest node no other row of its table holds).
#include "model/model_store.h"

namespace quelmar {

// Moves the node-load rows from the mesh `oldDepths` (oldElementCount
// elements) to the store's current mesh.
void MoveNodeLoadsToNewMesh(ModelStore& store, const NodeTable& oldDepths, int oldElementCount);

// ComputeNodeCoordinates, keeping every node load at its depth.
void RemeshKeepingNodeLoads(ModelStore& store);

}  // namespace quelmar
