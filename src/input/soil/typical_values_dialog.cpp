/*
 * Runs three helper dialogs that offer typical soil and rock figures and puts an accepted figure
 * into the soil material dialog. Each dialog has an open function that loads and fills it, a
 * button handler for OK, Cancel and the close box, and a field handler for the rest, tied together
 * by the module tables at the end. The table code chosen at opening is kept in ctx.Settings, and
 * later messages rebuild the same table from it. Kit calls that name no dialog work on the one
 * selected last, so a handler must select its own dialog again after any step that may have
 * selected another.
 */
#include "input/soil/typical_values_dialog.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "input/soil/core/shown_value.h"
#include "input/soil/core/typical_values.h"
#include "input/soil/material_sets_dialog.h"
#include "input/soil/soil_material_dialog.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "model/code_tables.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kWhite = 16777215;
constexpr int kBlack = 0;
constexpr int kHighlight = 12615680;
constexpr int kTitleIcon = 2038;
constexpr const char* kCPhiTitle =
    "Typical modulus coefficient value for soil with both cohesion and friction";
constexpr const char* kCPhiFormat = "(F13.3)";

bool SiUnits(const DialogContext& ctx) { return ctx.Store.Options.UnitSystem == kUnitsSI; }

// Gives 0 when the soil material dialog is not loaded. Otherwise that dialog is left selected, so
// a caller that still has to read its own fields must select its own dialog again.
int ShownModel() {
  int category = 0;
  int position = 0;
  if (!WDialogLoaded(kSoilMaterialDialogId)) return 0;
  WDialogSelect(kSoilMaterialDialogId);
  WDialogGetMenu(kSoilMaterialType, category);
  WDialogGetMenu(kSoilMaterialModel, position);
  // A position in the model list names a model only together with the material type, so both menus
  // are read.
  return GetPyModelIdFromList(position, category);
}

// The grid message packs column and row into msg.x; the column is dropped here. The row is not
// checked, so callers compare it with their row count before indexing.
int PackedRow(const WindowMessage& msg) {
  int col = 0;
  int row = 0;
  WGridPosDecode(msg.x, col, row);
  return row;
}

// Row r highlighted with its tick as the user left it; every other row
// unticked, black on white.
void HighlightRow(int grid, int rows, int r) {
  for (int i = 1; i <= rows; ++i) {
    if (i == r) {
      WGridColourRow(grid, i, kWhite, kHighlight);
    } else {
      // Clearing the other ticks makes the tick column work like radio buttons: a new pick removes
      // the earlier one.
      WGridPutCellCheckBox(grid, 3, i, 0);
      WGridColourRow(grid, i, kBlack, kWhite);
    }
  }
}

// Needs the row count already set by WGridRows. Only columns 1 and 2 get state 2; the tick column
// keeps its own state.
void PutPlainRows(int grid, int rows) {
  for (int i = 1; i <= rows; ++i) {
    WGridStateCell(grid, 1, i, 2);
    WGridStateCell(grid, 2, i, 2);
    WGridPutCellCheckBox(grid, 3, i, 0);
    WGridColourRow(grid, i, kBlack, kWhite);
  }
}

// Puts a chosen value into a field of the soil material dialog in the format
// the dialog shows that field in for the model on show.
// The value goes into the soil material dialog, when it is there.
void PutIntoMaterialField(int field, double value, int model) {
  if (!WDialogLoaded(kSoilMaterialDialogId)) return;
  // The selection stays on the soil material dialog afterwards, so callers make this their last
  // step.
  WDialogSelect(kSoilMaterialDialogId);
  WDialogPutDouble(field, value, TypicalValueFieldFormat(field, model));
}

// ---------------------------------------------------------------- dialog 231

