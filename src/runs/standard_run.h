#pragma once
// The standard analysis run: every load case of the model on the
// beam-on-nonlinear-springs model, the results copied into the model store,
// the load-settlement curve and the node stresses computed, and the results
// made available only when every load case converged.
#include <span>
#include <string>

#include "model/model_store.h"
#include "runs/run_observer.h"
#include "runs/special_analysis.h"

namespace quelmar {

enum class StandardRunOutcome {
  Refused,       // the inputs were refused before the run (message shown)
  CasesFailed,   // ran; at least one load case did not converge
  AllSucceeded,  // ran; every load case converged, results available
  // ran, but results of converged cases or the axial load-settlement curve
  // were not finite (huge inputs):
  // message shown, no results available
  ResultsNotFinite,
};

// Writes the interim input file (".INP"), RunLogPath (".DAT"), the title
// block's date, SoilDataSource, the result store for load cases 1..C and
// nodes 1..E+1 (zeros for a case that did not converge), the load-step
// history, the equivalent depths of every case, the load-settlement curve,
// the node stresses and the node p-multipliers of `state`. ResultsAvailable
// is 0 from the start and becomes 1 only when every case converged; then
// the beep sounds and input editing is switched off with the result menus
// on. A refused run sets ResultsAvailable to 0 and changes nothing else.
// `earlierFailures`, the analyses run before it that failed, are reported
// with its summary (RunObserver::ShowRunFailures), and so is a load-settlement
// curve that could not be computed; `failedSpecialSteps`, the steps of those
// analyses that failed, go with them (RunObserver::ShowSpecialStepFailures).
StandardRunOutcome RunStandardAnalysis(ModelStore& store, RunState& state, RunObserver& observer,
                                       std::span<const RunSummaryLine> earlierFailures = {},
                                       int failedSpecialSteps = 0);

// The body of "Run Analysis" once the project is on disk: each special
// analysis whose switch is on (the pile length variation only after its
// length checks, a refusal shown in a stop box), then the standard run,
// then the save of the project through the observer. `pass`, when given,
// analyses every step of the special analyses (tests script failures).
StandardRunOutcome RunAllAnalyses(ModelStore& store, RunState& state, RunObserver& observer,
                                  const SpecialAnalysisPass& pass = {});

// Special analyses started alone, by kind (1 strength reduction, 2
// pushover, 3 pile length variation), noted in RunState::SpecialRunKind.
// No length checks, no standard run and no save follow; another kind only
// notes itself and runs nothing.
inline constexpr int kSpecialAloneStrengthReduction = 1;
inline constexpr int kSpecialAlonePushover = 2;
inline constexpr int kSpecialAloneLengthVariation = 3;
void RunSpecialAnalysisAlone(ModelStore& store, RunState& state, RunObserver& observer, int kind);

}  // namespace quelmar
