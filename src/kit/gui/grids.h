#pragma once
// Grids: typed columns from a column-template dialog named by the extra
// settings, rows 1..n, column 0 the row labels (row numbers by default).
// A grid is named by its control id in the current dialog.
//
// Events: a press on a push-button cell raises kind 19 (x column, y row); so
// does a click on a row header (x = 0) when the grid's flags hold 0x4 and on
// a column header (y = 0) with 0x2, value2 = 2 when Shift is held. A changed
// cell raises kind 10 with value2 the grid, value3 the sub-code and two
// packed cells (column * 262144 + row) in x and y: sub-code 1 a committed
// value (x = y = that cell), 0 a focus move (x the cell left, y the cell
// that now has the focus).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/fixed_text.h"
#include "kit/gui/kit_texts.h"

namespace quelmar {

inline constexpr int kGridCellShift = 262144;  // 2^18: a packed cell's column unit

inline constexpr int kGridSubFocusMoved = 0;
inline constexpr int kGridSubCommitted = 1;

// Splits a packed cell into its column and row.
void WGridPosDecode(int packed, int& col, int& row);

// --- Shape and headings --------------------------------------------------

// Row count, capped at the grid's maximum; cells kept, new rows blank.
void WGridRows(int g, int n);
// Column count, with the editor kinds of blank cells (1 text, 2 integer,
// 3 real, 5 combo, 6 button, others real) and widths in pixels (<= 0 keeps
// a column's width); headings are kept.
void WGridColumns(int g, int n, std::span<const int> types, std::span<const int> widths);
// Column heading (col 0: the heading of the row labels).
void WGridLabelColumn(int g, int col, std::string_view text);
void WGridLabelRow(int g, int row, std::string_view text);

// --- Cells ---------------------------------------------------------------

// Shown with fmt, else the column's format, else the kit default; the exact
// value comes back until the cell is edited.
void WGridPutCellDouble(int g, int col, int row, double x, std::string_view fmt = {});
void WGridGetCellDouble(int g, int col, int row, double& x);
void WGridPutCellInteger(int g, int col, int row, int i);
// On a button cell: its label.
void WGridPutCellString(int g, int col, int row, std::string_view text);
void WGridGetCellString(int g, int col, int row, std::string& text);
template <int N>
void WGridGetCellString(int g, int col, int row, FixedText<N>& text) {
  std::string s(N, ' ');
  WGridGetCellString(g, col, row, s);
  text = s;
}
void WGridPutCellCheckBox(int g, int col, int row, int on);
void WGridGetCellCheckBox(int g, int col, int row, int& on);

// Items of a combo column (shown trimmed); sel gives each row's choice
// (1-based, 0 none) when not empty.
void WGridPutMenu(int g, int col, const std::vector<std::string>& items, int n,
                  std::span<const int> sel = {});
template <class Items>
void WGridPutMenu(int g, int col, const Items& items, int n, std::span<const int> sel = {}) {
  WGridPutMenu(g, col, kit_detail::KitItemTexts(items, n), n, sel);
}
void WGridPutCellOption(int g, int col, int row, int i);
void WGridGetCellMenu(int g, int col, int row, int& i);

// Rows 1..n of a column.
void WGridPutDouble(int g, int col, std::span<const double> values, int n,
                    std::string_view fmt = {});
void WGridClearCell(int g, int col, int row);

// --- Look ----------------------------------------------------------------

void WGridColourLines(int g, int rgb);
// -1 the default; a cell colour beats a row colour, which beats a column's.
void WGridColourColumn(int g, int col, int fg, int bg);
void WGridColourRow(int g, int row, int fg, int bg);
void WGridColourCell(int g, int col, int row, int fg, int bg);
// The field states: 0 disabled, 1 enabled, 2 read-only, 3 hidden.
void WGridStateCell(int g, int col, int row, int state);

// --- Focus, rows, sorting, saving ----------------------------------------

void WGridSetCell(int g, int col, int row);
void WGridSetSelection(int g, int col1, int row1, int col2, int row2);
// 1 the current row, 2 the current column, 3 the row count (0 for an
// unknown grid).
int WInfoGrid(int g, int code);
// Inserts n blank rows before `row` / removes n rows from `row` on.
void WGridInsertRows(int g, int row, int n);
void WGridDeleteRows(int g, int row, int n);
// Sorts the rows ascending by column col, stably: numerically where both
// cells hold numbers, by text otherwise. Whole rows move with their values,
// colours and states.
void WGridSort(int g, int col, int order = 1);
// Mode 2: CSV. A heading line for columns 1..n, then one line per row;
// numbers as shown, texts and combo items quoted (inner quotes doubled),
// check boxes 0 or 1, lines ending in CR LF, no row labels. A file that
// cannot be written records error 40 and leaves any old file as it was.
void WGridSave(int g, std::string_view file, int mode = 2);

// The grid print options dialog: 1 when confirmed (WInfoDialog(15) tells
// it too); a cancel keeps the earlier choice.
int WPrintGridOptions();
// Option 5 value 1 prints landscape (0 portrait); other codes are stored.
void WGridPrintOption(int code, int value);
// Prints the headings and the cells of grid g (the row labels first) over
// as many pages as they need, through the driver the print options chose,
// with title1 and title2 (when not blank) at the top of each page.
void WGridPrint(int g, std::string_view title1, std::string_view title2 = {});

}  // namespace quelmar
