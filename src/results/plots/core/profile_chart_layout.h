#pragma once
// The decisions of the depth-profile chart and of the results plot that
// holds up to three of them: the chart's own x10^3 / x10^-3 scaling, its
// value range and levels, titles, column and legend geometry, the soil
// bands behind the curves, the results grid's texts and values, and the
// text scale that follows the plot pane's size.
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// --- Scaling and range ----------------------------------------------------------

// thousands: the values were multiplied by 0.001; milli: by 1000.
struct ProfileScaling {
  bool Thousands = false;
  bool Milli = false;
};

// Above 10000 in magnitude the values are multiplied by 0.001, below 0.005
// by 1000 (all zeros included); exactly 10000 or 0.005 stay as they are.
ProfileScaling ScaleProfileValues(std::span<float> values);

// "[Min: -12.345  Max: 67.890]", both numbers "(F15.3)" trimmed.
std::string MinMaxTitle(float minimum, float maximum);

// The range the levels are made from: a range narrower than 1e-5 is
// widened by 20 % either way from its value (-1 .. 1 around zero).
struct ProfileValueRange {
  float Low = 0.0f;
  float High = 0.0f;
};
ProfileValueRange ProfileRangeOf(float minimum, float maximum);

// Seven levels start + k step of the nice interval of the range.
struct ProfileValueAxis {
  double Start = 0.0;
  double Step = 0.0;
  double End = 0.0;
  std::array<double, 7> Levels{};
};
ProfileValueAxis ProfileValueAxisOf(const ProfileValueRange& range);

// The value-axis title in UTF-8. Rotation arrives x1000 and spring and
// bending stiffness x0.001 from the caller; every title names the power of
// ten its numbers carry after the chart's own scaling as well. Empty outside
// 1..11.
std::string ProfileValueAxisTitle(int quantity, const ProfileScaling& scaling,
                                  const UnitTable& units);
// "Depth (m)" / "Depth (ft)".
std::string DepthAxisTitle(int unitSystem);
// Decimals of the value-axis numbers: 3 for deflection unless it was
// multiplied by 1000, else -1 (the kit's shortest form).
int ProfileValueAxisDecimals(int quantity, const ProfileScaling& scaling);

// --- Geometry -----------------------------------------------------------------------

// Chart `chart` of a row of `chartCount`: the row has chartCount + 1
// columns, the last one the legend's.
struct ProfileChartColumn {
  double X1 = 0.0, X2 = 0.0;
  double Y1 = 0.075, Y2 = 0.95;
  double LegendX0 = 0.0;
};
ProfileChartColumn ProfileChartColumnOf(int chart, int chartCount);

// The legend: each entry is the kit's line sample with its label starting
// kLegendLabelOffset right of the sample's start. Two entries share a row
// (odd ones at x0, even ones at x0 + 0.4 (1 - x0)) when a whole entry fits
// between the two; otherwise one entry a row at x0, as the narrow legend
// column of two or three charts would run the first label into the second
// sample. Rows stand 1/51 apart from y 0.925 down; past 38 rows they close
// up so the last stays at 0.19, above the tabulated-case heading. Only when
// the rows are then closer than a label is high, or a label is wider than
// the column, the labels are drawn smaller (TextFactor below 1). Where
// rows closed up would take them below the legible floor, or where columns
// hold them all larger with their rows a clear line apart (a hundred load
// cases), the entries stand in columns instead, down one column and then
// the next (Columns above 0), at the largest size at which they fit; where
// not even the floor holds them all, the first that fit are listed (Listed
// below m).
struct LegendPosition {
  double X = 0.0;
  double Y = 0.0;
};
inline constexpr double kLegendLabelOffset = 0.05;
struct ProfileLegendLayout {
  double X0 = 0.0;
  int PerRow = 2;
  double Step = 1.0 / 51.0;
  double TextFactor = 1.0;
  // Across: the text factor, or in columns the width floor where that is
  // larger (the labels never squeezed below it).
  double WidthFactor = 1.0;
  int Columns = 0;  // 0: the rows above; else columns of Rows entries
  int Rows = 0;
  double ColumnWidth = 0.0;
  int Listed = 0;  // entries listed
  // Entry k, 1-based.
  LegendPosition Position(int k) const;
  // The rows the listed entries take, in rows (Columns 0); columns hold
  // Rows each.
  int RowCount() const;
};
// m entries whose longest label has labelChars characters, drawn in the
// legend font of text scale s (cell 0.0007293577 s wide, 0.0025305387 s
// high, fractions of the picture); `floorFactor`: the TextFactor at which
// that cell is at the legible floor (0: no floor); `widthFloor`: the factor
// at which the cell is at the legible floor across; `writtenWidth`: the
// longest label as the target writes it at text factor 1, for the columns
// (0: reckoned from labelChars, with room to spare for wide glyphs).
ProfileLegendLayout LayOutProfileLegend(int m, double legendX0, int labelChars, double s,
                                        double floorFactor = 0.0, double widthFloor = 0.0,
                                        double writtenWidth = 0.0);
inline constexpr int kMaxLegendEntries = 100;

// --- Soil bands ------------------------------------------------------------------

// One band per layer that starts at or above the pile tip, cut at the tip;
// depths in display units; white for a "Null Material" layer.
struct SoilBand {
  double Top = 0.0;
  double Bottom = 0.0;
  int Rgb = 0;
};
std::vector<SoilBand> SoilLayerBands(const ModelStore& store, double pileLength,
                                     double lengthFactor);
// The sum of the pile sections' lengths (m).
double SectionPileLength(const ModelStore& store);

// --- The results plot ------------------------------------------------------------------

// The chart values of a quantity: rotation x1000, spring and bending
// stiffness x0.001, the rest as extracted.
float ResultsPlotFactor(int quantity);
// The 35-character legend label of a load case.
std::string LoadCaseLegendLabel(int loadCase);
// Head line, foot line and title of the plot.
std::string ResultsPlotHeadLine(std::string_view programName, std::string_view version);
// The foot names the project by its whole path: the file Save writes, or,
// for a project without one, the path it was opened from. (The name kept
// for the headers after Save As is the file's name alone.)
std::string ResultsPlotFootLine(const std::filesystem::path& projectFile,
                                const std::filesystem::path& openedPath);
std::string ResultsPlotTitle(const ModelStore& store);

// Ten times the text factor after the pane was resized from saved to the
// current size: 11.5 sqrt(a) when it grew, 9.5 sqrt(a) when it shrank
// (a = saved area / current area), rounded; an empty pane or saved size
// keeps the old scale, and the scale is never below 1.
int ResizeTextScale(int savedWidth, int savedHeight, int width, int height, int oldScale);

// Chart under a right click at x (fraction of the picture's width): each of
// the N charts takes 1/(N + 1) of the width, the last one also the legend
// strip on the right.
int ChartUnderClick(double x, int chartCount);

// --- Results grid ------------------------------------------------------------------------

inline constexpr int kResultGridColumns = 13;
// "Load Case 3" of the row-label column.
std::string ResultGridCornerHeading(int tabulatedLoadCase);
// Headings of columns 1..13 (index 0 = column 1), UTF-8.
std::array<std::string, kResultGridColumns> ResultGridHeadings(const UnitTable& units);
// Formats of columns 1..13.
const std::array<const char*, kResultGridColumns>& ResultGridFormats();
// The 13 values of node i (0 = pile head) of the load case in display units.
std::array<double, kResultGridColumns> ResultGridRow(const ModelStore& store,
                                                     const UnitTable& units, int loadCase,
                                                     int node);

}  // namespace quelmar
