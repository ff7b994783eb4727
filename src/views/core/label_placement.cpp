#include "views/core/label_placement.h"

#include "views/core/box_grid.h"
#include "views/core/line_gaps.h"
#include "views/core/line_raster.h"
#include "views/core/mark_spot_rows.h"
#include "views/core/mark_spots.h"
#include "views/core/nearest_spots.h"
#include "views/core/text_spot_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quelmar {

bool SegmentMeetsBox(const TextBox& b, const LineSegment& s) {
  double t0 = 0.0, t1 = 0.0;
  return SegmentInsideBox(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1, GapBox{b.x1, b.y1, b.x2, b.y2}, t0,
                          t1);
}

double BoundsGap(const LineSegment& s, const TextBox& b) {
  return std::max(
      {std::min(s.x1, s.x2) - std::max(b.x1, b.x2), std::min(b.x1, b.x2) - std::max(s.x1, s.x2),
       std::min(s.y1, s.y2) - std::max(b.y1, b.y2), std::min(b.y1, b.y2) - std::max(s.y1, s.y2)});
}

bool BoxesApart(const TextBox& a, const TextBox& b) {
  return a.x2 <= b.x1 || b.x2 <= a.x1 || a.y2 <= b.y1 || b.y2 <= a.y1;
}

TextBox PlacedText::At(double ax, double ay, double mx, double my) const {
  const double left = ax - length * (align == 0 ? 0.0 : align == 1 ? 0.5 : 1.0);
  return {left - mx, ay - 0.5 * height - my, left + length + mx, ay + 0.5 * height + my};
}

