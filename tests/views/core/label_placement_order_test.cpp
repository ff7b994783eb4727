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
#include <utility>
#include <vector>

#include "views/core/nearest_spots.h"

namespace quelmar {
namespace {

// The plain search: the placement as it was, every spot made and sorted.
std::vector<bool> PlaceTextsPlainly(std::vector<PlacedText>& texts,
                                    const std::vector<LineSegment>& lines,
                                    const PlacementRoom& room, const std::vector<bool>& movable,
                                    bool keepUnclear) {
  std::vector<bool> placed(texts.size(), false);
  if (room.w <= 0 || room.h <= 0) return placed;
  const double ux = (room.xr - room.xl) / room.w, uy = (room.yt - room.yb) / room.h;
  const double mx = room.marginPixels * std::fabs(ux), my = room.marginPixels * std::fabs(uy);
  const double xl = std::min(room.xl, room.xr), xr = std::max(room.xl, room.xr);
  const double yb = std::min(room.yb, room.yt), yt = std::max(room.yb, room.yt);
  std::vector<TextBox> kept = room.taken;
  std::vector<LineSegment> leaders;
  const auto widened = [&](const TextBox& k) {
    return TextBox{k.x1 - mx, k.y1 - my, k.x2 + mx, k.y2 + my};
  };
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
    tied = room.leaderPixels > 0.0 &&
           LeaderToPoint(t.At(ax, ay), t.x, t.y, room, room.leaderPixels, leader);
    if (tied && leaderClear)
      for (const TextBox& k : kept)
        if (SegmentMeetsBox(widened(k), leader)) return false;
    return true;
  };
  LineSegment leader;
  bool tied = false;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (clear(texts[i], texts[i].x, texts[i].y, leader, tied)) {
      placed[i] = true;
      kept.push_back(texts[i].At(texts[i].x, texts[i].y));
    }
  const double step = std::max(0.5, std::max(room.w, room.h) / 400.0);
  const int nx = static_cast<int>(room.w / step), ny = static_cast<int>(room.h / step);
  const double reach = room.reachPixels > 0.0 ? room.reachPixels : 1e300;
  std::vector<std::pair<double, std::pair<int, int>>> spots;
  bool spotsMade = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (placed[i]) continue;
    PlacedText& t = texts[i];
    const bool mayMove = i >= movable.size() || movable[i];
    if (mayMove) {
      if (!spotsMade) {
        for (int j = -nx; j <= nx; ++j)
          for (int k = -ny; k <= ny; ++k) {
            const double d = std::hypot(step * j, step * k);
            if (d <= reach) spots.push_back({d, {j, k}});
          }
        std::sort(spots.begin(), spots.end());
        spotsMade = true;
      }
      for (const bool leaderClear : {true, false}) {
        if (placed[i] || (!leaderClear && room.leaderPixels <= 0.0)) break;
        for (const auto& [d, jk] : spots) {
          if (t.keepLevel && jk.second != 0) continue;
          const double ax = t.x + step * jk.first * ux, ay = t.y + step * jk.second * uy;
          if (!clear(t, ax, ay, leader, tied, leaderClear)) continue;
          if (tied) leaders.push_back(leader);
          t.x = ax;
          t.y = ay;
          placed[i] = true;
          break;
        }
      }
    }
    if (placed[i] || keepUnclear) kept.push_back(t.At(t.x, t.y));
  }
  return placed;
}

// A small generator of its own, the same numbers on every machine.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }
  double Real(double lo, double hi) { return lo + (hi - lo) * (Next() >> 11) * 0x1p-53; }
  bool Chance(int percent) { return Int(0, 99) < percent; }

 private:
  std::uint64_t s_;
};

struct Case {
  PlacementRoom room;
  std::vector<PlacedText> texts;
  std::vector<LineSegment> lines;
  std::vector<bool> movable;
  bool keepUnclear = true;
};

