/*
 * Finds which of a set of boxes a block of text would meet, for a search that tries many
 * positions. The constructor keeps the boxes that overlap a vertical stretch and files them by
 * row; Across then marks those that overlap the block horizontally, and LastMeeting tests the
 * marked ones in the rows near the block. SurelyMeeting and Inside settle many heights without
 * that test. AcrossSweep keeps the same marks up to date as the block moves through a list of left
 * edges.
 */
#include "views/core/room_beside.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace quelmar {

RoomBeside::RoomBeside(const std::vector<GapBox>& others, double bottom, double top) {
  // The comparisons are strict, so a box that only touches the stretch is left out. The kept boxes
  // stay in the caller's order, which LastMeeting's answer depends on.
  for (const GapBox& other : others)
    if (std::max(other.y1, other.y2) > bottom && std::min(other.y1, other.y2) < top) {
      boxes_.push_back(other);
      left_.push_back(std::min(other.x1, other.x2));
      right_.push_back(std::max(other.x1, other.x2));
      bottom_.push_back(std::min(other.y1, other.y2));
      top_.push_back(std::max(other.y1, other.y2));
    }
  if (boxes_.empty()) return;
  // About a box a row over the stretch (a box reaching past it stands in
  // the end rows too).
  rows_ = static_cast<int>(std::clamp<std::size_t>(boxes_.size(), 1, 512));
  base_ = std::min(bottom, top);
  // A stretch of no height gets rows of height 1, so that Row never divides by zero.
  rowHeight_ = std::fabs(top - bottom) > 0.0 ? std::fabs(top - bottom) / rows_ : 1.0;
  // Counts are stored one place up, so the running sum turns them into row starts. With box A in
  // rows 0 and 1 and box B in row 1, the counts 0, 1, 2 become 0, 1, 3. The starts are copied to
  // rowStart_ first, because the filling loop then advances count as its write positions.
  std::vector<std::size_t> count(static_cast<std::size_t>(rows_) + 1, 0);
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    for (int r = Row(bottom_[i]); r <= Row(top_[i]); ++r) ++count[static_cast<std::size_t>(r) + 1];
  for (std::size_t r = 1; r < count.size(); ++r) count[r] += count[r - 1];
  rowStart_ = count;
  rowBoxes_.resize(count.back());
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    for (int r = Row(bottom_[i]); r <= Row(top_[i]); ++r)
      rowBoxes_[count[static_cast<std::size_t>(r)]++] = i;
}

int RoomBeside::Row(double y) const {
  const double r = std::floor((y - base_) / rowHeight_);
  // The bounds are tested on the double before the cast, since a value too large for an int must
  // not be converted.
  return r < 0.0 ? 0 : (r >= rows_ - 1 ? rows_ - 1 : static_cast<int>(r));
}

void RoomBeside::Across(double x1, double x2, double dx, BoxesAcross& across) const {
  // Only the marks set by the previous call are cleared, so a reused BoxesAcross must keep which
  // and in matched.
  for (std::size_t i : across.which) across.in[i] = 0;
  across.which.clear();
  across.in.resize(boxes_.size(), 0);
  across.count = 0;
  const double lo = std::min(x1, x2), hi = std::max(x1, x2);
  for (std::size_t i = 0; i < boxes_.size(); ++i)
    if (lo < right_[i] + dx && left_[i] < hi + dx) {
      across.which.push_back(i);
      across.in[i] = 1;
      ++across.count;
    }
}

const GapBox* RoomBeside::LastMeeting(double lo, double hi, double dy,
                                      const BoxesAcross& across) const {
  if (across.count == 0) return nullptr;
  const double a1 = std::min(lo, hi), a2 = std::max(lo, hi);
  // A row either side more than the stretch reaches: the rows only narrow
  // the search; the test itself is BoxesMeet's.
  const int first = std::max(0, Row(a1 - dy) - 1), last = std::min(rows_ - 1, Row(a2 + dy) + 1);
  const std::size_t none = boxes_.size();
  std::size_t found = none;
  for (std::size_t k = rowStart_[static_cast<std::size_t>(first)];
       k < rowStart_[static_cast<std::size_t>(last) + 1]; ++k) {
    const std::size_t i = rowBoxes_[k];
    // A box filed in several rows comes up more than once; keeping the highest index makes that
    // harmless and gives the last box in the caller's order.
    if (across.in[i] && bottom_[i] < a2 + dy && a1 < top_[i] + dy && (found == none || i > found))
      found = i;
  }
  return found < none ? &boxes_[found] : nullptr;
}

