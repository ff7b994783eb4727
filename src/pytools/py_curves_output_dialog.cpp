/*
 * Computes the p-y curves of all pile nodes after a run, stores them for the table dialogs, and
 * draws the ticked ones in a chart with a read-out under the mouse. Opening computes and stores;
 * later redraws use the stored curves and do not compute again. The ticks in the grid are copied
 * into the store's selection, the selection becomes a chart, and drawing it yields the axis ranges
 * that the read-out checks against. This order matters: the selection must be read before drawing,
 * and the read-out written after it with the picture still the drawing target.
 */
#include "pytools/py_curves_output_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"
#include "ui/chart_picture.h"
#include "pytools/core/py_chart_texts.h"
#include "pytools/core/py_tool_curves.h"
#include "pytools/py_curve_chart.h"
#include "pytools/py_curve_tables_dialog.h"
#include "pytools/py_tools_state.h"
#include "ui/picture_menu.h"

namespace quelmar {

namespace {

constexpr int kGridLines = 192 + 256 * 192 + 65536 * 192;
constexpr int kArrowCursor = 0;
constexpr int kCrosshairCursor = 2;
// The copy has its own fixed size with a ratio of 4 to 3, so its resolution does not depend on the
// size of the picture on screen.
constexpr int kCopyWidth = 1800;
constexpr int kCopyHeight = 1350;
constexpr const char* kTitle = "P-Y Curves Output";

// The same rule as in the table dialogs, so a row number here means the same node there: 50
// elements give nodes 1 to 51.
int NodeCount(const ModelStore& store) {
  return std::clamp(store.Options.PileElementCount + 1, 0, kMaxNodes);
}

std::string Trimmed(const UnitLabel& label) { return label.Trimmed(); }

// Where the mouse was last seen over the chart (area units): the read-out
// is written again from it whenever the chart is drawn anew, so that it
// never speaks of units or curves the chart no longer shows.
struct PyOutputCursor {
  // True only if the last mouse move seen was over the chart picture; X and Y have no use for the
  // read-out otherwise.
  bool Over = false;
  double X = 0.0, Y = 0.0;
};

// The read-out for the cursor over the chart just drawn in the picture (the
// picture is the current target); a blank when the cursor is off it.
void PutReadout(DialogContext& ctx) {
  const PyToolsState& state = ctx.Settings.Get<PyToolsState>();
  const PyOutputCursor& cursor = ctx.Settings.Get<PyOutputCursor>();
  double u = 0.0, v = 0.0;
  // The position can be converted only once a chart has been drawn, since both the conversion and
  // the ranges come from that drawing.
  const bool over = cursor.Over && state.ReadoutValid;
  if (over) PgFromArea(cursor.X, cursor.Y, u, v);
  WDialogSelect(kPyOutputDialog);
  // Being over the picture is not enough, as it also holds titles and margins. With XMax 0.05 and
  // YMax 200, the point (0.02, 150) is read out, while (-0.001, 150), left of the axis, gives the
  // blank and the arrow.
  if (over && u >= 0.0 && u <= state.Readout.XMax && v >= 0.0 && v <= state.Readout.YMax) {
    // The point is read off under the crosshair.
    WCursorShape(kCrosshairCursor);
    WDialogPutString(kPyOutputReadout, PyCurveReadoutText(u, v, Trimmed(ctx.Units.LengthLabel),
                                                          Trimmed(ctx.Units.LineLoadLabel)));
  } else {
    WCursorShape(kArrowCursor);
    WDialogPutString(kPyOutputReadout, " ");
  }
}

void Refuse(const std::string& text) {
  WMessageBox(kMessageOk, kMessageExclamation, 1, text, kTitle);
}

// The ticks of the node grid into the selection; none ticked (or no node)
// gives node 1, ticked.
void ReadSelection(ModelStore& store) {
  const int rows = NodeCount(store);
  PyCurveOutputSelection& sel = store.PyOutputNodes;
  sel.Count = 0;
  for (int k = 1; k <= rows; ++k) {
    int on = 0;
    WGridGetCellCheckBox(kPyOutputGrid, 3, k, on);
    // The count is raised before it is used because Nodes counts from 1. Ticks in rows 2 and 5
    // give Nodes(1) = 2, Nodes(2) = 5 and a count of 2, in ascending order.
    if (on == 1) sel.Nodes(++sel.Count) = k;
  }
  if (sel.Count == 0) {
    sel.Count = 1;
    sel.Nodes(1) = 1;
    if (rows >= 1) WGridPutCellCheckBox(kPyOutputGrid, 3, 1, 1);
  }
}

// Builds the chart from the store alone, without reading the dialog, so the picture and the
// clipboard copy share it. All values are converted here because the chart expects display units.
PyOutputChart ChartOfSelection(const DialogContext& ctx, bool forClipboard) {
  const ModelStore& store = ctx.Store;
  const UnitTable& u = ctx.Units;
  PyOutputChart chart;
  chart.LengthLabel = Trimmed(u.LengthLabel);
  chart.ForceLabel = Trimmed(u.LineLoadLabel);
  chart.ForClipboard = forClipboard;
  const int rows = NodeCount(store);
  for (int i = 1; i <= store.PyOutputNodes.Count; ++i) {
    const int k = store.PyOutputNodes.Nodes(i);
    // A stored selection can name nodes the present mesh does not have; these are skipped rather
    // than read from the curve arrays.
    if (k < 1 || k > rows) continue;
    PyOutputCurve c;
    c.Node = k;
    // Depths count from 0 and curve rows from 1, so node k uses index k - 1 here and k below.
    c.DepthShown = store.NodeDepths(k - 1) * u.LengthToDisplay;
    for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
      c.X.push_back(static_cast<float>(store.PyOutput.Deflection(k, j) * u.LengthToDisplay));
      c.Y.push_back(static_cast<float>(store.PyOutput.Resistance(k, j) * u.LineLoadToDisplay));
    }
    chart.Curves.push_back(std::move(c));
  }
  const PyCompareData& compare = store.PyCompare;
  // The measured points join the chart only when their display flag is set. The stored count is
  // clamped before it serves as a loop limit, which keeps the index within kMaxPyComparePoints.
  if (compare.DisplayInPlots == 1) {
    for (int i = 1; i <= std::clamp(compare.PointCount, 0, kMaxPyComparePoints); ++i) {
      chart.OverlayX.push_back(static_cast<float>(compare.Deflection(i) * u.LengthToDisplay));
      chart.OverlayY.push_back(static_cast<float>(compare.Resistance(i) * u.LineLoadToDisplay));
    }
  }
  return chart;
}

void PutRows(DialogContext& ctx, const std::vector<NodePyCurve>& nodes) {
  const UnitTable& u = ctx.Units;
  const ModelStore& store = ctx.Store;
  const int rows = static_cast<int>(nodes.size());
  WGridRows(kPyOutputGrid, rows);
  WGridColourLines(kPyOutputGrid, kGridLines);
  WGridLabelColumn(kPyOutputGrid, 0, "Node");
  WGridLabelColumn(kPyOutputGrid, 1, "Depth (" + Trimmed(u.LengthLabel) + ")");
  // One element more than there are rows lets the node number be the index, with element 0 unused.
  // With 51 rows, a stored selection of 3 and 60 ticks row 3 and ignores 60.
  std::vector<bool> ticked(static_cast<std::size_t>(rows) + 1, false);
  for (int i = 1; i <= std::min(store.PyOutputNodes.Count, kMaxNodes); ++i) {
    const int k = store.PyOutputNodes.Nodes(i);
    if (k >= 1 && k <= rows) ticked[static_cast<std::size_t>(k)] = true;
  }
  for (int k = 1; k <= rows; ++k) {
    const NodePyCurve& node = nodes[static_cast<std::size_t>(k - 1)];
    WGridPutCellString(kPyOutputGrid, 2, k, node.ModelName);
    WGridPutCellString(kPyOutputGrid, 3, k, "Select");
    WGridPutCellString(kPyOutputGrid, 4, k, "View");
    // The stored selection is put back into the ticks, so that the next ReadSelection finds the
    // same nodes unless the user changes them.
    WGridPutCellCheckBox(kPyOutputGrid, 3, k, ticked[static_cast<std::size_t>(k)] ? 1 : 0);
    WGridColourRow(kPyOutputGrid, k, 0, node.Colour);
    WGridPutCellDouble(kPyOutputGrid, 1, k, node.Depth * u.LengthToDisplay, "(F15.3)");
  }
}

// Hands the computed curves to the store in their own units; the table dialogs and
// ChartOfSelection convert when they read. Each node must bring at least kPyCurveOutputPoints
// values in Y and P, and the list must not exceed the node capacity of the arrays.
void StoreCurves(DialogContext& ctx, const std::vector<NodePyCurve>& nodes) {
  ModelStore& store = ctx.Store;
  PyToolsState& state = ctx.Settings.Get<PyToolsState>();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The list and NodeTexts count from 0, the curve arrays from 1: the first entry goes to row 1
    // of the curves but to NodeTexts[0].
    const int k = static_cast<int>(i) + 1;
    for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
      store.PyOutput.Deflection(k, j) = nodes[i].Y[static_cast<std::size_t>(j - 1)];
      store.PyOutput.Resistance(k, j) = nodes[i].P[static_cast<std::size_t>(j - 1)];
    }
    state.NodeTexts[i] = nodes[i].Text;
  }
  // The store has a single diameter and a single stiffness, so the values of the last node are the
  // ones that remain. An empty list leaves the earlier values alone.
  if (!nodes.empty()) {
    store.ModelPileDiameter = nodes.back().Width;
    store.PyPileBendingStiffness = nodes.back().BendingStiffness;
  }
}

