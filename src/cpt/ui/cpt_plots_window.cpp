// The "CPT Plots" window: five panels of the current CPT, its right click,
// and the commands of its context menu.
#include <algorithm>
#include <string>

#include "cpt/cpt_plot_ranges.h"
#include "cpt/ui/cpt_dialogs.h"
#include "cpt/ui/cpt_panel_drawing.h"
#include "cpt/ui/cpt_ui_state.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/menus.h"
#include "kit/gui/os_services.h"
#include "ui/chart_picture.h"

namespace quelmar {

namespace {

constexpr int kRightButton = 3;
constexpr int kModeless = 2;
constexpr int kPlotIcon = 2056;
constexpr int kCopyingIcon = 2016;
constexpr int kPrintMarginPt = 20;
// 700 x 400 dialog units at 1.5 and 1.625 pixels per unit.
constexpr int kOpeningWidth = 1050;
constexpr int kOpeningHeight = 650;

struct CptPlotsWindowState {
  bool Sized = false;  // sized once, at its first opening
};

// A sounding number of 0, or one beyond the imported or storable soundings, means there is nothing
// to draw.
bool HasCurrentCpt(const ModelStore& store) {
  const int s = store.CurrentCpt.CurrentSounding;
  return s >= 1 && s <= std::min(store.CptSoundings.Count, kMaxCptSoundings);
}

// The result holds references into the context and the settings, so it must not outlive them.
// Working() creates the table at its first use, so the reference is valid even before any CPT was
// processed.
CptPanelSources Sources(DialogContext& ctx) {
  CptUiState& state = CptState(ctx.Settings);
  return CptPanelSources{ctx.Store, state.Working(), ctx.Units};
}

DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kCptPlotsPicture) return DialogOutcome::NotHandled();
  RedrawCptPlots(ctx);
  return DialogOutcome::Done();
}

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  if (ctx.EventKind != kEventMouseRelease || msg.value1 != kRightButton ||
      msg.value4 != kCptPlotsPicture)
    return DialogOutcome::NotHandled();
  // The field position is asked of the selected dialog, so the selection has to come first.
  WDialogSelect(kCptPlotsDialog);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  WDialogFieldPos(kCptPlotsPicture, cx, cy, cw, ch);
  // A click at 450 in a picture 1000 wide gives 0.45, inside the strip of panel 3. A picture
  // without width counts as a click at its left edge.
  const float fraction = cw > 0 ? static_cast<float>(msg.px) / static_cast<float>(cw) : 0.0f;
  // Stored before the menu opens, so that a command chosen there can find the panel.
  CptState(ctx.Settings).ClickedPanel = CptPanelAtFraction(fraction);
  // The click is relative to the picture, so the picture's place in the dialog and the dialog's
  // own offsets are added.
  WMenuFloating(kCptPlotsMenu, WInfoDialog(6) + cx + msg.px, WInfoDialog(7) + cy + msg.py);
  return DialogOutcome::Done();
}

// The close box only hides the window.
DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != 2) return DialogOutcome::NotHandled();
  WDialogSelect(kCptPlotsDialog);
  // The dialog stays loaded, so copying and printing still pass their WDialogLoaded test.
  WDialogHide();
  return DialogOutcome::Done();
}

}  // namespace

// Uses the ranges as they are stored; RedrawCptPlots is the call that refreshes them first.
void DrawCptPanels(DialogContext& ctx) {
  if (!WDialogLoaded(kCptPlotsDialog)) return;
  WDialogSelect(kCptPlotsDialog);
  IGrSelect(3, kCptPlotsPicture);
  // Area and units are reset to the full picture before the clearing, because the panels place
  // themselves in fractions of it.
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
  // Tested after the clearing, so a picture without a current CPT goes blank instead of keeping
  // old curves.
  if (!HasCurrentCpt(ctx.Store)) return;
  DrawCptPanelsHere(Sources(ctx));
}

void RedrawCptPlots(DialogContext& ctx) {
  if (HasCurrentCpt(ctx.Store)) {
    PrepareCptPlotRanges(ctx.Store.CptPlot, CptState(ctx.Settings).Working(), ctx.Store.CurrentCpt,
                         ctx.Units);
  }
  DrawCptPanels(ctx);
}

