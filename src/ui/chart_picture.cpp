/*
 * Copies or prints one picture of a dialog and handles the messages around it. Both routes select
 * the dialog, then the picture, narrow the graphics area, output the image and put the full area
 * back. Printing ends in PrintWasWritten, whose answer becomes the result.
 */
#include "ui/chart_picture.h"

#include <string>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

namespace {

constexpr int kCopyingDialog = 162;
constexpr int kCopyingText = 1778;

}  // namespace

void ShowCopyingNotice(int icon, int centiseconds) {
  WDialogLoad(kCopyingDialog);
  WDialogSelect(kCopyingDialog);
  // The dialog serves other waits too (the spreadsheet export, the p-y
  // curves' calculation), which leave their own title and text in it.
  if (icon != 0)
    WDialogTitle("Copying", icon);
  else
    WDialogTitle("Copying");
  WDialogPutString(kCopyingText, "Please wait. It is copying ...................");
  WDialogShow(kDialogSemiModeless);
  IOsWait(centiseconds);
  // WDialogHide takes no id, so the notice is selected again to make sure that it is the dialog
  // hidden.
  WDialogSelect(kCopyingDialog);
  WDialogHide();
}

void CopyChartPicture(int dialog, int picture, int icon) {
  // The notice selects its own dialog, so it must run before the chart's dialog is selected.
  ShowCopyingNotice(icon);
  WDialogSelect(dialog);
  IGrSelect(kTargetPicture, picture);
  IGrArea(0.01, 0.01, 0.99, 0.99);
  IGrSaveImage("");
  IGrArea(0.0, 0.0, 1.0, 1.0);
}

bool PrintChartPicture(int dialog, int picture, std::string_view title) {
  // Leaving the options with any answer but 1 returns false with no message.
  if (WPrintImageOptions() != 1) return false;
  WDialogSelect(dialog);
  IGrSelect(kTargetPicture, picture);
  IGrArea(0.01, 0.01, 0.99, 0.99);
  IGrPrintImage(title);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  return PrintWasWritten("graph", title);
}

bool PrintWasWritten(std::string_view what, std::string_view title) {
  std::string file, reason;
  if (!IGrHardcopyFailure(file, reason)) return true;
  WMessageBox(kMessageOk, kMessageStop, 1,
              "The " + std::string(what) + " could not be printed to the file:\r\n" + file +
                  "\r\n \r\n" + reason + ".",
              title);
  return false;
}

}  // namespace quelmar
