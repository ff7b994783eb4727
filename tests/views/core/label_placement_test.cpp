#include "views/core/label_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace quelmar {
namespace {

// A window of 200 x 100 pixels, one unit a pixel, y upwards.
PlacementRoom Room(double margin) {
  PlacementRoom room;
  room.xl = 0.0, room.yb = 0.0, room.xr = 200.0, room.yt = 100.0;
  room.w = 200, room.h = 100;
  room.marginPixels = margin;
  return room;
}

PlacedText Text(double x, double y) {
  PlacedText t;
  t.x = x, t.y = y, t.length = 20.0, t.height = 10.0;
  return t;
}

TEST(LabelPlacement, BoxesThatShareOnlyAnEdgeOrCornerAreApart) {
  const TextBox a{10.0, 10.0, 20.0, 20.0};
  struct Row {
    TextBox b;
    bool apart;
  };
  const Row rows[] = {
      {{20.0, 10.0, 30.0, 20.0}, true},    // right edge shared
      {{0.0, 10.0, 10.0, 20.0}, true},     // left edge shared
      {{10.0, 20.0, 20.0, 30.0}, true},    // top edge shared
      {{10.0, 0.0, 20.0, 10.0}, true},     // bottom edge shared
      {{20.0, 20.0, 30.0, 30.0}, true},    // a corner only
      {{19.99, 10.0, 30.0, 20.0}, false},  // a sliver in common
      {{12.0, 19.99, 14.0, 30.0}, false},
      {{12.0, 12.0, 14.0, 14.0}, false},  // one inside the other
  };
  for (const Row& r : rows) {
    EXPECT_EQ(BoxesApart(a, r.b), r.apart) << r.b.x1 << "," << r.b.y1;
    EXPECT_EQ(BoxesApart(r.b, a), r.apart) << r.b.x1 << "," << r.b.y1;
  }
}

TEST(LabelPlacement, TextAbuttingATakenBoxOrTheEdgeStaysAtItsAnchor) {
  // With a pixel of margin the text's widened box just reaches the taken
  // box on its left and the window's edges: every one stays where it is.
  PlacementRoom room = Room(1.0);
  room.taken.push_back({0.0, 45.0, 10.0, 55.0});
  std::vector<PlacedText> texts = {Text(11.0, 50.0),   // one pixel right of the taken box
                                   Text(1.0, 94.0),    // at the left and top edges
                                   Text(179.0, 6.0)};  // at the right and bottom edges
  const std::vector<PlacedText> before = texts;
  const std::vector<bool> placed = PlaceTexts(texts, {}, room);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_TRUE(placed[i]) << i;
    EXPECT_EQ(texts[i].x, before[i].x) << i;
    EXPECT_EQ(texts[i].y, before[i].y) << i;
  }
}

TEST(LabelPlacement, TextMovesToTheNearestClearSpotOffTextsAndLines) {
  // A text reaching a tenth of a pixel into the margin of the taken box
  // moves the half-pixel step that clears it, no further.
  PlacementRoom room = Room(1.0);
  room.taken.push_back({0.0, 45.0, 10.0, 55.0});
  std::vector<PlacedText> one = {Text(10.9, 50.0)};
  ASSERT_TRUE(PlaceTexts(one, {}, room)[0]);
  EXPECT_DOUBLE_EQ(one[0].x, 11.4);
  EXPECT_DOUBLE_EQ(one[0].y, 50.0);

  // Three texts of three curves at one point, and a curve's line through
  // it: none keeps a spot on the line or within a pixel of another.
  std::vector<PlacedText> texts = {Text(100.0, 50.0), Text(100.0, 50.0), Text(100.0, 50.0)};
  const std::vector<LineSegment> lines = {{90.0, 0.0, 110.0, 100.0}};
  const std::vector<bool> placed = PlaceTexts(texts, lines, Room(1.0));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    ASSERT_TRUE(placed[i]) << i;
    const TextBox b = texts[i].At(texts[i].x, texts[i].y, 1.0, 1.0);
    EXPECT_FALSE(SegmentMeetsBox(b, lines[0])) << i;
    for (std::size_t j = 0; j < texts.size(); ++j)
      if (j != i) EXPECT_TRUE(BoxesApart(b, texts[j].At(texts[j].x, texts[j].y))) << i << "/" << j;
  }
}

