#pragma once
// The input rules a run applies that need more than one value at a time:
// the p-y parameters of the material sets the soil layers use (by their
// models' own tests) and the dimensions of each pile section (by its kind).
// Each names the item and its value.
#include "model/model_store.h"
#include "model/model_value_check.h"

namespace quelmar {

// The first parameter of a material set used by a layer that its model's
// rules refuse: a friction angle of 90 degrees or more, a strength or
// modulus the model needs above zero, ... None found when What is empty.
ModelValueProblem FindRefusedMaterialValue(const ModelStore& store);

// The first pile section whose dimensions no section of its kind can have:
// a dimension not above zero (a pipe's inside diameter may be 0), a pipe
// whose inside diameter is not below the outside one, an H section whose
// web or flanges do not fit.
ModelValueProblem FindImpossibleSectionDimension(const ModelStore& store);

}  // namespace quelmar
