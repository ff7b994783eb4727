/*
 * Runs the window that plots one result quantity for several load cases, with two small dialogs
 * that adjust its axis levels and the line style of one load case. Open fills the controls and
 * draws a first chart itself; later changes go through Redraw, which gathers store, units and
 * settings for the shared plot routine. The quantity in the combo decides which axis levels Format
 * Axis reads and writes, and a click in the grid passes its row on as the load case to edit. Axis
 * levels and line styles live in the store, so changing them is reported as a model change.
 * Control calls act on the selected dialog, so handlers select theirs before touching its
 * controls.
 */
#include "results/windows/multiple_load_case_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/grids.h"
#include "kit/gui/menus.h"
#include "results/plots/core/multiple_load_case_curves.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/multiple_load_case_plot.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/chart_copy.h"
#include "results/windows/core/format_axis.h"
#include "results/windows/core/user_data_edits.h"
#include "results/windows/output_window.h"
#include "results/windows/user_data_dialog.h"
#include "results/windows/picture_area.h"
#include "ui/number_field_check.h"
#include "ui/picture_menu.h"
#include "views/core/written_numbers.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kIcon = 2016;
constexpr int kCellChanged = 1;
constexpr int kLoadCaseColumn = 1;
constexpr int kSelectColumn = 2;
constexpr int kCopyHeight = 2575;
// Colours are packed as red + 256 * green + 65536 * blue, so white comes to 16777215.
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr int kGridLines = 246 + 256 * 246 + 65536 * 246;

// Returns a reference, so UpdateQuantity can assign through it and the choice is remembered for
// the next Open. The stored number is not checked here; Open clamps it before use.
int& PlotQuantity(DialogContext& ctx) {
  return ctx.Settings.Get<MultipleLoadCasePlotChoice>().Quantity;
}

// The clamp keeps row loops and row checks within the load cases the program can hold. A negative
// count becomes 0, and loops running from 1 to the count then do nothing.
int LoadCaseCount(const DialogContext& ctx) {
  return std::clamp(ctx.Store.LoadCases.Count, 0, kMaxLoadCases);
}

// Gathered afresh for each redraw or copy, so a setting has to be stored before the drawing that
// should show it.
MultipleLoadCaseSources Sources(DialogContext& ctx) {
  return MultipleLoadCaseSources{ctx.Store, ctx.Units, UserData(ctx.Settings),
                                 ShowMinMaxLocation(ctx.Settings)};
}

bool Redraw(DialogContext& ctx) {
  MultipleLoadCaseSources src = Sources(ctx);
  return DrawMultipleLoadCasePlot(src);
}

void PutMinMaxLabels(int quantity) {
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogPutString(kMultipleMinLabel, "Min, " + QuantitySymbol(quantity));
  WDialogPutString(kMultipleMaxLabel, "Max, " + QuantitySymbol(quantity));
}

// Reads the combo rather than the remembered quantity, so Format Axis works on what the dialog
// shows at that moment. The result stays within 1 to kResultQuantityCodes.
int ChosenQuantity() {
  int q = 1;
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogGetMenu(kMultipleQuantityCombo, q);
  return std::clamp(q, 1, kResultQuantityCodes);
}