// The path for every redraw from the dialog's events. The read-out comes last because it needs the
// ranges of the new chart and the picture as the current target.
void DrawIntoPicture(DialogContext& ctx) {
  WDialogSelect(kPyOutputDialog);
  ReadSelection(ctx.Store);
  IGrSelect(kTargetPicture, kPyOutputChart);
  DrawSelectedPyCurves(ctx);
  PutReadout(ctx);
}

DialogOutcome Open(DialogContext& ctx, int) {
  std::vector<NodePyCurve> nodes;
  // Computing comes before any change to the store or the dialog, so a refusal leaves earlier
  // curves and their chart as they were.
  switch (ComputeNodePyCurves(ctx.Store, ctx.Units, nodes)) {
    case NodePyCurvesStatus::Computed: break;
    case NodePyCurvesStatus::BadMaterialFactors:
      Refuse("The partial material factors of the design approach are not valid.");
      return DialogOutcome::Done();
    case NodePyCurvesStatus::NoResults:
    case NodePyCurvesStatus::NoElements:
      Refuse("No analysis results are available. Please run the analysis first.");
      return DialogOutcome::Done();
  }
  PyToolsState& state = ctx.Settings.Get<PyToolsState>();
  state.DialogMode = 0;
  StoreCurves(ctx, nodes);
  // The summary takes at most the first 1024 characters of the last node's text; a shorter text
  // of, say, 300 characters is taken whole.
  if (!nodes.empty()) state.SummaryText = PyCalculationTrace(nodes.back().Text.substr(0, 1024));
  WDialogLoad(kPyOutputDialog);
  WDialogSelect(kPyOutputDialog);
  WDialogTitle(kPyOutputIcon);
  PutRows(ctx, nodes);
  WDialogShow(kDialogSemiModeless);
  // The first chart draws the stored selection; nodes the mesh no longer
  // has are dropped (none left: node 1).
  PyCurveOutputSelection& sel = ctx.Store.PyOutputNodes;
  int kept = 0;
  // The list is packed in place. The write position never passes the read position, so no entry is
  // lost before it is looked at: with 51 nodes, 3, 60, 7 becomes 3, 7 and the count 2.
  for (int i = 1; i <= std::min(sel.Count, kMaxNodes); ++i)
    if (sel.Nodes(i) >= 1 && sel.Nodes(i) <= static_cast<int>(nodes.size()))
      sel.Nodes(++kept) = sel.Nodes(i);
  sel.Count = kept;
  if (kept == 0) {
    sel.Count = 1;
    sel.Nodes(1) = 1;
    WGridPutCellCheckBox(kPyOutputGrid, 3, 1, 1);
  }
  IGrSelect(kTargetPicture, kPyOutputChart);
  // Draws without ReadSelection, unlike DrawIntoPicture, because the selection was settled just
  // above.
  DrawSelectedPyCurves(ctx);
  // No cursor has been over the new chart yet.
  ctx.Settings.Get<PyOutputCursor>().Over = false;
  PutReadout(ctx);
  return DialogOutcome::Done();
}

