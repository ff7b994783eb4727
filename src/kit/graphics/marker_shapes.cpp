/*
 * Builds plot markers from polygons and line segments. MarkerShape maps a marker number to a list
 * of parts made by the small helpers above it. Coordinates are centred on the origin and stay
 * within half a unit of it in x and y, so a caller can scale a marker by its size alone.
 */
#include "kit/graphics/marker_shapes.h"

#include <cmath>
#include <numbers>

namespace quelmar {

namespace {

// A regular polygon of `corners` corners on the circle of radius r, the
// first corner at `startDegrees`.
MarkerPart Regular(int corners, double r, double startDegrees, bool filled) {
  MarkerPart p;
  p.closed = true;
  p.filled = filled;
  for (int i = 0; i < corners; ++i) {
    // Corners are spread evenly from the start angle: five from 90 degrees fall at 90, 162, 234,
    // 306 and 378, which puts one straight up the y axis.
    const double a = (startDegrees + 360.0 * i / corners) * std::numbers::pi / 180.0;
    p.points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

// With 24 corners, 15 degrees apart, a polygon of radius 0.5 strays from the true circle by about
// 0.004 at most.
MarkerPart Circle(double r, bool filled) { return Regular(24, r, 0.0, filled); }

MarkerPart Star(bool filled) {
  MarkerPart p;
  p.closed = true;
  p.filled = filled;
  // Ten corners 36 degrees apart alternate between the tips at radius 0.5 and the notches at 0.2,
  // the first tip at 90 degrees.
  for (int i = 0; i < 10; ++i) {
    const double r = (i % 2 == 0) ? 0.5 : 0.2;
    const double a = (90.0 + 36.0 * i) * std::numbers::pi / 180.0;
    p.points.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

MarkerPart Line(double x1, double y1, double x2, double y2) {
  MarkerPart p;
  p.points = {{x1, y1}, {x2, y2}};
  return p;
}

MarkerPart Poly(std::vector<GrPoint> pts, bool filled) {
  MarkerPart p;
  p.points = std::move(pts);
  p.closed = true;
  p.filled = filled;
  return p;
}

MarkerPart Square(double h, bool filled) {
  return Poly({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, filled);
}
MarkerPart TriangleUp(bool f) { return Poly({{-0.5, -0.4}, {0.5, -0.4}, {0.0, 0.5}}, f); }
MarkerPart TriangleDown(bool f) { return Poly({{-0.5, 0.4}, {0.0, -0.5}, {0.5, 0.4}}, f); }
MarkerPart TriangleLeft(bool f) { return Poly({{0.4, -0.5}, {0.4, 0.5}, {-0.5, 0.0}}, f); }
MarkerPart TriangleRight(bool f) { return Poly({{-0.4, -0.5}, {0.5, 0.0}, {-0.4, 0.5}}, f); }
MarkerPart Diamond(bool f) { return Poly({{0.0, -0.5}, {0.5, 0.0}, {0.0, 0.5}, {-0.5, 0.0}}, f); }
MarkerPart Hourglass(bool f) {
  // The order of the corners matters: the second and the closing edge cross at the origin and make
  // two triangles. Taken round the outside, the same corners would give a rectangle.
  return Poly({{-0.4, 0.5}, {0.4, 0.5}, {-0.4, -0.5}, {0.4, -0.5}}, f);
}
// Crosses itself at the origin in the same way, with the triangles side by side.
MarkerPart Bowtie(bool f) { return Poly({{-0.5, -0.4}, {-0.5, 0.4}, {0.5, -0.4}, {0.5, 0.4}}, f); }

}  // namespace

// A number outside 1 to 41 gives an empty list, so there is nothing to draw.
std::vector<MarkerPart> MarkerShape(int kind) {
  const MarkerPart plusH = Line(-0.5, 0.0, 0.5, 0.0), plusV = Line(0.0, -0.5, 0.0, 0.5);
  const MarkerPart crossA = Line(-0.4, -0.4, 0.4, 0.4), crossB = Line(-0.4, 0.4, 0.4, -0.4);
  switch (kind) {
    case 1: return {Circle(0.15, true)};
    case 2: return {plusH, plusV};
    case 3: return {plusH, plusV, crossA, crossB};
    case 4: return {Circle(0.5, false)};
    case 5: return {crossA, crossB};
    case 6: return {Square(0.4, false)};
    case 7: return {TriangleUp(false)};
    case 8: return {Diamond(false)};
    case 9: return {TriangleDown(false)};
    case 10: return {Star(false)};
    case 11: return {Regular(6, 0.5, 0.0, false)};
    case 12: return {Regular(5, 0.5, 90.0, false)};
    case 13: return {Square(0.4, true)};
    case 14: return {Circle(0.5, true)};
    case 15: return {TriangleUp(true)};
    case 16: return {Diamond(true)};
    case 17: return {TriangleDown(true)};
    case 18: return {Star(true)};
    case 19: return {Regular(6, 0.5, 0.0, true)};
    case 20: return {Regular(5, 0.5, 90.0, true)};
    case 21: return {TriangleLeft(false)};
    case 22: return {TriangleRight(false)};
    case 23: return {TriangleLeft(true)};
    case 24: return {TriangleRight(true)};
    case 25: return {Circle(0.5, false), plusH, plusV};
    // The diagonals stop at 0.35, about 0.495 from the centre and so just inside the circle; those
    // of crossA and crossB would reach 0.566 and stick out.
    case 26:
      return {Circle(0.5, false), Line(-0.35, -0.35, 0.35, 0.35), Line(-0.35, 0.35, 0.35, -0.35)};
    case 27: return {Square(0.4, false), Line(-0.4, 0.0, 0.4, 0.0), Line(0.0, -0.4, 0.0, 0.4)};
    // These lines end on the sides of the square at 0.4, where plusH and plusV would run past it
    // to 0.5.
    case 28: return {Square(0.4, false), crossA, crossB};
    case 29: return {Diamond(false), plusH, plusV};
    case 30: return {plusV};
    case 31: return {plusH};
    case 32: return {Regular(8, 0.5, 22.5, false)};
    // Starting at 22.5 degrees, half of the 45 degree step, gives the octagon level top and bottom
    // sides.
    case 33: return {Regular(8, 0.5, 22.5, true)};
    case 34: return {Hourglass(false)};
    case 35: return {Bowtie(false)};
    case 36: return {Hourglass(true)};
    case 37: return {Bowtie(true)};
    case 38: return {Circle(0.5, false), Circle(0.3, false)};
    case 39: return {Circle(0.5, false), Circle(0.12, true)};
    case 40: return {Square(0.4, false), Square(0.1, true)};
    case 41: return {Circle(0.5, false), Circle(0.3, true)};
    default: return {};
  }
}

}  // namespace quelmar
