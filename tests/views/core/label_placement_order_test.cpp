// The placement walks the spots round a text nearest first as they are
// needed; these tests hold it to the plain search it replaces (every spot of
// the window made, sorted by distance and tried in turn): on generated
// windows, texts, boxes and lines, every text lands on the same spot to the
// bit, ties between equally near spots included.
#include "views/core/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "views/core/box_grid.h"
#include "views/core/line_gaps.h"
#include "views/core/line_raster.h"
#include "views/core/mark_spot_rows.h"
#include "views/core/nearest_spots.h"
#include "seeded_draw.h"

namespace quelmar {
namespace {

// The plain search: the placement as it was, every spot made and sorted.
std::vector<bool> PlaceTextsPlainly(std::vector<PlacedText>& texts,
                                    const std::vector<LineSegment>& lines,
                                    const PlacementRoom& room, const std::vector<bool>& movable,
                                    bool keepUnclear) {
  // Texts are moved in place; a text whose flag stays false keeps the coordinates it came with.
  std::vector<bool> placed(texts.size(), false);
  // An empty window places nothing, and leaving here keeps w and h from being zero divisors below.
  if (room.w <= 0 || room.h <= 0) return placed;
  // User units per pixel, with a sign: with xl = 10, xr = 0 and w = 100, ux is -0.1, so a step to
  // the right in pixels lowers x. The margins take the absolute value because they widen a box on
  // both sides.
  const double ux = (room.xr - room.xl) / room.w, uy = (room.yt - room.yb) / room.h;
  const double mx = room.marginPixels * std::fabs(ux), my = room.marginPixels * std::fabs(uy);
  const double xl = std::min(room.xl, room.xr), xr = std::max(room.xl, room.xr);
  const double yb = std::min(room.yb, room.yt), yt = std::max(room.yb, room.yt);
  // Boxes are kept without a margin. The margin is put on the box under test instead, so two texts
  // stay one margin apart, not two.
  std::vector<TextBox> kept = room.taken;
  std::vector<LineSegment> leaders;
  const auto widened = [&](const TextBox& k) {
    return TextBox{k.x1 - mx, k.y1 - my, k.x2 + mx, k.y2 + my};
  };
  // Turns a spot down at the first obstacle. leader and tied may be left over from an earlier spot
  // when this returns false, so callers read them only after true.
  const auto clear = [&](const PlacedText& t, double ax, double ay, LineSegment& leader, bool& tied,
                         bool leaderClear = true) {
    const TextBox b = t.At(ax, ay, mx, my);
    if (b.x1 < xl || b.x2 > xr || b.y1 < yb || b.y2 > yt) return false;
    for (const TextBox& k : kept)
      if (!BoxesApart(b, k)) return false;
    for (const LineSegment& s : lines)
      if (SegmentMeetsBox(b, s)) return false;
    for (const LineSegment& s : leaders)
      if (SegmentMeetsBox(b, s)) return false;
    // t.x and t.y are still the text's own point here, because a text is moved only once a spot is
    // accepted. The leader therefore runs from the trial box back to where the text came from.
    tied = room.leaderPixels > 0.0 &&
           LeaderToPoint(t.At(ax, ay), t.x, t.y, room, room.leaderPixels, leader);
    // Here the kept boxes are widened by the margin, since the leader has no width of its own.
    // With leaderClear false, the leader may run over kept boxes, while the text's box must still
    // pass the tests above.
    if (tied && leaderClear)
      for (const TextBox& k : kept)
        if (SegmentMeetsBox(widened(k), leader)) return false;
    return true;
  };
  LineSegment leader;
  bool tied = false;
  // Texts that are clear at their own point are settled before any text moves. A later text that
  // can stay put thus wins its place over an earlier one that has to look for room.
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (clear(texts[i], texts[i].x, texts[i].y, leader, tied)) {
      placed[i] = true;
      kept.push_back(texts[i].At(texts[i].x, texts[i].y));
    }
  // Half a pixel up to a window of 200 pixels, coarser beyond it: 300 by 200 gives a step of 0.75,
  // so nx = 400 and ny = 266. The spots reach a window's width and height either way from the
  // text.
  const double step = std::max(0.5, std::max(room.w, room.h) / 400.0);
  const int nx = static_cast<int>(room.w / step), ny = static_cast<int>(room.h / step);
  // No limit is written as a distance that no spot can reach, so one comparison serves both cases.
  const double reach = room.reachPixels > 0.0 ? room.reachPixels : 1e300;
  // The pair order is the tie rule: equal distances go by column, then by row. One step away the
  // order is (-1, 0), (0, -1), (0, 1), (1, 0).
  std::vector<std::pair<double, std::pair<int, int>>> spots;
  bool spotsMade = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (placed[i]) continue;
    PlacedText& t = texts[i];
    // A text beyond the end of movable counts as movable, so an empty vector lets all texts move.
    const bool mayMove = i >= movable.size() || movable[i];
    if (mayMove) {
      // Spots are offsets from a text's point and do not depend on the text, so one sorted list
      // made on first need serves the rest.
      if (!spotsMade) {
        for (int j = -nx; j <= nx; ++j)
          for (int k = -ny; k <= ny; ++k) {
            const double d = std::hypot(step * j, step * k);
            if (d <= reach) spots.push_back({d, {j, k}});
          }
        std::sort(spots.begin(), spots.end());
        spotsMade = true;
      }
      // The first round wants a leader that is clear of the kept boxes, the second takes the
      // nearest spot even if its leader is not. Without leaders the second round would repeat the
      // first, so it is left out.
      for (const bool leaderClear : {true, false}) {
        if (placed[i] || (!leaderClear && room.leaderPixels <= 0.0)) break;
        for (const auto& [d, jk] : spots) {
          if (t.keepLevel && jk.second != 0) continue;
          // The results are compared to the bit, so the order of these multiplications matters:
          // grouped otherwise, they could round differently.
          const double ax = t.x + step * jk.first * ux, ay = t.y + step * jk.second * uy;
          if (!clear(t, ax, ay, leader, tied, leaderClear)) continue;
          // The leader joins the obstacles only once its spot is taken; leaders of spots turned
          // down must not bar later texts.
          if (tied) leaders.push_back(leader);
          t.x = ax;
          t.y = ay;
          placed[i] = true;
          break;
        }
      }
    }
    // A text that found no spot still takes up its own place when keepUnclear is set, so later
    // texts avoid it. Texts settled in the first loop never get here and are not kept twice.
    if (placed[i] || keepUnclear) kept.push_back(t.At(t.x, t.y));
  }
  return placed;
}

struct Case {
  PlacementRoom room;
  std::vector<PlacedText> texts;
  std::vector<LineSegment> lines;
  // May be shorter than texts; the texts past its end are movable.
  std::vector<bool> movable;
  bool keepUnclear = true;
};

// A window of a sketch's or a 3D view's size in some user units (either
// way up), a cluster of texts round a few points, boxes and lines among
// them. Half the cases keep every coordinate on the half-pixel grid of a
// pixel that is a power of two, so that boxes and lines meet the spots'
// boxes exactly at their edges.
Case Generate(std::uint64_t seed) {
  // All values of a case come from this one sequence of draws, so adding, dropping or reordering a
  // draw changes what follows it, and with it the outcome counts the test expects.
  Draw r(seed);
  Case c;
  PlacementRoom& room = c.room;
  // Big windows are at least 300 pixels wide, so their step is 0.75 or more, while the small ones
  // stay at the half-pixel step.
  const bool big = r.Chance(8);
  room.w = big ? r.Int(300, 900) : r.Int(6, 110);
  room.h = big ? r.Int(200, 700) : r.Int(6, 110);
  const bool onGrid = r.Chance(50);
  // On the grid the pixel lies between 1/64 and 8 user units. Multiples of half of it are exact in
  // a double, so edges that touch compare as equal instead of missing by a rounding error.
  const double pixel = onGrid ? std::ldexp(1.0, r.Int(-6, 3)) : r.Real(0.001, 3.0);
  room.xl = onGrid ? r.Int(-40, 40) * pixel : r.Real(-50.0, 50.0);
  room.yb = onGrid ? r.Int(-40, 40) * pixel : r.Real(-50.0, 50.0);
  room.xr = room.xl + room.w * pixel;
  room.yt = room.yb + room.h * pixel;
  // Swapping the ends turns an axis round and makes its units per pixel negative. From here on the
  // corner is taken with min, so the generated points do not depend on the direction.
  if (r.Chance(20)) std::swap(room.xl, room.xr);
  if (r.Chance(20)) std::swap(room.yb, room.yt);
  const double margins[] = {0.0, 0.5, 1.0, 2.5};
  room.marginPixels = margins[r.Int(0, 3)];
  // On the grid the reach is a whole number of half pixels, so at the half-pixel step some spots
  // lie exactly at the limit: a draw of 7 gives 3.5 pixels, which is seven steps, and such a spot
  // still counts.
  room.reachPixels = r.Chance(40) ? r.Int(2, 60) * (onGrid ? 0.5 : r.Real(0.9, 1.1)) : 0.0;
  room.leaderPixels = r.Chance(25) ? r.Int(1, 12) : 0.0;
  c.keepUnclear = r.Chance(70);
  const double x0 = std::min(room.xl, room.xr), y0 = std::min(room.yb, room.yt);
  // A point of the window (a little beyond it now and then), in user units.
  const auto at = [&](double& x, double& y) {
    if (onGrid) {
      // Counted in half pixels from two pixels before the window to two beyond it: for w = 10 the
      // draw runs from -4 to 24, which is -2 to 12 pixels.
      x = x0 + r.Int(-4, 2 * room.w + 4) * 0.5 * pixel;
      y = y0 + r.Int(-4, 2 * room.h + 4) * 0.5 * pixel;
    } else {
      x = x0 + r.Real(-0.05, 1.05) * room.w * pixel;
      y = y0 + r.Real(-0.05, 1.05) * room.h * pixel;
    }
  };
  const auto pixels = [&](double lo, double hi) {
    // The bounds are doubled and cut to whole half pixels: an upper bound of 7.7 becomes 15
    // halves, or 7.5 pixels.
    return onGrid ? r.Int(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5 * pixel
                  : r.Real(lo, hi) * pixel;
  };
  // Few centres for up to nine texts make them compete for the same spots.
  std::vector<std::pair<double, double>> centres(static_cast<std::size_t>(r.Int(1, 3)));
  for (auto& [x, y] : centres) at(x, y);
  const int texts = r.Int(1, 9);
  for (int i = 0; i < texts; ++i) {
    PlacedText t;
    const auto& [cx, cy] = centres[static_cast<std::size_t>(r.Int(0, centres.size() - 1))];
    t.x = cx, t.y = cy;
    // The other half stay exactly on their centre, so texts sharing a centre start out on top of
    // each other.
    if (r.Chance(50)) {
      t.x += pixels(-8.0, 8.0);
      t.y += pixels(-8.0, 8.0);
    }
    t.align = r.Int(0, 2);
    // A length of zero may occur, while the height is at least one pixel.
    t.length = pixels(0.0, std::min(60.0, 0.7 * room.w));
    t.height = pixels(1.0, std::min(16.0, 0.5 * room.h));
    t.keepLevel = r.Chance(20);
    c.texts.push_back(t);
    c.movable.push_back(r.Chance(85));
  }
  if (r.Chance(20)) c.movable.resize(r.Int(0, texts));  // the rest movable
  const int boxes = r.Int(0, 6);
  for (int i = 0; i < boxes; ++i) {
    TextBox b;
    at(b.x1, b.y1);
    b.x2 = b.x1 + pixels(0.0, 40.0);
    b.y2 = b.y1 + pixels(0.0, 20.0);
    room.taken.push_back(b);
  }
  // Now and then a dense set of lines, which leaves little free room and drives texts far off or
  // leaves them unplaced.
  const int lines = r.Chance(15) ? r.Int(30, 80) : r.Int(0, 12);
  for (int i = 0; i < lines; ++i) {
    LineSegment s;
    at(s.x1, s.y1);
    switch (r.Int(0, 4)) {
      case 0:  // level
        s.x2 = s.x1 + pixels(-60.0, 60.0), s.y2 = s.y1;
        break;
      case 1:  // upright
        s.x2 = s.x1, s.y2 = s.y1 + pixels(-60.0, 60.0);
        break;
      case 2:  // a point
        s.x2 = s.x1, s.y2 = s.y1;
        break;
      case 3:  // across the whole window and beyond
        // Replaces the x drawn above but keeps its y, so the line slants. Its other end takes a
        // real y even in grid cases, which mixes inexact contacts in with the exact ones.
        s.x1 = x0 - pixels(0.0, 30.0);
        s.x2 = x0 + room.w * pixel + pixels(0.0, 30.0);
        s.y2 = y0 + r.Real(0.0, 1.0) * room.h * pixel;
        break;
      default: at(s.x2, s.y2);
    }
    c.lines.push_back(s);
  }
  return c;
}

TEST(LabelPlacementOrder, EveryTextLandsWhereThePlainSearchPutsIt) {
  int moved = 0, movedFar = 0, tiedLeaders = 0, unplaced = 0, sideways = 0;
  constexpr int kCases = 1000;
  for (int n = 0; n < kCases; ++n) {
    const Case c = Generate(static_cast<std::uint64_t>(n));
    // Both searches write into the texts they are given, so each needs a copy of its own; c.texts
    // keeps the starting points for measuring the moves.
    std::vector<PlacedText> mine = c.texts, plain = c.texts;
    const std::vector<bool> placed = PlaceTexts(mine, c.lines, c.room, c.movable, c.keepUnclear);
    const std::vector<bool> expected =
        PlaceTextsPlainly(plain, c.lines, c.room, c.movable, c.keepUnclear);
    ASSERT_EQ(placed, expected) << "case " << n;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      // Compared exactly, with no tolerance: a spot that ties in distance, or the same spot
      // reckoned in another way, would be a difference.
      ASSERT_EQ(mine[i].x, plain[i].x) << "case " << n << ", text " << i;
      ASSERT_EQ(mine[i].y, plain[i].y) << "case " << n << ", text " << i;
      // Pixel sizes without sign, so that the distance moved is in pixels whatever the units and
      // the direction of the axes.
      const double px = std::fabs(c.room.xr - c.room.xl) / c.room.w;
      const double py = std::fabs(c.room.yt - c.room.yb) / c.room.h;
      const double d = std::hypot((mine[i].x - c.texts[i].x) / px, (mine[i].y - c.texts[i].y) / py);
      if (placed[i] && d > 0.0) ++moved;
      if (placed[i] && d > 20.0) ++movedFar;
      // Judged by the distance alone: a text moved farther than leaderPixels is counted here
      // without looking at its leader, which PlaceTexts does not hand back.
      if (placed[i] && d > c.room.leaderPixels && c.room.leaderPixels > 0.0) ++tiedLeaders;
      if (placed[i] && d > 0.0 && c.texts[i].keepLevel) ++sideways;
      if (!placed[i]) ++unplaced;
    }
  }
  // The cases reach every kind of outcome.
  EXPECT_GT(moved, 1000);
  // These floors guard the generator, not the placement. If changed draws made one outcome rare,
  // the comparison above would still pass while testing little, and this would show it.
  EXPECT_GT(movedFar, 200);
  EXPECT_GT(tiedLeaders, 100);
  EXPECT_GT(sideways, 50);
  EXPECT_GT(unplaced, 1000);
}

// The walk itself against the sorted list of a grid's spots, with rows
// ruled out in runs (overlapping, beyond the grid, the whole row): the
// spots left come in the list's order.
TEST(LabelPlacementOrder, NearestSpotsComeInTheSortedListsOrder) {
  // One grid for the walk: spots at step times (-nx..nx, -ny..ny), cut off at reach. onlyRow0
  // leaves just the level row, as for a text with keepLevel.
  struct Row {
    double step;
    int nx, ny;
    double reach;
    bool onlyRow0;
  };
  // The limits matter as much as the sizes: a grid of one spot, grids of a single row, and a reach
  // that falls exactly on a spot. With step 0.5 and reach 0.5 the direct neighbours are in reach
  // and the diagonal ones, at about 0.707, are not.
  const Row rows[] = {
      {0.5, 40, 30, 1e300, false}, {0.5, 7, 60, 1e300, false}, {1.25, 30, 30, 9.0, false},
      {0.5, 0, 0, 1e300, false},   {0.5, 25, 0, 1e300, false}, {0.5, 25, 25, 1e300, true},
      {2.0, 12, 40, 24.0, true},   {0.5, 1, 1, 0.5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.step << " " << row.nx << "x" << row.ny);
    // Runs made from the row's number: a hole round the column, a run off
    // the right end, a whole row now and then.
    const auto ruledOut = [&](int k) -> std::vector<SpotRun> {
      // The remainder keeps the sign of k, so rows below zero give negative values and some runs
      // with from above to, which rule out nothing. For k = 0, a is 3 and the runs include -3..1
      // and 2..5; for k = -1, a is -4 and the first run is 4..-2, an empty one; k = 5 gives 5 and
      // loses the whole row.
      const int a = (k * 7 + 3) % 11;
      if (a == 5) return {{-row.nx - 5, row.nx + 5}};
      return {{-a, a / 2}, {a - 1, a + 2}, {row.nx - a, row.nx + 9}, {-row.nx - 3, -row.nx + a}};
    };
    std::vector<std::pair<double, std::pair<int, int>>> list;
    for (int j = -row.nx; j <= row.nx; ++j)
      for (int k = -row.ny; k <= row.ny; ++k) {
        if (row.onlyRow0 && k != 0) continue;
        bool out = false;
        // Runs hold both of their ends. They may overlap, so a spot is out as soon as one run
        // covers it.
        for (const SpotRun& r : ruledOut(k)) out = out || (r.from <= j && j <= r.to);
        const double d = std::hypot(row.step * j, row.step * k);
        if (!out && d <= row.reach) list.push_back({d, {j, k}});
      }
    std::sort(list.begin(), list.end());
    NearestSpots spots(row.step, row.nx, row.ny, row.reach, row.onlyRow0, ruledOut);
    // The second pass checks that Restart takes the walk back to its first spot and that the same
    // order comes again.
    for (int pass = 0; pass < 2; ++pass) {
      std::size_t n = 0;
      int j = 0, k = 0;
      while (spots.Next(j, k)) {
        // Must come before the list is read at n: a walk that gives too many spots would otherwise
        // read past the end.
        ASSERT_LT(n, list.size());
        ASSERT_EQ(j, list[n].second.first) << n;
        ASSERT_EQ(k, list[n].second.second) << n;
        ++n;
      }
      // Catches a walk that stops early, which the checks inside the loop cannot see. An empty
      // list is a valid case: the one-spot grid loses its only spot to the run -3..1.
      EXPECT_EQ(n, list.size());
      spots.Restart();
    }
  }
}

// The curve marks' plain search: every spot round the point made, sorted
// by distance and tried in turn against every line and every box.
namespace plain {

// Zero inside the box and on its edge. For a box 0..10 both ways and the point (13, -4), dx is 3
// and dy is 4, which gives 5.
double PointToBox(const TextBox& b, double x, double y) {
  const double dx = std::max({b.x1 - x, 0.0, x - b.x2});
  const double dy = std::max({b.y1 - y, 0.0, y - b.y2});
  return std::hypot(dx, dy);
}

double PointToSegment(const LineSegment& s, double x, double y) {
  const double vx = s.x2 - s.x1, vy = s.y2 - s.y1, l2 = vx * vx + vy * vy;
  // The foot of the perpendicular is held between the segment's ends. A segment of no length takes
  // t = 0 and is measured as a point, which avoids dividing by zero.
  const double t = l2 > 0.0 ? std::clamp(((x - s.x1) * vx + (y - s.y1) * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(s.x1 + t * vx - x, s.y1 + t * vy - y);
}

double BoxToSegment(const TextBox& b, const LineSegment& s) {
  if (SegmentMeetsBox(b, s)) return 0.0;
  // When the two do not meet, the shortest way between them starts at an end of the segment or at
  // a corner of the box, so two ends and four corners are enough.
  double d = std::min(PointToBox(b, s.x1, s.y1), PointToBox(b, s.x2, s.y2));
  for (const double x : {b.x1, b.x2})
    for (const double y : {b.y1, b.y2}) d = std::min(d, PointToSegment(s, x, y));
  return d;
}

// A spot is the lower left corner of a w by h box in pixels, and its distance is from the box to
// the point, not from the corner. All boxes that cover the point are therefore at distance 0,
// which makes long ties.
std::vector<std::pair<double, std::pair<double, double>>> SpotsRoundPoint(double px, double py,
                                                                          double w, double h,
                                                                          double reach,
                                                                          double step) {
  std::vector<std::pair<double, std::pair<double, double>>> spots;
  // A box to the left of the point needs its corner as far off as its width plus the reach: w =
  // 20, reach = 15 and step 1 give 35 columns. The other side gets as many, and the test of d
  // drops those too far away.
  const int nx = static_cast<int>(std::ceil((w + reach) / step));
  const int ny = static_cast<int>(std::ceil((h + reach) / step));
  for (int j = -nx; j <= nx; ++j)
    for (int k = -ny; k <= ny; ++k) {
      const double x1 = px + j * step, y1 = py + k * step;
      const double d = PointToBox({x1, y1, x1 + w, y1 + h}, px, py);
      if (d <= reach) spots.push_back({d, {x1, y1}});
    }
  // The comparison sees the distance alone, so the sort has to be stable: ties keep the order they
  // were made in, by column and then by row. An unstable sort would leave the winner among equal
  // spots open.
  std::stable_sort(spots.begin(), spots.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return spots;
}

bool SegmentsCross(const LineSegment& a, const LineSegment& b) {
  const auto side = [](double x1, double y1, double x2, double y2, double x, double y) {
    const double c = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
    return c > 0.0 ? 1 : c < 0.0 ? -1 : 0;
  };
  const int d1 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
  const int d2 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
  const int d3 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
  const int d4 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
  // Each segment has its ends on different sides of the other. An end exactly on the other's line
  // has side 0, which differs from 1 and -1, so touching counts as crossing. Segments on one line
  // give four zeros and are left to the distance test below.
  if (d1 != d2 && d3 != d4) return true;
  // In pixels: segments that pass within half a pixel of each other's ends count as crossing.
  constexpr double kTouch = 0.5;
  return PointToSegment(a, b.x1, b.y1) <= kTouch || PointToSegment(a, b.x2, b.y2) <= kTouch ||
         PointToSegment(b, a.x1, a.y1) <= kTouch || PointToSegment(b, a.x2, a.y2) <= kTouch;
}

// Works in pixels throughout and turns only the results back to user units. A first round sets
// marks close to their points; a second ties those left over to their points with leaders.
std::vector<bool> PlaceCurveMarks(std::vector<CurveMark>& marks,
                                  const std::vector<std::vector<LineSegment>>& curves,
                                  const PlacementRoom& room, double textGapPixels,
                                  const std::vector<double>& scales) {
  std::vector<bool> placed(marks.size(), false);
  if (room.w <= 0 || room.h <= 0) return placed;
  const double ux = (room.xr - room.xl) / room.w, uy = (room.yt - room.yb) / room.h;
  // A window without extent in user units would make the conversions below divide by zero.
  if (ux == 0.0 || uy == 0.0) return placed;
  // From user units to pixels from the window's xl. The sign of ux cancels the direction: with xl
  // = 10, xr = 0 and w = 100, x = 7.5 becomes 25.
  const auto px = [&](double x) { return (x - room.xl) / ux; };
  const auto py = [&](double y) { return (y - room.yb) / uy; };
  // The curves stay apart by their index, because the index decides which of them belong to a
  // mark.
  std::vector<std::vector<LineSegment>> lines(curves.size());
  for (std::size_t c = 0; c < curves.size(); ++c)
    for (const LineSegment& s : curves[c])
      lines[c].push_back({px(s.x1), py(s.y1), px(s.x2), py(s.y2)});
  const double margin = room.marginPixels;
  std::vector<TextBox> kept;
  for (const TextBox& k : room.taken) {
    // An axis that runs the other way swaps the ends of a box, so they are put in order again. The
    // gap goes onto the kept box once, and the tests below use the text's bare box against it.
    const double x1 = px(k.x1), x2 = px(k.x2), y1 = py(k.y1), y2 = py(k.y2);
    kept.push_back({std::min(x1, x2) - textGapPixels, std::min(y1, y2) - textGapPixels,
                    std::max(x1, x2) + textGapPixels, std::max(y1, y2) + textGapPixels});
  }
  // A whole pixel up to 500 pixels, more beyond: a page 900 pixels across gives 1.8.
  const double step = std::max(1.0, std::max(room.w, room.h) / 500.0);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    CurveMark& m = marks[i];
    const double pxp = px(m.px), pyp = py(m.py);
    const auto own = [&](std::size_t c) {
      return std::find(m.curves.begin(), m.curves.end(), static_cast<int>(c)) != m.curves.end();
    };
    // The scales are tried in the order given, and the next one only when no spot at all works at
    // the one before. A larger size farther off thus beats a smaller size close by.
    for (const double scale : scales) {
      const double w = std::fabs(m.text.length / ux) * scale,
                   h = std::fabs(m.text.height / uy) * scale;
      // Tied to the height at this scale, so a smaller text must also stay closer to its point.
      const double reach = 1.5 * h;
      // near holds the lines the text must not touch, the mark's own curves included. others
      // leaves out the curves through the point, to which the text may be as close as the margin
      // allows.
      std::vector<LineSegment> near, others;
      const double span = w + h + reach + margin;
      for (std::size_t c = 0; c < lines.size(); ++c) {
        bool through = own(c);
        std::vector<LineSegment> mine;
        // Segments whose bounds lie farther than span from the point take no part in this round.
        // The leader round below looks at all segments.
        for (const LineSegment& s : lines[c]) {
          if (std::max(s.x1, s.x2) < pxp - span || std::min(s.x1, s.x2) > pxp + span ||
              std::max(s.y1, s.y2) < pyp - span || std::min(s.y1, s.y2) > pyp + span)
            continue;
          mine.push_back(s);
          // A curve that passes within half a pixel of the point counts as the mark's own even if
          // m.curves does not name it. Otherwise a point shared by several curves could bar its
          // mark from the spots round it.
          through = through || PointToSegment(s, pxp, pyp) <= 0.5;
        }
        near.insert(near.end(), mine.begin(), mine.end());
        // Decided after the whole curve has been looked at: the segment that runs through the
        // point may come after others that are already in mine.
        if (!through) others.insert(others.end(), mine.begin(), mine.end());
      }
      const auto spots = SpotsRoundPoint(pxp, pyp, w, h, reach, step);
      for (const auto& [d, corner] : spots) {
        const TextBox b{corner.first, corner.second, corner.first + w, corner.second + h};
        const double edge = std::max(margin, textGapPixels);
        if (b.x1 < edge || b.y1 < edge || b.x2 > room.w - edge || b.y2 > room.h - edge) continue;
        // The margin is for lines only; kept boxes carry the text gap already.
        const TextBox wide{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const TextBox& k) { return !BoxesApart(b, k); }))
          continue;
        if (std::any_of(near.begin(), near.end(),
                        [&](const LineSegment& s) { return SegmentMeetsBox(wide, s); }))
          continue;
        // The text must be nearer to its point than to any other curve by more than a pixel. With
        // d = 3, a curve 4 pixels from the box turns the spot down and one at 4.1 does not.
        if (std::any_of(others.begin(), others.end(),
                        [&](const LineSegment& s) { return BoxToSegment(b, s) <= d + 1.0; }))
          continue;
        // When ux is negative, b.x2 gives the smaller user coordinate, so the left end has to be
        // chosen after scaling.
        const double left = std::min(b.x1 * ux, b.x2 * ux) + room.xl;
        const double mid = (0.5 * (b.y1 + b.y2)) * uy + room.yb;
        const double run = m.text.length * scale;
        // text.x is the anchor, not the left end: with left = 10 and run = 8 it becomes 10, 14 or
        // 18 for align 0, 1 and 2.
        m.text.x = left + run * (m.text.align == 0 ? 0.0 : m.text.align == 1 ? 0.5 : 1.0);
        m.text.y = mid;
        m.scale = scale;
        placed[i] = true;
        kept.push_back({b.x1 - textGapPixels, b.y1 - textGapPixels, b.x2 + textGapPixels,
                        b.y2 + textGapPixels});
        break;
      }
      if (placed[i]) break;
    }
  }
  // Starts only when all marks have had their first round, so a mark with a leader cannot take the
  // room of one that fits beside its point.
  std::vector<LineSegment> leaders;
  const double edge = std::max(margin, textGapPixels);
  for (std::size_t i = 0; i < marks.size() && room.leaderPixels > 0.0; ++i) {
    if (placed[i]) continue;
    CurveMark& m = marks[i];
    const double pxp = px(m.px), pyp = py(m.py);
    for (const double scale : scales) {
      const double w = std::fabs(m.text.length / ux) * scale,
                   h = std::fabs(m.text.height / uy) * scale;
      // The spots start again at distance 0 and go out to leaderPixels. The rule on the nearness
      // of other curves is not applied in this round.
      const auto spots = SpotsRoundPoint(pxp, pyp, w, h, room.leaderPixels, step);
      for (const auto& [d, corner] : spots) {
        const TextBox b{corner.first, corner.second, corner.first + w, corner.second + h};
        if (b.x1 < edge || b.y1 < edge || b.x2 > room.w - edge || b.y2 > room.h - edge) continue;
        const TextBox wide{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const TextBox& k) { return !BoxesApart(b, k); }))
          continue;
        // Here lines of all curves count, the mark's own among them, and so do the leaders already
        // drawn.
        bool crossed = false;
        for (const auto& line : lines)
          for (const LineSegment& s : line) crossed = crossed || SegmentMeetsBox(wide, s);
        for (const LineSegment& s : leaders) crossed = crossed || SegmentMeetsBox(wide, s);
        if (crossed) continue;
        // The leader aims at the middle of the box and ends where it enters it. From (0, 0) to a
        // box 10..30 by -5..5 the way is 20 long, t0 is 0.5 and the leader stops at (10, 0). A
        // spot for which SegmentInsideBox returns false is passed over.
        const double dx = 0.5 * (b.x1 + b.x2) - pxp, dy = 0.5 * (b.y1 + b.y2) - pyp;
        double t0 = 1.0, t1 = 1.0;
        if (!SegmentInsideBox(pxp, pyp, dx, dy, GapBox{b.x1, b.y1, b.x2, b.y2}, t0, t1)) continue;
        const LineSegment leader{pxp, pyp, pxp + t0 * dx, pyp + t0 * dy};
        // Tested against the kept boxes with their gap on, so a leader keeps that distance from
        // other texts. The curves are not tested: a leader may cross them.
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const TextBox& k) { return SegmentMeetsBox(k, leader); }))
          continue;
        if (std::any_of(leaders.begin(), leaders.end(),
                        [&](const LineSegment& s) { return SegmentsCross(s, leader); }))
          continue;
        // Kept in pixels for the tests of later marks; the copy put into the mark goes back to
        // user units.
        leaders.push_back(leader);
        const double left = std::min(b.x1 * ux, b.x2 * ux) + room.xl;
        const double run = m.text.length * scale;
        m.text.x = left + run * (m.text.align == 0 ? 0.0 : m.text.align == 1 ? 0.5 : 1.0);
        m.text.y = (0.5 * (b.y1 + b.y2)) * uy + room.yb;
        m.scale = scale;
        m.tied = true;
        m.leader = {leader.x1 * ux + room.xl, leader.y1 * uy + room.yb, leader.x2 * ux + room.xl,
                    leader.y2 * uy + room.yb};
        placed[i] = true;
        kept.push_back({b.x1 - textGapPixels, b.y1 - textGapPixels, b.x2 + textGapPixels,
                        b.y2 + textGapPixels});
        break;
      }
      if (placed[i]) break;
    }
  }
  return placed;
}

}  // namespace plain

