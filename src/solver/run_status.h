#pragma once
// Outcome codes of the solver's iterations and of one load case. Every
// status-reporting routine starts at kRunStatusNone; a load case counts as
// successful for a run exactly when its code is kRunStatusSuccessful.
#include <string>

namespace quelmar {

using RunStatus = int;

// No outcome yet: the value every status-reporting routine sets on entry.
inline constexpr RunStatus kRunStatusNone = 0;
// Arc-length step: the constraint quadratic has no real root.
inline constexpr RunStatus kRunStatusArcLengthNoRoot = 100;
// Arc-length step converged; or a secant load-step iteration stopped by its
// caller's limit before it converged.
inline constexpr RunStatus kRunStatusArcLengthStepConverged = 101;
// Arc-length step converged beyond the full load.
inline constexpr RunStatus kRunStatusArcLengthBeyondFullLoad = 102;
// Arc-length step reached its iteration limit.
inline constexpr RunStatus kRunStatusArcLengthIterationLimit = 103;
// Load-step iteration converged (an intermediate code: the load case then
// reports kRunStatusSuccessful).
inline constexpr RunStatus kRunStatusLoadStepConverged = 104;
// Not converged within the tolerance (iteration cap, soil-movement stage cap
// or iteration limit reached).
inline constexpr RunStatus kRunStatusToleranceNotMet = 105;
// The largest pile deflection reached the maximum deflection.
inline constexpr RunStatus kRunStatusMaxDeflectionExceeded = 106;
inline constexpr RunStatus kRunStatusSuccessful = 107;
// A stage of a staged analysis had nothing left to carry (never leaves it).
inline constexpr RunStatus kRunStatusStageEmpty = 108;
// The nonlinear bending stiffness iteration did not converge.
inline constexpr RunStatus kRunStatusBendingNotConverged = 109;
inline constexpr RunStatus kRunStatusLoadAdvanceProblem = 111;
// The pile model cannot carry the load: a pivot of the equation solution was
// zero, negative or not finite, or the load factor stopped rising.
inline constexpr RunStatus kRunStatusStructuralInstability = 112;
// A stage of the prescribed soil movement did not settle, even split into
// the smallest parts the load-step iteration tries or joined with the
// stages after it.
inline constexpr RunStatus kRunStatusSoilMovementNotSettled = 113;

// The code one load case records for the outcome of its iterations: a
// converged load-step iteration (104) and a success (107) become 107; every
// other code, including "no outcome yet", is kept, so a failure is never
// reported as success.
RunStatus MapLoadCaseStatus(RunStatus status);

bool IsSuccessfulStatus(RunStatus status);

// The text the run summary prints after " Load Case " and the case number;
// codes without a text of their own get ": Analysis failed to converge.".
const char* RunStatusText(RunStatus status);

// What a soil movement that did not settle leaves to say beside its status:
// the stage (1-based, of `stageCount`) that did not settle and the largest
// soil movement of a node that the pile had carried when it stopped, against
// the largest one prescribed (m), written in the units of `unitSystem`.
// "Soil movement: stage 37 of 500 did not settle; the pile carried 0.72 m of
// the largest movement of 2 m. ..."
std::string SoilMovementFailureText(int stage, int stageCount, double carried, double prescribed,
                                    int unitSystem);

}  // namespace quelmar
