#include "solver/run_status.h"

#include <cstdio>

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
    case kRunStatusSoilMovementNotSettled:
      return ": Analysis failed to converge: a stage of the soil movement did not settle. Reduce "
             "the soil movement, spread it over more nodes or refine the mesh.";
    default: return ": Analysis failed to converge.";
  }
}

std::string SoilMovementFailureText(int stage, int stageCount, double carried, double prescribed) {
  char text[256];
  std::snprintf(text, sizeof text,
                "Soil movement: stage %d of %d did not settle; the pile carried %.4g m of the "
                "largest movement of %.4g m. Reduce the soil movement, spread it over more nodes "
                "or refine the mesh.",
                stage, stageCount, carried, prescribed);
  return text;
}

}  // namespace quelmar
