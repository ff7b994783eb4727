/*
 * Shows the load cases as a grid, one row each, with a second dialog for the load cycle and
 * node-load switches of a single row. FillTable builds Rows from the store and draws them,
 * ReadTable brings the typed cells back into Rows, and ApplyPileHeadTableRows writes Rows to the
 * store. Grid row i, Rows[i - 1] and load case i must stay the same case, so adding and deleting
 * change all three. The table's buttons check the cells first, then save the second dialog by its
 * row number, then read the grid.
 */
#include "input/loads/pile_head_load_table_dialog.h"

#include <string>
#include <vector>

#include "input/loads/core/load_case_list.h"
#include "input/loads/core/pile_head_load_form.h"
#include "input/loads/core/pile_head_load_table.h"
#include "input/loads/load_case_page.h"
#include "input/loads/load_case_start.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kIcon = 2004;
constexpr int kGrey = 192 + 256 * 192 + 65536 * 192;
// This id and the three below are also used in dialog 227, so the right dialog has to be selected
// before they are read or set.
constexpr int kCycleField = 1575;
constexpr int kCycleBoxes[3] = {1186, 1195, 1196};

struct PileHeadLoadTableState {
  std::vector<PileHeadTableRow> Rows;  // as filled, with the values they came from
  int EditedLoadCycleRow = 0;          // the row dialog 268 shows; 0 when it is closed
};

bool ReadOnly(const DialogContext& ctx) { return ctx.Store.ResultsAvailable == 1; }

// Draws one row in the columns its condition uses. The others are emptied and made read-only, so a
// number left from an earlier condition does not stay on screen.
void PutRow(const PileHeadTableRow& row, int i, bool readOnly) {
  const int g = kPileHeadLoadGrid;
  WGridPutCellOption(g, 1, i, row.Condition);
  WGridStateCell(g, 1, i, readOnly ? kFieldReadOnly : kFieldEnabled);
  // Columns 2 to 7 hold the numbers, so column 2 is Cells[0] and column 7 is Cells[5].
  for (int col = 2; col <= 7; ++col) {
    if (PileHeadTableCellUsed(row.Condition, col)) {
      WGridStateCell(g, col, i, readOnly ? kFieldReadOnly : kFieldEnabled);
      // The number format follows the size of the SI value, not of the converted number shown.
      const double si = PileHeadTableSourceValue(row.Source, col);
      WGridPutCellDouble(g, col, i, row.Cells[col - 2], MagnitudeFormat(si));
    } else {
      WGridClearCell(g, col, i);
      WGridStateCell(g, col, i, kFieldReadOnly);
    }
  }
  WGridPutCellString(g, kTableSettingColumn, i, "Edit");
}

// At least one load case stays: with n at 1 Delete is read-only, and with n at kMaxLoadCases Add
// is.
void PutButtonStates(int n, bool readOnly) {
  WDialogFieldState(kTableAddButton,
                    !readOnly && n < kMaxLoadCases ? kFieldEnabled : kFieldReadOnly);
  WDialogFieldState(kTableDeleteButton, !readOnly && n > 1 ? kFieldEnabled : kFieldReadOnly);
}

// Replaces Rows with what the store holds, so typed values must be applied before this is called
// or they are lost.
void FillTable(DialogContext& ctx) {
  auto& state = ctx.Settings.Get<PileHeadLoadTableState>();
  state.Rows = FillPileHeadTableRows(ctx.Store, ctx.Units);
  const int n = static_cast<int>(state.Rows.size());
  WDialogLoad(kPileHeadLoadTableDialog);
  WDialogSelect(kPileHeadLoadTableDialog);
  WGridRows(kPileHeadLoadGrid, n);
  WGridColourLines(kPileHeadLoadGrid, kGrey);
  const auto headings = PileHeadTableHeadings(ctx.Units);
  for (int col = 2; col <= 7; ++col) WGridLabelColumn(kPileHeadLoadGrid, col, headings[col - 2]);
  for (int i = 1; i <= n; ++i) PutRow(state.Rows[i - 1], i, ReadOnly(ctx));
  PutButtonStates(n, ReadOnly(ctx));
  WDialogTitle(kIcon);
}

