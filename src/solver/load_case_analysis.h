#pragma once
// The analysis of one load case: the beam-on-nonlinear-springs model of the
// pile under the whole load of the case, with the outer iteration on the
// bending stiffnesses, giving the displacements, the bending stiffnesses and
// spring moduli in use at the end and the case's RunStatus. The runs call it
// once per load case; it keeps nothing between calls.
#include "solver/bending_iteration.h"
#include "solver/solver_progress.h"

namespace quelmar {

// Status on return: 107 successful; otherwise the failure of the iterations
// (105, 106, 109, 112), never turned into a success. The progress text of
// the case is shown with the status as the iterations returned it. The
// spans of `out` must hold 2n+2, n and n+1 entries; n is 1..kMaxElements.
void AnalyzeLoadCase(const LoadCaseInput& in, LoadCaseOutput& out, LoadCaseWorkspace& work,
                     SolverProgress& progress);

// The same with a workspace of its own for this one call.
void AnalyzeLoadCase(const LoadCaseInput& in, LoadCaseOutput& out,
                     SolverProgress& progress = SilentSolverProgress());

}  // namespace quelmar