// Changes the ticks only. The store's selection follows when ReadSelection next runs, and after
// unticking everything that run ticks node 1 again.
void PutAllTicks(const DialogContext& ctx, int on) {
  WDialogSelect(kPyOutputDialog);
  // The model's node count may have changed since the grid was filled, so the loop stops at the
  // smaller of the two limits.
  const int rows = std::min(NodeCount(ctx.Store), WInfoGrid(kPyOutputGrid, 3));
  for (int k = 1; k <= rows; ++k) WGridPutCellCheckBox(kPyOutputGrid, 3, k, on);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kPyOutputPlot: DrawIntoPicture(ctx); return DialogOutcome::Done();
    case kPyOutputSelectAll: PutAllTicks(ctx, 1); return DialogOutcome::Done();
    case kPyOutputUnselectAll: PutAllTicks(ctx, 0); return DialogOutcome::Done();
    case kPyOutputClose:
    case 2:
      WDialogSelect(kPyOutputDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kPyOutputGrid) return DialogOutcome::NotHandled();
  // A grid message with another value3 is accepted but does not redraw the chart.
  if (msg.value3 == 1) DrawIntoPicture(ctx);
  return DialogOutcome::Done();
}

DialogOutcome Grid(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kPyOutputGrid) return DialogOutcome::NotHandled();
  // Any grid event of a node's row (its "View" button, its row label) shows
  // that node's details; a column heading names no node.
  if (msg.y >= 1 && msg.y <= NodeCount(ctx.Store)) ShowNodePyCurveDetails(ctx, msg.y);
  return DialogOutcome::Done();
}

DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kPyOutputChart) return DialogOutcome::NotHandled();
  // Redrawing reads the ticks again, so ticks set since the last plot show up in the chart as
  // well.
  DrawIntoPicture(ctx);
  return DialogOutcome::Done();
}

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  WDialogSelect(kPyOutputDialog);
  // The menu gets the first look at the event; only a mouse move that it did not take reaches the
  // read-out.
  if (PopUpPictureMenuOnRightRelease(ctx, msg, kPyOutputDialog, kPyOutputChart, kPyOutputMenu))
    return DialogOutcome::Done();
  if (ctx.EventKind != kEventMouseMove) return DialogOutcome::NotHandled();
  PyOutputCursor& cursor = ctx.Settings.Get<PyOutputCursor>();
  // A move outside the chart is recorded too; that is how the read-out is blanked and the arrow
  // restored when the cursor leaves.
  cursor = {msg.value4 == kPyOutputChart, msg.gx, msg.gy};
  WDialogSelect(kPyOutputDialog);
  // PutReadout converts the position only when the cursor is over the chart, so only then must the
  // picture be the target.
  if (cursor.Over) IGrSelect(kTargetPicture, kPyOutputChart);
  PutReadout(ctx);
  return DialogOutcome::Done();
}

}  // namespace

// Draws into the target that the caller selected, whether picture or bitmap, and keeps the
// returned axis ranges for PutReadout. It uses the store's selection as it stands; ticks count
// only after ReadSelection.
void DrawSelectedPyCurves(DialogContext& ctx, bool forClipboard) {
  PyToolsState& state = ctx.Settings.Get<PyToolsState>();
  state.Readout = DrawPyCurvesOutputChart(ChartOfSelection(ctx, forClipboard));
  state.ReadoutValid = true;
}

