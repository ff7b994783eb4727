#include "views/core/text_spot_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelmar {

BandIndex::BandIndex(double yb, double yt, double bandHeight)
    : yb_(std::min(yb, yt)), height_(std::fabs(bandHeight)), count_(1) {
  const double bands = std::fabs(yt - yb) / height_;
  if (height_ > 0.0 && std::isfinite(bands))
    count_ = std::clamp(static_cast<int>(bands) + 1, 1, 4096);
  bands_.resize(static_cast<std::size_t>(count_));
}

int BandIndex::Band(double y) const {
  if (std::isnan(y)) return -1;
  const double q = height_ > 0.0 ? (y - yb_) / height_ : 0.0;
  if (!(q > 0.0)) return 0;  // below the window (or no height to go by)
  return q >= count_ - 1 ? count_ - 1 : static_cast<int>(q);
}

void BandIndex::Add(double y1, double y2, double slack) {
  const int i = static_cast<int>(first_.size());
  const int q0 = Band(std::min(y1, y2) - slack), q1 = Band(std::max(y1, y2) + slack);
  first_.push_back(q0);
  if (q0 < 0 || q1 < 0) {
    everywhere_.push_back(i);
    return;
  }
  for (int q = q0; q <= q1; ++q) bands_[static_cast<std::size_t>(q)].push_back(i);
}

double LineSlack(const LineSegment& s) {
  return 1e-9 * std::max({std::fabs(s.x1), std::fabs(s.x2), std::fabs(s.y1), std::fabs(s.y2)});
}

