/*
 * Measures texts, pixels and picture edges for the profile's layout. The sizes come from the
 * graphics kit's current target, area and units, read anew at each call. Nothing read is cached
 * here, so an answer goes stale when those change.
 */
#include "views/profile_kit_gauge.h"

#include <cmath>

#include "kit/graphics/graphics_queries.h"
#include "views/drawing_helpers.h"

namespace quelmar {

void KitGauge::Extent(const ProfileFont& font, const std::string& text, double& width,
                      double& height) const {
  // Set first because the kit measures in its current font; it stays set afterwards.
  views::ArialFont(font.width, font.height);
  IGrTextExtent(text, width, height);
}

std::vector<std::vector<TextRun>> KitGauge::Wrap(const std::string& text, int columns) const {
  return LayoutTextBlock(text, columns);
}

bool KitGauge::TargetKey(std::string& key) {
  if (IGrHardcopyIsOpen()) return false;
  double values[10] = {static_cast<double>(IGrInfo(4)), static_cast<double>(IGrInfo(5))};
  IGrAreaInfo(values[2], values[3], values[4], values[5]);
  IGrUnitsInfo(values[6], values[7], values[8], values[9]);
  // The raw bytes of the ten doubles go after whatever the key already holds.
  key.append(reinterpret_cast<const char*>(values), sizeof values);
  return true;
}

KitGauge::TargetPixels KitGauge::Target() {
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  const double wide = (ax2 - ax1) * IGrInfo(4);
  const double high = (ay2 - ay1) * IGrInfo(5);
  // Units 0 to 40 over 0.1 to 0.9 of 1000 pixels give 40 / 800 = 0.05 per pixel.
  return {wide > 0.0 ? std::fabs(xr - xl) / wide : 0.0,
          high > 0.0 ? std::fabs(yt - yb) / high : 0.0, high};
}

ProfileFont StandardProfileFont(const GroundProfileFrame& f) {
  return {kProfileTextWidth * f.TextFactor, kProfileTextHeight * f.TextFactor};
}

namespace {

// The area's units per unit of the whole picture's width, and the units at
// its edges.
void Edges(double& left, double& right) {
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  // Units 0 to 40 on an area from 0.1 to 0.9 give 50, so the edges lie at -5 and 45.
  const double perUnit = (xr - xl) / (ax2 - ax1);
  left = xl - ax1 * perUnit;
  right = xr + (1.0 - ax2) * perUnit;
}

}  // namespace

double PictureRightEdge(const ProfileTextGauge& g) {
  double left = 0.0, right = 0.0;
  Edges(left, right);
  return right - g.PixelWidth();
}

double PictureLeftEdge(const ProfileTextGauge& g) {
  double left = 0.0, right = 0.0;
  Edges(left, right);
  return left + g.PixelWidth();
}

}  // namespace quelmar
