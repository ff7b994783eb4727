/*
 * Turns a display list into paths, texts and images in device units, one primitive at a time and
 * in list order. FlattenDisplayList hands each primitive to Flattener::Add, which maps its points
 * from fractions with y up to device units with y down and picks a route by kind. Closed shapes go
 * through Shape, which puts fill or hatch lines down before the outline; open lines go straight to
 * Stroke. A single primitive may append several items to the shared output vector, so their order
 * there is the drawing order.
 */
#include "kit/graphics/page_flatten.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/graphics/line_patterns.h"
#include "kit/graphics/marker_shapes.h"
#include "kit/graphics/plane_geometry.h"

namespace quelmar {

// Denser means closer: density 1 gives 4 * 5 = 20 pattern units, density 5 gives 4. Clamping keeps
// the spacing at 4 or more for any input.
double HatchSpacing(int density) { return 4.0 * (6 - std::clamp(density, 1, 5)); }

namespace {

class Flattener {
 public:
  Flattener(const FlatDevice& d, std::vector<FlatItem>& out) : d_(d), out_(out) {}

  // The y axis flips here: with top 0 and height 600, y = 0.25 lands at 450.
  GrPoint Map(GrPoint f) const {
    return {d_.left + f.x * d_.width, d_.top + (1.0 - f.y) * d_.height};
  }

  // Hard-copy widths count tenths of a point, so 5 at 2 units per point gives 1.0 device unit.
  // Both branches raise widths below 1 to 1, so no line vanishes.
  double Width(const GrStyle& s) const {
    return d_.hardcopy ? std::max(s.hardcopyWidth, 1) * 0.1 * d_.unitsPerPoint
                       : static_cast<double>(std::max(s.width, 1));
  }

  std::vector<double> Dash(const GrStyle& s, double width) const {
    // DashPattern works in pattern units, so the width is divided by the unit going in and the
    // lengths are multiplied by it coming out.
    const double unit = d_.PatternUnit();
    std::vector<double> dash = DashPattern(s.lineType, width / unit);
    for (double& v : dash) v *= unit;
    return dash;
  }

  // With patterned false the dash stays empty, which means a solid line whatever the style's line
  // type.
  void Stroke(std::vector<GrPoint> pts, bool closed, const GrStyle& s, bool patterned = true) {
    FlatItem item;
    item.path.points = std::move(pts);
    item.path.closed = closed;
    item.path.stroke = true;
    item.path.strokeRgb = s.rgb;
    item.path.width = Width(s);
    if (patterned) item.path.dash = Dash(s, item.path.width);
    out_.push_back(std::move(item));
  }

  void Fill(std::vector<GrPoint> pts, int rgb) {
    FlatItem item;
    item.path.points = std::move(pts);
    item.path.closed = true;
    item.path.fill = true;
    item.path.fillRgb = rgb;
    out_.push_back(std::move(item));
  }

  // A closed shape with the fill and outline of its style.
  void Shape(const std::vector<GrPoint>& pts, const GrStyle& s, int fillRgb) {
    // The sign only says whether an outline is wanted; the magnitude picks the fill.
    const int style = std::abs(s.fillStyle);
    if (style == kFillSolid) {
      Fill(pts, fillRgb);
    } else if (style == kFillHatch || style == kFillCrossHatch) {
      const double spacing = HatchSpacing(s.fillDensity) * d_.PatternUnit();
      // Directions 1..4 become 0, 45, 90 and 135 degrees.
      const double angle = 45.0 * (std::clamp(s.fillDirection, 1, 4) - 1);
      Hatch(pts, s, spacing, angle);
      if (style == kFillCrossHatch) Hatch(pts, s, spacing, angle + 90.0);
    }
    if (s.fillStyle >= 0) Stroke(pts, true, s);
  }

  void Hatch(const std::vector<GrPoint>& pts, const GrStyle& s, double spacing, double angle) {
    // Hatch angles are measured as seen, y up.
    std::vector<GrPoint> up(pts.size());
    // Device y runs down, so it is negated for the hatching and negated back on each segment;
    // otherwise the slant would be mirrored.
    for (std::size_t i = 0; i < pts.size(); ++i) up[i] = {pts[i].x, -pts[i].y};
    for (const GrSegment& seg : HatchSegments(up, spacing, angle))
      Stroke({{seg.a.x, -seg.a.y}, {seg.b.x, -seg.b.y}}, false, s, false);
  }

  std::vector<GrPoint> MapAll(const std::vector<GrPoint>& device) const {
    std::vector<GrPoint> pts;
    pts.reserve(device.size());
    for (const GrPoint& f : device) pts.push_back(Map(f));
    return pts;
  }

