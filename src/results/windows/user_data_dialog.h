/*
 * Gives the dialog and control numbers and the module through which the dialog's open, button and
 * field handlers are reached.
 */
#pragma once
// "User Analysis Data" (230): two series of depth-value pairs drawn over the
// multiple-load-case plots.
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kUserAnalysisDataDialog = 230;
// Button and field messages carry these numbers and the handlers switch on them, so they must stay
// distinct.
inline constexpr int kUserDataGrid = 1584;
inline constexpr int kUserDataRowsSpin = 1585;
inline constexpr int kUserDataApplyButton = 1586;
inline constexpr int kUserDataNameField = 1587;
inline constexpr int kUserDataIncludeCheck = 1588;
inline constexpr int kUserDataOkButton = 1714;
inline constexpr int kUserDataSeriesList = 1715;
inline constexpr int kUserDataThicknessSpin = 1716;
inline constexpr int kUserDataColourButton = 1717;
inline constexpr int kUserDataColourLabel = 1718;
inline constexpr int kUserDataLineTypeCombo = 1719;

const DialogModule& UserAnalysisDataDialog();

}  // namespace quelmar