void RoomBeside::SurelyMeeting(double above, double below, double dy, double sure,
                               const BoxesAcross& across,
                               std::vector<std::pair<double, double>>& tops) const {
  tops.clear();
  // LastMeeting's test of a box against the stretch from top - below up to
  // top + above, solved for the top.
  for (std::size_t i : across.which) {
    // A box from 10 to 14 with above 1, below 5, dy 0 and sure 0.1 gives tops 9.1 to 18.9. The
    // margin sure keeps tops near the limits, where rounding could decide, out of the stretch.
    const double lo = bottom_[i] - above - dy + sure, hi = top_[i] + below + dy - sure;
    if (lo <= hi) tops.emplace_back(lo, hi);
  }
  Merge(tops);
}

void RoomBeside::Merge(std::vector<std::pair<double, double>>& stretches) {
  std::sort(stretches.begin(), stretches.end());
  std::size_t kept = 0;
  // Works in place, since kept never passes the element being read: (1,3), (2,5), (7,8) become
  // (1,5), (7,8).
  for (const auto& t : stretches)
    if (kept > 0 && t.first <= stretches[kept - 1].second)
      stretches[kept - 1].second = std::max(stretches[kept - 1].second, t.second);
    else
      stretches[kept++] = t;
  stretches.resize(kept);
}

bool RoomBeside::Inside(const std::vector<std::pair<double, double>>& tops, double top) {
  // Needs the stretches sorted and apart, as Merge leaves them; then only the last one starting at
  // or before top can hold it.
  const auto after =
      std::upper_bound(tops.begin(), tops.end(), top,
                       [](double y, const std::pair<double, double>& t) { return y < t.first; });
  return after != tops.begin() && top <= std::prev(after)->second;
}

namespace {

// A box's two random words (splitmix64).
unsigned long long Mixed(unsigned long long z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

AcrossSweep::AcrossSweep(const RoomBeside& room, const std::vector<double>& lefts, double pad,
                         double width, double dx) {
  across_.in.assign(room.Count(), 0);
  // As Across computes the block's edges and tests them.
  for (std::size_t i = 0; i < room.Count(); ++i) {
    const double l = room.Left(i), r = room.Right(i);
    // The lefts must ascend for these searches. With lefts 0, 10, 20, 30, width 5, no pad or dx
    // and a box from 12 to 18, the box enters at index 1 and leaves at index 2.
    const auto enters = std::partition_point(lefts.begin(), lefts.end(),
                                             [&](double x) { return !(l < x + width + pad + dx); });
    const auto leaves = std::partition_point(lefts.begin(), lefts.end(),
                                             [&](double x) { return x - pad < r + dx; });
    if (enters >= leaves) continue;
    events_.emplace_back(static_cast<std::size_t>(enters - lefts.begin()), i);
    if (leaves != lefts.end())
      events_.emplace_back(static_cast<std::size_t>(leaves - lefts.begin()), i);
  }
  std::sort(events_.begin(), events_.end());
}

bool AcrossSweep::MoveTo(std::size_t k) {
  // The first position counts as a change even when no box is across it. Later calls must not go
  // back to a smaller k, as passed events are not undone.
  bool changed = k == 0;
  for (; next_ < events_.size() && events_[next_].first <= k; ++next_) {
    const std::size_t i = events_[next_].second;
    // A box has at most two events, entering before leaving, so its current mark tells which one
    // this is.
    const int sign = across_.in[i] ? -1 : 1;
    across_.in[i] = sign > 0;
    across_.count = sign > 0 ? across_.count + 1 : across_.count - 1;
    // Unsigned sums wrap and can be undone exactly, so the key depends only on which boxes are
    // marked, not on the order they came in.
    const unsigned long long a = Mixed(2 * i), b = Mixed(2 * i + 1);
    key_.first = sign > 0 ? key_.first + a : key_.first - a;
    key_.second = sign > 0 ? key_.second + b : key_.second - b;
    changed = true;
  }
  return changed;
}

}  // namespace quelmar
