#pragma once
// The results view of the main window: the ground profile with the
// deflection, moment and shear diagrams of the drawn load case. No command
// switches the main window to it; a caller that does draws it with this.
#include "ui/dialog_context.h"

namespace quelmar {

// Draws into the current graphics target (the ground-profile picture) and
// writes the deflection extremes into part 2 of the main window's status
// bar. `highlightedLayer` 0 highlights none. Writes nothing to the model.
void DrawResultsView(DialogContext& ctx, int highlightedLayer);

}  // namespace quelmar
