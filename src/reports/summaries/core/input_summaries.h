#pragma once
// The three input summaries as data: what the read-only summary grids show
// of the current model in display units. One column per pile section, soil
// layer or load case after a label column; cells are the texts put into the
// grid (already trimmed as the grid receives them).
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kPileSummaryRows = 21;
inline constexpr int kSoilSummaryRows = 44;
inline constexpr int kLoadSummaryRows = 22;
inline constexpr int kSummaryPaletteSize = 10;
inline constexpr int kSummaryGridLineColour = 192 + 256 * 192 + 65536 * 192;
inline constexpr int kSummaryDefaultColour = -1;

// Background of the column of item k (1-based); the ten colours repeat for
// items beyond the tenth.
int SummaryColumnPalette(int item);

struct SummaryColumn {
  int Type = 1;  // the kit's column kind
  int Width = 100;
  bool SetHeading = true;  // false: the template's heading stays
  std::string Heading;
  int Background = kSummaryDefaultColour;
  std::vector<std::string> Cells;  // rows 1..n, index 0 = row 1
};

struct SummaryGrid {
  bool SetTitle = true;  // false: the caption of the template stays
  std::string Title;
  int Rows = 0;
  std::vector<SummaryColumn> Columns;  // grid columns 1..n
};

// Row labels, 21 of them, for the unit system code (1 SI) with the labels
// of `units`.
std::vector<std::string> FillPileSummaryLabels(int unitSystem, const UnitTable& units);
// The 21 cell texts of pile section `section` (untrimmed fields).
std::vector<std::string> FormatPileSummaryColumn(const ModelStore& store, const UnitTable& units,
                                                 int section);
SummaryGrid PileInputSummary(const ModelStore& store, const UnitTable& units);

std::vector<std::string> FillLoadSummaryLabels(const UnitTable& units);
std::vector<std::string> FormatLoadSummaryColumn(const ModelStore& store, const UnitTable& units,
                                                 int loadCase);
SummaryGrid PileHeadLoadSummary(const ModelStore& store, const UnitTable& units);

std::vector<std::string> FillSoilSummaryLabels(const UnitTable& units);
// `depths` holds the equivalent depths of the layer tops of this model.
std::vector<std::string> FormatSoilSummaryColumn(const ModelStore& store, const UnitTable& units,
                                                 const EquivalentDepthTable& depths, int layer);
// The equivalent depths of the current model as a standard run computes and
// stores them (the pile's own head width, the run's layers), computed afresh:
// the p-y tools' stored table may belong to an earlier layering or to the
// width last tried in a p-y window.
EquivalentDepthTable SummaryEquivalentDepths(const ModelStore& store);
SummaryGrid SoilLayerInputSummary(const ModelStore& store, const UnitTable& units);

}  // namespace quelmar
