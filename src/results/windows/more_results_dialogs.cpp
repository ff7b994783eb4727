/*
 * Runs four results dialogs: special analyses, pile-head curves, equivalent pile-head stiffness
 * and load settlement. Each has a show command, a copy command and handlers for its close box and
 * the right-click menu of its picture; combo and redraw handlers exist only where a dialog needs
 * them. No rows or curves are kept between events: they are built again from ctx.Store and
 * ctx.Units, and the chosen entry is read back from the combo. The current dialog and the current
 * drawing target are shared state of the kit, so functions select them again before they write
 * fields or draw.
 */
#include "results/windows/more_results_dialogs.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "model/unit_conversion.h"
#include "results/plots/core/head_and_special_charts.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/single_curve_charts.h"
#include "results/windows/chart_copy.h"
#include "results/windows/core/load_settlement_curve.h"
#include "results/windows/core/pile_head_results.h"
#include "results/windows/core/special_results_rows.h"
#include "results/windows/picture_area.h"
#include "ui/picture_menu.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kIcon = 2016;
constexpr int kLoadSettlementIcon = 2048;
// Both copies that redraw their chart, pile head and equivalent stiffness, use this height.
constexpr int kCopyHeight = 1250;
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kGridLines = 246 + 256 * 246 + 65536 * 246;

// WDialogHide acts on the current dialog, hence the selection first. The dialog stays loaded, so
// its fields can still be read.
void HideDialog(int dialog) {
  WDialogSelect(dialog);
  WDialogHide();
}

// Columns 1 and 2 of a two-column result grid: rows, row labels, lines,
// cells, headings. A pile-head grid writes each row as PileHeadRowFormatsOf
// says, with four significant digits at least.
void PutTwoColumns(int grid, std::span<const float> x, std::span<const float> y,
                   std::span<const std::string> rowLabels, const std::string& heading1,
                   const std::string& heading2, bool pileHead = false) {
  // The shorter column sets the number of rows, so neither span is read past its end.
  const int n = static_cast<int>(std::min(x.size(), y.size()));
  WGridRows(grid, n);
  WGridColourLines(grid, kGridLines);
  // Grid rows count from 1 and the spans from 0, hence r - 1 throughout. A row without a label of
  // its own is still written.
  for (int r = 1; r <= n; ++r) {
    if (static_cast<std::size_t>(r) <= rowLabels.size())
      WGridLabelRow(grid, r, rowLabels[static_cast<std::size_t>(r - 1)]);
    const double xr = x[static_cast<std::size_t>(r - 1)], yr = y[static_cast<std::size_t>(r - 1)];
    const auto put = [&](int column, double v, std::string_view format) {
      // Whether a value is written as zero depends on the format: -0.0004 still shows a digit in
      // (F13.5) but none in (F13.3). The check therefore gets the format of the very cell it
      // serves.
      WGridPutCellDouble(grid, column, r, UnsignedIfWrittenZero(v, format), format);
    };
    // Pile-head formats are chosen anew for each row from both of its values; the other grids keep
    // one fixed format for each column.
    const PileHeadRowFormats formats =
        pileHead ? PileHeadRowFormatsOf(xr, yr) : PileHeadRowFormats{"(F13.5)", "(F13.3)"};
    put(1, xr, formats.X);
    put(2, yr, formats.Y);
  }
  WGridLabelColumn(grid, 0, "No");
  WGridLabelColumn(grid, 1, Utf8ToCp1252(heading1));
  WGridLabelColumn(grid, 2, Utf8ToCp1252(heading2));
  WGridColourColumn(grid, 1, -1, kWhite);
  WGridColourColumn(grid, 2, -1, kWhite);
}

// --- Special-analysis results -----------------------------------------------------

void DrawSpecialChart(int kind, const SpecialResultRows& rows, int choice, int unitSystem) {
  // Length variation is the default branch, so a kind outside the enumeration would be drawn as
  // that. ShowSpecialResultsCommand holds the kind to 1..3 before it gets here.
  switch (kind) {
    case kSraResultsKind:
      DrawStrengthReductionChart(rows.X, rows.Y, rows.N(), choice, unitSystem);
      break;
    case kPushoverResultsKind:
      DrawPushoverChart(rows.X, rows.Y, rows.N(), choice, unitSystem);
      break;
    default: DrawLengthVariationChart(rows.X, rows.Y, rows.N(), choice, unitSystem); break;
  }
}

