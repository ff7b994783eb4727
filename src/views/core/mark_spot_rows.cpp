#include "views/core/mark_spot_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <cmath>
#include <utility>
#include <tuple>

namespace quelmar {

namespace {

// The part of segment s strictly between the heights bottom and top, as a
// run xa..xb along x; false where none of it is.
bool RunInBand(const LineSegment& s, double bottom, double top, double& xa, double& xb) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  xa = std::min(s.x1, s.x2);
  xb = std::max(s.x1, s.x2);
  if (dy == 0.0) return bottom < s.y1 && s.y1 < top;
  double ta = (bottom - s.y1) / dy, tb = (top - s.y1) / dy;
  if (ta > tb) std::swap(ta, tb);
  ta = std::max(ta, 0.0);
  tb = std::min(tb, 1.0);
  if (ta > tb) return false;
  const double xt0 = s.x1 + ta * dx, xt1 = s.x1 + tb * dx;
  xa = std::min(xt0, xt1);
  xb = std::max(xt0, xt1);
  return true;
}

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
  if (!(guess == guess) || lo > hi) return FirstWhere(lo, hi, holds);
  int g = static_cast<int>(std::clamp(guess, 1.0 * lo, 1.0 * hi));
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

// The spots j = lo..hi of row k whose way from the point surely passes a
// block: the ray from the point towards the box (its middle, or with
// `toNearest` its point nearest the point) strictly inside the block's
// directions, and the whole block between the point and the box's near
// edge, up or down or across, or nearer than the box (a leader runs from
// the point at least as far as the box's edge). `add(from, to)` rules a
// run out and is false once the whole row is.
template <class Add>
bool RuleOutBlocked(const MarkRowFrame& f, int k, int lo, int hi,
                    const std::vector<LeaderBlock>& blocks, bool toNearest, const Add& add) {
  // From the point, box j stands j step .. j step + w across and ky ..
  // ky + h up, and at least `below` up or down.
  const double ky = k * f.step;
  const double below = std::max({ky, 0.0, -(ky + f.h)});
  // The ray towards spot j points to x = j step + c (c: `across`, or a
  // fixed x where `step` is 0), y = `up`: for the box's middle one run of
  // the row; for its nearest point, the boxes left of the point, those
  // across it and those right of it.
  struct Part {
    int from, to;
    double step, across;
  };
  const double up = toNearest ? std::clamp(0.0, ky, ky + f.h) : ky + 0.5 * f.h;
  std::array<Part, 3> partList{};
  std::size_t partCount = 0;
  if (!toNearest) {
    partList[partCount++] = {lo, hi, f.step, 0.5 * f.w};
  } else {
    // Left: j step + w < 0; right: j step >= 0.
    const int lastLeft = static_cast<int>(std::max<double>(
        std::min<double>(std::ceil(-f.w / f.step) - 1.0, hi), static_cast<double>(lo) - 1.0));
    partList[partCount++] = {lo, lastLeft, f.step, f.w};
    partList[partCount++] = {lastLeft + 1, std::min(hi, -1), 0.0, 0.0};
    partList[partCount++] = {std::max(lo, 0), hi, f.step, 0.0};
  }
  const std::span<const Part> parts(partList.data(), partCount);
  for (const LeaderBlock& b : blocks) {
    // Along x, the ray's ends strictly inside the directions:
    // a x up - a y x > 0 and x b y - up b x > 0.
    double xlo = -HUGE_VAL, xhi = HUGE_VAL;
    const auto bound = [&](double cy, double c0) {  // cy x + c0 > 0
      if (cy > 0.0)
        xlo = std::max(xlo, -c0 / cy);
      else if (cy < 0.0)
        xhi = std::min(xhi, -c0 / cy);
      else if (!(c0 > 0.0))
        xhi = -HUGE_VAL;
    };
    bound(-b.ay, b.ax * up);
    bound(b.by, -up * b.bx);
    if (!(xlo < xhi)) continue;
    // The block stands between: up or down, the whole row; across, the
    // boxes from j = r0 on the right and up to l1 on the left.
    const double tiny = 1e-9 * (1.0 + std::fabs(ky) + f.h + std::fabs(b.y1) + std::fabs(b.y2));
    const bool whole = ky > std::max(b.y2, 0.0) + tiny || ky + f.h < std::min(b.y1, 0.0) - tiny ||
                       below > b.farthest;
    double r0 = HUGE_VAL, l1 = -HUGE_VAL;
    if (!whole) {
      const auto rightFrom = [&](double x) {  // j step > x
        const double j = x / f.step;
        r0 = std::min(r0, std::floor(j + 1e-9 * (1.0 + std::fabs(j))) + 1.0);
      };
      const auto leftTo = [&](double x) {  // j step + w < x
        const double j = (x - f.w) / f.step;
        l1 = std::max(l1, std::ceil(j - 1e-9 * (1.0 + std::fabs(j))) - 1.0);
      };
      rightFrom(std::max(b.x2, 0.0));
      leftTo(std::min(b.x1, 0.0));
      const double d = std::sqrt(b.farthest * b.farthest - below * below);
      rightFrom(d);
      leftTo(-d);
    }
    for (const Part& part : parts) {
      if (part.from > part.to) continue;
      double from = part.from, to = part.to;
      if (part.step == 0.0) {
        if (!(xlo < part.across && part.across < xhi)) continue;
      } else {
        // The ends turned into j, kept strictly inside.
        const double jlo = (xlo - part.across) / part.step, jhi = (xhi - part.across) / part.step;
        if (std::isfinite(jlo))
          from = std::max(from, std::floor(jlo + 1e-9 * (1.0 + std::fabs(jlo))) + 1.0);
        if (std::isfinite(jhi))
          to = std::min(to, std::ceil(jhi - 1e-9 * (1.0 + std::fabs(jhi))) - 1.0);
      }
      if (from > to) continue;
      if (whole) {
        if (!add(static_cast<int>(from), static_cast<int>(to))) return false;
        continue;
      }
      if (std::max(r0, from) <= to &&
          !add(static_cast<int>(std::max(r0, from)), static_cast<int>(to)))
        return false;
      if (std::min(l1, to) >= from &&
          !add(static_cast<int>(from), static_cast<int>(std::min(l1, to))))
        return false;
      if (!b.line) continue;
      // A leader's line: the boxes wholly across it from the point, every
      // corner a thousandth of a pixel over. The side of a corner grows
      // along the row by -side ly step a spot.
      const double over = 1e-3 * std::hypot(b.lx, b.ly);
      const double coef = -b.side * b.ly * f.step;
      double jlo = -HUGE_VAL, jhi = HUGE_VAL;
      for (const double cx : {0.0, f.w})
        for (const double cy : {0.0, f.h}) {
          const double a0 = b.side * (b.lx * (ky + cy - b.oy) - b.ly * (cx - b.ox));
          const double limit = (-over - a0);  // coef j < limit
          if (coef > 0.0)
            jhi = std::min(jhi, limit / coef);
          else if (coef < 0.0)
            jlo = std::max(jlo, limit / coef);
          else if (!(0.0 < limit))
            jhi = -HUGE_VAL;
        }
      if (!(jlo < jhi)) continue;
      double a = from, z = to;
      if (std::isfinite(jlo))
        a = std::max(a, std::floor(jlo + 1e-9 * (1.0 + std::fabs(jlo))) + 1.0);
      if (std::isfinite(jhi)) z = std::min(z, std::ceil(jhi - 1e-9 * (1.0 + std::fabs(jhi))) - 1.0);
      if (a <= z && !add(static_cast<int>(a), static_cast<int>(z))) return false;
    }
  }
  return true;
}

}  // namespace