DialogOutcome Open(DialogContext& ctx, int) {
  const int count = LoadCaseCount(ctx);
  const int q = std::clamp(PlotQuantity(ctx), 1, kResultQuantityCodes);
  WDialogLoad(kMultipleLoadCaseDialog);
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogTitle(kIcon);
  std::vector<std::string> quantities;
  // The list is filled in code order, so the position chosen in the combo is itself the quantity
  // code and needs no lookup. Leaving out or reordering an entry would break ChosenQuantity.
  for (int k = 1; k <= kResultQuantityCodes; ++k)
    quantities.emplace_back(ResultQuantityListText(k));
  WDialogPutMenu(kMultipleQuantityCombo, quantities, kResultQuantityCodes, q);

  WGridRows(kMultipleLoadCaseGrid, count);
  WGridColourLines(kMultipleLoadCaseGrid, kGridLines);
  WGridLabelColumn(kMultipleLoadCaseGrid, 0, "No");
  std::vector<MultipleLoadCaseRow> rows;
  for (int r = 1; r <= count; ++r) {
    const std::string label = LoadCaseLabel(r);
    WGridPutCellString(kMultipleLoadCaseGrid, kLoadCaseColumn, r, label);
    WGridLabelRow(kMultipleLoadCaseGrid, r, std::to_string(r));
    // The tick boxes show the stored selection, and any nonzero value counts as ticked.
    WGridPutCellCheckBox(kMultipleLoadCaseGrid, kSelectColumn, r,
                         ctx.Store.PlotSelection.Selected(r) != 0 ? 1 : 0);
    // The 1 takes the row into the first drawing whatever its tick box says: with three load cases
    // ticked 1, 0, 1, all three rows still go to the curve builder.
    rows.push_back({label, 1});
  }
  WGridColourColumn(kMultipleLoadCaseGrid, kLoadCaseColumn, -1, kWhite);
  WGridColourColumn(kMultipleLoadCaseGrid, kSelectColumn, -1, kWhite);

  // The first drawing shows every load case, without limit curves or user data.
  MultipleLoadCaseCurveSet set =
      BuildMultipleLoadCaseCurves(ctx.Store, ctx.Units, rows, q, UserDataSeries{});
  // Keeps the leading load-case curves and drops what follows them. Taking the smaller number
  // means the list is never lengthened with blank curves: 5 curves of which 3 are load cases
  // become 3, while 3 curves with a stated count of 4 stay 3.
  set.Curves.resize(static_cast<std::size_t>(
      std::min<int>(set.LoadCaseCurves, static_cast<int>(set.Curves.size()))));
  // The count must follow the trimmed list, and the extremes are worked out after trimming so that
  // the Min and Max fields describe the curves that remain.
  set.BaseCurves = static_cast<int>(set.Curves.size());
  MultipleLoadCaseExtremes(set, set.Minimum, set.Maximum);
  // F13.4 writes four decimals, so a value such as -0.00003 would come out as a zero with a minus
  // sign. It therefore passes through UnsignedIfWrittenZero with that format first.
  WDialogPutDouble(kMultipleMinField, UnsignedIfWrittenZero(set.Minimum, "(F13.4)"));
  WDialogPutDouble(kMultipleMaxField, UnsignedIfWrittenZero(set.Maximum, "(F13.4)"));
  WDialogShow(kDialogSemiModeless);

  WDialogSelect(kMultipleLoadCaseDialog);
  // Sends the drawing calls that follow to the picture of the dialog selected just before. Area
  // and units are then set to the full 0 to 1 square, so the clear covers the whole picture.
  IGrSelect(3, kMultiplePicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  // With no curves left, the picture simply stays white.
  if (set.BaseCurves > 0)
    DrawMultipleLoadCaseChart(set, q, ctx.Store.AxisLevels, ctx.Store.Options.UnitSystem,
                              ShowMinMaxLocation(ctx.Settings));
  PutMinMaxLabels(q);
  return DialogOutcome::Done();
}

// Remembers the combo's choice and redraws. The Min and Max labels change only when Redraw returns
// true; otherwise they go on naming the quantity they named before.
void UpdateQuantity(DialogContext& ctx) {
  WDialogLoad(kMultipleLoadCaseDialog);
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogTitle(kIcon);
  const int q = ChosenQuantity();
  PlotQuantity(ctx) = q;
  if (Redraw(ctx)) PutMinMaxLabels(q);
}

// Sets the boxes of the rows that hold load cases and makes no drawing call of its own; the Apply
// button redraws.
void TickAll(DialogContext& ctx, int on) {
  WDialogSelect(kMultipleLoadCaseDialog);
  for (int r = 1; r <= LoadCaseCount(ctx); ++r)
    WGridPutCellCheckBox(kMultipleLoadCaseGrid, kSelectColumn, r, on);
}

// OK and the close box do the same thing: they hide the dialog and undo nothing. The two
// sub-dialogs are not opened here but requested through the returned outcome.
DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kMultipleApplyButton: Redraw(ctx); break;
    case kMultipleOkButton:
    case kCloseBox:
      WDialogSelect(kMultipleLoadCaseDialog);
      WDialogHide();
      break;
    case kMultipleEditFormatButton: return DialogOutcome::Open(kFormatAxisDialog);
    case kMultipleCustomerDataButton: return DialogOutcome::Open(kUserAnalysisDataDialog);
    case kMultipleSelectAllButton: TickAll(ctx, 1); break;
    case kMultipleSelectNoneButton: TickAll(ctx, 0); break;
    default: return DialogOutcome::NotHandled();
  }
  return DialogOutcome::Done();
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value2) {
    case kMultipleQuantityCombo: UpdateQuantity(ctx); break;
    case kMultipleLoadCaseGrid:
      // The grid sends other field messages too; only a changed cell, such as a tick box, can
      // alter which curves are shown.
      if (msg.value3 == kCellChanged) Redraw(ctx);
      break;
    case kMultipleMinMaxCheck: {
      int on = 0;
      WDialogSelect(kMultipleLoadCaseDialog);
      WDialogGetCheckBox(kMultipleMinMaxCheck, on);
      // Must be stored before Redraw, because Sources takes the flag from the settings and not
      // from the check box.
      ShowMinMaxLocation(ctx.Settings) = on;
      Redraw(ctx);
      break;
    }
    default: return DialogOutcome::NotHandled();
  }
  return DialogOutcome::Done();
}

