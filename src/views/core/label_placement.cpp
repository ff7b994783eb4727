#include "views/core/label_placement.h"

#include "views/core/line_gaps.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quelmar {

bool SegmentMeetsBox(const TextBox& b, const LineSegment& s) {
  double t0 = 0.0, t1 = 0.0;
  return SegmentInsideBox(s.x1, s.y1, s.x2 - s.x1, s.y2 - s.y1, GapBox{b.x1, b.y1, b.x2, b.y2}, t0,
                          t1);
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
  std::vector<TextBox> kept = room.taken;
  std::vector<LineSegment> leaders;  // of the texts kept away from their anchors
  const auto widened = [&](const TextBox& k) {
    return TextBox{k.x1 - mx, k.y1 - my, k.x2 + mx, k.y2 + my};
  };
  // Whether text t, its anchor at (t.x, t.y), may stand with its anchor at
  // (ax, ay); `leader` is then its leader, if it needs one.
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
  // Spots round the anchor nearest first, in half-pixel steps (coarser on a
  // big target, a page, to bound the search).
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
      // A spot whose leader would pass under another text is taken only
      // when there is no other: a text apart from the rest reads better
      // than one run into another.
      for (const bool leaderClear : {true, false}) {
        if (placed[i] || (!leaderClear && room.leaderPixels <= 0.0)) break;
        for (const auto& [d, jk] : spots) {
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
