#include "runs/ui/analyze_dialog_observer.h"

#include "kit/base/field_states.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/base/fitted_text.h"

namespace quelmar {

namespace {

constexpr std::string_view kFileNameLead = "File Name: ";

// Each line of the heading ends inside its box: a longer one is cut with
// "…", a project's path at its start so that the file's name stays, any
// other line at its end. The step texts of the special analyses take
// several lines, each measured on its own.
void PutHeading(std::string_view text) {
  const auto width = [](std::string_view t) {
    return double(WDialogTextWidth(kAnalyzeFileNameField, t));
  };
  const double room = WDialogTextRoom(kAnalyzeFileNameField);
  std::string shown;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find("\r\n", start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? end : end - start);
    const std::string_view drawn = TrimTrailingBlanks(line);  // as the field shows it
    if (width(drawn) <= room) {
      shown += line;
    } else {
      const bool path = drawn.substr(0, kFileNameLead.size()) == kFileNameLead;
      shown +=
          FitTextToRoom(drawn, room, width, path ? int(kFileNameLead.size()) : -1, kEllipsisMark);
    }
    if (end == std::string_view::npos) break;
    shown += "\r\n";
    start = end + 2;
  }
  WDialogPutString(kAnalyzeFileNameField, shown);
}

}  // namespace

void AnalyzeDialogObserver::Apply(const AnalyzeDialogUpdate& update) {
  for (const AnalyzeDialogAction& a : update) {
    switch (a.Operation) {
      case AnalyzeDialogOperation::Load: WDialogLoad(kAnalyzeDialog); break;
      case AnalyzeDialogOperation::Select: WDialogSelect(kAnalyzeDialog); break;
      case AnalyzeDialogOperation::Show: WDialogShow(kDialogSemiModeless); break;
      case AnalyzeDialogOperation::FieldState: WDialogFieldState(a.Field, a.State); break;
      case AnalyzeDialogOperation::Colour:
        WDialogColour(a.Field, a.TextColour, a.BackgroundColour);
        break;
      case AnalyzeDialogOperation::PutText:
        if (a.Length > 0) {
          WDialogPutString(a.Field, a.Text, a.Length);
        } else {
          WDialogPutString(a.Field, a.Text);
        }
        break;
      case AnalyzeDialogOperation::TitleIcon: WDialogTitle(a.State); break;
    }
  }
}

void AnalyzeDialogObserver::StartProgress(const RunProgressStart& start) {
  WDialogLoad(kAnalyzeDialog);
  if (start.RangeHigh > start.RangeLow) {
    WDialogRangeProgressBar(kAnalyzeProgressBar, start.RangeLow, start.RangeHigh);
  }
  // The bar is set either way: an earlier run may have left it otherwise.
  WDialogFieldState(kAnalyzeProgressBar, start.CountsSteps ? kFieldEnabled : kFieldHidden);
  WDialogFieldState(kAnalyzeViewLogButton, kFieldHidden);
  WDialogFieldState(kAnalyzeOkButton, kFieldDisabled);
  if (start.Icon == kIconNone) {
    WDialogTitle(start.Title);
  } else {
    WDialogTitle(start.Title, start.Icon);
  }
  PutHeading(start.Heading);
  WDialogPutString(kAnalyzeFinalLineField, start.Verdict);
  WDialogPutString(kAnalyzeMessageField, start.Status);
  WDialogSelect(kAnalyzeDialog);
  WDialogShow(kDialogSemiModeless);
}
void AnalyzeDialogObserver::ShowHeading(std::string_view text) {
  WDialogSelect(kAnalyzeDialog);
  PutHeading(text);
}
void AnalyzeDialogObserver::ShowStatus(std::string_view text) {
  WDialogSelect(kAnalyzeDialog);
  WDialogPutString(kAnalyzeMessageField, text);
}
void AnalyzeDialogObserver::HighlightStatus() {
  WDialogSelect(kAnalyzeDialog);
  WDialogColour(kAnalyzeMessageField, kColourBlue, kColourDefault);
}
void AnalyzeDialogObserver::ShowVerdict(std::string_view text) {
  WDialogSelect(kAnalyzeDialog);
  WDialogPutString(kAnalyzeFinalLineField, text);
}
void AnalyzeDialogObserver::SetProgress(int value) {
  WDialogSelect(kAnalyzeDialog);
  WDialogPutProgressBar(kAnalyzeProgressBar, value);
}
void AnalyzeDialogObserver::ShowRunSummary(std::span<const RunStatus> statuses) {
  statuses_.assign(statuses.begin(), statuses.end());
  Apply(RunSummaryUpdate(statuses));
}
void AnalyzeDialogObserver::ShowRunFailures(std::span<const RunSummaryLine> failures) {
  Apply(RunSummaryUpdate(statuses_, failures));
}
void AnalyzeDialogObserver::ShowSpecialStepFailures(std::span<const RunSummaryLine> failures,
                                                    int failedSteps) {
  Apply(RunSummaryUpdate(statuses_, failures, failedSteps));
}
AnalyzeDialogObserver::~AnalyzeDialogObserver() {
  // What the user did since the run's last poll (during its last steps and
  // its save) is still pending in the window system: taken now, it is
  // dropped or held like the rest, not delivered to the summary.
  PollEvents();
  held_.PutBack();
}

void AnalyzeDialogObserver::PollEvents() {
  // The window system gets its turn only once the kit's queue is empty, so
  // whatever stands in it is taken (and held) first; a poll that stopped at
  // the first queued event would draw nothing while any waited. The bound
  // keeps a source that raises events at every turn from holding the run.
  constexpr int kMostEventsPerPoll = 64;
  for (int i = 0; i < kMostEventsPerPoll; ++i) {
    int kind = 0;
    WindowMessage msg;
    EventPeek(kind, msg);
    if (kind < 0) return;
    held_.Hold(kind, msg);
  }
}
void AnalyzeDialogObserver::RunKindChanged(int runKind) { texts_.SetRunKind(runKind); }
void AnalyzeDialogObserver::Beep() { IOsBeep(); }
void AnalyzeDialogObserver::ShowMessage(MessageIcon icon, std::string_view title,
                                        std::string_view text) {
  // A key pressed during the run and still pending would reach the box
  // and close it unread: it is taken first.
  PollEvents();
  const int kitIcon = icon == MessageIcon::Stop          ? kMessageStop
                      : icon == MessageIcon::Exclamation ? kMessageExclamation
                                                         : kMessageInformation;
  WMessageBox(kMessageOk, kitIcon, 1, text, title);
}

void AnalyzeDialogObserver::ShowLoadCaseProgress(int load_case, int iteration, int, int, double,
                                                 RunStatus, int flag) {
  Apply(texts_.LoadCaseProgress(load_case, iteration, flag));
}
void AnalyzeDialogObserver::ShowNonlinearBendingProgress(int load_case, int iteration,
                                                         double relative_change, int limit) {
  Apply(texts_.NonlinearBendingProgress(load_case, iteration, relative_change, limit));
}
void AnalyzeDialogObserver::ShowRunningSummary(double maxDisplacement, double loadStage) {
  Apply(texts_.RunningSummary(maxDisplacement, loadStage, unitSystem_));
}

}  // namespace quelmar
