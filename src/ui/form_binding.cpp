#include "ui/form_binding.h"

namespace quelmar {

double ShownValue(double stored, double factor) { return stored * factor; }

double StoredValue(double shown, double stored, double factor) {
  if (factor == 1.0) return shown;
  // The field gives back exactly what it was given until the user edits it.
  if (shown == stored * factor) return stored;
  return shown / factor;
}

void ApplyIfEdited(double shown, double filled, double& stored, double fromDisplay) {
  if (shown == filled) return;
  stored = shown * fromDisplay;
}

}  // namespace quelmar
