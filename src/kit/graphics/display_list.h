#pragma once
// What a graphics target has drawn: the primitives in the order drawn, each
// with the coordinates the program gave (user units) and where they landed
// (fractions of the target, y up), with its colour, line, fill, font and
// text. A window, a picture, a bitmap or a page is painted by replaying its
// list, and tests read the list instead of pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quelmar {

// Opaque pixels from the top row down, each 0xRRGGBB.
struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  RasterImage() = default;
  RasterImage(int w, int h, std::uint32_t fill = 0xFFFFFFu)
      : width(w > 0 ? w : 0),
        height(h > 0 ? h : 0),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  void Set(int x, int y, std::uint32_t v) {
    pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x)] = v;
  }
};

// Kit colours are r + 256 g + 65536 b.
constexpr int KitRgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int KitRed(int rgb) { return rgb & 255; }
constexpr int KitGreen(int rgb) { return (rgb >> 8) & 255; }
constexpr int KitBlue(int rgb) { return (rgb >> 16) & 255; }
// A kit colour as a 0xRRGGBB pixel, and back.
constexpr std::uint32_t PixelOfKitRgb(int rgb) {
  return (static_cast<std::uint32_t>(KitRed(rgb)) << 16) |
         (static_cast<std::uint32_t>(KitGreen(rgb)) << 8) |
         static_cast<std::uint32_t>(KitBlue(rgb));
}
constexpr int KitRgbOfPixel(std::uint32_t p) {
  return KitRgb(static_cast<int>((p >> 16) & 255u), static_cast<int>((p >> 8) & 255u),
                static_cast<int>(p & 255u));
}

enum class GrKind {
  kClear,          // the area filled with the clear colour (IGrAreaClear)
  kPolyline,       // IGrLineTo, IGrLineBy, IGrJoin, IGrPolyLine
  kPolygon,        // IGrPolygonSimple, IGrTriangle
  kShadedPolygon,  // IGrPolygonShaded: a colour per corner
  kRectangle,      // IGrRectangle: four corners
  kCircle,         // IGrCircle
  kArc,            // IGrArc
  kMarker,         // IGrMarker and chart markers
  kText,           // IGrText, IGrNumber, one piece of an IGrTextBlock line, chart texts
  kImage,          // WBitmapPut, a printed image
};

struct GrPoint {
  double x = 0.0;
  double y = 0.0;
};

// Fill styles.
inline constexpr int kFillOutline = 0;
inline constexpr int kFillHatch = 2;
inline constexpr int kFillCrossHatch = 3;
inline constexpr int kFillSolid = 4;

struct GrStyle {
  int rgb = 0;            // the colour, resolved from the palette when it was chosen
  int lineType = 0;       // 0..7
  int width = 1;          // pixels on screen
  int hardcopyWidth = 1;  // 0.1 pt on hard copy
  int fillStyle = 0;      // 0 outline, 2 hatch, 3 cross-hatch, 4 solid; negative: no outline
  int fillDensity = 1;    // 1..5
  int fillDirection = 1;  // 1..4: 0, 45, 90, 135 degrees
};

struct GrFont {
  int family = 1;  // 102 Arial, 100 the face given, 1 the kit's sans
  std::string face;
  int style = 0;              // bits: 1 bold, 2 italic, 4 underline
  double cellWidth = 0.0;     // the character cell as fractions of the target's width
  double cellHeight = 0.0;    // ... and of its height
  bool proportional = false;  // glyphs keep their proportions (else they stretch to the width)
};

struct GrPrimitive {
  GrKind kind = GrKind::kPolyline;
  std::vector<GrPoint> user;    // as the program gave them
  std::vector<GrPoint> device;  // fractions of the target or page, y up
  std::vector<int> cornerRgb;   // kShadedPolygon: one colour per corner
  GrStyle style;
  // kCircle, kArc: the centre is the one point; the radius is in user units
  // along x and, on the device, as a fraction of the target's width.
  double radius = 0.0;
  double radiusDevice = 0.0;
  double startDegrees = 0.0;  // kArc, anticlockwise from the +x direction
  double sweepDegrees = 0.0;
  int marker = 0;           // kMarker: kind 1..41
  double markerSize = 0.0;  // kMarker: height as a fraction of the target's height
  // kText: the anchor is the one point (vertically the middle of the cell).
  std::string text;  // Windows-1252
  int align = 0;     // 0 left, 1 centred, 2 right of the anchor
  double angleDegrees = 0.0;
  GrFont font;
  // kImage: device[0] is the top-left corner, device[1] the bottom-right one.
  std::shared_ptr<const RasterImage> image;
  bool unscaled = false;  // drawn at one image pixel per device pixel, clipped
};

struct DisplayList {
  std::vector<GrPrimitive> items;
};

}  // namespace quelmar
