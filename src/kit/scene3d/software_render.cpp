// The software renderer: the scene rasterised with a depth buffer, facets
// flat-shaded and pushed back by their depth slope so that lines lying on
// them stay visible, lines as screen-aligned quads of their width.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/scene3d/scene3d.h"
#include "kit/scene3d/scene_data.h"

namespace quelmar {

namespace {

using scene3d::Frame;

struct ScreenPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// How far a facet is pushed back: kSlopeFactor times its largest depth
// change per pixel, plus kDepthUnits of the depth range. The renderer on
// the GL side uses the same glPolygonOffset.
constexpr double kSlopeFactor = 2.0;
constexpr double kDepthUnits = 4.0 / 16777216.0;

class Raster {
 public:
  Raster(int width, int height, std::uint32_t background)
      : width_(width),
        height_(height),
        colour_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background),
        depth_(colour_.size(), std::numeric_limits<float>::infinity()) {}

  // Fills the triangle over the pixels whose centres it covers; `push` is
  // added to the interpolated depth before the test.
  void Triangle(const ScreenPoint& a, const ScreenPoint& b, const ScreenPoint& c,
                std::uint32_t colour, bool pushBack) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::abs(area) > 1e-12)) return;
    // Depth as a plane over the screen: z = a.z + dzdx (x - a.x) + dzdy (y - a.y).
    const double dzdx = ((b.z - a.z) * (c.y - a.y) - (c.z - a.z) * (b.y - a.y)) / area;
    const double dzdy = ((c.z - a.z) * (b.x - a.x) - (b.z - a.z) * (c.x - a.x)) / area;
    const double push =
        pushBack ? kSlopeFactor * std::max(std::abs(dzdx), std::abs(dzdy)) + kDepthUnits : 0.0;
    // Row by row over the pixel centres inside the triangle: a centre on
    // the upper or left edge belongs to it, one on the lower or right edge
    // does not, so neighbouring triangles share no pixel.
    const double ymin = std::min({a.y, b.y, c.y});
    const double ymax = std::max({a.y, b.y, c.y});
    const int row0 = std::max(0, static_cast<int>(std::ceil(ymin - 0.5)));
    const int row1 = std::min(height_ - 1, static_cast<int>(std::ceil(ymax - 0.5)) - 1);
    const ScreenPoint* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
    for (int py = row0; py <= row1; ++py) {
      const double y = py + 0.5;
      double xl = std::numeric_limits<double>::infinity();
      double xr = -xl;
      for (const auto& e : edges) {
        const ScreenPoint& p = *e[0];
        const ScreenPoint& q = *e[1];
        if (y < std::min(p.y, q.y) || y >= std::max(p.y, q.y)) continue;
        const double x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
      if (!(xl < xr)) continue;
      const int col0 = std::max(0, static_cast<int>(std::ceil(xl - 0.5)));
      const int col1 = std::min(width_ - 1, static_cast<int>(std::ceil(xr - 0.5)) - 1);
      if (col0 > col1) continue;
      double z = a.z + dzdx * (col0 + 0.5 - a.x) + dzdy * (y - a.y) + push;
      const std::size_t rowStart = static_cast<std::size_t>(py) * static_cast<std::size_t>(width_);
      for (int px = col0; px <= col1; ++px, z += dzdx) {
        const std::size_t i = rowStart + static_cast<std::size_t>(px);
        const float zf = static_cast<float>(z);
        if (zf <= depth_[i]) {
          depth_[i] = zf;
          colour_[i] = colour;
        }
      }
    }
  }

  // A segment as a quad `width` pixels across, square to the segment on the
  // screen; a segment of no length is a square dot.
  void Segment(const ScreenPoint& p, const ScreenPoint& q, int width, std::uint32_t colour) {
    const double half = 0.5 * width;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double len = std::hypot(dx, dy);
    // n: half the width across the segment; e: how far a dot reaches along it.
    double nx = 0.0;
    double ny = half;
    double ex = half;
    double ey = 0.0;
    if (len > 1e-9) {
      nx = -dy / len * half;
      ny = dx / len * half;
      ex = 0.0;
    }
    const ScreenPoint a{p.x + nx - ex, p.y + ny - ey, p.z};
    const ScreenPoint b{p.x - nx - ex, p.y - ny - ey, p.z};
    const ScreenPoint c{q.x - nx + ex, q.y - ny + ey, q.z};
    const ScreenPoint d{q.x + nx + ex, q.y + ny + ey, q.z};
    Triangle(a, b, c, colour, false);
    Triangle(a, c, d, colour, false);
  }

  W3dImage Take() {
    W3dImage image;
    image.width = width_;
    image.height = height_;
    image.pixels = std::move(colour_);
    return image;
  }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> colour_;
  std::vector<float> depth_;
};

}  // namespace

W3dImage W3dRenderSoftware(int width, int height, int backgroundRgb) {
  W3dViewport(width, height);
  return scene3d::RenderSoftware(scene3d::CurrentScene(), scene3d::CurrentView(), width, height,
                                 backgroundRgb);
}

W3dImage scene3d::RenderSoftware(const Scene& s, const ViewState& v, int width, int height,
                                 int backgroundRgb) {
  if (width <= 0 || height <= 0) return W3dImage{};
  Raster raster(width, height, scene3d::PixelOfRgb(backgroundRgb));
  const Frame f = scene3d::MakeFrame(s, v, width, height);
  if (!f.valid) return raster.Take();

  std::vector<ScreenPoint> screen(s.vertices.size());
  for (std::size_t i = 0; i < s.vertices.size(); ++i) {
    f.ToPixel(s.vertices[i], screen[i].x, screen[i].y, screen[i].z);
  }
  auto at = [&screen](int vertex) { return screen[static_cast<std::size_t>(vertex - 1)]; };

  for (const scene3d::Primitive& facet : s.facets) {
    const std::uint32_t colour = scene3d::LitFacetColour(s, v, f, facet);
    for (std::size_t k = 1; k + 1 < facet.vertices.size(); ++k) {
      raster.Triangle(at(facet.vertices[0]), at(facet.vertices[k]), at(facet.vertices[k + 1]),
                      colour, true);
    }
  }
  for (const scene3d::Primitive& line : s.lines) {
    const scene3d::Material& m = s.materials[static_cast<std::size_t>(line.material)];
    const std::uint32_t colour = scene3d::PixelOfRgb(m.rgb);
    for (std::size_t k = 0; k + 1 < line.vertices.size(); ++k) {
      raster.Segment(at(line.vertices[k]), at(line.vertices[k + 1]), m.width, colour);
    }
  }
  return raster.Take();
}

}  // namespace quelmar
