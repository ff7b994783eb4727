// The WGrid* routines: grids of the current dialog, named by control id.
#include <QHeaderView>
#include <QTableWidgetSelectionRange>

#include <cmath>

#include "kit/base/kit_error.h"
#include "kit/base/text_scan.h"
#include "kit/base/trim_text.h"
#include "kit/gui/gui_errors.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_grid.h"

namespace quelmar {

using kit::CellContent;
using kit::GridCell;
using kit::GridKind;
using kit::KitGrid;
using kit::QuietPut;

namespace {

// Turns a grid number into its object for the routines below. Number 0 stands for the grid editor
// and skips the control lookup; another number must name a control of kind kGrid that already has
// its grid, or kErrControlKind is recorded. Callers test for null and return, so a failed lookup
// changes nothing.
KitGrid* Grid(int g) {
  if (g == 0) return kit::CurrentGridEditor();
  kit::Control* c = kit::CurrentControl(g);
  if (c == nullptr) return nullptr;
  if (c->kind != kit::CtlKind::kGrid || c->grid == nullptr) {
    RecordKitError(kErrControlKind);
    return nullptr;
  }
  return c->grid;
}

// Looks up grid and cell in one step and leaves the range check on col and row to Cell. The grid
// is handed back through the pointer even when the cell is missing, and a non-null cell implies a
// non-null grid. That is why callers test just the cell before they use both.
GridCell* CellOf(int g, int col, int row, KitGrid** grid) {
  KitGrid* k = Grid(g);
  if (grid != nullptr) *grid = k;
  return k != nullptr ? k->Cell(col, row) : nullptr;
}

// Code 3 has no case of its own: it reaches the default and gives kReal, as does an unknown code,
// so a bad code raises no error.
GridKind KindOfCode(int code) {
  switch (code) {
    case 1: return GridKind::kText;
    case 2: return GridKind::kInteger;
    case 5: return GridKind::kCombo;
    case 6: return GridKind::kButton;
    default: return GridKind::kReal;
  }
}

QString HeadingText(std::string_view text) {
  QString h = kit::ToQ(TrimTrailingBlanks(text));
  return h;
}

}  // namespace

// Undoes column * 262144 + row by division and remainder: 786439 gives column 3 and row 7. This
// holds while the row stays below 262144.
void WGridPosDecode(int packed, int& col, int& row) {
  col = packed / kGridCellShift;
  row = packed % kGridCellShift;
}

void WGridRows(int g, int n) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (n < 0) {
    RecordKitError(kErrBadArgument);
    return;
  }
  // A count above the maximum records the error but does not stop the call; n still goes on to
  // SetRowCount.
  if (n > grid->maxRows) RecordKitError(kErrGridCell);
  grid->SetRowCount(n);
}

void WGridColumns(int g, int n, std::span<const int> types, std::span<const int> widths) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (n < 0) {
    RecordKitError(kErrBadArgument);
    return;
  }
  // Works on a copy and hands it over in one SetColumns call. Resizing keeps the first n columns
  // with their headings, widths and kinds, drops those beyond n and adds default ones where the
  // grid grows. The types and widths lists may be shorter than n; columns past their end keep what
  // they have.
  std::vector<kit::GridColumn> cols = grid->columns;
  cols.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    kit::GridColumn& c = cols[static_cast<std::size_t>(i)];
    // The template's kinds rule; a code only gives the kind of a column the
    // template does not have.
    if (!c.fromTemplate && i < static_cast<int>(types.size()))
      c.kind = KindOfCode(types[static_cast<std::size_t>(i)]);
    if (i < static_cast<int>(widths.size()) && widths[static_cast<std::size_t>(i)] > 0)
      c.width = widths[static_cast<std::size_t>(i)];
  }
  grid->SetColumns(std::move(cols));
}

void WGridLabelColumn(int g, int col, std::string_view text) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  // Column 0 is the corner above the row labels. It has no entry in the column list, so it must be
  // handled before the range check, which would refuse it.
  if (col == 0) {
    grid->SetCornerHeading(HeadingText(text));
    return;
  }
  if (col < 1 || col > grid->ColumnCount()) {
    RecordKitError(kErrGridCell);
    return;
  }
  grid->SetHeading(col, HeadingText(text));
}

void WGridLabelRow(int g, int row, std::string_view text) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (row < 1 || row > grid->RowCount()) {
    RecordKitError(kErrGridCell);
    return;
  }
  grid->rowLabels[static_cast<std::size_t>(row - 1)] = std::string(TrimBlanks(text));
  grid->RefreshRowLabel(row);
}

void WGridPutCellDouble(int g, int col, int row, double x, std::string_view fmt) {
  if (KitGrid* grid = Grid(g)) grid->PutNumber(col, row, x, fmt);
}

