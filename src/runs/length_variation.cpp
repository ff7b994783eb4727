#include "runs/length_variation.h"

#include <memory>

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

  auto data = std::make_unique<SolverModelData>();
  LoadCaseRunWorkspace work;
  LoadCaseRunResults results;
  const RunNumericalOptions options = NumericalOptionsOf(store);
  const SpecialAnalysisPass& analyse = PassOrDefault(pass);

  // The table holds this run's steps only, with the count and range it used.
  LengthVariationResults& table = store.SpecialResults.LengthVariation;
  table = LengthVariationResults{};
  table.Range = {N, minimum, maximum};
  bool reported = false;
  for (int k = 1; k <= N + 1; ++k) {
    const double length = SteppedValue(k - 1, N, minimum, maximum);
    const int n = ComputeTrialLengthNodes(store, length);
    RunStatus status = kRunStatusNone;
    if (n >= 1) {
      BuildSolverModelDataForLength(store, n, store.Layers.Count, loadCase, *data);
      SelectSingleLoadCase(*data, loadCase);
      KeepNodePMultipliers(*data, state);
      results.Allocate(n, data->LayerCount, 1, options.MaxLoadSteps);
      analyse(*data, options, results, observer, work);
      ++outcome.Steps;
      status = results.Status[0];
    }
    // A candidate that cannot be meshed is recorded as not analysed (0).
    table.Status(k) = status;
    observer.SetProgress(k);

    const bool converged = status == kRunStatusSuccessful;
    if (converged) {
      ++outcome.ConvergedSteps;
      table.Length(k) = length;
      reported = true;
    } else {
      table.Length(k) = k == 1 ? minimum : table.Length(k - 1);
    }
    const std::string valueLine =
        ReportedValueLine(kTexts.ValueSentence, kTexts, reported, table.Length, k);
    observer.ShowHeading(StepMessage(kTexts.Name, k, valueLine));
    observer.PollEvents();

    RecordStepExtremes(k, converged, results, false, table.MaxUx, table.MaxBM, table.MaxSF,
                       table.MinUx, table.MinBM, table.MinSF);
  }
  observer.ShowVerdict(
      ReportedValueLine(kTexts.FinalSentence, kTexts, reported, table.Length, N + 1));
  return outcome;
}

}  // namespace quelmar
