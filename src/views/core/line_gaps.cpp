/*
 * Clips a segment against each box in terms of its own parameter, 0 at the first point and 1 at
 * the second, then walks the sorted hidden intervals and keeps the stretches between them.
 */
#include "views/core/line_gaps.h"

#include <algorithm>
#include <utility>

namespace quelmar {

bool SegmentInsideBox(double x1, double y1, double dx, double dy, const GapBox& b, double& t0,
                      double& t1) {
  const double left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
  const double bottom = std::min(b.y1, b.y2), top = std::max(b.y1, b.y2);
  t0 = 0.0;
  t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right - x1, y1 - bottom, top - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is either beyond it for its whole length or not
    // limited by it, and there is nothing to divide by.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

std::vector<VisibleSegment> SegmentOutsideBoxes(double x1, double y1, double x2, double y2,
                                                const std::vector<GapBox>& boxes) {
  const double dx = x2 - x1, dy = y2 - y1;
  std::vector<std::pair<double, double>> hidden;
  for (const GapBox& b : boxes) {
    double t0 = 0.0, t1 = 0.0;
    if (SegmentInsideBox(x1, y1, dx, dy, b, t0, t1)) hidden.emplace_back(t0, t1);
  }
  std::sort(hidden.begin(), hidden.end());
  std::vector<VisibleSegment> out;
  double from = 0.0;
  const auto add = [&](double a, double b) {
    if (b > a) out.push_back({x1 + a * dx, y1 + a * dy, x1 + b * dx, y1 + b * dy});
  };
  for (const auto& [t0, t1] : hidden) {
    add(from, t0);
    // A box nested in an earlier one must not pull the start back: with 0.2..0.8 and 0.3..0.5
    // hidden, it stays at 0.8.
    from = std::max(from, t1);
  }
  add(from, 1.0);
  return out;
}

}  // namespace quelmar
