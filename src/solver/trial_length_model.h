#pragma once
// The solver input of the pile length variation run for one trial length:
// a pile of section 1 throughout, on the trial node depths
// (store.LengthVariationNodeDepths, from ComputeTrialLengthNodes), under its
// pile-head loads only. No load factor, no node loads, no struts or
// rotational springs: the design approach and the node-load tables do not
// take part. Everything else as BuildSolverModelData.
#include "model/model_store.h"
#include "solver/solver_model.h"

namespace quelmar {

void BuildSolverModelDataForLength(const ModelStore& store, int elementCount, int layerCount,
                                   int loadCaseCount, SolverModelData& data);

}  // namespace quelmar
