#pragma once
// Axis ranges, styles and texts of the p-y charts and tables: what the
// drawing and the grids show, decided without a window.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

// Fixed factors of the test and tool charts in English units.
inline constexpr double kPyFootInMetres = 0.3048;
inline constexpr double kPyLbfPerFootInKnPerMetre = 0.014593902952755904;
inline constexpr double kPyPsfInKpa = 0.04788025903135139;

struct PyChartRange {
  double XMax = 1.0;
  double YMax = 1.0;
};

// One curve's chart: x to 1.05 × the largest x (1.0 when that is 1e-7 or
// less), y to the larger of 1.2 × the largest y and 0.1.
PyChartRange PyCurveChartRange(std::span<const float> x, std::span<const float> y);

// Several curves of the output chart: 1.05 × the largest deflection and
// 1.2 × the largest resistance, each 1.0 when 1e-7 or less or with no curve.
PyChartRange PyOutputChartRange(std::span<const std::vector<float>> x,
                                std::span<const std::vector<float>> y);

// "Depth (m) = 5.000", or "Depth (ft) = 16.404" for English units; at most
// 20 characters.
std::string PyCurveLegendText(double depthMetres, bool english);

// The output chart's styles: line type and palette colour of curve i
// (1-based; curve 26 repeats curve 1).
struct PyOutputCurveStyle {
  int LineType = 0;
  int PaletteColour = 0;
};
PyOutputCurveStyle PyOutputCurveStyleOf(int curve);

// Legend position of curve i (1-based) as fractions of the area: odd curves
// in the left column, even in the right; false beyond curve 80.
bool PyOutputLegendPosition(int curve, double& x, double& y);

// A node's depth in a legend: "(F15.3)" left-aligned in 15 characters (10
// characters for the clipboard copy).
std::string PyOutputLegendText(double depthShown, int width = 15);

// Field 1564 over the chart: the point under the pointer.
std::string PyCurveReadoutText(double y, double p, std::string_view lengthLabel,
                               std::string_view forceLabel);

// The hand-built chart of the output's curves (deflections in mm,
// resistances in kN/m): the plotted ranges, from the smallest to the largest
// absolute deflection and from the smallest absolute resistance to 1.1 × the
// largest (50 when the largest is 0.01 or less). An empty range is widened
// by 1 so that the chart can be scaled.
struct PyHandDrawnRange {
  double XMin = 0.0, XMax = 1.0, YMin = 0.0, YMax = 1.0;
};
PyHandDrawnRange PyHandDrawnRangeOf(std::span<const std::vector<float>> xMm,
                                    std::span<const std::vector<float>> p);
// The tick step of its horizontal (mm) and vertical (kN/m) axis for a range.
double PyHandDrawnXStep(double range);
double PyHandDrawnYStep(double range);
// Curve i's palette colour (16 i, wrapped past 254) and marker kind.
int PyHandDrawnColour(int curve);
int PyHandDrawnMarker(int curve);

// "Node - 3 (2.5000 m)", cut to 25 characters.
std::string PyNodeComboEntry(int node, double depthShown, std::string_view lengthLabel);

// "Detailed P-Y Curve Information for Node 7".
std::string PyNodeDetailsTitle(int node);

// The 51 column titles of the all-nodes table: depth, then Y1, P1 .. Y25,
// P25 with their units.
std::vector<std::string> PyAllNodesColumnTitles(std::string_view lengthLabel,
                                                std::string_view forceLabel);

}  // namespace quelmar
