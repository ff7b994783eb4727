/*
 * Turns run status codes into a success test and into the texts shown to the user.
 * MapLoadCaseStatus comes first: it folds a converged load step into the successful status, the
 * only one that IsSuccessfulStatus accepts and RunStatusText reports as a success.
 */
#include "solver/run_status.h"

#include <string>

#include "model/input_value_rules.h"

namespace quelmar {

// Failure codes pass through unchanged, so the reason survives for RunStatusText.
RunStatus MapLoadCaseStatus(RunStatus status) {
  if (status == kRunStatusLoadStepConverged || status == kRunStatusSuccessful) {
    return kRunStatusSuccessful;
  }
  return status;
}

bool IsSuccessfulStatus(RunStatus status) { return status == kRunStatusSuccessful; }

// Each text opens with a colon, to follow a label the caller puts before it. The pointers are to
// string literals: they stay valid and must not be freed.
const char* RunStatusText(RunStatus status) {
  switch (status) {
    case kRunStatusToleranceNotMet:
      return ": Analysis failed to converge within the specified tolerance.";
    case kRunStatusMaxDeflectionExceeded:
      return ": Analysis failed to converge within the specified maximum deflection.";
    case kRunStatusSuccessful: return ": Analysis is successful.";
    case kRunStatusBendingNotConverged:
      return ": Analysis failed to converge due to nonlinear bending stiffness.";
    case kRunStatusLoadAdvanceProblem:
      return ": Analysis failed to converge due to load advance issue.";
    case kRunStatusStructuralInstability:
      return ": Analysis failed to converge due to structural instability.";
    case kRunStatusSoilMovementNotSettled:
      return ": Analysis failed to converge: a stage of the soil movement did not settle. Reduce "
             "the soil movement, spread it over more nodes or refine the mesh.";
    // An unmapped kRunStatusLoadStepConverged also lands here and would read as a failure.
    default: return ": Analysis failed to converge.";
  }
}

// Both lengths go through LengthText with the same unit system, so the two can be compared in the
// message.
std::string SoilMovementFailureText(int stage, int stageCount, double carried, double prescribed,
                                    int unitSystem) {
  return "Soil movement: stage " + std::to_string(stage) + " of " + std::to_string(stageCount) +
         " did not settle; the pile carried " + LengthText(carried, unitSystem) +
         " of the largest movement of " + LengthText(prescribed, unitSystem) +
         ". Reduce the soil movement, spread it over more nodes or refine the mesh.";
}

}  // namespace quelmar
