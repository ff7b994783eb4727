#pragma once
// The room already taken beside one stretch of the ground profile's column
// (a section's), for the search of a clear place for a text inside it. A
// place inside the stretch can meet only the boxes that reach into it, and
// of those only the ones across its own width: two places whose widths
// meet the same boxes fare alike, so a search that moves a block along x
// tries each set of boxes once, whatever the number of texts and curve
// pieces in the picture. The boxes are sorted into rows along y, so that
// which of them meet a block's height is asked of the few in its rows.
#include <cstddef>
#include <utility>
#include <vector>

#include "views/core/line_gaps.h"

namespace quelmar {

// The boxes across one width: their places among the room's boxes.
struct BoxesAcross {
  std::vector<std::size_t> which;  // in their order
  std::vector<char> in;            // by place: 1 where across
  std::size_t count = 0;
};

class RoomBeside {
 public:
  // The boxes of `others` that reach strictly into the stretch from
  // `bottom` up to `top`, in their order.
  RoomBeside(const std::vector<GapBox>& others, double bottom, double top);

  const std::vector<GapBox>& Boxes() const { return boxes_; }
  double Left(std::size_t i) const { return left_[i]; }
  double Right(std::size_t i) const { return right_[i]; }

  // The boxes that come within `dx` across of the width from x1 to x2 (the
  // test along x of BoxesMeet).
  void Across(double x1, double x2, double dx, BoxesAcross& across) const;

  // The last of the boxes `across`, in their order, that comes within `dy`
  // of the stretch from lo up to hi (the test along y of BoxesMeet); null
  // where none does.
  const GapBox* LastMeeting(double lo, double hi, double dy, const BoxesAcross& across) const;
  std::size_t Count() const { return boxes_.size(); }

  // Where a block whose stretch reaches `above` over its top and `below`
  // under it surely comes within `dy` of one of the boxes `across` (by more
  // than `sure`, well past rounding): the tops, as closed stretches merged
  // and in increasing order. A top inside one needs no test of Meets.
  void SurelyMeeting(double above, double below, double dy, double sure, const BoxesAcross& across,
                     std::vector<std::pair<double, double>>& tops) const;
  static bool Inside(const std::vector<std::pair<double, double>>& tops, double top);
  // Closed stretches sorted and those that meet merged, in increasing order.
  static void Merge(std::vector<std::pair<double, double>>& stretches);
  bool Meets(double lo, double hi, double dy, const BoxesAcross& across) const {
    return LastMeeting(lo, hi, dy, across) != nullptr;
  }

 private:
  int Row(double y) const;
  std::vector<GapBox> boxes_;
  std::vector<double> left_, right_, bottom_, top_;
  double base_ = 0.0, rowHeight_ = 1.0;
  int rows_ = 0;
  std::vector<std::size_t> rowStart_, rowBoxes_;  // each row's boxes, rows one after another
};

// A block `width` wide tried at each of `lefts` in turn (in increasing
// order), its box reaching `pad` past it either side: the boxes within `dx`
// across of it at each place. Each box is across for one run of places
// (its tests are monotone in x), found by bisection, so the set changes
// only where a run starts or ends; a key names the set (two random words
// a box, added without carry, so that a set's key does not depend on the
// order its boxes came in).
class AcrossSweep {
 public:
  AcrossSweep(const RoomBeside& room, const std::vector<double>& lefts, double pad, double width,
              double dx);
  // To place k, the places visited in increasing order from 0: true at the
  // first and where the boxes across differ from those at the place before.
  bool MoveTo(std::size_t k);
  const BoxesAcross& Across() const { return across_; }
  std::pair<unsigned long long, unsigned long long> Key() const { return key_; }

 private:
  std::vector<std::pair<std::size_t, std::size_t>> events_;  // (place, box), by place
  std::size_t next_ = 0;
  BoxesAcross across_;
  std::pair<unsigned long long, unsigned long long> key_{0, 0};
};

}  // namespace quelmar
