#pragma once
// Items of a window (line segments, boxes) by the cells of a coarse grid
// their bounding boxes reach into, so that a box tried somewhere asks only
// after the items near it. The cells are found with room to spare for
// rounding: an item is offered wherever an exact test could find it
// touching; the caller's own test decides.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace quelmar {

class BoxGrid {
 public:
  // The window 0..w x 0..h (in its own units, pixels) in cells of `cell`.
  BoxGrid(double w, double h, double cell);
  // The next item, its bounding box x1..x2, y1..y2 (either way); one with a
  // coordinate that is not a finite number counts as reaching everywhere.
  void Add(double x1, double y1, double x2, double y2);
  // Calls near(i) once for each item whose box may reach into x1..x2,
  // y1..y2 (x1 <= x2, y1 <= y2), until near returns false; false when it
  // did.
  template <class Near>
  bool ForEachNear(double x1, double y1, double x2, double y2, const Near& near) {
    if (!(x1 <= x2) || !(y1 <= y2)) {  // not numbers: every item
      for (int i = 0; i < static_cast<int>(seen_.size()); ++i)
        if (!near(i)) return false;
      return true;
    }
    for (const int i : everywhere_)
      if (!near(i)) return false;
    const double pad = Slack(x1, y1, x2, y2);
    const int c0 = Col(x1 - pad), c1 = Col(x2 + pad), r0 = Row(y1 - pad), r1 = Row(y2 + pad);
    ++stamp_;
    for (int r = r0; r <= r1; ++r)
      for (int c = std::max(c0, rowFirst_[static_cast<std::size_t>(r)]),
               last = std::min(c1, rowLast_[static_cast<std::size_t>(r)]);
           c <= last; ++c)
        for (const int i : cells_[static_cast<std::size_t>(r * cols_ + c)]) {
          if (seen_[static_cast<std::size_t>(i)] == stamp_) continue;
          seen_[static_cast<std::size_t>(i)] = stamp_;
          if (!near(i)) return false;
        }
    return true;
  }

 private:
  static double Slack(double x1, double y1, double x2, double y2);
  int Col(double x) const;
  int Row(double y) const;

  double cell_;
  int cols_ = 1, rows_ = 1;
  std::vector<std::vector<int>> cells_;
  // Of each row of cells, the first and last that hold an item (a
  // window's few kept boxes leave most rows empty).
  std::vector<int> rowFirst_, rowLast_;
  std::vector<int> everywhere_;
  std::vector<std::uint64_t> seen_;  // of each item, the query that last offered it
  std::uint64_t stamp_ = 0;
};

}  // namespace quelmar
