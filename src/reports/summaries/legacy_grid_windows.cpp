/*
 * Each entry point builds a LegacyGrid from the model store, has one shared helper lay out its
 * columns and open the child window, and then fills the cells. The helper ends by selecting the
 * new window, and the filling calls depend on that: they pass 0 as the grid and name no window.
 * Columns and rows count from 1 in the kit calls but from 0 in the vectors, hence the k - 1 in the
 * indexing.
 */
#include "reports/summaries/legacy_grid_windows.h"

#include <array>
#include <vector>

#include "kit/gui/dialogs.h"
#include "kit/gui/grid_editor.h"
#include "kit/gui/grids.h"
#include "kit/gui/windows.h"
#include "reports/summaries/core/legacy_grids.h"

namespace quelmar {

namespace {

constexpr int kChildFlags = 167;

// Lays the grid's columns out in its layout dialog, opens the child window
// and its grid editor on that layout. The layout dialog is unloaded again:
// the editor keeps what it needs. The kit places the window.
int OpenGridWindow(int dialog, int gridId, const LegacyGrid& grid, int width, int height,
                   int editFlags, std::span<const int> pair) {
  WDialogLoad(dialog);
  WDialogSelect(dialog);
  std::vector<int> types, widths;
  for (const LegacyGridColumn& c : grid.Columns) {
    types.push_back(c.Type);
    widths.push_back(c.Width);
  }
  const int n = static_cast<int>(grid.Columns.size());
  WGridRows(gridId, grid.Rows);
  WGridColumns(gridId, n, types, widths);
  for (int k = 1; k <= n; ++k)
    WGridLabelColumn(gridId, k, grid.Columns[static_cast<std::size_t>(k - 1)].Heading);
  int handle = 0;
  WindowOpenChild(handle, kChildFlags, width, height, grid.Title);
  WGridEdit(gridId, {}, 3, editFlags, pair);
  // Selected again because a window and its editor were opened in between, and WDialogUnload takes
  // no identifier to say which dialog it should drop.
  WDialogSelect(dialog);
  WDialogUnload();
  SelectWindow(handle);
  return handle;
}

}  // namespace

int ShowAxialSettlementResultsLegacy(const ModelStore& store) {
  const LegacyGrid g = AxialSettlementResultsGrid(store);
  const int handle = OpenGridWindow(kAxialSettlementLayoutDialog, kAxialSettlementLayoutGrid, g,
                                    800, 600, 8397088, {});
  for (int k = 1; k <= 2; ++k) {
    const LegacyGridColumn& c = g.Columns[static_cast<std::size_t>(k - 1)];
    WGridPutDouble(0, k, c.Values, g.Rows, c.Format);
  }
  return handle;
}

int ShowAnalysisResultsSummary(const ModelStore& store) {
  const LegacyGrid g = AnalysisResultsSummaryGrid(store);
  constexpr std::array<int, 2> kPair{0, 2};
  const int handle = OpenGridWindow(kAnalysisSummaryLayoutDialog, kAnalysisSummaryLayoutGrid, g,
                                    640, 700, 4352, kPair);
  const int n = static_cast<int>(g.Columns.size());
  for (int c = 1; c <= n; ++c)
    WGridColourColumn(0, c, -1, g.Columns[static_cast<std::size_t>(c - 1)].Background);
  // Row 1 reads index 0, so RowColours and the Values of the listed columns must hold at least
  // g.Rows entries.
  for (int row = 1; row <= g.Rows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    WGridColourRow(0, row, 0, g.RowColours[i]);
    WGridPutCellInteger(0, 1, row, row);
    // Column 1 takes the row number as an integer. Columns 6 to 10 get a heading and a background
    // but no values, and the list needs at least 13 columns.
    for (int col : {2, 3, 4, 5, 11, 12, 13}) {
      const LegacyGridColumn& c = g.Columns[static_cast<std::size_t>(col - 1)];
      WGridPutCellDouble(0, col, row, c.Values[i], c.Format);
    }
  }
  return handle;
}

}  // namespace quelmar