struct MarkCase {
  PlacementRoom room;
  std::vector<CurveMark> marks;
  std::vector<std::vector<LineSegment>> curves;
  // In pixels, unlike the sizes in the marks and boxes, which are in user units.
  double gap = 0.0;
  std::vector<double> scales;
};

// A chart's plot area in some user units (either way up), crossing wavy
// curves, marks at their largest and smallest values and at points several
// curves share, taken boxes (a legend, a title). Half the cases keep every
// coordinate on whole pixels of a pixel that is a power of two, so that the
// curves and boxes meet the spots' boxes exactly at their edges.
MarkCase GenerateChart(std::uint64_t seed) {
  Draw r(seed);
  MarkCase c;
  PlacementRoom& room = c.room;
  // Only these sizes take the step above one pixel; the other charts have at most 500 pixels a
  // side.
  const bool page = r.Chance(15);
  room.w = page ? r.Int(900, 2400) : r.Int(40, 500);
  room.h = page ? r.Int(700, 1800) : r.Int(40, 400);
  const bool onGrid = r.Chance(50);
  const double pixel = onGrid ? std::ldexp(1.0, r.Int(-8, 2)) : r.Real(0.0005, 2.0);
  room.xl = onGrid ? r.Int(-40, 40) * pixel : r.Real(-50.0, 50.0);
  room.yb = onGrid ? r.Int(-40, 40) * pixel : r.Real(-50.0, 50.0);
  room.xr = room.xl + room.w * pixel;
  room.yt = room.yb + room.h * pixel;
  if (r.Chance(20)) std::swap(room.xl, room.xr);
  if (r.Chance(20)) std::swap(room.yb, room.yt);
  const double margins[] = {0.0, 0.5, 1.0, 2.0};
  room.marginPixels = margins[r.Int(0, 3)];
  room.leaderPixels = r.Chance(60) ? r.Int(5, 60) : 0.0;
  c.gap = onGrid ? r.Int(0, 8) : r.Real(0.0, 6.0);
  // The last set starts below 1, so the largest size offered is not always 1. The test therefore
  // compares with the front of the list when it counts marks at full size.
  const std::vector<double> scaleSets[] = {{1.0}, {1.0, 0.85, 0.7}, {1.0, 0.5}, {0.9, 0.6, 0.3}};
  c.scales = scaleSets[r.Int(0, 3)];
  const double x0 = std::min(room.xl, room.xr), y0 = std::min(room.yb, room.yt);
  // Pixels (whole ones on the grid) to the caller's units.
  const auto ux = [&](double p) { return x0 + (onGrid ? std::round(p) : p) * pixel; };
  const auto uy = [&](double p) { return y0 + (onGrid ? std::round(p) : p) * pixel; };
  const auto size = [&](double lo, double hi) {
    return (onGrid ? r.Int(static_cast<int>(lo), static_cast<int>(hi)) : r.Real(lo, hi)) * pixel;
  };
  // Curves down the area, each a wave of its own; a few pass through one
  // shared point.
  const int count = r.Chance(10) ? r.Int(20, 40) : r.Int(1, 12);
  const int points = r.Int(3, 40);
  const double sx = r.Real(0.2, 0.8) * room.w, sy = r.Real(0.2, 0.8) * room.h;
  for (int cv = 0; cv < count; ++cv) {
    const double amp = r.Real(0.05, 0.5) * room.w, phase = r.Real(0.0, 6.3);
    const double wave = r.Real(1.0, 12.0), mid = r.Real(0.2, 0.8) * room.w;
    const bool shared = r.Chance(30);
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < points; ++i) {
      // There are at least three points to a curve, so the divisor is never zero.
      const double t = static_cast<double>(i) / (points - 1);
      // The random factor lets the curve step back up and leave the area by up to a tenth of its
      // height, so some marks have points outside the window.
      double x = mid + amp * std::sin(wave * t + phase), y = (1.0 - t) * room.h * r.Real(0.95, 1.1);
      // Sharing curves all take the same middle point, rounded alike below, so they meet there
      // exactly.
      if (shared && i == points / 2) x = sx, y = sy;
      at.push_back({x, y});
    }
    std::vector<LineSegment> curve;
    for (int i = 1; i < points; ++i)
      curve.push_back(
          {ux(at[i - 1].first), uy(at[i - 1].second), ux(at[i].first), uy(at[i].second)});
    c.curves.push_back(curve);
    // Its largest and smallest value, and now and then the shared point.
    std::size_t lo = 0, hi = 0;
    for (std::size_t i = 0; i < at.size(); ++i) {
      // Strict comparisons, so the first of several equal values is taken.
      if (at[i].first < at[lo].first) lo = i;
      if (at[i].first > at[hi].first) hi = i;
    }
    for (const std::size_t i : {lo, hi}) {
      CurveMark m;
      m.px = ux(at[i].first);
      m.py = uy(at[i].second);
      m.curves = {cv};
      c.marks.push_back(m);
    }
    if (shared && r.Chance(40)) {
      CurveMark m;
      m.px = ux(sx);
      m.py = uy(sy);
      m.curves = {cv};
      // The second curve is any earlier one and need not run through the point. Naming it is
      // enough for the search to treat it as the mark's own.
      if (cv > 0 && r.Chance(50)) m.curves.push_back(r.Int(0, cv - 1));
      c.marks.push_back(m);
    }
  }
  for (CurveMark& m : c.marks) {
    m.text.x = m.px;
    m.text.y = m.py;
    m.text.align = r.Int(0, 2);
    // The window is at least 40 pixels each way, so the upper bounds are at least 20 for the
    // length and 12 for the height, and no range is turned round.
    m.text.length = size(4.0, std::min(80.0, 0.5 * room.w));
    m.text.height = size(4.0, std::min(18.0, 0.3 * room.h));
  }
  const int boxes = r.Int(0, 5);
  for (int i = 0; i < boxes; ++i) {
    const double bx = r.Real(-0.05, 1.0) * room.w, by = r.Real(-0.05, 1.0) * room.h;
    TextBox b{ux(bx), uy(by), 0.0, 0.0};
    b.x2 = b.x1 + size(0.0, 0.4 * room.w);
    b.y2 = b.y1 + size(0.0, 0.2 * room.h);
    // Some boxes come with their x ends the wrong way round, which the placement has to put in
    // order.
    if (r.Chance(30)) std::swap(b.x1, b.x2);
    room.taken.push_back(b);
  }
  return c;
}