// Grid, show and chart for the rows of choice c.
void ShowSpecialRows(DialogContext& ctx, int kind, int choice) {
  // The dialog must already be loaded, as this only selects it. Grid, note and chart are all
  // filled from the same store and kind, so they agree on the steps shown.
  const SpecialResultRows rows = BuildSpecialResultRows(ctx.Store, ctx.Units, kind, choice);
  WDialogSelect(kSpecialResultsDialog);
  PutTwoColumns(kSpecialResultsGrid, rows.X, rows.Y, rows.RowLabels, rows.Heading1, rows.Heading2);
  // The steps missing from the grid are named beside it.
  WDialogPutString(kSpecialResultsFailedNote, FailedStepsNote(ctx.Store, kind));
  WDialogShow(kDialogSemiModeless);
  // Selected anew after the show, so that the picture chosen next is the one in this dialog.
  WDialogSelect(kSpecialResultsDialog);
  IGrSelect(3, kSpecialResultsPicture);
  DrawSpecialChart(kind, rows, choice, ctx.Store.Options.UnitSystem);
}

DialogOutcome SpecialResultsField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kSpecialResultsCombo) return DialogOutcome::NotHandled();
  // Only the pushover's entries can change.
  const int kind = kPushoverResultsKind;
  WDialogLoad(kSpecialResultsDialog);
  WDialogSelect(kSpecialResultsDialog);
  WDialogTitle(SpecialResultsTitle(kind));
  // The rows of entry 1 serve only as a test that something converged. With none, the grid and
  // chart stay as they are and no message appears, unlike in ShowSpecialResultsCommand.
  const SpecialResultRows rows = BuildSpecialResultRows(ctx.Store, ctx.Units, kind, 1);
  if (rows.N() < 1) return DialogOutcome::Done();
  int choice = 1;
  // The choice starts at 1 and is held to the three pushover entries, so the row builder gets a
  // valid number whatever the field returns.
  WDialogGetMenu(kSpecialResultsCombo, choice);
  ShowSpecialRows(ctx, kind, std::clamp(choice, 1, 3));
  return DialogOutcome::Done();
}

// Only the close box is answered here; other buttons go back as not handled.
DialogOutcome SpecialResultsButton(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kCloseBox) return DialogOutcome::NotHandled();
  HideDialog(kSpecialResultsDialog);
  return DialogOutcome::Done();
}

// The helper's answer decides the outcome: true means it has dealt with the message, false leaves
// the message to others.
DialogOutcome SpecialResultsMouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kSpecialResultsDialog, kSpecialResultsPicture,
                                        kSpecialResultsMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

// --- Pile-head results ------------------------------------------------------------

void ShowPileHeadCurve(DialogContext& ctx, int choice) {
  // Refills the title, combo, chart, grid and note for one choice but does not show the dialog, so
  // it serves the show command, a combo change and a redraw alike.
  WDialogLoad(kPileHeadResultsDialog);
  WDialogSelect(kPileHeadResultsDialog);
  WDialogTitle(kIcon);
  const PileHeadCurve c = PileHeadCurveOf(ctx.Store, ctx.Units, choice);
  WDebugTrace("FStep =", c.N());
  // Writing the list also sets the selected entry, so the current choice is put back; otherwise a
  // redraw would move the user's selection.
  WDialogPutMenu(kPileHeadResultsCombo, PileHeadCurveItems(), kPileHeadCurveChoices,
                 std::clamp(choice, 1, kPileHeadCurveChoices));
  IGrSelect(3, kPileHeadResultsPicture);
  // A curve without rows is not turned away: the chart is called with a count of 0, the grid gets
  // no rows and the note is still written.
  DrawPileHeadStiffnessChart(c.X, c.Y, c.N(), c.ChartKind,
                             ctx.Store.Special.PileHeadStiffnessLoadCase, ctx.Units,
                             PileHeadStiffnessCondition(ctx.Store));
  WDialogSelect(kPileHeadResultsDialog);
  std::vector<std::string> labels;
  // Rows are numbered by position from 1, in contrast to the special results, whose labels come
  // with their rows.
  for (int r = 1; r <= c.N(); ++r) labels.push_back(PileHeadRowLabel(r));
  PutTwoColumns(kPileHeadResultsGrid, c.X, c.Y, labels, c.Heading1, c.Heading2,
                /*pileHead=*/true);
  WDialogPutString(kPileHeadResultsFailedNote, PileHeadTableNote(ctx.Store));
}