std::vector<bool> PlaceTexts(std::vector<PlacedText>& texts, const std::vector<LineSegment>& lines,
                             const PlacementRoom& room, const std::vector<bool>& movable,
                             bool keepUnclear) {
  std::vector<bool> placed(texts.size(), false);
  if (room.w <= 0 || room.h <= 0) return placed;
  const double ux = (room.xr - room.xl) / room.w, uy = (room.yt - room.yb) / room.h;  // a pixel
  const double mx = room.marginPixels * std::fabs(ux), my = room.marginPixels * std::fabs(uy);
  const double xl = std::min(room.xl, room.xr), xr = std::max(room.xl, room.xr);
  const double yb = std::min(room.yb, room.yt), yt = std::max(room.yb, room.yt);
  // What the texts must keep clear of, each by the bands of the window's
  // height it reaches into (16 pixels a band).
  const double band = 16.0 * std::fabs(uy);
  std::vector<TextBox> kept;
  std::vector<LineSegment> leaders;  // of the texts kept away from their anchors
  BandIndex keptBands(yb, yt, band), lineBands(yb, yt, band), leaderBands(yb, yt, band);
  const auto keep = [&](const TextBox& b) {
    kept.push_back(b);
    keptBands.Add(b.y1, b.y2);
  };
  for (const TextBox& b : room.taken) keep(b);
  for (const LineSegment& s : lines) lineBands.Add(s.y1, s.y2, LineSlack(s));
  const auto widened = [&](const TextBox& k) {
    return TextBox{k.x1 - mx, k.y1 - my, k.x2 + mx, k.y2 + my};
  };
  // Whether text t, its anchor at (t.x, t.y), may stand with its anchor at
  // (ax, ay); `leader` is then its leader, if it needs one.
  const auto clear = [&](const PlacedText& t, double ax, double ay, LineSegment& leader, bool& tied,
                         bool leaderClear = true) {
    const TextBox b = t.At(ax, ay, mx, my);
    if (b.x1 < xl || b.x2 > xr || b.y1 < yb || b.y2 > yt) return false;
    // Only what reaches near the box's height (a little beyond, past
    // rounding) can meet it.
    if (std::isfinite(b.y1) && std::isfinite(b.y2)) {
      const double pad = 1e-9 * std::max(std::fabs(b.y1), std::fabs(b.y2));
      const double y1 = b.y1 - pad, y2 = b.y2 + pad;
      if (!keptBands.ForEachNear(y1, y2, [&](int k) { return BoxesApart(b, kept[k]); }))
        return false;
      if (!lineBands.ForEachNear(y1, y2, [&](int k) { return !SegmentMeetsBox(b, lines[k]); }))
        return false;
      if (!leaderBands.ForEachNear(y1, y2, [&](int k) { return !SegmentMeetsBox(b, leaders[k]); }))
        return false;
    } else {
      for (const TextBox& k : kept)
        if (!BoxesApart(b, k)) return false;
      for (const LineSegment& s : lines)
        if (SegmentMeetsBox(b, s)) return false;
      for (const LineSegment& s : leaders)
        if (SegmentMeetsBox(b, s)) return false;
    }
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
      keep(texts[i].At(texts[i].x, texts[i].y));
    }
  // Spots round the anchor nearest first, in half-pixel steps (coarser on a
  // big target, a page, to bound the search).
  const double step = std::max(0.5, std::max(room.w, room.h) / 400.0);
  const int nx = static_cast<int>(room.w / step), ny = static_cast<int>(room.h / step);
  const double reach = room.reachPixels > 0.0 ? room.reachPixels : 1e300;
  const SpotFrame frame{xl, xr, yb, yt, mx, my, step, ux, uy, nx};
  const SpotObstacles near{kept, keptBands, lines, lineBands, leaders, leaderBands};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (placed[i]) continue;
    PlacedText& t = texts[i];
    const bool mayMove = i >= movable.size() || movable[i];
    if (mayMove) {
      NearestSpots spots(step, nx, ny, reach, t.keepLevel,
                         [&](int k) { return RowRuledOut(t, k, frame, near); });
      // A spot whose leader would pass under another text is taken only
      // when there is no other: a text apart from the rest reads better
      // than one run into another.
      for (const bool leaderClear : {true, false}) {
        if (placed[i] || (!leaderClear && room.leaderPixels <= 0.0)) break;
        spots.Restart();
        int j = 0, k = 0;
        while (spots.Next(j, k)) {
          const double ax = t.x + step * j * ux, ay = t.y + step * k * uy;
          if (!clear(t, ax, ay, leader, tied, leaderClear)) continue;
          if (tied) {
            leaders.push_back(leader);
            leaderBands.Add(leader.y1, leader.y2, LineSlack(leader));
          }
          t.x = ax;
          t.y = ay;
          placed[i] = true;
          break;
        }
      }
    }
    if (placed[i] || keepUnclear) keep(t.At(t.x, t.y));
  }
  return placed;
}

