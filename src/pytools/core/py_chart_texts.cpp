/*
 * Turns curve values, depths and node numbers into axis limits, tick steps, style numbers and
 * labels, without drawing anything. The functions share no state, so they can be called in any
 * order. Numbers go through fixed-width edit descriptors and are then trimmed, so the padding of
 * the field does not show in a label. Empty or all-zero curve data still gives an axis of nonzero
 * length.
 */
#include "pytools/core/py_chart_texts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

constexpr double kAxisFloor = 1e-7;

// The flag lets the first value replace the starting 0, so an all-negative curve returns its true
// largest value; an empty one returns 0.
float Largest(std::span<const float> v) {
  float m = 0.0f;
  bool any = false;
  for (const float f : v) {
    if (!any || f > m) m = f;
    any = true;
  }
  return m;
}

std::string Left(std::string_view s) { return std::string(TrimLeadingBlanks(s)); }

std::string Trim(std::string_view s) { return std::string(TrimBlanks(s)); }

}  // namespace

PyChartRange PyCurveChartRange(std::span<const float> x, std::span<const float> y) {
  PyChartRange r;
  r.XMax = 1.05 * static_cast<double>(Largest(x));
  // Catches an empty, all-zero or all-negative curve, for which the scaled limit would be zero or
  // below.
  if (r.XMax <= kAxisFloor) r.XMax = 1.0;
  r.YMax = std::max(1.2 * static_cast<double>(Largest(y)), 0.1);
  return r;
}

PyChartRange PyOutputChartRange(std::span<const std::vector<float>> x,
                                std::span<const std::vector<float>> y) {
  double xl = 0.0;
  double yl = 0.0;
  // The running maximum starts at 0, so curves with only negative values count as 0 and end at the
  // fallback of 1.0.
  for (const std::vector<float>& c : x) xl = std::max(xl, static_cast<double>(Largest(c)));
  for (const std::vector<float>& c : y) yl = std::max(yl, static_cast<double>(Largest(c)));
  PyChartRange r;
  r.XMax = 1.05 * xl;
  r.YMax = 1.2 * yl;
  if (x.empty() || r.XMax <= kAxisFloor) r.XMax = 1.0;
  if (y.empty() || r.YMax <= kAxisFloor) r.YMax = 1.0;
  return r;
}

PyHandDrawnRange PyHandDrawnRangeOf(std::span<const std::vector<float>> xMm,
                                    std::span<const std::vector<float>> p) {
  PyHandDrawnRange r;
  double xl = 0.0, xh = 0.0, pl = 0.0, ph = 0.0;
  bool anyX = false, anyP = false;
  for (const std::vector<float>& c : xMm)
    for (const float v : c) {
      const double a = std::fabs(static_cast<double>(v));
      xl = anyX ? std::min(xl, a) : a;
      xh = anyX ? std::max(xh, a) : a;
      anyX = true;
    }
  for (const std::vector<float>& c : p)
    for (const float v : c) {
      const double a = std::fabs(static_cast<double>(v));
      pl = anyP ? std::min(pl, a) : a;
      ph = anyP ? std::max(ph, a) : a;
      anyP = true;
    }
  if (anyX) {
    r.XMin = xl;
    // A single deflection, or several of equal size, would leave the axis without length.
    r.XMax = xh > xl ? xh : xl + 1.0;
  }
  if (anyP) {
    r.YMin = pl;
    // A largest resistance of 200 gives 220.
    r.YMax = ph <= 0.01 ? 50.0 : 1.1 * ph;
    if (r.YMax <= r.YMin) r.YMax = r.YMin + 1.0;
  }
  return r;
}

double PyHandDrawnXStep(double range) {
  // The step is chosen from one fiftieth of the range. A range of 120 gives t = 2.4, which is
  // first below 3.0, so the step is 2.0 and the axis has 60 intervals.
  const double t = 0.02 * range;
  constexpr std::array<std::array<double, 2>, 13> ladder{{{0.0001, 0.00005},
                                                          {0.0005, 0.00025},
                                                          {0.001, 0.00075},
                                                          {0.005, 0.0025},
                                                          {0.01, 0.0075},
                                                          {0.05, 0.025},
                                                          {0.1, 0.075},
                                                          {0.5, 0.25},
                                                          {1.0, 0.75},
                                                          {2.0, 1.0},
                                                          {3.0, 2.0},
                                                          {4.0, 3.0},
                                                          {5.0, 4.0}}};
  // The first bound above t wins, so the rows must stay in ascending order.
  for (const auto& [below, step] : ladder)
    if (t < below) return step;
  // Reached once t is 5 or more, a range of about 250 mm; the step then no longer grows.
  return 5.0;
}