// The grid as shown, over the rows it was filled from.
void ReadTable(DialogContext& ctx) {
  auto& rows = ctx.Settings.Get<PileHeadLoadTableState>().Rows;
  WDialogSelect(kPileHeadLoadTableDialog);
  for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
    PileHeadTableRow& row = rows[i - 1];
    int k = row.Condition;
    WGridGetCellMenu(kPileHeadLoadGrid, 1, i, k);
    // The condition is changed before the numbers are read, because it decides which columns are
    // in use.
    if (k != row.Condition) ChangePileHeadTableRowCondition(row, k, ctx.Units);
    for (int col = 2; col <= 7; ++col)
      if (PileHeadTableCellUsed(row.Condition, col))
        WGridGetCellDouble(kPileHeadLoadGrid, col, i, row.Cells[col - 2]);
  }
}

// Every used cell a number the load case can hold: none empty, none
// overflowing in SI, no negative spring. False, with the message, otherwise.
bool CellsPass(DialogContext& ctx) {
  const auto& rows = ctx.Settings.Get<PileHeadLoadTableState>().Rows;
  const auto headings = PileHeadTableHeadings(ctx.Units);
  WDialogSelect(kPileHeadLoadTableDialog);
  for (int i = 1; i <= static_cast<int>(rows.size()); ++i) {
    int k = rows[i - 1].Condition;
    // The condition comes from the grid, not from Rows, so the rules fit the columns now in use.
    WGridGetCellMenu(kPileHeadLoadGrid, 1, i, k);
    std::vector<NumberFieldRule> columns;
    for (int col = 2; col <= 7; ++col) {
      if (!PileHeadTableCellUsed(k, col)) continue;
      const std::string& heading = headings[col - 2];
      // The word in the heading picks the rule, so rewording a spring heading would drop the check
      // for negative springs.
      const bool spring = heading.find("Spring") != std::string::npos;
      columns.push_back(
          RuleField(col, FieldNameOfLabel(heading),
                    spring ? input_rules::kSpringStiffness : input_rules::kAnyFiniteValue,
                    FixedUnits(PileHeadTableToDisplay(col, ctx.Units),
                               PileHeadTableFromDisplay(col, ctx.Units))));
    }
    const FieldRefusal r = CheckGridRow(kPileHeadLoadGrid, i, columns, ctx.Units, "load case");
    if (r.Refused())
      return PassOrShowRefusal(r, kPileHeadLoadTableDialog, "Define Pile Head Loads");
  }
  return true;
}

// What dialog 268 shows goes into its load case before the table changes.
void StoreLoadCycleDialog(DialogContext& ctx) {
  auto& state = ctx.Settings.Get<PileHeadLoadTableState>();
  const int r = state.EditedLoadCycleRow;
  // Row 0 means the dialog is closed, and a row past the count has no load case; neither stores
  // anything.
  if (r < 1 || r > BoundedLoadCaseCount(ctx.Store)) return;
  LoadCase& c = ctx.Store.LoadCases(r);
  WDialogSelect(kLoadCycleDialog);
  WDialogGetInteger(kCycleField, c.LoadCycleNumber);
  WDialogGetCheckBox(kCycleBoxes[0], c.PointLoadIncluded);
  WDialogGetCheckBox(kCycleBoxes[1], c.LineLoadIncluded);
  WDialogGetCheckBox(kCycleBoxes[2], c.DisplacementLoadIncluded);
}

void CloseLoadCycleDialog(DialogContext& ctx) {
  auto& state = ctx.Settings.Get<PileHeadLoadTableState>();
  if (state.EditedLoadCycleRow == 0) return;
  // Stored while the row number still stands: once it is 0, StoreLoadCycleDialog does nothing.
  StoreLoadCycleDialog(ctx);
  WDialogSelect(kLoadCycleDialog);
  WDialogHide();
  state.EditedLoadCycleRow = 0;
}

