#pragma once
// What the analysis runs show and change outside the model store. The runs
// are core code and never touch a window: their progress (heading, status,
// verdict, step count, the summary per load case), the event polls that
// let the windows draw while a run works, the beep, the command states switched on
// after a good run, messages and the save after "Run Analysis" go through
// one RunObserver, which src/runs/ui turns into the "Analyze" dialog. The
// solver's own progress texts arrive through the SolverProgress base. Every
// call has a do-nothing default, so batch callers and tests override only
// what they watch.
//
// Beside the store the runs keep a little state of their own (RunState),
// which the program holds once and hands to every run.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "model/project_paths.h"
#include "model/model_defaults.h"
#include "model/model_store.h"
#include "runs/run_summary_line.h"
#include "solver/run_status.h"
#include "solver/solver_progress.h"

namespace quelmar {

// Title-bar icons of the runs (0: none is set).
inline constexpr int kIconNone = 0;
inline constexpr int kIconStandardRun = 2060;
inline constexpr int kIconStrengthReduction = 2050;
inline constexpr int kIconPushover = 2051;
inline constexpr int kIconPileHeadStiffness = 2051;

// SetInputEditingEnabled: 2 switches input editing off and the result
// menus and tabs on.
inline constexpr int kInputEditingLockedWithResults = 2;

enum class MessageIcon { Stop, Exclamation, Information };

// What a run shows as it starts.
struct RunProgressStart {
  std::string Title;
  int Icon = kIconNone;
  // Special analyses count their steps on a progress bar, from RangeLow to
  // RangeHigh when RangeHigh > RangeLow (else the display's own range).
  bool CountsSteps = false;
  int RangeLow = 0;
  int RangeHigh = 0;
  std::string Heading;
  std::string Status;
  std::string Verdict;
};

class RunObserver : public SolverProgress {
 public:
  // --- the progress of a run ---
  // A run starts: its progress display is set up afresh and shown; the call
  // returns at once and the other windows stay disabled while it is up.
  virtual void StartProgress(const RunProgressStart& start) { (void)start; }
  // The heading: the project's file name, then the text of each step.
  virtual void ShowHeading(std::string_view text) { (void)text; }
  // The status text (several lines) and its highlight (blue text).
  virtual void ShowStatus(std::string_view text) { (void)text; }
  virtual void HighlightStatus() {}
  // The one-line verdict of a special analysis.
  virtual void ShowVerdict(std::string_view text) { (void)text; }
  virtual void SetProgress(int value) { (void)value; }
  // The closing summary of the standard run: one status per load case.
  virtual void ShowRunSummary(std::span<const RunStatus> statuses) { (void)statuses; }
  // After the summary, the analyses of the same "Run Analysis" that gave no
  // result (a special analysis refused or failing at every step, a
  // load-settlement curve that could not be computed) and where the soil
  // movement of a failed load case stopped, one sentence each; called only
  // when there is one.
  virtual void ShowRunFailures(std::span<const RunSummaryLine> failures) { (void)failures; }
  // In its place when steps of the special analyses run before failed:
  // the same sentences (the failed steps among them) and how many steps
  // failed, which the closing verdict counts.
  virtual void ShowSpecialStepFailures(std::span<const RunSummaryLine> failures, int failedSteps) {
    (void)failedSteps;
    ShowRunFailures(failures);
  }

  // A non-blocking look at the event queue, so the windows repaint: between
  // the steps of a special analysis, and during the standard run at its
  // start, at each load case and a few times a second within one. The
  // events it takes wait until the run is over.
  virtual void PollEvents() {}

  // --- the program around the run ---
  // 1 the standard run, 2 a special analysis; the load-case progress texts
  // appear only while it is 1.
  virtual void RunKindChanged(int runKind) { (void)runKind; }
  virtual void Beep() {}
  virtual void SetInputEditingEnabled(int state) { (void)state; }
  virtual void ShowMessage(MessageIcon icon, std::string_view title, std::string_view text) {
    (void)icon, (void)title, (void)text;
  }
  // The kit's date text, for the date of the title block.
  virtual std::string DateText() { return FormatProjectDate(ReadLocalClock()); }
  // Saves the project after "Run Analysis"; false when the save failed (the
  // implementation has told the user).
  virtual bool SaveProject() { return true; }
};

// The kind of run in progress (RunState::RunKind).
inline constexpr int kRunKindNone = 0;
inline constexpr int kRunKindStandard = 1;
inline constexpr int kRunKindSpecial = 2;

// Per-node results (SI, entry 0 the pile head) that only the "Run" dialog's
// single-load-case analysis writes: the ultimate lateral resistance and the
// effective vertical stress. No analysis gives the bending stiffness and the
// axial force; they stay zero. The "Analysis Results" elevation profiles read
// all four.
struct RunDialogNodeResults {
  NodeTable UltimateResistance;  // kN/m
  NodeTable EffectiveStress;     // kPa
  NodeTable BendingStiffness;    // kN.m2
  NodeTable AxialForce;          // kN
};

struct RunState {
  // The project the run belongs to, set by the caller before a run: the
  // interim input, log and listing files are named from its file, and the
  // "Analyze" dialog shows its shown path.
  ProjectPaths Project;
  int RunKind = kRunKindNone;
  // The special analysis last started alone (1 strength reduction, 2
  // pushover, 3 pile length variation; 0 none): which results its closing
  // summary leads to.
  int SpecialRunKind = 0;
  // Counter of arc-length load steps; the runs reset it before their cases.
  int TraceStepCounter = 0;
  // The log that "View Log" opens: the project with ".DAT" after the
  // standard run and ".SRA" after a special analysis. No run writes it.
  std::filesystem::path RunLogPath = "NewFile.DAT";
  RunDialogNodeResults RunDialogNodes;
};

// Sets the run kind and tells the observer.
inline void SetRunKind(RunState& state, RunObserver& observer, int runKind) {
  state.RunKind = runKind;
  observer.RunKindChanged(runKind);
}

}  // namespace quelmar
