#pragma once
// The graphics kit as the ground profile's layout sees it, and the
// profile's standard font, for the profile and the overlays drawn on it.
#include <string>
#include <vector>

#include "kit/graphics/text_layout.h"
#include "views/core/ground_profile_layout.h"
#include "views/ground_profile_frame.h"

namespace quelmar {

// The graphics kit as the layout sees it: texts measured in the font they
// are written in, pixels of the current target, the frame's user units.
class KitGauge final : public ProfileTextGauge {
 public:
  explicit KitGauge(const GroundProfileFrame& f) : across_(2.0f * f.HalfWidth), up_(f.Span) {}
  void Extent(const ProfileFont& font, const std::string& text, double& width,
              double& height) const override;
  std::vector<std::vector<TextRun>> Wrap(const std::string& text, int columns) const override;
  double PixelWidth() const override { return Target().UnitsPerPixelAcross; }
  double PixelHeight() const override { return Target().UnitsPerPixelUp; }
  double AreaPixelsHigh() const override { return Target().PixelsHigh; }
  double UnitsAcross() const override { return across_; }
  double UnitsUp() const override { return up_; }
  // What the texts' extents depend on: the target's size in pixels, its
  // area and units; false on a page, whose driver measures in its own way
  // (a layout there is not kept).
  static bool TargetKey(std::string& key);

 private:
  // The current target's area in pixels and its user units per pixel (0
  // where the area has no pixels).
  struct TargetPixels {
    double UnitsPerPixelAcross = 0.0, UnitsPerPixelUp = 0.0, PixelsHigh = 0.0;
  };
  static TargetPixels Target();
  double across_, up_;
};

// The profile's standard text size, as the layout measures it.
ProfileFont StandardProfileFont(const GroundProfileFrame& f);

// The picture's right and left edges, a pixel in: the area's units carried
// over the margins outside it.
double PictureRightEdge(const ProfileTextGauge& g);
double PictureLeftEdge(const ProfileTextGauge& g);

}  // namespace quelmar
