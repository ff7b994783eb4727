#pragma once
// The rows of spots a text may be moved to (see PlaceTexts) and what rules
// runs of them out at once: the window's edges, the boxes of the texts
// kept, the lines and the leaders, each looked at only by the rows of the
// window's height it reaches into.
#include <algorithm>
#include <vector>

#include "views/core/label_placement.h"
#include "views/core/nearest_spots.h"

namespace quelmar {

// Items of a window (boxes, lines) by the bands of its height they reach
// into, so that a row of spots asks only after those near it.
class BandIndex {
 public:
  BandIndex(double yb, double yt, double bandHeight);
  // The next item, reaching from y1 to y2 (either way) and `slack` beyond;
  // one whose reach is not a number counts as reaching everywhere.
  void Add(double y1, double y2, double slack = 0.0);
  // Calls near(i) once for each item that may reach into y1..y2, until
  // near returns false; false when it did.
  template <class Near>
  bool ForEachNear(double y1, double y2, const Near& near) const {
    for (const int i : everywhere_)
      if (!near(i)) return false;
    const int q0 = Band(std::min(y1, y2)), q1 = Band(std::max(y1, y2));
    if (q0 < 0 || q1 < 0) return true;
    for (int q = q0; q <= q1; ++q)
      for (const int i : bands_[static_cast<std::size_t>(q)])
        if (q == std::max(q0, first_[static_cast<std::size_t>(i)]) && !near(i)) return false;
    return true;
  }

 private:
  int Band(double y) const;  // -1 for not a number

  double yb_, height_;
  int count_;
  std::vector<std::vector<int>> bands_;
  std::vector<int> everywhere_;
  std::vector<int> first_;  // of each item, the first band it reaches into
};

// The window and the grid of spots a text is tried at, in the caller's
// units: spot j of row k stands step * j pixels across and step * k up
// from the anchor.
struct SpotFrame {
  double xl, xr, yb, yt;  // the window, in order
  double mx, my;          // the margin round a text
  double step, ux, uy;    // the grid's step in pixels, a pixel
  int nx;                 // spots -nx..nx of a row
};

// The slack of a line's reach along y: what rounding may add to it where
// the line is tested against a box, far beyond it at the size of the line's
// numbers.
double LineSlack(const LineSegment& s);

// What a text must keep clear of, with the index of each.
struct SpotObstacles {
  const std::vector<TextBox>& kept;
  const BandIndex& keptBands;
  const std::vector<LineSegment>& lines;
  const BandIndex& lineBands;
  const std::vector<LineSegment>& leaders;
  const BandIndex& leaderBands;
};

// The runs of spots of row k where text t surely cannot stand: where its
// box (with the margin) leaves the window or meets a kept box, found by the
// very comparisons the spot's own test makes, and where a line or a leader
// runs through the box by more than rounding could undo. The rest of the
// row is left to that test.
std::vector<SpotRun> RowRuledOut(const PlacedText& t, int k, const SpotFrame& frame,
                                 const SpotObstacles& near);

}  // namespace quelmar
