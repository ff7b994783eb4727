#include "results/windows/chart_copy.h"
#include "results/windows/picture_area.h"

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

namespace {

constexpr int kCopyingDialog = 162;
constexpr int kCopyingIcon = 2016;

void ShowCopyingNotice() {
  WDialogLoad(kCopyingDialog);
  WDialogSelect(kCopyingDialog);
  WDialogTitle(kCopyingIcon);
  WDialogShow(kDialogSemiModeless);
  IOsWait(30);
  WDialogSelect(kCopyingDialog);
  WDialogHide();
}

}  // namespace

void CopyChartToClipboard(int height, const std::function<bool()>& draw) {
  ShowCopyingNotice();
  int bitmap = 0;
  WBitmapCreate(bitmap, kCopyBitmapWidth, height);
  if (bitmap == 0) return;
  IGrSelect(2, bitmap);
  const bool drew = draw();
  IGrSelect(1);
  if (drew) WClipboardPutDrawnBitmap(bitmap);
  WBitmapDestroy(bitmap);
}

void CopyPictureImage(int dialog, int picture) {
  // An empty picture has no image: the clipboard keeps what it holds.
  if (!PictureHasArea(dialog, picture)) return;
  ShowCopyingNotice();
  WDialogSelect(dialog);
  IGrSelect(3, picture);
  IGrArea(0.01, 0.01, 0.99, 0.99);
  IGrSaveImage("");
  IGrArea(0.0, 0.0, 1.0, 1.0);
}

}  // namespace quelmar
