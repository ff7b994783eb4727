/*
 * Runs one load case repeatedly with its head loads scaled by a multiplier and collects the
 * response of the steps in the pushover table. The shared start routine must accept the settings
 * first; the shared stepping routine then calls back here for each pass and fills the table's
 * columns.
 */
#include "runs/pushover.h"

namespace quelmar {

namespace {

constexpr SpecialAnalysisTexts kTexts{
    "Pushover Analysis",
    kIconPushover,
    "Please wait. Pushover analysis is being carried out.",
    "Pushover Analysis",
    "The calculated load multiplier is ",
    "The calculated load multiplier is ",
    "No load multiplier has converged.",
    "load multiplier",
    {},
};

}  // namespace

SpecialAnalysisOutcome RunPushoverAnalysis(ModelStore& store, RunState& state,
                                           RunObserver& observer, const SpecialAnalysisPass& pass) {
  SpecialAnalysisOutcome outcome;
  SpecialAnalysisPasses passes(pass);
  if (!StartSpecialAnalysis(store, state, observer, SpecialAnalysisKind::Pushover, kTexts,
                            store.Special.PushoverLoadCase, passes, outcome))
    return outcome;
  const SpecialAnalysisSettings& settings = store.Special;
  const int N = settings.PushoverSteps;
  const double A = settings.PushoverMinimum;
  const double B = settings.PushoverMaximum;

  // Taken before any scaling, so each step starts from the unscaled loads: multipliers 2 and then
  // 3 give 3 times the load, not 6.
  const HeadActions prepared = HeadActionsOf(*passes.Data);

  // The table holds this run's steps only, with the count and range it used.
  PushoverResults& table = store.SpecialResults.Pushover;
  // Reset only after the start is accepted, so the early return above does not reach it.
  table = PushoverResults{};
  table.Range = {N, A, B};
  RunSteppedSpecialAnalysis(
      kTexts, {N, A, B}, {.HeadDeflection = true, .HighlightStatus = true},
      [&](int, double multiplier) {
        ScaleHeadActions(*passes.Data, prepared, multiplier);
        return passes.Run(observer, outcome);
      },
      passes.Results,
      {table.Status, table.Multiplier, table.TopUx, table.MaxBM, table.MaxSF, table.MinUx,
       table.MinBM, table.MinSF},
      observer, outcome);
  return outcome;
}

}  // namespace quelmar
