#pragma once
// "User-defined Bending Stiffness (M-K Relationship)" (dialog 149): the
// moment-curvature set of section BendingSectionIndex charted as moment
// against curvature, or its secant stiffness against curvature or moment.
#include "model/model_store.h"
#include "model/unit_table.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kMomentCurvatureChartDialog = 149;
inline constexpr int kMomentCurvatureChartPicture = 1285;
inline constexpr int kChartNote = 1002;
inline constexpr int kMomentCurvatureRadio = 1289;  // first of the group: 1289, 1290, 1287
inline constexpr int kStiffnessCurvatureRadio = 1290;
inline constexpr int kStiffnessMomentRadio = 1287;
inline constexpr int kCopyChartButton = 1291;
inline constexpr int kChartOkButton = 1292;
inline constexpr int kChartDialogIcon = 2026;
inline constexpr int kCopyingDialog = 162;

// Draws chart 1, 2 or 3 of the section into picture 1285 of dialog 149 and
// puts its note; any other choice draws nothing.
void DrawMomentCurvatureChart(int choice, const PileSection& section, int sectionNumber,
                              const UnitTable& units);

const DialogModule& MomentCurvatureChartDialog();

}  // namespace quelmar