TEST(LabelPlacement, AMovedTextsLeaderRunsClearOfTheOtherTexts) {
  // A curve runs down through the point (50, 50) and a text stands just
  // right of it: the point's own text must move, and the nearest spot up
  // and right (its leader under the other text) is passed over for one
  // whose leader is clear.
  PlacementRoom room = Room(1.0);
  room.leaderPixels = 3.0;
  std::vector<PlacedText> texts = {Text(56.0, 50.0), Text(50.0, 50.0)};
  const std::vector<LineSegment> lines = {{50.0, 0.0, 50.0, 100.0}};
  const std::vector<bool> placed = PlaceTexts(texts, lines, room, {false, true});
  ASSERT_TRUE(placed[0]);
  ASSERT_TRUE(placed[1]);
  EXPECT_EQ(texts[0].x, 56.0);
  const TextBox other = texts[0].At(texts[0].x, texts[0].y, 1.0, 1.0);
  const TextBox moved = texts[1].At(texts[1].x, texts[1].y);
  EXPECT_TRUE(BoxesApart(other, moved));
  EXPECT_FALSE(SegmentMeetsBox(texts[1].At(texts[1].x, texts[1].y, 1.0, 1.0), lines[0]));
  LineSegment leader;
  ASSERT_TRUE(LeaderToPoint(moved, 50.0, 50.0, room, 3.0, leader));
  EXPECT_FALSE(SegmentMeetsBox(other, leader));
  // No further than the clear spot up and right at (51, 67).
  EXPECT_LE(std::hypot(texts[1].x - 50.0, texts[1].y - 50.0), std::hypot(1.0, 17.0));
}

TEST(LabelPlacement, LeaderTiesAMovedTextToItsPointOnlyWhenFarFromIt) {
  const PlacementRoom room = Room(1.0);
  LineSegment leader;
  // The box 2 pixels right of the point: near enough, no leader.
  EXPECT_FALSE(LeaderToPoint({52.0, 45.0, 72.0, 55.0}, 50.0, 50.0, room, 3.0, leader));
  // 10 pixels above and 4 right of it: a leader aimed at the box's middle
  // (64, 65), ended at its lower edge.
  ASSERT_TRUE(LeaderToPoint({54.0, 60.0, 74.0, 70.0}, 50.0, 50.0, room, 3.0, leader));
  EXPECT_DOUBLE_EQ(leader.x1, 50.0);
  EXPECT_DOUBLE_EQ(leader.y1, 50.0);
  EXPECT_NEAR(leader.x2, 50.0 + 14.0 * 10.0 / 15.0, 1e-12);
  EXPECT_NEAR(leader.y2, 60.0, 1e-12);
  // A point on the frame's top edge and a text below it and to its left:
  // the leader leaves the edge downwards, not along it.
  ASSERT_TRUE(LeaderToPoint({10.0, 80.0, 40.0, 90.0}, 90.0, 100.0, room, 3.0, leader));
  EXPECT_NEAR(leader.x2, 40.0, 1e-12);
  EXPECT_NEAR(leader.y2, 100.0 - 15.0 * 50.0 / 65.0, 1e-12);
  // The point inside the box: nothing to tie.
  EXPECT_FALSE(LeaderToPoint({40.0, 45.0, 60.0, 55.0}, 50.0, 50.0, room, 3.0, leader));
}

