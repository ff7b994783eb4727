#pragma once
// What the "Analyze" dialog (105) shows of a run's progress and of its
// outcome, as plain records: the list of dialog operations that the
// observer of the runs carries out with kit calls, in order. Building them
// needs no window.
//
// Texts hold their lines separated by CR LF.
#include <span>
#include <string>
#include <vector>

#include "runs/run_observer.h"
#include "runs/ui/analyze_dialog.h"
#include "solver/run_status.h"

namespace quelmar {

enum class AnalyzeDialogOperation {
  Load,        // load dialog 105 anew (a loaded dialog is only made current)
  Select,      // make it the current dialog
  Show,        // show it semi-modeless
  FieldState,  // Field, State
  Colour,      // Field, TextColour, BackgroundColour
  PutText,     // Field, Text (with Length > 0: its first Length characters as they are)
  TitleIcon,   // State: the title-bar icon, the caption kept
};

struct AnalyzeDialogAction {
  AnalyzeDialogOperation Operation = AnalyzeDialogOperation::Select;
  int Field = 0;
  int State = 0;
  int TextColour = 0;
  int BackgroundColour = kColourDefault;
  std::string Text;
  int Length = 0;
};

using AnalyzeDialogUpdate = std::vector<AnalyzeDialogAction>;

inline constexpr std::string_view kAllAnalysesSuccessful =
    "All analyses are successful. Open the output window to view the results.";
inline constexpr std::string_view kNotAllAnalysesSuccessful =
    "Warning: Not all analyses are successful. No results are available for viewing.Please check "
    "the inputs for the related load cases without convergence.";
// Every load case converged, but another analysis of the run gave no result.
inline constexpr std::string_view kOtherAnalysesFailed =
    "Warning: Not all analyses are successful. The load cases converged; the analysis summary "
    "names the analyses without results.";

// Every load case converged, but steps of the special analyses failed: the
// verdict counts them.
std::string SpecialStepsFailedVerdict(int failedSteps);

// The summary of field 1225 once every load case has run: " Analysis
// Summary:", an empty line, then " Load Case <c><message of its status>"
// per case, then a line per other analysis that failed and per soil
// movement that stopped, in at most 2048 characters. No line is cut: where
// they do not all fit, whole lines are left out and counted on a line of
// their own ("Load Cases 45 to 100 are not listed for lack of room: 55
// successful, 1 failed.", "Pushover: 12 more steps failed.", "Soil
// movement of Load Cases 7 to 100 is not listed for lack of room: 94 did
// not settle."), so that every verdict stays in the text, listed or
// counted.
std::string RunSummaryText(std::span<const RunStatus> statuses,
                           std::span<const RunSummaryLine> failures = {});

// The closing state of the dialog after the standard run: shown again, the
// summary in 1225, the progress bar hidden, "OK" enabled, and the final
// line in blue when every case succeeded, no other analysis failed and no
// special-analysis step failed, else a warning in red.
AnalyzeDialogUpdate RunSummaryUpdate(std::span<const RunStatus> statuses,
                                     std::span<const RunSummaryLine> failures = {},
                                     int failedSpecialSteps = 0);

// The progress texts while a run works. They keep what a call leaves for
// the next (the run kind; the second line of the bending progress).
class AnalyzeProgressTexts {
 public:
  // 1 the standard run, 2 a special analysis (RunObserver::RunKindChanged).
  void SetRunKind(int runKind) { runKind_ = runKind; }
  int RunKind() const { return runKind_; }

  // One load case analysed (iteration below 2) or a soil-movement iteration
  // under way; `flag` 1 shows the iteration in field 1225, otherwise in the
  // final line. Nothing unless the standard run is on. Load case 1 loads
  // and shows the dialog afresh and hides "View Log".
  AnalyzeDialogUpdate LoadCaseProgress(int loadCase, int iteration, int flag);

  // One outer iteration of the nonlinear bending stiffness loop, in every
  // kind of run: "Load Case", the case, and from iteration 2 on the
  // iteration, the limit and the relative change. An iteration below 2
  // shows no second line (not the last one of an earlier case).
  AnalyzeDialogUpdate NonlinearBendingProgress(int loadCase, int iteration, double relativeChange,
                                               int limit);

  // The largest displacement (m, shown in mm in SI units and in inches
  // otherwise) and the load stage of a load-stage loop, in the final line.
  // Nothing unless the standard run is on.
  AnalyzeDialogUpdate RunningSummary(double maxDisplacement, double loadStage, int unitSystem);

 private:
  int runKind_ = kRunKindNone;
  std::string bendingSecondLine_;
};

// The message lines that input checks leave for the "Analyze" dialog: 256
// characters each, label TAB message; Count lines in use.
struct AnalyzeMessageLines {
  std::vector<std::string> Lines;
  int Count = 0;
};

// An input check's or an outcome's two lines with their remedy in field 1225
// (red, or blue for a successful analysis), shown in dialog 105. A check code
// 21..28 wins over the outcome; a code without a text is left out. The two
// lines become lines Count + 1 and Count + 2 of `lines`.
AnalyzeDialogUpdate InputCheckWithRemediesUpdate(int checkCode, int outcomeCode,
                                                 AnalyzeMessageLines& lines);

}  // namespace quelmar
