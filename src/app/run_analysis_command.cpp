#include "app/run_analysis_command.h"

#include "app/analyze_observer.h"
#include "app/app_state.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include <filesystem>
#include <system_error>

#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/os_services.h"
#include "runs/standard_run.h"

namespace quelmar {

bool RunAnalysisCommand() {
  AppState& app = App();
  // A project never saved, or whose file has gone, would lose its results.
  std::error_code ec;
  if (CurrentProjectFilePath().empty() || !std::filesystem::is_regular_file(CurrentProjectFilePath(), ec)) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "Please use 'Save As' to save the analysis before running the program to keep your "
                "changes and ensure accurate results.",
                "Run Varnholt Analysis");
    return false;
  }
  AnalyzeObserver observer(app.Store->Options.UnitSystem);
  app.Run.Project = app.Paths;
  // The run changes the model (results, dates); only the save at its end
  // puts that on disk, and a failed save leaves it to be asked about.
  app.ModelChanged = true;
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
    IOsOpenDocument(KitTextFromPath(App().Run.RunLogPath));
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
  if (hooks != nullptr) hooks->OpenOutputWindow();
  return true;
}

}  // namespace quelmar
