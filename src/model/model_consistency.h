#pragma once
// Rules that tie items of a project together, which the dialogs keep by
// construction and a file (or a model made some other way) can break:
//   - a user p-y curve in use holds its start point and at least one more,
//     in ascending order of y/D (its dialog sorts the points on every apply);
//   - point loads, displacement loads, line loads and restraints name nodes
//     of the pile's mesh, one row of each table per node;
//   - a manual mesh runs from 0 at the pile head to the pile tip with
//     increasing depths;
//   - a CPT sounding selected for the analysis is one of the project's.
// Soil that ends above the pile tip is no fault: a node below the last
// layer takes the last layer.
//   - stored results were made on the pile's mesh: as many nodes, at its
//     depths.
// The project reader refuses what no dialog can correct (results that
// belong to another mesh); a run refuses the rest, which the user can
// correct in the dialogs. Each is named with its item and value.
#include "model/model_store.h"
#include "model/model_value_check.h"

namespace quelmar {

// The first item of the store that breaks one of the rules above, as
// FindImpossibleModelValue words it; none found when What is empty.
//   kFile: stored results against the mesh of the model, before the mesh is
//          made again (what the project reader refuses).
//   kRun:  the rules a run relies on, on the model as it stands.
ModelValueProblem FindInconsistentModelItem(const ModelStore& store, ModelValueScope scope);

}  // namespace quelmar
