#pragma once
// "P-Y Curve Test of the Material Set" (dialog 179): the p-y curve of the
// set selected in "P-y Curve Material Sets" at a typed depth, groundwater
// table depth, surcharge and load cycle number, as a table and a chart,
// recomputed on every change; and "P-Y Curve Calculation Summary" (dialog
// 180), the calculation text of the last curve.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPyTestDialog = 179;
inline constexpr int kPyTestDepth = 1491;
inline constexpr int kPyTestDepthUnit = 1490;
inline constexpr int kPyTestWater = 1482;
inline constexpr int kPyTestWaterUnit = 1481;
inline constexpr int kPyTestSurcharge = 1492;
inline constexpr int kPyTestSurchargeUnit = 1493;
inline constexpr int kPyTestCycles = 1484;
inline constexpr int kPyTestGrid = 1485;
inline constexpr int kPyTestChart = 1198;
inline constexpr int kPyTestSummary = 1192;
inline constexpr int kPyTestCompare = 1193;
inline constexpr int kPyTestApply = 1486;
inline constexpr int kPyTestOk = 1487;
inline constexpr int kPyTestIcon = 2038;
inline constexpr int kPyTestMenu = 30016;  // "Copy", on a right click over the chart

inline constexpr int kPySummaryDialog = 180;
inline constexpr int kPySummaryText = 1202;

inline constexpr int kPyCompareDialog = 181;

const DialogModule& PyCurveTestDialog();
const DialogModule& PyCurveSummaryDialog();

// Recomputes the test from the fields of dialog 179 and shows it; false,
// with nothing changed, when no material set is selected.
bool OpenPyCurveTest(DialogContext& ctx);

// The equivalent depth of every layer top in dialog 180, computed for the
// current soil and pile section 1.
void FillPyCalculationSummary(DialogContext& ctx);

// "Copy" of the test chart: the picture's image to the clipboard.
DialogOutcome CopyPyCurveTestChart(DialogContext& ctx, int);

}  // namespace quelmar
