#pragma once
// The equivalent depths of the layer tops as the runs compute them: from the
// width of the pile-head element, so every node of a pile measures its depth
// in a corrected layer from one table. Shared by the load-case loops and by
// whatever shows those depths before or without a run, so that both give
// the same numbers for the same model.
#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"
#include "solver/solver_model.h"

namespace quelmar {

// The table of the layers of `profile` for `loadCycle` and the layering
// correction option, with the width facing the soil of element 1 of `data`.
void ComputeRunEquivalentDepths(const SolverModelData& data, const PySoilProfile& profile,
                                int loadCycle, int layeringCorrection,
                                EquivalentDepthTable& depths);

// The table a standard run of the model as it stands computes and stores for
// every load case: the layers with load case 1's factored records, the
// layer thicknesses of the run's mesh, static loading (cycle 1) and the
// pile-head width. Where the run would refuse the material factors, the
// unfactored records; with no element meshed yet, the width of the head
// section. Entries beyond the layer count are zero. Changes nothing in the
// store.
void ComputeStandardRunEquivalentDepths(const ModelStore& store, EquivalentDepthTable& depths);

}  // namespace quelmar
