/*
 * Runs a spreadsheet or document script as a child program and decides whether it really produced
 * its file. Both exports write the results text file, ask for a target, build an argument list
 * from registry settings and pass it to RunScript, which checks, starts, waits and compares file
 * stamps. An empty string from a helper means that the failure has already been shown or the user
 * cancelled, so the exports simply stop on it.
 */
#include "reports/export/script_exports.h"

#include <vector>

#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/os_services.h"
#include "kit/gui/child_programs.h"
#include "reports/core/results_file.h"
#include "reports/export/core/export_outcome.h"
#include "reports/export/core/export_programs.h"
#include "reports/export/export_wait.h"
#include "ui/open_with_desktop.h"

namespace quelmar {

namespace {

constexpr int kSaveFlags = kFileSave | kFileAskOverwrite | kFileFollowFolder | kFileAppendExt;

// The results text file of the last run, written anew; its full path, or
// empty after the failure was shown.
std::string WriteResultsFirst(DialogContext& ctx, const std::filesystem::path& openedProjectPath,
                              const char* title) {
  ResultsFileOutcome written =
      WriteResultsFile(ctx.Store, ctx.Units, ctx.ProjectPath, openedProjectPath);
  if (written.Status != kResultsFileWritten) {
    WMessageBox(0, kMessageExclamation, 1, written.MessageText,
                written.MessageTitle.empty() ? title : written.MessageTitle);
    return {};
  }
  std::string full;
  IOsFullPathname(KitTextFromPath(written.File), full);
  return full;
}

// A file chosen in the save chooser, as a full path; empty when cancelled.
std::string ChooseFile(const char* filter) {
  std::string name;
  WSelectFile(filter, kSaveFlags, name, "Save file");
  // Any value but 1 counts as cancelled, and a name the chooser may have filled in is then
  // dropped.
  if (WInfoDialog(15) != 1) return {};
  std::string full;
  IOsFullPathname(name, full);
  return full;
}

// An absent registry value is not handled here: whatever was read goes to ScriptsFolder together
// with the startup folder.
std::string ScriptsFolderSetting() {
  std::string value;
  IOsRegistryGet(kScriptsRegistryKey, kScriptsFolderValue, value);
  return ScriptsFolder(value, IOsStartupFolder());
}

std::string Interpreter(std::string_view valueName) {
  std::string value;
  IOsRegistryGet(kScriptsRegistryKey, valueName, value);
  return value;
}

// Checks, starts and follows a script; true when it wrote `file`.
bool RunScript(const std::vector<std::string>& args, std::string_view valueName,
               const std::string& file, const char* what, const char* title, const char* waitText) {
  // The first two arguments are checked before anything starts, so a list passed in must hold at
  // least two entries.
  std::string problem = ScriptSetupProblem(args[0], valueName, args[1]);
  if (!problem.empty()) {
    WMessageBox(0, kMessageExclamation, 1, problem, title);
    return false;
  }
  // The stamp has to be taken before the start: the chosen file may already exist, and an old copy
  // that a failed script left untouched would otherwise count as written.
  FileStamp before = TakeFileStamp(file);
  ProgramRun run = RunProgramAndWait(args, title, waitText);
  bool written = WrittenSince(before, TakeFileStamp(file));
  problem = ExportRunProblem(run, args[0], what, file, written);
  if (!problem.empty()) {
    WMessageBox(0, kMessageExclamation, 1, problem, title);
    return false;
  }
  return true;
}

}  // namespace

void ExportSpreadsheetViaScript(DialogContext& ctx, const std::filesystem::path& openedProjectPath,
                                std::string& workbook) {
  workbook.clear();
  std::string results = WriteResultsFirst(ctx, openedProjectPath, kScriptSpreadsheetTitle);
  if (results.empty()) return;
  workbook = ChooseFile("Excel file|*.xlsx|");
  if (workbook.empty()) return;
  // The result is not passed on, so `workbook` names the user's choice and stays set even when the
  // script fails; RunScript has shown the failure by then.
  RunSpreadsheetScript(results, workbook);
}

bool RunSpreadsheetScript(const std::string& resultsFile, const std::string& workbook) {
  std::vector<std::string> args = SpreadsheetScriptArguments(
      Interpreter(kSpreadsheetInterpreterValue), ScriptsFolderSetting(), resultsFile, workbook);
  return RunScript(args, kSpreadsheetInterpreterValue, workbook, "workbook",
                   kScriptSpreadsheetTitle,
                   "Please wait while the Excel spreadsheet is being created...");
}

void ExportDocumentViaScript(DialogContext& ctx, const std::filesystem::path& openedProjectPath) {
  // The path is only tested for emptiness: the document script gets no results file among the
  // values passed for its arguments.
  if (WriteResultsFirst(ctx, openedProjectPath, kScriptDocumentTitle).empty()) return;
  std::string document = ChooseFile("Word Document (*.docx)|*.docx|");
  if (document.empty()) return;
  // Only a run without a problem and with a changed stamp gets here; the path is quoted because it
  // may contain blanks.
  if (RunDocumentScript(document)) OpenWrittenFile("\"" + document + "\"");
}

bool RunDocumentScript(const std::string& document) {
  std::vector<std::string> args = DocumentScriptArguments(Interpreter(kDocumentInterpreterValue),
                                                          ScriptsFolderSetting(), document);
  return RunScript(args, kDocumentInterpreterValue, document, "document", kScriptDocumentTitle,
                   "Please wait while the Word document is being created...");
}

}  // namespace quelmar
