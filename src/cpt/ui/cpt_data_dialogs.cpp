// "Edit CPT Data" (213) and the "CPT Data Table" (211).
#include <algorithm>
#include <string>
#include <vector>

#include "cpt/cpt_manager_form.h"
#include "cpt/ui/cpt_dialogs.h"
#include "cpt/ui/cpt_ui_state.h"
#include "kit/base/field_states.h"
#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/grid_csv_save.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kSemiModeless = 3;
constexpr int kEditIcon = 2056;
// A colour packs three components of 0..255 as first + 256 * second + 65536 * third; equal
// components give a grey, and three times 255 gives 16777215, white.
constexpr int kEditLines = 246 + 256 * 246 + 65536 * 246;
constexpr int kTableLines = 211 + 256 * 211 + 65536 * 211;
constexpr int kMeasuredBackground = 219 + 256 * 219 + 65536 * 255;
constexpr int kWhite = 255 + 256 * 255 + 65536 * 255;
constexpr const char* kCellFormat = "(F15.3)";

// The grid as the user left it, beside the form it was filled from.
CptEditForm ReadEditGrid(const CptEditForm& filled) {
  // Starting from a copy keeps what the grid does not give back, such as the depths and the
  // sounding number, equal to the filled form.
  CptEditForm shown = filled;
  WDialogSelect(kCptEditDialog);
  std::string name;
  WDialogGetString(kCptEditName, name);
  shown.Name = Cp1252ToUtf8(name);
  for (std::size_t k = 0; k < filled.Qc.size(); ++k) {
    // Vectors count from 0 and grid rows from 1, so Qc[0] is read from row 1.
    const int row = static_cast<int>(k) + 1;
    WGridGetCellDouble(kCptEditGrid, 3, row, shown.Qc[k]);
    WGridGetCellDouble(kCptEditGrid, 4, row, shown.Fs[k]);
    WGridGetCellDouble(kCptEditGrid, 5, row, shown.U2[k]);
  }
  return shown;
}

// Every reading a number the sounding can hold: none empty, none
// overflowing in SI, no negative cone resistance.
FieldRefusal CheckReadings(DialogContext& ctx) {
  // The first argument of each rule is the grid column. Depth in column 2 has no rule because its
  // cells are read-only.
  const NumberFieldRule columns[] = {
      RuleField(3, "Cone resistance, qc", input_rules::kConeResistance, kConeResistanceUnits),
      RuleField(4, "Sleeve friction, fs", input_rules::kAnyFiniteValue, kSleeveFrictionUnits),
      RuleField(5, "Pore pressure, u2", input_rules::kAnyFiniteValue, kPorePressureUnits)};
  WDialogSelect(kCptEditDialog);
  // The row count comes from the form kept at opening, the same one ReadEditGrid sizes its loop
  // by, so the check covers every row that is later read.
  const int rows = static_cast<int>(CptState(ctx.Settings).EditFilled.Qc.size());
  return CheckGridNumbers(kCptEditGrid, rows, columns, ctx.Units, "reading");
}

