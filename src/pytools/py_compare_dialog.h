#pragma once
// "P-Y Curve Compare" (dialog 181): a typed curve, such as one measured in a
// load test, drawn in magenta over the p-y charts while "Display Data in
// Plots" is ticked.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPyCompareDialogId = 181;
inline constexpr int kPyCompareCount = 1203;
inline constexpr int kPyCompareGrid = 1204;
inline constexpr int kPyCompareDisplay = 1205;
inline constexpr int kPyCompareApply = 1495;
inline constexpr int kPyCompareOk = 1206;
inline constexpr int kPyCompareIcon = 2042;

const DialogModule& PyCompareDialog();

}  // namespace quelmar
