#include "app/main_program.h"

#include "app/app_state.h"
#include "app/input_tree_view.h"
#include "app/kit_preferences.h"
#include "app/main_window.h"
#include "app/program_identity.h"
#include "app/project_commands.h"
#include "app/event_routers.h"
#include "app/ground_profile_page.h"
#include "app/start_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/program_start.h"

namespace quelmar {

namespace {

bool programEnding = false;

// What the project commands need the main window to bring into line.
class MainWindowHooks final : public ProjectWindowHooks {
 public:
  void SetInputEditingEnabled(int mode) override { quelmar::SetInputEditingEnabled(mode); }
  void RebuildInputTree() override { quelmar::RebuildInputTree(); }
  void DrawGroundProfile(int highlightedLayer) override { DrawGroundProfilePage(highlightedLayer); }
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
    programEnding = true;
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

void HandleTabChanged(const WindowMessage& msg) {
  // The results plot (185) and the 3D model (276) come with their own views.
  if (msg.win == kMainViewTabs && msg.value2 == kGroundProfilePane) RedrawGroundProfilePage();
}

}  // namespace

void StartProgram(const std::string& commandLinePath) {
  programEnding = false;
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
    ShowStartDialog();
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
    case kEventButton: HandlePushButton(msg); break;
    case kEventMouseRelease: HandleMouseButton(msg); break;
    case kEventMouseMove: HandleMouseMove(msg); break;
    case kEventExpose: HandleExpose(msg); break;
    case kEventResize: HandleResize(msg); break;
    case kEventClose: HandleCloseRequest(msg); break;
    case kEventFieldChanged: HandleFieldChanged(msg); break;
    case kEventTabChanged: HandleTabChanged(msg); break;
    case kEventGrid: HandleGridEvent(msg); break;
    default:
      // Keys and mouse presses act on the 3D panes only, which come with
      // the 3D views; every other kind is ignored.
      break;
  }
  return !programEnding;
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
