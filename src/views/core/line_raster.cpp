#include "views/core/line_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace quelmar {

namespace {

// Coordinates beyond this many pixels are not marked: rounding there comes
// near `kInside`.
constexpr double kFarthest = 1e8;

bool Near(double v) { return std::fabs(v) < kFarthest; }

}  // namespace

LineRaster::LineRaster(int w, int h)
    : w_(std::max(w, 0)),
      h_(std::max(h, 0)),
      words_((std::max(w, 0) + 63) / 64),
      dirtyLo_(std::max(h, 0)) {
  levels_.emplace_back(static_cast<std::size_t>(words_) * static_cast<std::size_t>(h_), 0);
}

void LineRaster::Add(const LineSegment& s) {
  if (!Near(s.x1) || !Near(s.y1) || !Near(s.x2) || !Near(s.y2)) return;
  if (w_ <= 0 || h_ <= 0) return;
  constexpr double e = kInside;
  const double xa = std::min(s.x1, s.x2), xb = std::max(s.x1, s.x2);
  const int cFirst = static_cast<int>(std::max(0.0, std::floor(xa)));
  const int cLast = static_cast<int>(std::min(w_ - 1.0, std::floor(xb)));
  for (int c = cFirst; c <= cLast; ++c) {
    // The part of the segment inside the column by e either side.
    const double lo = std::max(xa, c + e), hi = std::min(xb, c + 1 - e);
    if (lo > hi) continue;
    double ylo = std::min(s.y1, s.y2), yhi = std::max(s.y1, s.y2);
    if (s.x1 != s.x2) {
      const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
      const double ya = s.y1 + (lo - s.x1) / dx * dy, yb = s.y1 + (hi - s.x1) / dx * dy;
      ylo = std::min(ya, yb), yhi = std::max(ya, yb);
    }
    // Every height of ylo..yhi is the part's at some x of the column: the
    // rows it reaches into by e.
    const double r0 = std::max(0.0, std::ceil(ylo - 1.0 + e));
    const double r1 = std::min(h_ - 1.0, std::floor(yhi - e));
    for (int r = static_cast<int>(r0); r <= static_cast<int>(r1) && r0 <= r1; ++r) Mark(r, c);
  }
}

void LineRaster::AddBox(const TextBox& b, double margin) {
  const double x1 = std::min(b.x1, b.x2) + margin + kInside,
               x2 = std::max(b.x1, b.x2) - margin - kInside;
  const double y1 = std::min(b.y1, b.y2) + margin + kInside,
               y2 = std::max(b.y1, b.y2) - margin - kInside;
  if (!Near(x1) || !Near(x2) || !Near(y1) || !Near(y2) || w_ <= 0 || h_ <= 0) return;
  // The pixels c..c + 1, r..r + 1 wholly inside.
  const double c0 = std::max(0.0, std::ceil(x1)), c1 = std::min(w_ - 1.0, std::floor(x2) - 1.0);
  const double r0 = std::max(0.0, std::ceil(y1)), r1 = std::min(h_ - 1.0, std::floor(y2) - 1.0);
  if (!(c0 <= c1 && r0 <= r1)) return;
  for (int r = static_cast<int>(r0); r <= static_cast<int>(r1); ++r)
    for (int c = static_cast<int>(c0); c <= static_cast<int>(c1); ++c) Mark(r, c);
}

bool LineRaster::Columns(const Row& row, int j, double& c0, double& c1) const {
  const double x1 = row.px + j * row.step;
  const double wx1 = x1 - row.margin, wx2 = (x1 + row.w) + row.margin;
  c0 = std::max(0.0, std::ceil(wx1));
  c1 = std::min(w_ - 1.0, std::floor(wx2) - 1.0);
  return c0 <= c1;
}