double PyHandDrawnYStep(double range) {
  // Same lookup with its own rows: a range of 1100 gives t = 22, which is below 50, so the step is
  // 25.
  const double t = 0.02 * range;
  constexpr std::array<std::array<double, 2>, 14> ladder{{{0.1, 0.1},
                                                          {0.5, 0.25},
                                                          {1.0, 0.75},
                                                          {5.0, 2.5},
                                                          {10.0, 7.5},
                                                          {50.0, 25.0},
                                                          {100.0, 75.0},
                                                          {200.0, 150.0},
                                                          {300.0, 250.0},
                                                          {400.0, 350.0},
                                                          {500.0, 450.0},
                                                          {600.0, 550.0},
                                                          {800.0, 750.0},
                                                          {1000.0, 900.0}}};
  for (const auto& [below, step] : ladder)
    if (t < below) return step;
  // Beyond the table the step grows with the range in multiples of 5: 60100 gives 5 x floor(240.4)
  // = 1200.
  return 5.0 * std::floor(0.004 * range);
}

int PyHandDrawnColour(int curve) {
  // Integer division maps large products to low palette numbers: curve 15 gives 240, while curve
  // 16 gives 256 / 255 + 16 = 17.
  const int c = 16 * curve;
  return c >= 255 ? c / 255 + 16 : c;
}

// Curve 38 gives marker 40; from curve 39 on the integer division starts again low, at 41 / 20 + 1
// = 3.
int PyHandDrawnMarker(int curve) { return curve < 39 ? curve + 2 : (curve + 2) / 20 + 1; }

std::string PyCurveLegendText(double depthMetres, bool english) {
  std::string text = english ? "Depth (ft) = " : "Depth (m) = ";
  text += Left(FormatRealField(english ? depthMetres / kPyFootInMetres : depthMetres, "(F10.3)"));
  // "Depth (ft) = " takes 13 characters and leaves 7 for the number, so 1000.000 is shown as
  // 1000.00.
  if (text.size() > 20) text.resize(20);
  return text;
}

PyOutputCurveStyle PyOutputCurveStyleOf(int curve) {
  static constexpr std::array<int, 25> kColours = {160, 45,  128, 75,  95,  185, 100, 195, 110,
                                                   210, 220, 230, 235, 150, 145, 140, 130, 120,
                                                   200, 190, 180, 175, 65,  165, 35};
  static constexpr std::array<int, 5> kLineTypes = {0, 6, 2, 3, 4};
  // Five successive curves share a line type and differ in colour. Curve 7 gives k = 6, hence line
  // type 6 and colour 100. Numbers below 1 are treated as curve 1.
  const int k = (std::max(curve, 1) - 1) % 25;  // 0-based entry
  return {kLineTypes[static_cast<std::size_t>(k / 5)], kColours[static_cast<std::size_t>(k)]};
}

bool PyOutputLegendPosition(int curve, double& x, double& y) {
  if (curve < 1 || curve > 80) return false;
  // Two curves share each row: 1 and 2 are on row 0, and curve 80 is on row 39 at y = 0.110.
  const int r = (curve - 1) / 2;
  x = curve % 2 == 1 ? 0.775 : 0.874;
  y = 0.875 - r / 51.0;
  return true;
}

std::string PyOutputLegendText(double depthShown, int width) {
  std::string text = Left(FormatRealField(depthShown, "(F15.3)"));
  // Pads a short text and cuts a long one, so the result has exactly `width` characters; `width`
  // must not be negative.
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string PyCurveReadoutText(double y, double p, std::string_view lengthLabel,
                               std::string_view forceLabel) {
  return "Point coordinates on p-y curves: [ y = " + Trim(FormatRealField(y, "(F15.3)")) + " (" +
         Trim(lengthLabel) + "), p = " + Trim(FormatRealField(p, "(F15.3)")) + " (" +
         Trim(forceLabel) + ") ]";
}

std::string PyNodeComboEntry(int node, double depthShown, std::string_view lengthLabel) {
  std::string text = "Node - " + Trim(FormatIntegerField(node, "(I3)")) + " (" +
                     Trim(FormatRealField(depthShown, "(F15.4)")) + " " + Trim(lengthLabel) + ")";
  if (text.size() > 25) text.resize(25);
  return text;
}

std::string PyNodeDetailsTitle(int node) {
  return "Detailed P-Y Curve Information for Node " + Trim(FormatIntegerField(node, "(I3)"));
}

std::vector<std::string> PyAllNodesColumnTitles(std::string_view lengthLabel,
                                                std::string_view forceLabel) {
  const std::string len = Trim(lengthLabel);
  const std::string force = Trim(forceLabel);
  std::vector<std::string> titles{"Depth (" + len + ")"};
  // Behind the depth at index 0, point j has its deflection title at index 2j - 1 and its
  // resistance title at 2j.
  for (int j = 1; j <= 25; ++j) {
    const std::string number = Trim(FormatIntegerField(j, "(I2)"));
    titles.push_back("Y" + number + " (" + len + ")");
    titles.push_back("P" + number + " (" + force + ")");
  }
  return titles;
}

}  // namespace quelmar
