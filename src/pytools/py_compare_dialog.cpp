/*
 * Edits the typed compare curve of the model store in a grid of numbered y and P rows. Opening
 * copies the stored SI points into the grid in display units, and changing the count only resizes
 * that grid. The store changes when Apply, OK or the close box reads the cells back and converts
 * them to SI. OK and the close box then hide the dialog and pass the new points on, either to the
 * node curves' chart or to the p-y curve tool, depending on the shared dialog mode.
 */
#include "pytools/py_compare_dialog.h"

#include <algorithm>
#include <string>

#include "kit/graphics/graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "pytools/py_curves_output_dialog.h"
#include "pytools/py_tool_dialog.h"
#include "pytools/py_tools_state.h"

namespace quelmar {

namespace {

// The same 192 in each of the three colour bytes gives a light grey.
constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;
// The overlay joins points by segments and draws nothing with fewer than two.
constexpr int kMinPoints = 2;

void PutHeadings(const UnitTable& u) {
  WGridLabelColumn(kPyCompareGrid, 2, "y (" + u.LengthLabel.Trimmed() + ")");
  WGridLabelColumn(kPyCompareGrid, 3, "P (" + u.LineLoadLabel.Trimmed() + ")");
}

DialogOutcome Open(DialogContext& ctx, int) {
  const PyCompareData& c = ctx.Store.PyCompare;
  const UnitTable& u = ctx.Units;
  const int n = std::clamp(c.PointCount, 0, kMaxPyComparePoints);
  WDialogLoad(kPyCompareDialogId);
  WDialogSelect(kPyCompareDialogId);
  WDialogTitle(kPyCompareIcon);
  WGridRows(kPyCompareGrid, n);
  WGridColourLines(kPyCompareGrid, kGridLines);
  WDialogPutInteger(kPyCompareCount, n);
  WDialogPutCheckBox(kPyCompareDisplay, c.DisplayInPlots == 1 ? 1 : 0);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellInteger(kPyCompareGrid, 1, i, i);
    WGridPutCellDouble(kPyCompareGrid, 2, i, c.Deflection(i) * u.LengthToDisplay);
    WGridPutCellDouble(kPyCompareGrid, 3, i, c.Resistance(i) * u.LineLoadToDisplay);
  }
  PutHeadings(u);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// The count, the flag and the first count rows into the data, in SI; an
// unedited cell keeps its exact stored value.
void ApplyPyCompareDialog(DialogContext& ctx) {
  PyCompareData& c = ctx.Store.PyCompare;
  const UnitTable& u = ctx.Units;
  WDialogSelect(kPyCompareDialogId);
  int n = c.PointCount;
  WDialogGetInteger(kPyCompareCount, n);
  // A count of 0 or 1 is stored as 2, and one above the maximum as the maximum.
  n = std::clamp(n, kMinPoints, kMaxPyComparePoints);
  int flag = 0;
  WDialogGetCheckBox(kPyCompareDisplay, flag);
  // The count field can hold a number the grid was never resized to, so reading stops at the rows
  // that exist. With 5 rows and a count cut to the maximum, points 6 onward keep their stored
  // values.
  const int rows = WInfoGrid(kPyCompareGrid, 3);
  for (int i = 1; i <= std::min(n, rows); ++i) {
    double y = 0.0;
    double p = 0.0;
    WGridGetCellDouble(kPyCompareGrid, 2, i, y);
    WGridGetCellDouble(kPyCompareGrid, 3, i, p);
    c.Deflection(i) = y * u.LengthFromDisplay;
    c.Resistance(i) = p * u.LineLoadFromDisplay;
  }
  c.PointCount = n;
  // The overlay is drawn only for a flag of exactly 1.
  c.DisplayInPlots = flag;
}

// The node curves' chart takes the new points.
void RedrawOutputChart(DialogContext& ctx) {
  // Nothing to redraw before the output has drawn its first chart.
  if (!ctx.Settings.Get<PyToolsState>().ReadoutValid) return;
  WDialogSelect(kPyOutputDialog);
  IGrSelect(kTargetPicture, kPyOutputChart);
  DrawSelectedPyCurves(ctx);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  const bool toolMode = ctx.Settings.Get<PyToolsState>().DialogMode == 1;
  switch (msg.value1) {
    // Reopening refills the grid from the store, so a clamped count and its rows show at once; the
    // charts are not redrawn here.
    case kPyCompareApply: ApplyPyCompareDialog(ctx); return Open(ctx, 0);
    case kPyCompareOk:
    case 2:
      WDialogSelect(kPyCompareDialogId);
      WDialogHide();
      // The close box stores the cells just as OK does, so closing does not discard edits. This
      // must come before the redraws below, which show the stored points.
      ApplyPyCompareDialog(ctx);
      if (!toolMode) {
        RedrawOutputChart(ctx);
      } else if (msg.value1 == kPyCompareOk) {
        // OK opens the p-y curve tool afresh; the close box only redraws
        // the tool's curve.
        return DialogOutcome::Open(kPyToolDialog);
      } else {
        UpdatePyToolCurve(ctx);
      }
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// The spinner sizes the grid: typed rows stay, new rows start at (i, 0, 0).
DialogOutcome Field(DialogContext&, const WindowMessage& msg) {
  if (msg.value2 != kPyCompareCount) return DialogOutcome::NotHandled();
  WDialogSelect(kPyCompareDialogId);
  int n = 0;
  WDialogGetInteger(kPyCompareCount, n);
  // An out-of-range count leaves the grid and its typed rows untouched.
  if (n < kMinPoints || n > kMaxPyComparePoints) return DialogOutcome::Done();
  const int rows = WInfoGrid(kPyCompareGrid, 3);
  if (n == rows) return DialogOutcome::Done();
  WGridRows(kPyCompareGrid, n);
  // Growing from 3 to 5 rows fills only rows 4 and 5; when the grid shrinks the loop does not run.
  for (int i = rows + 1; i <= n; ++i) {
    WGridPutCellInteger(kPyCompareGrid, 1, i, i);
    WGridPutCellDouble(kPyCompareGrid, 2, i, 0.0);
    WGridPutCellDouble(kPyCompareGrid, 3, i, 0.0);
  }
  return DialogOutcome::Done();
}

}  // namespace

const DialogModule& PyCompareDialog() {
  static const DialogModule module{
      kPyCompareDialogId,
      "P-Y Curve Compare",
      {kPyCompareCount, kPyCompareGrid, kPyCompareDisplay, kPyCompareApply, kPyCompareOk},
      Open,
      Button,
      Field,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return module;
}

}  // namespace quelmar