TEST(LabelPlacementOrder, EveryCurveMarkLandsWhereThePlainSearchPutsIt) {
  int atFull = 0, smaller = 0, tied = 0, unplaced = 0, shared = 0;
  constexpr int kCases = 400;
  for (int n = 0; n < kCases; ++n) {
    const MarkCase c = GenerateChart(static_cast<std::uint64_t>(n) + 5000);
    std::vector<CurveMark> mine = c.marks, plainly = c.marks;
    const std::vector<bool> placed = PlaceCurveMarks(mine, c.curves, c.room, c.gap, c.scales);
    const std::vector<bool> expected =
        plain::PlaceCurveMarks(plainly, c.curves, c.room, c.gap, c.scales);
    ASSERT_EQ(placed, expected) << "case " << n;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "case " << n << ", mark " << i);
      const CurveMark &a = mine[i], &b = plainly[i];
      ASSERT_EQ(a.text.x, b.text.x);
      ASSERT_EQ(a.text.y, b.text.y);
      ASSERT_EQ(a.scale, b.scale);
      // The leader and the flag are compared for unplaced marks as well, so a search that writes
      // to a mark and then gives it up is found out.
      ASSERT_EQ(a.tied, b.tied);
      ASSERT_EQ(a.leader.x1, b.leader.x1);
      ASSERT_EQ(a.leader.y1, b.leader.y1);
      ASSERT_EQ(a.leader.x2, b.leader.x2);
      ASSERT_EQ(a.leader.y2, b.leader.y2);
      if (!placed[i])
        ++unplaced;
      else if (a.tied)
        ++tied;
      else if (a.scale == c.scales.front())
        ++atFull;
      else
        ++smaller;
      if (placed[i] && a.curves.size() > 1) ++shared;
    }
  }
  // The cases reach every kind of outcome.
  EXPECT_GT(atFull, 1000);
  EXPECT_GT(smaller, 300);
  EXPECT_GT(tied, 500);
  EXPECT_GT(unplaced, 2000);
  EXPECT_GT(shared, 30);
}