DialogOutcome CopySelectedPyCurves(DialogContext& ctx, int) {
  ShowCopyingNotice();
  WDialogSelect(kPyOutputDialog);
  // The copy follows the ticks in the grid at this moment, even if they have not been plotted yet.
  ReadSelection(ctx.Store);
  int bitmap = 0;
  WBitmapCreate(bitmap, kCopyWidth, kCopyHeight);
  IGrSelect(kTargetBitmap, bitmap);
  DrawSelectedPyCurves(ctx, true);
  // The target goes back to the window before the bitmap is handed over and destroyed, so drawing
  // never points at a bitmap that is gone.
  IGrSelect(kTargetWindow);
  WClipboardPutDrawnBitmap(bitmap);
  WBitmapDestroy(bitmap);
  return DialogOutcome::Done();
}

void DrawPyCurvesHandDrawn(std::span<const std::vector<double>> deflections,
                           std::span<const std::vector<double>> resistances, int m,
                           std::span<const int> nodes) {
  // The smallest of m and the three list lengths is used, so no list is read past its end: m = 5
  // with only 3 deflection lists gives 3 curves. A zero or negative m draws nothing.
  const int count =
      std::min({m, static_cast<int>(deflections.size()), static_cast<int>(resistances.size()),
                static_cast<int>(nodes.size())});
  if (count <= 0) return;
  std::vector<PyHandDrawnCurve> curves(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < curves.size(); ++i) {
    PyHandDrawnCurve& c = curves[i];
    c.Node = nodes[i];
    // Deflections and resistances are paired point by point; surplus values of the longer list are
    // left out.
    const std::size_t n = std::min(deflections[i].size(), resistances[i].size());
    for (std::size_t j = 0; j < n; ++j) {
      // Metres become millimetres for this chart, so 0.0125 is drawn as 12.5. Resistances are
      // passed on unscaled.
      c.X.push_back(static_cast<float>(deflections[i][j] * 1000.0));
      c.Y.push_back(static_cast<float>(resistances[i][j]));
    }
  }
  WDialogSelect(kPyOutputDialog);
  // The picture must be the target before its size is asked for, since IGrInfo takes no field
  // number and the bitmap is to match the picture.
  IGrSelect(kTargetPicture, kPyOutputChart);
  int bitmap = 0;
  WBitmapCreate(bitmap, IGrInfo(4), IGrInfo(5));
  // Without a bitmap there is nothing to draw on, and the picture keeps what it shows.
  if (bitmap == 0) return;
  IGrSelect(kTargetBitmap, bitmap);
  DrawPyHandDrawnChart(curves);
  // The chart is finished off screen and then put into the picture in one step. The picture must
  // be the target again for that, and the bitmap may be destroyed only afterwards.
  WDialogSelect(kPyOutputDialog);
  IGrSelect(kTargetPicture, kPyOutputChart);
  WBitmapPut(bitmap, 1, 0);
  WBitmapDestroy(bitmap);
}

// Of the three modules with a chart or grid of points here, this one also fills the grid slot,
// fourth, and the expose slot, sixth; the slots go by position, so the nullptr between them has to
// stay.
const DialogModule& PyCurvesOutputDialog() {
  static const DialogModule module{
      kPyOutputDialog,
      "P-Y Curves Output",
      {kPyOutputGrid, kPyOutputChart, kPyOutputPlot, kPyOutputSelectAll, kPyOutputUnselectAll,
       kPyOutputClose, kPyOutputReadout},
      Open,
      Button,
      Field,
      Grid,
      nullptr,
      Expose,
      Mouse,
      nullptr};
  return module;
}

}  // namespace quelmar
