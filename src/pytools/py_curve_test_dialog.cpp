/*
 * Computes the p-y curve of the selected material set from four typed inputs and shows it as a
 * grid and a chart. Opening the dialog, its apply button and a change of an input field all lead
 * to OpenPyCurveTest, which reads and checks the fields, computes, stores the results others need
 * and redraws. The curve itself is not kept; only its width goes to the store and its calculation
 * text to PyToolsState, from where the summary dialog takes it. A second route fills that summary
 * dialog with equivalent depths without touching the stored text.
 */
#include "pytools/py_curve_test_dialog.h"

#include <array>
#include <string>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "ui/chart_picture.h"
#include "pytools/core/py_chart_texts.h"
#include "pytools/core/py_tool_curves.h"
#include "pytools/py_curve_chart.h"
#include "pytools/py_tools_state.h"
#include "ui/number_field_check.h"
#include "ui/picture_menu.h"

namespace quelmar {

namespace {

constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;
constexpr int kSummaryIcon = 2041;
constexpr int kCompareIcon = 2042;
constexpr int kCopyingIcon = 2016;
constexpr const char* kNoSetText = "Please select a material set in the list first.";

// Any unit system other than SI counts as English here, so the labels, the grid and the chart know
// just two cases.
bool English(const DialogContext& ctx) { return ctx.Store.Options.UnitSystem != kUnitsSI; }

void PutLabels(bool english) {
  WDialogPutString(kPyTestDepthUnit, english ? "(ft)" : "(m)");
  WDialogPutString(kPyTestWaterUnit, english ? "(ft)" : "(m)");
  WDialogPutString(kPyTestSurchargeUnit, english ? "(psf)" : "(kPa)");
}

// The curve arrives in m and kN/m and is divided by the metric size of the English unit: 0.3048 m
// becomes 1 ft. Y and P count from 0 while grid rows count from 1, and both must hold at least
// kPyCurveOutputPoints values.
void PutGrid(const PyTestCurve& curve, bool english) {
  WGridRows(kPyTestGrid, kPyCurveOutputPoints);
  WGridColourLines(kPyTestGrid, kGridLines);
  WGridLabelColumn(kPyTestGrid, 2, english ? "y (ft)" : "y (m)");
  WGridLabelColumn(kPyTestGrid, 3, english ? "P (lbf/ft)" : "P (kN/m)");
  for (int i = 1; i <= kPyCurveOutputPoints; ++i) {
    const double y = curve.Y[static_cast<std::size_t>(i - 1)];
    const double p = curve.P[static_cast<std::size_t>(i - 1)];
    WGridPutCellInteger(kPyTestGrid, 1, i, i);
    WGridPutCellDouble(kPyTestGrid, 2, i, english ? y / kPyFootInMetres : y);
    WGridPutCellDouble(kPyTestGrid, 3, i, english ? p / kPyLbfPerFootInKnPerMetre : p);
  }
}

// Converts with the same divisors as PutGrid so that the chart and the table agree. P is read at
// every index of Y and must be at least as long.
void DrawChart(const DialogContext& ctx, const PyTestCurve& curve) {
  const bool english = English(ctx);
  PyCurveChart chart;
  chart.Kind = PyCurveChartKind::Test;
  for (std::size_t i = 0; i < curve.Y.size(); ++i) {
    chart.X.push_back(static_cast<float>(english ? curve.Y[i] / kPyFootInMetres : curve.Y[i]));
    chart.Y.push_back(
        static_cast<float>(english ? curve.P[i] / kPyLbfPerFootInKnPerMetre : curve.P[i]));
  }
  chart.XTitle = english ? "y (ft)" : "y (m)";
  chart.YTitle = english ? "P (lbf/ft)" : "P (kN/m)";
  // The compare points get the same unit flag as the curve; otherwise they would be drawn on a
  // different scale from the axes.
  PyCompareOverlay(ctx.Store.PyCompare, english, chart.OverlayX, chart.OverlayY);
  // The picture is a field of the dialog, so the dialog is made current before the picture becomes
  // the drawing target. DrawPyCurveChart then draws into whatever target is selected.
  WDialogSelect(kPyTestDialog);
  IGrSelect(kTargetPicture, kPyTestChart);
  DrawPyCurveChart(chart);
}

constexpr const char* kTestTitle = "P-Y Curve Test of the Material Set";

// The test's inputs; none may be below zero, and the cycles count from one.
std::array<NumberFieldRule, 4> TestRules() {
  return {NumberFieldRule{kPyTestDepth, "Calculation Depth", 0.0, kLargestInput},
          NumberFieldRule{kPyTestWater, "Groundwater Table Depth", 0.0, kLargestInput},
          NumberFieldRule{kPyTestSurcharge, "Surcharge at the top of the test layer", 0.0,
                          kLargestInput},
          NumberFieldRule{kPyTestCycles, "Load Cycle Number", 1.0, 2147483647.0, kBothIncluded,
                          kNoUnits, true}};
}

void NoSetMessage() { WMessageBox(kMessageOk, kMessageExclamation, 1, kNoSetText, kTestTitle); }

DialogOutcome Open(DialogContext& ctx, int) {
  // Checked before anything is loaded, so that without a set only the message appears and no empty
  // dialog. OpenPyCurveTest repeats the check because the button and field handlers reach it
  // without passing through here.
  if (SelectedPyMaterialSet(ctx.Store) == 0) {
    NoSetMessage();
    return DialogOutcome::Done();
  }
  WDialogLoad(kPyTestDialog);
  WDialogSelect(kPyTestDialog);
  WDialogShow(kDialogSemiModeless);
  OpenPyCurveTest(ctx);
  return DialogOutcome::Done();
}

// Shows the text stored last in PyToolsState. That may be the trace of the latest test, or the one
// of the last node if the p-y output dialog has been opened since.
DialogOutcome OpenSummary(DialogContext& ctx, int) {
  WDialogLoad(kPySummaryDialog);
  WDialogSelect(kPySummaryDialog);
  WDialogTitle(kPyTestIcon);
  WDialogShow(kDialogSemiModeless);
  WDialogPutString(kPySummaryText, ctx.Settings.Get<PyToolsState>().SummaryText.View());
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  WDialogSelect(kPyTestDialog);
  switch (msg.value1) {
    case kPyTestApply:
      // A refused entry is not computed: the curve shown stays that of the
      // inputs it was computed for.
      if (!NumberFieldsPass(TestRules(), ctx.Units, kPyTestDialog, kTestTitle))
        return DialogOutcome::Done();
      OpenPyCurveTest(ctx);
      return DialogOutcome::Done();
    case kPyTestOk:
    case 2: WDialogHide(); return DialogOutcome::Done();
    case kPyTestSummary: return OpenSummary(ctx, 0);
    // The compare dialog is not opened here; the returned outcome names it and leaves the opening
    // to the caller, whereas the summary above is opened directly.
    case kPyTestCompare: return DialogOutcome::Open(kPyCompareDialog);
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  // An entry outside a field's range is refused as the focus leaves it.
  if (RefuseEntryLeftOutOfRange(msg, TestRules(), ctx.Units, kTestTitle))
    return DialogOutcome::Done();
  // Any of the four inputs recomputes the whole test, since the curve depends on all of them
  // together.
  switch (msg.value2) {
    case kPyTestDepth:
    case kPyTestWater:
    case kPyTestSurcharge:
    case kPyTestCycles: OpenPyCurveTest(ctx); return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome SummaryButton(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != 2) return DialogOutcome::NotHandled();
  WDialogSelect(kPySummaryDialog);
  WDialogHide();
  return DialogOutcome::Done();
}

}  // namespace

bool OpenPyCurveTest(DialogContext& ctx) {
  // The selected set is looked up afresh on each call, so a recomputation follows a selection
  // changed while the dialog stayed open.
  const int set = SelectedPyMaterialSet(ctx.Store);
  WDialogLoad(kPyTestDialog);
  WDialogSelect(kPyTestDialog);
  if (set == 0) {
    NoSetMessage();
    return false;
  }
  const bool english = English(ctx);
  double depth = 0.0;
  double water = 0.0;
  double surcharge = 0.0;
  int cycles = 1;
  WDialogGetDouble(kPyTestDepth, depth);
  WDialogGetDouble(kPyTestWater, water);
  WDialogGetDouble(kPyTestSurcharge, surcharge);
  WDialogGetInteger(kPyTestCycles, cycles);
  // The field ranges keep these; a value typed half-way is not computed.
  if (!(depth >= 0.0) || !(water >= 0.0) || !(surcharge >= 0.0) || cycles < 1) return false;
  // The typed numbers are in display units; the flag tells the conversion which ones, and it is
  // the same flag that labels the fields below.
  const PyTestInputs in = PyTestInputsFromDisplay(depth, water, surcharge, cycles, english);

  PutLabels(english);
  WDialogTitle(TrimBlanks(ctx.Store.MaterialSets(set).Name.View()), kPyTestIcon);
  WDialogPutImage(kPyTestSummary, kSummaryIcon);
  WDialogPutImage(kPyTestCompare, kCompareIcon);

  PyTestCurve curve;
  ComputePyTestCurve(ctx.Store, set, in, ctx.Units, curve);
  // This is a side effect on the model store: the width of the tested section replaces the pile
  // diameter held there. The output dialog writes the same field when it stores its curves, so the
  // later of the two stands.
  ctx.Store.ModelPileDiameter = curve.Width;
  // Stored before the drawing, so the summary button finds the text that belongs to the curve on
  // show.
  ctx.Settings.Get<PyToolsState>().SummaryText = curve.Resistance.Trace;
  PutGrid(curve, english);
  DrawChart(ctx, curve);
  // Drawing works on the picture; the dialog is made current again so that callers can go on
  // addressing its fields.
  WDialogSelect(kPyTestDialog);
  return true;
}

void FillPyCalculationSummary(DialogContext& ctx) {
  PyToolSoil soil;
  std::string text;
  // If the soil cannot be prepared the text stays empty, and the dialog still opens with its old
  // contents replaced. SummaryText is not written, so the test's summary button later brings back
  // the trace of the curve.
  if (PreparePyToolSoil(ctx.Store, soil))
    text = EquivalentDepthSummaryText(soil.Depths, soil.Profile.LayerCount);
  WDialogLoad(kPySummaryDialog);
  WDialogSelect(kPySummaryDialog);
  WDialogTitle(kPyTestIcon);
  WDialogShow(kDialogSemiModeless);
  WDialogPutString(kPySummaryText, text);
}

namespace {

// A right release over the chart pops up its menu where the cursor is; the
// chosen item arrives afterwards as a menu command.
DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kPyTestDialog, kPyTestChart, kPyTestMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

}  // namespace

// Copies the picture of the dialog without computing or drawing the curve again, unlike
// CopySelectedPyCurves, which draws its chart anew for the clipboard.
DialogOutcome CopyPyCurveTestChart(DialogContext&, int) {
  CopyChartPicture(kPyTestDialog, kPyTestChart, kCopyingIcon);
  return DialogOutcome::Done();
}

// Handler slots go by position: opening, buttons and fields come first, and the mouse handler sits
// in the seventh. A handler moved to another slot would receive a different kind of message.
const DialogModule& PyCurveTestDialog() {
  static const DialogModule module{
      kPyTestDialog,
      "P-Y Curve Test of the Material Set",
      {kPyTestDepth, kPyTestDepthUnit, kPyTestWater, kPyTestWaterUnit, kPyTestSurcharge,
       kPyTestSurchargeUnit, kPyTestCycles, kPyTestGrid, kPyTestChart, kPyTestSummary,
       kPyTestCompare, kPyTestApply, kPyTestOk},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      nullptr,
      Mouse,
      nullptr};
  return module;
}

// Its opening is the same function the test dialog's button calls, so both ways show the same
// stored text.
const DialogModule& PyCurveSummaryDialog() {
  static const DialogModule module{kPySummaryDialog, "P-Y Curve Calculation Summary",
                                   {kPySummaryText}, OpenSummary,
                                   SummaryButton,    nullptr,
                                   nullptr,          nullptr,
                                   nullptr,          nullptr,
                                   nullptr};
  return module;
}

}  // namespace quelmar
