/*
 * Edits the moment-curvature pairs of one section in a grid and stores them back in the section.
 * Each round starts with PutMomentCurvatureRows, which fills the grid and remembers the same rows
 * in the dialog state as Shown. GetRows later joins the cells with those remembered rows, so the
 * two must stay in step row by row. The row buttons, Apply, OK and Plot first test that the cells
 * hold usable numbers; a refusal shows a message and leaves the store alone.
 */
#include "input/pile/moment_curvature_dialog.h"

#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/core/bending_stiffness_form.h"
#include "input/pile/moment_curvature_chart_dialog.h"
#include "input/pile/moment_curvature_import_dialog.h"
#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "ui/grid_csv_save.h"
#include "ui/number_field_check.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

// The same value, 229, in the red, green and blue bytes gives a light grey.
constexpr int kGridLineGrey = 229 + 256 * 229 + 65536 * 229;

// An index outside 1..kMaxSections falls back to section 1.
int Section(DialogContext& ctx) {
  const int s = ctx.Settings.Get<BendingSectionState>().BendingSectionIndex;
  return s >= 1 && s <= kMaxSections ? s : 1;
}

MomentCurvatureDialogState& State(DialogContext& ctx) {
  return ctx.Settings.Get<MomentCurvatureDialogState>();
}

// The grid's rows as they stand, with what each was filled from.
MomentCurvatureGrid GetRows(DialogContext& ctx) {
  WDialogSelect(kMomentCurvatureDialog);
  const MomentCurvatureGrid& shown = State(ctx).Shown;
  // Item 3 is used here as the number of rows in the grid.
  const int n = WInfoGrid(kMomentCurvatureGrid, 3);
  MomentCurvatureGrid grid;
  for (int j = 1; j <= n; ++j) {
    MomentCurvatureRow r;
    // Starts from the remembered row so that whatever it holds besides the two cells carries over.
    // Rows past the end of Shown start from a default row.
    if (j <= static_cast<int>(shown.size())) r = shown[static_cast<std::size_t>(j - 1)];
    WGridGetCellDouble(kMomentCurvatureGrid, 1, j, r.Curvature);
    WGridGetCellDouble(kMomentCurvatureGrid, 2, j, r.Moment);
    grid.push_back(r);
  }
  return grid;
}

// Rebuilds the grid from the store, so anything typed but not taken back is lost. Callers other
// than Open therefore run TakeBack first.
void FillDialog(DialogContext& ctx) {
  WDialogLoad(kMomentCurvatureDialog);
  WDialogSelect(kMomentCurvatureDialog);
  WDialogTitle(kBendingDialogIcon);
  WGridLabelColumn(kMomentCurvatureGrid, 0, "No");
  const auto headings = MomentCurvatureHeadings(ctx.Units);
  WGridLabelColumn(kMomentCurvatureGrid, 1, headings[0]);
  WGridLabelColumn(kMomentCurvatureGrid, 2, headings[1]);
  PutMomentCurvatureRows(ctx, FillMomentCurvatureGrid(ctx.Store.Sections(Section(ctx)), ctx.Units));
}

// Every pair a number the section can hold; false, with the message naming
// the cell, otherwise.
bool CellsPass(DialogContext& ctx) {
  WDialogSelect(kMomentCurvatureDialog);
  // Any finite number passes, negative ones too; the rules carry the unit factors for curvature
  // and moment.
  const NumberFieldRule columns[] = {
      RuleField(1, "Curvature", input_rules::kAnyFiniteValue,
                {&UnitTable::CurvatureToDisplay, &UnitTable::CurvatureFromDisplay}),
      RuleField(2, "Moment", input_rules::kAnyFiniteValue, kMomentUnits)};
  return PassOrShowRefusal(
      CheckGridNumbers(kMomentCurvatureGrid, WInfoGrid(kMomentCurvatureGrid, 3), columns, ctx.Units,
                       "pair"),
      kMomentCurvatureDialog, "Nonlinear Moment Curvature Relationship");
}

// Take-back; a refusal is shown and leaves grid, store and dialog as they are.
bool TakeBack(DialogContext& ctx) {
  // The cells are tested first because GetRows reads them as numbers without a test of its own.
  if (!CellsPass(ctx)) return false;
  const PileFormCheck check =
      TakeBackMomentCurvature(GetRows(ctx), ctx.Store.Sections(Section(ctx)), ctx.Units);
  if (check.Ok) return true;
  ShowRefusal(check.Message, check.Title, kMessageExclamation);
  WDialogSelect(kMomentCurvatureDialog);
  // Focus is a row number here, and the cursor goes to the curvature column of that row. 0 means
  // no row is named.
  if (check.Focus >= 1) WGridSetCell(kMomentCurvatureGrid, 1, check.Focus);
  return false;
}

