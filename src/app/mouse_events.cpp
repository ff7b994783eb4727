#include "app/event_routers.h"
#include "app/main_window.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"

namespace quelmar {

namespace {

constexpr int kRightButton = 3;
constexpr int kArrowCursor = 0;
constexpr int kGroundProfileMenu = 30003;

// The screen position of a pixel of a picture: the dialog's place on the
// screen, the picture's place in the dialog, and the pixel in the picture.
void PopUpMenuOverPicture(int dialog, int picture, int menu, const WindowMessage& msg) {
  WDialogSelect(dialog);
  int cx = 0, cy = 0, cw = 0, ch = 0;
  WDialogFieldPos(picture, cx, cy, cw, ch);
  WMenuFloating(menu, WInfoDialog(6) + cx + msg.px, WInfoDialog(7) + cy + msg.py);
}

}  // namespace

// The chosen item of a context menu arrives afterwards as a menu command, so
// the menu itself needs nothing more from this router.
void HandleMouseButton(const WindowMessage& msg) {
  if (msg.value1 != kRightButton) return;
  switch (msg.value4) {
    case kGroundProfilePicture:
      PopUpMenuOverPicture(kGroundProfilePane, kGroundProfilePicture, kGroundProfileMenu, msg);
      return;
    default:
      // The plots and 3D panes that have menus of their own are not built
      // yet; a release anywhere else does nothing.
      return;
  }
}

void HandleMouseMove(const WindowMessage& msg) {
  switch (msg.win) {
    case kModelView3DPane:
      // A drag there turns or pans the 3D model, which is not built yet:
      // before its scene exists a move does nothing.
      return;
    default:
      // Only the p-y and result plots show a read-out under the cursor; over
      // anything else the cursor is the arrow.
      WCursorShape(kArrowCursor);
      return;
  }
}

}  // namespace quelmar
