#include "kit/graphics/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// mantissa x 10^e, computed so that decimal steps come out as the nearest
// double to the decimal value (0.3, not 0.30000000000000004).
double Scaled(double mantissa, int e) {
  return e >= 0 ? mantissa * std::pow(10.0, e) : mantissa / std::pow(10.0, -e);
}

// The decimals a step of mantissa x 10^e writes its multiples with.
int StepDecimals(double mantissa, int e) { return std::max(0, (mantissa == 2.5 ? 1 : 0) - e); }

void NiceStep(double lo, double hi, double& mantissa, int& e, int maxDecimals = -1) {
  mantissa = 0.0;
  e = 0;
  const double range = std::fabs(hi - lo);
  if (!std::isfinite(range) || range <= 0.0) return;
  const double raw = range / 5.0;
  e = static_cast<int>(std::floor(std::log10(raw)));
  const double m = raw / std::pow(10.0, e);
  // Nearest on a log scale: the thresholds are the geometric means of
  // neighbouring candidates.
  if (m < std::sqrt(2.0))
    mantissa = 1.0;
  else if (m < std::sqrt(5.0))
    mantissa = 2.0;
  else if (m < std::sqrt(12.5))
    mantissa = 2.5;
  else if (m < std::sqrt(50.0))
    mantissa = 5.0;
  else
    mantissa = 10.0;
  if (maxDecimals < 0 || StepDecimals(mantissa, e) <= maxDecimals) return;
  // Labels of fewer decimals name only multiples of 10^-maxDecimals: 2.5
  // gives way to the nearer of 2 and 5, and a finer step to the finest such
  // multiple.
  if (mantissa == 2.5) mantissa = m < std::sqrt(10.0) ? 2.0 : 5.0;
  if (e < -maxDecimals) {
    mantissa = 1.0;
    e = -maxDecimals;
  }
}

}  // namespace

double NiceTickStep(double lo, double hi) {
  double m;
  int e;
  NiceStep(lo, hi, m, e);
  return m > 0.0 ? Scaled(m, e) : 0.0;
}

std::vector<double> LinearTicks(double lo, double hi, int maxDecimals) {
  std::vector<double> ticks;
  if (lo > hi) std::swap(lo, hi);
  double m;
  int e;
  NiceStep(lo, hi, m, e, std::min(maxDecimals, 9));
  if (m <= 0.0) return ticks;
  const double step = Scaled(m, e);
  const double first = std::ceil(lo / step - 1e-9);
  const double last = std::floor(hi / step + 1e-9);
  if (!std::isfinite(first) || !std::isfinite(last) || last - first > 1000.0) return ticks;
  for (double k = first; k <= last; k += 1.0) {
    double v = Scaled(k * m, e);
    if (std::fabs(v) < 1e-9 * step) v = 0.0;  // no -0 and no 1e-17 at the origin
    ticks.push_back(v);
  }
  return ticks;
}

std::vector<double> LogTicks(double lo, double hi) {
  std::vector<double> ticks;
  if (lo > hi) std::swap(lo, hi);
  if (!(lo > 0.0) || !std::isfinite(hi)) return ticks;
  const int e0 = static_cast<int>(std::ceil(std::log10(lo) - 1e-9));
  const int e1 = static_cast<int>(std::floor(std::log10(hi) + 1e-9));
  for (int e = e0; e <= e1; ++e) ticks.push_back(Scaled(1.0, e));
  if (ticks.size() >= 2) return ticks;
  ticks.clear();
  const int f0 = static_cast<int>(std::floor(std::log10(lo)));
  const int f1 = static_cast<int>(std::floor(std::log10(hi)));
  for (int e = f0; e <= f1; ++e)
    for (double m : {1.0, 2.0, 5.0}) {
      const double v = Scaled(m, e);
      if (v >= lo * (1.0 - 1e-9) && v <= hi * (1.0 + 1e-9)) ticks.push_back(v);
    }
  return ticks;
}

double TickLabelTolerance(double v, double spacing) {
  return std::max(1e-6 * spacing, 1e-7 * std::fabs(v));
}

int ShortestTickDecimals(const std::vector<double>& ticks) {
  double spacing = 0.0;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    const double d = std::fabs(ticks[i] - ticks[i - 1]);
    if (d > 0.0 && (spacing == 0.0 || d < spacing)) spacing = d;
  }
  for (int d = 0; d < 9; ++d) {
    const double scale = std::pow(10.0, d);
    bool exact = true;
    std::set<std::string> labels;
    for (double v : ticks) {
      if (std::fabs(std::round(v * scale) / scale - v) > TickLabelTolerance(v, spacing)) {
        exact = false;
        break;
      }
      labels.insert(TickLabel(v, d));
    }
    if (exact && labels.size() == ticks.size()) return d;
  }
  return 9;
}

std::string TickLabel(double v, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  std::string field = FormatRealField(v, "F60." + std::to_string(decimals));
  std::string s(TrimBlanks(field));
  if (decimals == 0 && !s.empty() && s.back() == '.') s.pop_back();
  // A tick a rounding residue below zero is written "0", "0.0" ..., never
  // "-0.0": no digit but zeros carries no sign.
  if (!s.empty() && s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
    s.erase(0, 1);
  if (s.empty()) s = "0";
  return s;
}

}  // namespace quelmar
