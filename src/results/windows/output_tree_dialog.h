#pragma once
// "Quelmar Output" (192): one quantity of the load case chosen in the output
// window along the pile, its node list, extremes and line settings. No
// command opens it; its module fills it for a quantity given as the mode.
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

// The tree item's quantity drawn into picture 1508 (or, for a copy, into
// the current target).
void DrawOutputTreeResult(DialogContext& ctx, int quantity);
void CopyOutputTreeResult(DialogContext& ctx, int quantity);
// Loads, fills and shows dialog 192 for the quantity, then plots it.
void FillOutputDialogLegacy(DialogContext& ctx, int quantity);

// "Copy" of the dialog's chart menu: the tree item's quantity, 1..11.
DialogOutcome CopyOutputTreeChartCommand(DialogContext& ctx, int);

const DialogModule& OutputTreeDialog();

}  // namespace quelmar
