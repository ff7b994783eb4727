#pragma once
// A display list reduced to what every output can draw: stroked or filled
// paths, texts and images, in the device units of a rectangle (y down).
// Circles, arcs, markers and hatches become paths here, so the screen, the
// page and every plot-file writer draw the same shapes.
#include <memory>
#include <string>
#include <vector>

#include "kit/graphics/display_list.h"

namespace quelmar {

struct FlatDevice {
  double left = 0.0;  // the target (or the printable part of a page) in device units
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool hardcopy = false;       // widths from the hard-copy width (0.1 pt)
  double unitsPerPoint = 1.0;  // hard copy: device units per point
  // Device units per unit of the line patterns and hatch spacings: a pixel on
  // screen, a point on paper.
  double PatternUnit() const { return hardcopy ? unitsPerPoint : 1.0; }
};

struct FlatPath {
  std::vector<GrPoint> points;
  bool closed = false;
  bool fill = false;
  int fillRgb = 0;
  bool stroke = false;
  int strokeRgb = 0;
  double width = 1.0;        // device units
  std::vector<double> dash;  // device units; empty for solid
};

struct FlatText {
  GrPoint anchor;    // the left, middle or right of the cell's middle line
  std::string text;  // Windows-1252
  int rgb = 0;
  GrFont font;  // cell width and height in device units
  int align = 0;
  double angleDegrees = 0.0;  // anticlockwise as seen
};

struct FlatImage {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  std::shared_ptr<const RasterImage> image;
  bool unscaled = false;
};

struct FlatItem {
  enum class Kind { kPath, kText, kImage } kind = Kind::kPath;
  FlatPath path;
  FlatText text;
  FlatImage image;
};

std::vector<FlatItem> FlattenDisplayList(const DisplayList& list, const FlatDevice& device);

// The hatch spacing of a density 1..5, in pattern units.
double HatchSpacing(int density);

}  // namespace quelmar
