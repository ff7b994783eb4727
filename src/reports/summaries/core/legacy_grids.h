#pragma once
// The two older result grids as data: the axial load-settlement table of the
// pile head and the node-by-node analysis summary. No command shows them;
// they are kept as operations that build their columns from the model.
#include <string>
#include <vector>

#include "model/model_store.h"

namespace quelmar {

struct LegacyGridColumn {
  int Type = 2;
  int Width = 40;
  std::string Heading;
  std::string Format;          // empty: the kit's default number format
  int Background = -1;         // -1 the kit's default
  std::vector<double> Values;  // one per row; empty for a column left blank
};

struct LegacyGrid {
  std::string Title;
  int Rows = 0;
  std::vector<LegacyGridColumn> Columns;
  std::vector<int> RowColours;  // one per row when rows are coloured
};

// Settlement and axial load, a first row for the unloaded pile, then one row
// per point of the axial settlement table (held to its 1500 points).
LegacyGrid AxialSettlementResultsGrid(const ModelStore& store);

// One row per pile node (E + 1 rows), depths from the mesh; each row
// coloured after the layer at its node's depth.
LegacyGrid AnalysisResultsSummaryGrid(const ModelStore& store);

}  // namespace quelmar
