#pragma once
// Lines that leave a gap where they would run through a text: a segment
// less the parts of it inside any of a set of boxes, so that a curve or a
// grid line drawn across a block of text stops at the block's edge and
// goes on beyond it.
#include <vector>

namespace quelmar {

struct GapBox {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;  // any corner order
};

struct VisibleSegment {
  double x1, y1, x2, y2;
};

// The pieces of the segment (x1, y1)-(x2, y2) outside every box, in order
// from the first point to the second.
std::vector<VisibleSegment> SegmentOutsideBoxes(double x1, double y1, double x2, double y2,
                                                const std::vector<GapBox>& boxes);

}  // namespace quelmar
