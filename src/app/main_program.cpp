#include "app/main_program.h"

#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/input_tree_view.h"
#include "app/kit_preferences.h"
#include "app/main_window.h"
#include "app/program_dialogs.h"
#include "app/program_identity.h"
#include "app/project_commands.h"
#include "app/start_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/program_start.h"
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
  }
  void SetResultCommandsEnabled(bool) override { UpdateResultCommandStates(); }
  void EndProgram() override {
    CloseAllWindows();
    App().ProgramEnding = true;
  }
};

MainWindowHooks& Hooks() {
  static MainWindowHooks hooks;
  return hooks;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void HandleCloseRequest(const WindowMessage& msg) {
  if (msg.win != kMainWindow) return;  // the result windows come with their own work
  // Asks whether to save a changed model first; Cancel keeps the program.
  CloseMainWindow();
}

}  // namespace

void StartProgram(const std::string& commandLinePath) {
  App().ProgramEnding = false;
  AppState& app = App();
  RecentProjects& recent = ProgramRecentProjects();
  for (int i = 1; i <= kRecentFileSlots; ++i) recent.RecentFileList(i) = RecentPath();
  recent.RecentFileCount = 0;
  // Start-up values of the settings that a new project carries over (the
  // partial factors, the stiffness option, ...), then a new project.
  ResetModelToProgramStart(*app.Store, ProgramNewProjectServices());

  OpenMainWindow();
  SetProjectWindowHooks(&Hooks());

  const std::string path = Trimmed(commandLinePath);
  if (!path.empty()) {
    StartWithCommandLine(path);
    SelectWindow(kMainWindow);
    WindowTitle(std::string(kProgramName) + "  -  " + path);
    WindowOutStatusBar(3, path);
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

int RunProgram() {
  std::string path;
  ReadCommandLineArgument(1, path);
  StartProgram(path);
  WindowMessage msg;
  int kind = 0;
  do {
    EventWait(kind, msg);
  } while (DispatchEvent(kind, msg));
  return 0;
}

}  // namespace quelmar
