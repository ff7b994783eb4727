#pragma once
// The second phase of the load-step iteration: the converged pile carried
// through a prescribed soil movement in kSoilMovementStageCount equal
// stages. Each stage is settled by the first of an ordered list of ways
// that settles it:
//   1. passes on tangent springs at the deflection of the pile relative to
//      the moved soil, kept only where their spring forces follow the
//      curves over the stage;
//   2. passes on the chord of each curve over the stage;
//   3. Newton steps on the stage's equilibrium (beam plus the curves'
//      forces), in parts halved where one does not converge;
//   4. Newton steps on the equilibrium of the stage joined with the stages
//      after it, 2, 4, 8, ... at once: past a curve's steep fall the pile
//      may jump to an equilibrium that no small part reaches.
// Every way ends settled, not settled or on a system it could not solve;
// any end but settled hands the stage to the next way. The Newton steps of
// ways 3 and 4 take the slope of the stretch of curve each node stands on.
// Once the tangent passes have failed a stage, the stages after it try
// theirs on other threads while the caller carries the pile on by the other
// ways; a stage whose passes settle it after all is taken again in turn, so
// every result is that of the ways tried in turn, to the bit.
// A stage that no way settles ends that run of the movement, and the
// movement is carried once more from the load phase's end with Newton steps
// on the curves' tangents: each settles movements the other cannot. A stage
// that neither run settles ends the load step: status 113 with the stage and
// the movement carried, or 112 when every way met a system it could not
// solve (113 of the first run is told rather than 112 of the second).
#include <array>

#include "solver/load_step_iteration.h"

namespace quelmar {

// The matrix of the Newton steps on a stage's equilibrium.
enum class SoilMovementNewtonMatrix { kStretchSlopes, kTangents };

enum class SoilMovementStageWay {
  kTangentPasses = 0,
  kChordPasses = 1,
  kEquilibriumParts = 2,
  kJoinedStages = 3
};
inline constexpr int kSoilMovementStageWayCount = 4;

// Tangent passes that fail a stage in fewer passes than this cost less
// than handing them to a thread: the stages after such a stage are taken
// in turn.
inline constexpr int kLookAheadPasses = 12;

// Settings the tests use to reach a way of settling a stage on purpose, and
// a count of the stages each way settled. Held per thread; a run changes
// the counts alone.
struct SoilMovementStageHooks {
  int FirstWay = 0;                              // the ways before it are not tried
  int LastWay = kSoilMovementStageWayCount - 1;  // nor those after it
  int SplitLimit = kSoilMovementSplitLimit;      // parts down to 1/2^SplitLimit of a stage
  int PartLimit = kSoilMovementPartLimit;        // parts one stage may try
  // Whether a movement that the first run does not carry is run again on
  // the curves' tangents; and how often that second run was made.
  bool SecondRun = true;
  long long SecondRuns = 0;
  std::array<long long, kSoilMovementStageWayCount> SettledBy{};
  // Of the stage that its parts settled with the most tries: the parts it
  // tried, and how many of them did not converge and were halved.
  int MostPartsToSettle = 0;
  int PartsHalvedThere = 0;
  // The Newton steps taken on the stages' equilibrium, and the most that
  // one part (or one joined span) took.
  long long NewtonSteps = 0;
  int MostNewtonSteps = 0;
  // How often the joined stages settled k stages at once, by k.
  std::array<long long, kSoilMovementStageCount + 1> JoinedSpans{};
  // The threads that try the tangent passes of the stages ahead: -1 as
  // many as the machine offers, 0 none (every stage in turn); and the
  // passes that tangent passes failing a stage must have made for the
  // stages after it to be looked ahead (fewer: in turn). The stages
  // whose passes were tried ahead and found not to settle them, and how
  // often a stage's passes settled it after all and the stages went back.
  int LookAheadThreads = -1;
  int LookAheadPasses = kLookAheadPasses;
  long long TrialsConfirmed = 0;
  long long WentBack = 0;
};
SoilMovementStageHooks& SoilMovementStageHooksForTesting();

// Carries the pile in out.Displacement (the converged load phase) through
// in.SoilMovement. On a stage that does not settle the displacement is that
// after the last completed stage.
void RunSoilMovementStages(const LoadStepInput& in, LoadStepOutput& out, LoadStepWorkspace& work,
                           PyCurveSetSoilCurves& curves);

}  // namespace quelmar
