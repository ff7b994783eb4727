#include "app/project_commands.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/program_identity.h"
#include "kit/base/cp1252.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/menus.h"
#include "kit/gui/os_services.h"
#include "kit/gui/windows.h"
#include "model/unit_table.h"
#include "results/plots/core/result_quantity.h"
#include "runs/run_observer.h"

namespace quelmar {

namespace {

constexpr std::string_view kProjectFilter = "Quelmar file (*.kvx)|*.kvx|";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kWebAddress = "https://quelmar.example";

// Yes/No/Cancel exit codes, and OK of an OK/Cancel box.
constexpr int kAnswerYes = 1;
constexpr int kAnswerNo = 2;
constexpr int kAnswerOk = 1;

ProjectWindowHooks* Hooks() { return Session().Hooks; }

void MenuState(int id, int what, int value) {
  SelectWindow(kMainWindow);
  WMenuSetState(id, what, value);
}

bool Confirmed() { return WInfoDialog(15) == 1; }

// Title and status bar after a project was written to or read from `path`.
void ShowSavedProject(const std::filesystem::path& path) {
  SetProjectTitle(path);
  ShowProjectPathInStatusBar(path);
}

bool SaveAsCommand();

// Save to a file whose mode marks it read-only: the file is left alone and
// the user may save elsewhere. True when the project was saved there.
bool OfferSaveAsForReadOnly(const std::filesystem::path& path) {
  WMessageBox(kMessageYesNo, kMessageExclamation, 1,
              "The file is read-only:\r\n" + KitTextFromPath(path) +
                  "\r\n \r\nThe project was not saved to it. Do you want to save the project "
                  "into another file with Save As?",
              TrimBlanks(kProgramName));
  if (WInfoDialog(15) != kAnswerYes) return false;
  return SaveAsCommand();
}

bool SaveCurrentProject();

void SaveCommand() {
  const std::filesystem::path path = CurrentProjectFilePath();
  if (path.empty()) {
    const std::string text =
        std::string(kProgramName) + std::string(kCrLf) + std::string(kProgramNotice) +
        std::string(kCrLf) + std::string(55, '_') + std::string(kCrLf) + " " + std::string(kCrLf) +
        "No existing file can be found. Please use Save As to save into a new file." +
        std::string(kCrLf) + " " + std::string(kCrLf) + std::string(kWebAddress);
    WMessageBox(kMessageOk, kMessageExclamation, 1, text, TrimBlanks(kProgramName));
    return;
  }
  SaveCurrentProject();
}

// Returns true when the project was written to a chosen file. A cancelled
// chooser or a failed save leaves the paths, title and recent list alone.
bool SaveAsCommand() {
  std::string name = KitTextFromPath(CurrentProjectFilePath());
  WSelectFile(kProjectFilter, kFileSave + kFileAskOverwrite + kFileFollowFolder + kFileAppendExt,
              name, "Save file as");
  if (!Confirmed()) return false;
  const std::filesystem::path chosen = AbsoluteProjectPath(PathFromKitText(name));
  if (chosen.empty() || !SaveProjectTo(chosen)) return false;
  // The name shown in headers is the file's name: the chooser moved the
  // current folder to the chosen file's folder.
  App().Paths = {chosen, chosen.filename()};
  if (Hooks() != nullptr) {
    Hooks()->RetitleOutputWindow(chosen);
    Hooks()->RefreshResultWindows();
  }
  ShowSavedProject(chosen);
  MenuState(kCmdSave, kMenuEnable, 1);
  MenuState(kCmdSaveTool, kMenuEnable, 1);
  AddRecentProject(chosen);
  return true;
}

// Saves the current project: to its file, or through Save As when it has
// none. True when it was written.
bool SaveCurrentProject() {
  const std::filesystem::path path = CurrentProjectFilePath();
  if (path.empty()) return SaveAsCommand();
  if (FileModeDeniesWriting(path)) return OfferSaveAsForReadOnly(path);
  if (!SaveProjectTo(path)) return false;
  ShowSavedProject(path);
  AddRecentProject(path);
  return true;
}

void NewProjectInformation() {
  WMessageBox(
      kMessageOk, kMessageInformation, 1,
      "A new default analysis input file for laterally loaded pile will be created.\r\n \r\n"
      "Please click the OK button to start the new analysis file.",
      "Create a new analysis file");
}

void LoadNewProject() {
  // A new project has no file: neither its title, its status bar nor its
  // runs' and reports' headers keep the previous project's name.
  App().Paths = {};
  LoadProject(kLoadNewProject, "");
}

void NewCommand() {
  // The question only when there is something to lose; Yes saves the
  // project as it stands, results included.
  if (!ConfirmDiscardChanges()) return;
  NewProjectInformation();
  LoadNewProject();
  MenuState(kCmdSave, kMenuEnable, 1);
  MenuState(kCmdSaveAs, kMenuEnable, 1);
  if (Hooks() != nullptr) Hooks()->SetInputEditingEnabled(1);
}

void OpenCommand() {
  if (!ConfirmDiscardChanges()) return;
  std::string name;
  WSelectFile(kProjectFilter, kFileFollowFolder + kFileAppendExt, name, "Open file");
  if (!Confirmed()) return;
  if (!LoadProject(kLoadProjectFile, PathFromKitText(name))) return;
  ShowSavedProject(CurrentProjectFilePath());
}

void OpenRecentCommand(int slot) {
  const std::filesystem::path path =
      PathFromKitText(ProgramRecentProjects().RecentFileList(slot).View());
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    WMessageBox(kMessageOk, kMessageExclamation, 1,
                "File no longer exists:\r" + KitTextFromPath(path), "Not found");
    return;
  }
  if (!ConfirmDiscardChanges()) return;
  LoadProject(kLoadProjectFile, path);
}

void UnlockCommand() {
  ProjectWindowHooks* hooks = Hooks();
  if (hooks != nullptr && hooks->OutputWindowOpen()) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "Quelmar Output Window is already open. Please close the output window first.",
                "Information");
    return;
  }
  WMessageBox(
      kMessageOkCancel, kMessageInformation, 1,
      "The analysis file will be unlocked and all existing results will be deleted.\r\n \r\n"
      "Please press 'OK' Button to continue or 'Cancel' button to ignore.",
      "Quelmar");
  if (WInfoDialog(15) != kAnswerOk) return;
  App().Store->ResultsAvailable = 0;
  if (hooks != nullptr) hooks->SetInputEditingEnabled(1);
  ReportResultsAvailable();
  App().ModelChanged = true;
  SaveProjectTo(CurrentProjectFilePath());  // a project without a file is not written
}

