#include "views/core/mark_spot_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelmar {

namespace {

// A row longer than this is ruled out without keeping count of what is
// left of it.
constexpr int kMostCountedSpots = 1 << 16;

// The first j of lo..hi where `holds` is true, hi + 1 where none is;
// `holds` is false up to some j and true from there on.
template <class Holds>
int FirstWhere(int lo, int hi, const Holds& holds) {
  int a = lo, b = hi + 1;
  while (a < b) {
    const int m = a + (b - a) / 2;
    if (holds(m))
      b = m;
    else
      a = m + 1;
  }
  return a;
}

// The same, looked for first by single steps out from `guess`, where the
// turn mostly is.
template <class Holds>
int FirstWhereNear(int lo, int hi, double guess, const Holds& holds) {
  if (!(guess >= lo && guess <= hi)) return FirstWhere(lo, hi, holds);
  int g = static_cast<int>(guess);
  for (int n = 0; n < 4; ++n) {
    if (holds(g)) {
      if (g == lo || !holds(g - 1)) return g;
      --g;
    } else {
      if (g == hi) return hi + 1;
      ++g;
    }
  }
  return holds(g) ? FirstWhere(lo, g, holds) : FirstWhere(g + 1, hi, holds);
}

}  // namespace

std::vector<SpotRun> MarkRowRuledOut(const MarkRowFrame& f, int k, int lo, int hi,
                                     const MarkObstacles& near) {
  const double y1 = f.py + k * f.step, y2 = y1 + f.h;
  if (y1 < f.edge || y2 > f.roomH - f.edge) return {{lo, hi}};
  // The box's x's grow with j, so each test below turns but once along
  // the row.
  const auto x1 = [&](int j) { return f.px + j * f.step; };
  const auto x2 = [&](int j) { return x1(j) + f.w; };
  std::vector<SpotRun> out;
  // The spots not yet ruled out, so that the look stops once none is left
  // (a row among many curves mostly is): open[j - lo] is the first of them
  // from j on, found by following the links (shortened on the way).
  const bool counted = hi >= lo && hi - lo < kMostCountedSpots;
  std::vector<int> open(counted ? static_cast<std::size_t>(hi - lo + 2) : 0);
  for (std::size_t i = 0; i < open.size(); ++i) open[i] = lo + static_cast<int>(i);
  int remaining = counted ? hi - lo + 1 : 1;
  const auto firstOpen = [&](int j) {
    int r = j;
    while (open[static_cast<std::size_t>(r - lo)] != r) r = open[static_cast<std::size_t>(r - lo)];
    while (open[static_cast<std::size_t>(j - lo)] != r) {
      const int next = open[static_cast<std::size_t>(j - lo)];
      open[static_cast<std::size_t>(j - lo)] = r;
      j = next;
    }
    return r;
  };
  // Rules out from..to; false once the whole row is.
  const auto add = [&](int from, int to) {
    from = std::max(from, lo), to = std::min(to, hi);
    if (from > to) return true;
    out.push_back({from, to});
    if (!counted) return true;
    for (int j = firstOpen(from); j <= to; j = firstOpen(j + 1)) {
      open[static_cast<std::size_t>(j - lo)] = j + 1;
      --remaining;
    }
    return remaining > 0;
  };
  if (!add(lo, FirstWhere(lo, hi, [&](int j) { return !(x1(j) < f.edge); }) - 1) ||
      !add(FirstWhere(lo, hi, [&](int j) { return x2(j) > f.roomW - f.edge; }), hi))
    return {{lo, hi}};
  const double left = std::min(x1(lo), x2(hi)), right = std::max(x1(lo), x2(hi));
  if (!near.keptCells.ForEachNear(left, std::min(y1, y2), right, std::max(y1, y2), [&](int i) {
        const TextBox& b = near.kept[static_cast<std::size_t>(i)];
        if (y2 <= b.y1 || b.y2 <= y1) return true;
        const int from = FirstWhere(lo, hi, [&](int j) { return !(x2(j) <= b.x1); });
        const int to = FirstWhere(lo, hi, [&](int j) { return b.x2 <= x1(j); }) - 1;
        return add(from, to);
      }))
    return {{lo, hi}};
  // A line through the widened box by e every way meets it however the
  // test rounds; e is far above rounding at the size of the numbers.
  const double m = f.margin;
  const double wy1 = y1 - m, wy2 = y2 + m;
  const double size =
      std::max({std::fabs(left - m), std::fabs(right + m), std::fabs(wy1), std::fabs(wy2)});
  if (!std::isfinite(size) || !(f.w + 2.0 * m >= 0.0)) return out;
  const bool all = !near.lineCells.ForEachNear(left - m, wy1, right + m, wy2, [&](int i) {
    if (near.counts && !(*near.counts)[static_cast<std::size_t>(i)]) return true;
    const LineSegment& s = near.lines[static_cast<std::size_t>(i)];
    const double reach =
        std::max({size, std::fabs(s.x1), std::fabs(s.x2), std::fabs(s.y1), std::fabs(s.y2)});
    if (!std::isfinite(reach)) return true;
    const double e = 1e-9 * reach + 1e-290;
    const double bottom = wy1 + e, top = wy2 - e;
    if (!(bottom < top) || !(f.w + 2.0 * m > 4.0 * e)) return true;
    // The part of the segment inside the band, as a run along x.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double xa = std::min(s.x1, s.x2), xb = std::max(s.x1, s.x2);
    if (dy == 0.0) {
      if (!(bottom < s.y1 && s.y1 < top)) return true;
    } else {
      double ta = (bottom - s.y1) / dy, tb = (top - s.y1) / dy;
      if (ta > tb) std::swap(ta, tb);
      ta = std::max(ta, 0.0);
      tb = std::min(tb, 1.0);
      if (ta > tb) return true;
      const double xt0 = s.x1 + ta * dx, xt1 = s.x1 + tb * dx;
      xa = std::min(xt0, xt1);
      xb = std::max(xt0, xt1);
    }
    // Some x of that run lies inside the widened box by e.
    if (xb - e <= left - m || xa + e >= right + m) return true;
    const int from = FirstWhereNear(lo, hi, (xa + e - m - f.w - f.px) / f.step,
                                    [&](int j) { return x2(j) + m > xa + e; });
    const int to = FirstWhereNear(lo, hi, (xb - e + m - f.px) / f.step,
                                  [&](int j) { return !(x1(j) - m < xb - e); }) -
                   1;
    return add(from, to);
  });
  if (all) return {{lo, hi}};
  return out;
}

}  // namespace quelmar