DialogOutcome Open(DialogContext& ctx, int) {
  FillTable(ctx);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// Left by the close box after a refusal: the load-cycle dialog of a row
// goes with the table, storing nothing either.
DialogOutcome LeaveTable(DialogContext& ctx, const WindowMessage&) {
  auto& state = ctx.Settings.Get<PileHeadLoadTableState>();
  // CloseLoadCycleDialog is not used here because it would store the fields.
  if (state.EditedLoadCycleRow != 0) {
    WDialogSelect(kLoadCycleDialog);
    WDialogHide();
    state.EditedLoadCycleRow = 0;
  }
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  auto& state = ctx.Settings.Get<PileHeadLoadTableState>();
  switch (msg.value1) {
    case kTableAddButton: {
      if (ReadOnly(ctx) || !CellsPass(ctx)) return DialogOutcome::Done();
      StoreLoadCycleDialog(ctx);
      // The typed cells go into Rows only, and reach the store with Delete, Apply or OK. Add
      // itself appends just the new case.
      ReadTable(ctx);
      const int n = BoundedLoadCaseCount(ctx.Store) + 1;
      if (n > kMaxLoadCases) return DialogOutcome::Done();
      AppendLoadCase(ctx.Store, TableNewLoadCase(), NewLoadCaseStart(n));
      state.Rows.push_back(PileHeadTableRowOf(ctx.Store.LoadCases(n), ctx.Units));
      WDialogSelect(kPileHeadLoadTableDialog);
      // The grid grows by one row and only that row is drawn, so cells already typed stay as they
      // are.
      WGridRows(kPileHeadLoadGrid, n);
      PutRow(state.Rows.back(), n, false);
      WGridSetCell(kPileHeadLoadGrid, 2, n);
      PutButtonStates(n, false);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kTableDeleteButton: {
      if (ReadOnly(ctx) || !CellsPass(ctx)) return DialogOutcome::Done();
      // Must come before the removal: once later cases have moved up, the row number would put
      // these fields into the wrong load case.
      StoreLoadCycleDialog(ctx);
      ReadTable(ctx);
      WDialogSelect(kPileHeadLoadTableDialog);
      const int r = WInfoGrid(kPileHeadLoadGrid, 1);
      if (r < 1 || r > static_cast<int>(state.Rows.size()) || RemoveLoadCase(ctx.Store, r) == 0)
        return DialogOutcome::Done();
      state.Rows.erase(state.Rows.begin() + (r - 1));
      // Rows has lost the same entry as the store, so positions match again. Writing it now
      // carries the typed numbers through FillTable, which rereads the store.
      ApplyPileHeadTableRows(state.Rows, ctx.Store, ctx.Units);
      // Dialog 268 follows its load case, or closes with it.
      if (state.EditedLoadCycleRow == r) {
        WDialogSelect(kLoadCycleDialog);
        WDialogHide();
        state.EditedLoadCycleRow = 0;
      } else if (state.EditedLoadCycleRow > r) {
        // With row 2 deleted, a dialog open on row 4 now belongs to row 3.
        --state.EditedLoadCycleRow;
      }
      const int n = static_cast<int>(state.Rows.size());
      FillTable(ctx);
      WGridSetCell(kPileHeadLoadGrid, 2, n);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree);
    }
    case kTableApplyButton:
      if (!CellsPass(ctx)) return DialogOutcome::Done();
      StoreLoadCycleDialog(ctx);
      ReadTable(ctx);
      ApplyPileHeadTableRows(state.Rows, ctx.Store, ctx.Units);
      FillTable(ctx);
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile);
    case kCloseBoxButton: return CloseBox(ctx, msg, Button, LeaveTable, kLeaveKeepingRows);
    case kTableOkButton:
      if (!CellsPass(ctx)) return DialogOutcome::Done();
      CloseLoadCycleDialog(ctx);
      ReadTable(ctx);
      WDialogSelect(kPileHeadLoadTableDialog);
      WDialogHide();
      ApplyPileHeadTableRows(state.Rows, ctx.Store, ctx.Units);
      // The page behind is listed again with its selection held to the count, which deletions in
      // the table may have lowered.
      FillLoadCaseListPage(ctx, SelectedLoadCase(ctx));
      return DialogOutcome::Done(kRefreshModelChanged | kRefreshInputTree | kRefreshGroundProfile |
                                 kRefreshModelView3D | kRefreshLoadCaseList);
    default: return DialogOutcome::NotHandled();
  }
}

