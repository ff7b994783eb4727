#include "app/ground_profile_commands.h"

#include <string>

#include "app/app_state.h"
#include "app/ground_profile_page.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "views/display_options_dialog.h"
#include "views/ground_profile.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kCopyBitmapWidth = 1800;
constexpr int kCopyBitmapHeight = 1250;
constexpr int kCopyingNoteCentiseconds = 30;
constexpr int kPrintMarginPt = 20;

// The note stays up long enough to be read even when the copy is quick; the
// wait keeps the window messages moving so that it is painted.
void ShowCopyingNote() {
  WDialogLoad(kCopyingNoteDialog);
  WDialogSelect(kCopyingNoteDialog);
  WDialogShow(kDialogSemiModeless);
  IOsWait(kCopyingNoteCentiseconds);
  WDialogSelect(kCopyingNoteDialog);
  WDialogHide();
}

ModelViewContext ViewContext() {
  AppState& app = App();
  return ModelViewContext{*app.Store, app.Units, app.ViewOptions};
}

}  // namespace

void CopyGroundProfileToClipboard(int paneWindow) {
  ShowCopyingNote();
  SelectWindow(paneWindow);
  int bitmap = 0;
  WBitmapCreate(bitmap, kCopyBitmapWidth, kCopyBitmapHeight);
  if (bitmap == 0) return;  // no free slot: the clipboard keeps what it had
  IGrSelect(2, bitmap);
  DrawGroundProfileForClipboard(ViewContext(), 0);
  IGrSelect(1);
  WClipboardPutBitmap(bitmap);
  WBitmapDestroy(bitmap);
}

void PrintGroundProfile() {
  if (WHardcopyOptions() != 1) return;
  IGrInit("HP");
  // Left, right, top and bottom, in the order the page set-up expects.
  for (int margin : {34, 36, 35, 37}) IGrHardcopyOption(margin, kPrintMarginPt);
  IGrHardcopy("Quelmar Ground Profile");
  DrawGroundProfileForPrint(ViewContext(), App().ViewOptions.ViewLoadCase);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  std::string file, reason;
  if (IGrHardcopyFailure(file, reason)) {
    WMessageBox(kMessageOk, kMessageStop, 1,
                "The graph could not be printed to the file:\r\n" + file + "\r\n \r\n" + reason + ".",
                "Quelmar");
  }
}

void OpenGroundProfileDisplayOptions() {
  AppState& app = App();
  OpenDisplayOptionsDialog(app.ViewOptions, *app.Store, app.Units);
}

bool HandleDisplayOptionsButton(int dialog, int button) {
  if (dialog != kDisplayOptionsDialog) return false;
  AppState& app = App();
  switch (button) {
    case kDisplayOptionsSelectAll:
      SetDisplayOptionsTextBoxes(1);
      return true;
    case kDisplayOptionsClearAll:
      SetDisplayOptionsTextBoxes(0);
      return true;
    case kDisplayOptionsColour:
      // The colour takes effect at once; the other options wait for OK.
      if (ChooseCptProfileColour(app.ViewOptions)) DrawGroundProfilePage(0);
      return true;
    case kDisplayOptionsOk:
    case kCloseBox:
      // The results view of the main window is not drawn yet, so the pane
      // always shows the ground profile after the options change.
      WDialogSelect(kDisplayOptionsDialog);
      WDialogHide();
      ApplyDisplayOptionsDialog(app.ViewOptions, *app.Store, app.Units);
      DrawGroundProfilePage(0);
      return true;
    default:
      return false;
  }
}

}  // namespace quelmar
