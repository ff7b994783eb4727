/*
 * Opens a floating menu at the mouse position inside a dialog's picture, turning picture
 * coordinates into screen ones.
 */
#include "ui/picture_menu.h"

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/menus.h"

namespace quelmar {

// The dialog is selected first because WDialogFieldPos and WInfoDialog are given none. With a
// dialog origin of 200, cx 30 and px 5, the menu opens at x 235.
void PopUpPictureMenu(int dialog, int picture, int menu, int px, int py) {
  WDialogSelect(dialog);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  WDialogFieldPos(picture, cx, cy, cw, ch);
  // The menu takes screen pixels: the dialog's origin plus the picture's.
  WMenuFloating(menu, WInfoDialog(6) + cx + px, WInfoDialog(7) + cy + py);
}

bool PopUpPictureMenuOnRightRelease(const DialogContext& ctx, const WindowMessage& msg, int dialog,
                                    int picture, int menu) {
  constexpr int kRightButton = 3;
  if (ctx.EventKind != kEventMouseRelease || msg.value1 != kRightButton || msg.value4 != picture)
    return false;
  PopUpPictureMenu(dialog, picture, menu, msg.px, msg.py);
  return true;
}

}  // namespace quelmar
