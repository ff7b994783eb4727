#include "runs/ui/analyze_dialog_observer.h"

#include "kit/base/field_states.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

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
  WDialogPutString(kAnalyzeFileNameField, start.Heading);
  WDialogPutString(kAnalyzeFinalLineField, start.Verdict);
  WDialogPutString(kAnalyzeMessageField, start.Status);
  WDialogSelect(kAnalyzeDialog);
  WDialogShow(kDialogSemiModeless);
}
void AnalyzeDialogObserver::ShowHeading(std::string_view text) {
  WDialogSelect(kAnalyzeDialog);
  WDialogPutString(kAnalyzeFileNameField, text);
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
void AnalyzeDialogObserver::ShowRunFailures(std::span<const std::string> failures) {
  Apply(RunSummaryUpdate(statuses_, failures));
}
void AnalyzeDialogObserver::ShowSpecialStepFailures(std::span<const std::string> failures,
                                                    int failedSteps) {
  Apply(RunSummaryUpdate(statuses_, failures, failedSteps));
}
AnalyzeDialogObserver::~AnalyzeDialogObserver() { held_.PutBack(); }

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
