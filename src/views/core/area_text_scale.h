#pragma once
// The text size of a drawing that keeps its proportions when its area is
// resized: ten times the factor by which the texts drawn at the reference
// size are scaled in an area of another size.
namespace quelmar {

// a = (W0 x H0) / (w x h) in single precision; the factor is sqrt(a) x
// growth in a larger area (a < 1), sqrt(a) x 0.95 in a smaller one and 1 at
// the same size; the result is 10 x factor to the nearest whole number
// (halves away from zero), at least 1. An area or reference without pixels
// gives no scale of its own: `previous` is kept.
int AreaTextScale(int referenceWidth, int referenceHeight, int width, int height, float growth,
                  int previous);

// The growth factors of the ground profile and of the results plot.
inline constexpr float kProfileTextGrowth = 1.3f;
inline constexpr float kResultPlotTextGrowth = 1.15f;

}  // namespace quelmar
