/*
 * Routes one push-button message. The project and display-options handlers are asked first, and
 * the first to return true ends the routing. What is left is either a close box, settled by its
 * dialog, or a button id matched without looking at the dialog.
 */
#include "app/about_box.h"
#include "app/core/start_dialog_list.h"
#include "app/event_routers.h"
#include "app/ground_profile_commands.h"
#include "app/project_commands.h"
#include "app/start_dialog.h"
#include "kit/gui/dialogs.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;

void HideDialog(int id) {
  WDialogSelect(id);
  WDialogHide();
}

}  // namespace

void HandlePushButton(const WindowMessage& msg) {
  const int dialog = msg.win;
  const int button = msg.value1;
  if (HandleProjectButton(dialog, button)) return;  // the "Analyze" dialog
  if (HandleDisplayOptionsButton(dialog, button)) return;
  // Id 2 alone doesn't say which window is closing, so the dialog decides here.
  if (button == kCloseBox) {
    switch (dialog) {
      case kStartDialog:
        HandleStartDialogButton(kCloseBox);
        return;
      case kAboutDialog:
        HideDialog(kAboutDialog);
        return;
      default:
        return;  // a close box hides nothing unless its dialog says so
    }
  }
  switch (button) {
    case kStartNewButton:
    case kStartOpenButton:
      HandleStartDialogButton(button);
      return;
    case kAboutOkButton:
      HideDialog(kAboutDialog);
      return;
    default:
      return;
  }
}

}  // namespace quelmar
