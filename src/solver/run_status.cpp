#include "solver/run_status.h"

namespace quelmar {

RunStatus MapLoadCaseStatus(RunStatus status) {
  if (status == kRunStatusLoadStepConverged || status == kRunStatusSuccessful) {
    return kRunStatusSuccessful;
  }
  return status;
}

bool IsSuccessfulStatus(RunStatus status) { return status == kRunStatusSuccessful; }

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
    default: return ": Analysis failed to converge.";
  }
}

}  // namespace quelmar
