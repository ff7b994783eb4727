#pragma once
// One dialog, pane or window of the program: its dialog id, the handlers it
// has per event kind and the control ids it uses. The routers of the main
// program find a module by the event's window (dialog id) first and only then
// look at the control, because the same control id stands in many dialogs.
#include <span>
#include <vector>

#include "kit/gui/window_message.h"
#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

using DialogOpen = DialogOutcome (*)(DialogContext&, int mode);
using DialogHandler = DialogOutcome (*)(DialogContext&, const WindowMessage&);

struct DialogModule {
  int Dialog = 0;                  // the dialog id (template dlg<id>.ui)
  const char* Name = "";           // for traces and test failures
  std::vector<int> Controls;       // every control id the module addresses
  DialogOpen Open = nullptr;       // fill and show; mode for modules used several ways
  DialogHandler Button = nullptr;  // push buttons, and the close box / Esc as button 2
  DialogHandler Field = nullptr;   // a field changed (value2: control)
  DialogHandler Grid = nullptr;    // grid events (kind 19, value1: grid)
  DialogHandler Tab = nullptr;     // tab page changed
  DialogHandler Expose = nullptr;  // expose and resize of the dialog or a picture
  DialogHandler Mouse = nullptr;   // press, release and move over a picture
  DialogHandler Key = nullptr;     // keys in a pane or picture
  // Without a Button handler the close box hides the dialog; a handler
  // hands it to CloseBox (ui/close_box.h), which stores or hides by the
  // close-box table.
};

// The module of a dialog id among `modules`, or nullptr.
const DialogModule* FindDialogModule(std::span<const DialogModule* const> modules, int dialog);

}  // namespace quelmar
