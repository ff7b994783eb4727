/*
 * Checks its input, solves for the spline's second derivative at each point, then samples from
 * left to right, so the segment index only moves forward.
 */
#include "views/smooth_curve.h"

#include <cstddef>

namespace quelmar {

void SmoothCurvePoints(std::span<const double> xs, std::span<const double> ys, int n,
                       std::vector<double>& outX, std::vector<double>& outY) {
  const std::size_t m = xs.size() < ys.size() ? xs.size() : ys.size();
  // Cleared before the input values are read, so the outputs must not be the vectors behind xs or
  // ys.
  outX.clear();
  outY.clear();
  bool increasing = m >= 2;
  for (std::size_t i = 1; i < m && increasing; ++i) increasing = xs[i] > xs[i - 1];
  if (!increasing) {
    outX.assign(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(m));
    outY.assign(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(m));
    return;
  }
  if (n < 2) n = 2;
  // Second derivatives of the natural spline (zero at both ends), by the
  // tridiagonal sweep.
  std::vector<double> d2(m, 0.0), u(m, 0.0);
  // Two points skip this loop, which leaves d2 zero and the curve straight.
  for (std::size_t i = 1; i + 1 < m; ++i) {
    const double sig = (xs[i] - xs[i - 1]) / (xs[i + 1] - xs[i - 1]);
    const double p = sig * d2[i - 1] + 2.0;
    d2[i] = (sig - 1.0) / p;
    const double slope =
        (ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) - (ys[i] - ys[i - 1]) / (xs[i] - xs[i - 1]);
    u[i] = (6.0 * slope / (xs[i + 1] - xs[i - 1]) - sig * u[i - 1]) / p;
  }
  d2[m - 1] = 0.0;
  // Points (0,0), (1,1), (2,0) give d2[1] = -3, hence y = 0.6875 at x = 0.5.
  for (std::size_t k = m - 1; k-- > 0;) d2[k] = d2[k] * d2[k + 1] + u[k];

  std::size_t seg = 0;
  for (int j = 0; j < n; ++j) {
    // The last x is copied, so rounding cannot miss the end point.
    const double x = j == n - 1 ? xs[m - 1] : xs[0] + (xs[m - 1] - xs[0]) * j / (n - 1);
    while (seg + 2 < m && x > xs[seg + 1]) ++seg;
    const double h = xs[seg + 1] - xs[seg];
    const double a = (xs[seg + 1] - x) / h;
    const double b = (x - xs[seg]) / h;
    const double y = a * ys[seg] + b * ys[seg + 1] +
                     ((a * a * a - a) * d2[seg] + (b * b * b - b) * d2[seg + 1]) * (h * h) / 6.0;
    outX.push_back(x);
    outY.push_back(y);
  }
}

}  // namespace quelmar
