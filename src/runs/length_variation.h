#pragma once
// The pile length variation analysis: the selected load case is analysed
// for candidate pile lengths from the minimum to the maximum in N equal
// increments (N + 1 lengths), each candidate pile meshed afresh with pile
// section 1 along its whole length and loaded by its pile-head values as
// entered. The reported length is the longest candidate that converged.
// The model's own pile, sections and mesh are never changed; the trial
// nodes go to store.LengthVariationNodeDepths.
#include "model/model_store.h"
#include "runs/run_observer.h"
#include "runs/special_analysis.h"

namespace quelmar {

// Writes LengthVariationResults entries 1..N+1 (SI, whatever the display
// units). Refused, with a message and nothing changed, for a step count
// outside 1..999 (the table holds 1000 lengths) or a load case that does
// not exist. The length checks of "Run Analysis" (CheckLengthVariationLengths)
// are the caller's.
SpecialAnalysisOutcome RunPileLengthVariationAnalysis(ModelStore& store, RunState& state,
                                                      RunObserver& observer,
                                                      const SpecialAnalysisPass& pass = {});

}  // namespace quelmar
