/*
 * Red sits in the lowest byte and bits above 23 are ignored: 255 gives "(255,0,0)".
 */
#include "kit/base/rgb_text.h"

namespace quelmar {

std::string RGBText(int rgb) {
  const int r = rgb & 0xFF;
  const int g = (rgb >> 8) & 0xFF;
  const int b = (rgb >> 16) & 0xFF;
  return "(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
}

}  // namespace quelmar
