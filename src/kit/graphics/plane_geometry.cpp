/*
 * Plane geometry by direct arithmetic: a point-in-polygon test, hatching, cutting a segment to a
 * rectangle, and splitting an arc into chords. The functions share no state and can be called in
 * any order. Bad input is not reported as an error: it gives false or an empty list. Both polygon
 * routines walk the edges as a closed ring, so the last corner must not be joined to the first by
 * the caller.
 */
#include "kit/graphics/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelmar {

bool PointInPolygonSingle(std::span<const float> xs, std::span<const float> ys, int n, float x,
                          float y) {
  // The spans may be shorter than n; the smallest of the three wins, so no index runs past either
  // array.
  const int count = std::min<int>(n, static_cast<int>(std::min(xs.size(), ys.size())));
  if (count < 3) return false;
  // Differences and products of floats are exact in double, so the edge test
  // below decides "on the edge" without rounding.
  const double px = x;
  const double py = y;
  bool inside = false;
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const double xi = xs[static_cast<std::size_t>(i)], yi = ys[static_cast<std::size_t>(i)];
    const double xj = xs[static_cast<std::size_t>(j)], yj = ys[static_cast<std::size_t>(j)];
    const double cross = (xj - xi) * (py - yi) - (yj - yi) * (px - xi);
    if (cross == 0.0 && px >= std::min(xi, xj) && px <= std::max(xi, xj) &&
        py >= std::min(yi, yj) && py <= std::max(yi, yj))
      return true;
    // The strict comparison gives an end at exactly py to one side, so a corner the ray passes
    // through is not counted twice. It also skips level edges, which keeps yj - yi from being zero
    // in the division below.
    if ((yi > py) != (yj > py)) {
      const double xCross = xi + (py - yi) * (xj - xi) / (yj - yi);
      if (px < xCross) inside = !inside;
    }
  }
  return inside;
}

std::vector<GrSegment> HatchSegments(const std::vector<GrPoint>& polygon, double spacing,
                                     double angleDegrees) {
  std::vector<GrSegment> out;
  if (polygon.size() < 3 || !(spacing > 0.0)) return out;
  const double a = angleDegrees * std::numbers::pi / 180.0;
  const double dx = std::cos(a), dy = std::sin(a);  // along the hatch lines
  const double nx = -dy, ny = dx;                   // across them
  double lo = 1e300, hi = -1e300;
  for (const GrPoint& p : polygon) {
    const double c = p.x * nx + p.y * ny;
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  // Gives up when a coordinate is infinite or when the spacing would ask for more than about
  // 100000 lines.
  if (!std::isfinite(lo) || !std::isfinite(hi) || (hi - lo) / spacing > 1e5) return out;
  std::vector<double> cuts;
  // Lines sit at whole multiples of the spacing, not at the polygon's edge: with lo 3, hi 25 and
  // spacing 10, k runs 1, 2 and gives lines at 10 and 20.
  for (double k = std::ceil(lo / spacing); k * spacing <= hi; k += 1.0) {
    const double c = k * spacing;
    cuts.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const GrPoint& p = polygon[i];
      const GrPoint& q = polygon[(i + 1) % polygon.size()];
      const double fp = p.x * nx + p.y * ny - c;
      const double fq = q.x * nx + q.y * ny - c;
      // A corner exactly on the line counts as not below it, so the cuts around the ring come in
      // an even number and can be paired once sorted. Edges parallel to the line drop out here
      // too, so fp - fq is not zero.
      if ((fp < 0.0) == (fq < 0.0)) continue;
      const double t = fp / (fp - fq);
      const double ix = p.x + t * (q.x - p.x), iy = p.y + t * (q.y - p.y);
      cuts.push_back(ix * dx + iy * dy);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
      const double s0 = cuts[i], s1 = cuts[i + 1];
      out.push_back({{c * nx + s0 * dx, c * ny + s0 * dy}, {c * nx + s1 * dx, c * ny + s1 * dy}});
    }
  }
  return out;
}

bool ClipSegment(GrPoint& a, GrPoint& b, double x1, double y1, double x2, double y2) {
  // Liang-Barsky.
  double t0 = 0.0, t1 = 1.0;
  const double ddx = b.x - a.x, ddy = b.y - a.y;
  const double p[4] = {-ddx, ddx, -ddy, ddy};
  const double q[4] = {a.x - x1, x2 - a.x, a.y - y1, y2 - a.y};
  // A negative p means the segment enters across that side and may raise t0; a positive p means it
  // leaves and may lower t1. For (0,0)-(10,0) and x from 2 to 5, t0 becomes 0.2 and t1 0.5, giving
  // (2,0)-(5,0).
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  // The ends are moved only after all four sides have passed, so a false result leaves a and b as
  // they were.
  const GrPoint a0 = a;
  if (t1 < 1.0) b = {a0.x + t1 * ddx, a0.y + t1 * ddy};
  if (t0 > 0.0) a = {a0.x + t0 * ddx, a0.y + t0 * ddy};
  return true;
}

std::vector<GrPoint> ArcPoints(double cx, double cy, double r, double startDegrees,
                               double sweepDegrees) {
  std::vector<GrPoint> pts;
  r = std::fabs(r);
  if (!std::isfinite(r) || !std::isfinite(sweepDegrees) || !std::isfinite(startDegrees)) return pts;
  const double sweep = std::clamp(sweepDegrees, -360.0, 360.0);
  const double sweepRad = std::fabs(sweep) * std::numbers::pi / 180.0;
  // Chord sagitta r (1 - cos(h/2)) <= 0.25 gives the step h.
  double step = r > 0.25 ? 2.0 * std::acos(1.0 - 0.25 / r) : std::numbers::pi / 4.0;
  // For r = 100 and a full circle the step is about 0.1415 radians, which gives 45 chords.
  int n = static_cast<int>(std::ceil(sweepRad / step));
  n = std::clamp(n, 8, 720);
  const double a0 = startDegrees * std::numbers::pi / 180.0;
  const double da = (sweep * std::numbers::pi / 180.0) / n;
  pts.reserve(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + da * i;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

}  // namespace quelmar