// The combo is the only record of the chosen curve, so combo changes, redraws and the copy command
// all read it here. The clamp keeps the number within the list.
int ChosenPileHeadCurve() {
  int choice = 1;
  WDialogSelect(kPileHeadResultsDialog);
  WDialogGetMenu(kPileHeadResultsCombo, choice);
  return std::clamp(choice, 1, kPileHeadCurveChoices);
}

DialogOutcome PileHeadField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kPileHeadResultsCombo) return DialogOutcome::NotHandled();
  ShowPileHeadCurve(ctx, ChosenPileHeadCurve());
  return DialogOutcome::Done();
}

DialogOutcome PileHeadExpose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kPileHeadResultsPicture) return DialogOutcome::NotHandled();
  if (!RedrawsPicture(ctx, msg, kPileHeadResultsDialog, kPileHeadResultsPicture))
    return DialogOutcome::Done();
  // A redraw rebuilds the whole dialog, grid included, and so also picks up results that have
  // changed in the store since.
  ShowPileHeadCurve(ctx, ChosenPileHeadCurve());
  return DialogOutcome::Done();
}

DialogOutcome PileHeadButton(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kCloseBox) return DialogOutcome::NotHandled();
  HideDialog(kPileHeadResultsDialog);
  return DialogOutcome::Done();
}

DialogOutcome PileHeadMouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kPileHeadResultsDialog, kPileHeadResultsPicture,
                                        kPileHeadResultsMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

// --- Equivalent pile-head stiffness ---------------------------------------------------

DialogOutcome StiffnessField(DialogContext& ctx, const WindowMessage& msg) {
  // The plot function gets only the store and the units; the chosen combo entry is not passed to
  // it.
  if (msg.value2 != kEquivalentStiffnessCombo) return DialogOutcome::NotHandled();
  DrawEquivalentStiffnessPlot(ctx.Store, ctx.Units);
  return DialogOutcome::Done();
}

DialogOutcome StiffnessExpose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kEquivalentStiffnessPicture) return DialogOutcome::NotHandled();
  if (!RedrawsPicture(ctx, msg, kEquivalentStiffnessDialog, kEquivalentStiffnessPicture))
    return DialogOutcome::Done();
  DrawEquivalentStiffnessPlot(ctx.Store, ctx.Units);
  return DialogOutcome::Done();
}

DialogOutcome StiffnessButton(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kCloseBox) return DialogOutcome::NotHandled();
  HideDialog(kEquivalentStiffnessDialog);
  return DialogOutcome::Done();
}

DialogOutcome StiffnessMouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kEquivalentStiffnessDialog,
                                        kEquivalentStiffnessPicture, kEquivalentStiffnessMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

// --- Load-settlement curve ------------------------------------------------------------

constexpr int kPalette = 2;
constexpr int kBorderGrey = 60 + 256 * 60 + 65536 * 60;
constexpr int kBlack = 0;
constexpr int kCurveBlue = 199 * 65536;
constexpr int kCapacityBlue = 219 * 65536;

// The kit's character widths are fractions of the area's width: half the
// widths of the design's layer keep the long capacity lines inside the plot.
void Font(int style, double w, double h) { WGrTextFont(kFontArial, style, w, h); }

// Expose and resize only redraw the chart into the dialog as it is.
DialogOutcome SettlementExpose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kLoadSettlementPicture) return DialogOutcome::NotHandled();
  if (!RedrawsPicture(ctx, msg, kLoadSettlementDialog, kLoadSettlementPicture))
    return DialogOutcome::Done();
  DrawLoadSettlementCurve(ctx);
  return DialogOutcome::Done();
}

DialogOutcome SettlementButton(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kCloseBox) return DialogOutcome::NotHandled();
  HideDialog(kLoadSettlementDialog);
  return DialogOutcome::Done();
}

DialogOutcome SettlementMouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kLoadSettlementDialog, kLoadSettlementPicture,
                                        kLoadSettlementMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

}  // namespace

