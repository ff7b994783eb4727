#pragma once
// "Quelmar Analysis Results" (271): every result of one load case, node by
// node, reached from the 3D results window's "Tabulated Results".
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kTabulatedResultsDialog = 271;
inline constexpr int kTabulatedResultsGrid = 1505;
// The load-case combo of the 3D results window's panel.
inline constexpr int kResults3DPanel = 253;
inline constexpr int kResults3DLoadCaseCombo = 1658;

// Fills and shows dialog 271 for the load case (refilled in place when shown).
void ShowTabulatedResults(DialogContext& ctx, int loadCase);
// "Tabulated Results" of the 3D results window: the load case chosen there.
DialogOutcome TabulatedResultsCommand(DialogContext& ctx, int);

const DialogModule& TabulatedResultsDialog();

}  // namespace quelmar
