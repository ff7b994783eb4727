// The title-bar icon of the current window.
#include <QIcon>

#include "kit/base/kit_error.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/kit_internal.h"
#include "kit/gui/window_icon.h"

namespace quelmar {

// The icon goes to the top-level window, so with a pane current it is the frame's that changes. An
// unknown id leaves the old icon.
void WindowTitle(int icon) {
  kit::KitWindow* w = kit::CurrentWindow();
  if (w == nullptr) return;
  QIcon i;
  if (icon == 0) {
    w->window()->setWindowIcon(QIcon());
  } else if (kit::IconResource(icon, i)) {
    w->window()->setWindowIcon(i);
  } else {
    RecordKitError(kErrResource);
  }
}

}  // namespace quelmar