// The close box stores the readings and is the editor's only way out.
DialogOutcome StoreReadings(DialogContext& ctx, const WindowMessage&) {
  // This test comes before the check, so a viewer can close the dialog whatever its cells hold,
  // and the model is not reported as changed.
  if (CptViewOnly(ctx)) {
    // Shown for viewing only: nothing to store.
    WDialogSelect(kCptEditDialog);
    WDialogHide();
    return DialogOutcome::Done();
  }
  CptUiState& state = CptState(ctx.Settings);
  // On a refusal the dialog is not hidden and nothing has been applied, so the user can correct
  // the entry and close again.
  if (!PassOrShowRefusal(CheckReadings(ctx), kCptEditDialog, "Edit CPT Data"))
    return DialogOutcome::Done();
  // The grid is read only after the check has passed. Both forms go to the store step:
  // state.EditFilled has the values shown at opening, shown has those at closing.
  const CptEditForm shown = ReadEditGrid(state.EditFilled);
  ApplyCptEditForm(ctx.Store, ctx.Units, state.EditFilled, shown);
  WDialogSelect(kCptEditDialog);
  WDialogHide();
  // The Manager shows the new name; its analysis choice stays as the user left it.
  RefreshCptManagerLists(ctx, state.EditFilled.Sounding);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome EditButton(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kCptEditSaveCsv: {
      // A failed write is named in a box and nothing is opened.
      std::string name;
      SaveGridAsCsv(kCptEditDialog, kCptEditGrid, name);
      return DialogOutcome::Done();
    }
    // Closing goes through CloseBox with StoreReadings as its action, so this is where an edit
    // reaches the store; saving as CSV stores nothing in the model.
    case kCloseBoxButton: return CloseBox(ctx, msg, StoreReadings);
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

void OpenCptEditor(DialogContext& ctx, int s) {
  const CptEditForm form = FillCptEditForm(ctx.Store, ctx.Units, s);
  // The form is kept in the UI state because the check and the store step run later, from a button
  // message, and need the row count and starting values of this opening. Opening another sounding
  // replaces it.
  CptState(ctx.Settings).EditFilled = form;
  WDialogLoad(kCptEditDialog);
  WDialogSelect(kCptEditDialog);
  WDialogTitle(kEditIcon);
  const int n = static_cast<int>(form.Qc.size());
  WGridRows(kCptEditGrid, n);
  WGridColourLines(kCptEditGrid, kEditLines);
  WDialogPutString(kCptEditName, Utf8ToCp1252(TrimLeadingBlanks(form.Name)));
  const bool viewOnly = CptViewOnly(ctx);
  // The name follows the same view-only switch as the reading cells below.
  WDialogFieldState(kCptEditName, viewOnly ? kFieldReadOnly : kFieldEnabled);
  for (int i = 1; i <= n; ++i) {
    WGridPutCellInteger(kCptEditGrid, 1, i, i);
    WGridPutCellDouble(kCptEditGrid, 2, i, form.Depth[i - 1], kCellFormat);
    WGridPutCellDouble(kCptEditGrid, 3, i, form.Qc[i - 1], kCellFormat);
    WGridPutCellDouble(kCptEditGrid, 4, i, form.Fs[i - 1], kCellFormat);
    WGridPutCellDouble(kCptEditGrid, 5, i, form.U2[i - 1], kCellFormat);
    // The row number and the depth stay read-only even while editing is on; only columns 3 to 5
    // are opened to the user.
    WGridStateCell(kCptEditGrid, 1, i, kFieldReadOnly);
    WGridStateCell(kCptEditGrid, 2, i, kFieldReadOnly);
    for (int c = 3; c <= 5; ++c)
      WGridStateCell(kCptEditGrid, c, i, viewOnly ? kFieldReadOnly : kFieldEnabled);
  }
  const std::vector<std::string> headings = CptEditHeadings(ctx.Units);
  // Headings are indexed from 0, so column 2 takes headings[1]. Column 1, the row number, gets no
  // label here.
  for (int c = 2; c <= 5; ++c) WGridLabelColumn(kCptEditGrid, c, Utf8ToCp1252(headings[c - 1]));
  WDialogShow(kSemiModeless);
}

DialogOutcome CptDataTableCommand(DialogContext& ctx, int) {
  if (!CptSoundingsImported(ctx.Store, "CPT Data Table")) return DialogOutcome::Done();
  const int s = ctx.Store.CurrentCpt.CurrentSounding;
  // Soundings may exist while none is current, or the current number may lie beyond the count. The
  // command then ends without a message, before the table is built.
  if (s < 1 || s > std::min(ctx.Store.CptSoundings.Count, kMaxCptSoundings))
    return DialogOutcome::Done();
  // The working table holds one sounding at a time, so the rows shown belong to the current CPT.
  const CptDataTable table =
      MakeCptDataTable(ctx.Store, CptState(ctx.Settings).Working(), ctx.Units);
  WDialogLoad(kCptDataTableDialog);
  WDialogSelect(kCptDataTableDialog);
  WDialogTitle(Utf8ToCp1252(table.Title));
  const int n = static_cast<int>(table.Rows.size());
  WGridRows(kCptDataTableGrid, n);
  WGridColourLines(kCptDataTableGrid, kTableLines);
  for (int c = 1; c <= 13; ++c) {
    WGridLabelColumn(kCptDataTableGrid, c, Utf8ToCp1252(table.Headings[c - 1]));
    // Columns 1 to 5 get the tinted background and columns 6 to 13 a white one.
    WGridColourColumn(kCptDataTableGrid, c, -1, c <= 5 ? kMeasuredBackground : kWhite);
  }
  for (int i = 1; i <= n; ++i) {
    WGridLabelRow(kCptDataTableGrid, i, std::to_string(i));
    const std::vector<double>& row = table.Rows[i - 1];
    for (int c = 1; c <= 13; ++c) {
      // A row holds doubles throughout, but column 8 is a whole number: 6.0 shows as 6, where
      // kCellFormat would print 6.000.
      if (c == 8)
        WGridPutCellInteger(kCptDataTableGrid, c, i, static_cast<int>(row[c - 1]));
      else
        WGridPutCellDouble(kCptDataTableGrid, c, i, row[c - 1], kCellFormat);
    }
  }
  WDialogShow(kSemiModeless);
  return DialogOutcome::Done();
}

const DialogModule& CptEditDialog() {
  // The module is built on the first call and lives until the program ends, so callers can keep
  // the reference.
  static const DialogModule module{
      .Dialog = kCptEditDialog,
      .Name = "Edit CPT Data",
      .Controls = {kCptEditGrid, kCptEditName, kCptEditSaveCsv},
      .Button = EditButton,
  };
  return module;
}

const DialogModule& CptDataTableDialog() {
  // No button handler is set here, unlike the editor's module, since this table has nothing to
  // store.
  static const DialogModule module{
      .Dialog = kCptDataTableDialog,
      .Name = "CPT Data Table",
      .Controls = {kCptDataTableGrid},
  };
  return module;
}

}  // namespace quelmar