std::vector<LeaderBlock> LeaderBlocks(double px, double py, double reach,
                                      const std::vector<TextBox>& kept,
                                      const std::vector<LineSegment>& leaders) {
  // Shrunk by a thousandth of a pixel, and kept that far within: far above
  // rounding at a window's size in pixels.
  constexpr double kIn = 1e-3;
  std::vector<LeaderBlock> blocks;
  const auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
  // A box reaching further than `reach` blocks by its part within the
  // square of half side `near` round the point, whose corners are all
  // nearer than `reach` (a leader through that part runs through the box).
  const double near = reach / std::sqrt(2.0) * (1.0 - 1e-9) - 2.0 * kIn;
  for (const TextBox& k : kept) {
    double x1 = std::min(k.x1, k.x2) + kIn, x2 = std::max(k.x1, k.x2) - kIn;
    double y1 = std::min(k.y1, k.y2) + kIn, y2 = std::max(k.y1, k.y2) - kIn;
    if (!(x1 < x2 && y1 < y2)) continue;
    // The point outside the box, by a margin.
    if (px > x1 - kIn && px < x2 + kIn && py > y1 - kIn && py < y2 + kIn) continue;
    const auto farthestCorner = [&]() {
      double f = 0.0;
      for (const double cx : {x1 - px, x2 - px})
        for (const double cy : {y1 - py, y2 - py})
          f = std::max(f, std::hypot(std::fabs(cx) + kIn, std::fabs(cy) + kIn));
      return f;
    };
    double farthest = farthestCorner();
    if (!(farthest < reach) && near > 0.0 && std::isfinite(near)) {
      x1 = std::max(x1, px - near), x2 = std::min(x2, px + near);
      y1 = std::max(y1, py - near), y2 = std::min(y2, py + near);
      if (!(x1 < x2 && y1 < y2)) continue;
      farthest = farthestCorner();
    }
    if (!(farthest < reach) || !std::isfinite(farthest)) continue;
    const double cx[4] = {x1 - px, x2 - px, x2 - px, x1 - px};
    const double cy[4] = {y1 - py, y1 - py, y2 - py, y2 - py};
    // The two corners every other one lies between.
    for (int a = 0; a < 4; ++a)
      for (int b = 0; b < 4; ++b) {
        if (a == b || !(cross(cx[a], cy[a], cx[b], cy[b]) > 0.0)) continue;
        bool between = true;
        for (int c = 0; c < 4 && between; ++c)
          between =
              cross(cx[a], cy[a], cx[c], cy[c]) >= 0.0 && cross(cx[c], cy[c], cx[b], cy[b]) >= 0.0;
        if (between)
          blocks.push_back(
              {cx[a], cy[a], cx[b], cy[b], farthest + kIn, x1 - px, y1 - py, x2 - px, y2 - py});
      }
  }
  for (const LineSegment& s : leaders) {
    const double lx = s.x2 - s.x1, ly = s.y2 - s.y1, length = std::hypot(lx, ly);
    if (!(length > 4.0 * kIn) || !std::isfinite(length)) continue;
    // The point well off the leader's line, so that a leader crossing it
    // does so at an angle its test tells apart.
    const double off = cross(lx, ly, px - s.x1, py - s.y1) / length;
    if (!(std::fabs(off) > kIn)) continue;
    const double ux = lx / length * kIn, uy = ly / length * kIn;
    double ax = s.x1 + ux - px, ay = s.y1 + uy - py, bx = s.x2 - ux - px, by = s.y2 - uy - py;
    if (cross(ax, ay, bx, by) < 0.0) std::swap(ax, bx), std::swap(ay, by);
    if (!(cross(ax, ay, bx, by) > 0.0)) continue;
    const double farthest =
        std::max(std::hypot(s.x1 - px, s.y1 - py), std::hypot(s.x2 - px, s.y2 - py));
    if (!(farthest < reach)) continue;
    blocks.push_back({ax, ay, bx, by, farthest + kIn, std::min(ax, bx), std::min(ay, by),
                      std::max(ax, bx), std::max(ay, by), true, s.x1 - px, s.y1 - py, lx, ly,
                      off > 0.0 ? 1.0 : -1.0});
  }
  return blocks;
}

