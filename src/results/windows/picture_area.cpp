/*
 * Tells the expose and resize handlers whether a picture has pixels to draw on, judging a resize
 * by its message first and then by the field's present size.
 */
#include "results/windows/picture_area.h"

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"

namespace quelmar {

bool PictureHasArea(int dialog, int picture) {
  WDialogSelect(dialog);
  int x = 0, y = 0, width = 0, height = 0;
  WDialogFieldPos(picture, x, y, width, height);
  return width > 0 && height > 0;
}

bool RedrawsPicture(const DialogContext& ctx, const WindowMessage& msg, int dialog, int picture) {
  if (ctx.EventKind == kEventResize && (msg.x <= 0 || msg.y <= 0)) return false;
  return PictureHasArea(dialog, picture);
}

}  // namespace quelmar
