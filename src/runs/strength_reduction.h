#pragma once
// The strength reduction analysis: the soil resistance of the whole ground
// profile is scaled down in steps (the factor enters every node's
// p-multiplier, which multiplies the node's p-y curve) and the selected
// load case is analysed at every step. The reported factor is that of the
// last step of the unbroken run of converged steps from the start: a factor
// that converges after a smaller one failed is not trusted as the limit.
#include "model/model_store.h"
#include "runs/run_observer.h"
#include "runs/special_analysis.h"

namespace quelmar {

// Steps k = 1..N of StrengthReductionSteps, factors from one step below
// StrengthReductionMaximum down to StrengthReductionMinimum; writes
// StrengthReductionResults entries 1..N (SI). Refused, with a message and
// nothing changed, for settings outside their bounds.
SpecialAnalysisOutcome RunStrengthReductionAnalysis(ModelStore& store, RunState& state,
                                                    RunObserver& observer,
                                                    const SpecialAnalysisPass& pass = {});

}  // namespace quelmar