namespace {

constexpr double kTurn = 6.283185307179586;

// The directions from the point strictly between a and b (counter-
// clockwise, less than half a turn), as an angle and a width.
std::pair<double, double> Directions(double ax, double ay, double bx, double by) {
  const double from = std::atan2(ay, ax);
  double width = std::atan2(by, bx) - from;
  if (width < 0.0) width += kTurn;
  return {from, width};
}

// Whether the directions (from, width) taken together hold every one of
// from `start` over `span`, each strictly inside one of them with room
// far above rounding to spare.
bool HoldEvery(std::vector<std::pair<double, double>> pieces, double start, double span) {
  constexpr double kSpare = 1e-9;
  std::vector<std::pair<double, double>> line;  // start, end from `start`
  for (const auto& [from, width] : pieces) {
    double s = std::fmod(from - start, kTurn);
    if (s < 0.0) s += kTurn;
    line.push_back({s, s + width});
    line.push_back({s - kTurn, s - kTurn + width});
  }
  std::sort(line.begin(), line.end());
  double upto = -kSpare;
  for (const auto& [s, e] : line) {
    if (upto > span + kSpare) break;
    if (s < upto - kSpare)
      upto = std::max(upto, e);
    else
      return false;
  }
  return upto > span + kSpare;
}

}  // namespace