namespace {

// Plain geometry in pixels, y either way.
double PointToSegment(const LineSegment& s, double x, double y) {
  const double vx = s.x2 - s.x1, vy = s.y2 - s.y1, l2 = vx * vx + vy * vy;
  const double t = l2 > 0.0 ? std::clamp(((x - s.x1) * vx + (y - s.y1) * vy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(s.x1 + t * vx - x, s.y1 + t * vy - y);
}

double BoxToSegment(const TextBox& b, const LineSegment& s) {
  if (SegmentMeetsBox(b, s)) return 0.0;
  double d = std::min(PointToBox(b, s.x1, s.y1), PointToBox(b, s.x2, s.y2));
  for (const double x : {b.x1, b.x2})
    for (const double y : {b.y1, b.y2}) d = std::min(d, PointToSegment(s, x, y));
  return d;
}

// Whether two segments have a point in common.
bool SegmentsCross(const LineSegment& a, const LineSegment& b) {
  // Touching or collinear: one end within half a pixel of the other
  // segment (a leader drawn through another's point reads as tied to it).
  constexpr double kTouch = 0.5;
  // Bounds further apart than that (by far more than rounding) keep the
  // two apart.
  const double gap = BoundsGap(a, TextBox{b.x1, b.y1, b.x2, b.y2});
  const double size =
      std::max({std::fabs(a.x1), std::fabs(a.x2), std::fabs(a.y1), std::fabs(a.y2), std::fabs(b.x1),
                std::fabs(b.x2), std::fabs(b.y1), std::fabs(b.y2)});
  if (gap > kTouch + 1e-9 * (1.0 + size)) return false;
  const auto side = [](double x1, double y1, double x2, double y2, double x, double y) {
    const double c = (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1);
    return c > 0.0 ? 1 : c < 0.0 ? -1 : 0;
  };
  const int d1 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
  const int d2 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
  const int d3 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
  const int d4 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
  if (d1 != d2 && d3 != d4) return true;
  return PointToSegment(a, b.x1, b.y1) <= kTouch || PointToSegment(a, b.x2, b.y2) <= kTouch ||
         PointToSegment(b, a.x1, a.y1) <= kTouch || PointToSegment(b, a.x2, a.y2) <= kTouch;
}

// Cells of the index of a chart's lines and boxes, in pixels.
constexpr double kMarkCellPixels = 16.0;

}  // namespace

namespace {

std::vector<bool> PlaceCurveMarksAfresh(std::vector<CurveMark>& marks,
                                        const std::vector<std::vector<LineSegment>>& curves,
                                        const PlacementRoom& room, double textGapPixels,
                                        const std::vector<double>& scales);

bool Same(const LineSegment& a, const LineSegment& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
bool Same(const TextBox& a, const TextBox& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
bool Same(const CurveMark& a, const CurveMark& b) {
  const PlacedText &s = a.text, &t = b.text;
  return s.x == t.x && s.y == t.y && s.align == t.align && s.length == t.length &&
         s.height == t.height && s.keepLevel == t.keepLevel && a.px == b.px && a.py == b.py &&
         a.curves == b.curves && a.scale == b.scale && a.tied == b.tied && Same(a.leader, b.leader);
}
bool Same(const std::vector<LineSegment>& a, const std::vector<LineSegment>& b);
template <class T>
bool SameAll(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](const T& x, const T& y) { return Same(x, y); });
}
bool Same(const std::vector<LineSegment>& a, const std::vector<LineSegment>& b) {
  return SameAll(a, b);
}
bool Same(const PlacementRoom& a, const PlacementRoom& b) {
  return a.xl == b.xl && a.yb == b.yb && a.xr == b.xr && a.yt == b.yt && a.w == b.w && a.h == b.h &&
         a.marginPixels == b.marginPixels && a.reachPixels == b.reachPixels &&
         a.leaderPixels == b.leaderPixels && SameAll(a.taken, b.taken);
}

// The last chart's marks as asked for and as placed: a chart drawn again
// as it was (a dialog drawn as it opens and again at its first expose)
// takes them from here.
struct LastMarks {
  bool made = false;
  std::vector<CurveMark> asked, placedMarks;
  std::vector<std::vector<LineSegment>> curves;
  PlacementRoom room;
  double gap = 0.0;
  std::vector<double> scales;
  std::vector<bool> placed;
};

thread_local LastMarks last;

}  // namespace

void ForgetLastCurveMarks() { last = LastMarks{}; }

std::vector<bool> PlaceCurveMarks(std::vector<CurveMark>& marks,
                                  const std::vector<std::vector<LineSegment>>& curves,
                                  const PlacementRoom& room, double textGapPixels,
                                  const std::vector<double>& scales) {
  if (last.made && last.gap == textGapPixels && last.scales == scales && Same(last.room, room) &&
      SameAll(last.asked, marks) && SameAll(last.curves, curves)) {
    marks = last.placedMarks;
    return last.placed;
  }
  last.made = false;
  last.asked = marks;
  const std::vector<bool> placed =
      PlaceCurveMarksAfresh(marks, curves, room, textGapPixels, scales);
  last.curves = curves;
  last.room = room;
  last.gap = textGapPixels;
  last.scales = scales;
  last.placedMarks = marks;
  last.placed = placed;
  last.made = true;
  return placed;
}

namespace {

std::vector<bool> PlaceCurveMarksAfresh(std::vector<CurveMark>& marks,
                                        const std::vector<std::vector<LineSegment>>& curves,
                                        const PlacementRoom& room, double textGapPixels,
                                        const std::vector<double>& scales) {
  std::vector<bool> placed(marks.size(), false);
  if (room.w <= 0 || room.h <= 0) return placed;
  const double ux = (room.xr - room.xl) / room.w, uy = (room.yt - room.yb) / room.h;
  if (ux == 0.0 || uy == 0.0) return placed;
  // Everything in pixels from the window's corner (xl, yb).
  const auto px = [&](double x) { return (x - room.xl) / ux; };
  const auto py = [&](double y) { return (y - room.yb) / uy; };
  // Every curve's segments in one list, each with its curve, and found by
  // where it lies.
  std::vector<LineSegment> lines;
  std::vector<std::size_t> curveOf;
  BoxGrid lineCells(room.w, room.h, kMarkCellPixels);
  LineRaster raster(room.w, room.h);
  for (std::size_t c = 0; c < curves.size(); ++c)
    for (const LineSegment& s : curves[c]) {
      lines.push_back({px(s.x1), py(s.y1), px(s.x2), py(s.y2)});
      curveOf.push_back(c);
      const LineSegment& l = lines.back();
      lineCells.Add(l.x1, l.y1, l.x2, l.y2);
      raster.Add(l);
    }
  const double margin = room.marginPixels;
  std::vector<TextBox> kept;  // with the gap round them
  BoxGrid keptCells(room.w, room.h, kMarkCellPixels);
  const auto keep = [&](const TextBox& b) {
    kept.push_back(b);
    keptCells.Add(b.x1, b.y1, b.x2, b.y2);
    raster.AddBox(b, margin);
  };
  for (const TextBox& k : room.taken) {
    const double x1 = px(k.x1), x2 = px(k.x2), y1 = py(k.y1), y2 = py(k.y2);
    keep({std::min(x1, x2) - textGapPixels, std::min(y1, y2) - textGapPixels,
          std::max(x1, x2) + textGapPixels, std::max(y1, y2) + textGapPixels});
  }
  // The texts beyond the window's edges (a frame's numbers and titles) are
  // a blank away too.
  const double edge = std::max(margin, textGapPixels);
  // Whether box b meets a kept box.
  const auto onKept = [&](const TextBox& b) {
    return !keptCells.ForEachNear(b.x1, b.y1, b.x2, b.y2, [&](int k) {
      return BoxesApart(b, kept[static_cast<std::size_t>(k)]);
    });
  };
  // The spots of a w x h box round (pxp, pyp) within `reach`, nearest
  // first; rows whose box leaves the window and runs of a row that leave it
  // or meet a kept box are passed over at once (by the spot's own test).
  const double step = std::max(1.0, std::max(room.w, room.h) / 500.0);
  // With `counts`, only the lines it marks are in the way; with `blocks`,
  // what its leader must not pass; with `nearer`, the other curves' lines
  // the way to its box must not pass.
  // The spans of the rows rowsLeft last looked at, and for which walk.
  std::vector<SpotRun> rowSpans;
  std::array<double, 5> spansOf{};
  const auto spotsRound = [&](double pxp, double pyp, double w, double h, double reach,
                              const std::vector<char>* counts,
                              const std::vector<LeaderBlock>* blocks,
                              const std::vector<LeaderBlock>* nearer,
                              const std::vector<LineSegment>* moreLines, std::vector<char> rows) {
    const MarkRowFrame frame{pxp, pyp, w, h, step, room.w, room.h, edge, margin};
    const MarkObstacles near{kept,   keptCells, lines,     lineCells, counts,
                             blocks, nearer,    moreLines, &raster};
    // The rows every rule passes over whole are left out of the walk.
    const bool same = spansOf == std::array<double, 5>{pxp, pyp, w, h, reach};
    RowsLeftBy(frame, reach, near, rows, same ? &rowSpans : nullptr);
    return MarkSpots(
        pxp, pyp, w, h, reach, step,
        [frame, near](int k, int lo, int hi) { return MarkRowRuledOut(frame, k, lo, hi, near); },
        &rows);
  };
  // Of each row of the spots round a point, whether a line leaves it a spot
  // that might do; none where lines run through every box round the point
  // (among many curves mostly so).
  const auto rowsLeft = [&](double pxp, double pyp, double w, double h, double reach) {
    spansOf = {pxp, pyp, w, h, reach};
    return RowsLinesLeave({pxp, pyp, w, h, step, room.w, room.h, edge, margin}, reach, raster,
                          &rowSpans);
  };
  const auto none = [](const std::vector<char>& rows) {
    return !rows.empty() && std::none_of(rows.begin(), rows.end(), [](char r) { return r != 0; });
  };
  // Of each segment, whether it is near the mark tried and another curve's.
  std::vector<char> nearNow(lines.size(), 0), otherNow(lines.size(), 0);
  std::vector<std::size_t> nearList;  // the lines marked in them
  std::vector<char> through(curves.size(), 0);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    CurveMark& m = marks[i];
    const double pxp = px(m.px), pyp = py(m.py);
    const auto own = [&](std::size_t c) {
      return std::find(m.curves.begin(), m.curves.end(), static_cast<int>(c)) != m.curves.end();
    };
    std::vector<LeaderBlock> othersAll;
    std::vector<double> othersNearest;
    bool othersMade = false, crowdLooked = false;
    double othersReach = 0.0;
    for (const double scale : scales) {
      const double w = std::fabs(m.text.length / ux) * scale,
                   h = std::fabs(m.text.height / uy) * scale;
      const double reach = 1.5 * h;
      const std::vector<char> rows = rowsLeft(pxp, pyp, w, h, reach);
      if (none(rows)) continue;
      // The lines near enough to matter, and which of them are another
      // curve's (a curve through the point is the point's own).
      const double span = w + h + reach + margin;
      for (std::size_t c = 0; c < curves.size(); ++c) through[c] = own(c);
      for (const std::size_t n : nearList) nearNow[n] = otherNow[n] = 0;
      nearList.clear();
      lineCells.ForEachNear(pxp - span, pyp - span, pxp + span, pyp + span, [&](int i) {
        const std::size_t n = static_cast<std::size_t>(i);
        const LineSegment& s = lines[n];
        if (std::max(s.x1, s.x2) < pxp - span || std::min(s.x1, s.x2) > pxp + span ||
            std::max(s.y1, s.y2) < pyp - span || std::min(s.y1, s.y2) > pyp + span)
          return true;
        nearNow[n] = 1;
        nearList.push_back(n);
        // Bounds a pixel off (by far more than rounding) keep the line
        // further than half a pixel from the point.
        const double gap = BoundsGap(s, {pxp, pyp, pxp, pyp});
        if (!through[curveOf[n]] && !(gap > 1.0) && PointToSegment(s, pxp, pyp) <= 0.5)
          through[curveOf[n]] = 1;
        return true;
      });
      for (const std::size_t n : nearList) otherNow[n] = !through[curveOf[n]];
      // Another curve within a pixel of the point (by far more than
      // rounding) is within a pixel more than the point of every box, at
      // every size: no spot beside the point can do.
      // (The same at every size: such a curve is near at each.)
      if (!crowdLooked) {
        crowdLooked = true;
        if (std::any_of(nearList.begin(), nearList.end(), [&](std::size_t n) {
              const LineSegment& s = lines[n];
              const double gap = BoundsGap(s, {pxp, pyp, pxp, pyp});
              return otherNow[n] && !(gap > 1.0) && PointToSegment(s, pxp, pyp) <= 1.0 - 1e-6;
            }))
          break;
      }
      // Rows are passed over where the way from the point to the box runs
      // past another curve. The lines near the point are the same at every
      // size (a smaller one's are those nearer than its reach), so they are
      // found once for the largest reach and cut for the others.
      if (!othersMade || othersReach < reach) {
        othersAll = OtherCurveBlocks(pxp, pyp, reach, lines, lineCells, otherNow, &othersNearest);
        othersMade = true, othersReach = reach;
      }
      const std::size_t within = static_cast<std::size_t>(
          std::upper_bound(othersNearest.begin(), othersNearest.end(), reach) -
          othersNearest.begin());
      const std::vector<LeaderBlock> others(
          othersAll.begin(), othersAll.begin() + static_cast<std::ptrdiff_t>(within));
      MarkSpots spots =
          spotsRound(pxp, pyp, w, h, reach, &nearNow, nullptr, &others, nullptr, rows);
      TextBox b;
      double d = 0.0;
      while (spots.Next(b, d)) {
        if (b.x1 < edge || b.y1 < edge || b.x2 > room.w - edge || b.y2 > room.h - edge) continue;
        const TextBox wide{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
        if (onKept(b)) continue;
        if (!lineCells.ForEachNear(wide.x1, wide.y1, wide.x2, wide.y2, [&](int n) {
              return !nearNow[static_cast<std::size_t>(n)] ||
                     !SegmentMeetsBox(wide, lines[static_cast<std::size_t>(n)]);
            }))
          continue;
        // Another curve as near as the point (and a pixel more) reaches
        // no further than that from the box.
        const double off = d + 1.0;
        if (!lineCells.ForEachNear(b.x1 - off, b.y1 - off, b.x2 + off, b.y2 + off, [&](int n) {
              if (!otherNow[static_cast<std::size_t>(n)]) return true;
              const LineSegment& s = lines[static_cast<std::size_t>(n)];
              // Bounds further off than that, across or up (by far more
              // than rounding), keep the whole line further off.
              const double gap = BoundsGap(s, b);
              if (gap > off + 1e-9 * (1.0 + room.w + room.h + off)) return true;
              return !(BoxToSegment(b, s) <= d + 1.0);
            }))
          continue;
        // The anchor of the text (its own alignment, mid-height) in the
        // caller's units.
        const double left = std::min(b.x1 * ux, b.x2 * ux) + room.xl;
        const double mid = (0.5 * (b.y1 + b.y2)) * uy + room.yb;
        const double run = m.text.length * scale;
        m.text.x = left + run * (m.text.align == 0 ? 0.0 : m.text.align == 1 ? 0.5 : 1.0);
        m.text.y = mid;
        m.scale = scale;
        placed[i] = true;
        keep({b.x1 - textGapPixels, b.y1 - textGapPixels, b.x2 + textGapPixels,
              b.y2 + textGapPixels});
        break;
      }
      if (placed[i]) break;
    }
  }
  // Last: a short leader to a clear spot a little further off, for the
  // marks that found none, at the largest size that finds one.
  std::vector<LineSegment> leaders;
  for (std::size_t i = 0; i < marks.size() && room.leaderPixels > 0.0; ++i) {
    if (placed[i]) continue;
    CurveMark& m = marks[i];
    const double pxp = px(m.px), pyp = py(m.py);
    for (const double scale : scales) {
      const double w = std::fabs(m.text.length / ux) * scale,
                   h = std::fabs(m.text.height / uy) * scale;
      // A point inside a box kept before (by more than rounding) has no
      // spot: the leader would start on that box, or the box would.
      constexpr double kInside = 1e-3;
      if (std::any_of(kept.begin(), kept.end(), [&](const TextBox& k) {
            return pxp > std::min(k.x1, k.x2) + kInside && pxp < std::max(k.x1, k.x2) - kInside &&
                   pyp > std::min(k.y1, k.y2) + kInside && pyp < std::max(k.y1, k.y2) - kInside;
          }))
        break;
      // Rows are passed over where the leader would surely run into a
      // mark or leader kept before.
      const std::vector<LeaderBlock> blocks =
          LeaderBlocks(pxp, pyp, room.leaderPixels, kept, leaders);
      // Past where the marks and leaders kept close every way from the
      // point to a box's middle (inside the window by its half), none can
      // do.
      const double fan =
          BlockedBeyond(pxp, pyp, blocks, edge + 0.5 * w - 1e-6, edge + 0.5 * h - 1e-6,
                        room.w - edge - 0.5 * w + 1e-6, room.h - edge - 0.5 * h + 1e-6);
      const double reach = std::min(room.leaderPixels, fan);
      const std::vector<char> rows = rowsLeft(pxp, pyp, w, h, reach);
      if (none(rows)) continue;
      MarkSpots spots =
          spotsRound(pxp, pyp, w, h, reach, nullptr, &blocks, nullptr, &leaders, rows);
      TextBox b;
      double d = 0.0;
      while (spots.Next(b, d)) {
        if (b.x1 < edge || b.y1 < edge || b.x2 > room.w - edge || b.y2 > room.h - edge) continue;
        const TextBox wide{b.x1 - margin, b.y1 - margin, b.x2 + margin, b.y2 + margin};
        if (onKept(b)) continue;
        if (!lineCells.ForEachNear(wide.x1, wide.y1, wide.x2, wide.y2, [&](int n) {
              return !SegmentMeetsBox(wide, lines[static_cast<std::size_t>(n)]);
            }))
          continue;
        if (std::any_of(leaders.begin(), leaders.end(),
                        [&](const LineSegment& s) { return SegmentMeetsBox(wide, s); }))
          continue;
        // From the point towards the box's middle, ended at its edge.
        const double dx = 0.5 * (b.x1 + b.x2) - pxp, dy = 0.5 * (b.y1 + b.y2) - pyp;
        double t0 = 1.0, t1 = 1.0;
        if (!SegmentInsideBox(pxp, pyp, dx, dy, GapBox{b.x1, b.y1, b.x2, b.y2}, t0, t1)) continue;
        const LineSegment leader{pxp, pyp, pxp + t0 * dx, pyp + t0 * dy};
        if (std::any_of(kept.begin(), kept.end(),
                        [&](const TextBox& k) { return SegmentMeetsBox(k, leader); }))
          continue;
        if (std::any_of(leaders.begin(), leaders.end(),
                        [&](const LineSegment& s) { return SegmentsCross(s, leader); }))
          continue;
        leaders.push_back(leader);
        raster.Add(leader);
        const double left = std::min(b.x1 * ux, b.x2 * ux) + room.xl;
        const double run = m.text.length * scale;
        m.text.x = left + run * (m.text.align == 0 ? 0.0 : m.text.align == 1 ? 0.5 : 1.0);
        m.text.y = (0.5 * (b.y1 + b.y2)) * uy + room.yb;
        m.scale = scale;
        m.tied = true;
        m.leader = {leader.x1 * ux + room.xl, leader.y1 * uy + room.yb, leader.x2 * ux + room.xl,
                    leader.y2 * uy + room.yb};
        placed[i] = true;
        keep({b.x1 - textGapPixels, b.y1 - textGapPixels, b.x2 + textGapPixels,
              b.y2 + textGapPixels});
        break;
      }
      if (placed[i]) break;
    }
  }
  return placed;
}

}  // namespace

bool LeaderToPoint(const TextBox& box, double px, double py, const PlacementRoom& room,
                   double nearPixels, LineSegment& leader) {
  if (room.w <= 0 || room.h <= 0) return false;
  const double ux = std::fabs((room.xr - room.xl) / room.w);
  const double uy = std::fabs((room.yt - room.yb) / room.h);
  if (ux <= 0.0 || uy <= 0.0) return false;
  const double qx = std::clamp(px, std::min(box.x1, box.x2), std::max(box.x1, box.x2));
  const double qy = std::clamp(py, std::min(box.y1, box.y2), std::max(box.y1, box.y2));
  if (std::hypot((qx - px) / ux, (qy - py) / uy) <= nearPixels) return false;
  // Aimed at the text's middle, so that it never runs along the text's
  // edge (or a frame the text stands by), and ended where it meets the box.
  const double dx = 0.5 * (box.x1 + box.x2) - px, dy = 0.5 * (box.y1 + box.y2) - py;
  double t0 = 1.0, t1 = 1.0;
  if (!SegmentInsideBox(px, py, dx, dy, GapBox{box.x1, box.y1, box.x2, box.y2}, t0, t1))
    return false;
  leader = {px, py, px + t0 * dx, py + t0 * dy};
  return true;
}

}  // namespace quelmar
