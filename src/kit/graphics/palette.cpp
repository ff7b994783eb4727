#include "kit/graphics/palette.h"

#include "kit/graphics/display_list.h"

namespace quelmar {

int DefaultPaletteRgb(int index) {
  if (index < 0 || index >= kPaletteSize) return 0;
  const int run = index / 16;
  const int k = index % 16;
  // Runs 1..12 are six hues, each as a light run (195..255) then a darker
  // one (131..191): red, yellow, green, cyan, blue, magenta.
  if (run >= 1 && run <= 12) {
    const int v = ((run - 1) % 2 == 0 ? 195 : 131) + 4 * k;
    switch ((run - 1) / 2) {
      case 0: return KitRgb(v, 0, 0);
      case 1: return KitRgb(v, v, 0);
      case 2: return KitRgb(0, v, 0);
      case 3: return KitRgb(0, v, v);
      case 4: return KitRgb(0, 0, v);
      default: return KitRgb(v, 0, v);
    }
  }
  // Greys: 0..15 fall from white, 208..255 are three darker falling runs.
  int start = 255;
  if (run == 13)
    start = 60;
  else if (run == 14)
    start = 124;
  else if (run == 15)
    start = 191;
  const int v = start - 4 * k;
  return KitRgb(v, v, v);
}

}  // namespace quelmar