double BlockedBeyond(double px, double py, const std::vector<LeaderBlock>& blocks, double x1,
                     double y1, double x2, double y2) {
  // The directions to the rectangle: every one from inside it, else those
  // between its two outermost corners.
  double start = 0.0, span = kTurn;
  if (!(px > x1 && px < x2 && py > y1 && py < y2)) {
    const double cx[4] = {x1 - px, x2 - px, x2 - px, x1 - px};
    const double cy[4] = {y1 - py, y1 - py, y2 - py, y2 - py};
    bool found = false;
    for (int a = 0; a < 4 && !found; ++a)
      for (int b = 0; b < 4 && !found; ++b) {
        if (a == b || !(cx[a] * cy[b] - cy[a] * cx[b] >= 0.0)) continue;
        bool between = true;
        for (int c = 0; c < 4 && between; ++c)
          between = cx[a] * cy[c] - cy[a] * cx[c] >= 0.0 && cx[c] * cy[b] - cy[c] * cx[b] >= 0.0;
        if (between) std::tie(start, span) = Directions(cx[a], cy[a], cx[b], cy[b]), found = true;
      }
    if (!found) return HUGE_VAL;
  }
  std::vector<const LeaderBlock*> order;
  for (const LeaderBlock& b : blocks) order.push_back(&b);
  std::stable_sort(order.begin(), order.end(), [](const LeaderBlock* a, const LeaderBlock* b) {
    return a->farthest < b->farthest;
  });
  std::vector<std::pair<double, double>> pieces;
  std::size_t next = 8;
  for (std::size_t n = 0; n < order.size(); ++n) {
    pieces.push_back(Directions(order[n]->ax, order[n]->ay, order[n]->bx, order[n]->by));
    if (n + 1 == next || n + 1 == order.size()) {
      if (HoldEvery(pieces, start, span)) return order[n]->farthest;
      next *= 2;
    }
  }
  return HUGE_VAL;
}