// Two lines that cross at (100, 50): the mark of line 0's point (100, 60)
// just above the crossing. The spot beside the point on either side lies
// nearer to line 1 than to the point; the mark must stand where a reader
// ties it to line 0: nearer its point than to line 1, clear of both lines.
TEST(LabelPlacement, CurveMarkStandsNearerToItsOwnPointThanToAnyOtherCurve) {
  const std::vector<std::vector<LineSegment>> crossing = {
      {{40.0, 0.0, 100.0, 60.0}, {100.0, 60.0, 160.0, 0.0}},  // a peak at the point
      {{40.0, 100.0, 160.0, 0.0}},
  };
  const auto boxToSegment = [&](const TextBox& b, const LineSegment& s) {
    double d = 1e300;
    for (int k = 0; k <= 400; ++k) {
      const double x = s.x1 + (s.x2 - s.x1) * k / 400.0, y = s.y1 + (s.y2 - s.y1) * k / 400.0;
      d = std::min(
          d, std::hypot(std::max({b.x1 - x, 0.0, x - b.x2}), std::max({b.y1 - y, 0.0, y - b.y2})));
    }
    return d;
  };
  std::vector<CurveMark> marks(1);
  marks[0].text = Text(100.0, 60.0);
  marks[0].px = 100.0, marks[0].py = 60.0;
  marks[0].curves = {0};
  const std::vector<bool> placed = PlaceCurveMarks(marks, crossing, Room(2.0), 4.0);
  ASSERT_TRUE(placed[0]);
  const TextBox b = marks[0].text.At(marks[0].text.x, marks[0].text.y);
  const double toPoint = std::hypot(std::max({b.x1 - 100.0, 0.0, 100.0 - b.x2}),
                                    std::max({b.y1 - 60.0, 0.0, 60.0 - b.y2}));
  EXPECT_LT(toPoint + 1.0, boxToSegment(b, crossing[1][0]));
  for (const auto& line : crossing)
    for (const LineSegment& s : line) EXPECT_GE(boxToSegment(b, s), 2.0);
  EXPECT_LE(toPoint, 4.0 * 10.0);
  EXPECT_DOUBLE_EQ(marks[0].scale, 1.0);

  // Walled in by another curve's square of 32 pixels round the point: no
  // spot of the full size keeps it nearer to its point than to the walls;
  // at 40 % it fits inside.
  const std::vector<std::vector<LineSegment>> walled = {
      {{80.0, 40.0, 120.0, 80.0}},
      {{84.0, 44.0, 116.0, 44.0},
       {116.0, 44.0, 116.0, 76.0},
       {116.0, 76.0, 84.0, 76.0},
       {84.0, 76.0, 84.0, 44.0}},
  };
  marks[0].text = Text(100.0, 60.0);
  EXPECT_FALSE(PlaceCurveMarks(marks, walled, Room(1.0), 1.0)[0]);
  marks[0].text = Text(100.0, 60.0);
  ASSERT_TRUE(PlaceCurveMarks(marks, walled, Room(1.0), 1.0, {1.0, 0.4})[0]);
  EXPECT_DOUBLE_EQ(marks[0].scale, 0.4);
  EXPECT_GT(marks[0].text.x, 84.0);
  EXPECT_LT(marks[0].text.x + 0.4 * 20.0, 116.0);
}

// A long mark (8 heights wide) on a flat curve through its point, with a
// band of other texts a given height either side of the curve but for a
// column round the point too narrow for the mark: the mark
// stands unled only within a text height and a half of its point (its
// reach counts in heights, however long the mark), else tied by a leader
// from its point, else not at all.
TEST(LabelPlacement, LongMarkStandsWithinItsReachOrIsTiedToItsPoint) {
  const std::vector<std::vector<LineSegment>> flat = {{{0.0, 50.0, 200.0, 50.0}}};
  const struct {
    double band;    // the taken band's half height round the point
    double leader;  // leaderPixels
    bool placed, tied;
  } rows[] = {
      {6.0, 0.0, true, false},    // room beyond the band, within reach
      {18.0, 0.0, false, false},  // room only beyond its reach
      {18.0, 60.0, true, true},   // the same, with leaders allowed
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << "band " << row.band << ", leader " << row.leader);
    PlacementRoom room = Room(1.0);
    room.leaderPixels = row.leader;
    room.taken = {{0.0, 50.0 - row.band, 90.0, 50.0 + row.band},
                  {110.0, 50.0 - row.band, 200.0, 50.0 + row.band}};
    std::vector<CurveMark> marks(1);
    marks[0].text = Text(100.0, 50.0);
    marks[0].text.length = 80.0;
    marks[0].px = 100.0, marks[0].py = 50.0;
    marks[0].curves = {0};
    const std::vector<bool> placed = PlaceCurveMarks(marks, flat, room, 0.0);
    ASSERT_EQ(placed[0], row.placed);
    if (!row.placed) continue;
    EXPECT_EQ(marks[0].tied, row.tied);
    const TextBox b = marks[0].text.At(marks[0].text.x, marks[0].text.y);
    const double toPoint = std::hypot(std::max({b.x1 - 100.0, 0.0, 100.0 - b.x2}),
                                      std::max({b.y1 - 50.0, 0.0, 50.0 - b.y2}));
    if (row.tied) {
      EXPECT_DOUBLE_EQ(marks[0].leader.x1, 100.0);
      EXPECT_DOUBLE_EQ(marks[0].leader.y1, 50.0);
      EXPECT_LE(toPoint, row.leader);
    } else {
      EXPECT_LE(toPoint, 1.5 * 10.0);
    }
  }
}

