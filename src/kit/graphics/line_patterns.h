#pragma once
// Dash patterns of the kit's line types, in device units (pixels on screen,
// points on a page): dash, gap, dash, gap, ... Every gap is widened by the
// line width less one, so that thick dotted lines stay dotted.
#include <vector>

namespace quelmar {

inline constexpr int kLineTypes = 8;  // 0..7

// Empty for a solid line (type 0) and for a type outside 0..7.
std::vector<double> DashPattern(int lineType, double width);

}  // namespace quelmar
