#include "views/ground_profile_pane.h"

#include <string>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"
#include "views/core/area_text_scale.h"
#include "ui/chart_picture.h"
#include "ui/picture_menu.h"

namespace quelmar {

namespace {

constexpr int kRightButton = 3;
constexpr int kCopyBitmapWidth = 1800;
constexpr int kCopyBitmapHeight = 1250;
constexpr int kCopyingNoteCentiseconds = 30;
constexpr int kPrintMarginPt = 20;
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;

struct GroundProfilePaneState {
  int HighlightedLayer = 0;  // kept for the redraws that follow a draw
  // The picture's size when the main window opened: the size the texts
  // were made for.
  int ReferenceWidth = 0;
  int ReferenceHeight = 0;
  int TextScale = 10;  // ten times the text-size factor at the latest size
};

ModelViewContext ViewContext(DialogContext& ctx) {
  return ModelViewContext{ctx.Store, ctx.Units, ctx.ViewOptions,
                          ctx.Settings.Get<GroundProfilePaneState>().TextScale};
}

bool OnPicture(const WindowMessage& msg) { return msg.value4 == kGroundProfilePicture; }

void Redraw(DialogContext& ctx) {
  DrawGroundProfile(ViewContext(ctx), ctx.Settings.Get<GroundProfilePaneState>().HighlightedLayer);
}

// The page is drawn anew whenever it is exposed, resized or brought forward.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (!OnPicture(msg)) return DialogOutcome::NotHandled();
  RefreshGroundProfileArea(ctx);
  return DialogOutcome::Done();
}

DialogOutcome Tab(DialogContext& ctx, const WindowMessage&) {
  RefreshGroundProfileArea(ctx);
  return DialogOutcome::Done();
}

// The screen position of a pixel of the picture: the dialog's place on the
// screen, the picture's place in the dialog, and the pixel in the picture.
// The chosen item arrives afterwards as a menu command.
DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  if (ctx.EventKind != kEventMouseRelease || msg.value1 != kRightButton || !OnPicture(msg))
    return DialogOutcome::NotHandled();
  PopUpPictureMenu(kGroundProfileDialog, kGroundProfilePicture, kGroundProfileMenu, msg.px, msg.py);
  return DialogOutcome::Done();
}

// The note stays up long enough to be read even when the copy is quick; the
// wait keeps the window messages moving so that it is painted.
void ShowCopyingNote() { ShowCopyingNotice(0, kCopyingNoteCentiseconds); }

}  // namespace

void SetGroundProfileReferenceSize(DialogContext& ctx, int width, int height) {
  GroundProfilePaneState& state = ctx.Settings.Get<GroundProfilePaneState>();
  state.ReferenceWidth = width;
  state.ReferenceHeight = height;
}

int GroundProfileTextScale(DialogContext& ctx) {
  return ctx.Settings.Get<GroundProfilePaneState>().TextScale;
}

void RefreshGroundProfileArea(DialogContext& ctx) {
  WDialogSelect(kGroundProfileDialog);
  IGrSelect(3, kGroundProfilePicture);
  if (!ctx.ModelLoaded) {
    // Until a project is in place the page stays blank.
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrClearColour(kWhite);
    IGrAreaClear();
    return;
  }
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  if (width <= 0 || height <= 0) return;  // a collapsed pane: nothing to draw into
  GroundProfilePaneState& state = ctx.Settings.Get<GroundProfilePaneState>();
  state.TextScale = AreaTextScale(state.ReferenceWidth, state.ReferenceHeight, width, height,
                                  kProfileTextGrowth, state.TextScale);
  Redraw(ctx);
}

void DrawGroundProfilePane(DialogContext& ctx, int highlightedLayer) {
  ctx.Settings.Get<GroundProfilePaneState>().HighlightedLayer = highlightedLayer;
  Redraw(ctx);
}

DialogOutcome CopyGroundProfileCommand(DialogContext& ctx, int) {
  ShowCopyingNote();
  SelectWindow(ctx.MainWindow);
  int bitmap = 0;
  WBitmapCreate(bitmap, kCopyBitmapWidth, kCopyBitmapHeight);
  if (bitmap == 0) return DialogOutcome::Done();  // no free slot: the clipboard keeps what it had
  IGrSelect(2, bitmap);
  DrawGroundProfileForClipboard(ViewContext(ctx), 0);
  IGrSelect(1);
  WClipboardPutDrawnBitmap(bitmap);
  WBitmapDestroy(bitmap);
  return DialogOutcome::Done();
}

DialogOutcome PrintGroundProfileCommand(DialogContext& ctx, int) {
  if (WHardcopyOptions() != 1) return DialogOutcome::Done();
  IGrInit("HP");
  // Left, right, top and bottom, in the order the page set-up expects.
  for (int margin : {34, 36, 35, 37}) IGrHardcopyOption(margin, kPrintMarginPt);
  IGrHardcopy("Quelmar Ground Profile");
  DrawGroundProfileForPrint(ViewContext(ctx), ctx.ViewOptions.ViewLoadCase);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  std::string file, reason;
  if (IGrHardcopyFailure(file, reason)) {
    WMessageBox(
        kMessageOk, kMessageStop, 1,
        "The graph could not be printed to the file:\r\n" + file + "\r\n \r\n" + reason + ".",
        "Quelmar");
  }
  return DialogOutcome::Done();
}

const DialogModule& GroundProfilePane() {
  static const DialogModule module{
      .Dialog = kGroundProfileDialog,
      .Name = "Ground Profile pane",
      .Controls = {kGroundProfilePicture},
      .Tab = Tab,
      .Expose = Expose,
      .Mouse = Mouse,
  };
  return module;
}

}  // namespace quelmar
