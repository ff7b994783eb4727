#pragma once
// The p-y curve tool (dialog 151): the curve of the current soil at depths
// the user lists, with its chart, its calculation summary (dialog 183) and
// the way to the compare dialog.
#include <functional>
#include <string_view>

#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPyToolDialog = 151;
inline constexpr int kPyToolChart = 1583;
inline constexpr int kPyToolTitle = 1296;
inline constexpr int kPyToolDepthHead = 1315;
inline constexpr int kPyToolList = 1499;
inline constexpr int kPyToolDepthLabel = 1543;
inline constexpr int kPyToolDepth = 1317;
inline constexpr int kPyToolAdd = 1312;
inline constexpr int kPyToolDelete = 1313;
inline constexpr int kPyToolApply = 1314;
inline constexpr int kPyToolCopy = 1503;
inline constexpr int kPyToolPrint = 1197;
inline constexpr int kPyToolResults = 1501;
inline constexpr int kPyToolTest = 1502;
inline constexpr int kPyToolMenu = 30015;

inline constexpr int kPyToolProgressDialog = 280;
inline constexpr int kPyToolProgressBar = 1775;
inline constexpr int kPyToolProgressText = 1776;
inline constexpr int kPyToolProgressPercent = 1777;

const DialogModule& PyToolDialog();

// "Progress" (dialog 280): its opening is the tool's opening step by step,
// each step shown in the bar and written with its processor time to the
// trace. No command opens it.
const DialogModule& PyToolProgressDialog();

// One step of that opening: dialog 280 shown with `percentage` and `text`,
// the trace lines, `cpuTime` := the processor seconds used so far, and one
// repaint (events stay queued).
void UpdatePyToolProgress(double& cpuTime, int percentage, std::string_view text);

// The busy notice of the tool's opening: dialog 162 titled "p-y curve
// calculation" with its please-wait text, shown while `work` runs, then
// hidden.
void WithPyCurveBusyNotice(const std::function<void()>& work);

// The selected depth's curve again (the compare dialog's close box).
void UpdatePyToolCurve(DialogContext& ctx);

// "Copy" of the tool's chart.
DialogOutcome CopyPyToolChart(DialogContext& ctx, int);

}  // namespace quelmar
