#include "runs/strength_reduction.h"

#include <memory>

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
};

}  // namespace

SpecialAnalysisOutcome RunStrengthReductionAnalysis(ModelStore& store, RunState& state,
                                                    RunObserver& observer,
                                                    const SpecialAnalysisPass& pass) {
  SpecialAnalysisOutcome outcome;
  if (!AcceptSpecialAnalysis(store, SpecialAnalysisKind::StrengthReduction, kTexts.Title, observer))
    return outcome;
  outcome.Ran = true;
  const SpecialAnalysisSettings& settings = store.Special;
  const int N = settings.StrengthReductionSteps;
  const double A = settings.StrengthReductionMaximum;
  const double B = settings.StrengthReductionMinimum;

  auto data = std::make_unique<SolverModelData>();
  LoadCaseRunWorkspace work;
  LoadCaseRunResults results;
  const RunNumericalOptions options = PrepareSpecialAnalysis(
      store, state, observer, kTexts, settings.StrengthReductionLoadCase, *data, results);
  const SpecialAnalysisPass& analyse = PassOrDefault(pass);

  // The table holds this run's steps only, with the count and range it used.
  StrengthReductionResults& table = store.SpecialResults.StrengthReduction;
  table = StrengthReductionResults{};
  table.Range = {N, B, A};
  const int nodes = data->ElementCount + 1;
  bool unbroken = true;   // every step so far converged
  bool reported = false;  // a converged factor has been reported
  std::string valueLine;
  for (int k = 1; k <= N; ++k) {
    const double factor = SteppedValue(k, N, A, B);
    for (int i = 1; i <= nodes; ++i) data->Nodes.NodePMultiplier(i) = factor;
    analyse(*data, options, results, observer, work);
    ++outcome.Steps;
    const RunStatus status = results.Status[0];
    table.Status(k) = status;
    observer.SetProgress(ProgressPercent(k, N));

    const bool converged = status == kRunStatusSuccessful;
    if (converged) ++outcome.ConvergedSteps;
    if (converged && unbroken) {
      table.Factor(k) = factor;
      reported = true;
    } else {
      table.Factor(k) = k == 1 ? A : table.Factor(k - 1);
    }
    if (!converged) unbroken = false;
    valueLine = ReportedValueLine(kTexts.ValueSentence, kTexts, reported, table.Factor, k);
    observer.ShowHeading(StepMessage(kTexts.Name, k, valueLine));
    observer.PollEvents();

    RecordStepExtremes(k, converged, results, false, table.MaxUx, table.MaxBM, table.MaxSF,
                       table.MinUx, table.MinBM, table.MinSF);
  }
  observer.ShowVerdict(ReportedValueLine(kTexts.FinalSentence, kTexts, reported, table.Factor, N));
  return outcome;
}

}  // namespace quelmar