DialogOutcome Open(DialogContext& ctx, int) {
  WDialogLoad(kMomentCurvatureDialog);
  WDialogSelect(kMomentCurvatureDialog);
  WDialogTitle(MomentCurvatureCaption(Section(ctx)));
  FillDialog(ctx);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

// A failed write is named in a box and nothing is opened.
void ExportCsv() {
  std::string name;
  SaveGridAsCsv(kMomentCurvatureDialog, kMomentCurvatureGrid, name);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  // A reference into the store, so the row functions below change the section itself.
  PileSection& section = ctx.Store.Sections(Section(ctx));
  // The row buttons store the rows as shown: the cells must hold numbers.
  if ((msg.value1 == kAddRowButton || msg.value1 == kInsertRowButton ||
       msg.value1 == kDeleteRowButton) &&
      !CellsPass(ctx))
    return DialogOutcome::Done();
  switch (msg.value1) {
    case kAddRowButton:
      PutMomentCurvatureRows(ctx, AddMomentCurvatureRow(GetRows(ctx), section, ctx.Units));
      return DialogOutcome::Done(kRefreshModelChanged);
    case kInsertRowButton: {
      WDialogSelect(kMomentCurvatureDialog);
      // Item 1 is used as the current row. It is read before the grid is filled again.
      const int row = WInfoGrid(kMomentCurvatureGrid, 1);
      PutMomentCurvatureRows(ctx, InsertMomentCurvatureRow(GetRows(ctx), row, section, ctx.Units));
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kDeleteRowButton: {
      MomentCurvatureGrid grid = GetRows(ctx);
      WDialogSelect(kMomentCurvatureDialog);
      const int row = WInfoGrid(kMomentCurvatureGrid, 1);
      // At least two pairs must remain, so a grid of two rows deletes nothing. A current row
      // outside the grid is ignored as well.
      if (grid.size() <= 2 || row < 1 || row > static_cast<int>(grid.size()))
        return DialogOutcome::Done();
      // Takes the row out of both the local rows and the section; the grid on screen follows
      // below.
      DeleteMomentCurvatureRow(grid, row, section);
      // Keeps Shown in step with the grid. After row 3 of 5 goes, the old row 4 is row 3 in both;
      // a stale Shown would join its cells with the origin of the deleted row.
      State(ctx).Shown = grid;
      // Removes just this row instead of filling the grid again, so the button states have to be
      // set here too.
      WGridDeleteRows(kMomentCurvatureGrid, row, 1);
      const MomentCurvatureButtonStates b = MomentCurvatureButtons(static_cast<int>(grid.size()));
      WDialogFieldState(kAddRowButton, b.AddRow);
      WDialogFieldState(kInsertRowButton, b.InsertRow);
      WDialogFieldState(kDeleteRowButton, b.DeleteRow);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kApplyPairsButton:
      // A refused take-back ends without a refresh, since the model has not changed.
      if (!TakeBack(ctx)) return DialogOutcome::Done();
      // Filling again from the section shows what was stored and makes those rows the new Shown
      // for the next edit.
      FillDialog(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kCloseBoxButton: return CloseBox(ctx, msg, Button, nullptr, kLeaveKeepingRows);
    case kPairsOkButton:
      if (!TakeBack(ctx)) return DialogOutcome::Done();
      WDialogSelect(kMomentCurvatureDialog);
      WDialogHide();
      return DialogOutcome::Done(kRefreshModelChanged);
    case kPlotDataButton:
      // The chart draws from the section in the store, not from the grid, so the rows must be
      // stored before it opens.
      if (!TakeBack(ctx)) return DialogOutcome::Done();
      FillDialog(ctx);
      return DialogOutcome::Open(kMomentCurvatureChartDialog, 0, kRefreshModelChanged);
    // Opens without taking the rows back, so edits in the grid are not yet in the section at this
    // point.
    case kImportFileButton: return DialogOutcome::Open(kMomentCurvatureImportDialog);
    case kExportCsvButton: ExportCsv(); return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

// The one place that fills the whole grid, whether the rows come from the store or from adding or
// inserting a row. It sets the button states for the new row count as well.
void PutMomentCurvatureRows(DialogContext& ctx, const MomentCurvatureGrid& grid) {
  // Remembers exactly the rows written below, which GetRows relies on.
  State(ctx).Shown = grid;
  WDialogSelect(kMomentCurvatureDialog);
  const int n = static_cast<int>(grid.size());
  const MomentCurvatureButtonStates b = MomentCurvatureButtons(n);
  WDialogFieldState(kAddRowButton, b.AddRow);
  WDialogFieldState(kInsertRowButton, b.InsertRow);
  WDialogFieldState(kDeleteRowButton, b.DeleteRow);
  WDialogFieldState(kPlotDataButton, 1);
  // The grid gets its row count before the cells are written, so each row j exists by then.
  WGridRows(kMomentCurvatureGrid, n);
  WGridColourLines(kMomentCurvatureGrid, kGridLineGrey);
  for (int j = 1; j <= n; ++j) {
    WGridPutCellDouble(kMomentCurvatureGrid, 1, j, grid[static_cast<std::size_t>(j - 1)].Curvature);
    WGridPutCellDouble(kMomentCurvatureGrid, 2, j, grid[static_cast<std::size_t>(j - 1)].Moment);
  }
}

const DialogModule& MomentCurvatureDialog() {
  // Built once on the first call and shared by later ones.
  static const DialogModule module = {
      .Dialog = kMomentCurvatureDialog,
      .Name = "Nonlinear Moment Curvature Relationship",
      .Controls = {kMomentCurvatureGrid, kAddRowButton, kInsertRowButton, kDeleteRowButton,
                   kPlotDataButton, kImportFileButton, kExportCsvButton, kApplyPairsButton,
                   kPairsOkButton},
      .Open = Open,
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