std::vector<LeaderBlock> OtherCurveBlocks(double px, double py, double reach,
                                          const std::vector<LineSegment>& lines, BoxGrid& lineCells,
                                          const std::vector<char>& others,
                                          std::vector<double>* nearest) {
  // A box whose nearest point the way from the point reaches only past one
  // of them stands nearer to it than to its point. Each is taken half a
  // pixel longer at either end, so that a way through the point where two
  // meet passes one of them: within half a pixel of the line, still a
  // half to spare against rounding of the pixel a mark must keep nearer to
  // its point.
  std::vector<LeaderBlock> near;
  std::vector<std::pair<double, std::size_t>> order;  // nearest, block
  const auto cross = [](double ax, double ay, double bx, double by) { return ax * by - ay * bx; };
  lineCells.ForEachNear(px - reach, py - reach, px + reach, py + reach, [&](int i) {
    if (!others[static_cast<std::size_t>(i)]) return true;
    const LineSegment& s = lines[static_cast<std::size_t>(i)];
    // Bounds further off than reach and the half pixel added (by far more
    // than rounding) keep the whole line beyond reach.
    const double gap = BoundsGap(s, {px, py, px, py});
    if (gap > reach + 1.0 + 1e-9 * std::fabs(reach)) return true;
    const double sx = s.x2 - s.x1, sy = s.y2 - s.y1, length = std::hypot(sx, sy);
    if (!(length > 0.0) || !std::isfinite(length)) return true;
    const double ex = 0.5 * sx / length, ey = 0.5 * sy / length;
    double ax = s.x1 - ex - px, ay = s.y1 - ey - py, bx = s.x2 + ex - px, by = s.y2 + ey - py;
    if (cross(ax, ay, bx, by) < 0.0) std::swap(ax, bx), std::swap(ay, by);
    if (!(cross(ax, ay, bx, by) > 0.0)) return true;
    const double vx = bx - ax, vy = by - ay, l2 = vx * vx + vy * vy;
    const double t = std::clamp(-(ax * vx + ay * vy) / l2, 0.0, 1.0);
    const double nearest = std::hypot(ax + t * vx, ay + t * vy);
    if (!(nearest <= reach)) return true;
    order.push_back({nearest, near.size()});
    near.push_back({ax, ay, bx, by, std::max(std::hypot(ax, ay), std::hypot(bx, by)),
                    std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)});
    return true;
  });
  // Nearest first, as found where equally near.
  std::sort(order.begin(), order.end());
  std::vector<LeaderBlock> blocks;
  blocks.reserve(near.size());
  for (const auto& n : order) blocks.push_back(near[n.second]);
  if (nearest) {
    nearest->clear();
    for (const auto& n : order) nearest->push_back(n.first);
  }
  return blocks;
}

namespace {

// The spots a..b of row k of a walk within `reach` (a few more than those
// within it, none beyond the window's edges); false where none is.
bool RowSpan(const MarkRowFrame& f, double reach, double nx, int k, int& a, int& b) {
  const double y1 = f.py + k * f.step;
  if (y1 < f.edge || y1 + f.h > f.roomH - f.edge) return false;
  // Within reach, with room for rounding: the box at most `reach` away up
  // or down, and across at most what is left of it.
  const double spare = 1e-9 * (1.0 + reach + f.w + f.h);
  const double up = std::max({k * f.step, 0.0, -(k * f.step + f.h)});
  if (up > reach + spare) return false;
  const double across = std::sqrt(std::max(0.0, reach * reach - up * up)) + spare;
  const int near0 = static_cast<int>(std::max(-nx, std::ceil(-(across + f.w) / f.step)));
  const int near1 = static_cast<int>(std::min(nx, std::floor(across / f.step)));
  const auto x1 = [&](int j) { return f.px + j * f.step; };
  if (near0 > near1) return false;
  a = FirstWhereNear(near0, near1, std::ceil((f.edge - f.px) / f.step),
                     [&](int j) { return !(x1(j) < f.edge); });
  b = FirstWhereNear(near0, near1, std::floor((f.roomW - f.edge - f.w - f.px) / f.step) + 1.0,
                     [&](int j) { return x1(j) + f.w > f.roomW - f.edge; }) -
      1;
  return a <= b;
}

}  // namespace

std::vector<char> RowsLinesLeave(const MarkRowFrame& f, double reach, LineRaster& raster,
                                 std::vector<SpotRun>* spans) {
  if (spans) spans->clear();
  const double nx = std::ceil((f.w + reach) / f.step), ny = std::ceil((f.h + reach) / f.step);
  if (!(nx >= 0.0 && nx < 1e7 && ny >= 0.0 && ny < 1e7) || !(f.w >= 0.0)) return {};
  const int kn = static_cast<int>(ny);
  std::vector<char> rows(static_cast<std::size_t>(2 * kn + 1), 0);
  for (int k = -kn; k <= kn; ++k) {
    int a = 0, b = -1;
    if (!RowSpan(f, reach, nx, k, a, b)) a = 0, b = -1;
    rows[static_cast<std::size_t>(k + kn)] =
        a <= b && raster.AnyUnblocked({f.px, f.step, f.w, f.py + k * f.step, f.h, f.margin, a, b});
    if (spans) spans->push_back({a, b});
  }
  return rows;
}

