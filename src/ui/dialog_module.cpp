#include "ui/dialog_module.h"

#include "kit/gui/dialogs.h"

namespace quelmar {

const DialogModule* FindDialogModule(std::span<const DialogModule* const> modules, int dialog) {
  for (const DialogModule* m : modules)
    if (m != nullptr && m->Dialog == dialog) return m;
  return nullptr;
}

DialogOutcome CloseWithoutStoring(int dialog) {
  WDialogSelect(dialog);
  WDialogHide();
  return DialogOutcome::Done();
}

}  // namespace quelmar
