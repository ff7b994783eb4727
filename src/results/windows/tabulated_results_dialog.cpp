/*
 * Fills a grid with the result rows of one load case and shows it until the close box hides it.
 * The command takes the load case from the 3D results panel, brings it into range and passes it on
 * to the filling, which sets up rows, column types and headings before it writes cells. Rows,
 * headings and formats come from one table object and share the same column index.
 */
#include "results/windows/tabulated_results_dialog.h"

#include <algorithm>
#include <array>

#include "kit/base/cp1252.h"
#include "kit/base/kit_error.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "results/windows/core/result_tables.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kIntegerColumn = 2;
constexpr int kRealColumn = 3;
// 60 dialog units, 1.5 pixels each.
constexpr int kColumnWidth = 90;
constexpr int kGridLines = 211 + 256 * 211 + 65536 * 211;
constexpr int kOddRow = 196 + 256 * 225 + 65536 * 255;
constexpr int kEvenRow = 255 + 256 * 234 + 65536 * 223;

DialogOutcome Button(DialogContext&, const WindowMessage& msg) {
  if (msg.value1 != kCloseBox) return DialogOutcome::NotHandled();
  WDialogSelect(kTabulatedResultsDialog);
  WDialogHide();
  return DialogOutcome::Done();
}

}  // namespace

void ShowTabulatedResults(DialogContext& ctx, int loadCase) {
  const TabulatedResults t = TabulatedResultsOf(ctx.Store, ctx.Units, loadCase);
  const int rows = static_cast<int>(t.Rows.size());
  WDialogLoad(kTabulatedResultsDialog);
  WDialogSelect(kTabulatedResultsDialog);
  WGridRows(kTabulatedResultsGrid, rows);
  std::array<int, kTabulatedColumns> types{};
  std::array<int, kTabulatedColumns> widths{};
  types.fill(kRealColumn);
  // The first column must be of integer type because its cells are written with
  // WGridPutCellInteger.
  types[0] = kIntegerColumn;
  widths.fill(kColumnWidth);
  WGridColumns(kTabulatedResultsGrid, kTabulatedColumns, types, widths);
  WGridColourLines(kTabulatedResultsGrid, kGridLines);
  // Label column 0 is the corner, so the headings start at column 1.
  WGridLabelColumn(kTabulatedResultsGrid, 0, t.Corner);
  for (int c = 1; c <= kTabulatedColumns; ++c)
    WGridLabelColumn(kTabulatedResultsGrid, c,
                     Utf8ToCp1252(t.Headings[static_cast<std::size_t>(c - 1)]));
  for (int i = 1; i <= rows; ++i) {
    const auto& row = t.Rows[static_cast<std::size_t>(i - 1)];
    WGridColourRow(kTabulatedResultsGrid, i, -1, i % 2 == 1 ? kOddRow : kEvenRow);
    WGridPutCellInteger(kTabulatedResultsGrid, 1, i, static_cast<int>(row[0]));
    for (int c = 2; c <= kTabulatedColumns; ++c) {
      const char* format = t.Formats[static_cast<std::size_t>(c - 1)];
      // Both calls get the column's own format, so the value is adjusted for the very text the
      // cell shows.
      WGridPutCellDouble(kTabulatedResultsGrid, c, i,
                         UnsignedIfWrittenZero(row[static_cast<std::size_t>(c - 1)], format),
                         format);
    }
  }
  WDialogShow(kDialogSemiModeless);
}

DialogOutcome TabulatedResultsCommand(DialogContext& ctx, int) {
  int loadCase = 1;
  // The first call discards any earlier error, so the second one tells only whether the panel
  // could be selected; if not, load case 1 stands.
  InfoError();
  WDialogSelect(kResults3DPanel);
  if (InfoError() == 0) WDialogGetMenu(kResults3DLoadCaseCombo, loadCase);
  // A count of at least 1 keeps the clamp's bounds in order for a model without load cases. A
  // choice of 5 among 3 cases shows case 3.
  const int count = std::clamp(ctx.Store.LoadCases.Count, 1, kMaxLoadCases);
  ShowTabulatedResults(ctx, std::clamp(loadCase, 1, count));
  return DialogOutcome::Done();
}

const DialogModule& TabulatedResultsDialog() {
  static const DialogModule module{
      .Dialog = kTabulatedResultsDialog,
      .Name = "Tabulated results",
      .Controls = {kTabulatedResultsGrid},
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