// A chart drawn again as it was takes its marks from the drawing before;
// any change of what the marks are placed by places them afresh.
TEST(LabelPlacementOrder, AChartDrawnAgainGetsTheMarksItsInputsGive) {
  // An assertion that fails in here leaves just this lambda, so the drawings after it still run
  // and report under their own names.
  const auto expect = [](MarkCase c, const char* what) {
    std::vector<CurveMark> mine = c.marks, plainly = c.marks;
    const std::vector<bool> placed = PlaceCurveMarks(mine, c.curves, c.room, c.gap, c.scales);
    ASSERT_EQ(placed, plain::PlaceCurveMarks(plainly, c.curves, c.room, c.gap, c.scales)) << what;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      ASSERT_EQ(mine[i].text.x, plainly[i].text.x) << what << ", mark " << i;
      ASSERT_EQ(mine[i].text.y, plainly[i].text.y) << what << ", mark " << i;
      ASSERT_EQ(mine[i].scale, plainly[i].scale) << what << ", mark " << i;
      ASSERT_EQ(mine[i].tied, plainly[i].tied) << what << ", mark " << i;
      ASSERT_EQ(mine[i].leader.x2, plainly[i].leader.x2) << what << ", mark " << i;
    }
  };
  int changed = 0;
  for (int n = 0; n < 40; ++n) {
    const MarkCase c = GenerateChart(static_cast<std::uint64_t>(n) + 5000);
    // The changes below reach into the first mark and the first segment of the first curve, so
    // those must be there.
    if (c.marks.empty() || c.curves.empty() || c.curves[0].empty()) continue;
    expect(c, "first drawing");
    // Nothing has changed since the call before, so this is the drawing that can take its marks
    // over; it must still give what the plain search gives.
    expect(c, "drawn again");
    // Each input changed in turn, the one before drawn in between.
    const std::vector<std::pair<const char*, std::function<void(MarkCase&)>>> changes = {
        {"a curve's point",
         [](MarkCase& m) { m.curves[0][0].x2 += 3.0 * (m.room.xr - m.room.xl) / m.room.w; }},
        {"a mark's length", [](MarkCase& m) { m.marks[0].text.length *= 0.5; }},
        {"a mark's point",
         [](MarkCase& m) { m.marks[0].py += 2.0 * (m.room.yt - m.room.yb) / m.room.h; }},
        {"the margin", [](MarkCase& m) { m.room.marginPixels += 1.0; }},
        {"the leader's reach",
         [](MarkCase& m) { m.room.leaderPixels = m.room.leaderPixels > 0.0 ? 0.0 : 30.0; }},
        {"a taken box",
         [](MarkCase& m) {
           // A box without extent on the first mark's point. Only the gap gives it a size.
           m.room.taken.push_back({m.marks[0].px, m.marks[0].py, m.marks[0].px, m.marks[0].py});
         }},
        {"the gap", [](MarkCase& m) { m.gap += 2.0; }},
        {"the sizes", [](MarkCase& m) { m.scales = {1.0}; }},
    };
    for (const auto& [what, change] : changes) {
      // Each change starts from a fresh copy, so changes do not add up. The unchanged chart is
      // drawn just before, so the new drawing differs from the last one in the named input at
      // most.
      MarkCase d = c;
      change(d);
      expect(c, "the chart as it was");
      expect(d, what);
      ++changed;
    }
  }
  // Eight changes a chart make 320 for forty charts, so at least 26 charts have to pass the check
  // for empty ones.
  EXPECT_GT(changed, 200);
}

