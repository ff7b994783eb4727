#pragma once
// Small helpers the drawings of this folder share over the graphics kit:
// colours by red, green and blue, solid and outlined shapes, and fonts.
#include <string_view>

#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics.h"

namespace quelmar::views {

// Colours of the model drawings.
inline constexpr int kWhite = KitRgb(255, 255, 255);
inline constexpr int kBlack = KitRgb(0, 0, 0);
inline constexpr int kDarkGrey = KitRgb(60, 60, 60);
inline constexpr int kLightGrey = KitRgb(192, 192, 192);
inline constexpr int kRulerBarGrey = KitRgb(244, 244, 244);
inline constexpr int kDarkRed = KitRgb(131, 0, 0);
inline constexpr int kWaterBlue = KitRgb(0, 0, 239);
inline constexpr int kMeshRed = KitRgb(213, 0, 0);
inline constexpr int kPureBlue = KitRgb(0, 0, 255);

// RGB colour model and the colour.
inline void UseColour(int rgb) {
  IGrColourModel(kColourModelRgb);
  IGrColourN(rgb);
}

inline void Line(double x1, double y1, double x2, double y2) { IGrJoin(x1, y1, x2, y2); }

// A triangle filled solid (density 3); with `outlined` also a line along
// each of its edges in the current colour, as printed arrow heads are.
inline void SolidTriangle(double x1, double y1, double x2, double y2, double x3, double y3,
                          bool outlined = false) {
  IGrFillPattern(kFillSolid, 3, 1);
  IGrTriangle(x1, y1, x2, y2, x3, y3);
  if (outlined) {
    IGrJoin(x1, y1, x2, y2);
    IGrJoin(x2, y2, x3, y3);
    IGrJoin(x3, y3, x1, y1);
  }
}

inline void SolidRectangle(double x1, double y1, double x2, double y2) {
  IGrFillPattern(kFillSolid, 3, 1);
  IGrRectangle(x1, y1, x2, y2);
}

inline void OutlineRectangle(double x1, double y1, double x2, double y2) {
  IGrFillPattern(kFillOutline);
  IGrRectangle(x1, y1, x2, y2);
}

inline void SolidCircle(double x, double y, double r) {
  IGrFillPattern(kFillSolid, 3, 1);
  IGrCircle(x, y, r);
}

inline void OutlineArc(double x, double y, double r, double start, double sweep) {
  IGrFillPattern(kFillOutline);
  IGrArc(x, y, r, start, sweep);
}

// Arial, regular or bold, the cell as fractions of the area.
inline void ArialFont(double w, double h, bool bold = false) {
  WGrTextFont(kFontArial, bold ? 1 : 0, w, h);
}

// A text at an anchor with an alignment (0 left, 1 centred, 2 right).
inline void TextAt(double x, double y, std::string_view text, int align = 0) {
  IGrTextAlign(align);
  IGrText(x, y, text);
}

}  // namespace quelmar::views