DialogOutcome OpenTable(DialogContext& ctx, int code) {
  // Stored before the table is looked up, because TableField and TableButton get no code with
  // their messages and read it from here.
  ctx.Settings.Get<TypicalValueState>().Code = code;
  const TypicalValueTable t = GetTypicalValueTable(code, SiUnits(ctx));
  // A code without a table opens nothing, and the message still counts as dealt with.
  if (t.Code == kTypicalNone) return DialogOutcome::Done();
  WDialogLoad(kTypicalValuesDialogId);
  WDialogSelect(kTypicalValuesDialogId);
  WDialogTitle(t.Title, kTitleIcon);
  const int n = static_cast<int>(t.Rows.size());
  WGridRows(kTypicalValuesGrid, n);
  WGridColourLines(kTypicalValuesGrid, kWhite);
  WGridLabelColumn(kTypicalValuesGrid, 1, t.Column1);
  WGridLabelColumn(kTypicalValuesGrid, 2, t.Column2);
  for (int i = 1; i <= n; ++i) {
    // Grid rows count from 1 and the vector from 0, so row 1 shows Rows[0].
    WGridPutCellString(kTypicalValuesGrid, 1, i, t.Rows[static_cast<std::size_t>(i - 1)].Text);
    WGridPutCellDouble(kTypicalValuesGrid, 2, i, t.Rows[static_cast<std::size_t>(i - 1)].Value,
                       t.GridFormat);
  }
  PutPlainRows(kTypicalValuesGrid, n);
  // The table opens with no row ticked and its own starting value: a row
  // is the user's pick.
  WDialogSelect(kTypicalValuesDialogId);
  WDialogPutString(kTypicalValuesLabel, t.InitialLabel);
  WDialogPutDouble(kTypicalValuesValue, t.InitialValue, t.InitialFormat);
  // The function returns with the dialog still up; the user's picks and buttons arrive later as
  // messages to TableField and TableButton.
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome TableField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kTypicalValuesGrid || msg.value3 != kGridSubCommitted)
    return DialogOutcome::NotHandled();
  const TypicalValueTable t =
      GetTypicalValueTable(ctx.Settings.Get<TypicalValueState>().Code, SiUnits(ctx));
  const int n = static_cast<int>(t.Rows.size());
  const int r = PackedRow(msg);
  // The row comes straight from the message, so row 0 or a row past the last would index outside
  // t.Rows.
  if (t.Code == kTypicalNone || r < 1 || r > n) return DialogOutcome::Done();
  WDialogSelect(kTypicalValuesDialogId);
  HighlightRow(kTypicalValuesGrid, n, r);
  WDialogPutString(kTypicalValuesLabel, t.SelectionLabel);
  // Taken from the table and not from the grid cell, so rounding by GridFormat does not get into
  // the value.
  WDialogPutDouble(kTypicalValuesValue, t.Rows[static_cast<std::size_t>(r - 1)].Value,
                   t.SelectionFormat);
  return DialogOutcome::Done();
}

DialogOutcome TableButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, TableButton);
  WDialogSelect(kTypicalValuesDialogId);
  const NumberFieldRule typical[] = {{kTypicalValuesValue, "Typical value"}};
  // Cancel is answered before the number check, so a bad entry cannot keep the user in the dialog.
  if (msg.value1 == kTypicalValuesCancel) {
    WDialogHide();
    return DialogOutcome::Done();
  }
  if (msg.value1 != kTypicalValuesOk) return DialogOutcome::NotHandled();
  // On a refused number the dialog is not hidden and nothing is passed on, so the user can correct
  // the entry.
  if (!NumberFieldsPass(typical, ctx.Units, kTypicalValuesDialogId, "Typical Parameters"))
    return DialogOutcome::Done();
  WDialogSelect(kTypicalValuesDialogId);
  WDialogHide();
  const int code = ctx.Settings.Get<TypicalValueState>().Code;
  const int model = ShownModel();
  // ShownModel may have left dialog 170 selected; without this the read below would look for the
  // value there. The dialog is only hidden, so its fields can still be read.
  WDialogSelect(kTypicalValuesDialogId);
  WDebugTrace("TypicalValueDialog = ", code);
  double value = 0.0;
  // Reads the edit field and not the ticked row, so a figure typed over the table's one is the one
  // used.
  WDialogGetDouble(kTypicalValuesValue, value);
  const int field = TypicalValueTargetField(code, model);
  // Field 0 means this code has no target under the model on show; the value is then dropped and
  // the dialog stays hidden.
  if (field == 0) return DialogOutcome::Done();
  PutIntoMaterialField(field, TypicalValueForField(code, value, ctx.Units), model);
  return DialogOutcome::Done();
}