namespace {

// The run j = lo..hi where `holds` is true; `holds` turns at most once
// along j (it follows a coordinate that rounds monotonically with j),
// near `guess` where that is a number.
// `first` and `last` are holds(lo) and holds(hi).
template <class Holds>
SpotRun RunWhere(int lo, int hi, bool first, bool last, double guess, const Holds& holds) {
  if (first == last) return first ? SpotRun{lo, hi} : SpotRun{1, 0};
  int a = lo, b = hi;  // holds(a) == first, holds(b) == last
  if (std::isfinite(guess)) {
    // Out from the guess by doubling steps until the turn lies between.
    const int m = static_cast<int>(std::clamp(std::floor(guess), double(lo), double(hi)));
    if (holds(m) == first) {
      a = m;
      for (int step = 1; a + step < b; step *= 2) {
        if (holds(a + step) != first) {
          b = a + step;
          break;
        }
        a += step;
      }
    } else {
      b = m;
      for (int step = 1; b - step > a; step *= 2) {
        if (holds(b - step) == first) {
          a = b - step;
          break;
        }
        b -= step;
      }
    }
  }
  while (b - a > 1) {
    const int m = a + (b - a) / 2;
    (holds(m) == first ? a : b) = m;
  }
  return first ? SpotRun{lo, a} : SpotRun{b, hi};
}

SpotRun Both(const SpotRun& a, const SpotRun& b) {
  return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

}  // namespace

std::vector<SpotRun> RowRuledOut(const PlacedText& t, int k, const SpotFrame& f,
                                 const SpotObstacles& near) {
  const double ay = t.y + f.step * k * f.uy;
  const auto box = [&](int j) { return t.At(t.x + f.step * j * f.ux, ay, f.mx, f.my); };
  const int lo = -f.nx, hi = f.nx;
  const TextBox row = box(0);  // the y's of every spot of the row
  if (row.y1 < f.yb || row.y2 > f.yt) return {{lo, hi}};
  std::vector<SpotRun> out;
  const auto add = [&](const SpotRun& r) {
    if (r.from <= r.to) out.push_back(r);
  };
  // Where box(j).x1 or x2 reaches x, about: they move a step a spot.
  const double across = f.step * f.ux;
  const auto at1 = [&](double x) { return (x - row.x1) / across; };
  const auto at2 = [&](double x) { return (x - row.x2) / across; };
  const TextBox left = box(lo), right = box(hi);
  // The run where box(j).x1 < x, and where box(j).x2 > x, by the very
  // comparisons (negated, as not-a-number compares) the spot's test makes.
  const auto below1 = [&](double x) {
    return RunWhere(lo, hi, left.x1 < x, right.x1 < x, at1(x),
                    [&](int j) { return box(j).x1 < x; });
  };
  const auto above2 = [&](double x) {
    return RunWhere(lo, hi, left.x2 > x, right.x2 > x, at2(x),
                    [&](int j) { return box(j).x2 > x; });
  };
  const auto notUpTo2 = [&](double x) {
    return RunWhere(lo, hi, !(left.x2 <= x), !(right.x2 <= x), at2(x),
                    [&](int j) { return !(box(j).x2 <= x); });
  };
  const auto notFrom1 = [&](double x) {
    return RunWhere(lo, hi, !(x <= left.x1), !(x <= right.x1), at1(x),
                    [&](int j) { return !(x <= box(j).x1); });
  };
  add(below1(f.xl));
  add(above2(f.xr));
  // Not a number in the row's y's: no box is apart from it along y.
  const bool odd = std::isnan(row.y1) || std::isnan(row.y2);
  const auto onBox = [&](int i) {
    const TextBox& b = near.kept[static_cast<std::size_t>(i)];
    if (row.y2 <= b.y1 || b.y2 <= row.y1) return true;
    add(Both(notUpTo2(b.x1), notFrom1(b.x2)));
    return true;
  };
  if (odd) {
    for (std::size_t i = 0; i < near.kept.size(); ++i) onBox(static_cast<int>(i));
    return out;
  }
  near.keptBands.ForEachNear(row.y1, row.y2, onBox);
  // A line through the box by a margin e every way meets it however the
  // test rounds; e is far above rounding at the size of the numbers.
  const double size = std::max({std::fabs(left.x1), std::fabs(left.x2), std::fabs(right.x1),
                                std::fabs(right.x2), std::fabs(row.y1), std::fabs(row.y2)});
  if (!std::isfinite(size)) return out;
  const auto through = [&](const LineSegment& s) {
    const double reach =
        std::max({size, std::fabs(s.x1), std::fabs(s.x2), std::fabs(s.y1), std::fabs(s.y2)});
    if (!std::isfinite(reach)) return;
    const double e = 1e-9 * reach + 1e-290;
    const double bottom = row.y1 + e, top = row.y2 - e;
    if (!(bottom < top) || !(row.x2 - row.x1 > 4.0 * e)) return;
    // The part of the segment inside the row's band, as a run along x.
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    double xa = std::min(s.x1, s.x2), xb = std::max(s.x1, s.x2);
    if (dy == 0.0) {
      if (!(bottom < s.y1 && s.y1 < top)) return;
    } else {
      double ta = (bottom - s.y1) / dy, tb = (top - s.y1) / dy;
      if (ta > tb) std::swap(ta, tb);
      ta = std::max(ta, 0.0);
      tb = std::min(tb, 1.0);
      if (ta > tb) return;
      const double x0 = s.x1 + ta * dx, x1 = s.x1 + tb * dx;
      xa = std::min(x0, x1);
      xb = std::max(x0, x1);
    }
    // Off the row's reach either way: nothing to rule out.
    if (xb <= std::min(left.x1, right.x1) || xa >= std::max(left.x2, right.x2)) return;
    add(Both(below1(xb - e), above2(xa + e)));
  };
  near.lineBands.ForEachNear(row.y1, row.y2, [&](int i) {
    through(near.lines[static_cast<std::size_t>(i)]);
    return true;
  });
  near.leaderBands.ForEachNear(row.y1, row.y2, [&](int i) {
    through(near.leaders[static_cast<std::size_t>(i)]);
    return true;
  });
  return out;
}

}  // namespace quelmar
