#include "app/main_program.h"

#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/input_tree_view.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/main_window.h"
#include "app/program_dialogs.h"
#include "app/program_identity.h"
#include "app/project_commands.h"
#include "app/start_dialog.h"
#include "input/pile/section_list_page.h"
#include "kit/base/cp1252.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/program_start.h"
#include "results/windows/core/output_window_texts.h"
#include "results/windows/output_window.h"
#include "views/3d/ui/model_view_3d_pane.h"
#include "views/3d/ui/results_3d_window.h"
#include "views/ground_profile_pane.h"

namespace quelmar {

namespace {

// What the project commands need the main window to bring into line.
class MainWindowHooks final : public ProjectWindowHooks {
 public:
  void SetInputEditingEnabled(int mode) override { quelmar::SetInputEditingEnabled(mode); }
  void RebuildInputTree() override { quelmar::RebuildInputTree(); }
  void DrawGroundProfile(int highlightedLayer) override {
    DialogContext ctx = ProgramDialogContext();
    DrawGroundProfilePane(ctx, highlightedLayer);
  }
  void RefreshModelViews() override {
    WDialogSelect(kMainViewTabs);
    WDialogTabState(kMainViewTabControl, kModelView3DPane, 1);
    WDialogTabState(kMainViewTabControl, kGroundProfilePane, 1);
    WDialogSelect(kModelView3DPane);
    WDialogFieldState(kModelPicture, 1);
    DialogContext ctx = ProgramDialogContext();
    ResetView3d(ctx);
  }
  void FillInputListPages() override {
    const AppState& app = App();
    FillPileSectionListPage(*app.Store, app.InputLocked || app.Store->ResultsAvailable == 1);
  }
  void SetResultCommandsEnabled(bool available) override {
    UpdateResultCommandStates();
    // The 3D results window never shows results that are gone.
    if (!available) {
      DialogContext ctx = ProgramDialogContext();
      CloseResults3dWindow(ctx);
    }
  }
  bool OutputWindowOpen() const override { return OutputWindow(App().Settings).Open != 0; }
  void OpenOutputWindow() override {
    DialogContext ctx = ProgramDialogContext();
    quelmar::OpenOutputWindow(ctx);
  }
  void CloseOutputWindow() override {
    DialogContext ctx = ProgramDialogContext();
    quelmar::CloseOutputWindow(ctx);
    CloseResults3dWindow(ctx);
  }
  void RetitleOutputWindow(const std::filesystem::path& path) override {
    quelmar::RetitleOutputWindow(App().Settings, path);
  }
  void RefreshResultWindows() override {
    DialogContext ctx = ProgramDialogContext();
    RefreshOutputWindow(ctx);
    if (Results3dWindow(ctx.Settings).Open != 0) {
      BuildResults3dSceneNow(ctx);
      RenderResults3dView(ctx);
    }
  }
  void EndProgram() override {
    CloseAllWindows();
    App().ProgramEnding = true;
  }
};

MainWindowHooks& Hooks() {
  static MainWindowHooks hooks;
  return hooks;
}

// The output window's close box: it closes, and the project is written
// when it has a file and complete results.
void CloseOutputWindowByBox() {
  DialogContext ctx = ProgramDialogContext();
  CloseOutputWindow(ctx);
  WCursorShape(0);
  const std::filesystem::path path = ProjectFilePath();
  if (SaveOnOutputWindowClose(path.string(), ctx.Store.ResultsAvailable)) SaveProjectTo(path);
}

void HandleCloseRequest(const WindowMessage& msg) {
  const OutputWindowState& output = OutputWindow(App().Settings);
  if (output.Open != 0 && msg.win == output.Handle) {
    CloseOutputWindowByBox();
    return;
  }
  const Results3dWindowState& results3d = Results3dWindow(App().Settings);
  if (results3d.Open != 0 && msg.win == results3d.Handle) {
    DialogContext ctx = ProgramDialogContext();
    CloseResults3dWindow(ctx);
    return;
  }
  if (msg.win != kMainWindow) return;
  // Asks whether to save a changed model first; Cancel keeps the program.
  CloseMainWindow();
}

}  // namespace

void StartProgram(const std::filesystem::path& commandLinePath) {
  App().ProgramEnding = false;
  AppState& app = App();
  // Blank until the preferences file is read, which happens before any
  // project joins the list.
  ProgramRecentProjects() = RecentProjects{};
  // Start-up values of the settings that a new project carries over (the
  // partial factors, the stiffness option, ...), then a new project.
  ResetModelToProgramStart(*app.Store, ProgramNewProjectServices());

  OpenMainWindow();
  SetProjectWindowHooks(&Hooks());
  OutputWindow(app.Settings).ProgramName = std::string(kProgramName);
  OutputWindow(app.Settings).ProgramVersion = std::string(kProgramVersion);
  Results3dWindow(app.Settings).ProgramName = std::string(kProgramName);

  if (!commandLinePath.empty()) {
    StartWithCommandLine(commandLinePath);
    // A refused file left an untitled project, and the window says so.
    const std::string shown =
        app.Paths.File.empty() ? "Untitled" : KitTextFromPath(app.Paths.Shown);
    SelectWindow(kMainWindow);
    WindowTitle(std::string(kProgramName) + "  -  " + shown);
    WindowOutStatusBar(3, shown);
  } else {
    OpenDialogModule(kStartDialog);
    SetUnitTable(app.Store->Options.UnitSystem, app.Units);
  }

  SelectWindow(kMainWindow);
  EnableEventKind(kEventFieldChanged, 1);
  EnableEventKind(kEventTabChanged, 1);
  EnableEventKind(kEventMouseRelease, 1);
  EnableEventKind(kEventMouseMove, 1);
}

bool DispatchEvent(int kind, const WindowMessage& msg) {
  switch (kind) {
    case kEventMenu: HandleMenuCommand(msg); break;
    case kEventClose: HandleCloseRequest(msg); break;
    default:
      // Buttons, fields, grids, tabs, exposes, resizes, the mouse and keys
      // go to the module of the event's dialog.
      RouteDialogEvent(ProgramDialogs(), kind, msg);
      break;
  }
  return !App().ProgramEnding;
}

std::string CommandLineUsage() {
  return "Usage: quelmar [PROJECT.kvx]\n"
         "Starts Quelmar with the project file PROJECT.kvx, or without one with a\n"
         "choice of a new, an existing or a recent project.\n"
         "  --help  shows this text and ends\n";
}

int RunProgram(const std::filesystem::path& commandLinePath) {
  StartProgram(commandLinePath);
  WindowMessage msg;
  int kind = 0;
  do {
    EventWait(kind, msg);
  } while (DispatchEvent(kind, msg));
  return 0;
}

}  // namespace quelmar