// The nearest distance between two segments that do not cross.
double SegmentGap(const LineSegment& a, const LineSegment& b) {
  const auto toSegment = [](const LineSegment& s, double x, double y) {
    const double vx = s.x2 - s.x1, vy = s.y2 - s.y1, l2 = vx * vx + vy * vy;
    const double t =
        l2 > 0.0 ? std::clamp(((x - s.x1) * vx + (y - s.y1) * vy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(s.x1 + t * vx - x, s.y1 + t * vy - y);
  };
  return std::min({toSegment(a, b.x1, b.y1), toSegment(a, b.x2, b.y2), toSegment(b, a.x1, a.y1),
                   toSegment(b, a.x2, a.y2)});
}

// Two long marks of two flat curves, their points close together in the
// column left between two bands of other texts (as in the test above):
// each must stand beyond a band, tied to its point by a leader; the first
// takes the nearest spot below. A leader that runs within half a pixel of
// another reads as tied to that one's point, whichever way the two run
// (here the second's would leave upwards, apart from the first's bounds
// by less than half a pixel): the second mark is then not placed. Two
// pixels apart, both are tied.
TEST(LabelPlacement, NoTwoLeadersRunWithinHalfAPixel) {
  const struct {
    const char* what;
    double dx, dy;  // the second point from the first
    bool bothTied;
  } rows[] = {
      {"0.3 px below and left", -0.3, -0.3, false},
      {"0.3 px above and right", 0.3, 0.3, false},
      {"0.4 px below", 0.0, -0.4, false},
      {"2 px above and right", 2.0, 2.0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    PlacementRoom room = Room(1.0);
    room.leaderPixels = 60.0;
    room.taken = {{0.0, 32.0, 90.0, 68.0}, {110.0, 32.0, 200.0, 68.0}};
    const double x2 = 100.0 + row.dx, y2 = 50.0 + row.dy;
    const std::vector<std::vector<LineSegment>> curves = {{{0.0, 50.0, 200.0, 50.0}},
                                                          {{0.0, y2, 200.0, y2}}};
    std::vector<CurveMark> marks(2);
    marks[0].text = Text(100.0, 50.0);
    marks[0].text.length = 80.0;
    marks[0].px = 100.0, marks[0].py = 50.0;
    marks[0].curves = {0};
    marks[1].text = Text(x2, y2);
    marks[1].text.length = 80.0;
    marks[1].px = x2, marks[1].py = y2;
    marks[1].curves = {1};
    const std::vector<bool> placed = PlaceCurveMarks(marks, curves, room, 0.0);
    ASSERT_TRUE(placed[0]);
    ASSERT_TRUE(marks[0].tied);
    EXPECT_EQ(placed[1] && marks[1].tied, row.bothTied);
    if (placed[1] && marks[1].tied) EXPECT_GT(SegmentGap(marks[0].leader, marks[1].leader), 0.5);
  }
}

}  // namespace
}  // namespace quelmar