DialogOutcome ShowSpecialResultsCommand(DialogContext& ctx, int kind) {
  // A kind outside the range moves to the nearest valid one: 0 becomes 1 and 7 becomes 3.
  kind = std::clamp(kind, 1, 3);
  WDialogLoad(kSpecialResultsDialog);
  WDialogSelect(kSpecialResultsDialog);
  WDialogTitle(SpecialResultsTitle(kind));
  const SpecialResultRows rows = BuildSpecialResultRows(ctx.Store, ctx.Units, kind, 1);
  if (kind == kSraResultsKind) WDebugTrace("FStep =", rows.N());
  // With no converged step the message takes the place of the results: the combo, grid and chart
  // are left alone and this call does not show the dialog.
  if (rows.N() < 1) {
    WMessageBox(kMessageOk, kMessageInformation, 1, NoSpecialResultsMessage(kind), "Information");
    return DialogOutcome::Done();
  }
  const std::vector<std::string> items = SpecialResultsComboItems(kind);
  WDialogSelect(kSpecialResultsDialog);
  WDialogPutMenu(kSpecialResultsCombo, items, static_cast<int>(items.size()), 1);
  // The combo is enabled for the pushover only. SpecialResultsField relies on this when it takes
  // any combo change to be the pushover's.
  WDialogFieldState(kSpecialResultsCombo, kind == kPushoverResultsKind ? 1 : 0);
  ShowSpecialRows(ctx, kind, 1);
  if (kind == kSraResultsKind) WDebugText("Run to here Bo");
  return DialogOutcome::Done();
}

DialogOutcome CopySpecialResultsCommand(DialogContext&, int) {
  // Copies the picture as it stands, so the copy holds the entry last drawn, without reading the
  // combo.
  CopyPictureImage(kSpecialResultsDialog, kSpecialResultsPicture);
  return DialogOutcome::Done();
}

DialogOutcome ShowPileHeadResultsCommand(DialogContext& ctx, int) {
  WDialogLoad(kPileHeadResultsDialog);
  WDialogSelect(kPileHeadResultsDialog);
  WDialogShow(kDialogSemiModeless);
  // Opens with the first curve, whichever one was chosen when the dialog was last hidden.
  ShowPileHeadCurve(ctx, 1);
  return DialogOutcome::Done();
}

DialogOutcome CopyPileHeadResultsCommand(DialogContext& ctx, int) {
  // Read before the copy starts, because the function selects the dialog and should not do so in
  // the middle of drawing the copy.
  const int choice = ChosenPileHeadCurve();
  // The chart is drawn afresh for the copy instead of taken from the picture. The callback holds
  // ctx by reference, so it must not be kept beyond this call; the choice is held by value.
  CopyChartToClipboard(kCopyHeight, [&ctx, choice] {
    const PileHeadCurve c = PileHeadCurveOf(ctx.Store, ctx.Units, choice);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    IGrClearColour(kWhite);
    IGrAreaClear();
    DrawPileHeadStiffnessChart(c.X, c.Y, c.N(), c.ChartKind,
                               ctx.Store.Special.PileHeadStiffnessLoadCase, ctx.Units,
                               PileHeadStiffnessCondition(ctx.Store));
    return true;
  });
  return DialogOutcome::Done();
}

