#include "app/core/start_dialog_list.h"
#include "app/event_routers.h"
#include "app/start_dialog.h"

namespace quelmar {

void HandleFieldChanged(const WindowMessage& msg) {
  switch (msg.value2) {
    case kStartProjectList:
      HandleStartListSelection();
      return;
    default:
      return;
  }
}

// The grids, the pictures and the mouse belong to the input dialogs and the
// views; until they exist these events change nothing.
void HandleGridEvent(const WindowMessage&) {}
void HandleExpose(const WindowMessage&) {}
void HandleResize(const WindowMessage&) {}
void HandleMouseButton(const WindowMessage&) {}
void HandleMouseMove(const WindowMessage&) {}

}  // namespace quelmar
