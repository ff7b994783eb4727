#pragma once
// How much room a text takes where it will be drawn: measured in the font of
// the output that draws it (the screen, a bitmap or picture, the PDF and
// raster pages through Qt, and each plot-file writer by its own font rule).
#include <string_view>

#include "kit/graphics/display_list.h"

namespace quelmar::graphics {

struct Target;

// The advance and height (its em) of `text` in `font` (its cell in fractions of
// the target), in the target's device units (pixels, or points on a page);
// both 0 when the target has no size yet (nothing to measure against).
struct TextExtent {
  double width = 0.0;
  double height = 0.0;
};
TextExtent MeasureText(const Target& t, const GrFont& font, std::string_view text);

}  // namespace quelmar::graphics
