#pragma once
// The equivalent-depth table of the model's layers (store.ToolEquivalentDepths):
// the equivalent depth of every layer top for positive and for negative
// movement and whether the layered-soil correction applies, from one call
// of the layered-soil correction with the model's own pile diameter, site
// data and the load cycle number of load case 1. Rows beyond the layer
// count keep their values.
#include "model/model_store.h"

namespace quelmar {

void ComputeEquivalentDepthTable(ModelStore& store);

}  // namespace quelmar
