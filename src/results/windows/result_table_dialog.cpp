/*
 * Shows a prepared TextTable in one shared grid dialog. The commands build the table for a
 * multiple-load-case quantity, the load-settlement curve or moment against curvature, and
 * ShowTable loads the dialog, sizes the grid and fills it. The CSV button then saves what the grid
 * holds.
 */
#include "results/windows/result_table_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/result_tables.h"
#include "ui/grid_csv_save.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kIcon = 2016;
constexpr int kTextColumn = 1;
constexpr int kGridLines = 246 + 256 * 246 + 65536 * 246;
// Channels are packed as in kGridLines, but the highest one is 255, which sets the unit row apart
// from the plain cells.
constexpr int kUnitRowColour = 219 + 256 * 219 + 65536 * 255;
// The kit shows a row's number for an empty label; a row without a label
// (the unit row) gets a no-break space, which shows blank.
constexpr const char* kNoRowLabel = "\xA0";

// The number of titles sets the columns and the number of cell rows sets the rows. RowLabels needs
// an entry for each row, even if empty, because it is indexed without a check.
void ShowTable(const TextTable& t) {
  const int columns = static_cast<int>(t.Titles.size());
  const int rows = static_cast<int>(t.Cells.size());
  WDialogLoad(kResultTableDialog);
  WDialogSelect(kResultTableDialog);
  WDialogTitle(t.Caption, kIcon);
  WGridRows(kResultTableGrid, rows);
  WGridColourLines(kResultTableGrid, kGridLines);
  const std::vector<int> types(static_cast<std::size_t>(columns), kTextColumn);
  // The widths are dialog units, 1.5 pixels each.
  const std::vector<int> widths(static_cast<std::size_t>(columns), t.ColumnWidth * 3 / 2);
  WGridColumns(kResultTableGrid, columns, types, widths);
  for (int r = 1; r <= rows; ++r) {
    const std::string& label = t.RowLabels[static_cast<std::size_t>(r - 1)];
    WGridLabelRow(kResultTableGrid, r, label.empty() ? kNoRowLabel : label);
    const std::vector<std::string>& row = t.Cells[static_cast<std::size_t>(r - 1)];
    // A row shorter than the titles leaves its last cells unwritten, and cells beyond the last
    // title are dropped.
    for (int c = 1; c <= std::min(columns, static_cast<int>(row.size())); ++c)
      WGridPutCellString(kResultTableGrid, c, r,
                         Utf8ToCp1252(row[static_cast<std::size_t>(c - 1)]));
  }
  WGridLabelColumn(kResultTableGrid, 0, "No");
  for (int c = 1; c <= columns; ++c)
    WGridLabelColumn(kResultTableGrid, c, Utf8ToCp1252(t.Titles[static_cast<std::size_t>(c - 1)]));
  // The unit row is always grid row 1, so it is coloured only if the table has one and has rows at
  // all.
  if (t.UnitRow && rows > 0) WGridColourRow(kResultTableGrid, 1, -1, kUnitRowColour);
  WDialogShow(kDialogSemiModeless);
}

// A failed write names the file and the reason and opens nothing.
void SaveCsv(DialogContext& ctx) {
  // Passes only the dialog and grid numbers, so the text saved comes from the grid and not from
  // the TextTable.
  SaveGridAsCsv(kResultTableDialog, kResultTableGrid, ctx.Settings.Get<ResultCsvState>().FileName);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kResultTableCsvButton: SaveCsv(ctx); break;
    case kCloseBox:
      WDialogSelect(kResultTableDialog);
      // Hiding is enough, because ShowTable sets the title, size and cells again for the next
      // table.
      WDialogHide();
      break;
    default: return DialogOutcome::NotHandled();
  }
  return DialogOutcome::Done();
}

}  // namespace

DialogOutcome ShowMultipleLoadCaseTableCommand(DialogContext& ctx, int) {
  int q = 1;
  // The quantity chosen in the multiple-load-case plot, when it is loaded;
  // else the first (another dialog's controls are not read for it).
  if (WDialogLoaded(kMultipleLoadCaseDialog)) {
    WDialogSelect(kMultipleLoadCaseDialog);
    WDialogGetMenu(kMultipleQuantityCombo, q);
  }
  // The clamp keeps the quantity within 1 to 11 whatever the combo returned.
  ShowTable(MultipleLoadCaseTable(ctx.Store, ctx.Units, std::clamp(q, 1, 11)));
  return DialogOutcome::Done();
}

DialogOutcome ShowLoadSettlementTableCommand(DialogContext& ctx, int) {
  // A curve without points opens no dialog and shows no message.
  if (ctx.Store.SettlementCurve.PointCount < 1) return DialogOutcome::Done();
  ShowTable(LoadSettlementTable(ctx.Store, ctx.Units));
  return DialogOutcome::Done();
}

// The two series come from the caller; only the unit system is taken from the store.
void ShowMomentCurvatureTable(DialogContext& ctx, std::span<const double> curvature,
                              std::span<const double> moment) {
  ShowTable(MomentCurvatureTable(curvature, moment, ctx.Store.Options.UnitSystem));
}

const DialogModule& ResultTableDialog() {
  static const DialogModule module{
      .Dialog = kResultTableDialog,
      .Name = "Result table",
      .Controls = {kResultTableGrid, kResultTableCsvButton},
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
