#pragma once
// The frame the four special analyses share (strength reduction, pushover,
// pile length variation, pile-head stiffness matrix): each repeats a full
// analysis of one load case N times while it steps one parameter, shows its
// progress in the "Analyze" dialog, polls the event queue between steps and
// keeps a table of results per step. Only converged steps give results:
// a step that fails carries the previous step's reported value and extremes
// forward (the start value and zeros at step 1), and when no step converged
// the closing text says so instead of naming the start value. A failed step
// is never passed over in silence: the dialog names it with its status as
// it fails, and the closing text says which step the reported value is.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "runs/load_case_runs.h"
#include "runs/run_checks.h"
#include "runs/run_observer.h"
#include "solver/solver_model.h"

namespace quelmar {

// The analysis of one step. Every analysis calls RunSpecialAnalysisPass
// unless it is handed another function (tests script failures with it).
using SpecialAnalysisPass = std::function<void(
    const SolverModelData& data, const RunNumericalOptions& options, LoadCaseRunResults& results,
    SolverProgress& progress, LoadCaseRunWorkspace& work)>;

// A step that did not converge: its number, the value it stepped to and
// its status (kRunStatusNone: it could not be analysed).
struct FailedSpecialStep {
  int Step = 0;
  double Value = 0.0;
  RunStatus Status = kRunStatusNone;
};

struct SpecialAnalysisOutcome {
  bool Ran = false;                       // false: refused before it started
  int Steps = 0;                          // passes made
  int ConvergedSteps = 0;                 // passes with status 107
  int StepCount = 0;                      // the steps the analysis walks
  std::vector<FailedSpecialStep> Failed;  // in step order
  // What the failed steps' values are, for the closing summary.
  std::string ValueName, ValueUnit;
};

// The texts of one analysis in the dialog.
struct SpecialAnalysisTexts {
  std::string_view Title;
  int Icon = kIconNone;
  std::string_view PleaseWait;        // the status text
  std::string_view Name;              // after "Calculating....."
  std::string_view ValueSentence;     // before the reported value of a step
  std::string_view FinalSentence;     // the verdict, before the final value
  std::string_view NoResultSentence;  // in place of both while no step has converged
  std::string_view ValueName;         // what a step's value is ("load multiplier")
  std::string_view ValueUnit;         // after the value, with its blank (" m"); none for factors
};

// "Step <k> (<value name> <value>)" and the message of its status, as the
// dialog names a failed step.
std::string FailedStepText(const SpecialAnalysisTexts& texts, const FailedSpecialStep& step);

// The status text of a run whose steps failed: the please-wait text, an
// empty line and the failed steps, the latest last (the earliest summed up
// in one line when there are many).
std::string FailedStepsStatusText(const SpecialAnalysisTexts& texts,
                                  std::span<const FailedSpecialStep> failed);

// The failed steps of a whole run for its closing summary, one line per run
// of neighbouring steps with the same status: "<Name> step(s) ..."; past
// five such lines the remaining steps are counted in one. Each line carries
// the number of steps it stands for.
std::vector<RunSummaryLine> FailedStepsSummary(std::string_view name,
                                               const SpecialAnalysisOutcome& outcome);

// Records a failed step in `outcome` and shows the failures so far in the
// dialog's status text.
void NoteFailedStep(const SpecialAnalysisTexts& texts, const FailedSpecialStep& step,
                    SpecialAnalysisOutcome& outcome, RunObserver& observer);

// Empties the table of an analysis that a run did not carry out (its switch
// off, or its input refused): no status, no value, no steps, so that neither
// its windows nor the project file saved after the run show the table of an
// earlier run, perhaps of another model.
void ClearSpecialAnalysisResults(ModelStore& store, SpecialAnalysisKind kind);

// ----- pieces of the frame, shared by the analyses -----

// Checks the settings; on refusal shows the message (stop box titled with
// the analysis's title) and returns false, changing nothing.
bool AcceptSpecialAnalysis(const ModelStore& store, SpecialAnalysisKind kind,
                           std::string_view title, RunObserver& observer);

// Makes case `loadCase` of `data` its only case (entry 1, count 1).
void SelectSingleLoadCase(SolverModelData& data, int loadCase);

// Builds the solver input of the model's pile for the selected load case as
// the single case, with its design-approach load factor.
void BuildSpecialAnalysisData(const ModelStore& store, int loadCase, SolverModelData& data);

// The pile-head actions of case 1 as prepared (vertical load, the first and
// second head values), which pushover and stiffness steps scale: every step
// scales these, not the previous step's.
struct HeadActions {
  double Vertical = 0.0;
  double Value1 = 0.0;
  double Value2 = 0.0;
};
HeadActions HeadActionsOf(const SolverModelData& data);
void ScaleHeadActions(SolverModelData& data, const HeadActions& prepared, double factor);

// SoilDataSource := 1 without a CPT sounding chosen for the analysis, else 0.
void SetSoilDataSource(ModelStore& store);

// Writes the interim input file of `data` beside the project (nothing for a
// project without a file); a failed write is reported through the observer
// and the run goes on.
void WriteInterimInputFile(const ModelStore& store, const RunState& state,
                           const SolverModelData& data, RunObserver& observer);

// The frame's start after the solver input: RunLogPath (".SRA"), the title
// block's date, the dialog (progress bar shown, "View Log" hidden, "OK"
// disabled, title and icon, "File Name: ...", please-wait text, shown; the
// progress bar at 1 when barAtOne), then RunKind 2 and the arc-length step
// counter reset.
void OpenSpecialAnalysisDialog(ModelStore& store, RunState& state, RunObserver& observer,
                               const SpecialAnalysisTexts& texts, bool barAtOne = false);

// The start every analysis on the model's own pile shares: no results
// available, the solver input of `loadCase` as the single case, the soil data
// source, the interim input file, the dialog, and the results sized for that
// input. Returns the numerical options of the passes.
RunNumericalOptions PrepareSpecialAnalysis(ModelStore& store, RunState& state,
                                           RunObserver& observer, const SpecialAnalysisTexts& texts,
                                           int loadCase, SolverModelData& data,
                                           LoadCaseRunResults& results, bool barAtOne = false);

// The value of step k of N between a start value a (step 0) and an end
// value b (step N): k (b - a), divided by N, plus a.
double SteppedValue(int k, int n, double a, double b);

// Progress bar position of step k of N on 0..100: k x 100 / N.
int ProgressPercent(int k, int n);

// Step number and reported value as the texts show them, without blanks.
std::string StepNumberText(int k);
std::string ReportedValueText(double value);

// "Calculating.....<name>", CR LF, "Calculation step of <k>", CR LF, and the
// value line.
std::string StepMessage(std::string_view name, int k, std::string_view valueLine);

// Signed extremes of deflection, bending moment and shear force over the
// nodes of case 1 of a pass, and the deflection of the head node.
struct StepExtremes {
  double MaxUx = 0.0, MinUx = 0.0, MaxBM = 0.0, MinBM = 0.0, MaxSF = 0.0, MinSF = 0.0;
  double TopUx = 0.0;
};
StepExtremes ExtremesOfPass(const LoadCaseRunResults& results);

// Step k's entries of the six extreme tables: the extremes of the pass when
// it converged, else the previous step's (zeros at step 1). `deflection`
// takes the head deflection when headDeflection is set, else the largest.
void RecordStepExtremes(int k, bool converged, const LoadCaseRunResults& results,
                        bool headDeflection, StepTable<double>& deflection,
                        StepTable<double>& maxBM, StepTable<double>& maxSF,
                        StepTable<double>& minUx, StepTable<double>& minBM,
                        StepTable<double>& minSF);

// `sentence` followed by the value reported at step k once a step has
// reported one, else the analysis's no-result sentence (the table is then
// not read).
std::string ReportedValueLine(std::string_view sentence, const SpecialAnalysisTexts& texts,
                              bool reported, const StepTable<double>& values, int k);

// The closing verdict of a stepped analysis: the final value line, and when
// steps failed, which step the value is ("(step 9 of 15, the last converged
// step; 6 steps failed)"). `reportedStep` is the step whose value is
// reported (0: none), `lastConverged` the last step that converged.
std::string SteppedVerdictText(const SpecialAnalysisTexts& texts, bool reported,
                               const StepTable<double>& values, int last, int reportedStep,
                               int lastConverged, int failedSteps);

// The pass to use: `pass` when given, else RunSpecialAnalysisPass.
const SpecialAnalysisPass& PassOrDefault(const SpecialAnalysisPass& pass);

// ----- the passes and the stepped frame -----

// The solver input, workspace and results of an analysis's passes, and the
// pass that analyses them.
struct SpecialAnalysisPasses {
  explicit SpecialAnalysisPasses(const SpecialAnalysisPass& pass) : Analyse(PassOrDefault(pass)) {}
  std::unique_ptr<SolverModelData> Data = std::make_unique<SolverModelData>();
  LoadCaseRunWorkspace Work;
  LoadCaseRunResults Results;
  RunNumericalOptions Options;
  const SpecialAnalysisPass& Analyse;

