#include "app/event_routers.h"

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/command_table.h"
#include "app/input_tree_view.h"
#include "app/load_project.h"
#include "app/main_window.h"
#include "app/program_dialogs.h"
#include "app/run_analysis_command.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "model/node_load_remesh.h"
#include "model/pile_mesh.h"
#include "results/windows/results_view.h"
#include "ui/picked_model_object.h"
#include "views/ground_profile_pane.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kArrowCursor = 0;

DialogHandler HandlerOf(const DialogModule& m, int kind) {
  switch (kind) {
    case kEventButton: return m.Button;
    case kEventFieldChanged: return m.Field;
    case kEventGrid: return m.Grid;
    case kEventTabChanged: return m.Tab;
    case kEventExpose:
    case kEventResize: return m.Expose;
    case kEventMousePress:
    case kEventMouseRelease:
    case kEventMouseMove: return m.Mouse;
    case kEventKey: return m.Key;
    default: return nullptr;
  }
}

// The module of `dialog` takes the event when it has a handler for the kind
// and the handler does not decline it.
bool Offer(std::span<const DialogModule* const> modules, int dialog, int kind,
           const WindowMessage& msg) {
  const DialogModule* m = FindDialogModule(modules, dialog);
  if (m == nullptr) return false;
  const DialogHandler handler = HandlerOf(*m, kind);
  if (handler == nullptr) return false;
  DialogContext ctx = ProgramDialogContext(kind);
  const DialogOutcome outcome = handler(ctx, msg);
  if (!outcome.Handled) return false;
  ApplyDialogOutcome(outcome);
  return true;
}

// A pane refreshes through its module's Expose handler, as if its picture
// had been exposed; a pane without a module has nothing to draw yet (the 3D
// model view and the two lists come with their modules).
void RedrawPane(int dialog, int picture) {
  const DialogModule* m = FindDialogModule(ProgramDialogs(), dialog);
  if (m == nullptr || m->Expose == nullptr) return;
  WindowMessage msg;
  msg.win = dialog;
  msg.value4 = picture;
  DialogContext ctx = ProgramDialogContext(kEventExpose);
  m->Expose(ctx, msg);
}

// The off-screen bitmap of the main window's results view, of the
// right-hand pane's latest size; 0 when there is none.
struct ResultsViewBitmap {
  int Handle = 0;
};

// The results view drawn into the pane's bitmap (made at the picture's
// size when there is none yet) and shown; false, with nothing drawn, while
// the pane shows the ground profile or has no size.
bool ShowResultsView(DialogContext& ctx) {
  AppState& app = App();
  if (app.Store->ResultsViewShown == 0 || !ctx.ModelLoaded) return false;
  int& bitmap = app.Settings.Get<ResultsViewBitmap>().Handle;
  if (bitmap == 0) {
    WDialogSelect(kGroundProfileDialog);
    IGrSelect(3, kGroundProfilePicture);
    const int width = IGrInfo(4);
    const int height = IGrInfo(5);
    if (width <= 0 || height <= 0) return false;
    WBitmapCreate(bitmap, width, height);
    if (bitmap == 0) return false;
  }
  SelectWindow(app.MainWindowHandle);
  IGrSelect(2, bitmap);
  DrawResultsView(ctx, 0);
  WDialogSelect(kGroundProfileDialog);
  IGrSelect(3, kGroundProfilePicture);
  WBitmapPut(bitmap, 1, 0);
  return true;
}

// The right-hand pane of the main window reports its exposes and resizes
// with its own window number. An expose draws the ground profile again; a
// resize first renews the results view's bitmap at the picture's new size,
// then draws what the pane shows. A collapsed pane keeps no bitmap and
// draws nothing.
void RedrawMainPane(int kind) {
  AppState& app = App();
  DialogContext ctx = ProgramDialogContext(kind);
  if (kind == kEventResize) {
    int& bitmap = app.Settings.Get<ResultsViewBitmap>().Handle;
    WDialogSelect(kGroundProfileDialog);
    IGrSelect(3, kGroundProfilePicture);
    const int width = IGrInfo(4);
    const int height = IGrInfo(5);
    if (bitmap != 0) WBitmapDestroy(bitmap);
    bitmap = 0;
    if (width <= 0 || height <= 0) return;
    WBitmapCreate(bitmap, width, height);
    if (bitmap != 0 && ShowResultsView(ctx)) return;
  }
  SelectWindow(app.MainWindowHandle);
  RefreshGroundProfileArea(ctx);
}

}  // namespace