// Reads a cell as a number whatever it holds: a check box gives 0 or 1, a combo its option number
// and a blank cell 0. If the grid or cell does not exist, x keeps its old value.
void WGridGetCellDouble(int g, int col, int row, double& x) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  switch (cell->content) {
    case CellContent::kNumber: x = cell->value; return;
    case CellContent::kCheck: x = cell->check; return;
    case CellContent::kOption: x = cell->option; return;
    case CellContent::kBlank: x = 0.0; return;
    case CellContent::kText: break;
  }
  // Blanks and tabs are dropped everywhere, also between digits, so "1 250" is read as 1250. Text
  // made of nothing else counts as 0 and is no error.
  std::string packed;
  for (char c : cell->text)
    if (c != ' ' && c != '\t') packed.push_back(c);
  if (packed.empty()) {
    x = 0.0;
  } else if (!IStringToDouble(packed, x)) {
    // InfoError returns and clears the recorded error, so whatever was pending is dropped here and
    // the caller finds kErrBadChar.
    InfoError();
    RecordKitError(kErrBadChar);
    x = 0.0;
  }
}

void WGridPutCellInteger(int g, int col, int row, int i) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  // Text and value are set together so that the cell shows the same integer a numeric read
  // returns; exact marks the stored value as the true one.
  cell->content = CellContent::kNumber;
  cell->text = std::to_string(i);
  cell->value = i;
  cell->exact = true;
  grid->RefreshCell(col, row);
}

void WGridPutCellString(int g, int col, int row, std::string_view text) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  cell->content = CellContent::kText;
  cell->text = std::string(TrimTrailingBlanks(text));
  // The text is now what counts: value is left as it was, but a numeric read parses the text
  // because content is kText.
  cell->exact = false;
  grid->RefreshCell(col, row);
}

void WGridGetCellString(int g, int col, int row, std::string& text) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  kit_detail::FillKitText(text, grid->ShownText(col, row));
}

void WGridPutCellCheckBox(int g, int col, int row, int on) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  cell->content = CellContent::kCheck;
  cell->check = on != 0 ? 1 : 0;
  grid->RefreshCell(col, row);
}

void WGridGetCellCheckBox(int g, int col, int row, int& on) {
  GridCell* cell = CellOf(g, col, row, nullptr);
  if (cell == nullptr) return;
  // A cell that holds something other than a check mark reads as 0, while a cell that does not
  // exist leaves the caller's variable untouched.
  on = cell->content == CellContent::kCheck ? cell->check : 0;
}

void WGridPutMenu(int g, int col, const std::vector<std::string>& items, int n,
                  std::span<const int> sel) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (col < 1 || col > grid->ColumnCount()) {
    RecordKitError(kErrGridCell);
    return;
  }
  kit::GridColumn& column = grid->columns[static_cast<std::size_t>(col - 1)];
  column.items.clear();
  // Keeps n between 0 and the number of items: 5 with three items becomes 3, and -1 becomes 0,
  // which leaves the list empty.
  n = std::max(0, std::min<int>(n, static_cast<int>(items.size())));
  for (int i = 0; i < n; ++i)
    column.items.push_back(std::string(TrimBlanks(items[static_cast<std::size_t>(i)])));
  // Every row is refreshed, even without an entry in sel, because the item list behind the cells
  // has changed. Entries of sel beyond the last row are ignored, and rows beyond sel keep their
  // content.
  for (int row = 1; row <= grid->RowCount(); ++row) {
    if (row <= static_cast<int>(sel.size())) {
      GridCell* cell = grid->Cell(col, row);
      cell->content = CellContent::kOption;
      cell->option = sel[static_cast<std::size_t>(row - 1)];
    }
    grid->RefreshCell(col, row);
  }
}

void WGridPutCellOption(int g, int col, int row, int i) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  cell->content = CellContent::kOption;
  cell->option = i;
  grid->RefreshCell(col, row);
}

void WGridGetCellMenu(int g, int col, int row, int& i) {
  GridCell* cell = CellOf(g, col, row, nullptr);
  if (cell == nullptr) return;
  i = cell->content == CellContent::kOption ? cell->option : 0;
}

void WGridPutDouble(int g, int col, std::span<const double> values, int n, std::string_view fmt) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  // The count is cut to the values first and to the rows second. With n = 12, ten values and eight
  // rows it becomes 10, then records kErrGridCell and fills eight rows. Too few values alone are
  // no error; the remaining rows stay as they are.
  n = std::min<int>(n, static_cast<int>(values.size()));
  if (n > grid->RowCount()) {
    RecordKitError(kErrGridCell);
    n = grid->RowCount();
  }
  for (int row = 1; row <= n; ++row)
    grid->PutNumber(col, row, values[static_cast<std::size_t>(row - 1)], fmt);
}

