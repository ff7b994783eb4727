#include "runs/pushover.h"

#include <memory>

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
};

}  // namespace

SpecialAnalysisOutcome RunPushoverAnalysis(ModelStore& store, RunState& state,
                                           RunObserver& observer, const SpecialAnalysisPass& pass) {
  SpecialAnalysisOutcome outcome;
  if (!AcceptSpecialAnalysis(store, SpecialAnalysisKind::Pushover, kTexts.Title, observer))
    return outcome;
  outcome.Ran = true;
  const SpecialAnalysisSettings& settings = store.Special;
  const int N = settings.PushoverSteps;
  const double A = settings.PushoverMinimum;
  const double B = settings.PushoverMaximum;

  auto data = std::make_unique<SolverModelData>();
  LoadCaseRunWorkspace work;
  LoadCaseRunResults results;
  const RunNumericalOptions options = PrepareSpecialAnalysis(
      store, state, observer, kTexts, settings.PushoverLoadCase, *data, results);
  const SpecialAnalysisPass& analyse = PassOrDefault(pass);

  // Every step scales the prepared actions, not the previous step's.
  const double vertical = data->CaseVerticalLoad(1);
  const double value1 = data->CaseHeadValue1(1);
  const double value2 = data->CaseHeadValue2(1);

  // The table holds this run's steps only, with the count and range it used.
  PushoverResults& table = store.SpecialResults.Pushover;
  table = PushoverResults{};
  table.Range = {N, A, B};
  bool reported = false;
  for (int k = 1; k <= N; ++k) {
    const double multiplier = SteppedValue(k, N, A, B);
    data->CaseVerticalLoad(1) = multiplier * vertical;
    data->CaseHeadValue1(1) = multiplier * value1;
    data->CaseHeadValue2(1) = multiplier * value2;
    analyse(*data, options, results, observer, work);
    ++outcome.Steps;
    const RunStatus status = results.Status[0];
    table.Status(k) = status;
    observer.SetProgress(ProgressPercent(k, N));

    const bool converged = status == kRunStatusSuccessful;
    if (converged) {
      ++outcome.ConvergedSteps;
      table.Multiplier(k) = multiplier;
      reported = true;
    } else {
      table.Multiplier(k) = k == 1 ? A : table.Multiplier(k - 1);
    }
    const std::string valueLine =
        ReportedValueLine(kTexts.ValueSentence, kTexts, reported, table.Multiplier, k);
    observer.HighlightStatus();
    observer.ShowHeading(StepMessage(kTexts.Name, k, valueLine));
    observer.PollEvents();

    RecordStepExtremes(k, converged, results, true, table.TopUx, table.MaxBM, table.MaxSF,
                       table.MinUx, table.MinBM, table.MinSF);
  }
  observer.ShowVerdict(
      ReportedValueLine(kTexts.FinalSentence, kTexts, reported, table.Multiplier, N));
  return outcome;
}

}  // namespace quelmar
