/*
 * Files the number of an item under every grid cell its padded bounding box reaches, so that
 * ForEachNear visits just the cells around a query. Items are numbered from 0 in the order of Add,
 * and that number is what the caller's test receives. Coordinates outside the window fall into the
 * edge cells, for items and queries alike.
 */
#include "views/core/box_grid.h"

#include <algorithm>
#include <cmath>

namespace quelmar {

namespace {
constexpr int kMostCells = 256;  // a side
}  // namespace

BoxGrid::BoxGrid(double w, double h, double cell) : cell_(cell > 0.0 ? cell : 1.0) {
  const auto count = [&](double extent) {
    const double n = extent / cell_;
    return std::isfinite(n) && n > 0.0 ? std::clamp(static_cast<int>(n) + 1, 1, kMostCells) : 1;
  };
  cols_ = count(w);
  rows_ = count(h);
  // At the cap the cells are widened until they span the window again: 1000 wide in cells of 2
  // would need 501 columns, so 256 are kept and the cell grows to 1000 / 255, about 3.92.
  if (cols_ == kMostCells) cell_ = std::max(cell_, w / (kMostCells - 1));
  if (rows_ == kMostCells) cell_ = std::max(cell_, h / (kMostCells - 1));
  cells_.resize(static_cast<std::size_t>(cols_ * rows_));
  // An empty row starts with first past last, so the column loop of ForEachNear does not run for
  // it.
  rowFirst_.assign(static_cast<std::size_t>(rows_), cols_);
  rowLast_.assign(static_cast<std::size_t>(rows_), -1);
}

// Far beyond what rounding can move a clipped end or a distance at the
// size of the numbers.
double BoxGrid::Slack(double x1, double y1, double x2, double y2) {
  return 1e-6 * (1.0 + std::max({std::fabs(x1), std::fabs(x2), std::fabs(y1), std::fabs(y2)}));
}

int BoxGrid::Col(double x) const {
  const double q = x / cell_;
  // Written as a negation so that NaN also goes to column 0; the upper bound is tested before the
  // cast to keep it within int.
  if (!(q > 0.0)) return 0;
  return q >= cols_ - 1 ? cols_ - 1 : static_cast<int>(q);
}

int BoxGrid::Row(double y) const {
  const double q = y / cell_;
  if (!(q > 0.0)) return 0;
  return q >= rows_ - 1 ? rows_ - 1 : static_cast<int>(q);
}

void BoxGrid::Add(double x1, double y1, double x2, double y2) {
  const int i = static_cast<int>(seen_.size());
  // Stamp 0 matches no query, because ForEachNear raises stamp_ before comparing.
  seen_.push_back(0);
  if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2)) {
    everywhere_.push_back(i);
    return;
  }
  const double xa = std::min(x1, x2), xb = std::max(x1, x2);
  const double ya = std::min(y1, y2), yb = std::max(y1, y2);
  const double pad = Slack(xa, ya, xb, yb);
  const int c0 = Col(xa - pad), c1 = Col(xb + pad), r0 = Row(ya - pad), r1 = Row(yb + pad);
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) cells_[static_cast<std::size_t>(r * cols_ + c)].push_back(i);
    rowFirst_[static_cast<std::size_t>(r)] = std::min(rowFirst_[static_cast<std::size_t>(r)], c0);
    rowLast_[static_cast<std::size_t>(r)] = std::max(rowLast_[static_cast<std::size_t>(r)], c1);
  }
}

}  // namespace quelmar
