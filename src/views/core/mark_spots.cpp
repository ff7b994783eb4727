#include "views/core/mark_spots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace quelmar {

namespace {}  // namespace

double PointToBox(const TextBox& b, double x, double y) {
  const double dx = std::max({b.x1 - x, 0.0, x - b.x2});
  const double dy = std::max({b.y1 - y, 0.0, y - b.y2});
  return std::hypot(dx, dy);
}

MarkSpots::MarkSpots(double px, double py, double w, double h, double reach, double step,
                     std::function<std::vector<SpotRun>(int, int, int)> ruledOut,
                     const std::vector<char>* rows)
    : px_(px), py_(py), w_(w), h_(h), reach_(reach), step_(step), ruledOut_(std::move(ruledOut)) {
  const double nx = std::ceil((w + reach) / step), ny = std::ceil((h + reach) / step);
  // A grid too big to walk (not a number, a mark without size) has no spot
  // that the search could ever reach.
  if (!(nx >= 0.0 && nx < 1e7 && ny >= 0.0 && ny < 1e7)) return;
  nx_ = static_cast<int>(nx);
  ny_ = static_cast<int>(ny);
  rows_.resize(static_cast<std::size_t>(2 * ny_ + 1));
  // Along a row the distance falls to the spot whose box is nearest the
  // point across (j = 0 for a box of no negative width) and grows beyond;
  // each row joins the walk at that spot's distance.
  int pivot = 0;
  if (!(w >= 0.0)) {
    double best = Distance(-nx_, 0);
    for (int j = -nx_; j <= nx_; ++j)
      if (Distance(j, 0) < best) best = Distance(j, 0), pivot = j;
  }
  const bool sized = rows && rows->size() == rows_.size();
  for (int k = -ny_; k <= ny_; ++k) {
    if (sized && !(*rows)[static_cast<std::size_t>(k + ny_)]) continue;
    Row& row = rows_[static_cast<std::size_t>(k + ny_)];
    row.left = pivot - 1;
    row.right = pivot;
    const double d = Distance(pivot, k);
    if (d <= reach_) walk_.push({d, kSpotRowStart, k});
  }
}

TextBox MarkSpots::Box(int j, int k) const { return BoxAt(px_, py_, w_, h_, step_, j, k); }

int MarkSpots::FreeFrom(const Row& row, int j, int way) const {
  while (j >= -nx_ && j <= nx_) {
    // The run that holds j, if any: the last that starts at or before it.
    const auto after = std::upper_bound(row.out.begin(), row.out.end(), j,
                                        [](int v, const SpotRun& r) { return v < r.from; });
    if (after == row.out.begin() || std::prev(after)->to < j) return j;
    j = way > 0 ? std::prev(after)->to + 1 : std::prev(after)->from - 1;
  }
  return j;
}

void MarkSpots::Open(int k) {
  Row& row = rows_[static_cast<std::size_t>(k + ny_)];
  // Only the spots within reach are asked about: those from the pivot out
  // each way while the distance stays within it.
  const int pivot = row.right;
  const auto within = [&](int j) { return Distance(j, k) <= reach_; };
  // Where the sums put the ends (the box up to `reach` off, across what
  // that leaves), looked at a few steps either way before halving.
  const double y1 = py_ + k * step_;
  const double up = std::max({y1 - py_, 0.0, py_ - (y1 + h_)});
  const double across = std::sqrt(std::max(0.0, reach_ * reach_ - up * up));
  const auto turn = [&](int a, int b, double guess, bool inFirst) {
    // The first of a..b (within on the pivot's side) past which `within`
    // changes; a + 1 .. b + 1 read the other way.
    const auto in = [&](int j) { return within(j) == inFirst; };
    // in(j) holds from the start up to the turn (inFirst: left end false).
    int g = static_cast<int>(std::clamp(std::isfinite(guess) ? guess : a, 1.0 * a, 1.0 * b));
    for (int n = 0; n < 4; ++n) {
      if (!in(g)) {
        if (g == a || in(g - 1)) return g;
        --g;
      } else {
        if (g == b) return b + 1;
        ++g;
      }
    }
    int from = a, to = b + 1;
    while (from < to) {
      const int m = from + (to - from) / 2;
      if (!in(m))
        to = m;
      else
        from = m + 1;
    }
    return from;
  };
  // The first within reach on the left (out of reach up to it), and the
  // last on the right (within reach up to the one after it).
  const int lo = turn(-nx_, pivot, std::ceil((-across - w_) / step_), false);
  const int from = turn(pivot, nx_, std::floor(across / step_) + 1.0, true) - 1;
  std::vector<SpotRun> out = ruledOut_(k, lo, from);
  for (SpotRun& r : out) r = {std::max(r.from, -nx_), std::min(r.to, nx_)};
  out.erase(std::remove_if(out.begin(), out.end(), [](const SpotRun& r) { return r.from > r.to; }),
            out.end());
  std::sort(out.begin(), out.end(),
            [](const SpotRun& a, const SpotRun& b) { return a.from < b.from; });
  for (const SpotRun& r : out)
    if (!row.out.empty() && r.from <= row.out.back().to + 1)
      row.out.back().to = std::max(row.out.back().to, r.to);
    else
      row.out.push_back(r);
  PushNext(k);
}

// Offers the row's nearest spot not yet offered. Left of the point the
// spots grow nearer going right, so of a run as near as each other the
// leftmost (first in the order) is found by looking further left.
void MarkSpots::PushNext(int k) {
  Row& row = rows_[static_cast<std::size_t>(k + ny_)];
  if (row.inGroup < row.group.size()) {
    const int j = row.group[row.inGroup];
    walk_.push({Distance(j, k), j, k});
    return;
  }
  row.group.clear();
  row.inGroup = 0;
  row.left = FreeFrom(row, row.left, -1);
  row.right = FreeFrom(row, row.right, 1);
  const bool hasLeft = row.left >= -nx_;
  const bool hasRight = row.right <= nx_;
  const double dl = hasLeft ? Distance(row.left, k) : 0.0;
  const double dr = hasRight ? Distance(row.right, k) : 0.0;
  const bool leftIn = hasLeft && dl <= reach_, rightIn = hasRight && dr <= reach_;
  if (!leftIn) row.left = -nx_ - 1;  // further out is further off
  if (!rightIn) row.right = nx_ + 1;
  if (leftIn && (!rightIn || dl <= dr)) {
    int j = row.left;
    do {
      row.group.push_back(j);
      j = FreeFrom(row, j - 1, -1);
    } while (j >= -nx_ && Distance(j, k) == dl);
    row.left = j;
    std::reverse(row.group.begin(), row.group.end());
    walk_.push({dl, row.group.front(), k});
  } else if (rightIn) {
    walk_.push({dr, row.right, k});
  }
}

bool MarkSpots::Next(TextBox& box, double& d) {
  SpotWalkEntry e;
  const auto open = [this](int row) { Open(row); };
  if (!TakeNearestSpot(walk_, open, e)) return false;
  Row& row = rows_[static_cast<std::size_t>(e.k + ny_)];
  if (row.inGroup < row.group.size())
    ++row.inGroup;
  else
    row.right = e.j + 1;
  PushNext(e.k);
  box = Box(e.j, e.k);
  d = e.d;
  return true;
}

}  // namespace quelmar
