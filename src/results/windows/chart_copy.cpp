/*
 * Redraws a chart into a bitmap or copies the image a picture already shows, both under the same
 * notice icon, and leaves the clipboard untouched when there is nothing to put on it.
 */
#include "results/windows/chart_copy.h"
#include "results/windows/picture_area.h"
#include "ui/chart_picture.h"

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

namespace {

constexpr int kCopyingIcon = 2016;

}  // namespace

void CopyChartToClipboard(int height, const std::function<bool()>& draw) {
  ShowCopyingNotice(kCopyingIcon);
  int bitmap = 0;
  WBitmapCreate(bitmap, kCopyBitmapWidth, height);
  if (bitmap == 0) return;
  IGrSelect(2, bitmap);
  const bool drew = draw();
  // Drawing returns to target 1 before the bitmap is handed over or destroyed, whatever `draw`
  // returned.
  IGrSelect(1);
  if (drew) WClipboardPutDrawnBitmap(bitmap);
  WBitmapDestroy(bitmap);
}

void CopyPictureImage(int dialog, int picture) {
  // An empty picture has no image: the clipboard keeps what it holds.
  if (!PictureHasArea(dialog, picture)) return;
  CopyChartPicture(dialog, picture, kCopyingIcon);
}

}  // namespace quelmar