// ---------------------------------------------------------------- dialog 243

void PutCPhiGrid(int grid, const std::vector<CPhiRow>& rows, const char* heading1,
                 const char* heading2) {
  const int n = static_cast<int>(rows.size());
  WGridRows(grid, n);
  WGridColourLines(grid, kWhite);
  WGridLabelColumn(grid, 1, heading1);
  WGridLabelColumn(grid, 2, heading2);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellString(grid, 1, i, rows[static_cast<std::size_t>(i - 1)].Text);
    // Values go in as text here, unlike the doubles of dialog 231, so each row keeps its own way
    // of writing the number.
    WGridPutCellString(grid, 2, i, rows[static_cast<std::size_t>(i - 1)].Value);
  }
  PutPlainRows(grid, n);
}

// Finds which button is chosen in the group that begins with `first`. It reads the selected
// dialog, so dialog 243 must be selected before the call.
int RadioPosition(int first) {
  int k = 0;
  WDialogGetRadioButton(first, k);
  return k;
}

// Serves both the opening and each change of a radio button. A change in either group refills both
// grids, clears their ticks and puts both coefficients back to their starting values, so earlier
// picks are lost.
void FillCPhi() {
  WDialogLoad(kCPhiTypicalDialogId);
  WDialogSelect(kCPhiTypicalDialogId);
  WDialogTitle(kCPhiTitle, kTitleIcon);
  // The headings name SI units whatever the project's unit system; the unit table is handed to
  // CPhiModulusCoefficient with the two figures on OK.
  PutCPhiGrid(kCPhiKcGrid, KcTypicalRows(RadioPosition(kCPhiStatic)),
              "Undrained shear strength, Su (kPa)", "kc (MN/m^3)");
  PutCPhiGrid(kCPhiKphiGrid, KphiTypicalRows(RadioPosition(kCPhiDry)),
              "Effective Friction Angle, Phi (Deg)", "k-phi (MN/m^3)");
  WDialogPutString(kCPhiKcLabel, "Modulus Coefficient, kc (MN/m^3) = ");
  WDialogPutDouble(kCPhiKc, kKcInitial, kCPhiFormat);
  WDialogPutString(kCPhiKphiLabel, "Modulus Coefficient, k-phi (MN/m^3) = ");
  WDialogPutDouble(kCPhiKphi, kKphiInitial, kCPhiFormat);
}

