#pragma once
// What rules out at once runs of a row of the spots a curve's mark is
// tried at (see PlaceCurveMarks and MarkSpots): the window's edges, the
// boxes kept, and the lines that surely run through the mark's box.
#include <vector>

#include "views/core/box_grid.h"
#include "views/core/label_placement.h"
#include "views/core/nearest_spots.h"

namespace quelmar {

// The w x h box of spot (j, k) has its lower-left corner at (px + step j,
// py + step k), in pixels of a window w x h (`roomW` x `roomH`); it must
// keep `edge` from the window's edges and `margin` from every line.
struct MarkRowFrame {
  double px, py, w, h, step;
  int roomW, roomH;
  double edge, margin;
};

// What a mark must keep clear of, with the index of each; with `counts`,
// only the lines it marks (by their numbers) are in the way.
struct MarkObstacles {
  const std::vector<TextBox>& kept;
  BoxGrid& keptCells;
  const std::vector<LineSegment>& lines;
  BoxGrid& lineCells;
  const std::vector<char>* counts;
};

// The runs of row k (j = lo..hi) where the box surely cannot stand: beyond
// the window's edges or on a kept box, by the very comparisons each spot's
// own test makes, and where a line runs through the box (with its margin)
// by more than rounding could undo. The rest is left to each spot's test.
std::vector<SpotRun> MarkRowRuledOut(const MarkRowFrame& f, int k, int lo, int hi,
                                     const MarkObstacles& near);

}  // namespace quelmar
