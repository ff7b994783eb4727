#include "views/core/general_axis_ticks.h"

#include <cmath>
#include <cstddef>

namespace quelmar {

namespace {

// The first mantissa m with ratio <= m; size() when none is.
std::size_t FirstMantissaNotBelow(std::span<const float> mantissas, float ratio) {
  std::size_t j = 0;
  while (j < mantissas.size() && !(ratio <= mantissas[j])) ++j;
  return j;
}

// Chooses the mantissa for r at the power of ten g, going up a decade while
// none fits (a table whose last mantissa is below 10). False when none fits
// within a few decades (a table of no positive numbers).
bool ChooseMantissa(std::span<const float> mantissas, float r, float& g, std::size_t& j) {
  for (int decade = 0; decade < 8; ++decade) {
    j = FirstMantissaNotBelow(mantissas, r / g);
    if (j < mantissas.size()) return true;
    g = g * 10.0f;
  }
  return false;
}

}  // namespace

GeneratedAxisTicks GenerateAxisTicks(std::span<const float> mantissas, float a, float b, int n,
                                     int mode, std::span<float> ticks) {
  GeneratedAxisTicks out;
  if (a == b || n <= 0 || mantissas.empty() || !std::isfinite(a) || !std::isfinite(b)) return out;
  if (mode != 2 && mode != 3) mode = 1;

  const float range = std::fabs(b - a);
  const float r = range / static_cast<float>(n);
  if (!(r > 0.0f) || !std::isfinite(r)) return out;
  const float lr = std::log10(r);
  int k = static_cast<int>(lr);
  if (lr < 0.0f) k -= 1;
  float g = std::pow(10.0f, static_cast<float>(k));
  std::size_t j = 0;
  if (!ChooseMantissa(mantissas, r, g, j)) return out;

  const bool increasing = b > a;
  const float tolerance = 1.0e-4f * range;
  float f = 0.0f;
  float step = 0.0f;
  int c = 0;
  float l = 0.0f;
  // Each try takes a larger step, so the ticks reach b after a few; the
  // bound only guards against a table that never grows.
  for (int attempt = 0; attempt < 200; ++attempt) {
    const float s = mantissas[j] * g;
    f = s * std::trunc(a / s);
    const bool inside = increasing ? f > a : f < a;
    if (inside && std::fabs(f - a) > tolerance) f = increasing ? f - s : f + s;
    step = increasing ? s : -s;
    if (mode == 3) {
      c = n + 1;
    } else {
      const float intervals = std::ceil(std::fabs(b - f) / s);
      c = 1 + (intervals < 2.0e9f ? static_cast<int>(intervals) : 2000000000);
    }
    l = f + static_cast<float>(c - 1) * step;
    const bool reaches = increasing ? l >= b : l <= b;
    // A last tick short of b by no more than the tolerance is taken as b's.
    if (reaches || std::fabs(b - l) <= tolerance || !std::isfinite(s)) break;
    ++j;
    if (j == mantissas.size()) {
      g = g * 10.0f;
      if (!ChooseMantissa(mantissas, r, g, j)) break;
    }
  }

  float firstInList = f;
  out.first = f;
  out.last = l;
  out.count = c;
  out.step = step;
  if (mode == 2) {
    if (increasing ? f < a : f > a) {
      out.first = a;
      firstInList = f + step;
      out.count -= 1;
    }
    if (increasing ? l > b : l < b) {
      out.last = b;
      out.count -= 1;
    }
  }
  float t = firstInList;
  for (int i = 0; i < out.count && static_cast<std::size_t>(i) < ticks.size(); ++i) {
    ticks[static_cast<std::size_t>(i)] = t;
    t = t + step;
  }
  return out;
}

}  // namespace quelmar
