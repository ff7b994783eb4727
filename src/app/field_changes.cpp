#include "app/core/start_dialog_list.h"
#include "app/event_routers.h"
#include "app/ground_profile_page.h"
#include "app/main_window.h"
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

namespace {

bool IsGroundProfilePicture(const WindowMessage& msg) {
  return msg.win == kGroundProfilePane && msg.value4 == kGroundProfilePicture;
}

}  // namespace

// The ground profile follows its picture; the grids and the other pictures
// belong to the input dialogs and the views still to come.
void HandleGridEvent(const WindowMessage&) {}
void HandleExpose(const WindowMessage& msg) {
  if (IsGroundProfilePicture(msg)) RedrawGroundProfilePage();
}
void HandleResize(const WindowMessage& msg) {
  if (IsGroundProfilePicture(msg)) RedrawGroundProfilePage();
}

}  // namespace quelmar
