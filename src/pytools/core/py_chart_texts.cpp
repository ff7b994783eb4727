#include "pytools/core/py_chart_texts.h"

#include <algorithm>
#include <array>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

constexpr double kAxisFloor = 1e-7;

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
  if (r.XMax <= kAxisFloor) r.XMax = 1.0;
  r.YMax = std::max(1.2 * static_cast<double>(Largest(y)), 0.1);
  return r;
}

PyChartRange PyOutputChartRange(std::span<const std::vector<float>> x,
                                std::span<const std::vector<float>> y) {
  double xl = 0.0;
  double yl = 0.0;
  for (const std::vector<float>& c : x) xl = std::max(xl, static_cast<double>(Largest(c)));
  for (const std::vector<float>& c : y) yl = std::max(yl, static_cast<double>(Largest(c)));
  PyChartRange r;
  r.XMax = 1.05 * xl;
  r.YMax = 1.2 * yl;
  if (x.empty() || r.XMax <= kAxisFloor) r.XMax = 1.0;
  if (y.empty() || r.YMax <= kAxisFloor) r.YMax = 1.0;
  return r;
}

std::string PyCurveLegendText(double depthMetres, bool english) {
  std::string text = english ? "Depth (ft) = " : "Depth (m) = ";
  text += Left(FormatRealField(english ? depthMetres / kPyFootInMetres : depthMetres, "(F10.3)"));
  if (text.size() > 20) text.resize(20);
  return text;
}

PyOutputCurveStyle PyOutputCurveStyleOf(int curve) {
  static constexpr std::array<int, 25> kColours = {160, 45,  128, 75,  95,  185, 100, 195, 110,
                                                   210, 220, 230, 235, 150, 145, 140, 130, 120,
                                                   200, 190, 180, 175, 65,  165, 35};
  static constexpr std::array<int, 5> kLineTypes = {0, 6, 2, 3, 4};
  const int k = (std::max(curve, 1) - 1) % 25;  // 0-based entry
  return {kLineTypes[static_cast<std::size_t>(k / 5)], kColours[static_cast<std::size_t>(k)]};
}

bool PyOutputLegendPosition(int curve, double& x, double& y) {
  if (curve < 1 || curve > 80) return false;
  const int r = (curve - 1) / 2;
  x = curve % 2 == 1 ? 0.775 : 0.874;
  y = 0.875 - r / 51.0;
  return true;
}

std::string PyOutputLegendText(double depthShown, int width) {
  std::string text = Left(FormatRealField(depthShown, "(F15.3)"));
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
  for (int j = 1; j <= 25; ++j) {
    const std::string number = Trim(FormatIntegerField(j, "(I2)"));
    titles.push_back("Y" + number + " (" + len + ")");
    titles.push_back("P" + number + " (" + force + ")");
  }
  return titles;
}

}  // namespace quelmar