void LineRaster::Band(int r0, int r1, int w0, int w1) {
  // The taller levels over the rows that marks since changed.
  for (std::size_t q = 1; q < levels_.size() && dirtyLo_ <= dirtyHi_; ++q) {
    const std::vector<std::uint64_t>& below = levels_[q - 1];
    std::vector<std::uint64_t>& level = levels_[q];
    const std::size_t half = std::size_t{1} << (q - 1);
    const int from = std::max(0, dirtyLo_ - (1 << q) + 1);
    for (std::size_t r = static_cast<std::size_t>(from); r <= static_cast<std::size_t>(dirtyHi_);
         ++r)
      for (std::size_t w = 0; w < static_cast<std::size_t>(words_); ++w) {
        std::uint64_t v = below[r * words_ + w];
        if (r + half < static_cast<std::size_t>(h_)) v |= below[(r + half) * words_ + w];
        level[r * words_ + w] = v;
      }
  }
  dirtyLo_ = h_, dirtyHi_ = -1;
  int p = 0;
  while ((2 << p) <= r1 - r0 + 1) ++p;
  while (static_cast<int>(levels_.size()) <= p) {
    const std::vector<std::uint64_t>& below = levels_.back();
    const std::size_t half = std::size_t{1} << (levels_.size() - 1);
    std::vector<std::uint64_t> level(below.size());
    for (std::size_t r = 0; r < static_cast<std::size_t>(h_); ++r)
      for (std::size_t w = 0; w < static_cast<std::size_t>(words_); ++w) {
        std::uint64_t v = below[r * words_ + w];
        if (r + half < static_cast<std::size_t>(h_)) v |= below[(r + half) * words_ + w];
        level[r * words_ + w] = v;
      }
    levels_.push_back(std::move(level));
  }
  const std::vector<std::uint64_t>& level = levels_[static_cast<std::size_t>(p)];
  const std::size_t a = static_cast<std::size_t>(r0) * words_,
                    b = static_cast<std::size_t>(r1 + 1 - (1 << p)) * words_;
  band_.assign(static_cast<std::size_t>(words_), 0);
  for (int w = w0; w <= w1; ++w) band_[w] = level[a + w] | level[b + w];
}

int LineRaster::NextMarked(int c, int w0, int w1) const {
  int w = std::max(c / 64, w0);
  if (w > w1) return (w1 + 1) * 64;
  std::uint64_t bits = band_[w] & (c / 64 == w ? ~std::uint64_t{0} << (c % 64) : ~std::uint64_t{0});
  while (bits == 0) {
    if (++w > w1) return (w1 + 1) * 64;
    bits = band_[w];
  }
  return w * 64 + std::countr_zero(bits);
}

int LineRaster::NextUnmarked(int c, int w0, int w1) const {
  int w = std::max(c / 64, w0);
  if (w > w1) return (w1 + 1) * 64;
  std::uint64_t bits =
      ~band_[w] & (c / 64 == w ? ~std::uint64_t{0} << (c % 64) : ~std::uint64_t{0});
  while (bits == 0) {
    if (++w > w1) return (w1 + 1) * 64;
    bits = ~band_[w];
  }
  return w * 64 + std::countr_zero(bits);
}

std::vector<SpotRun> LineRaster::BlockedRuns(const Row& row) {
  std::vector<SpotRun> runs;
  Walk(row, &runs);
  return runs;
}

