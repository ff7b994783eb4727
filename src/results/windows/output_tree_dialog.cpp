/*
 * Shows the result chosen in the output window's tree, for the load case chosen in its list, as a
 * chart, a table over depth and a pair of extremes. FillOutputDialogLegacy sets up the whole
 * dialog, while Draw renews only the chart and line style for later events. Both end in PlotInto,
 * which also hands the chart routine the readout record that mouse moves consult afterwards. Tree
 * and list are asked again at each event, so redraws follow the current choice there. Those
 * queries select another dialog, so the output dialog has to be selected again before its controls
 * are used.
 */
#include "results/windows/output_tree_dialog.h"

#include <algorithm>
#include <array>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "kit/gui/windows.h"
#include "results/plots/core/multiple_load_case_curves.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/text_and_curve_charts.h"
#include "results/windows/chart_copy.h"
#include "results/windows/core/output_window_texts.h"
#include "results/windows/core/result_tables.h"
#include "results/windows/output_window.h"
#include "results/windows/picture_area.h"
#include "ui/picture_menu.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kRightButton = 3;
constexpr int kIcon = 2016;
constexpr int kGrid = 1509;
constexpr int kSwatch = 1065;
constexpr int kMinField = 1087;
constexpr int kMaxField = 1088;
constexpr int kMinLabel = 1018;
constexpr int kMaxLabel = 1543;
constexpr int kCustomerButton = 1091;
constexpr int kCopyButton = 1413;
constexpr int kExportButton = 1150;
constexpr int kResultsGroup = 1627;
constexpr int kReadout = 1564;
constexpr int kArrowCursor = 0;
constexpr int kCrosshairCursor = 2;
constexpr int kChartMenu = 30007;
constexpr int kCopyHeight = 3960;
constexpr int kLastTreeItem = 19999;
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kGridLines = 246 + 256 * 246 + 65536 * 246;

// The dialog may outlive the output window: its tree and load-case list are
// read only while their panes exist.
int ChosenLoadCase(const DialogContext& ctx) {
  int lc = 1;
  if (!WDialogLoaded(kResultLoadCaseListPane)) return lc;
  WDialogSelect(kResultLoadCaseListPane);
  WDialogGetMenu(kResultLoadCaseList, lc);
  // The inner clamp keeps the upper bound at 1 or more, since std::clamp needs a range that is not
  // reversed. With no load cases the range is 1 to 1 and the answer is 1.
  return std::clamp(lc, 1, std::clamp(ctx.Store.LoadCases.Count, 1, kMaxLoadCases));
}

// A pile of 10 elements has 11 nodes, one at each end of every element. The result is at least 1
// even for a zero or negative element count, so the profile arrays are never empty.
int NodeCount(const DialogContext& ctx) {
  return std::clamp(ctx.Store.Options.PileElementCount, 0, kMaxElements) + 1;
}

// The tree item of the output window; 0 when nothing is chosen, -1 when the
// window is closed.
int TreeItem() {
  int item = 0;
  if (!WDialogLoaded(kResultTreePane)) return -1;
  WDialogSelect(kResultTreePane);
  WDialogGetTreeview(kResultTree, item);
  return item;
}

// Draws into whichever graphics target is current, so the caller has to select and clear it first.
// The values are multiplied by the factor for the quantity and unit system; the depths are plotted
// as extracted.
void PlotInto(DialogContext& ctx, int quantity, int lc) {
  const int n = NodeCount(ctx);
  std::vector<float> values(static_cast<std::size_t>(n)), depths(static_cast<std::size_t>(n));
  ExtractResultProfile(ctx.Store, ctx.Units, values, depths, n, lc, quantity);
  const float factor = MultipleLoadCaseFactor(quantity, ctx.Store.Options.UnitSystem);
  for (float& v : values) v *= factor;
  DrawResultVsPileLength(values, depths, n, quantity, lc, ctx.Store, ctx.Units,
                         OutputDialogLine(ctx.Settings), CursorReadout(ctx.Settings));
}

// Resets area and units to the full 0 to 1 square before clearing, so that a smaller area left by
// an earlier chart does not limit the clear.
void ClearCurrentArea() {
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
}

// Shared by screen redraw and clipboard copy. The load case is read first because ChosenLoadCase
// selects the list's pane, and the control calls below need the output dialog selected.
void Draw(DialogContext& ctx, int quantity, bool copy) {
  quantity = std::clamp(quantity, 1, kResultQuantityCodes);
  const int lc = ChosenLoadCase(ctx);
  WDialogLoad(kOutputDialog);
  WDialogSelect(kOutputDialog);
  // Field state 3 hides a control, 1 enables it and 2 makes it read-only.
  for (int id : {kCustomerButton, kCopyButton, kExportButton}) WDialogFieldState(id, 3);
  WDialogFieldState(kOutputDialogApplyButton, 1);
  WDialogFieldState(kMinField, 2);
  WDialogFieldState(kMaxField, 2);
  OutputDialogLineStyle& line = OutputDialogLine(ctx.Settings);
  WDialogColour(kSwatch, line.OutputDialogLineColour, line.OutputDialogLineColour);
  // Starts from the stored thickness, then takes the spin control's value. It has to be saved
  // before PlotInto, which passes the stored line style to the chart; 0 is raised to 1.
  int thickness = line.OutputDialogLineThickness;
  WDialogGetInteger(kOutputDialogSpin, thickness);
  line.OutputDialogLineThickness = std::max(thickness, 1);
  // A copy leaves the graphics target alone, because the clipboard code has already chosen it;
  // selecting the picture here would send the copy to the screen.
  if (!copy) {
    WDialogSelect(kOutputDialog);
    IGrSelect(3, kOutputDialogPicture);
  }
  ClearCurrentArea();
  PlotInto(ctx, quantity, lc);
}