void WGridClearCell(int g, int col, int row) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  // Resets every form of content, so no old value, check or option can show up after a later
  // change of kind. Colours and state are left alone.
  cell->content = CellContent::kBlank;
  cell->text.clear();
  cell->value = 0.0;
  cell->exact = false;
  cell->check = 0;
  cell->option = 0;
  grid->RefreshCell(col, row);
}

void WGridColourLines(int g, int rgb) {
  if (KitGrid* grid = Grid(g)) grid->SetLineColour(rgb);
}

void WGridColourColumn(int g, int col, int fg, int bg) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (col < 1 || col > grid->ColumnCount()) {
    RecordKitError(kErrGridCell);
    return;
  }
  grid->columns[static_cast<std::size_t>(col - 1)].fg = fg;
  grid->columns[static_cast<std::size_t>(col - 1)].bg = bg;
  // The colours are stored once on the column, not in its cells, so each cell has to be redrawn to
  // pick them up.
  for (int row = 1; row <= grid->RowCount(); ++row) grid->RefreshCell(col, row);
}

void WGridColourRow(int g, int row, int fg, int bg) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (row < 1 || row > grid->RowCount()) {
    RecordKitError(kErrGridCell);
    return;
  }
  grid->rows[static_cast<std::size_t>(row - 1)].fg = fg;
  grid->rows[static_cast<std::size_t>(row - 1)].bg = bg;
  for (int col = 1; col <= grid->ColumnCount(); ++col) grid->RefreshCell(col, row);
}

void WGridColourCell(int g, int col, int row, int fg, int bg) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  cell->fg = fg;
  cell->bg = bg;
  grid->RefreshCell(col, row);
}

void WGridStateCell(int g, int col, int row, int state) {
  KitGrid* grid = nullptr;
  GridCell* cell = CellOf(g, col, row, &grid);
  if (cell == nullptr) return;
  if (state < 0 || state > 3) {
    RecordKitError(kErrBadArgument);
    return;
  }
  cell->state = state;
  grid->RefreshCell(col, row);
}

void WGridSetCell(int g, int col, int row) {
  KitGrid* grid = nullptr;
  if (CellOf(g, col, row, &grid) == nullptr) return;
  // Holds the quiet count up until the function returns, so code that asks Quiet() can tell this
  // move from one made by the user.
  QuietPut quiet;
  // Qt counts from 0 and takes the row first: column 2, row 5 becomes setCurrentCell(4, 1).
  grid->setCurrentCell(row - 1, col - 1);
}

void WGridSetSelection(int g, int col1, int row1, int col2, int row2) {
  KitGrid* grid = nullptr;
  // The order matters: CellOf fills in grid, and the second test runs only once the first has
  // shown that grid is not null. Both corners must exist before the old selection is touched.
  if (CellOf(g, col1, row1, &grid) == nullptr || grid->Cell(col2, row2) == nullptr) return;
  QuietPut quiet;
  grid->clearSelection();
  // The corners may come in either order. Column 3, row 7 with column 1, row 2 selects Qt rows 1
  // to 6 and columns 0 to 2. The call adds to a selection, hence the clearing before it.
  grid->setRangeSelected(
      QTableWidgetSelectionRange(std::min(row1, row2) - 1, std::min(col1, col2) - 1,
                                 std::max(row1, row2) - 1, std::max(col1, col2) - 1),
      true);
}

int WInfoGrid(int g, int code) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return 0;
  switch (code) {
    // Qt reports -1 when there is no current cell, so adding 1 gives 0 in that case and a 1-based
    // number otherwise.
    case 1: return grid->currentRow() + 1;
    case 2: return grid->currentColumn() + 1;
    case 3: return grid->RowCount();
    default: RecordKitError(kErrBadArgument); return 0;
  }
}

void WGridInsertRows(int g, int row, int n) {
  if (KitGrid* grid = Grid(g)) grid->InsertRows(row, n);
}

void WGridDeleteRows(int g, int row, int n) {
  if (KitGrid* grid = Grid(g)) grid->DeleteRows(row, n);
}

void WGridSort(int g, int col, int order) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  // Ascending order, code 1, is the one order accepted; another value leaves the rows as they
  // were.
  if (order != 1) {
    RecordKitError(kErrBadArgument);
    return;
  }
  grid->SortRows(col);
}

void WGridSave(int g, std::string_view file, int mode) {
  KitGrid* grid = Grid(g);
  if (grid == nullptr) return;
  if (mode != 2) {
    RecordKitError(kErrBadArgument);
    return;
  }
  std::string path(TrimBlanks(file));
  for (char& c : path)
    if (c == '\\') c = '/';
  // An empty path is caught before SaveCsv is called and reports the same error as a failed write.
  if (path.empty() || !grid->SaveCsv(path)) RecordKitError(kErrWrite);
}

}  // namespace quelmar
