#include "runs/pile_head_stiffness.h"

#include "kit/base/trim_text.h"
#include "model/unit_conversion.h"

namespace quelmar {

namespace {

constexpr std::string_view kTitle = "Pile Head Stiffness Matrix Analysis";
constexpr std::string_view kPleaseWait =
    "Please wait. Stiffness matrix analysis is being carried out.";

std::string IncrementMessage(int s) {
  std::string text = "Calculating.....Pile Head Stiffness Matrix Analysis";
  text += "\r\n\r\n";
  text += "Calculation step of " + StepNumberText(s);
  return text;
}

}  // namespace

std::string PileHeadStiffnessVerdictText(int increments, int lastConverged, int failed) {
  const std::string count =
      StepNumberText(failed) + " of " + StepNumberText(increments) + " loading increments failed";
  if (lastConverged < 1) return count + ": no increment converged.";
  return count + "; the last converged increment is " + StepNumberText(lastConverged) +
         " (load fraction " + ReportedValueText(static_cast<double>(lastConverged) / increments) +
         ").";
}

SpecialAnalysisOutcome RunPileHeadStiffnessAnalysis(ModelStore& store, RunState& state,
                                                    RunObserver& observer,
                                                    const SpecialAnalysisPass& pass) {
  SpecialAnalysisOutcome outcome;
  SpecialAnalysisPasses passes(pass);
  const SpecialAnalysisTexts texts{kTitle, kIconPileHeadStiffness, kPleaseWait, kTitle, {}, {},
                                   {},     "load fraction",        {}};
  if (!StartSpecialAnalysis(store, state, observer, SpecialAnalysisKind::PileHeadStiffness, texts,
                            store.Special.PileHeadStiffnessLoadCase, passes, outcome,
                            /*barAtOne=*/true))
    return outcome;
  const int N = store.Special.PileHeadStiffnessSteps;

  SolverModelData& data = *passes.Data;
  const HeadActions prepared = HeadActionsOf(data);

  // Not the stepped frame of the other analyses: no value is reported and
  // no extremes are kept; every increment records the loads it applied and
  // the head's response, and its message has no value line.
  PileHeadStiffnessResults& table = store.SpecialResults.PileHeadStiffness;
  // The condition analysed says what the head values are; the table keeps it.
  table.Condition = data.CaseHeadCondition(1);
  table.Doubtful = false;
  // An SI project keeps the values as the run made them; an English one
  // records them as its saved file gives them back.
  const bool english = store.Options.UnitSystem != kUnitsSI;
  outcome.StepCount = N;
  int lastConverged = 0;
  for (int s = 1; s <= N; ++s) {
    const double f = static_cast<double>(s) / static_cast<double>(N);
    ScaleHeadActions(data, prepared, f);
    PileHeadStepValues step;
    step.HeadShear = data.CaseHeadValue1(1);
    step.HeadMoment = data.CaseHeadValue2(1);
    const RunStatus status = passes.Run(observer, outcome);
    table.Status(s) = status;
    if (status != kRunStatusSuccessful) NoteFailedStep(texts, {s, f, status}, outcome, observer);
    observer.ShowHeading(IncrementMessage(s));
    observer.SetProgress(ProgressPercent(s, N));
    observer.PollEvents();
    if (status == kRunStatusSuccessful) {
      ++outcome.ConvergedSteps;
      lastConverged = s;
      const LoadCaseRunResults& results = passes.Results;
      step.HeadDeflection = results.NodeRow(results.Deflection, 1)[0];
      step.HeadRotation = results.NodeRow(results.Rotation, 1)[0];
    }
    const PileHeadStepValues kept = english ? PileHeadStepAsFileKeepsIt(step) : step;
    table.HeadShear(s) = kept.HeadShear;
    table.HeadMoment(s) = kept.HeadMoment;
    table.HeadDeflection(s) = kept.HeadDeflection;
    table.HeadRotation(s) = kept.HeadRotation;
  }
  // The stiffness rests on the converged increments only: say how many
  // failed and which increment is the last that holds.
  if (!outcome.Failed.empty())
    observer.ShowVerdict(
        PileHeadStiffnessVerdictText(N, lastConverged, static_cast<int>(outcome.Failed.size())));
  return outcome;
}

PileHeadStiffnessEntry PileHeadStiffnessDisplayValues(const PileHeadStiffnessResults& table,
                                                      int step, int pileHeadCondition,
                                                      int unitSystem) {
  return PileHeadStepToDisplay({table.HeadShear(step), table.HeadMoment(step),
                                table.HeadRotation(step), table.HeadDeflection(step)},
                               pileHeadCondition, unitSystem);
}

}  // namespace quelmar