DialogOutcome ShowEquivalentStiffnessCommand(DialogContext& ctx, int) {
  WDialogLoad(kEquivalentStiffnessDialog);
  WDialogSelect(kEquivalentStiffnessDialog);
  WDialogTitle(kIcon);
  WDebugTrace("FStep =", ctx.Store.Special.PileHeadStiffnessSteps);
  const std::vector<std::string> options = PileHeadStiffnessOptionTexts();
  // The combo is filled with its first entry selected before the plot is drawn, so the dialog
  // opens in a defined state.
  WDialogPutMenu(kEquivalentStiffnessCombo, options, static_cast<int>(options.size()), 1);
  DrawEquivalentStiffnessPlot(ctx.Store, ctx.Units);
  WDialogSelect(kEquivalentStiffnessDialog);
  WDialogPutString(kEquivalentStiffnessFailedNote, PileHeadTableNote(ctx.Store));
  // Shown last, with the chart and note already in place; the pile-head and load-settlement
  // commands show the dialog first and fill it afterwards.
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome CopyEquivalentStiffnessCommand(DialogContext& ctx, int) {
  CopyChartToClipboard(kCopyHeight, [&ctx] {
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    IGrClearColour(kWhite);
    IGrAreaClear();
    CopyEquivalentStiffnessPlot(ctx.Store, ctx.Units);
    return true;
  });
  return DialogOutcome::Done();
}

DialogOutcome ShowLoadSettlementCurveCommand(DialogContext& ctx, int) {
  WDialogLoad(kLoadSettlementDialog);
  WDialogSelect(kLoadSettlementDialog);
  WDialogTitle(kLoadSettlementIcon);
  WDialogShow(kDialogSemiModeless);
  // Drawing is kept apart from showing, so that SettlementExpose can repeat it without raising the
  // dialog again.
  DrawLoadSettlementCurve(ctx);
  return DialogOutcome::Done();
}

DialogOutcome CopyLoadSettlementCommand(DialogContext&, int) {
  CopyPictureImage(kLoadSettlementDialog, kLoadSettlementPicture);
  return DialogOutcome::Done();
}

// Draws the chart in layers: border, titles, axes with grid lines, a white block, the curve and
// last the capacity lines. The dialog must be loaded, as it is only selected here. Positions start
// in graph units and pass through PgToArea to the 0..1 units of the picture, in which the border,
// block and texts are drawn.
void DrawLoadSettlementCurve(DialogContext& ctx) {
  const DisplayLoadSettlement d = DisplayLoadSettlementOf(ctx.Store, ctx.Units);
  const LoadSettlementCurve& curve = ctx.Store.SettlementCurve;
  const LoadSettlementCurveChart c =
      LoadSettlementCurveChartOf(d.Loads, d.Settlements, d.N(), curve.UltimateShaftResistance,
                                 curve.UltimateEndBearingResistance, ctx.Units);
  // The old value of setting 3 is kept and put back in the last line. A return in between would
  // leave the setting changed for later drawing.
  const int saved = IGrInfo(103);
  IGrSetting(3, 3);
  IGrLineWidth(1);
  WDialogSelect(kLoadSettlementDialog);
  IGrSelect(3, kLoadSettlementPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  // Equal ends of a range are drawn as 0..1, as the chart layer takes them.
  const double X = c.XHigh > 0.0f ? c.XHigh : 1.0;
  const double Y = c.YLow > 0.0f ? c.YLow : 1.0;
  PgNewPlot(kPgLines, 1, static_cast<int>(c.X.size()));
  PgPlotOption("G");
  IGrColourModel(kColourModelRgb);
  PgDataStyle(1, 0, 0, 0, kCurveBlue, 255, 2);
  PgMarkerStyle(1, 14, 1, 1);
  // The lower end of the vertical axis is Y and the upper end 0, so settlement grows downwards.
  PgUnits(0.0, Y, X, 0.0);
  PgArea(0.1, 0.1, 0.95, 0.9);
  IGrColourModel(kColourModelRgb);
  IGrColourN(kBorderGrey);
  double bx[5], by[5];
  // Five points, the last equal to the first, close the border. It runs along the picture's edge:
  // in height the plot takes 0.1..0.9, and an eighth of its 0.8 is the 0.1 left on either side.
  const double px[5] = {-2.0 / 17 * X, -2.0 / 17 * X, 18.0 / 17 * X, 18.0 / 17 * X, -2.0 / 17 * X};
  const double py[5] = {-0.125 * Y, 1.125 * Y, 1.125 * Y, -0.125 * Y, -0.125 * Y};
  for (int k = 0; k < 5; ++k) PgToArea(px[k], py[k], bx[k], by[k]);
  IGrPolyLine(std::span<const double>(bx, 5), std::span<const double>(by, 5), 5);
  IGrColourN(kBlack);
  Font(0, 0.01122, 0.0374055);
  PgTitle(2, Utf8ToCp1252("Axial Load vs Settlement - Pile Head (Fleming's Approach)"), "C", 0.65);
  Font(1, 0.0102, 0.034005);
  PgTitle(3, Utf8ToCp1252(c.SettlementTitle), "C9", 0.75);
  PgFrame();
  Font(0, 0.0102, 0.034005);
  // Settlement 0 is at the top, so the load axis and its numbers run along the upper edge.
  PgCrossing(1, 0.0);
  PgDecimals(1, -1);
  PgUserTicks(1, std::span<const double>(), 0);
  PgDrawAxis(1, "NI");
  PgGridLines(1, kBlack, 1, 3);
  // The load title after the load numbers, so that it stands above them.
  Font(1, 0.0102, 0.034005);
  PgTitle(1, Utf8ToCp1252(c.LoadTitle), "C", 0.65);
  Font(0, 0.0102, 0.034005);
  PgCrossing(2, 0.0);
  PgDecimals(2, 3);
  PgUserTicks(2, std::span<const double>(), 0);
  PgDrawAxis(2, "NI");
  PgGridLines(2, kBlack, 1, 3);
  // The capacity block stands on clear paper: the grid lines stop at its
  // edge (the curve, drawn next, still shows through).
  IGrTextAngle(0.0);
  IGrTextAlign(0);
  Font(9, 0.010098, 0.033664953);
  // The first line is the lowest, as settlement grows downwards: the three land at heights 0.14,
  // 0.18 and 0.22. With a line height of 0.05 the spacing below lifts the second to 0.14 + 0.055 =
  // 0.195 and the third to 0.25.
  const double ys[3] = {0.95 * Y, 0.9 * Y, 0.85 * Y};
  double ax[3] = {}, ay[3] = {}, widest = 0.0, lineHeight = 0.0, digit = 0.0;
  for (int k = 0; k < 3; ++k) {
    PgToArea(0.05 * X, ys[k], ax[k], ay[k]);
    double w = 0.0;
    // The width is measured in the font set just above. The capacity lines are drawn later in the
    // same style and size, and both places must change together or the block no longer fits the
    // text.
    IGrTextExtent(Utf8ToCp1252(c.Capacity[static_cast<std::size_t>(k)]), w, lineHeight);
    widest = std::max(widest, w);
  }
  // The width of one digit gives the block's side margin, half a digit left and right.
  IGrTextExtent("0", digit, lineHeight);
  // Upwards from the shaft line, each a little more than a line above the
  // one below it, so that they never touch.
  for (int k = 1; k < 3; ++k) ay[k] = std::max(ay[k], ay[k - 1] + 1.1 * lineHeight);
  IGrColourModel(kColourModelRgb);
  IGrColourN(kWhite);
  IGrFillPattern(kFillSolid, 3, 1);
  // The block spans the final heights after the lines were moved apart, with 0.6 of a line to
  // spare above and below. It has to follow the grid lines it covers and come before the curve it
  // must not hide.
  IGrRectangle(ax[0] - 0.5 * digit, std::min({ay[0], ay[1], ay[2]}) - 0.6 * lineHeight,
               ax[0] + widest + 0.5 * digit, std::max({ay[0], ay[1], ay[2]}) + 0.6 * lineHeight);
  // With no points the axes and capacity lines still appear, and only the curve is left out.
  if (!c.X.empty()) {
    PgDrawSet(1);
    PgNextSet(c.X, c.Y, static_cast<int>(c.X.size()));
  }
  IGrColourModel(kColourModelRgb);
  IGrColourN(kCapacityBlue);
  Font(9, 0.010098, 0.033664953);
  for (int k = 0; k < 3; ++k)
    IGrText(ax[k], ay[k], Utf8ToCp1252(c.Capacity[static_cast<std::size_t>(k)]));
  IGrSetting(3, saved);
}

const DialogModule& SpecialResultsDialog() {
  static const DialogModule module{
      .Dialog = kSpecialResultsDialog,
      .Name = "Special-analysis results",
      .Controls = {kSpecialResultsPicture, kSpecialResultsCombo, kSpecialResultsGrid,
                   kSpecialResultsFailedNote},
      .Button = SpecialResultsButton,
      .Field = SpecialResultsField,
      .Mouse = SpecialResultsMouse,
  };
  // This module has no redraw handler: within this code the chart is drawn by the show command and
  // by a change of the combo.
  return module;
}

const DialogModule& PileHeadResultsDialog() {
  static const DialogModule module{
      .Dialog = kPileHeadResultsDialog,
      .Name = "Pile head results",
      .Controls = {kPileHeadResultsCombo, kPileHeadResultsPicture, kPileHeadResultsGrid,
                   kPileHeadResultsFailedNote},
      .Button = PileHeadButton,
      .Field = PileHeadField,
      .Expose = PileHeadExpose,
      .Mouse = PileHeadMouse,
  };
  return module;
}

const DialogModule& EquivalentStiffnessDialog() {
  static const DialogModule module{
      .Dialog = kEquivalentStiffnessDialog,
      .Name = "Equivalent pile-head stiffness",
      .Controls = {kEquivalentStiffnessCombo, kEquivalentStiffnessPicture, kEquivalentStiffnessGrid,
                   kEquivalentStiffnessFailedNote},
      .Button = StiffnessButton,
      .Field = StiffnessField,
      .Expose = StiffnessExpose,
      .Mouse = StiffnessMouse,
  };
  return module;
}

const DialogModule& LoadSettlementDialog() {
  static const DialogModule module{
      .Dialog = kLoadSettlementDialog,
      .Name = "Load settlement curve",
      .Controls = {kLoadSettlementPicture},
      .Button = SettlementButton,
      .Expose = SettlementExpose,
      .Mouse = SettlementMouse,
  };
  // The only one of the four without a field handler, as its picture is its sole control.
  return module;
}

}  // namespace quelmar
