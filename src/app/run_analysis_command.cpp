#include "app/run_analysis_command.h"

#include "app/analyze_observer.h"
#include "app/app_state.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/os_services.h"
#include "results/plots/core/result_quantity.h"
#include "runs/standard_run.h"

namespace quelmar {

bool RunAnalysisCommand() {
  AppState& app = App();
  // A project never saved, or whose file has gone, would lose its results.
  if (!IOsExists(CurrentProjectFilePath())) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "Please use 'Save As' to save the analysis before running the program to keep your "
                "changes and ensure accurate results.",
                "Run Varnholt Analysis");
    return false;
  }
  AnalyzeObserver observer(app.Store->Options.UnitSystem);
  RunAllAnalyses(*app.Store, app.Run, observer);
  ReportResultsAvailable();
  return true;
}

bool HandleAnalyzeDialogButton(int buttonId) {
  constexpr int kCloseBox = 2;
  if (buttonId == kCloseBox) {
    WDialogSelect(kAnalyzeDialog);
    WDialogHide();
    return true;
  }
  if (buttonId == kAnalyzeViewLogButton) {
    IOsOpenDocument(App().Run.RunLogPath.string());
    return true;
  }
  if (buttonId != kAnalyzeOkButton) return false;
  WDialogSelect(kAnalyzeDialog);
  WDialogHide();
  if (App().Store->ResultsAvailable != 1) return true;
  ProjectWindowHooks* hooks = Session().Hooks;
  if (hooks != nullptr && hooks->OutputWindowOpen()) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "Quelmar Output Window is already open. Please close the output window first.",
                "Information");
    return true;
  }
  ComputeResultAxisLevels(*App().Store, App().Units);
  if (hooks != nullptr) hooks->OpenOutputWindow();
  return true;
}

}  // namespace quelmar
