#pragma once
// Recording primitives in user units with a given style: the IGr routines
// use the current style, the chart layer its own.
#include <vector>

#include "kit/graphics/graphics_world.h"

namespace quelmar::graphics {

bool AllFinite(const std::vector<GrPoint>& pts);

// kPolyline (2 points or more).
void EmitPolyline(Target& t, const std::vector<GrPoint>& user, const GrStyle& style);
// kPolygon, kRectangle or kShadedPolygon (3 points or more).
void EmitShape(Target& t, GrKind kind, const std::vector<GrPoint>& user, const GrStyle& style,
               std::vector<int> cornerRgb = {});
// A marker whose height is `heightFraction` of the target's height.
void EmitMarker(Target& t, double x, double y, int kind, double heightFraction,
                const GrStyle& style);

}  // namespace quelmar::graphics