// The mode is not used: what the grids show depends only on the radio buttons.
DialogOutcome OpenCPhi(DialogContext&, int) {
  FillCPhi();
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome CPhiField(DialogContext&, const WindowMessage& msg) {
  WDialogSelect(kCPhiTypicalDialogId);
  switch (msg.value2) {
    case kCPhiStatic:
    case kCPhiCyclic:
    case kCPhiDry:
    case kCPhiWet: FillCPhi(); return DialogOutcome::Done();
    case kCPhiKcGrid:
    case kCPhiKphiGrid: {
      if (msg.value3 != kGridSubCommitted) return DialogOutcome::Done();
      const bool kc = msg.value2 == kCPhiKcGrid;
      // Rebuilt from the same radio group that FillCPhi used, so row r here is the row r on show.
      const std::vector<CPhiRow> rows =
          kc ? KcTypicalRows(RadioPosition(kCPhiStatic)) : KphiTypicalRows(RadioPosition(kCPhiDry));
      const int r = PackedRow(msg);
      if (r < 1 || r > static_cast<int>(rows.size())) return DialogOutcome::Done();
      HighlightRow(msg.value2, static_cast<int>(rows.size()), r);
      WDialogPutDouble(kc ? kCPhiKc : kCPhiKphi,
                       std::stod(rows[static_cast<std::size_t>(r - 1)].Value), kCPhiFormat);
      return DialogOutcome::Done();
    }
    default: return DialogOutcome::NotHandled();
  }
}

DialogOutcome CPhiButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, CPhiButton);
  WDialogSelect(kCPhiTypicalDialogId);
  // Neither coefficient may be negative.
  const NumberFieldRule values[] = {{kCPhiKc, "Modulus Coefficient, kc", 0.0, kLargestInput},
                                    {kCPhiKphi, "Modulus Coefficient, k-phi", 0.0, kLargestInput}};
  if (msg.value1 == kCPhiCancel) {
    WDialogHide();
    return DialogOutcome::Done();
  }
  if (msg.value1 != kCPhiOk) return DialogOutcome::NotHandled();
  if (!NumberFieldsPass(values, ctx.Units, kCPhiTypicalDialogId, kCPhiTitle))
    return DialogOutcome::Done();
  WDialogSelect(kCPhiTypicalDialogId);
  WDialogHide();
  double kc = 0.0;
  double kphi = 0.0;
  // Both figures are held in locals before ShownModel selects the other dialog in the call below.
  WDialogGetDouble(kCPhiKc, kc);
  WDialogGetDouble(kCPhiKphi, kphi);
  // The two coefficients become a single value, which goes into field 1398 of dialog 170.
  PutIntoMaterialField(1398, CPhiModulusCoefficient(kc, kphi, ctx.Units), ShownModel());
  return DialogOutcome::Done();
}

// ---------------------------------------------------------------- dialog 273

