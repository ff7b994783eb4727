#pragma once
// Small pieces every results chart shares over the graphics kit.
#include <string>
#include <string_view>

#include "kit/base/cp1252.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/base/fitted_text.h"

namespace quelmar::plots {

inline constexpr int kWhite = KitRgb(255, 255, 255);
inline constexpr int kBlack = KitRgb(0, 0, 0);
inline constexpr int kGridGrey = KitRgb(192, 192, 192);
inline constexpr int kPureBlue = KitRgb(0, 0, 255);
inline constexpr double kMissing = 1.0e36;
// The chart layer places axis titles by a fraction along their axis: the
// charts' titles stand centred along it.
inline constexpr double kCentred = 0.5;

// UTF-8 texts of the program as the kit's Windows-1252 bytes.
inline std::string KitText(std::string_view utf8) { return Utf8ToCp1252(utf8); }

inline void UseRgb(int rgb) {
  IGrColourModel(kColourModelRgb);
  IGrColourN(rgb);
}

// A colour of the kit's palette.
inline void UsePalette(int index) {
  IGrColourModel(kColourModelPalette);
  IGrColourN(index);
}

inline void Arial(int style, double w, double h) { WGrTextFont(kFontArial, style, w, h); }

// A text written left-aligned at (x, y) that ends by `right` (user units),
// measured in the current font as the current target draws it: a longer
// one is cut with "…" at its end, or, with cutAfter 0 (a path), at its
// start so that the file's name stays.
inline void TextEndingBy(double x, double y, const std::string& text, double right,
                         int cutAfter = -1) {
  const auto length = [](std::string_view t) {
    double l = 0.0, h = 0.0;
    IGrTextExtent(t, l, h);
    return l;
  };
  IGrText(x, y, FitTextToRoom(text, right - x, length, cutAfter, kEllipsisMark));
}

// The current target's right edge in the current user units.
inline double TargetRightInUnits() {
  double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(x1, y1, x2, y2);
  IGrUnitsInfo(xl, yb, xr, yt);
  return x2 != x1 ? xl + (1.0 - x1) / (x2 - x1) * (xr - xl) : xr;
}

// Graphics setting 3 set for the time of a chart and put back after it.
class GraphicsSetting3 {
 public:
  explicit GraphicsSetting3(int value) : saved_(IGrInfo(103)) { IGrSetting(3, value); }
  ~GraphicsSetting3() { IGrSetting(3, saved_); }
  GraphicsSetting3(const GraphicsSetting3&) = delete;
  GraphicsSetting3& operator=(const GraphicsSetting3&) = delete;

 private:
  int saved_;
};

}  // namespace quelmar::plots