// The quantity of the tree item; items past the tree's own, or no tree at
// all, draw nothing.
bool TreeQuantity(int& quantity) {
  const int item = TreeItem();
  // A closed window gives -1 and is refused, as is item 20000 or above. Item 0, nothing chosen,
  // passes on to QuantityOfTreeItem. On refusal the caller's quantity is left unchanged.
  if (item < 0 || item > kLastTreeItem) return false;
  quantity = QuantityOfTreeItem(item);
  return true;
}

// The integer that comes with the open request is the quantity to show.
DialogOutcome Open(DialogContext& ctx, int quantity) {
  FillOutputDialogLegacy(ctx, quantity);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  int q = 1;
  switch (msg.value1) {
    case kOutputDialogApplyButton:
      if (TreeQuantity(q)) DrawOutputTreeResult(ctx, q);
      return DialogOutcome::Done();
    case kOutputDialogColourButton: {
      int& colour = OutputDialogLine(ctx.Settings).OutputDialogLineColour;
      // The chooser edits a copy, so leaving it without a choice keeps the old colour. A chosen
      // colour is stored even if the tree gives no quantity, and the next drawing uses it.
      int rgb = colour;
      WSelectColour(rgb, "Select Plot colour");
      if (WInfoDialog(15) != 1) return DialogOutcome::Done();
      colour = rgb;
      if (TreeQuantity(q)) DrawOutputTreeResult(ctx, q);
      return DialogOutcome::Done();
    }
    case kOutputDialogOkButton:
    case kCloseBox:
      WDialogSelect(kOutputDialog);
      WDialogHide();
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// The new thickness is not read here: Draw fetches it from the spin control. If the tree gives no
// quantity, it therefore stays unsaved until a later drawing.
DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kOutputDialogSpin) return DialogOutcome::NotHandled();
  int q = 1;
  if (TreeQuantity(q)) DrawOutputTreeResult(ctx, q);
  return DialogOutcome::Done();
}

DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kOutputDialogPicture) return DialogOutcome::NotHandled();
  if (!RedrawsPicture(ctx, msg, kOutputDialog, kOutputDialogPicture)) return DialogOutcome::Done();
  int q = 1;
  if (TreeQuantity(q)) DrawOutputTreeResult(ctx, q);
  return DialogOutcome::Done();
}

// A move over the chart reads the depth and the value under the cursor off
// the last chart drawn into the "Results" group; elsewhere the group hides.
void ShowCursorReadout(DialogContext& ctx, const WindowMessage& msg) {
  double value = 0.0, depth = 0.0;
  bool inside = false;
  if (msg.value4 == kOutputDialogPicture) {
    WDialogSelect(kOutputDialog);
    IGrSelect(kTargetPicture, kOutputDialogPicture);
    // Turns the cursor position into chart coordinates, which relies on the scaling left by the
    // last chart and on the picture being selected. The position can lie outside the axes, hence
    // the range check that follows.
    PgFromArea(msg.gx, msg.gy, value, depth);
    inside = InsideReadoutRange(CursorReadout(ctx.Settings).Values, value, depth);
  }
  WDialogSelect(kOutputDialog);
  if (inside) {
    WCursorShape(kCrosshairCursor);
    WDialogFieldState(kResultsGroup, 1);
    WDialogFieldState(kReadout, 1);
    WDialogPutString(kReadout, OutputDialogReadoutText(value, depth));
  } else {
    WCursorShape(kArrowCursor);
    WDialogFieldState(kResultsGroup, 3);
    WDialogFieldState(kReadout, 3);
    WDialogPutString(kReadout, " ");
  }
}

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  // Moves are handled before the picture is tested, because a move outside the chart must also
  // reach ShowCursorReadout to hide the readout and restore the arrow.
  if (ctx.EventKind == kEventMouseMove) {
    ShowCursorReadout(ctx, msg);
    return DialogOutcome::Done();
  }
  if (ctx.EventKind != kEventMouseRelease || msg.value1 != kRightButton ||
      msg.value4 != kOutputDialogPicture)
    return DialogOutcome::NotHandled();
  PopUpPictureMenu(kOutputDialog, kOutputDialogPicture, kChartMenu, msg.px, msg.py);
  return DialogOutcome::Done();
}

}  // namespace

