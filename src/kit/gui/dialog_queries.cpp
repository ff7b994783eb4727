/*
 * Looks up dialogs by id without loading them, and a control of the current dialog, answering
 * false or -1 when absent.
 */
#include "kit/gui/dialog_queries.h"

#include "kit/gui/kit_internal.h"

namespace quelmar {

bool WDialogLoaded(int id) { return kit::FindDialog(id) != nullptr; }

bool WDialogVisible(int id) {
  kit::KitDialog* d = kit::FindDialog(id);
  return d != nullptr && d->isVisible();
}

int WDialogGetFieldState(int ctl) {
  kit::Control* c = kit::CurrentControl(ctl);
  return c == nullptr ? -1 : c->state;
}

}  // namespace quelmar