// A window of a sketch's or a 3D view's size in some user units (either
// way up), a cluster of texts round a few points, boxes and lines among
// them. Half the cases keep every coordinate on the half-pixel grid of a
// pixel that is a power of two, so that boxes and lines meet the spots'
// boxes exactly at their edges.
Case Generate(std::uint64_t seed) {
  Draw r(seed);
  Case c;
  PlacementRoom& room = c.room;
  const bool big = r.Chance(8);
  room.w = big ? r.Int(300, 900) : r.Int(6, 110);
  room.h = big ? r.Int(200, 700) : r.Int(6, 110);
  const bool onGrid = r.Chance(50);
  const double pixel = onGrid ? std::ldexp(1.0, r.Int(-6, 3)) : r.Real(0.001, 3.0);
  room.xl = onGrid ? r.Int(-40, 40) * pixel : r.Real(-50.0, 50.0);
  room.yb = onGrid ? r.Int(-40, 40) * pixel : r.Real(-50.0, 50.0);
  room.xr = room.xl + room.w * pixel;
  room.yt = room.yb + room.h * pixel;
  if (r.Chance(20)) std::swap(room.xl, room.xr);
  if (r.Chance(20)) std::swap(room.yb, room.yt);
  const double margins[] = {0.0, 0.5, 1.0, 2.5};
  room.marginPixels = margins[r.Int(0, 3)];
  room.reachPixels = r.Chance(40) ? r.Int(2, 60) * (onGrid ? 0.5 : r.Real(0.9, 1.1)) : 0.0;
  room.leaderPixels = r.Chance(25) ? r.Int(1, 12) : 0.0;
  c.keepUnclear = r.Chance(70);
  const double x0 = std::min(room.xl, room.xr), y0 = std::min(room.yb, room.yt);
  // A point of the window (a little beyond it now and then), in user units.
  const auto at = [&](double& x, double& y) {
    if (onGrid) {
      x = x0 + r.Int(-4, 2 * room.w + 4) * 0.5 * pixel;
      y = y0 + r.Int(-4, 2 * room.h + 4) * 0.5 * pixel;
    } else {
      x = x0 + r.Real(-0.05, 1.05) * room.w * pixel;
      y = y0 + r.Real(-0.05, 1.05) * room.h * pixel;
    }
  };
  const auto pixels = [&](double lo, double hi) {
    return onGrid ? r.Int(static_cast<int>(2 * lo), static_cast<int>(2 * hi)) * 0.5 * pixel
                  : r.Real(lo, hi) * pixel;
  };
  std::vector<std::pair<double, double>> centres(static_cast<std::size_t>(r.Int(1, 3)));
  for (auto& [x, y] : centres) at(x, y);
  const int texts = r.Int(1, 9);
  for (int i = 0; i < texts; ++i) {
    PlacedText t;
    const auto& [cx, cy] = centres[static_cast<std::size_t>(r.Int(0, centres.size() - 1))];
    t.x = cx, t.y = cy;
    if (r.Chance(50)) {
      t.x += pixels(-8.0, 8.0);
      t.y += pixels(-8.0, 8.0);
    }
    t.align = r.Int(0, 2);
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
    std::vector<PlacedText> mine = c.texts, plain = c.texts;
    const std::vector<bool> placed = PlaceTexts(mine, c.lines, c.room, c.movable, c.keepUnclear);
    const std::vector<bool> expected =
        PlaceTextsPlainly(plain, c.lines, c.room, c.movable, c.keepUnclear);
    ASSERT_EQ(placed, expected) << "case " << n;
    for (std::size_t i = 0; i < mine.size(); ++i) {
      ASSERT_EQ(mine[i].x, plain[i].x) << "case " << n << ", text " << i;
      ASSERT_EQ(mine[i].y, plain[i].y) << "case " << n << ", text " << i;
      const double px = std::fabs(c.room.xr - c.room.xl) / c.room.w;
      const double py = std::fabs(c.room.yt - c.room.yb) / c.room.h;
      const double d = std::hypot((mine[i].x - c.texts[i].x) / px, (mine[i].y - c.texts[i].y) / py);
      if (placed[i] && d > 0.0) ++moved;
      if (placed[i] && d > 20.0) ++movedFar;
      if (placed[i] && d > c.room.leaderPixels && c.room.leaderPixels > 0.0) ++tiedLeaders;
      if (placed[i] && d > 0.0 && c.texts[i].keepLevel) ++sideways;
      if (!placed[i]) ++unplaced;
    }
  }
  // The cases reach every kind of outcome.
  EXPECT_GT(moved, 1000);
  EXPECT_GT(movedFar, 200);
  EXPECT_GT(tiedLeaders, 100);
  EXPECT_GT(sideways, 50);
  EXPECT_GT(unplaced, 1000);
}

// The walk itself against the sorted list of a grid's spots, with rows
// ruled out in runs (overlapping, beyond the grid, the whole row): the
// spots left come in the list's order.
TEST(LabelPlacementOrder, NearestSpotsComeInTheSortedListsOrder) {
  struct Row {
    double step;
    int nx, ny;
    double reach;
    bool onlyRow0;
  };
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
      const int a = (k * 7 + 3) % 11;
      if (a == 5) return {{-row.nx - 5, row.nx + 5}};
      return {{-a, a / 2}, {a - 1, a + 2}, {row.nx - a, row.nx + 9}, {-row.nx - 3, -row.nx + a}};
    };
    std::vector<std::pair<double, std::pair<int, int>>> list;
    for (int j = -row.nx; j <= row.nx; ++j)
      for (int k = -row.ny; k <= row.ny; ++k) {
        if (row.onlyRow0 && k != 0) continue;
        bool out = false;
        for (const SpotRun& r : ruledOut(k)) out = out || (r.from <= j && j <= r.to);
        const double d = std::hypot(row.step * j, row.step * k);
        if (!out && d <= row.reach) list.push_back({d, {j, k}});
      }
    std::sort(list.begin(), list.end());
    NearestSpots spots(row.step, row.nx, row.ny, row.reach, row.onlyRow0, ruledOut);
    for (int pass = 0; pass < 2; ++pass) {
      std::size_t n = 0;
      int j = 0, k = 0;
      while (spots.Next(j, k)) {
        ASSERT_LT(n, list.size());
        ASSERT_EQ(j, list[n].second.first) << n;
        ASSERT_EQ(k, list[n].second.second) << n;
        ++n;
      }
      EXPECT_EQ(n, list.size());
      spots.Restart();
    }
  }
}

}  // namespace
}  // namespace quelmar
