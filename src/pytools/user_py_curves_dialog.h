#pragma once
// "User Defined P-Y Curves" (dialog 165): the points, Pu at the layer top
// and its rate of the user p-y curve of the set selected in the material
// sets list, with its chart.
#include "model/model_store.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kUserPyCurvesDialog = 165;
inline constexpr int kUserPyCurvesGroup = 1349;
inline constexpr int kUserPyCurvesGrid = 1353;
inline constexpr int kUserPyCurvesChart = 1348;
inline constexpr int kUserPyCurvesPuTopLabel = 1209;
inline constexpr int kUserPyCurvesPuTop = 1351;
inline constexpr int kUserPyCurvesPuTopUnit = 1474;
inline constexpr int kUserPyCurvesRateLabel = 1210;
inline constexpr int kUserPyCurvesRate = 1352;
inline constexpr int kUserPyCurvesRateUnit = 1216;
inline constexpr int kUserPyCurvesAdd = 1343;
inline constexpr int kUserPyCurvesDelete = 1359;
inline constexpr int kUserPyCurvesPlot = 1360;
inline constexpr int kUserPyCurvesApply = 1347;
inline constexpr int kUserPyCurvesOk = 1350;
inline constexpr int kUserPyCurvesExport = 1698;
inline constexpr int kUserPyCurvesImport = 1699;
inline constexpr int kUserPyCurvesIcon = 2014;

const DialogModule& UserPyCurvesDialog();

// Fills dialog 165 for the current set, shows it and draws its chart.
void OpenUserPyCurvesDialog(const DialogContext& ctx);

// The chart of the set's curve, p/Pu against y/D, into picture 1348 of
// dialog 165 (selected by the caller).
void DrawUserPyCurve(const ModelStore& store, int set);

}  // namespace quelmar
