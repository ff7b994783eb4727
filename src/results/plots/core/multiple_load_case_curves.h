#pragma once
// The curves of the multiple-load-case plot (the ticked load cases, the two
// "Pu Limit" curves of the soil reaction, the included user data series) in
// the scale of the chart's axis title, and the chart's own decisions: its
// value levels, titles, extremes and the points its curves leave out.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"
#include "results/plots/core/plot_settings.h"

namespace quelmar {

struct MultipleLoadCaseCurve {
  std::vector<float> Values;  // N rows, zero past the point count
  std::vector<float> Depths;
  int PointCount = 0;
  std::string Label;  // 35 characters, blank-padded
  int Colour = 0;
  int LineType = 0;  // 0-based
  int Thickness = 1;
};

struct MultipleLoadCaseCurveSet {
  int Rows = 0;            // N, the pile's node count
  int LoadCaseCurves = 0;  // S
  int BaseCurves = 0;      // B: S, plus the two limit curves of the soil reaction
  std::vector<MultipleLoadCaseCurve> Curves;
  // Over the valid points of the load-case and user data curves; the axis
  // still covers the limit curves.
  float Minimum = 0.0f;
  float Maximum = 0.0f;
};

// One row of the dialog's grid: the label of column 1 and the tick of column 2.
struct MultipleLoadCaseRow {
  std::string Label;
  int Ticked = 0;
};

// Curves of `quantity` for the ticked rows (row r is load case r); when
// BaseCurves is 0 the set holds no curve and nothing may be drawn.
MultipleLoadCaseCurveSet BuildMultipleLoadCaseCurves(const ModelStore& store,
                                                     const UnitTable& units,
                                                     std::span<const MultipleLoadCaseRow> rows,
                                                     int quantity, const UserDataSeries& user);

// The factor of load-case and limit curves: deflection x1000 in SI units,
// rotation x1000, spring and bending stiffness x0.001.
float MultipleLoadCaseFactor(int quantity, int unitSystem);

// Smallest and largest value over the first point count rows of the
// load-case and user data curves, of the limit curves only when they are
// all there is (the most positive and most negative float with no point).
void MultipleLoadCaseExtremes(const MultipleLoadCaseCurveSet& set, float& minimum, float& maximum);

// --- The chart ------------------------------------------------------------------------------

// The seven value levels of the quantity's default entry, ascending: SI
// deflection and rotation in both systems x1000.
std::array<float, 7> MultipleChartLevels(const ResultAxisLevelTable& levels, int quantity,
                                         int unitSystem);
// Value-axis title in UTF-8 ("Deflection (mm)" ...); empty outside 1..11.
std::string MultipleChartValueTitle(int quantity, int unitSystem);
// "[Min: -1.500  Max: 12.250]" written with "(F13.3)".
std::string MultipleChartTitle(float minimum, float maximum);
// The first m values with every one outside L0..L6 replaced by 1e36.
std::vector<float> ClipToLevels(std::span<const float> values, int m, float low, float high);

// First point of the largest and of the smallest value among the in-range
// points of a curve's first m values.
struct CurveExtremeMarks {
  int MaxIndex = -1;
  int MinIndex = -1;
};
std::optional<CurveExtremeMarks> CurveExtremes(std::span<const float> values, int m, float low,
                                               float high);
// The exponent form of a small extreme in a chart's heading and marks.
inline constexpr const char* kSmallExtremeFormat = "(ES15.2)";
// The text of a min or max mark, the one routine every chart's marks are
// written by: five significant digits, "(G15.5E2)" without its blanks, or
// plainly for 0.0001 <= |value| < 0.1; below 0.0001 "(ES15.2)", so that no
// value but zero reads as zero; a zero "0.0000", without a sign.
std::string ExtremeMarkText(float value);

}  // namespace quelmar