// The pixels the lines that count (every one without `counts`) and the
// kept boxes surely cover, in the frame's window.
LineRaster RasterOf(const MarkRowFrame& f, const std::vector<LineSegment>& lines,
                    const std::vector<char>* counts, const std::vector<TextBox>& kept) {
  LineRaster raster(f.roomW, f.roomH);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!counts || (*counts)[i]) raster.Add(lines[i]);
  // The boxes need the margin along with them: a spot's test holds lines against its box widened
  // by the margin, but kept boxes against the bare one.
  for (const TextBox& b : kept) raster.AddBox(b, f.margin);
  return raster;
}

// Every spot a row's rule passes over is one the spot's own test turns
// down: beyond the edges, on a kept box or on a line (with the margin).
TEST(LabelPlacementOrder, MarkSpotsRuledOutAreOnesTheirTestRejects) {
  // The check goes one way: a spot passed over must be one the test rejects. A spot that would be
  // rejected but is not passed over is no error, as the search still tests it.
  int ruledOut = 0;
  for (int n = 0; n < 300; ++n) {
    Draw r(static_cast<std::uint64_t>(n) + 9000);
    const bool onGrid = r.Chance(50);
    const auto at = [&](double lo, double hi) {
      return onGrid ? r.Int(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5
                    : r.Real(lo, hi);
    };
    const double steps[] = {1.0, 1.7, 4.8};
    MarkRowFrame f{};
    f.roomW = r.Int(60, 600), f.roomH = r.Int(60, 400);
    // The point may lie up to ten pixels outside the room, so rows can be wholly or partly beyond
    // the edges.
    f.px = at(-10.0, f.roomW + 10.0), f.py = at(-10.0, f.roomH + 10.0);
    f.w = at(0.0, 80.0), f.h = at(0.0, 20.0), f.step = steps[r.Int(0, 2)];
    f.edge = at(0.0, 6.0), f.margin = at(0.0, 3.0);
    std::vector<TextBox> kept;
    std::vector<LineSegment> lines;
    // A box or line goes into its list and its grid together, so both number their entries alike.
    BoxGrid keptCells(f.roomW, f.roomH, 16.0), lineCells(f.roomW, f.roomH, 16.0);
    for (int i = r.Int(0, 8); i > 0; --i) {
      TextBox b{at(0.0, f.roomW), at(0.0, f.roomH), 0.0, 0.0};
      b.x2 = b.x1 + at(0.0, 60.0), b.y2 = b.y1 + at(0.0, 30.0);
      kept.push_back(b);
      keptCells.Add(b.x1, b.y1, b.x2, b.y2);
    }
    std::vector<char> counts;
    for (int i = r.Int(0, 60); i > 0; --i) {
      LineSegment s{at(0.0, f.roomW), at(0.0, f.roomH), 0.0, 0.0};
      s.x2 = r.Chance(20) ? s.x1 : s.x1 + at(-80.0, 80.0);
      s.y2 = r.Chance(20) ? s.y1 : s.y1 + at(-80.0, 80.0);
      lines.push_back(s);
      lineCells.Add(s.x1, s.y1, s.x2, s.y2);
      // Some lines do not count. A run that covers a spot because of such a line alone would fail
      // the check below.
      counts.push_back(r.Chance(70));
    }
    const bool someLines = r.Chance(50);
    MarkObstacles near{kept, keptCells, lines, lineCells, someLines ? &counts : nullptr};
    // Half the rows also ruled out by the pixels the lines that count and
    // the kept boxes surely cover.
    LineRaster raster = RasterOf(f, lines, someLines ? &counts : nullptr, kept);
    if (r.Chance(50)) near.raster = &raster;
    const int nx = static_cast<int>(std::ceil((f.w + 40.0) / f.step));
    for (int k = -20; k <= 20; ++k)
      for (const SpotRun& run : MarkRowRuledOut(f, k, -nx, nx, near))
        for (int j = std::max(run.from, -nx); j <= std::min(run.to, nx); ++j) {
          const double x1 = f.px + j * f.step, y1 = f.py + k * f.step;
          const TextBox b{x1, y1, x1 + f.w, y1 + f.h};
          const TextBox wide{b.x1 - f.margin, b.y1 - f.margin, b.x2 + f.margin, b.y2 + f.margin};
          bool rejected =
              b.x1 < f.edge || b.y1 < f.edge || b.x2 > f.roomW - f.edge || b.y2 > f.roomH - f.edge;
          // The same tests as in the plain search, written out again without grids or rasters: the
          // bare box against kept boxes, the widened one against lines.
          for (const TextBox& o : kept) rejected = rejected || !BoxesApart(b, o);
          for (std::size_t i = 0; i < lines.size(); ++i)
            rejected = rejected || ((!someLines || counts[i]) && SegmentMeetsBox(wide, lines[i]));
          ASSERT_TRUE(rejected) << "case " << n << ", spot " << j << ", " << k;
          // Counts spots by run, so a spot in two overlapping runs counts twice.
          ++ruledOut;
        }
  }
  EXPECT_GT(ruledOut, 100000);
}

// Every spot that the rows' other rules pass over is one the mark's own
// tests turn down: where the way from the point to the box's nearest point
// runs past another curve (the box is then no nearer to its point than to
// that curve by a pixel), where the leader to the box's middle runs into a
// kept box or crosses a leader, where the box meets a leader, and where
// the pixels the lines and kept boxes surely cover lie inside it.
TEST(LabelPlacementOrder, MarkSpotsPassedOverByTheirWayAreOnesTheirTestRejects) {
  int ruledOut = 0, byWay = 0;
  for (int n = 0; n < 600; ++n) {
    Draw r(static_cast<std::uint64_t>(n) + 12000);
    const bool onGrid = r.Chance(50);
    const auto at = [&](double lo, double hi) {
      return onGrid ? r.Int(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5
                    : r.Real(lo, hi);
    };
    const double steps[] = {1.0, 1.7, 4.8};
    MarkRowFrame f{};
    f.roomW = r.Int(60, 400), f.roomH = r.Int(60, 300);
    f.px = at(0.0, f.roomW), f.py = at(0.0, f.roomH);
    f.w = at(1.0, 80.0), f.h = at(1.0, 20.0), f.step = steps[r.Int(0, 2)];
    f.edge = at(0.0, 6.0), f.margin = at(0.0, 3.0);
    const double reach = at(5.0, 80.0);
    std::vector<TextBox> kept;
    BoxGrid keptCells(f.roomW, f.roomH, 16.0), lineCells(f.roomW, f.roomH, 16.0);
    for (int i = r.Int(0, 6); i > 0; --i) {
      TextBox b{at(0.0, f.roomW), at(0.0, f.roomH), 0.0, 0.0};
      b.x2 = b.x1 + at(0.0, 60.0), b.y2 = b.y1 + at(0.0, 30.0);
      kept.push_back(b);
      keptCells.Add(b.x1, b.y1, b.x2, b.y2);
    }
    // Lines near the point (the point's own curve among them), leaders
    // from points round it, and which lines are other curves'; fewer lines
    // where the leaders are looked at, which the lines would hide.
    const bool leaderPhase = r.Chance(50);
    std::vector<LineSegment> lines, leaders;
    std::vector<char> others;
    for (int i = r.Int(0, leaderPhase ? 6 : 40); i > 0; --i) {
      LineSegment s{f.px + at(-60.0, 60.0), f.py + at(-60.0, 60.0), 0.0, 0.0};
      s.x2 = r.Chance(20) ? s.x1 : s.x1 + at(-40.0, 40.0);
      s.y2 = r.Chance(20) ? s.y1 : s.y1 + at(-40.0, 40.0);
      lines.push_back(s);
      lineCells.Add(s.x1, s.y1, s.x2, s.y2);
      // A line within half a pixel of the point is never another curve's, which is the rule by
      // which the plain search tells the curves through a point from the others.
      others.push_back(plain::PointToSegment(s, f.px, f.py) > 0.5 && r.Chance(80));
    }
    for (int i = r.Int(0, 6); i > 0; --i) {
      LineSegment s{f.px + at(-50.0, 50.0), f.py + at(-50.0, 50.0), 0.0, 0.0};
      s.x2 = s.x1 + at(-60.0, 60.0), s.y2 = s.y1 + at(-60.0, 60.0);
      leaders.push_back(s);
    }
    LineRaster raster = RasterOf(f, lines, nullptr, kept);
    const std::vector<LeaderBlock> blocks = LeaderBlocks(f.px, f.py, reach, kept, leaders);
    const std::vector<LeaderBlock> nearer =
        OtherCurveBlocks(f.px, f.py, reach, lines, lineCells, others);
    MarkObstacles near{kept, keptCells, lines, lineCells, nullptr};
    if (r.Chance(50)) near.raster = &raster;
    // The two halves follow the two rounds of the plain search: leaders and the boxes in their way
    // for the leader round, nearness to other curves for the first. One case never uses both.
    if (leaderPhase) {
      near.blocks = &blocks;
      near.moreLines = &leaders;
    } else {
      near.nearer = &nearer;
    }
    const int nx = static_cast<int>(std::ceil((f.w + reach) / f.step));
    const int ny = static_cast<int>(std::ceil((f.h + reach) / f.step));
    for (int k = -ny; k <= ny; ++k)
      for (const SpotRun& run : MarkRowRuledOut(f, k, -nx, nx, near))
        for (int j = std::max(run.from, -nx); j <= std::min(run.to, nx); ++j) {
          const double x1 = f.px + j * f.step, y1 = f.py + k * f.step;
          const TextBox b{x1, y1, x1 + f.w, y1 + f.h};
          const TextBox wide{b.x1 - f.margin, b.y1 - f.margin, b.x2 + f.margin, b.y2 + f.margin};
          bool rejected =
              b.x1 < f.edge || b.y1 < f.edge || b.x2 > f.roomW - f.edge || b.y2 > f.roomH - f.edge;
          for (const TextBox& o : kept) rejected = rejected || !BoxesApart(b, o);
          for (const LineSegment& s : lines) rejected = rejected || SegmentMeetsBox(wide, s);
          // Remembers whether the edges, boxes and lines reject the spot by themselves, before the
          // rules on leaders and nearness are added.
          const bool plainly = rejected;
          if (leaderPhase) {
            for (const LineSegment& s : leaders) rejected = rejected || SegmentMeetsBox(wide, s);
            const double dx = 0.5 * (b.x1 + b.x2) - f.px, dy = 0.5 * (b.y1 + b.y2) - f.py;
            double t0 = 1.0, t1 = 1.0;
            if (SegmentInsideBox(f.px, f.py, dx, dy, GapBox{b.x1, b.y1, b.x2, b.y2}, t0, t1)) {
              const LineSegment leader{f.px, f.py, f.px + t0 * dx, f.py + t0 * dy};
              for (const TextBox& o : kept) rejected = rejected || SegmentMeetsBox(o, leader);
              for (const LineSegment& s : leaders)
                rejected = rejected || plain::SegmentsCross(s, leader);
            } else {
              // No way into the box means no leader, and the plain search passes such a spot over
              // too.
              rejected = true;
            }
          } else {
            const double d = plain::PointToBox(b, f.px, f.py);
            // The same pixel of difference as in the plain search; changed in one place alone, the
            // two would no longer agree.
            for (std::size_t i = 0; i < lines.size(); ++i)
              rejected = rejected || (others[i] && plain::BoxToSegment(b, lines[i]) <= d + 1.0);
          }
          ASSERT_TRUE(rejected) << "case " << n << ", spot " << j << ", " << k;
          ++ruledOut;
          // Adds one where only the added rules turn the spot down. Without such spots, the check
          // could pass on edges, boxes and lines alone and say nothing about those rules.
          byWay += !plainly;
        }
  }
  EXPECT_GT(ruledOut, 100000);
  // Many are passed over for their way alone.
  EXPECT_GT(byWay, 20000);
}

}  // namespace
}  // namespace quelmar
