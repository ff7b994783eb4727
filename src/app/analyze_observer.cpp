#include "app/analyze_observer.h"

#include "app/app_state.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

void AnalyzeObserver::Apply(const AnalyzeDialogUpdate& update) {
  for (const AnalyzeDialogAction& a : update) {
    switch (a.Operation) {
      case AnalyzeDialogOperation::Load:
        WDialogLoad(kAnalyzeDialog);
        break;
      case AnalyzeDialogOperation::Select: WDialogSelect(kAnalyzeDialog); break;
      case AnalyzeDialogOperation::Show: WDialogShow(kDialogSemiModeless); break;
      case AnalyzeDialogOperation::FieldState: WDialogFieldState(a.Field, a.State); break;
      case AnalyzeDialogOperation::Colour: WDialogColour(a.Field, a.TextColour, a.BackgroundColour); break;
      case AnalyzeDialogOperation::PutText:
        if (a.Length > 0) WDialogPutString(a.Field, a.Text, a.Length);
        else WDialogPutString(a.Field, a.Text);
        break;
      case AnalyzeDialogOperation::TitleIcon: WDialogTitle(a.State); break;
    }
  }
}

void AnalyzeObserver::LoadAnalyzeDialog() { WDialogLoad(kAnalyzeDialog); }
void AnalyzeObserver::SelectAnalyzeDialog() { WDialogSelect(kAnalyzeDialog); }
void AnalyzeObserver::ShowAnalyzeDialog() {
  WDialogSelect(kAnalyzeDialog);
  WDialogShow(kDialogSemiModeless);
}
void AnalyzeObserver::SetAnalyzeTitle(std::string_view title, int icon) {
  WDialogSelect(kAnalyzeDialog);
  if (icon == kIconNone) {
    WDialogTitle(title);
  } else {
    WDialogTitle(title, icon);
  }
}
void AnalyzeObserver::SetFieldState(int field, int state) {
  WDialogSelect(kAnalyzeDialog);
  WDialogFieldState(field, state);
}
void AnalyzeObserver::SetFieldColour(int field, int textColour, int backgroundColour) {
  WDialogSelect(kAnalyzeDialog);
  WDialogColour(field, textColour, backgroundColour);
}
void AnalyzeObserver::PutText(int field, std::string_view text) {
  WDialogSelect(kAnalyzeDialog);
  WDialogPutString(field, text);
}
void AnalyzeObserver::SetProgressRange(int low, int high) {
  WDialogSelect(kAnalyzeDialog);
  WDialogRangeProgressBar(kAnalyzeProgressBar, low, high);
}
void AnalyzeObserver::SetProgress(int value) {
  WDialogSelect(kAnalyzeDialog);
  WDialogPutProgressBar(kAnalyzeProgressBar, value);
}
void AnalyzeObserver::ShowRunSummary(std::span<const RunStatus> statuses) {
  Apply(RunSummaryUpdate(statuses));
}
void AnalyzeObserver::PollEvents() {
  int kind = 0;
  WindowMessage msg;
  EventPeek(kind, msg);
}
void AnalyzeObserver::RunKindChanged(int runKind) { texts_.SetRunKind(runKind); }
void AnalyzeObserver::Beep() { IOsBeep(); }
void AnalyzeObserver::SetInputEditingEnabled(int state) {
  ProjectWindowHooks* hooks = Session().Hooks;
  if (hooks != nullptr) hooks->SetInputEditingEnabled(state);
  ReportResultsAvailable();
}
void AnalyzeObserver::ShowMessage(MessageIcon icon, std::string_view title, std::string_view text) {
  const int kitIcon = icon == MessageIcon::Stop          ? kMessageStop
                      : icon == MessageIcon::Exclamation ? kMessageExclamation
                                                         : kMessageInformation;
  WMessageBox(kMessageOk, kitIcon, 1, text, title);
}
bool AnalyzeObserver::SaveProject() { return SaveProjectTo(CurrentProjectFilePath()); }

void AnalyzeObserver::ShowLoadCaseProgress(int load_case, int iteration, int, int, double, RunStatus,
                                           int flag) {
  Apply(texts_.LoadCaseProgress(load_case, iteration, flag));
}
void AnalyzeObserver::ShowNonlinearBendingProgress(int load_case, int iteration, double relative_change,
                                                   int limit) {
  Apply(texts_.NonlinearBendingProgress(load_case, iteration, relative_change, limit));
}
void AnalyzeObserver::ShowRunningSummary(double maxDisplacement, double loadStage) {
  Apply(texts_.RunningSummary(maxDisplacement, loadStage, unitSystem_));
}

}  // namespace quelmar
