/*
 * Finds how far one load case's soil resistance can be scaled down before the solution stops
 * converging. A shared start step either refuses the run or readies the model in `passes`; a
 * shared stepping loop then calls back with each factor, which is written to the nodes before the
 * solve, and the loop gets the result table's columns to fill.
 */
#include "runs/strength_reduction.h"

namespace quelmar {

namespace {

constexpr SpecialAnalysisTexts kTexts{
    "SRA Analysis",
    kIconStrengthReduction,
    "Please wait. Strength reduction analysis is being carried out.",
    "Strength Reduction Analysis",
    "The calculated strength reduction factor is ",
    "The strength reduction factor is calculated to be ",
    "No strength reduction factor has converged.",
    "strength reduction factor",
    {},
};

}  // namespace

SpecialAnalysisOutcome RunStrengthReductionAnalysis(ModelStore& store, RunState& state,
                                                    RunObserver& observer,
                                                    const SpecialAnalysisPass& pass) {
  SpecialAnalysisOutcome outcome;
  SpecialAnalysisPasses passes(pass);
  if (!StartSpecialAnalysis(store, state, observer, SpecialAnalysisKind::StrengthReduction, kTexts,
                            store.Special.StrengthReductionLoadCase, passes, outcome))
    return outcome;
  const SpecialAnalysisSettings& settings = store.Special;
  const int N = settings.StrengthReductionSteps;
  const double A = settings.StrengthReductionMaximum;
  const double B = settings.StrengthReductionMinimum;

  // The table holds this run's steps only, with the count and range it used.
  StrengthReductionResults& table = store.SpecialResults.StrengthReduction;
  // Reached only once the start is accepted, so a refusal leaves the former table for the caller
  // to clear or keep.
  table = StrengthReductionResults{};
  // Minimum before maximum here, while the stepping call below takes the maximum first.
  table.Range = {N, B, A};
  SolverModelData& data = *passes.Data;
  const int nodes = data.ElementCount + 1;
  RunSteppedSpecialAnalysis(
      kTexts, {N, A, B}, {.UnbrokenOnly = true},
      [&](int, double factor) {
        // The factor replaces the node's multiplier instead of scaling it, so steps do not
        // compound: 0.8 followed by 0.6 leaves 0.6, not 0.48. `data` refers to the model held by
        // `passes`.
        for (int i = 1; i <= nodes; ++i) data.Nodes.NodePMultiplier(i) = factor;
        return passes.Run(observer, outcome);
      },
      passes.Results,
      {table.Status, table.Factor, table.MaxUx, table.MaxBM, table.MaxSF, table.MinUx, table.MinBM,
       table.MinSF},
      observer, outcome);
  return outcome;
}

}  // namespace quelmar
