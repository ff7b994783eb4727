/*
 * Checks drawing calls given in user units and records them as primitives on the current target.
 * The public IGr routines fetch the target and its current style, then go through the Emit
 * functions or CircleOrArc, which pass a finished GrPrimitive to Emit. Arguments that fail a check
 * draw nothing and are reported through RecordKitError. The line routines and IGrMoveTo also
 * update curX and curY in the target's state, from which IGrLineTo and IGrLineBy start.
 */
#include <algorithm>
#include <cmath>

#include "kit/base/kit_error.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/marker_shapes.h"
#include "kit/graphics/plane_geometry.h"
#include "kit/graphics/primitive_emit.h"

namespace quelmar::graphics {

bool AllFinite(const std::vector<GrPoint>& pts) {
  return std::all_of(pts.begin(), pts.end(),
                     [](const GrPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

namespace {

// Keeps the points both as given and as converted by the target's state at this moment, in the
// same order. The state therefore has to hold the right area and units before the call.
GrPrimitive Build(Target& t, GrKind kind, const std::vector<GrPoint>& user, const GrStyle& style) {
  GrPrimitive p;
  p.kind = kind;
  p.user = user;
  p.device.reserve(user.size());
  for (const GrPoint& u : user) p.device.push_back(ToDevice(t.state, u.x, u.y));
  p.style = style;
  return p;
}

}  // namespace

void EmitPolyline(Target& t, const std::vector<GrPoint>& user, const GrStyle& style) {
  if (user.size() < 2 || !AllFinite(user)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Emit(t, Build(t, GrKind::kPolyline, user, style));
}

void EmitShape(Target& t, GrKind kind, const std::vector<GrPoint>& user, const GrStyle& style,
               std::vector<int> cornerRgb) {
  if (user.size() < 3 || !AllFinite(user)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  GrPrimitive p = Build(t, kind, user, style);
  // Only shaded polygons pass corner colours; for the other shapes the list stays empty.
  p.cornerRgb = std::move(cornerRgb);
  Emit(t, std::move(p));
}

void EmitMarker(Target& t, double x, double y, int kind, double heightFraction,
                const GrStyle& style) {
  if (kind < 1 || kind > kMarkerKinds || !std::isfinite(x) || !std::isfinite(y)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  GrPrimitive p = Build(t, GrKind::kMarker, {{x, y}}, style);
  p.marker = kind;
  // The sign of the size is dropped, so a negative fraction gives the same marker as a positive
  // one.
  p.markerSize = std::fabs(heightFraction);
  Emit(t, std::move(p));
}

}  // namespace quelmar::graphics

namespace quelmar {

using namespace graphics;

namespace {

// The number of points to take from two arrays: n, when both hold that many.
bool PointCount(std::size_t a, std::size_t b, int n, int minimum) {
  // The minimum is tested first, so a negative n is refused before the casts could turn it into a
  // huge unsigned number.
  if (n < minimum || static_cast<std::size_t>(n) > a || static_cast<std::size_t>(n) > b) {
    RecordKitError(kErrGrArgument);
    return false;
  }
  return true;
}

template <class T>
std::vector<GrPoint> Points(std::span<const T> xs, std::span<const T> ys, int n) {
  std::vector<GrPoint> pts(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < pts.size(); ++i)
    pts[i] = {static_cast<double>(xs[i]), static_cast<double>(ys[i])};
  return pts;
}

template <class T>
void PolyLine(std::span<const T> xs, std::span<const T> ys, int n) {
  if (!PointCount(xs.size(), ys.size(), n, 2)) return;
  Target& t = Current();
  std::vector<GrPoint> pts = Points(xs, ys, n);
  // The points are passed on before the current position moves to the last of them, so the next
  // IGrLineTo carries on from the end of this line.
  EmitPolyline(t, pts, CurrentStyle(t.state));
  t.state.curX = pts.back().x;
  t.state.curY = pts.back().y;
}

template <class T>
void Polygon(std::span<const T> xs, std::span<const T> ys, int n) {
  if (!PointCount(xs.size(), ys.size(), n, 3)) return;
  Target& t = Current();
  EmitShape(t, GrKind::kPolygon, Points(xs, ys, n), CurrentStyle(t.state));
}

void Segment(double x1, double y1, double x2, double y2) {
  Target& t = Current();
  EmitPolyline(t, {{x1, y1}, {x2, y2}}, CurrentStyle(t.state));
  // The position moves whenever the end point is finite, even if the line was refused because of
  // its start. A later line can then begin from a usable point.
  if (std::isfinite(x2) && std::isfinite(y2)) {
    t.state.curX = x2;
    t.state.curY = y2;
  }
}

void CircleOrArc(GrKind kind, double x, double y, double r, double start, double sweep) {
  // These checks are made here because circles and arcs do not pass through EmitShape and its
  // finiteness test.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(r) || !std::isfinite(start) ||
      !std::isfinite(sweep)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  if (r == 0.0) return;  // nothing to draw
  Target& t = Current();
  const DrawState& s = t.state;
  GrPrimitive p;
  p.kind = kind;
  p.user = {{x, y}};
  p.device = {ToDevice(s, x, y)};
  p.style = CurrentStyle(s);
  p.radius = std::fabs(r);
  // The radius is scaled by the x axis alone, so a circle stays one circle even when the y units
  // differ. With units 0 to 10 over an area from 0.2 to 0.7, r = 2 becomes 0.1. The absolute value
  // also covers an axis that runs backwards.
  p.radiusDevice = std::fabs(r / (s.xr - s.xl) * (s.ax2 - s.ax1));
  p.startDegrees = start;
  p.sweepDegrees = sweep;
  Emit(t, std::move(p));
}

}  // namespace

void IGrMoveTo(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  t.state.curX = x;
  t.state.curY = y;
}

void IGrLineTo(double x, double y) {
  // The state is held by reference, but Segment takes its coordinates by value, so the start point
  // is fixed before the position is changed.
  const DrawState& s = Current().state;
  Segment(s.curX, s.curY, x, y);
}

void IGrLineBy(double dx, double dy) {
  const DrawState& s = Current().state;
  Segment(s.curX, s.curY, s.curX + dx, s.curY + dy);
}

void IGrJoin(double x1, double y1, double x2, double y2) { Segment(x1, y1, x2, y2); }

void IGrPolyLine(std::span<const double> xs, std::span<const double> ys, int n) {
  PolyLine(xs, ys, n);
}
void IGrPolyLine(std::span<const float> xs, std::span<const float> ys, int n) {
  PolyLine(xs, ys, n);
}
void IGrPolygonSimple(std::span<const double> xs, std::span<const double> ys, int n) {
  Polygon(xs, ys, n);
}
void IGrPolygonSimple(std::span<const float> xs, std::span<const float> ys, int n) {
  Polygon(xs, ys, n);
}

void IGrPolygonShaded(std::span<const double> xs, std::span<const double> ys,
                      std::span<const int> rgbs, int n) {
  if (!PointCount(xs.size(), ys.size(), n, 3) || static_cast<std::size_t>(n) > rgbs.size()) {
    // PointCount does not see the colours, so a colour list that is too short is reported here.
    if (n >= 3 && static_cast<std::size_t>(n) > rgbs.size()) RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  // Takes exactly n colours, one per corner, even from a longer list. Being a copy, it can have
  // its -1 entries replaced without touching the caller's array.
  std::vector<int> corners(rgbs.begin(), rgbs.begin() + n);
  for (int& c : corners)
    if (c == -1) c = 0;
  EmitShape(t, GrKind::kShadedPolygon, Points(xs, ys, n), CurrentStyle(t.state),
            std::move(corners));
}

void IGrRectangle(double x1, double y1, double x2, double y2) {
  Target& t = Current();
  // The corners go round the outline in order, so the sides do not cross; any two opposite corners
  // will do, in either order.
  EmitShape(t, GrKind::kRectangle, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, CurrentStyle(t.state));
}

void IGrTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  Target& t = Current();
  EmitShape(t, GrKind::kPolygon, {{x1, y1}, {x2, y2}, {x3, y3}}, CurrentStyle(t.state));
}

void IGrCircle(double x, double y, double r) { CircleOrArc(GrKind::kCircle, x, y, r, 0.0, 360.0); }

void IGrArc(double x, double y, double r, double startDegrees, double sweepDegrees) {
  CircleOrArc(GrKind::kArc, x, y, r, startDegrees, sweepDegrees);
}

void IGrMarker(double x, double y, int kind) {
  Target& t = Current();
  // The marker grows with the height of the area: an area half as high gives a marker half as
  // large. The kind is checked in EmitMarker.
  EmitMarker(t, x, y, kind, 0.012 * (t.state.ay2 - t.state.ay1), CurrentStyle(t.state));
}

bool IGrInsidePolygon(std::span<const float> xs, std::span<const float> ys, int n, double x,
                      double y) {
  return PointInPolygonSingle(xs, ys, n, static_cast<float>(x), static_cast<float>(y));
}

bool IGrInsidePolygon(std::span<const double> xs, std::span<const double> ys, int n, double x,
                      double y) {
  // A negative n becomes 0 before the cast, and a count larger than the arrays is cut down, not
  // reported as the drawing routines would do.
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)),
                                                  std::min(xs.size(), ys.size()));
  std::vector<float> fx(count), fy(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Rounding to float first makes this version give the same answer as the float one for the
    // same points.
    fx[i] = static_cast<float>(xs[i]);
    fy[i] = static_cast<float>(ys[i]);
  }
  return PointInPolygonSingle(fx, fy, static_cast<int>(count), static_cast<float>(x),
                              static_cast<float>(y));
}

}  // namespace quelmar
