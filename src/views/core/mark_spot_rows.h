#pragma once
// What rules out at once runs of a row of the spots a curve's mark is
// tried at (see PlaceCurveMarks and MarkSpots): the window's edges, the
// boxes kept, and the lines that surely run through the mark's box.
#include <vector>

#include "views/core/box_grid.h"
#include "views/core/label_placement.h"
#include "views/core/line_raster.h"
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

// What leaders from a point cannot pass: a kept box or another leader that
// every ray from the point strictly between the directions (ax, ay) and
// (bx, by) (counter-clockwise, less than half a turn apart) runs through,
// where it stands within x1..x2, y1..y2 from the point and nearer than
// `farthest` (see LeaderBlocks).
// A leader's block also holds its line, through (ox, oy) along (lx, ly), the
// point on its side `side` (+1 or -1): a box wholly across that line is
// reached past it.
struct LeaderBlock {
  double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0, farthest = 0.0;
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  bool line = false;
  double ox = 0.0, oy = 0.0, lx = 0.0, ly = 0.0, side = 0.0;
};

// What a mark must keep clear of, with the index of each; with `counts`,
// only the lines it marks (by their numbers) are in the way. With
// `blocks`, the box's leader from the point to its middle must pass none;
// with `nearer`, the other curves' lines near the point: a box whose
// nearest point the way from the point to it passes one of them stands
// nearer to that curve than to its point (see OtherCurveBlocks).
struct MarkObstacles {
  const std::vector<TextBox>& kept;
  BoxGrid& keptCells;
  const std::vector<LineSegment>& lines;
  BoxGrid& lineCells;
  const std::vector<char>* counts;
  const std::vector<LeaderBlock>* blocks = nullptr;
  const std::vector<LeaderBlock>* nearer = nullptr;
  // Lines that count beside `lines` (the leaders kept before).
  const std::vector<LineSegment>* moreLines = nullptr;
  // Where set, the pixels the lines (and the kept boxes) surely cover:
  // the lines' runs of each row are taken from it alone (the same holds
  // of `counts`), and each spot left is looked at by its own test.
  LineRaster* raster = nullptr;
};

// The kept boxes and the leaders that a leader from (px, py), no longer
// than `reach`, would surely run into wherever it passes through them:
// each shrunk a little, so that a leader found passing through it meets it
// however its own test rounds.
std::vector<LeaderBlock> LeaderBlocks(double px, double py, double reach,
                                      const std::vector<TextBox>& kept,
                                      const std::vector<LineSegment>& leaders);

// The other curves' lines (those of `lines` marked in `others`) within
// `reach` of (px, py), as blocks of the way from the point to a box,
// nearest first.
// With `nearest`, the distance from the point to each block's line too.
std::vector<LeaderBlock> OtherCurveBlocks(double px, double py, double reach,
                                          const std::vector<LineSegment>& lines, BoxGrid& lineCells,
                                          const std::vector<char>& others,
                                          std::vector<double>* nearest = nullptr);

// How far off from (px, py) every way to a box is surely passed by one of
// the blocks: the least `farthest` whose blocks' directions, each strictly
// inside one, take in every direction from the point to the rectangle
// x1..x2, y1..y2 (where the ray's ends of the boxes that fit the window
// lie); infinity where they never do. A box further off than that cannot
// do, so the walk need not reach it.
double BlockedBeyond(double px, double py, const std::vector<LeaderBlock>& blocks, double x1,
                     double y1, double x2, double y2);

// Of each row k of a walk within `reach` of the point (|k| <= ny =
// ceil((h + reach) / step), as MarkSpots makes its grid; row k at k + ny),
// whether a spot of it within reach might do: one that keeps `edge` from
// the window's edges and whose box (with the margin) no line surely runs
// through. Empty where the grid is too big to look at or the box has no
// size: every row might then.
// With `spans`, the spots a..b of each row it looked at (a > b: none),
// for RowsLeftBy to take.
std::vector<char> RowsLinesLeave(const MarkRowFrame& f, double reach, LineRaster& raster,
                                 std::vector<SpotRun>* spans = nullptr);
// Of those rows, leaves at 0 also each whose every spot the rules of
// MarkRowRuledOut pass over: the walk need not open it.
void RowsLeftBy(const MarkRowFrame& f, double reach, const MarkObstacles& near,
                std::vector<char>& rows, const std::vector<SpotRun>* spans = nullptr);

// The runs of row k (j = lo..hi) where the box surely cannot stand: beyond
// the window's edges or on a kept box, by the very comparisons each spot's
// own test makes, and where a line runs through the box (with its margin)
// by more than rounding could undo; with `blocks` or `nearer`, where the
// way to the box would surely pass one. The rest is left to each spot's test.
std::vector<SpotRun> MarkRowRuledOut(const MarkRowFrame& f, int k, int lo, int hi,
                                     const MarkObstacles& near);

}  // namespace quelmar