void RowsLeftBy(const MarkRowFrame& f, double reach, const MarkObstacles& near,
                std::vector<char>& rows, const std::vector<SpotRun>* spans) {
  const double nx = std::ceil((f.w + reach) / f.step), ny = std::ceil((f.h + reach) / f.step);
  if (!(nx >= 0.0 && nx < 1e7 && ny >= 0.0 && ny < 1e7) || !(f.w >= 0.0)) return;
  const int kn = static_cast<int>(ny);
  if (rows.size() != static_cast<std::size_t>(2 * kn + 1)) return;
  const bool spanned = spans && spans->size() == rows.size();
  for (int k = -kn; k <= kn; ++k) {
    char& row = rows[static_cast<std::size_t>(k + kn)];
    int a = 0, b = 0;
    if (!row) continue;
    if (spanned) {
      a = (*spans)[static_cast<std::size_t>(k + kn)].from;
      b = (*spans)[static_cast<std::size_t>(k + kn)].to;
      if (a > b) continue;
    } else if (!RowSpan(f, reach, nx, k, a, b)) {
      continue;
    }
    std::vector<SpotRun> out = MarkRowRuledOut(f, k, a, b, near);
    std::sort(out.begin(), out.end(),
              [](const SpotRun& x, const SpotRun& y) { return x.from < y.from; });
    int upto = a - 1;  // every spot up to it ruled out
    for (const SpotRun& r : out)
      if (r.from <= upto + 1) upto = std::max(upto, r.to);
    if (upto >= b) row = 0;
  }
}