DialogContext ProgramDialogContext(int eventKind) {
  AppState& app = App();
  return DialogContext{
      .Store = *app.Store,
      .Units = app.Units,
      .ViewOptions = app.ViewOptions,
      .Settings = app.Settings,
      .Run = app.Run,
      .InputLocked = app.InputLocked,
      .ProjectPath = CurrentProjectFilePath(),
      .MainWindow = App().MainWindowHandle,
      .EventKind = eventKind,
      .PickedModelObject = app.Settings.Get<PickedModelObject>().Number,
      .ModelLoaded = Session().ModelLoaded,
      .OpenedProjectPath = CurrentOpenedProjectPath(),
  };
}

void ApplyDialogOutcome(const DialogOutcome& outcome) {
  AppState& app = App();
  if (outcome.Asks(kRefreshMesh)) {
    // The soil layers asked: the loads along the pile keep their depths, and
    // the rows that cannot are named.
    const NodeLoadRemeshReport moved = RemeshKeepingNodeLoads(*app.Store);
    const std::string message = RemeshedNodeLoadsMessage(moved, *app.Store, app.Units);
    if (!message.empty())
      WMessageBox(kMessageOk, kMessageExclamation, 1, message, "Define Soil Layers");
  }
  if (outcome.Asks(kRefreshInputTree)) RebuildInputTree();
  if (outcome.Asks(kRefreshGroundProfile)) {
    DialogContext ctx = ProgramDialogContext();
    DrawGroundProfilePane(ctx, 0);  // every refresh draws it with no layer highlighted
  }
  if (outcome.Asks(kRefreshMainPane)) {
    DialogContext ctx = ProgramDialogContext();
    if (!ShowResultsView(ctx)) DrawGroundProfilePane(ctx, 0);
  }
  if (outcome.Asks(kRefreshModelView3D)) RedrawPane(kModelView3DPane, kModelPicture);
  if (outcome.Asks(kRefreshSectionList)) RedrawPane(kSectionListPage, 0);
  if (outcome.Asks(kRefreshLoadCaseList)) RedrawPane(kLoadCaseListPage, 0);
  if (outcome.Asks(kRefreshMenuStates))
    SetInputEditingEnabled(app.Store->ResultsAvailable == 1 ? 2 : 1);
  if (outcome.Asks(kRefreshTitle)) {
    const std::filesystem::path& path = CurrentProjectFilePath();
    if (!path.empty()) {
      SetProjectTitle(path);
      ShowProjectPathInStatusBar(path);
    }
  }
  if (outcome.Asks(kRefreshModelChanged)) app.ModelChanged = true;
  if (outcome.OpenDialog != 0) OpenDialogModule(outcome.OpenDialog, outcome.OpenMode);
  if (outcome.Asks(kRefreshRunAnalysis)) {
    // The panes' "Run": the command with its refusals, then the view drawn again.
    DialogContext ctx = ProgramDialogContext();
    DialogOutcome ran = RunAnalysisCommand(ctx, 0);
    ran.Refreshes |= kRefreshMainPane;
    ApplyDialogOutcome(ran);
  }
}

bool OpenDialogModule(int dialog, int mode) {
  const DialogModule* m = FindDialogModule(ProgramDialogs(), dialog);
  if (m == nullptr || m->Open == nullptr) return false;
  DialogContext ctx = ProgramDialogContext();
  ApplyDialogOutcome(m->Open(ctx, mode));
  return true;
}

bool HandleMenuCommand(const WindowMessage& msg) {
  const int id = msg.value1;
  if (id < kFirstCommandId || id > kLastCommandId) return false;
  const CommandRow* row = FindCommand(ProgramCommands(), id);
  if (row == nullptr) return false;
  if (row->Dialog != 0) return OpenDialogModule(row->Dialog, row->Mode);
  DialogContext ctx = ProgramDialogContext(kEventMenu);
  ApplyDialogOutcome(row->Action(ctx, row->Argument));
  return true;
}

bool RouteDialogEvent(std::span<const DialogModule* const> modules, int kind,
                      const WindowMessage& msg) {
  if (Offer(modules, msg.win, kind, msg)) return true;
  // A pane's number is never a dialog id, so no module has taken it.
  if ((kind == kEventExpose || kind == kEventResize) && msg.value4 == 0 &&
      msg.win == App().MainWindowHandle) {
    RedrawMainPane(kind);
    return true;
  }
  // A tab change goes to the dialog holding the tab control, then to the
  // page now shown.
  if (kind == kEventTabChanged && Offer(modules, msg.value2, kind, msg)) return true;
  if (kind == kEventButton && msg.value1 == kCloseBox) {
    WDialogSelect(msg.win);
    WDialogHide();
  } else if (kind == kEventMouseMove) {
    // Only the plots that show a read-out under the cursor take a move.
    WCursorShape(kArrowCursor);
  }
  return false;
}

}  // namespace quelmar
