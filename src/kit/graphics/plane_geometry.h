#pragma once
// Plane geometry the graphics layer shares between recording, painting and
// the plot-file writers.
#include <span>
#include <vector>

#include "kit/graphics/display_list.h"

namespace quelmar {

// Whether (x, y) lies inside the polygon of n corners, in single precision:
// every coordinate is first rounded to float; a point on an edge or a corner
// counts as inside. Fewer than 3 corners enclose nothing.
bool PointInPolygonSingle(std::span<const float> xs, std::span<const float> ys, int n, float x,
                          float y);

struct GrSegment {
  GrPoint a;
  GrPoint b;
};

// Hatch lines across a polygon (y up): parallel lines `spacing` apart at
// `angleDegrees` from the x axis, on the lines through the origin's
// multiples of the spacing, cut to the polygon's inside (even-odd rule).
std::vector<GrSegment> HatchSegments(const std::vector<GrPoint>& polygon, double spacing,
                                     double angleDegrees);

// Cuts a segment to the rectangle [x1, x2] x [y1, y2]; false when nothing of
// it lies inside.
bool ClipSegment(GrPoint& a, GrPoint& b, double x1, double y1, double x2, double y2);

// Points along a circular arc about (cx, cy) of radius r (equal in x and y),
// anticlockwise from startDegrees over sweepDegrees (negative: clockwise),
// ends included; enough points that no chord strays more than about a
// quarter of a device unit from the arc.
std::vector<GrPoint> ArcPoints(double cx, double cy, double r, double startDegrees,
                               double sweepDegrees);

}  // namespace quelmar
