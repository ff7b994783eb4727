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

// The first value the run would use factored by a partial factor of the
// design approach that the rule of the value it factors refuses: a friction
// angle made 90 degrees or more by a factor below phi'/90, a unit weight
// made more than 1000 kN/m3, ... Named with the layer, the load case and
// the factor, mended in "Edit Design Approach". None found while the design
// approach is off (every factor counts as 1). The factors themselves must
// have passed their own rule first.
ModelValueProblem FindRefusedFactoredValue(const ModelStore& store);

// The first pile section whose dimensions no section of its kind can have:
// a dimension not above zero (a pipe's inside diameter may be 0), a pipe
// whose inside diameter is not below the outside one, an H section whose
// web or flanges do not fit.
ModelValueProblem FindImpossibleSectionDimension(const ModelStore& store);

// The first pile section of the nonlinear moment-curvature option whose
// table its dialog ("Nonlinear Moment Curvature Relationship") would refuse:
// fewer than two pairs, or a curvature not above the one before it by the
// dialog's own rule (moment_curvature_rule.h). The dialog sorts the pairs
// it stores; a file can hold them in any order, and the bending iteration
// cannot settle on such a curve. Curvatures in the user's units.
ModelValueProblem FindRefusedMomentCurvatureTable(const ModelStore& store);

}  // namespace quelmar
