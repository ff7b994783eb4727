#pragma once
// Presentation graphics: x-y line charts (type 6) and text tables (type 9)
// drawn with the kit's primitives on the current target. The plot area is
// given in fractions of the graphics area and the plot has units of its own
// (linear or logarithmic per axis); the chart routines write in the current
// colour, line width and font unless they take a style of their own. What a
// chart decided (ticks, labels, sets after the missing values were taken
// out, legend entries) is recorded (graphics_records.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/fixed_text.h"

namespace quelmar {

inline constexpr int kPgLines = 6;  // x-y pairs joined by lines
inline constexpr int kPgTable = 9;  // a table of texts

// --- Plot set-up ----------------------------------------------------------------

void PgNewPlot(int type, int sets, int points, int option1 = 0, int option2 = 0);
void PgPlotOption(std::string_view option);  // "G" accepted
// A point whose x or y equals the value (compared in single precision) is
// left out and breaks the line; on 0 switches it off.
void PgMissingValue(double value, int on);
// thickness <= 0 keeps the set's thickness. Colours are RGB values.
void PgDataStyle(int set, int lineType, int markMode, int code3, int lineRgb, int markRgb,
                 int thickness);
// Markers drawn at the points of a set whose mark mode is not 0.
void PgMarkerStyle(int set, int kind, int spacing1, int spacing2);
// Fractions of the graphics area.
void PgArea(double x1, double y1, double x2, double y2);
void PgKeyArea(double x1, double y1, double x2, double y2);
// A range with equal ends becomes 0..1 and a range error is recorded.
void PgUnits(double xl, double yb, double xr, double yt);
// The line widths of the chart: on screen (pixels) and on hard copy (0.1 pt).
void PgWidthSettings(int screen, int hardcopy);

// --- Titles ---------------------------------------------------------------------------

// which 1 main (above the plot), 2 x axis (below), 3 y axis (left);
// justification "L", "C" or "R" about the point `place` of the way along
// the edge; "C9" (any "9") turns the title 90 degrees.
void PgTitle(int which, std::string_view text, std::string_view justification, double place);

// --- Axes -----------------------------------------------------------------------------------

// axis 1 x, 2 y.
void PgAxisScale(int axis, std::string_view scale);  // "LIN" or "LOG"
// The value of the other axis at which this axis lies (default: the left or
// bottom end of the other axis's units).
void PgCrossing(int axis, double value);
// Tick positions chosen by the program; n = 0 lets the kit choose about six
// nice ticks (1, 2, 2.5 or 5 times a power of ten).
void PgUserTicks(int axis, std::span<const double> values, int n);
void PgUserTicks(int axis, std::span<const float> values, int n);
// Decimals of the numbers (at most 9); -1: the fewest that write every
// tick exactly and keep them distinct.
void PgDecimals(int axis, int decimals);
// Stored.
void PgNumberAngle(int axis, double degrees, double offset = 0.0);
void PgAxisSetting(int axis, double value);
// "NT": the axis with its numbers and tick marks; "NI": numbers without ticks.
void PgDrawAxis(int axis, std::string_view option);
// Lines across the plot at the ticks of the axis, in their own style.
void PgGridLines(int axis, int rgb, int width, int lineType);
// The outline of the plot area.
void PgFrame();

// --- Sets, legend and geometry -------------------------------------------------------

// The set PgNextSet draws next (1 after PgNewPlot).
void PgDrawSet(int set);
// Draws n x-y pairs as the current set, in its style, cut to the plot
// area; then the next set becomes current.
void PgNextSet(std::span<const double> xs, std::span<const double> ys, int n);
void PgNextSet(std::span<const float> xs, std::span<const float> ys, int n);
// The set's line sample and the label, the sample starting at (x, y) in the
// area's user units.
void PgLegendEntry(int set, double x, double y, std::string_view label);
// Plot units <-> the area's user units, by the last plot drawn on the target.
void PgToArea(double px, double py, double& x, double& y);
void PgFromArea(double x, double y, double& px, double& py);
// Corners of the plot area in the area's user units: 1 bottom left, 2 bottom
// right, 3 top right, 4 top left; and its sides: 1 left, 2 right (x),
// 3 bottom, 4 top (y).
void PgCorner(int code, double& x, double& y);
double PgMargin(int side);

// --- Tables (type 9) -----------------------------------------------------------------

// The texts of column `set` (rows 1..n), drawn in cells filled with the
// current colour, outlined and written in the set's line colour.
void PgTableTexts(int set, std::span<const std::string> texts, int n);
// The headings above the columns, in the current colour.
void PgTableHeadings(std::span<const std::string> texts, int n);

template <int N>
void PgTableTexts(int set, std::span<const FixedText<N>> texts, int n) {
  std::vector<std::string> v;
  for (const auto& t : texts) v.push_back(t.Trimmed());
  PgTableTexts(set, std::span<const std::string>(v), n);
}
template <int N>
void PgTableHeadings(std::span<const FixedText<N>> texts, int n) {
  std::vector<std::string> v;
  for (const auto& t : texts) v.push_back(t.Trimmed());
  PgTableHeadings(std::span<const std::string>(v), n);
}

}  // namespace quelmar