std::vector<SpotRun> MarkRowRuledOut(const MarkRowFrame& f, int k, int lo, int hi,
                                     const MarkObstacles& near) {
  const double y1 = f.py + k * f.step, y2 = y1 + f.h;
  if (y1 < f.edge || y2 > f.roomH - f.edge) return {{lo, hi}};
  // The runs a line surely crosses, in a few word operations: mostly the
  // whole row.
  std::vector<SpotRun> crossed;
  if (near.raster && lo <= hi) {
    crossed = near.raster->BlockedRuns({f.px, f.step, f.w, y1, f.h, f.margin, lo, hi});
    if (crossed.size() == 1 && crossed[0].from <= lo && crossed[0].to >= hi) return {{lo, hi}};
  }
  // The box's x's grow with j, so each test below turns but once along
  // the row.
  const auto x1 = [&](int j) { return f.px + j * f.step; };
  const auto x2 = [&](int j) { return x1(j) + f.w; };
  std::vector<SpotRun> out;
  // The spots not yet ruled out, so that the look stops once none is left
  // (a row among many curves mostly is): one bit a spot, set while open.
  const bool counted = hi >= lo && hi - lo < kMostCountedSpots;
  std::vector<std::uint64_t> open(counted ? static_cast<std::size_t>((hi - lo) / 64 + 1) : 0,
                                  ~std::uint64_t{0});
  if (counted && (hi - lo + 1) % 64 != 0)
    open.back() = (std::uint64_t{1} << ((hi - lo + 1) % 64)) - 1;
  int remaining = counted ? hi - lo + 1 : 1;
  // Rules out from..to; false once the whole row is.
  const auto add = [&](int from, int to) {
    from = std::max(from, lo), to = std::min(to, hi);
    if (from > to) return true;
    out.push_back({from, to});
    if (!counted) return true;
    const int a = from - lo, z = to - lo;
    for (int word = a / 64; word <= z / 64; ++word) {
      const int first = std::max(a, word * 64) - word * 64,
                last = std::min(z, word * 64 + 63) - word * 64;
      const std::uint64_t bits =
          (last == 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (last + 1)) - 1) &
          ~((std::uint64_t{1} << first) - 1);
      std::uint64_t& w = open[static_cast<std::size_t>(word)];
      remaining -= std::popcount(w & bits);
      w &= ~bits;
    }
    return remaining > 0;
  };
  if (!add(lo, FirstWhere(lo, hi, [&](int j) { return !(x1(j) < f.edge); }) - 1) ||
      !add(FirstWhere(lo, hi, [&](int j) { return x2(j) > f.roomW - f.edge; }), hi))
    return {{lo, hi}};
  for (const SpotRun& r : crossed)
    if (!add(r.from, r.to)) return {{lo, hi}};
  const double left = std::min(x1(lo), x2(hi)), right = std::max(x1(lo), x2(hi));
  if (!near.raster &&
      !near.keptCells.ForEachNear(left, std::min(y1, y2), right, std::max(y1, y2), [&](int i) {
        const TextBox& b = near.kept[static_cast<std::size_t>(i)];
        if (y2 <= b.y1 || b.y2 <= y1) return true;
        const int from = FirstWhere(lo, hi, [&](int j) { return !(x2(j) <= b.x1); });
        const int to = FirstWhere(lo, hi, [&](int j) { return b.x2 <= x1(j); }) - 1;
        return add(from, to);
      }))
    return {{lo, hi}};
  // A line through the box widened by mx across and my up and down, by e
  // every way, meets it however the test rounds; e is far above rounding
  // at the size of the numbers. False once the whole row is ruled out.
  const auto throughBox = [&](const LineSegment& s, double mx, double my) {
    const double wy1 = y1 - my, wy2 = y2 + my;
    const double size =
        std::max({std::fabs(left - mx), std::fabs(right + mx), std::fabs(wy1), std::fabs(wy2)});
    if (!std::isfinite(size) || !(f.w + 2.0 * mx >= 0.0)) return true;
    const double reach =
        std::max({size, std::fabs(s.x1), std::fabs(s.x2), std::fabs(s.y1), std::fabs(s.y2)});
    if (!std::isfinite(reach)) return true;
    const double e = 1e-9 * reach + 1e-290;
    const double bottom = wy1 + e, top = wy2 - e;
    if (!(bottom < top) || !(f.w + 2.0 * mx > 4.0 * e)) return true;
    // The part of the segment inside the band, as a run along x.
    double xa = 0.0, xb = 0.0;
    if (!RunInBand(s, bottom, top, xa, xb)) return true;
    // Some x of that run lies inside the widened box by e.
    if (xb - e <= left - mx || xa + e >= right + mx) return true;
    const int from = FirstWhereNear(lo, hi, (xa + e - mx - f.w - f.px) / f.step,
                                    [&](int j) { return x2(j) + mx > xa + e; });
    const int to = FirstWhereNear(lo, hi, (xb - e + mx - f.px) / f.step,
                                  [&](int j) { return !(x1(j) - mx < xb - e); }) -
                   1;
    return add(from, to);
  };
  const double m = f.margin;
  if (!std::isfinite(left) || !std::isfinite(right) || !(f.w + 2.0 * m >= 0.0)) return out;
  // A leader's few blocks first: they mostly leave the lines nothing to
  // look at.
  if (near.blocks && !RuleOutBlocked(f, k, lo, hi, *near.blocks, false, add)) return {{lo, hi}};
  bool all = false;
  if (!near.raster) {
    all = !near.lineCells.ForEachNear(left - m, y1 - m, right + m, y2 + m, [&](int i) {
      if (near.counts && !(*near.counts)[static_cast<std::size_t>(i)]) return true;
      return throughBox(near.lines[static_cast<std::size_t>(i)], m, m);
    });
  }
  if (!all && near.moreLines)
    for (const LineSegment& s : *near.moreLines)
      if (!throughBox(s, m, m)) {
        all = true;
        break;
      }
  if (all) return {{lo, hi}};
  if (near.nearer && !RuleOutBlocked(f, k, lo, hi, *near.nearer, true, add)) return {{lo, hi}};
  return out;
}

}  // namespace quelmar