// Handles a condition picked in column 1. The change stays in Rows until the table is applied,
// unlike dialog 227, which stores a picked condition at once.
DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kPileHeadLoadGrid || msg.x != msg.y) return DialogOutcome::Done();
  int col = 0, row = 0;
  WGridPosDecode(msg.x, col, row);
  auto& rows = ctx.Settings.Get<PileHeadLoadTableState>().Rows;
  if (col != 1 || row < 1 || row > static_cast<int>(rows.size())) return DialogOutcome::Done();
  WDialogSelect(kPileHeadLoadTableDialog);
  int k = 0;
  WGridGetCellMenu(kPileHeadLoadGrid, 1, row, k);
  // Conditions run from 1 to 5. An unchanged pick stops here, so the row is not redrawn over
  // numbers typed since.
  if (k < 1 || k > 5 || k == rows[row - 1].Condition) return DialogOutcome::Done();
  ChangePileHeadTableRowCondition(rows[row - 1], k, ctx.Units);
  PutRow(rows[row - 1], row, false);
  return DialogOutcome::Done();
}

// Here msg.x is the column and msg.y the row, not the packed positions that Field decodes.
DialogOutcome Grid(DialogContext& ctx, const WindowMessage& msg) {
  auto& state = ctx.Settings.Get<PileHeadLoadTableState>();
  if (msg.value1 != kPileHeadLoadGrid || msg.x != kTableSettingColumn || msg.y < 1 ||
      msg.y > static_cast<int>(state.Rows.size()))
    return DialogOutcome::Done();
  // One dialog serves all rows, so the row it shows is saved before it is filled for the next.
  StoreLoadCycleDialog(ctx);
  state.EditedLoadCycleRow = 0;
  return DialogOutcome::Open(kLoadCycleDialog, msg.y);
}

// Dialog 268.
DialogOutcome OpenCycle(DialogContext& ctx, int row) {
  if (row < 1 || row > BoundedLoadCaseCount(ctx.Store)) return DialogOutcome::Done();
  ctx.Settings.Get<PileHeadLoadTableState>().EditedLoadCycleRow = row;
  const LoadCase& c = ctx.Store.LoadCases(row);
  WDialogLoad(kLoadCycleDialog);
  WDialogSelect(kLoadCycleDialog);
  WDialogTitle(kIcon);
  WDialogPutInteger(kCycleField, c.LoadCycleNumber);
  WDialogPutCheckBox(kCycleBoxes[0], c.PointLoadIncluded);
  WDialogPutCheckBox(kCycleBoxes[1], c.LineLoadIncluded);
  WDialogPutCheckBox(kCycleBoxes[2], c.DisplacementLoadIncluded);
  const int state = ReadOnly(ctx) ? kFieldReadOnly : kFieldEnabled;
  WDialogFieldState(kCycleField, state);
  for (int id : kCycleBoxes) WDialogFieldState(id, state);
  // Modeless, so the table stays usable beside it, which is why the recorded row has to follow
  // deletions.
  WDialogShow(kDialogModeless);
  return DialogOutcome::Done();
}

// The close box is the dialog's only way out, and stores.
DialogOutcome StoreCycle(DialogContext& ctx, const WindowMessage&) {
  CloseLoadCycleDialog(ctx);
  // Hidden here as well, since CloseLoadCycleDialog returns early when no row is recorded.
  WDialogSelect(kLoadCycleDialog);
  WDialogHide();
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome CycleButton(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 != kCloseBoxButton) return DialogOutcome::NotHandled();
  return CloseBox(ctx, msg, StoreCycle);
}

}  // namespace

const DialogModule& PileHeadLoadTableDialog() {
  static const DialogModule module{
      kPileHeadLoadTableDialog,
      "Pile head load table",
      {kPileHeadLoadGrid, kTableAddButton, kTableDeleteButton, kTableApplyButton, kTableOkButton},
      Open,
      Button,
      Field,
      Grid};
  return module;
}

// The control ids repeat kCycleField and kCycleBoxes and have to change with them.
const DialogModule& LoadCycleDialog() {
  static const DialogModule module{
      kLoadCycleDialog, "Load cycle option", {1575, 1186, 1195, 1196}, OpenCycle, CycleButton};
  return module;
}

}  // namespace quelmar
