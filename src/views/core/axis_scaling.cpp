#include "views/core/axis_scaling.h"

#include <cmath>
#include <cstddef>

namespace quelmar {

namespace {

// The first of 1, 2, 2.5, 4, 5, 8 times the power of ten below |d| that is
// not below d; else 10 times it.
double NiceStepOf(double d) {
  const int k = static_cast<int>(std::floor(std::log10(std::fabs(d))));
  const double g = std::pow(10.0, k);
  const double candidates[] = {1.0 * g, 2.0 * g, 2.5 * g, 4.0 * g, 5.0 * g, 8.0 * g};
  for (double c : candidates)
    if (c >= d) return c;
  return 10.0 * g;
}

bool Finite(double v) { return std::isfinite(v); }

// The axis of a constant: whole steps of 1 from the whole number below it
// less one, so that its ticks read as round numbers (a constant bending
// stiffness of 1315.4623 gets 1314, 1315, ..., not 1314.4623, 1315.4623, ...).
void FlatAxis(double value, double& lower, double& upper, double& step) {
  step = 1.0;
  lower = std::floor(value) - 1.0;
  upper = lower + 2.0;
}

}  // namespace

void ComputeNiceAxisInterval(double min, double max, double& lower, double& upper, double& step) {
  if (!Finite(min) || !Finite(max)) {
    lower = 0.0;
    upper = 6.0;
    step = 1.0;
    return;
  }
  if (min == max) {
    FlatAxis(min, lower, upper, step);
    return;
  }
  double d = (max - min) * (1.0 / 6.0);
  // Ends so far apart that their difference overflows, or so close that a
  // sixth of it underflows to zero, have no power of ten to start from.
  if (!Finite(d)) {
    lower = 0.0;
    upper = 6.0;
    step = 1.0;
    return;
  }
  if (d == 0.0) {
    FlatAxis(min, lower, upper, step);
    return;
  }
  double s = NiceStepOf(d);
  double lo = std::floor(min / s) * s;
  double hi = lo + 6.0 * s;
  if (max > hi) {
    d = (max - lo) / 6.0;
    s = NiceStepOf(d);
    lo = std::floor(min / s) * s;
    hi = lo + 6.0 * s;
  }
  if (!Finite(s) || !Finite(lo) || !Finite(hi)) {
    lower = 0.0;
    upper = 6.0;
    step = 1.0;
    return;
  }
  lower = lo;
  upper = hi;
  step = s;
}

AxisLevels ComputeAxisTickLevels(float min, float max) {
  double lower = 0.0;
  double upper = 0.0;
  double step = 0.0;
  ComputeNiceAxisInterval(static_cast<double>(min), static_cast<double>(max), lower, upper, step);
  const float lo = static_cast<float>(lower);
  const float st = static_cast<float>(step);
  AxisLevels levels{};
  levels[0] = lo;
  for (int k = 1; k <= 6; ++k)
    levels[static_cast<std::size_t>(k)] = lo + static_cast<float>(k) * st;
  return levels;
}

void FillArithmeticSequence(double start, double step, int n, std::span<double> x) {
  if (n < 0) n = 0;
  if (static_cast<std::size_t>(n) > x.size()) n = static_cast<int>(x.size());
  for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = 0.0;
  if (n == 0) return;
  x[0] = start;
  for (int i = 1; i < n; ++i)
    x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i - 1)] + step;
}

float RoundUpToScaleStep(float value) {
  static constexpr float kLadder[] = {
      0.0001f, 0.0005f, 0.001f,  0.005f,  0.01f,   0.015f,  0.02f,  0.03f,   0.04f,
      0.05f,   0.1f,    0.2f,    0.3f,    0.4f,    0.5f,    1.0f,   2.0f,    3.0f,
      4.0f,    5.0f,    6.0f,    7.0f,    8.0f,    9.0f,    10.0f,  15.0f,   20.0f,
      30.0f,   40.0f,   50.0f,   60.0f,   70.0f,   80.0f,   90.0f,  100.0f,  200.0f,
      300.0f,  400.0f,  500.0f,  600.0f,  700.0f,  800.0f,  900.0f, 1000.0f, 1500.0f,
      2000.0f, 2500.0f, 3000.0f, 3500.0f, 4000.0f, 5000.0f, 7500.0f};
  if (std::isnan(value)) return kLadder[0];
  for (float v : kLadder)
    if (value <= v) return v;
  // Past 7500 the ladder keeps the mantissas of its last decade.
  static constexpr double kMantissas[] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 7.5};
  for (double g = 1.0e4; std::isfinite(static_cast<float>(g)); g *= 10.0) {
    for (double m : kMantissas) {
      const float v = static_cast<float>(m * g);
      if (!std::isfinite(v)) return value;
      if (value <= v) return v;
    }
  }
  return value;
}

}  // namespace quelmar
