/*
 * Shows a brief notice dialog, then selects a chart's picture and saves its image through the
 * graphics library.
 */
#include "pytools/chart_copy.h"

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

namespace {

constexpr int kCopyingDialog = 162;

}  // namespace

void ShowCopyingNotice(int icon) {
  WDialogLoad(kCopyingDialog);
  WDialogSelect(kCopyingDialog);
  if (icon != 0) WDialogTitle(icon);
  WDialogShow(kDialogSemiModeless);
  IOsWait(30);
  WDialogSelect(kCopyingDialog);
  WDialogHide();
}

void CopyChartPicture(int dialog, int picture, int icon) {
  ShowCopyingNotice(icon);
  // The notice leaves its own dialog selected, so the chart's dialog is selected again before its
  // picture.
  WDialogSelect(dialog);
  IGrSelect(kTargetPicture, picture);
  IGrArea(0.01, 0.01, 0.99, 0.99);
  IGrSaveImage("");
  IGrArea(0.0, 0.0, 1.0, 1.0);
}

}  // namespace quelmar
