#pragma once
// "Nonlinear Moment Curvature Relationship" (dialog 219): the (curvature,
// moment) pairs of section BendingSectionIndex in a grid, with row buttons,
// Apply, OK, the chart, the file import and the CSV export.
#include "input/pile/core/moment_curvature_form.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kMomentCurvatureDialog = 219;
inline constexpr int kMomentCurvatureGrid = 1551;
inline constexpr int kAddRowButton = 1218;
inline constexpr int kInsertRowButton = 1779;
inline constexpr int kDeleteRowButton = 1282;
inline constexpr int kPlotDataButton = 1283;
inline constexpr int kImportFileButton = 1687;
inline constexpr int kExportCsvButton = 1686;
inline constexpr int kApplyPairsButton = 1748;
inline constexpr int kPairsOkButton = 1215;

// The grid as last put: what each row was filled from.
struct MomentCurvatureDialogState {
  MomentCurvatureGrid Shown;
};

const DialogModule& MomentCurvatureDialog();

// Puts rows into grid 1551 and sets the row buttons for their count (used
// by the file import as well).
void PutMomentCurvatureRows(DialogContext& ctx, const MomentCurvatureGrid& grid);

}  // namespace quelmar