void DrawOutputTreeResult(DialogContext& ctx, int quantity) { Draw(ctx, quantity, false); }

// Meant to run inside the CopyChartToClipboard callback, which has the target for the drawing
// ready.
void CopyOutputTreeResult(DialogContext& ctx, int quantity) { Draw(ctx, quantity, true); }

// Fills title, extremes, line controls and table, shows the dialog and then draws the chart. The
// spin control is set from the stored thickness here, whereas Draw goes the other way and stores
// what the control holds.
void FillOutputDialogLegacy(DialogContext& ctx, int quantity) {
  quantity = std::clamp(quantity, 1, kResultQuantityCodes);
  const int lc = ChosenLoadCase(ctx);
  const int system = ctx.Store.Options.UnitSystem;
  WDialogLoad(kOutputDialog);
  WDialogSelect(kOutputDialog);
  WDialogTitle(kIcon);
  for (int id : {kCustomerButton, kCopyButton, kExportButton, kResultsGroup, kReadout})
    WDialogFieldState(id, 3);
  WDialogFieldState(kOutputDialogApplyButton, 1);
  WDialogFieldState(kMinField, 2);
  WDialogFieldState(kMaxField, 2);
  WDialogTitle(OutputDialogTitle(quantity));

  const int n = NodeCount(ctx);
  std::vector<double> values(static_cast<std::size_t>(n)), depths(static_cast<std::size_t>(n));
  ExtractResultProfileDouble(ctx.Store, ctx.Units, values, depths, n, lc, quantity);
  // Both iterators may be read without a check because NodeCount gives at least one value.
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  WDialogPutDouble(kMinField, UnsignedIfWrittenZero(*lo, "(F13.4)"), "(F13.4)");
  WDialogPutDouble(kMaxField, UnsignedIfWrittenZero(*hi, "(F13.4)"), "(F13.4)");
  const OutputDialogLineStyle& line = OutputDialogLine(ctx.Settings);
  WDialogColour(kSwatch, line.OutputDialogLineColour, line.OutputDialogLineColour);
  WDialogPutInteger(kOutputDialogSpin, line.OutputDialogLineThickness);

  const std::array<int, 2> types = {3, 3}, widths = {100, 100};
  WGridColumns(kGrid, 2, types, widths);
  WGridRows(kGrid, n);
  WGridColourLines(kGrid, kGridLines);
  // Grid rows count from 1 and the arrays from 0, so row 1 shows the first node and row n the
  // last.
  for (int i = 1; i <= n; ++i) {
    WGridPutCellDouble(kGrid, 1, i, depths[static_cast<std::size_t>(i - 1)], "(F13.3)");
    WGridPutCellDouble(kGrid, 2, i,
                       UnsignedIfWrittenZero(values[static_cast<std::size_t>(i - 1)],
                                             OutputDialogFormat(quantity)),
                       OutputDialogFormat(quantity));
  }
  const std::string heading = OutputDialogHeading(quantity, system);
  // Unit system 1 labels depths in metres; any other value labels them in feet.
  WGridLabelColumn(kGrid, 1, system == 1 ? "Depth (m)" : "Depth (ft)");
  WGridLabelColumn(kGrid, 2, heading);
  WGridColourColumn(kGrid, 1, -1, kWhite);
  WGridColourColumn(kGrid, 2, -1, kWhite);
  WDialogShow(kDialogSemiModeless);

  WDialogSelect(kOutputDialog);
  IGrSelect(3, kOutputDialogPicture);
  ClearCurrentArea();
  PlotInto(ctx, quantity, lc);
  WDialogSelect(kOutputDialog);
  WDialogPutString(kMinLabel, "Min, " + heading);
  WDialogPutString(kMaxLabel, "Max, " + heading);
}

DialogOutcome CopyOutputTreeChartCommand(DialogContext& ctx, int) {
  int q = 1;
  const bool drawn = TreeQuantity(q);
  // The tree is read once, before the callback, and the answer is captured by value. Without a
  // quantity the callback draws nothing and returns false to report that.
  CopyChartToClipboard(kCopyHeight, [&ctx, q, drawn] {
    if (drawn) CopyOutputTreeResult(ctx, q);
    return drawn;
  });
  return DialogOutcome::Done();
}

// Built once and kept for the life of the program. Opening goes through the complete fill, while
// the Button, Field and Expose handlers redraw only the chart.
const DialogModule& OutputTreeDialog() {
  static const DialogModule module{
      .Dialog = kOutputDialog,
      .Name = "Quelmar Output",
      .Controls = {kOutputDialogPicture, kGrid, kSwatch, kOutputDialogColourButton,
                   kOutputDialogSpin, kMinLabel, kMaxLabel, kMinField, kMaxField, kResultsGroup,
                   kReadout, kCustomerButton, kCopyButton, kExportButton, kOutputDialogApplyButton,
                   kOutputDialogOkButton},
      .Open = Open,
      .Button = Button,
      .Field = Field,
      .Expose = Expose,
      .Mouse = Mouse,
  };
  return module;
}

}  // namespace quelmar