void UnitCommand(int system) {
  MenuState(kCmdSiUnits, kMenuTick, system == 1 ? 1 : 0);
  MenuState(kCmdEnglishUnits, kMenuTick, system == 1 ? 0 : 1);
  AppState& app = App();
  if (app.Store->Options.UnitSystem == system) return;
  app.Store->Options.UnitSystem = system;
  SetUnitTable(system, app.Units);
  // The charts' preset levels are in display units: the run's no longer
  // hold its values in the new ones.
  if (app.Store->ResultsAvailable == 1) ComputeResultAxisLevels(*app.Store, app.Units);
  app.ModelChanged = true;  // the unit system is saved with the project
  if (Hooks() != nullptr) {
    Hooks()->RebuildInputTree();
    Hooks()->DrawGroundProfile(0);
    Hooks()->RefreshResultWindows();
  }
}

void EndProgram() {
  if (Hooks() != nullptr) {
    Hooks()->EndProgram();
  } else {
    CloseAllWindows();
  }
}

}  // namespace

void SetProjectWindowHooks(ProjectWindowHooks* hooks) {
  Session().Hooks = hooks;
  // Plots, prints and texts the user names never replace the open project.
  SetOpenProjectQuery([] { return KitTextFromPath(CurrentProjectFilePath()); });
}

bool ConfirmDiscardChanges() {
  if (!Session().ModelLoaded || !App().ModelChanged) return true;
  WMessageBox(kMessageYesNoCancel, kMessageQuestion, 1,
              "Do you want to save the changes to the input file?", "Saving File Confirm");
  const int answer = WInfoDialog(15);
  if (answer == kAnswerNo) return true;
  if (answer != kAnswerYes) return false;
  return SaveCurrentProject();
}

bool CloseMainWindow() {
  if (!ConfirmDiscardChanges()) return false;
  EndProgram();
  return true;
}

DialogOutcome NewProjectCommand(DialogContext&, int) {
  NewCommand();
  return DialogOutcome::Done();
}
DialogOutcome NewProjectQuietCommand(DialogContext&, int) {
  LoadNewProject();
  return DialogOutcome::Done();
}
DialogOutcome OpenProjectCommand(DialogContext&, int) {
  OpenCommand();
  return DialogOutcome::Done();
}
DialogOutcome OpenRecentProjectCommand(DialogContext&, int slot) {
  OpenRecentCommand(slot);
  return DialogOutcome::Done();
}
DialogOutcome SaveProjectCommand(DialogContext&, int) {
  SaveCommand();
  return DialogOutcome::Done();
}
DialogOutcome SaveProjectAsCommand(DialogContext&, int) {
  SaveAsCommand();
  return DialogOutcome::Done();
}
DialogOutcome UnlockProjectCommand(DialogContext&, int) {
  UnlockCommand();
  return DialogOutcome::Done();
}
DialogOutcome UnitSystemCommand(DialogContext&, int system) {
  UnitCommand(system);
  return DialogOutcome::Done();
}
DialogOutcome ExitCommand(DialogContext&, int) {
  CloseMainWindow();
  return DialogOutcome::Done();
}

bool StartWithCommandLine(const std::filesystem::path& pathOrEmpty) {
  if (pathOrEmpty.empty()) return false;
  LoadProject(kLoadProjectFile, pathOrEmpty);
  return true;
}

void StartNewProject() { LoadNewProject(); }

bool OpenProjectPath(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    WMessageBox(kMessageOk, kMessageExclamation, 1,
                "File no longer exists:\r" + KitTextFromPath(path), "Not found");
    return false;
  }
  return LoadProject(kLoadProjectFile, path);
}

std::filesystem::path ProjectFilePath() { return CurrentProjectFilePath(); }
std::filesystem::path OpenedProjectPath() { return CurrentOpenedProjectPath(); }

}  // namespace quelmar
