#pragma once
// What the analysis runs show and change outside the model store. The runs
// are core code and never touch a window: every text of the "Analyze"
// dialog, its progress bar, the event poll between the steps of a special
// analysis, the beep, the command states switched on after a good run,
// messages and the save after "Run Analysis" go through one RunObserver,
// which the main window implements with kit calls. The solver's own
// progress texts arrive through the SolverProgress base. Every call has a
// do-nothing default, so batch callers and tests override only what they
// watch.
//
// Beside the store the runs keep a little state of their own (RunState),
// which the program holds once and hands to every run.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "model/project_paths.h"
#include "kit/base/field_states.h"
#include "model/model_defaults.h"
#include "model/model_store.h"
#include "solver/run_status.h"
#include "solver/solver_progress.h"

namespace quelmar {

// Dialog 105 "Analyze" and its fields.
inline constexpr int kAnalyzeDialog = 105;
inline constexpr int kAnalyzeOkButton = 1032;
inline constexpr int kAnalyzeProgressBar = 1223;
inline constexpr int kAnalyzeMessageField = 1225;    // multi-line progress and summary text
inline constexpr int kAnalyzeFinalLineField = 1274;  // the verdict, in colour
inline constexpr int kAnalyzeFileNameField = 1530;   // "File Name: ..." or the step text
inline constexpr int kAnalyzeViewLogButton = 1582;


// Colours: red + 256 green + 65536 blue; -1 keeps the field's background.
inline constexpr int kColourBlue = 16711680;
inline constexpr int kColourRed = 255;
inline constexpr int kColourDefault = -1;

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

class RunObserver : public SolverProgress {
 public:
  // --- dialog 105 "Analyze" ---
  // Loads the dialog (a loaded dialog is only made current) and selects it.
  virtual void LoadAnalyzeDialog() {}
  virtual void SelectAnalyzeDialog() {}
  // Shows it semi-modeless: the call returns at once and the other windows
  // stay disabled while it is up.
  virtual void ShowAnalyzeDialog() {}
  virtual void SetAnalyzeTitle(std::string_view title, int icon) { (void)title, (void)icon; }
  virtual void SetFieldState(int field, int state) { (void)field, (void)state; }
  virtual void SetFieldColour(int field, int textColour, int backgroundColour) {
    (void)field, (void)textColour, (void)backgroundColour;
  }
  // Texts hold their lines separated by CR LF.
  virtual void PutText(int field, std::string_view text) { (void)field, (void)text; }
  virtual void SetProgressRange(int low, int high) { (void)low, (void)high; }
  virtual void SetProgress(int value) { (void)value; }
  // The closing summary of the standard run: one status per load case.
  virtual void ShowRunSummary(std::span<const RunStatus> statuses) { (void)statuses; }

  // One non-blocking look at the event queue between the steps of a special
  // analysis, so the windows repaint; whatever event it takes is dropped.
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

struct RunState {
  // The project the run belongs to, set by the caller before a run: the
  // interim input, log and listing files are named from its file, and the
  // "Analyze" dialog shows its shown path.
  ProjectPaths Project;
  int RunKind = kRunKindNone;
  // Counter of arc-length load steps; the runs reset it before their cases.
  int TraceStepCounter = 0;
  // The log that "View Log" opens: the project with ".DAT" after the
  // standard run and ".SRA" after a special analysis. No run writes it.
  std::filesystem::path RunLogPath = "NewFile.DAT";
  // The node p-multipliers of the last standard run (entry 0 the pile head).
  NodeTable NodePMultiplier;

  RunState() { NodePMultiplier.Fill(1.0); }
};

// Sets the run kind and tells the observer.
inline void SetRunKind(RunState& state, RunObserver& observer, int runKind) {
  state.RunKind = runKind;
  observer.RunKindChanged(runKind);
}

}  // namespace quelmar
