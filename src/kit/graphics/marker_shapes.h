#pragma once
// The kit's marker symbols, kinds 1..41, as outlines in a unit box centred
// on the marker's position (-0.5..0.5 both ways, y up). Kind 14 is a filled
// circle.
#include <vector>

#include "kit/graphics/display_list.h"

namespace quelmar {

inline constexpr int kMarkerKinds = 41;

struct MarkerPart {
  std::vector<GrPoint> points;
  bool closed = false;
  bool filled = false;
};

// Empty for a kind outside 1..41.
std::vector<MarkerPart> MarkerShape(int kind);

}  // namespace quelmar
