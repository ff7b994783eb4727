/*
 * Analyses one load case on a series of trial pile lengths and records the extremes of each. Once
 * the request is accepted, a stepping routine calls back with each length; the callback meshes it,
 * builds solver data for it, narrows that data to the chosen case and runs the pass. Data and
 * results live in one workspace that is refilled for every length, so a step's values must be
 * taken into the table before the next step starts.
 */
#include "runs/length_variation.h"

#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "model/pile_mesh.h"
#include "solver/trial_length_model.h"

namespace quelmar {

namespace {

constexpr SpecialAnalysisTexts kTexts{
    "Pile Length Variation Analysis",
    kIconNone,
    "Please wait. Pile length variation analysis is being carried out.",
    "Pile Length Variation Analysis",
    "The calculated pile length is ",
    "The maximum pile length is calculated to be ",
    "No candidate pile length has converged.",
    "pile length",
    " m",
};

}  // namespace

SpecialAnalysisOutcome RunPileLengthVariationAnalysis(ModelStore& store, RunState& state,
                                                      RunObserver& observer,
                                                      const SpecialAnalysisPass& pass) {
  SpecialAnalysisOutcome outcome;
  if (!AcceptSpecialAnalysis(store, SpecialAnalysisKind::LengthVariation, kTexts.Title, observer))
    return outcome;
  outcome.Ran = true;
  const SpecialAnalysisSettings& settings = store.Special;
  const int N = settings.LengthVariationSteps;
  const double minimum = settings.LengthVariationMinimum;
  const double maximum = settings.LengthVariationMaximum;
  const int loadCase = settings.LengthVariationLoadCase;

  // Comes after the acceptance check, so a refused request leaves the earlier results available.
  store.ResultsAvailable = 0;
  SetSoilDataSource(store);
  // No interim input file, log name or date: the solver input changes with
  // every candidate pile.
  observer.StartProgress({.Title = std::string(kTexts.Title),
                          .Icon = kTexts.Icon,
                          .CountsSteps = true,
                          .RangeLow = 1,
                          .RangeHigh = N + 1,
                          .Heading = "File Name: " + KitTextFromPath(state.Project.Shown),
                          .Status = std::string(kTexts.PleaseWait),
                          .Verdict = " "});
  SetRunKind(state, observer, kRunKindSpecial);

  SpecialAnalysisPasses passes(pass);
  passes.Options = NumericalOptionsOf(store);

  // The table holds this run's steps only, with the count and range it used.
  LengthVariationResults& table = store.SpecialResults.LengthVariation;
  table = LengthVariationResults{};
  table.Range = {N, minimum, maximum};
  // N increments give N + 1 lengths: 4 steps from 10 m to 20 m try 10, 12.5, 15, 17.5 and 20 m.
  RunSteppedSpecialAnalysis(
      kTexts, {N, minimum, maximum, /*FromStart=*/true}, {.BarCountsSteps = true},
      [&](int, double length) {
        const int n = ComputeTrialLengthNodes(store, length);
        // A candidate that cannot be meshed is recorded as not analysed (0).
        if (n < 1) return kRunStatusNone;
        SolverModelData& data = *passes.Data;
        BuildSolverModelDataForLength(store, n, store.Layers.Count, loadCase, data);
        SelectSingleLoadCase(data, loadCase);
        // Sized anew for each length because n changes with it. The case count is 1 since the data
        // was just narrowed to one case, and RunSpecialAnalysisPass raises an index fault when the
        // counts of data and results differ.
        passes.Results.Allocate(n, data.LayerCount, 1, passes.Options.MaxLoadSteps);
        return passes.Run(observer, outcome);
      },
      passes.Results,
      {table.Status, table.Length, table.MaxUx, table.MaxBM, table.MaxSF, table.MinUx, table.MinBM,
       table.MinSF},
      observer, outcome);
  return outcome;
}

}  // namespace quelmar
