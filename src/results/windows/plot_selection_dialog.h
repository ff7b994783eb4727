#pragma once
// "Plot Selection" (267), reached by "Plot Option" of the output window: how
// many charts, each chart's quantity and each load case's line style.
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"

namespace quelmar {

// Fills dialog 267 from the chart settings; the module's Open also shows it.
void FillPlotSelectionDialog(DialogContext& ctx);

const DialogModule& PlotSelectionDialog();

}  // namespace quelmar