  // Arc points in device units, angles anticlockwise as seen.
  std::vector<GrPoint> Arc(const GrPrimitive& p, double start, double sweep) const {
    const GrPoint c = Map(p.device[0]);
    // The radius scales by width alone, in both directions, so a circle stays round on a target
    // that is not square.
    const double r = p.radiusDevice * d_.width;
    std::vector<GrPoint> pts = ArcPoints(c.x, -c.y, r, start, sweep);
    for (GrPoint& q : pts) q.y = -q.y;
    return pts;
  }

  void Add(const GrPrimitive& p) {
    // The cases below read device[0] without checking.
    if (p.device.empty()) return;
    switch (p.kind) {
      case GrKind::kClear: {
        if (p.device.size() < 2) return;
        const GrPoint a = Map(p.device[0]), b = Map(p.device[1]);
        Fill({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, p.style.rgb);
        return;
      }
      case GrKind::kPolyline: Stroke(MapAll(p.device), false, p.style); return;
      case GrKind::kPolygon:
      case GrKind::kRectangle: Shape(MapAll(p.device), p.style, p.style.rgb); return;
      case GrKind::kShadedPolygon: {
        int fill = p.style.rgb;
        if (!p.cornerRgb.empty()) {
          long r = 0, g = 0, b = 0;
          for (int c : p.cornerRgb) {
            r += KitRed(c);
            g += KitGreen(c);
            b += KitBlue(c);
          }
          const long n = static_cast<long>(p.cornerRgb.size());
          // Adding n / 2 rounds the mean to nearest: reds 10, 10 and 12 give (32 + 1) / 3 = 11.
          fill = KitRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                        static_cast<int>((b + n / 2) / n));
        }
        GrStyle s = p.style;
        // Any other style becomes solid, keeping its sign and so its choice of outline.
        if (std::abs(s.fillStyle) != kFillSolid)
          s.fillStyle = s.fillStyle < 0 ? -kFillSolid : kFillSolid;
        Shape(MapAll(p.device), s, fill);
        return;
      }
      case GrKind::kCircle: {
        std::vector<GrPoint> pts = Arc(p, 0.0, 360.0);
        if (pts.size() > 1) pts.pop_back();  // the closing point repeats the first
        Shape(pts, p.style, p.style.rgb);
        return;
      }
      case GrKind::kArc: Stroke(Arc(p, p.startDegrees, p.sweepDegrees), false, p.style); return;
      case GrKind::kMarker: {
        const GrPoint c = Map(p.device[0]);
        const double size = p.markerSize * d_.height;
        GrStyle s = p.style;
        s.lineType = 0;
        for (const MarkerPart& part : MarkerShape(p.marker)) {
          std::vector<GrPoint> pts;
          for (const GrPoint& q : part.points) pts.push_back({c.x + q.x * size, c.y - q.y * size});
          // Fill takes a copy and must come before Stroke, which moves the points away.
          if (part.filled) Fill(pts, s.rgb);
          Stroke(std::move(pts), part.closed, s, false);
        }
        return;
      }
      case GrKind::kText: {
        FlatItem item;
        item.kind = FlatItem::Kind::kText;
        item.text.anchor = Map(p.device[0]);
        item.text.text = p.text;
        item.text.rgb = p.style.rgb;
        item.text.font = p.font;
        // Cell sizes arrive as fractions and are scaled after the whole font is copied, which
        // would otherwise overwrite them.
        item.text.font.cellWidth = p.font.cellWidth * d_.width;
        item.text.font.cellHeight = p.font.cellHeight * d_.height;
        item.text.align = p.align;
        item.text.angleDegrees = p.angleDegrees;
        out_.push_back(std::move(item));
        return;
      }
      case GrKind::kImage: {
        if (!p.image || p.device.size() < 2) return;
        const GrPoint a = Map(p.device[0]), b = Map(p.device[1]);
        FlatItem item;
        item.kind = FlatItem::Kind::kImage;
        // The two corners may come in either order; the minimum and absolute difference give a top
        // left corner and sizes that are not negative.
        item.image.left = std::min(a.x, b.x);
        item.image.top = std::min(a.y, b.y);
        item.image.width = std::fabs(b.x - a.x);
        item.image.height = std::fabs(b.y - a.y);
        item.image.image = p.image;
        item.image.unscaled = p.unscaled && !d_.hardcopy;
        out_.push_back(std::move(item));
        return;
      }
    }
  }

 private:
  // Both references are borrowed, so the device and the output vector must outlive this object.
  const FlatDevice& d_;
  std::vector<FlatItem>& out_;
};

}  // namespace

std::vector<FlatItem> FlattenDisplayList(const DisplayList& list, const FlatDevice& device) {
  std::vector<FlatItem> out;
  Flattener f(device, out);
  for (const GrPrimitive& p : list.items) f.Add(p);
  return out;
}

}  // namespace quelmar
