/*
 * Turns a results text file into a workbook by running a helper program and opens the workbook on
 * success. The command writes the results file first and passes its path on; the export then asks
 * for the target, runs the helper under the wait dialog and compares the target's stamps from
 * before and after.
 */
#include "reports/export/spreadsheet_export.h"

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/os_services.h"
#include "kit/gui/child_programs.h"
#include "kit/base/cp1252.h"
#include "reports/core/results_file.h"
#include "reports/export/core/export_outcome.h"
#include "reports/export/core/export_programs.h"
#include "reports/export/export_wait.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

namespace {

constexpr const char* kWorkbookFilter = "Excel Workbook (*.xlsx)|*.xlsx|";
constexpr int kSaveFlags = kFileSave | kFileAskOverwrite | kFileFollowFolder | kFileAppendExt;
constexpr const char* kWaitText = "Please wait while the Excel spreadsheet is being created...";

}  // namespace

void ExportResultsToSpreadsheet(const std::string& resultsFile) {
  // The save chooser moves the current folder: a relative name would then
  // point elsewhere.
  std::string results;
  IOsFullPathname(resultsFile, results);

  std::string workbook;
  WSelectFile(kWorkbookFilter, kSaveFlags, workbook, "Save file");
  if (WInfoDialog(15) != 1) return;
  std::string chosen;
  IOsFullPathname(workbook, chosen);

  std::vector<std::string> args = SpreadsheetHelperArguments(IOsProgramFolder(), results, chosen);
  // With a workbook chosen for overwriting, the file exists already, so only a stamp from before
  // the run can tell a new workbook from the old one.
  FileStamp before = TakeFileStamp(chosen);
  ProgramRun run = RunProgramAndWait(args, kSpreadsheetExportTitle, kWaitText);
  bool written = WrittenSince(before, TakeFileStamp(chosen));
  // An empty text is the one sign of success; both the run's outcome and the stamp comparison feed
  // it.
  std::string problem = ExportRunProblem(run, args[0], "workbook", chosen, written);
  if (!problem.empty()) {
    WMessageBox(0, kMessageExclamation, 1, problem, kSpreadsheetExportTitle);
    return;
  }
  OpenWrittenFile("\"" + chosen + "\"");
}

DialogOutcome ExportToExcelCommand(DialogContext& ctx,
                                   const std::filesystem::path& openedProjectPath) {
  ResultsFileOutcome written =
      WriteResultsFile(ctx.Store, ctx.Units, ctx.ProjectPath, openedProjectPath);
  if (written.Status != kResultsFileWritten) {
    WMessageBox(0, kMessageExclamation, 1, written.MessageText, written.MessageTitle);
    // A failure shown to the user still ends the command as done.
    return DialogOutcome::Done();
  }
  ExportResultsToSpreadsheet(KitTextFromPath(written.File));
  return DialogOutcome::Done();
}

}  // namespace quelmar
