#include "views/core/nearest_spots.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace quelmar {

namespace {}  // namespace

NearestSpots::NearestSpots(double step, int nx, int ny, double reach, bool onlyRow0,
                           std::function<std::vector<SpotRun>(int)> ruledOut)
    : step_(step),
      reach_(reach),
      nx_(std::max(nx, 0)),
      ny_(std::max(ny, 0)),
      onlyRow0_(onlyRow0),
      ruledOut_(std::move(ruledOut)),
      rows_(static_cast<std::size_t>(2 * ny_ + 1)) {
  Restart();
}

// The order of the walk rests on this very expression (a spot further
// along a row is never nearer).
double NearestSpots::Distance(int j, int k) const { return std::hypot(step_ * j, step_ * k); }

void NearestSpots::Restart() {
  walk_ = {};
  for (Row& row : rows_)
    if (row.opened) FirstOnEachSide(row);
  if (Distance(0, 0) <= reach_) walk_.push({Distance(0, 0), kSpotRowStart, 0});
}

void NearestSpots::FirstOnEachSide(Row& row) {
  // Right: the first free spot at j >= 0; left: the last at j <= -1.
  row.right = row.free.size();
  row.left = row.free.size();
  for (std::size_t i = 0; i < row.free.size(); ++i)
    if (row.free[i].to >= 0) {
      row.right = i;
      row.rightJ = std::max(row.free[i].from, 0);
      break;
    }
  for (std::size_t i = row.free.size(); i-- > 0;)
    if (row.free[i].from <= -1) {
      row.left = i;
      row.leftJ = std::min(row.free[i].to, -1);
      break;
    }
}

void NearestSpots::Open(int k) {
  Row& row = rows_[static_cast<std::size_t>(k + ny_)];
  if (!row.opened) {
    std::vector<SpotRun> out = ruledOut_(k);
    std::sort(out.begin(), out.end(),
              [](const SpotRun& a, const SpotRun& b) { return a.from < b.from; });
    int next = -nx_;  // the first spot not yet ruled out or freed
    for (const SpotRun& r : out) {
      if (r.to < next || r.from > r.to) continue;
      if (r.from > next) row.free.push_back({next, std::min(r.from - 1, nx_)});
      next = std::max(next, r.to == INT_MAX ? INT_MAX : r.to + 1);
      if (next > nx_) break;
    }
    if (next <= nx_) row.free.push_back({next, nx_});
    row.opened = true;
    FirstOnEachSide(row);
  }
  PushNext(k);
  // The rows next outwards, each keyed by its nearest spot (the one on
  // the point's column); further rows are further still.
  if (onlyRow0_) return;
  for (const int next : {k - 1, k + 1}) {
    if (next == 0 || std::abs(next) < std::abs(k) || std::abs(next) > ny_) continue;
    if (k != 0 && (next > 0) != (k > 0)) continue;
    if (Distance(0, next) <= reach_) walk_.push({Distance(0, next), kSpotRowStart, next});
  }
}

// Offers the row's nearest spot not yet offered; of two as near, the one
// on the left (the smaller j) first.
void NearestSpots::PushNext(int k) {
  Row& row = rows_[static_cast<std::size_t>(k + ny_)];
  const bool hasRight = row.right < row.free.size() && Distance(row.rightJ, k) <= reach_;
  const bool hasLeft = row.left < row.free.size() && Distance(row.leftJ, k) <= reach_;
  if (!hasRight) row.right = row.free.size();
  if (!hasLeft) row.left = row.free.size();
  if (hasLeft && (!hasRight || -row.leftJ <= row.rightJ))
    walk_.push({Distance(row.leftJ, k), row.leftJ, k});
  else if (hasRight)
    walk_.push({Distance(row.rightJ, k), row.rightJ, k});
}

bool NearestSpots::Next(int& j, int& k) {
  SpotWalkEntry e;
  const auto open = [this](int row) { Open(row); };
  if (!TakeNearestSpot(walk_, open, e)) return false;
  Row& row = rows_[static_cast<std::size_t>(e.k + ny_)];
  if (e.j < 0) {
    if (row.leftJ > row.free[row.left].from) {
      --row.leftJ;
    } else if (row.left == 0) {
      row.left = row.free.size();
    } else {
      --row.left;
      row.leftJ = row.free[row.left].to;
    }
  } else {
    if (row.rightJ < row.free[row.right].to) {
      ++row.rightJ;
    } else {
      ++row.right;
      if (row.right < row.free.size()) row.rightJ = row.free[row.right].from;
    }
  }
  PushNext(e.k);
  j = e.j;
  k = e.k;
  return true;
}

}  // namespace quelmar
