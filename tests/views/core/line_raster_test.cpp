// The pixels a chart's lines and kept boxes surely cover rule out rows of a
// mark's spots at once; every spot they rule out must be one its own test
// turns down, and they must rule out most spots a line plainly runs
// through (else the charts of many curves walk every row again).
#include "views/core/line_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "views/core/box_grid.h"
#include "views/core/label_placement.h"
#include "views/core/mark_spot_rows.h"
#include "views/core/mark_spots.h"
#include "seeded_draw.h"

namespace quelmar {
namespace {

// A window with lines (some on whole or half pixels, level, upright, of no
// length, or reaching past the window) and kept boxes.
struct Scene {
  bool onGrid = false;
  int w = 0, h = 0;
  double margin = 0.0;
  std::vector<LineSegment> lines;
  std::vector<TextBox> kept;
};

Scene MakeScene(Draw& r) {
  Scene s;
  s.w = r.Int(20, 400), s.h = r.Int(20, 300);
  const bool onGrid = s.onGrid = r.Chance(50);
  const auto at = [&](double lo, double hi) {
    return onGrid ? r.Int(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5
                  : r.Real(lo, hi);
  };
  const double margins[] = {0.0, 0.5, 1.0, 2.0, 2.7};
  s.margin = margins[r.Int(0, 4)];
  for (int i = r.Int(0, 40); i > 0; --i) {
    LineSegment l{at(-20.0, s.w + 20.0), at(-20.0, s.h + 20.0), 0.0, 0.0};
    l.x2 = r.Chance(15) ? l.x1 : l.x1 + at(-120.0, 120.0);
    l.y2 = r.Chance(15) ? l.y1 : l.y1 + at(-120.0, 120.0);
    s.lines.push_back(l);
  }
  for (int i = r.Int(0, 5); i > 0; --i) {
    TextBox b{at(-10.0, s.w), at(-10.0, s.h), 0.0, 0.0};
    b.x2 = b.x1 + at(0.0, 80.0), b.y2 = b.y1 + at(0.0, 40.0);
    s.kept.push_back(b);
  }
  return s;
}

LineRaster RasterOf(const Scene& s) {
  LineRaster raster(s.w, s.h);
  for (const LineSegment& l : s.lines) raster.Add(l);
  for (const TextBox& b : s.kept) raster.AddBox(b, s.margin);
  return raster;
}

// The box's own tests: a line through it widened by the margin, or a kept
// box sharing some of its area.
bool Rejected(const Scene& s, const TextBox& b) {
  const TextBox wide{b.x1 - s.margin, b.y1 - s.margin, b.x2 + s.margin, b.y2 + s.margin};
  for (const LineSegment& l : s.lines)
    if (SegmentMeetsBox(wide, l)) return true;
  for (const TextBox& k : s.kept)
    if (!BoxesApart(b, k)) return true;
  return false;
}

TEST(LineRaster, EveryBoxItRulesOutMeetsALineOrAKeptBox) {
  long ruledOut = 0, plainlyCrossed = 0, crossedRuledOut = 0;
  for (int n = 0; n < 400; ++n) {
    Draw r(static_cast<std::uint64_t>(n) + 31000);
    const Scene s = MakeScene(r);
    LineRaster raster = RasterOf(s);
    const double steps[] = {1.0, 1.23, 2.2, 4.8};
    for (int row = 0; row < 30; ++row) {
      LineRaster::Row q{};
      q.px = r.Real(-20.0, s.w + 20.0), q.step = steps[r.Int(0, 3)];
      q.w = r.Chance(10) ? r.Real(0.0, 1.5) : r.Real(1.0, 70.0);
      q.h = r.Chance(10) ? r.Real(0.0, 1.5) : r.Real(1.0, 35.0);
      q.y1 = r.Real(-20.0, s.h + 10.0), q.margin = s.margin;
      q.lo = r.Int(-80, 10), q.hi = q.lo + r.Int(-1, 120);
      const std::vector<SpotRun> runs = raster.BlockedRuns(q);
      std::vector<char> out(static_cast<std::size_t>(std::max(0, q.hi - q.lo + 1)), 0);
      for (std::size_t i = 0; i < runs.size(); ++i) {
        ASSERT_LE(q.lo, runs[i].from);
        ASSERT_LE(runs[i].from, runs[i].to);
        ASSERT_LE(runs[i].to, q.hi);
        if (i > 0) {
          ASSERT_LT(runs[i - 1].to + 1, runs[i].from) << "runs in order and apart";
        }
        for (int j = runs[i].from; j <= runs[i].to; ++j)
          out[static_cast<std::size_t>(j - q.lo)] = 1;
      }
      bool any = false;
      for (int j = q.lo; j <= q.hi; ++j) {
        const double x1 = q.px + j * q.step;
        const TextBox b{x1, q.y1, x1 + q.w, q.y1 + q.h};
        const bool isOut = out[static_cast<std::size_t>(j - q.lo)] != 0;
        any = any || !isOut;
        if (isOut) {
          ASSERT_TRUE(Rejected(s, b)) << "case " << n << ", row " << row << ", spot " << j;
          ++ruledOut;
        }
        // A line through the middle of a box well inside the window, by
        // more than a pixel every way, is surely seen (unless it runs along
        // the pixels' edges, as only lines on whole pixels can).
        const TextBox inner{b.x1 + 1.5, b.y1 + 1.5, b.x2 - 1.5, b.y2 - 1.5};
        if (!s.onGrid && inner.x1 < inner.x2 && inner.y1 < inner.y2 && b.x1 > 0.0 && b.y1 > 0.0 &&
            b.x2 < s.w && b.y2 < s.h &&
            std::any_of(s.lines.begin(), s.lines.end(),
                        [&](const LineSegment& l) { return SegmentMeetsBox(inner, l); })) {
          ++plainlyCrossed;
          crossedRuledOut += isOut;
        }
      }
      ASSERT_EQ(raster.AnyUnblocked(q), any) << "case " << n << ", row " << row;
    }
  }
  EXPECT_GT(ruledOut, 50000);
  EXPECT_GT(plainlyCrossed, 20000);
  EXPECT_EQ(crossedRuledOut, plainlyCrossed);
}

// Kept boxes count as soon as they are added, after rows were asked for
// (the taller bands are made again over the rows they change).
TEST(LineRaster, ABoxAddedLaterRulesOutTheBoxesOnIt) {
  LineRaster raster(200, 120);
  const LineRaster::Row row{0.0, 1.0, 20.0, 50.0, 30.0, 1.0, 0, 150};
  EXPECT_TRUE(raster.BlockedRuns(row).empty());
  raster.AddBox({100.0, 40.0, 140.0, 90.0}, 1.0);
  const std::vector<SpotRun> runs = raster.BlockedRuns(row);
  ASSERT_EQ(runs.size(), 1u);
  // The pixels 102..137 across lie inside the box less the margin; box j
  // (j - 1 .. j + 21 with the margin) holds pixels j - 1 .. j + 20.
  EXPECT_EQ(runs[0].from, 82);
  EXPECT_EQ(runs[0].to, 138);
  raster.Add({10.5, 0.0, 10.5, 120.0});
  const std::vector<SpotRun> more = raster.BlockedRuns(row);
  ASSERT_EQ(more.size(), 2u);
  EXPECT_EQ(more[0].from, 0);
  EXPECT_EQ(more[0].to, 11);
  EXPECT_TRUE(raster.AnyUnblocked(row));
}

// The rows a walk passes over without asking hold no spot within reach
// that keeps clear of the edges, the lines and the kept boxes.
TEST(LineRaster, RowsLeftOutOfAWalkHoldNoSpotThatCanDo) {
  long rowsOut = 0, rowsIn = 0;
  for (int n = 0; n < 300; ++n) {
    Draw r(static_cast<std::uint64_t>(n) + 47000);
    const Scene s = MakeScene(r);
    LineRaster raster = RasterOf(s);
    const double steps[] = {1.0, 1.23, 2.2};
    MarkRowFrame f{};
    f.roomW = s.w, f.roomH = s.h;
    f.px = r.Real(0.0, s.w), f.py = r.Real(0.0, s.h);
    f.w = r.Real(2.0, 60.0), f.h = r.Real(2.0, 30.0), f.step = steps[r.Int(0, 2)];
    f.edge = r.Real(0.0, 6.0), f.margin = s.margin;
    const double reach = r.Real(3.0, 80.0);
    const std::vector<char> rows = RowsLinesLeave(f, reach, raster);
    const int nx = static_cast<int>(std::ceil((f.w + reach) / f.step));
    const int ny = static_cast<int>(std::ceil((f.h + reach) / f.step));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(2 * ny + 1));
    for (int k = -ny; k <= ny; ++k) {
      if (rows[static_cast<std::size_t>(k + ny)]) {
        ++rowsIn;
        continue;
      }
      ++rowsOut;
      for (int j = -nx; j <= nx; ++j) {
        const TextBox b = MarkSpots::BoxAt(f.px, f.py, f.w, f.h, f.step, j, k);
        if (PointToBox(b, f.px, f.py) > reach) continue;
        const bool beyond =
            b.x1 < f.edge || b.y1 < f.edge || b.x2 > f.roomW - f.edge || b.y2 > f.roomH - f.edge;
        ASSERT_TRUE(beyond || Rejected(s, b)) << "case " << n << ", spot " << j << ", " << k;
      }
    }
  }
  EXPECT_GT(rowsOut, 3000);
  EXPECT_GT(rowsIn, 3000);
}

}  // namespace
}  // namespace quelmar
