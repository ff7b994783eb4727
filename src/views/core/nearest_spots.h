#pragma once
// The spots of a grid round a point, nearest first, made as they are asked
// for: spot (j, k) lies `step` * j across and `step` * k up from the point,
// |j| <= nx, |k| <= ny, at the distance hypot(step j, step k), and the
// spots come in the order of (distance, j, k), the order a sorted list of
// every spot of the grid would give. A row is opened only when the walk
// reaches its distance, and the caller rules out at once the runs of a row
// where no spot can do; the rest come one by one. What a walk costs grows
// with the rows it reaches and the spots it is offered, not with the grid.
#include <climits>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace quelmar {

// A run of spots j = from..to of a row (both included).
struct SpotRun {
  int from = 0, to = 0;
};

// An entry of a walk over the spots of a grid, nearest first: a spot, or
// (j = kSpotRowStart) a row still to open, keyed by the distance of its
// nearest spot. Equally near entries come in the order of a sort by
// distance, then j, then k.
inline constexpr int kSpotRowStart = INT_MIN;
struct SpotWalkEntry {
  double d;
  int j, k;
  bool operator>(const SpotWalkEntry& o) const {
    if (d != o.d) return d > o.d;
    if (j != o.j) return j > o.j;
    return k > o.k;
  }
};
using SpotWalk =
    std::priority_queue<SpotWalkEntry, std::vector<SpotWalkEntry>, std::greater<SpotWalkEntry>>;

// Takes the walk's nearest spot into `e`, opening (`open(k)`) each row it
// reaches first; false when no spot is left.
template <class OpenRow>
bool TakeNearestSpot(SpotWalk& walk, OpenRow open, SpotWalkEntry& e) {
  while (!walk.empty()) {
    e = walk.top();
    walk.pop();
    if (e.j != kSpotRowStart) return true;
    open(e.k);
  }
  return false;
}

class NearestSpots {
 public:
  // `ruledOut(k)` gives the runs of row k where no spot can do, in any
  // order, overlapping or not; it is asked once a row. With `onlyRow0`
  // only the row of the point is walked.
  NearestSpots(double step, int nx, int ny, double reach, bool onlyRow0,
               std::function<std::vector<SpotRun>(int)> ruledOut);

  // The next spot, false when none is left.
  bool Next(int& j, int& k);
  // Back to the first spot, the rows kept as opened.
  void Restart();

 private:
  struct Row {
    bool opened = false;
    std::vector<SpotRun> free;  // in order, apart
    // The next spot on the right (j >= 0) and on the left (j < 0), as an
    // index into `free` and a j; none where the index is past the end.
    std::size_t right = 0, left = 0;
    int rightJ = 0, leftJ = 0;
  };

  double Distance(int j, int k) const;
  void Open(int k);
  void FirstOnEachSide(Row& row);
  void PushNext(int k);

  double step_, reach_;
  int nx_, ny_;
  bool onlyRow0_;
  std::function<std::vector<SpotRun>(int)> ruledOut_;
  std::vector<Row> rows_;  // row k at k + ny
  SpotWalk walk_;
};

}  // namespace quelmar
