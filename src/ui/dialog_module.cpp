/*
 * Finds a dialog's module by linear search; null entries are skipped, the first match wins.
 */
#include "ui/dialog_module.h"

namespace quelmar {

const DialogModule* FindDialogModule(std::span<const DialogModule* const> modules, int dialog) {
  for (const DialogModule* m : modules)
    if (m != nullptr && m->Dialog == dialog) return m;
  return nullptr;
}

}  // namespace quelmar
