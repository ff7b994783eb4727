#pragma once
// "Analysis Results" (140): one result of load case 1 along the pile
// against elevation over the soil layers. No command shows the dialog; its
// module redraws the chart for the chosen radio button.
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kAnalysisResultsDialog = 140;
inline constexpr int kElevationPicture = 1169;
inline constexpr int kElevationFirstRadio = 1175;
inline constexpr int kElevationMinField = 1258;
inline constexpr int kElevationMaxField = 1259;

// Draws quantity 1..9 into picture 1169 of dialog 140 (loaded if needed) and
// puts its extremes into fields 1258 and 1259.
void DrawElevationProfiles(DialogContext& ctx, int quantity);

const DialogModule& AnalysisResultsDialog();

}  // namespace quelmar
