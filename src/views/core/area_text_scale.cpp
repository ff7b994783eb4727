#include "views/core/area_text_scale.h"

#include <cmath>

namespace quelmar {

int AreaTextScale(int referenceWidth, int referenceHeight, int width, int height, float growth,
                  int previous) {
  // A collapsed pane or a picture that was never laid out has nothing to
  // scale by; dividing by it would give an infinite scale.
  if (width <= 0 || height <= 0 || referenceWidth <= 0 || referenceHeight <= 0) return previous;
  const float a = (static_cast<float>(referenceWidth) * static_cast<float>(referenceHeight)) /
                  (static_cast<float>(width) * static_cast<float>(height));
  float f = 1.0f;
  if (a < 1.0f) f = std::sqrt(a) * growth;
  if (a > 1.0f) f = std::sqrt(a) * 0.95f;
  const long scale = std::lround(10.0f * f);
  return scale < 1 ? 1 : static_cast<int>(scale);
}

}  // namespace quelmar
