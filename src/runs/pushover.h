#pragma once
// The pushover analysis: the pile-head actions of the selected load case
// (vertical load, lateral load or prescribed deflection, moment or
// prescribed rotation, as prepared with the case's load factor) are
// multiplied by a growing load multiplier and the pile is analysed at every
// step. The reported multiplier is that of the last converged step.
#include "model/model_store.h"
#include "runs/run_observer.h"
#include "runs/special_analysis.h"

namespace quelmar {

// Steps k = 1..N of PushoverSteps, multipliers from one step above
// PushoverMinimum up to PushoverMaximum; writes PushoverResults entries
// 1..N (SI). Refused, with a message and nothing changed, for settings
// outside their bounds.
SpecialAnalysisOutcome RunPushoverAnalysis(ModelStore& store, RunState& state,
                                           RunObserver& observer,
                                           const SpecialAnalysisPass& pass = {});

}  // namespace quelmar
