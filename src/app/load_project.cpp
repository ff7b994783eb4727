#include "app/load_project.h"

#include <array>
#include <span>
#include <string>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "results/plots/core/result_quantity.h"
#include "app/kit_preferences.h"
#include "app/program_identity.h"
#include "app/event_routers.h"
#include "app/project_commands.h"
#include "input/loads/load_case_page.h"
#include "input/options/analysis_options_dialog.h"
#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/base/safe_save.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/menus.h"
#include "kit/gui/os_services.h"
#include "kit/gui/windows.h"
#include "model/pile_mesh.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "model/unit_table.h"
#include "ui/picked_model_object.h"

namespace quelmar {

namespace {

constexpr std::string_view kContactLine =
    "Support and updates: support@quelmar.example, https://quelmar.example";

void ShowFileMessage(ProjectFileMessage message, std::string_view reason) {
  if (message == ProjectFileMessage::kNone) return;
  const ProjectFileMessageBox box =
      ComposeProjectFileMessage(message, kProgramName, kProgramNotice, kContactLine, reason);
  WMessageBox(kMessageOk, box.Icon, 1, box.Text, box.Title);
}

// Total thickness of the layers whose material set is the null material
// (PyModelId 1), in layer order.
double NullMaterialThickness(const ModelStore& store) {
  double total = 0.0;
  for (int i = 1; i <= store.Layers.Count; ++i) {
    const SoilLayer& layer = store.Layers(i);
    if (layer.MaterialSet < 1 || layer.MaterialSet > PyMaterialSetTable::kCapacity) continue;
    if (PyModelIdOf(store.MaterialSets(layer.MaterialSet).Parameters) == 1)
      total += layer.Thickness;
  }
  return total;
}

void MenuState(int id, int what, int value) {
  SelectWindow(kMainWindow);
  WMenuSetState(id, what, value);
}

std::string TitleStart() { return std::string(TrimBlanks(kProgramName)) + "  -  "; }

}  // namespace

ProjectSession& Session() { return App().Session; }

const std::filesystem::path& CurrentProjectFilePath() { return App().Paths.File; }
const std::filesystem::path& CurrentOpenedProjectPath() { return App().Paths.Shown; }

void SetProjectTitle(const std::filesystem::path& path) {
  SelectWindow(kMainWindow);
  WindowTitle(TitleStart() + KitTextFromPath(path));
}

void SetBracketedProjectTitle(const std::filesystem::path& path) {
  SelectWindow(kMainWindow);
  WindowTitle(TitleStart() + "[" + KitTextFromPath(path) + "]");
}

void ShowProjectPathInStatusBar(const std::filesystem::path& path) {
  SelectWindow(kMainWindow);
  WindowOutStatusBar(3, KitTextFromPath(path));
}

void ReportResultsAvailable() {
  if (Session().Hooks != nullptr)
    Session().Hooks->SetResultCommandsEnabled(App().Store->ResultsAvailable == 1);
}

void UpdateRecentFilesMenu() {
  KitPreferences preferences;
  RecentProjects& recent = ProgramRecentProjects();
  ReadRecentFiles(recent, preferences);
  for (const RecentFileMenuItem& item : RecentFilesMenuItems(recent)) {
    SelectWindow(kMainWindow);
    WMenuSetString(item.CommandId, item.Text);
    WMenuSetState(item.CommandId, kMenuEnable, 1);
  }
}

void AddRecentProject(const std::filesystem::path& path) {
  KitPreferences preferences;
  AddRecentFile(ProgramRecentProjects(), preferences, KitTextFromPath(path), IOsCaseSensitive());
  UpdateRecentFilesMenu();
}

// Notes how the file at `path` is now, as this program read or wrote it.
void StampProjectFile(const std::filesystem::path& path, const ProjectFileStamp& stamp) {
  Session().StampedFile = path;
  Session().Stamp = stamp;
}

// True when `path` may be written: it is not the file this program last
// read or wrote, or that file is as it was then, or it is gone, or the user
// agrees to replace what someone else put there. The file itself is
// compared, not its name: a link to it or another name of it is the same.
bool ReplacingConfirmed(const std::filesystem::path& path) {
  const ProjectSession& session = Session();
  if (session.StampedFile.empty() || !SameFileOnDisk(path, session.StampedFile)) return true;
  const ProjectFileStamp now = StampOfFile(path);
  if (!now.Exists || now == session.Stamp) return true;
  WMessageBox(
      kMessageYesNo, kMessageExclamation, 2,
      "The file has been changed by another program since it was opened or last saved:\r\n" +
          KitTextFromPath(path) +
          "\r\n \r\nDo you want to replace it with the project as it is here?",
      "Warning");
  return WInfoDialog(15) == 1;
}

bool SaveProjectTo(const std::filesystem::path& path) {
  if (path.empty()) return false;  // a project without a file is never written
  if (FileModeDeniesWriting(path)) {
    WMessageBox(kMessageOk, kMessageStop, 1,
                "The project could not be saved to the file:\r\n" + KitTextFromPath(path) +
                    "\r\n \r\n" + std::string(kReadOnlyProjectFileReason) +
                    " Please use Save As to save the project into another file.",
                TrimBlanks(kProgramName));
    return false;
  }
  if (!ReplacingConfirmed(path)) return false;
  std::string why;
  const ProjectWriteStatus status = WriteProjectFile(path, *App().Store, &why);
  if (status == ProjectWriteStatus::kDone) {
    StampProjectFile(path, StampOfFile(path));
    App().ModelChanged = false;
    return true;
  }
  const std::string reason =
      status == ProjectWriteStatus::kCannotCreate
          ? "The file cannot be created. Please check that the folder exists and that you have the "
            "right to write there."
      : status == ProjectWriteStatus::kNotAFile
          ? "A project can only be saved to a file; nothing was written."
      : status == ProjectWriteStatus::kNotFinite
          ? "The project holds a number that no project file can keep, so nothing was written; "
            "the file on disk was left as it was."
      : status == ProjectWriteStatus::kWouldNotOpen
          ? "The project holds a value that the program could not open again, so nothing was "
            "written; the file on disk was left as it was."
          : "Writing the file failed; the file on disk was left as it was.";
  WMessageBox(kMessageOk, kMessageStop, 1,
              "The project could not be saved to the file:\r\n" + KitTextFromPath(path) +
                  "\r\n \r\n" + reason + (why.empty() ? std::string() : "\r\n(" + why + ")"),
              TrimBlanks(kProgramName));
  return false;
}

bool LoadProject(int mode, const std::filesystem::path& path) {
  AppState& app = App();
  ModelStore& store = *app.Store;
  ProjectWindowHooks* hooks = Session().Hooks;
  if (hooks != nullptr) hooks->CloseOutputWindow();
  store.ResultsAvailable = 0;
  ResetModelToDefaults(store, ProgramNewProjectServices());
  // The run dialog's node results belonged to the project before.
  app.Run.RunDialogNodes = {};

  bool read = true;
  bool needsAxisLevels = false;
  if (mode == kLoadNewProject) {
    if (hooks != nullptr) hooks->SetInputEditingEnabled(1);
    MenuState(kCmdSave, kMenuEnable, 0);
    MenuState(kCmdSaveTool, kMenuEnable, 0);
    MenuState(kCmdSaveAs, kMenuEnable, 1);
    SelectWindow(kMainWindow);
    WindowTitle(TitleStart() + "Untitled");
  } else {
    const std::filesystem::path project = AbsoluteProjectPath(path);
    // Taken before the read: a change made while it reads is noticed later.
    const ProjectFileStamp stamp = StampOfFile(project);
    const ProjectReadResult result = ReadProjectFile(project, store);
    ShowFileMessage(result.Notice, {});
    ShowFileMessage(result.Refusal, result.Reason);
    read = result.Status == ProjectReadStatus::kDone;
    needsAxisLevels = read && result.NeedsResultAxisLevels;
    if (read) {
      // The analysis options dialog is filled while a project opens, and
      // with it the mesh is made again (the file holds it only with results).
      const bool hadResults = store.ResultsAvailable == 1;
      const NodeLoadRemeshReport moved = RefreshMeshAfterOpen(store);
      // The file's loads along the pile are put on the nodes at their
      // depths; the rows that could not keep them are named.
      UnitTable units;
      SetUnitTable(store.Options.UnitSystem, units);
      const std::string movedMessage = OpenedFileNodeLoadsMessage(moved, store, units);
      if (!movedMessage.empty())
        WMessageBox(kMessageOk, kMessageExclamation, 1, movedMessage, TrimBlanks(kProgramName));
      // Results made on a mesh this version makes otherwise belong to none of
      // its nodes: they are put away, and the user is told so.
      if (hadResults && store.ResultsAvailable != 1) {
        WMessageBox(kMessageOk, kMessageInformation, 1,
                    "The results stored in the project were made on a mesh of the pile that "
                    "differs from the one made now, so they are not shown.\r\n \r\nRun the "
                    "analysis again to see the results of this pile.",
                    TrimBlanks(kProgramName));
      }
      app.Paths = {project, project};
      StampProjectFile(project, stamp);
      SetBracketedProjectTitle(project);
      if (hooks != nullptr) hooks->SetInputEditingEnabled(store.ResultsAvailable == 1 ? 2 : 1);
      KitPreferences preferences;
      AddRecentFile(ProgramRecentProjects(), preferences, KitTextFromPath(project),
                    IOsCaseSensitive());
      MenuState(kCmdSave, kMenuEnable, 1);
      MenuState(kCmdSaveTool, kMenuEnable, 1);
      MenuState(kCmdSaveAs, kMenuEnable, 1);
    } else {
      // A refused file must never be written over by a later save or run:
      // the project becomes new and untitled.
      ResetModelToDefaults(store, ProgramNewProjectServices());
      store.ResultsAvailable = 0;
      app.Paths = {};
      if (hooks != nullptr) hooks->SetInputEditingEnabled(1);
      MenuState(kCmdSave, kMenuEnable, 0);
      MenuState(kCmdSaveTool, kMenuEnable, 0);
      MenuState(kCmdSaveAs, kMenuEnable, 1);
      SelectWindow(kMainWindow);
      WindowTitle(TitleStart() + "Untitled");
    }
  }
  UpdateRecentFilesMenu();

  SetUnitTable(store.Options.UnitSystem, app.Units);
  // Files of versions 2.3 to 2.4 hold no axis levels: made from their results.
  if (needsAxisLevels) ComputeResultAxisLevels(store, app.Units);

  // Status bar: parts in proportion to the window's width so that all three
  // show on a 1366-pixel window; part 1 belongs to the views.
  SelectWindow(kMainWindow);
  const std::array<int, 3> parts = {3000, 2000, -1};
  WindowStatusBarParts(3, std::span<const int>(parts));
  WindowOutStatusBar(
      2, std::string(TrimBlanks(kProgramName)) + " " + std::string(TrimBlanks(kProgramVersion)));
  // A new project and a refused file have no path: the status bar says
  // "Untitled" as the title does.
  const bool titled = read && mode != kLoadNewProject;
  WindowOutStatusBar(3, titled ? KitTextFromPath(app.Paths.Shown) : std::string("Untitled"));
  // What was picked in the 3D view belonged to the project that was open.
  app.Settings.Get<PickedModelObject>() = {};
  InfoError();
  SelectWindow(app.MainWindowHandle);
  if (InfoError() == 0) WindowOutStatusBar(3, "");  // only once the views' pane is open

  MenuState(kCmdDefineDesignApproach, kMenuEnable,
            store.DesignApproaches.DesignApproachEnabled != 0 ? 1 : 0);
  const bool si = store.Options.UnitSystem == 1;
  MenuState(kCmdSiUnits, kMenuTick, si ? 1 : 0);
  MenuState(kCmdEnglishUnits, kMenuTick, si ? 0 : 1);

  const double nullThickness = NullMaterialThickness(store);
  store.Site.NullLayerThickness = nullThickness;
  store.Special.LengthVariationNullThickness = nullThickness;

  // The pile sections, the load cases, then the analysis options (not
  // shown, but its fill sets the mesh), before the tree.
  if (hooks != nullptr) hooks->FillInputListPages();
  {
    DialogContext ctx = ProgramDialogContext();
    FillLoadCaseListPage(ctx, 1);
    FillAnalysisOptionsDialog(ctx);
  }

  if (hooks != nullptr) {
    hooks->RebuildInputTree();
    SelectWindow(kMainWindow);
    hooks->DrawGroundProfile(0);
    hooks->RefreshModelViews();
  }
  ReportResultsAvailable();
  Session().ModelLoaded = true;
  app.ModelChanged = false;
  return read;
}

}  // namespace quelmar
