#pragma once
// Where the texts of a drawing go so that none is crossed by a line or
// runs into another text: each stays at its own spot where that is clear,
// else moves to the nearest clear spot (nearest on the device). Used by the
// dialog sketches, the multiple-load-case chart's min/max marks and the 3D
// results labels. Plain geometry, in the units of the caller's window.
#include <vector>

namespace quelmar {

struct TextBox {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

struct LineSegment {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};

// Whether the segment meets the box (clipped to it, something is left).
bool SegmentMeetsBox(const TextBox& box, const LineSegment& segment);
// How far apart the segment's bounds and the box stand, across or up,
// whichever is more (not above zero where they overlap both ways): no
// point of the segment is nearer the box than that.
double BoundsGap(const LineSegment& s, const TextBox& b);
// Whether two boxes share no area (touching edges are apart).
bool BoxesApart(const TextBox& a, const TextBox& b);

// A measured text at its anchor.
struct PlacedText {
  double x = 0.0, y = 0.0;  // the anchor, mid-height
  int align = 0;            // 0: starts at the anchor, 1: centred on it, 2: ends at it
  double length = 0.0, height = 0.0;
  // A movable text that must stay level with its anchor (a value that
  // stands beside its own row) moves only sideways.
  bool keepLevel = false;

  // The text's box with its anchor at (ax, ay), widened by mx and my a side.
  TextBox At(double ax, double ay, double mx = 0.0, double my = 0.0) const;
};

// The window xl..xr, yb..yt that is w x h pixels on the device.
struct PlacementRoom {
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  int w = 0, h = 0;
  // Paper kept between a text and what it must not touch, in pixels.
  double marginPixels = 0.5;
  // How far a text may move, in pixels; 0: anywhere in the window.
  double reachPixels = 0.0;
  // Boxes no text may meet (titles, a legend, texts placed before).
  std::vector<TextBox> taken;
  // A text moved further than this from its anchor, in pixels, is tied
  // back to it by a leader (see LeaderToPoint), and the leader must run
  // clear of every other text as the other leaders must run clear of it;
  // 0: no leaders.
  double leaderPixels = 0.0;
};

// Places the texts in order of importance: first every text whose own spot
// is clear of the window's edges, the lines, the taken boxes and the texts
// kept before it; then each other movable one at the nearest clear spot.
// Returns for each text whether it stands clear; a text that found no clear
// spot (or may not move) keeps its own and is not counted as in the way of
// later ones unless `keepUnclear` is set.
std::vector<bool> PlaceTexts(std::vector<PlacedText>& texts, const std::vector<LineSegment>& lines,
                             const PlacementRoom& room, const std::vector<bool>& movable = {},
                             bool keepUnclear = true);

// A mark of a curve's point (its largest or smallest value): it reads as
// that curve's only where it stands nearer to the point than to any other
// curve.
struct CurveMark {
  PlacedText text;            // on entry anchored at the point; on return where it stands
  double px = 0.0, py = 0.0;  // the point it marks
  std::vector<int> curves;    // the curves whose point it is (several may share one)
  double scale = 1.0;         // on return: the size it is written at, of its full size
  bool tied = false;          // on return: tied to its point by `leader`
  LineSegment leader;
};

// Places the marks one after the other, each at the spot nearest its point
// (within one and a half text heights of it) whose box keeps `room.marginPixels`
// from every curve, `textGapPixels` from the window's edges, every mark
// placed before and every taken box, and is nearer (by a pixel) to its
// own point than to any curve that is not its own (a curve through the
// point is its own). Where no such spot exists at full size the mark is
// tried at each smaller size of `scales` in turn; with `room.leaderPixels`
// set, a mark that still has no spot may stand further off (at the largest
// size of `scales` that finds one), its box within that many pixels of its
// point, tied to it by a leader that meets no other mark or leader. Returns
// whether each found a spot; the caller writes one that found none where
// it is tied to its curve otherwise (a chart's key), never leaves it out.
std::vector<bool> PlaceCurveMarks(std::vector<CurveMark>& marks,
                                  const std::vector<std::vector<LineSegment>>& curves,
                                  const PlacementRoom& room, double textGapPixels,
                                  const std::vector<double>& scales = {1.0});

// PlaceCurveMarks keeps the last chart's marks: a chart drawn again with
// the same curves, marks and window (as a dialog is drawn as it opens and
// again at its first expose) gets them without a search. This forgets
// them, so that the next chart is placed afresh (what a benchmark times).
void ForgetLastCurveMarks();

// The thin leader that ties a text moved off its point back to it: from
// the point (px, py) towards the middle of the text's box, up to the
// box's edge. None (false)
// while the box lies within `nearPixels` of the point, where the text
// still reads as the point's own.
bool LeaderToPoint(const TextBox& box, double px, double py, const PlacementRoom& room,
                   double nearPixels, LineSegment& leader);

}  // namespace quelmar
