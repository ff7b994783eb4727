#pragma once
// Shared by the chart layer's files: plot units to fractions of the
// graphics area, and the ticks of an axis.
#include <vector>

#include "kit/graphics/graphics_world.h"

namespace quelmar::graphics {

// An axis coordinate on its scale: log10 on a logarithmic axis (NaN for a
// value that is not positive).
double PgScaled(const PgPlot& plot, int axis, double v);
// Plot units to fractions of the graphics area; false when the point cannot
// be placed (not finite, or not positive on a logarithmic axis).
bool PgAxisFraction(const PgPlot& plot, int axis, double v, double& f);
bool PgToFraction(const PgPlot& plot, double px, double py, double& fx, double& fy);
bool PgFromFraction(const PgPlot& plot, double fx, double fy, double& px, double& py);
// The axis range ascending, in plot units.
void PgRange(const PgPlot& plot, int axis, double& lo, double& hi);
// The tick positions of an axis: the user's within the range, or the kit's.
std::vector<double> PgTicks(const PgPlot& plot, int axis);
// The current plot of the current target, marked as the last drawn.
PgPlot& PgDrawing(Target& t);

}  // namespace quelmar::graphics
