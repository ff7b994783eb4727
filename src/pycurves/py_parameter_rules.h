#pragma once
// The input rules a p-y model parameter obeys, read by the soil material
// dialog and by the run's check of the material sets the layers use.
#include "model/input_value_rules.h"
#include "pycurves/py_model_catalogue.h"

namespace quelmar {

// The rule every model shares for a parameter: a friction angle below 90
// degrees, a Poisson's ratio within -1 .. 0.5, a unit weight within 0 ..
// 1000 kN/m3; any finite number of sensible size otherwise.
const InputValueRule& SharedMaterialRule(const PyModelParameter& parameter);

// Whether the model's own test asks the parameter to be above zero (OK of
// the soil material dialog, with its message).
inline bool MaterialValueMustBePositive(const PyModelParameter& parameter) {
  return parameter.CheckMessage != nullptr;
}

}  // namespace quelmar
