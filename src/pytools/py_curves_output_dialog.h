#pragma once
// "P-Y Curves Output" (dialog 103): after a run, every pile node with its
// material, the curves of the ticked nodes charted as the run used them for
// load case 1, the point under the pointer, and the way to the tables.
#include <span>
#include <vector>

#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPyOutputDialog = 103;
inline constexpr int kPyOutputGrid = 1065;
inline constexpr int kPyOutputChart = 1200;
inline constexpr int kPyOutputPlot = 1194;
inline constexpr int kPyOutputSelectAll = 1294;
inline constexpr int kPyOutputUnselectAll = 1295;
inline constexpr int kPyOutputClose = 1199;
inline constexpr int kPyOutputReadout = 1564;
inline constexpr int kPyOutputMenu = 30011;
inline constexpr int kPyOutputIcon = 2014;

const DialogModule& PyCurvesOutputDialog();

// The chart of the ticked nodes (node 1 when none is ticked) into the
// current graphics target; `forClipboard` draws the copy's variant.
void DrawSelectedPyCurves(DialogContext& ctx, bool forClipboard = false);

// "Copy" (1800 × 1350 pixels to the clipboard).
DialogOutcome CopySelectedPyCurves(DialogContext& ctx, int);

// The hand-built chart of the first m curves (deflections in m, resistances
// in kN/m, labelled with their node numbers) into picture 1200 of the
// loaded dialog, drawn in a bitmap of the picture's size that is put there
// and freed. Without curves nothing is drawn.
void DrawPyCurvesHandDrawn(std::span<const std::vector<double>> deflections,
                           std::span<const std::vector<double>> resistances, int m,
                           std::span<const int> nodes);

}  // namespace quelmar