// The "Load Case" button of a row opens that load case's plot setting; rows
// past the load cases are ignored.
DialogOutcome Grid(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kMultipleLoadCaseGrid) return DialogOutcome::NotHandled();
  // Here x is the column and y the row. With 3 load cases, a click on row 4 counts as handled but
  // opens nothing.
  if (msg.x != kLoadCaseColumn || msg.y < 1 || msg.y > LoadCaseCount(ctx))
    return DialogOutcome::Done();
  // Rows were filled in load-case order, so the row number is the load case and reaches
  // OpenEditPlotSetting as its argument.
  return DialogOutcome::Open(kEditPlotSettingDialog, msg.y);
}

// An expose redraws, unless the picture is empty; a resize does not.
DialogOutcome Expose(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value4 != kMultiplePicture) return DialogOutcome::NotHandled();
  if (ctx.EventKind != kEventResize && PictureHasArea(kMultipleLoadCaseDialog, kMultiplePicture))
    Redraw(ctx);
  return DialogOutcome::Done();
}

DialogOutcome Mouse(DialogContext& ctx, const WindowMessage& msg) {
  return PopUpPictureMenuOnRightRelease(ctx, msg, kMultipleLoadCaseDialog, kMultiplePicture,
                                        kMultiplePlotMenu)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

// --- Format Axis ----------------------------------------------------------------

DialogOutcome OpenFormatAxis(DialogContext& ctx, int) {
  const int q = ChosenQuantity();
  const FormatAxisFields f = FillFormatAxisFields(ctx.Store, q);
  WDialogLoad(kFormatAxisDialog);
  WDialogSelect(kFormatAxisDialog);
  WDialogPutDouble(kFormatAxisMinField, f.Minimum);
  WDialogPutDouble(kFormatAxisMaxField, f.Maximum);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// Stores the levels; a maximum not above the minimum is refused with a
// message and the dialog stays as it is.
bool ApplyFormatAxis(DialogContext& ctx) {
  // Numbers whose range and steps stay finite.
  const NumberFieldRule rules[] = {{kFormatAxisMinField, "Minimum"},
                                   {kFormatAxisMaxField, "Maximum"}};
  // Each field is checked on its own first; the comparison of minimum with maximum follows only
  // once both hold usable numbers.
  if (!NumberFieldsPass(rules, ctx.Units, kFormatAxisDialog, "Format Axis")) return false;
  FormatAxisFields f;
  WDialogSelect(kFormatAxisDialog);
  WDialogGetDouble(kFormatAxisMinField, f.Minimum);
  WDialogGetDouble(kFormatAxisMaxField, f.Maximum);
  const FormatAxisCheck check = CheckFormatAxisFields(f);
  if (!check.Ok) {
    ShowRefusal(check.Message, "Format Axis", kMessageExclamation);
    WDialogSelect(kFormatAxisDialog);
    // Puts the cursor in the field that the check blames, ready for correction.
    WDialogSetField(check.Focus);
    return false;
  }
  return ApplyFormatAxisFields(f, ChosenQuantity(), ctx.Store);
}

DialogOutcome FormatAxisButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCloseBox: return CloseBox(ctx, msg, FormatAxisButton);
    case kFormatAxisOkButton:
      // A refused entry still counts as a handled message. The dialog stays open with the typed
      // numbers, and neither a redraw nor a model refresh follows.
      if (!ApplyFormatAxis(ctx)) return DialogOutcome::Done();
      WDialogSelect(kFormatAxisDialog);
      WDialogHide();
      Redraw(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kFormatAxisApplyButton:
      if (!ApplyFormatAxis(ctx)) return DialogOutcome::Done();
      OpenFormatAxis(ctx, 0);
      Redraw(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    default: return DialogOutcome::NotHandled();
  }
}

// --- Edit Plot Setting ----------------------------------------------------------

int& EditedLoadCase(DialogContext& ctx) {
  return ctx.Settings.Get<PlotSettingLoadCaseState>().LoadCase;
}

DialogOutcome OpenEditPlotSetting(DialogContext& ctx, int row) {
  const int lc = std::clamp(row, 1, kMaxLoadCases);
  EditedLoadCase(ctx) = lc;
  const LoadCaseLineStyleTable& styles = ctx.Store.LineStyles;
  WDialogLoad(kEditPlotSettingDialog);
  WDialogSelect(kEditPlotSettingDialog);
  WDialogTitle("Edit Plot Setting - Load Case " + std::to_string(lc), kIcon);
  WDialogColour(kEditPlotColourLabel, styles.Colour(lc), styles.Colour(lc));
  WDialogPutInteger(kEditPlotThicknessSpin, styles.Thickness(lc));
  // Line type 0 is item 1 and any other type is item 2. StoreEditedStyle maps back to 0 or 2, so
  // the two mappings have to be changed together.
  WDialogPutMenu(kEditPlotLineTypeCombo, LineTypeItems(), 2, styles.LineType(lc) == 0 ? 1 : 2);
  WDialogShow(kDialogModeless);
  return DialogOutcome::Done();
}

// Writes thickness and line type for the remembered load case. The colour is not read here,
// because the colour button stores it directly. A thickness of 0 or less is stored as 1.
void StoreEditedStyle(DialogContext& ctx) {
  const int lc = EditedLoadCase(ctx);
  int thickness = 1, item = 1;
  WDialogSelect(kEditPlotSettingDialog);
  WDialogGetInteger(kEditPlotThicknessSpin, thickness);
  WDialogGetMenu(kEditPlotLineTypeCombo, item);
  ctx.Store.LineStyles.Thickness(lc) = std::max(thickness, 1);
  ctx.Store.LineStyles.LineType(lc) = item == 1 ? 0 : 2;
}

// The close box is the dialog's only way out, and stores.
DialogOutcome StoreEditedStyleAndHide(DialogContext& ctx, const WindowMessage&) {
  StoreEditedStyle(ctx);
  WDialogSelect(kEditPlotSettingDialog);
  WDialogHide();
  Redraw(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome EditPlotSettingButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBox) return CloseBox(ctx, msg, StoreEditedStyleAndHide);
  if (msg.value1 != kEditPlotColourButton) return DialogOutcome::NotHandled();
  int& colour = ctx.Store.LineStyles.Colour(EditedLoadCase(ctx));
  // The chooser works on a copy, so leaving it without a choice keeps the stored colour and skips
  // the redraw.
  int rgb = colour;
  WSelectColour(rgb, "Select Plot colour");
  if (WInfoDialog(15) != 1) return DialogOutcome::Done();
  colour = rgb;
  WDialogSelect(kEditPlotSettingDialog);
  WDialogColour(kEditPlotColourLabel, rgb, rgb);
  Redraw(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

// A change of either control stores both and redraws at once, so the dialog needs no Apply button.
DialogOutcome EditPlotSettingField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kEditPlotThicknessSpin && msg.value2 != kEditPlotLineTypeCombo)
    return DialogOutcome::NotHandled();
  StoreEditedStyle(ctx);
  Redraw(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

}  // namespace

DialogOutcome OpenMultipleLoadCasePlotsCommand(DialogContext&, int) {
  return DialogOutcome::Open(kMultipleLoadCaseDialog);
}

DialogOutcome CopyMultipleLoadCasePlotCommand(DialogContext& ctx, int) {
  MultipleLoadCaseSources src = Sources(ctx);
  // The callback holds src by reference, so it must run before this command returns. Its result
  // tells CopyChartToClipboard whether a chart was drawn.
  CopyChartToClipboard(kCopyHeight, [&src] { return CopyMultipleLoadCasePlot(src); });
  return DialogOutcome::Done();
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const DialogModule& MultipleLoadCaseDialog() {
  static const DialogModule module{
      .Dialog = kMultipleLoadCaseDialog,
      .Name = "Plots for multiple load cases",
      .Controls = {kMultipleQuantityCombo, kMultipleLoadCaseGrid, kMultiplePicture,
                   kMultipleMinField, kMultipleMaxField, kMultipleMinLabel, kMultipleMaxLabel,
                   kMultipleMinMaxCheck, kMultipleEditFormatButton, kMultipleCustomerDataButton,
                   kMultipleSelectAllButton, kMultipleSelectNoneButton, kMultipleApplyButton,
                   kMultipleOkButton},
      .Open = Open,
      .Button = Button,
      .Field = Field,
      .Grid = Grid,
      .Expose = Expose,
      .Mouse = Mouse,
  };
  return module;
}

// There is no Field handler: typed levels take effect only through Apply or OK, where they are
// checked as a pair.
const DialogModule& FormatAxisDialog() {
  static const DialogModule module{
      .Dialog = kFormatAxisDialog,
      .Name = "Format Axis",
      .Controls = {kFormatAxisMinField, kFormatAxisMaxField, kFormatAxisApplyButton,
                   kFormatAxisOkButton},
      .Open = OpenFormatAxis,
      .Button = FormatAxisButton,
  };
  return module;
}

const DialogModule& EditPlotSettingDialog() {
  static const DialogModule module{
      .Dialog = kEditPlotSettingDialog,
      .Name = "Edit Plot Setting",
      .Controls = {kEditPlotColourLabel, kEditPlotThicknessSpin, kEditPlotLineTypeCombo,
                   kEditPlotColourButton},
      .Open = OpenEditPlotSetting,
      .Button = EditPlotSettingButton,
      .Field = EditPlotSettingField,
  };
  return module;
}

}  // namespace quelmar
