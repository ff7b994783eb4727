#include "app/run_analysis_command.h"

#include <filesystem>
#include <system_error>

#include "app/analyze_observer.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/run_log.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "app/app_state.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "results/plots/core/result_quantity.h"
#include "runs/run_checks.h"
#include "runs/standard_run.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
// The title of the standard run's own refusal.
constexpr std::string_view kRunAnalysisTitle = "Run Analysis";

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCloseBox:
      WDialogSelect(kAnalyzeDialog);
      WDialogHide();
      return DialogOutcome::Done();
    case kAnalyzeViewLogButton:
      OpenRunLog(ctx.Run.RunLogPath, "Analyze");
      return DialogOutcome::Done();
    case kAnalyzeOkButton: break;
    default: return DialogOutcome::NotHandled();
  }
  WDialogSelect(kAnalyzeDialog);
  WDialogHide();
  if (ctx.Store.ResultsAvailable != 1) return DialogOutcome::Done();
  ProjectWindowHooks* hooks = Session().Hooks;
  if (hooks != nullptr && hooks->OutputWindowOpen()) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "Quelmar Output Window is already open. Please close the output window first.",
                "Information");
    return DialogOutcome::Done();
  }
  ComputeResultAxisLevels(ctx.Store, ctx.Units);
  if (hooks != nullptr) hooks->OpenOutputWindow();
  return DialogOutcome::Done();
}

}  // namespace

DialogOutcome RunAnalysisCommand(DialogContext& ctx, int) {
  // A project never saved, or whose file has gone, would lose its results.
  std::error_code ec;
  if (ctx.ProjectPath.empty() || !std::filesystem::is_regular_file(ctx.ProjectPath, ec)) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "Please use 'Save As' to save the analysis before running the program to keep your "
                "changes and ensure accurate results.",
                "Run Varnholt Analysis");
    return DialogOutcome::Done();
  }
  AnalyzeObserver observer(ctx.Store.Options.UnitSystem);
  // A model the standard run refuses is neither analysed nor saved: the
  // file keeps every byte (its results too), and nothing of the model
  // changes.
  const RunInputCheck check = CheckStandardRunInputs(ctx.Store);
  if (!check.Valid) {
    observer.ShowMessage(MessageIcon::Stop, kRunAnalysisTitle, check.Message);
    return DialogOutcome::Done();
  }
  ctx.Run.Project = {ctx.ProjectPath, CurrentOpenedProjectPath()};
  // The run changes the model (results, dates); only the save at its end
  // puts that on disk, and a failed save leaves it to be asked about.
  App().ModelChanged = true;
  RunAllAnalyses(ctx.Store, ctx.Run, observer);
  ReportResultsAvailable();
  return DialogOutcome::Done();
}

DialogOutcome RunSpecialAnalysisAloneCommand(DialogContext& ctx, int kind) {
  AnalyzeObserver observer(ctx.Store.Options.UnitSystem);
  ctx.Run.Project = {ctx.ProjectPath, CurrentOpenedProjectPath()};
  // Its result table changes and nothing saves it.
  App().ModelChanged = true;
  RunSpecialAnalysisAlone(ctx.Store, ctx.Run, observer, kind);
  ReportResultsAvailable();
  return DialogOutcome::Done();
}

const DialogModule& AnalyzeDialog() {
  static const DialogModule module{
      .Dialog = kAnalyzeDialog,
      .Name = "Analyze",
      .Controls = {kAnalyzeOkButton, kAnalyzeViewLogButton, kAnalyzeProgressBar,
                   kAnalyzeMessageField, kAnalyzeFinalLineField, kAnalyzeFileNameField},
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
