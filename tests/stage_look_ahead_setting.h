#pragma once
// How the soil-movement stages of the runs in a scope look ahead: `threads`
// trying the tangent passes of the stages ahead (0: every stage in turn),
// once tangent passes have failed two stages in a row with at least
// `passes` passes. The solver's counts start at 0 and the defaults come back
// after it.
#include "solver/iteration_cycles.h"
#include "solver/soil_movement_stages.h"

namespace quelmar::test {

struct StageLookAheadSetting {
  StageLookAheadSetting(int threads, int passes) {
    SoilMovementStageHooks& stages = SoilMovementStageHooksForTesting();
    stages = SoilMovementStageHooks{};
    stages.LookAheadThreads = threads;
    stages.LookAheadPasses = passes;
    SolverIterationHooksForTesting() = SolverIterationHooks{};
  }
  ~StageLookAheadSetting() {
    SoilMovementStageHooksForTesting() = SoilMovementStageHooks{};
    SolverIterationHooksForTesting() = SolverIterationHooks{};
  }
  StageLookAheadSetting(const StageLookAheadSetting&) = delete;
  StageLookAheadSetting& operator=(const StageLookAheadSetting&) = delete;

  // The work of the stages so far.
  const SoilMovementStageHooks& Stages() const { return SoilMovementStageHooksForTesting(); }
  long long CyclesEnded() const { return SolverIterationHooksForTesting().CyclesEnded; }
};

}  // namespace quelmar::test