void ShowCptPlots(DialogContext& ctx) {
  WDialogLoad(kCptPlotsDialog);
  WDialogSelect(kCptPlotsDialog);
  const int s = ctx.Store.CurrentCpt.CurrentSounding;
  const std::string name =
      ctx.Store.CptSoundings(std::clamp(s, 1, kMaxCptSoundings)).FileName.Trimmed();
  WDialogTitle(Utf8ToCp1252("CPT Plots - " + name), kPlotIcon);
  CptPlotsWindowState& w = ctx.Settings.Get<CptPlotsWindowState>();
  // Later openings leave the size alone, which keeps what the user has set.
  if (!w.Sized) {
    WDialogSizePos(kOpeningWidth, kOpeningHeight);
    w.Sized = true;
  }
  WDialogShow(kModeless);
  // Comes last, when the window has its title, size and place on the screen.
  RedrawCptPlots(ctx);
}

DialogOutcome CptDataPlotCommand(DialogContext& ctx, int) {
  ModelStore& store = ctx.Store;
  if (!CptSoundingsImported(store, "CPT Data Plot")) return DialogOutcome::Done();
  const int count = std::min(store.CptSoundings.Count, kMaxCptSoundings);
  int s = store.CurrentCpt.CurrentSounding;
  // A stale selection falls back to the first sounding: with 3 soundings, a stored 5 becomes 1.
  // The corrected number is stored, since drawing reads it from there.
  if (s < 1 || s > count) s = 1;
  store.CurrentCpt.CurrentSounding = s;
  // Processing must succeed before the window is shown; on failure the user gets the message and
  // the window is not opened or redrawn.
  const CptStatus status =
      ProcessCptForPlots(store, CptState(ctx.Settings).Working(), ctx.Units, s);
  if (!status.Ok()) {
    ShowCptStatus("CPT Data Plot", Utf8ToCp1252(status.Message));
    return DialogOutcome::Done();
  }
  ShowCptPlots(ctx);
  return DialogOutcome::Done();
}

DialogOutcome CopyCptPlotsCommand(DialogContext& ctx, int) {
  if (!WDialogLoaded(kCptPlotsDialog) || !HasCurrentCpt(ctx.Store)) return DialogOutcome::Done();
  WDialogSelect(kCptPlotsDialog);
  IGrSelect(3, kCptPlotsPicture);
  // Both sizes belong to the selected target, so they are read before the bitmap replaces the
  // picture as target.
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  // A collapsed window has no picture to copy: the clipboard keeps what it had.
  if (width <= 0 || height <= 0) return DialogOutcome::Done();
  ShowCopyingNotice(kCopyingIcon);
  // The picture less a one per cent margin on every side.
  const int w = std::max(1, width * 98 / 100);
  const int h = std::max(1, height * 98 / 100);
  int bitmap = 0;
  WBitmapCreate(bitmap, w, h);
  if (bitmap == 0) return DialogOutcome::Done();
  IGrSelect(2, bitmap);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  // The panels are drawn afresh at the bitmap's size, not copied from the screen, and with the
  // ranges already in the layout.
  DrawCptPanelsHere(Sources(ctx));
  // Drawing must leave the bitmap before it is handed to the clipboard and destroyed.
  IGrSelect(1);
  WClipboardPutDrawnBitmap(bitmap);
  WBitmapDestroy(bitmap);
  return DialogOutcome::Done();
}

DialogOutcome PrintCptPlotsCommand(DialogContext& ctx, int) {
  if (!WDialogLoaded(kCptPlotsDialog) || !HasCurrentCpt(ctx.Store)) return DialogOutcome::Done();
  // Any answer but 1 ends the command before the output device is changed.
  if (WHardcopyOptions() != 1) return DialogOutcome::Done();
  // The printer device and its margins are set before the job opens. The redraw falls between the
  // opening and the closing IGrHardcopy call, and the device is switched back at the end.
  IGrInit("HP");
  // The four page margins, as every printed view has them.
  for (int margin : {34, 36, 35, 37}) IGrHardcopyOption(margin, kPrintMarginPt);
  IGrHardcopy("CPT Profile");
  RedrawCptPlots(ctx);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  return DialogOutcome::Done();
}

const DialogModule& CptPlotsWindow() {
  // Built at the first call and kept, so the returned reference stays valid until the program
  // ends.
  static const DialogModule module{
      .Dialog = kCptPlotsDialog,
      .Name = "CPT Plots",
      .Controls = {kCptPlotsPicture},
      .Button = Button,
      .Expose = Expose,
      .Mouse = Mouse,
  };
  return module;
}

}  // namespace quelmar
