#include "model/interpolation.h"

#include <cstddef>

namespace quelmar {

namespace {

int UsablePoints(int n, std::span<const double> x, std::span<const double> y) {
  std::size_t limit = x.size() < y.size() ? x.size() : y.size();
  if (n < 0) return 0;
  if (static_cast<std::size_t>(n) > limit) return static_cast<int>(limit);
  return n;
}

// 0-based index k of the first interval with x[k] <= xq <= x[k+1], or -1.
int FindInterval(int n, std::span<const double> x, double xq) {
  for (int k = 0; k + 1 < n; ++k) {
    if (x[k] <= xq && xq <= x[k + 1]) return k;
  }
  return -1;
}

// A zero-width interval (repeated x) can only hold xq at its own x: the
// value there is the interval's first y, as the formula gives at x[k].
double LinearInInterval(std::span<const double> x, std::span<const double> y, int k, double xq) {
  const double width = x[k + 1] - x[k];
  if (width == 0.0) return y[k];
  return (xq - x[k]) * (y[k + 1] - y[k]) / width + y[k];
}

double LagrangeTerm(std::span<const double> x, std::span<const double> y, int i, int a, int b,
                    double xq) {
  return y[i] * (xq - x[a]) * (xq - x[b]) / ((x[i] - x[a]) * (x[i] - x[b]));
}

}  // namespace

double InterpolateLinear(int n, std::span<const double> x, std::span<const double> y, double xq) {
  n = UsablePoints(n, x, y);
  if (n < 2 || xq < x[0]) return 0.0;
  const int k = FindInterval(n, x, xq);
  if (k < 0) return 0.0;
  return LinearInInterval(x, y, k, xq);
}

double InterpolateLinearHoldLast(int n, std::span<const double> x, std::span<const double> y,
                                 double xq) {
  n = UsablePoints(n, x, y);
  if (n < 2 || xq < x[0]) return 0.0;
  const int k = FindInterval(n, x, xq);
  if (k >= 0) return LinearInInterval(x, y, k, xq);
  if (xq > x[n - 1]) return y[n - 1];
  return 0.0;  // xq not a number, or a table out of order
}

double InterpolateQuadratic(int n, std::span<const double> x, std::span<const double> y,
                            double xq) {
  n = UsablePoints(n, x, y);
  if (n < 2 || xq < x[0]) return 0.0;
  const int k = FindInterval(n, x, xq);
  if (k < 0) return 0.0;
  if (n == 2) return LinearInInterval(x, y, k, xq);
  const int j = k <= n - 3 ? k : n - 3;
  // Two of the three points on the same x leave no parabola: the interval's
  // straight line stands in.
  if (x[j] == x[j + 1] || x[j + 1] == x[j + 2] || x[j] == x[j + 2]) {
    return LinearInInterval(x, y, k, xq);
  }
  return LagrangeTerm(x, y, j + 2, j, j + 1, xq) +
         (LagrangeTerm(x, y, j + 1, j, j + 2, xq) + LagrangeTerm(x, y, j, j + 1, j + 2, xq));
}

}  // namespace quelmar
