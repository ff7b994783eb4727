/*
 * Supplies what a special analysis is put together from: its start, the loop over its parameter
 * values and the texts that report them. StartSpecialAnalysis checks the settings and fills the
 * solver data, options and results of a SpecialAnalysisPasses. The caller's step action then sets
 * up and runs a pass, and RunSteppedSpecialAnalysis turns its status into table entries, dialog
 * texts and the verdict. Failed steps gather in SpecialAnalysisOutcome, which feeds the dialog
 * during the run and FailedStepsSummary after it. Step tables are indexed from 1, and a failed
 * step copies the entry before it, so steps must run in ascending order.
 */
#include "runs/special_analysis.h"

#include <algorithm>

#include "kit/base/min_max.h"
#include "kit/base/number_text.h"
#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "runs/interim_input_file.h"
#include "solver/run_status.h"

namespace quelmar {

bool AcceptSpecialAnalysis(const ModelStore& store, SpecialAnalysisKind kind,
                           std::string_view title, RunObserver& observer) {
  const RunInputCheck check = CheckSpecialAnalysisInputs(store, kind);
  if (check.Valid) return true;
  observer.ShowMessage(MessageIcon::Stop, title, check.Message);
  return false;
}

// Copies case c over entry 1 in place, so the former inputs of case 1 are lost. Entries of higher
// cases stay in the arrays but fall outside the count of 1. For c = 1 only the count changes.
void SelectSingleLoadCase(SolverModelData& data, int c) {
  if (c != 1) {
    data.CaseHeadCondition(1) = data.CaseHeadCondition(c);
    data.CaseVerticalLoad(1) = data.CaseVerticalLoad(c);
    data.CaseHeadValue1(1) = data.CaseHeadValue1(c);
    data.CaseHeadValue2(1) = data.CaseHeadValue2(c);
    data.CaseHeadRotationalSpring(1) = data.CaseHeadRotationalSpring(c);
    data.CaseLoadCycle(1) = data.CaseLoadCycle(c);
    data.CasePointLoadFlag(1) = data.CasePointLoadFlag(c);
    data.CaseLineLoadFlag(1) = data.CaseLineLoadFlag(c);
    data.CaseDisplacementLoadFlag(1) = data.CaseDisplacementLoadFlag(c);
    for (int i = 1; i <= kMaxNodes; ++i) {
      data.CaseNodeForce(1, i) = data.CaseNodeForce(c, i);
      data.CaseNodeMoment(1, i) = data.CaseNodeMoment(c, i);
      data.CaseNodeDisplacement(1, i) = data.CaseNodeDisplacement(c, i);
    }
  }
  data.LoadCaseCount = 1;
}

void BuildSpecialAnalysisData(const ModelStore& store, int loadCase, SolverModelData& data) {
  // Cases 1..c are prepared (each with its own load factor) and c kept.
  BuildSolverModelData(store, store.Options.PileElementCount, store.Layers.Count, loadCase, data);
  SelectSingleLoadCase(data, loadCase);
}

void ClearSpecialAnalysisResults(ModelStore& store, SpecialAnalysisKind kind) {
  SpecialAnalysisResults& t = store.SpecialResults;
  switch (kind) {
    case SpecialAnalysisKind::StrengthReduction: t.StrengthReduction = {}; break;
    case SpecialAnalysisKind::Pushover: t.Pushover = {}; break;
    case SpecialAnalysisKind::LengthVariation: t.LengthVariation = {}; break;
    case SpecialAnalysisKind::PileHeadStiffness: t.PileHeadStiffness = {}; break;
  }
}

// Take these after SelectSingleLoadCase has filled case 1 and before the first ScaleHeadActions,
// which overwrites the same three entries.
HeadActions HeadActionsOf(const SolverModelData& data) {
  return {data.CaseVerticalLoad(1), data.CaseHeadValue1(1), data.CaseHeadValue2(1)};
}

// Factors 0.5 and then 1.0 give half and then the full prepared load; scaling the entries in
// `data` themselves would leave the second step at half.
void ScaleHeadActions(SolverModelData& data, const HeadActions& prepared, double factor) {
  data.CaseVerticalLoad(1) = factor * prepared.Vertical;
  data.CaseHeadValue1(1) = factor * prepared.Value1;
  data.CaseHeadValue2(1) = factor * prepared.Value2;
}

void SetSoilDataSource(ModelStore& store) {
  store.Options.SoilDataSource =
      store.CptProfile.Selection <= 0 ? kSoilDataFromLayers : kSoilDataFromCpt;
}

void WriteInterimInputFile(const ModelStore& store, const RunState& state,
                           const SolverModelData& data, RunObserver& observer) {
  // A special analysis started alone may run a project never saved: with no
  // file to name it after, no interim file is written (not ".INP" in
  // whatever folder is current).
  if (state.Project.File.empty()) return;
  const std::filesystem::path path = ProjectFileWithSuffix(state.Project.File, ".INP");
  // The passes work on `data` in memory, so the run can go on without this file.
  if (WriteSolverInputFile(path, data, SolverInputSettingsOf(store))) return;
  observer.ShowMessage(MessageIcon::Exclamation, "Interim Input File",
                       "The interim input file " + KitTextFromPath(path) +
                           " could not be written. The analysis goes on without it.");
}

void OpenSpecialAnalysisDialog(ModelStore& store, RunState& state, RunObserver& observer,
                               const SpecialAnalysisTexts& texts, bool barAtOne) {
  state.RunLogPath = ProjectFileWithSuffix(state.Project.File, ".SRA");
  store.TitleBlock.Date = observer.DateText();
  observer.StartProgress({.Title = std::string(texts.Title),
                          .Icon = texts.Icon,
                          .CountsSteps = true,
                          .Heading = "File Name: " + KitTextFromPath(state.Project.Shown),
                          .Status = std::string(texts.PleaseWait),
                          .Verdict = " "});
  if (barAtOne) observer.SetProgress(1);
  SetRunKind(state, observer, kRunKindSpecial);
  state.TraceStepCounter = 0;
}

RunNumericalOptions PrepareSpecialAnalysis(ModelStore& store, RunState& state,
                                           RunObserver& observer, const SpecialAnalysisTexts& texts,
                                           int loadCase, SolverModelData& data,
                                           LoadCaseRunResults& results, bool barAtOne) {
  store.ResultsAvailable = 0;
  BuildSpecialAnalysisData(store, loadCase, data);
  // Comes before the interim file, whose settings are taken from the store.
  SetSoilDataSource(store);
  WriteInterimInputFile(store, state, data, observer);
  OpenSpecialAnalysisDialog(store, state, observer, texts, barAtOne);
  const RunNumericalOptions options = NumericalOptionsOf(store);
  // Sized from the element and layer counts that BuildSpecialAnalysisData has just set, so it
  // cannot move above that call; the 1 is the single case left in `data`.
  results.Allocate(data.ElementCount, data.LayerCount, 1, options.MaxLoadSteps);
  return options;
}

// Step 3 of 4 between 1 and 3 gives 3 x 2 / 4 + 1 = 2.5. Needs an n other than 0.
double SteppedValue(int k, int n, double a, double b) {
  return static_cast<double>(k) * (b - a) / static_cast<double>(n) + a;
}

int ProgressPercent(int k, int n) {
  if (n <= 0) return 0;
  // The product is formed in long long so that k * 100 cannot overflow an int. The division cuts
  // off the fraction: step 1 of 15 gives 6, step 15 gives 100.
  return static_cast<int>(static_cast<long long>(k) * 100 / n);
}

std::string StepNumberText(int k) {
  // Four columns, so that step 1000 shows as a number.
  return std::string(TrimBlanks(IntegerToString(k, "(I4)")));
}

std::string ReportedValueText(double value) {
  return std::string(TrimBlanks(IDoubleToString(value, "(F10.4)")));
}

std::string StepMessage(std::string_view name, int k, std::string_view valueLine) {
  std::string text = "Calculating.....";
  text += name;
  text += "\r\n";
  text += "Calculation step of " + StepNumberText(k);
  text += "\r\n";
  text += valueLine;
  return std::string(TrimTrailingBlanks(text));
}

StepExtremes ExtremesOfPass(const LoadCaseRunResults& results) {
  StepExtremes x;
  const std::span<const double> y = results.NodeRow(results.Deflection, 1);
  const std::span<const double> m = results.NodeRow(results.BendingMoment, 1);
  const std::span<const double> v = results.NodeRow(results.ShearForce, 1);
  x.TopUx = y[0];
  // Each extreme starts from the first node, not from 0, so that a row of one sign keeps its true
  // bounds: -3, -1, -2 gives a largest of -1 and a smallest of -3. The pass must have at least one
  // node, and the moment and shear rows must be as long as the deflection row, whose size drives
  // the loop.
  x.MaxUx = x.MinUx = y[0];
  x.MaxBM = x.MinBM = m[0];
  x.MaxSF = x.MinSF = v[0];
  for (std::size_t i = 1; i < y.size(); ++i) {
    x.MaxUx = TakeLarger(x.MaxUx, y[i]);
    x.MinUx = TakeSmaller(x.MinUx, y[i]);
    x.MaxBM = TakeLarger(x.MaxBM, m[i]);
    x.MinBM = TakeSmaller(x.MinBM, m[i]);
    x.MaxSF = TakeLarger(x.MaxSF, v[i]);
    x.MinSF = TakeSmaller(x.MinSF, v[i]);
  }
  return x;
}

void RecordStepExtremes(int k, bool converged, const LoadCaseRunResults& results,
                        bool headDeflection, StepTable<double>& deflection,
                        StepTable<double>& maxBM, StepTable<double>& maxSF,
                        StepTable<double>& minUx, StepTable<double>& minBM,
                        StepTable<double>& minSF) {
  if (converged) {
    const StepExtremes x = ExtremesOfPass(results);
    // MaxUx is the signed largest, not the largest magnitude: deflections of -8 and 2 enter 2
    // here, and -8 goes to minUx.
    deflection(k) = headDeflection ? x.TopUx : x.MaxUx;
    maxBM(k) = x.MaxBM;
    maxSF(k) = x.MaxSF;
    minUx(k) = x.MinUx;
    minBM(k) = x.MinBM;
    minSF(k) = x.MinSF;
    return;
  }
  // Entry k - 1 must already be written. Through several failures in a row it goes on holding the
  // extremes of the last converged step, and `results` is not read at all for a failed one.
  for (StepTable<double>* f : {&deflection, &maxBM, &maxSF, &minUx, &minBM, &minSF})
    (*f)(k) = k == 1 ? 0.0 : (*f)(k - 1);
}

std::string ReportedValueLine(std::string_view sentence, const SpecialAnalysisTexts& texts,
                              bool reported, const StepTable<double>& values, int k) {
  return reported ? std::string(sentence) + ReportedValueText(values(k))
                  : std::string(texts.NoResultSentence);
}

namespace {

// A failed step's value as the value line writes it, or in exponent form
// where that line's ten columns cannot hold it.
std::string FailedValueText(double value) {
  std::string text = ReportedValueText(value);
  // Asterisks mark a number too wide for its field: 1234567 with four decimals needs twelve
  // columns, so it is written as 1.2346E+06 instead.
  if (text.find('*') != std::string::npos)
    text = std::string(TrimBlanks(IDoubleToString(value, "(ES12.4)")));
  return text;
}

}  // namespace

std::string FailedStepText(const SpecialAnalysisTexts& texts, const FailedSpecialStep& step) {
  // FailedStepsSummary cuts off the first letter of this text and puts " s" in its place, so it
  // has to go on starting with "Step". The status message is appended as it comes, with no
  // separator added here.
  std::string text = "Step " + StepNumberText(step.Step) + " (" + std::string(texts.ValueName) +
                     " " + FailedValueText(step.Value) + std::string(texts.ValueUnit) + ")";
  // A step with no status never reached the solver.
  text += step.Status == kRunStatusNone ? ": The step could not be analysed."
                                        : RunStatusText(step.Status);
  return text;
}

std::string FailedStepsStatusText(const SpecialAnalysisTexts& texts,
                                  std::span<const FailedSpecialStep> failed) {
  // The field shows a dozen lines at once: older failures are summed up.
  constexpr std::size_t kShownSteps = 8;
  std::string text(texts.PleaseWait);
  text += "\r\n\r\n";
  // The comparison keeps the unsigned subtraction from wrapping when there are fewer than eight
  // failures. With 11 failures `first` is 3: one line sums up three earlier steps and the last
  // eight are named.
  const std::size_t first = failed.size() > kShownSteps ? failed.size() - kShownSteps : 0;
  if (first > 0) {
    text += std::to_string(first) + (first == 1 ? " earlier step" : " earlier steps") +
            " failed as well.\r\n";
  }
  for (std::size_t i = first; i < failed.size(); ++i) {
    text += FailedStepText(texts, failed[i]);
    if (i + 1 < failed.size()) text += "\r\n";
  }
  return text;
}

// Walks the failures once, from i to the end j of each group. This relies on outcome.Failed being
// in step order, as NoteFailedStep appends them during the run.
std::vector<RunSummaryLine> FailedStepsSummary(std::string_view name,
                                               const SpecialAnalysisOutcome& outcome) {
  const std::span<const FailedSpecialStep> failed = outcome.Failed;
  // Only the value's name and unit are filled in, the two fields FailedStepText reads. They are
  // views into the strings of `outcome`, which outlives this local.
  SpecialAnalysisTexts texts;
  texts.ValueName = outcome.ValueName;
  texts.ValueUnit = outcome.ValueUnit;
  const auto stepsLine = [&](std::string text, std::size_t steps) {
    return FailedStepsLine(std::string(name), static_cast<int>(steps), std::move(text));
  };
  // The summary holds 2048 characters for the whole run: scattered
  // failures are named up to a few lines, the rest counted.
  constexpr std::size_t kNamedLines = 5;
  std::vector<RunSummaryLine> lines;
  for (std::size_t i = 0; i < failed.size();) {
    // Tested before the next group is formed, so the counting line appears only when failures
    // remain: exactly five groups give five lines and no sixth. It counts single steps, not
    // groups.
    if (lines.size() == kNamedLines) {
      lines.push_back(stepsLine(MoreStepsFailedText(name, static_cast<int>(failed.size() - i)),
                                failed.size() - i));
      break;
    }
    std::size_t j = i;
    // A gap in the step numbers or a change of status ends the group. Failures at steps 3, 4, 5
    // and 9 with one status become "steps 3 to 5" and "step 9".
    while (j + 1 < failed.size() && failed[j + 1].Step == failed[j].Step + 1 &&
           failed[j + 1].Status == failed[i].Status)
      ++j;
    const FailedSpecialStep& a = failed[i];
    const FailedSpecialStep& b = failed[j];
    std::string line(name);
    if (i == j) {
      line += " s" + FailedStepText(texts, a).substr(1);  // "step", within the sentence
    } else {
      line += " steps " + StepNumberText(a.Step) + " to " + StepNumberText(b.Step) + " (" +
              std::string(texts.ValueName) + " " + FailedValueText(a.Value) + " to " +
              FailedValueText(b.Value) + std::string(texts.ValueUnit) + ")";
      line += a.Status == kRunStatusNone ? ": The steps could not be analysed."
                                         : RunStatusText(a.Status);
    }
    // The step counts of the lines, the counting line included, add up to failed.size(), so a
    // caller that leaves lines out can still count what they stood for.
    lines.push_back(stepsLine(std::move(line), j - i + 1));
    i = j + 1;
  }
  return lines;
}

void NoteFailedStep(const SpecialAnalysisTexts& texts, const FailedSpecialStep& step,
                    SpecialAnalysisOutcome& outcome, RunObserver& observer) {
  outcome.Failed.push_back(step);
  // Kept as strings in the outcome because FailedStepsSummary is not given the analysis's texts.
  outcome.ValueName = texts.ValueName;
  outcome.ValueUnit = texts.ValueUnit;
  // The step is appended first, so the status text, rebuilt from the list each time, already names
  // it.
  observer.ShowStatus(FailedStepsStatusText(texts, outcome.Failed));
}

std::string SteppedVerdictText(const SpecialAnalysisTexts& texts, bool reported,
                               const StepTable<double>& values, int last, int reportedStep,
                               int lastConverged, int failedSteps) {
  // The entry at `last` holds the reported step's value even when later steps failed, since the
  // loop carries it forward.
  std::string text = ReportedValueLine(texts.FinalSentence, texts, reported, values, last);
  if (!reported || failedSteps < 1) return text;
  // The two step numbers differ only under UnbrokenOnly. If steps 1 to 9 converge, 10 fails and 11
  // converges, the value is that of step 9 while lastConverged is at least 11, so the text says
  // "before the first failure".
  text += " (step " + StepNumberText(reportedStep) + " of " + StepNumberText(last) +
          (reportedStep == lastConverged ? ", the last converged step; "
                                         : ", the last converged step before the first failure; ") +
          StepNumberText(failedSteps) + (failedSteps == 1 ? " step failed)" : " steps failed)");
  return text;
}

// Gives back a reference, not a copy. The default pass is static and lasts for the program, but a
// pass handed in must outlive the SpecialAnalysisPasses that keeps this reference in Analyse. An
// empty function tests false and selects the default.
const SpecialAnalysisPass& PassOrDefault(const SpecialAnalysisPass& pass) {
  static const SpecialAnalysisPass standard =
      [](const SolverModelData& data, const RunNumericalOptions& options,
         LoadCaseRunResults& results, SolverProgress& progress, LoadCaseRunWorkspace& work) {
        RunSpecialAnalysisPass(data, options, results, progress, work);
      };
  return pass ? pass : standard;
}

// Needs the Options and sized Results that StartSpecialAnalysis sets up. A pass is counted whether
// it converges or not, but a step whose action never gets here is missing from Steps, which can
// then stay below StepCount. Status[0] is the single case in Data.
RunStatus SpecialAnalysisPasses::Run(RunObserver& observer, SpecialAnalysisOutcome& outcome) {
  Analyse(*Data, Options, Results, observer, Work);
  ++outcome.Steps;
  return Results.Status[0];
}

bool StartSpecialAnalysis(ModelStore& store, RunState& state, RunObserver& observer,
                          SpecialAnalysisKind kind, const SpecialAnalysisTexts& texts, int loadCase,
                          SpecialAnalysisPasses& passes, SpecialAnalysisOutcome& outcome,
                          bool barAtOne) {
  // Has to come first: PrepareSpecialAnalysis at once marks the stored results unavailable and
  // later opens the dialog, which a refused analysis must not do.
  if (!AcceptSpecialAnalysis(store, kind, texts.Title, observer)) return false;
  outcome.Ran = true;
  passes.Options = PrepareSpecialAnalysis(store, state, observer, texts, loadCase, *passes.Data,
                                          passes.Results, barAtOne);
  return true;
}

void RunSteppedSpecialAnalysis(const SpecialAnalysisTexts& texts, const SteppedRange& range,
                               const SteppedReporting& reporting, const SpecialStepAction& step,
                               const LoadCaseRunResults& results, const SteppedResultTables& tables,
                               RunObserver& observer, SpecialAnalysisOutcome& outcome) {
  const int n = range.Increments;
  // Ten increments from 0 to 2 give 11 steps at 0, 0.2 up to 2 with FromStart, and 10 steps at 0.2
  // up to 2 without it. Both end on End.
  const int last = range.FromStart ? n + 1 : n;
  bool unbroken = true;   // every step so far converged
  bool reported = false;  // a converged value has been reported
  int reportedStep = 0;   // the step whose value is reported
  int lastConverged = 0;
  outcome.StepCount = last;
  for (int k = 1; k <= last; ++k) {
    const double value = SteppedValue(range.FromStart ? k - 1 : k, n, range.Start, range.End);
    // The action must leave this pass in `results`, which RecordStepExtremes reads below when the
    // status is successful.
    const RunStatus status = step(k, value);
    tables.Status(k) = status;
    observer.SetProgress(reporting.BarCountsSteps ? k : ProgressPercent(k, n));

    const bool converged = status == kRunStatusSuccessful;
    if (converged) {
      ++outcome.ConvergedSteps;
      lastConverged = k;
    }
    // Say steps 1, 2 and 4 converge and 3 fails. Entry 3 repeats step 2's value either way; entry
    // 4 takes step 4's own value, or under UnbrokenOnly repeats step 2's again.
    if (converged && (unbroken || !reporting.UnbrokenOnly)) {
      tables.Value(k) = value;
      reported = true;
      reportedStep = k;
    } else {
      // Start is only a filler at step 1: `reported` stays false, so the texts show the no-result
      // sentence and not this number.
      tables.Value(k) = k == 1 ? range.Start : tables.Value(k - 1);
    }
    if (!converged) {
      unbroken = false;
      // Notes the value the step was run at, not the carried one that tables.Value(k) now holds.
      NoteFailedStep(texts, {k, value, status}, outcome, observer);
    }
    // Reads tables.Value(k), so it has to follow the branch that writes it.
    const std::string valueLine =
        ReportedValueLine(texts.ValueSentence, texts, reported, tables.Value, k);
    if (reporting.HighlightStatus) observer.HighlightStatus();
    observer.ShowHeading(StepMessage(texts.Name, k, valueLine));
    observer.PollEvents();

    // Extremes depend on `converged` alone. Under UnbrokenOnly a step that converges after a
    // failure therefore enters its own extremes beside a carried value.
    RecordStepExtremes(k, converged, results, reporting.HeadDeflection, tables.Deflection,
                       tables.MaxBM, tables.MaxSF, tables.MinUx, tables.MinBM, tables.MinSF);
  }
  // The failure count is the whole list in `outcome`, so the caller must pass one that holds no
  // failures from another run. With no steps to walk, `reported` is false and no table entry is
  // read.
  observer.ShowVerdict(SteppedVerdictText(texts, reported, tables.Value, last, reportedStep,
                                          lastConverged, static_cast<int>(outcome.Failed.size())));
}

}  // namespace quelmar
