#pragma once
// The boxes a curve's mark may stand in (see PlaceCurveMarks), nearest
// first, made as they are asked for: the w x h box of spot (j, k) has its
// lower-left corner at (px + step j, py + step k), |j| <= nx = ceil((w +
// reach) / step), |k| <= ny (the same with h), and stands at the distance from the point (px, py)
// to the box; the spots within `reach` come in the order of (distance, j, k), the order a stably
// sorted list of the grid's spots made j by j would give, ties included.
// The caller rules out at once the runs of a row where no spot can do.
// Along a row the distance never falls going away from the box's nearest
// spot (std::hypot grows with each side); the walk rests on that.
#include <functional>
#include <queue>
#include <vector>

#include "views/core/label_placement.h"
#include "views/core/nearest_spots.h"

namespace quelmar {

// The distance from (x, y) to the box, as the spots are ordered by it.
double PointToBox(const TextBox& b, double x, double y);

class MarkSpots {
 public:
  // `ruledOut(k, lo, hi)` gives the runs of row k, within lo..hi (the
  // row's spots within reach), where no spot can do; it is asked once a
  // row, when the walk first reaches it.
  // With `rows` (row k at k + ny, as the grid's), a row it leaves at 0
  // has no spot that can do and is passed over without asking.
  MarkSpots(double px, double py, double w, double h, double reach, double step,
            std::function<std::vector<SpotRun>(int, int, int)> ruledOut,
            const std::vector<char>* rows = nullptr);

  // The box of spot (j, k).
  static TextBox BoxAt(double px, double py, double w, double h, double step, int j, int k) {
    const double x1 = px + j * step, y1 = py + k * step;
    return {x1, y1, x1 + w, y1 + h};
  }

  // The next spot: its box and its distance; false when none is left.
  bool Next(TextBox& box, double& d);

 private:
  struct Row {
    std::vector<SpotRun> out;  // ruled out, in order, apart
    int left = -1, right = 0;  // the next spots not yet offered, each way
    std::vector<int> group;    // spots left of the point as near as each other, due in order
    std::size_t inGroup = 0;
  };

  TextBox Box(int j, int k) const;
  double Distance(int j, int k) const { return PointToBox(Box(j, k), px_, py_); }
  bool Free(const Row& row, int j) const;
  int FreeFrom(const Row& row, int j, int way) const;  // the first free spot from j on that way
  void Open(int k);
  void PushNext(int k);

  double px_, py_, w_, h_, reach_, step_;
  int nx_ = 0, ny_ = 0;
  std::function<std::vector<SpotRun>(int, int, int)> ruledOut_;
  std::vector<Row> rows_;  // row k at k + ny
  SpotWalk walk_;
};

}  // namespace quelmar
