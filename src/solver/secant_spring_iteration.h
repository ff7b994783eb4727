#pragma once
// The secant iteration of the whole load on the nonlinear soil springs for a
// given element bending stiffness, judged by the change of the node secant
// spring moduli instead of the change of the displacements. The soil
// movement vector of the input is a displacement d taken off the pile's
// displacement wherever spring deflections are formed; there is no
// soil-movement phase. Inputs, outputs and work storage are those of the
// load-step iteration.
#include "solver/load_step_iteration.h"

namespace quelmar {

// Status on return: 104 converged (with the step count); 101 MaxLoadSteps
// (below 1000) iterations passed without convergence; 105 iteration 1000
// passed without convergence; 106 the largest pile deflection reached
// MaxDeflection; 112 a singular matrix; 0 when MaxLoadSteps is 0 or less
// (nothing solved). The outputs hold the last iteration.
//
// Iteration 1 compares the secant moduli after its solution with those at
// zero deflection, from which it started.
void IterateLoadStepSecant(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work);

}  // namespace quelmar