  // One pass over Data, counted in `outcome`; the status of its case.
  RunStatus Run(RunObserver& observer, SpecialAnalysisOutcome& outcome);
};

// The start of an analysis on the model's own pile: the settings accepted
// (outcome.Ran), then PrepareSpecialAnalysis of `loadCase` into `passes`.
// False, with nothing changed, when the settings are refused.
bool StartSpecialAnalysis(ModelStore& store, RunState& state, RunObserver& observer,
                          SpecialAnalysisKind kind, const SpecialAnalysisTexts& texts, int loadCase,
                          SpecialAnalysisPasses& passes, SpecialAnalysisOutcome& outcome,
                          bool barAtOne = false);

// The values a stepped analysis walks: Increments equal increments from
// Start (increment 0) to End. The first step takes Start itself when
// FromStart (Increments + 1 steps), else the value one increment on
// (Increments steps).
struct SteppedRange {
  int Increments = 0;
  double Start = 0.0;
  double End = 0.0;
  bool FromStart = false;
};

// The entries a stepped analysis writes per step: the pass's status, the
// value it reports and the six extremes (Deflection: see HeadDeflection).
struct SteppedResultTables {
  StepTable<int>& Status;
  StepTable<double>& Value;
  StepTable<double>& Deflection;
  StepTable<double>& MaxBM;
  StepTable<double>& MaxSF;
  StepTable<double>& MinUx;
  StepTable<double>& MinBM;
  StepTable<double>& MinSF;
};

// Where the stepped analyses differ in what they report.
struct SteppedReporting {
  // A converged step reports its value only while every step before it
  // converged too.
  bool UnbrokenOnly = false;
  // The deflection entry is the head's, not the largest.
  bool HeadDeflection = false;
  // The status text is highlighted before every step's message.
  bool HighlightStatus = false;
  // The progress bar counts steps (its range set by the caller), rather
  // than running 0..100.
  bool BarCountsSteps = false;
};

// Step k at its value: sets up and runs the step's pass and gives its
// status (kRunStatusNone: the step could not be analysed).
using SpecialStepAction = std::function<RunStatus(int k, double value)>;

// The step loop the analyses that report one value share: for every step
// the action, its status, the progress, the reported value (the step's own
// when it converged, else the previous step's, Start at step 1), the
// dialog's message, an event poll and the extremes of `results`; then the
// closing verdict. Converged steps are counted in `outcome`; failed ones
// are noted there and named in the dialog as they fail.
void RunSteppedSpecialAnalysis(const SpecialAnalysisTexts& texts, const SteppedRange& range,
                               const SteppedReporting& reporting, const SpecialStepAction& step,
                               const LoadCaseRunResults& results, const SteppedResultTables& tables,
                               RunObserver& observer, SpecialAnalysisOutcome& outcome);

}  // namespace quelmar
