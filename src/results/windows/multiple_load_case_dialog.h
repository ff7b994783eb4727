#pragma once
// "Plots for multiple load cases" (194) with its "Format Axis" (269) and
// the "Edit Plot Setting" of one load case (272): one quantity along the
// pile for the ticked load cases.
#include "ui/dialog_context.h"
#include "ui/dialog_module.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr int kFormatAxisDialog = 269;
inline constexpr int kFormatAxisMinField = 1707;
inline constexpr int kFormatAxisMaxField = 1708;
inline constexpr int kFormatAxisApplyButton = 1472;
inline constexpr int kFormatAxisOkButton = 1471;

inline constexpr int kEditPlotSettingDialog = 272;
inline constexpr int kEditPlotColourLabel = 1187;
inline constexpr int kEditPlotThicknessSpin = 1189;
inline constexpr int kEditPlotLineTypeCombo = 1516;
inline constexpr int kEditPlotColourButton = 1517;

inline constexpr int kMultipleMinLabel = 1724;
inline constexpr int kMultipleMaxLabel = 1725;
inline constexpr int kMultiplePlotMenu = 30006;

// The load case whose "Edit Plot Setting" is open.
struct PlotSettingLoadCaseState {
  int LoadCase = 1;
};

// Opens (or refills) dialog 194 on the remembered quantity and draws every
// load case once.
DialogOutcome OpenMultipleLoadCasePlotsCommand(DialogContext& ctx, int);
DialogOutcome CopyMultipleLoadCasePlotCommand(DialogContext& ctx, int);

const DialogModule& MultipleLoadCaseDialog();
const DialogModule& FormatAxisDialog();
const DialogModule& EditPlotSettingDialog();

}  // namespace quelmar