DialogOutcome OpenIntactRock(DialogContext& ctx, int mode) {
  int set = CurrentMaterialSet(ctx);
  // With no current set, the set number passed as mode is used instead.
  if (set == 0) set = mode;
  if (set < 1 || set > kMaxMaterialSets) return DialogOutcome::Done();
  const IntactRockModulus& e = ctx.Store.IntactRockModuli(set);
  WDialogLoad(kIntactRockDialogId);
  WDialogSelect(kIntactRockDialogId);
  WDialogTitle("Intact Rock Modulus for Massive Rock P-Y Curve", kTitleIcon);
  const bool si = SiUnits(ctx);
  WDialogPutString(kIntactRockModulusLabel,
                   si ? "Intact Rock Modulus (kPa)" : "Intact Rock Modulus (lbf/ft^2)");
  WDialogPutString(kIntactRockRateLabel, si ? "Intact Rock Modulus - Rate of Change (kPa/m)"
                                            : "Intact Rock Modulus - Rate of Change (lbf/ft^3)");
  WDialogPutDouble(kIntactRockModulus, e.Modulus * ctx.Units.StressToDisplay, kCPhiFormat);
  // The rate is a stress per depth, which has the dimension of a unit weight (kPa/m equals
  // kN/m^3), hence the unit weight factor.
  WDialogPutDouble(kIntactRockRate, e.Rate * ctx.Units.UnitWeightToDisplay, kCPhiFormat);
  WDialogPutDouble(kIntactRockGsi, e.Gsi, kCPhiFormat);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

constexpr const char* kIntactRockTitle = "Intact Rock Modulus for Massive Rock P-Y Curve";

// Shared by the OK button and the field check so that both apply the same limits. The rate may be
// negative, for a modulus that falls with depth; a GSI of 120 is refused.
std::array<NumberFieldRule, 3> IntactRockRules() {
  return {NumberFieldRule{kIntactRockModulus, "Intact Rock Modulus", 0.0, kLargestInput,
                          kBothIncluded, kStressUnits},
          NumberFieldRule{kIntactRockRate, "Intact Rock Modulus - Rate of Change", -kLargestInput,
                          kLargestInput, kBothIncluded, kUnitWeightUnits},
          NumberFieldRule{kIntactRockGsi, "GSI", 0.0, 100.0}};
}

DialogOutcome IntactRockButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kCloseBoxButton) return CloseBox(ctx, msg, IntactRockButton);
  WDialogSelect(kIntactRockDialogId);
  if (msg.value1 == kIntactRockCancel) {
    WDialogHide();
    return DialogOutcome::Done();
  }
  if (msg.value1 != kIntactRockOk) return DialogOutcome::NotHandled();
  if (!NumberFieldsPass(IntactRockRules(), ctx.Units, kIntactRockDialogId, kIntactRockTitle))
    return DialogOutcome::Done();
  WDialogSelect(kIntactRockDialogId);
  WDialogHide();
  const int set = CurrentMaterialSet(ctx);
  if (set < 1 || set > kMaxMaterialSets) return DialogOutcome::Done();
  IntactRockModulus& e = ctx.Store.IntactRockModuli(set);
  const UnitTable& u = ctx.Units;
  // Selected again because finding the current set may have selected another dialog.
  WDialogSelect(kIntactRockDialogId);
  double modulus = 0.0;
  double rate = 0.0;
  double gsi = 0.0;
  WDialogGetDouble(kIntactRockModulus, modulus);
  WDialogGetDouble(kIntactRockRate, rate);
  WDialogGetDouble(kIntactRockGsi, gsi);
  // The field shows three decimals, so converting it back would by itself cut a stored figure such
  // as 12.3456 to 12.346; the old stored value is therefore passed along.
  e.Modulus = StoredFromShownValue(modulus, e.Modulus, u.StressToDisplay, u.StressFromDisplay);
  e.Rate = StoredFromShownValue(rate, e.Rate, u.UnitWeightToDisplay, u.UnitWeightFromDisplay);
  e.Gsi = gsi;
  const double f = RockMassModulusFactor(gsi);
  // The store is already updated here, so without dialog 170 only the display below is skipped.
  if (!WDialogLoaded(kSoilMaterialDialogId)) return DialogOutcome::Done();
  WDialogSelect(kSoilMaterialDialogId);
  // The factor scales the figures as typed, in display units: a factor of 0.5 would turn 2000000
  // and 1000 into 1000000 and 500.
  WDialogPutDouble(1404, f * modulus);
  WDialogPutDouble(1407, f * rate);
  WDialogPutDouble(1408, gsi);
  return DialogOutcome::Done();
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome IntactRockField(DialogContext& ctx, const WindowMessage& msg) {
  return RefuseEntryLeftOutOfRange(msg, IntactRockRules(), ctx.Units, kIntactRockTitle)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
}

}  // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. The
// handlers are matched by position: button comes before field, and as both have the same
// signature, swapping them would still compile.
const DialogModule& TypicalValuesDialog() {
  static const DialogModule module{kTypicalValuesDialogId,
                                   "Typical Parameters",
                                   {kTypicalValuesGrid, kTypicalValuesLabel, kTypicalValuesValue,
                                    kTypicalValuesOk, kTypicalValuesCancel},
                                   OpenTable,
                                   TableButton,
                                   TableField,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
  return module;
}

// The four radio buttons are listed beside the grids because CPhiField answers both.
const DialogModule& CPhiTypicalValuesDialog() {
  static const DialogModule module{
      kCPhiTypicalDialogId,
      "Typical Parameters for c-phi soil",
      {kCPhiKcGrid, kCPhiKphiGrid, kCPhiStatic, kCPhiCyclic, kCPhiDry, kCPhiWet, kCPhiKcLabel,
       kCPhiKc, kCPhiKphiLabel, kCPhiKphi, kCPhiOk, kCPhiCancel},
      OpenCPhi,
      CPhiButton,
      CPhiField,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return module;
}

// Its field handler only checks entries; there is no grid to pick from.
const DialogModule& IntactRockModulusDialog() {
  static const DialogModule module{
      kIntactRockDialogId,
      "Intact Rock Modulus for Massive Rock P-Y Curve",
      {kIntactRockModulusLabel, kIntactRockModulus, kIntactRockRateLabel, kIntactRockRate,
       kIntactRockGsi, kIntactRockOk, kIntactRockCancel},
      OpenIntactRock,
      IntactRockButton,
      IntactRockField,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return module;
}

}  // namespace quelmar
