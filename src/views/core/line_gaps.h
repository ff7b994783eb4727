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

// The part of the segment (x1, y1)-(x1 + dx, y1 + dy) inside the box, as
// the parameter interval [t0, t1] along it; false when the segment misses
// the box.
bool SegmentInsideBox(double x1, double y1, double dx, double dy, const GapBox& box, double& t0,
                      double& t1);

// The pieces of the segment (x1, y1)-(x2, y2) outside every box, in order
// from the first point to the second.
std::vector<VisibleSegment> SegmentOutsideBoxes(double x1, double y1, double x2, double y2,
                                                const std::vector<GapBox>& boxes);

}  // namespace quelmar
