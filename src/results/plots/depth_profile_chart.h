#pragma once
// The depth-profile chart: one result quantity against depth for a set of
// load cases, over the soil-layer bands, with a Min/Max title and, for the
// last chart of its row, the legend column.
#include <span>
#include <string>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

struct ProfileChartData {
  std::span<const float> Values;  // N x M, set by set, already in the caller's scale
  std::span<const float> Depths;  // same layout, display units
  int N = 0;                      // nodes per set
  int M = 0;                      // sets (load cases), 1..100
  int Quantity = 1;
  int Chart = 1;  // position in the row, 1..Columns
  std::span<const int> LineTypes;
  std::span<const int> Colours;
  std::span<const int> Thicknesses;
  std::span<const std::string> Labels;  // 35 characters each
};

struct ProfileChartFrame {
  int Columns = 3;            // charts in the row (the legend takes one more column)
  int TabulatedLoadCase = 1;  // named under the legend
  int TextScale = 10;         // ten times the text factor
};

// Draws into the current target, whose area and units (0..1) the caller
// set; positions are fractions of that area.
void DrawResultProfilesVsDepth(const ProfileChartData& data, const ProfileChartFrame& frame,
                               const ModelStore& store, const UnitTable& units);

}  // namespace quelmar
