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
                                           RunObserver& observer,
                                           const SpecialAnalysisPass& pass) {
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
  store.ResultsAvailable = 0;
  BuildSpecialAnalysisData(store, settings.PushoverLoadCase, *data);
  SetSoilDataSource(store);
  WriteInterimInputFile(store, *data, observer);
  OpenSpecialAnalysisDialog(store, state, observer, kTexts);
  const RunNumericalOptions options = NumericalOptionsOf(store);
  results.Allocate(data->ElementCount, data->LayerCount, 1, options.MaxLoadSteps);
  const SpecialAnalysisPass& analyse = PassOrDefault(pass);

  // Every step scales the prepared actions, not the previous step's.
  const double vertical = data->CaseVerticalLoad(1);
  const double value1 = data->CaseHeadValue1(1);
  const double value2 = data->CaseHeadValue2(1);

  PushoverResults& table = store.SpecialResults.Pushover;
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
        reported ? std::string(kTexts.ValueSentence) + ReportedValueText(table.Multiplier(k))
                 : std::string(kTexts.NoResultSentence);
    observer.SetFieldColour(kAnalyzeMessageField, kColourBlue, kColourDefault);
    observer.PutText(kAnalyzeFileNameField, StepMessage(kTexts.Name, k, valueLine));
    observer.PollEvents();

    if (converged) {
      const StepExtremes x = ExtremesOfPass(results);
      table.TopUx(k) = x.TopUx;
      table.MaxBM(k) = x.MaxBM;
      table.MaxSF(k) = x.MaxSF;
      table.MinUx(k) = x.MinUx;
      table.MinBM(k) = x.MinBM;
      table.MinSF(k) = x.MinSF;
    } else {
      for (StepTable<double>* f : {&table.TopUx, &table.MaxBM, &table.MaxSF, &table.MinUx,
                                   &table.MinBM, &table.MinSF})
        (*f)(k) = k == 1 ? 0.0 : (*f)(k - 1);
    }
  }
  observer.PutText(kAnalyzeFinalLineField,
                   reported ? std::string(kTexts.FinalSentence) + ReportedValueText(table.Multiplier(N))
                            : std::string(kTexts.NoResultSentence));
  return outcome;
}

}  // namespace quelmar