int LineRaster::Walk(const Row& row, std::vector<SpotRun>* runs) {
  if (row.lo > row.hi) return row.lo;
  // Nothing is ruled out where the sums are not numbers of the window's
  // size.
  const double wy1 = row.y1 - row.margin, wy2 = (row.y1 + row.h) + row.margin;
  const double xlo = row.px + row.lo * row.step - row.margin,
               xhi = (row.px + row.hi * row.step + row.w) + row.margin;
  if (!Near(wy1) || !Near(wy2) || !Near(xlo) || !Near(xhi) || !(row.step > 0.0)) return row.lo;
  const double r0 = std::max(0.0, std::ceil(wy1)), r1 = std::min(h_ - 1.0, std::floor(wy2) - 1.0);
  double cFirst = 0.0, cLast = 0.0, unused = 0.0;
  Columns(row, row.lo, cFirst, unused);
  Columns(row, row.hi, unused, cLast);
  if (!(r0 <= r1) || !(cFirst <= cLast)) return row.lo;
  const int w0 = static_cast<int>(cFirst) / 64, w1 = static_cast<int>(cLast) / 64;
  Band(static_cast<int>(r0), static_cast<int>(r1), w0, w1);
  // The first j after `from` (up to hi + 1) where `holds` turns true; it
  // stays true from there on. Looked for from `guess` (where the sums put
  // it, give or take rounding) a step at a time.
  const auto firstAfter = [&](int from, double guess, const auto& holds) {
    int g = static_cast<int>(std::clamp(guess, from + 1.0, row.hi + 1.0));
    if (g <= row.hi && holds(g)) {
      while (g - 1 > from && holds(g - 1)) --g;
      return g;
    }
    while (g <= row.hi && !holds(g)) ++g;
    return g;
  };
  // The fewest whole pixels a box holds across, but where the window's
  // edge cuts it: floor(x2) - ceil(x1) > (w + 2 margin) - 2 less rounding.
  const int least = static_cast<int>(std::max(1.0, std::floor(row.w + 2.0 * row.margin) - 2.0));
  int firstFree = row.hi + 1;
  int j = row.lo;
  while (j <= row.hi) {
    double c0 = 0.0, c1 = 0.0;
    if (!Columns(row, j, c0, c1)) {
      // A box holding no whole pixel of the window: past its right edge
      // (as every one after it), short of its left edge (on to the first
      // that reaches it), or narrower than a pixel.
      firstFree = std::min(firstFree, j);
      if (!runs || c0 > w_ - 1.0) return firstFree;
      if (c1 < 0.0)
        j = firstAfter(j, std::ceil((1.0 - row.px - row.w - row.margin) / row.step), [&](int k) {
          double a = 0.0, b = 0.0;
          Columns(row, k, a, b);
          return b >= 0.0;
        });
      else
        ++j;
      continue;
    }
    const int p = NextMarked(static_cast<int>(c0), w0, w1);
    if (p <= c1) {
      // The boxes from j on are no narrower than `least` pixels (but at the
      // window's edges), and their ends only grow: each that starts before
      // the first gap past p that one of them could fit in (or that runs
      // on past the band) holds a marked pixel, p or the one that ends a
      // smaller gap.
      int gap = p;
      while (true) {
        gap = NextUnmarked(gap, w0, w1);
        if (gap > cLast) break;
        const int end = NextMarked(gap, w0, w1);
        if (end > cLast || end - gap >= least) break;
        gap = end;
      }
      // c0 >= gap: px + k step - margin > gap - 1.
      const int next =
          firstAfter(j, std::floor((gap - 1 + row.margin - row.px) / row.step) + 1.0, [&](int k) {
            double a = 0.0, b = 0.0;
            Columns(row, k, a, b);
            return a >= gap;
          });
      if (runs) {
        if (!runs->empty() && runs->back().to == j - 1)
          runs->back().to = next - 1;
        else
          runs->push_back({j, next - 1});
      }
      j = next;
      continue;
    }
    firstFree = std::min(firstFree, j);
    if (!runs || p > cLast) return firstFree;
    // The next box ruled out holds p, the first marked column past this
    // box's start.
    // c1 >= p: px + k step + w + margin >= p + 1.
    j = firstAfter(j, std::ceil((p + 1 - row.px - row.w - row.margin) / row.step), [&](int k) {
      double a = 0.0, b = 0.0;
      Columns(row, k, a, b);
      return b >= p;
    });
  }
  return firstFree;
}

}  // namespace quelmar
