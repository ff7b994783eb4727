/*
 * Answers questions about the current target's drawing state, its last plot and the hard copy, and
 * sets the text sizes of the chart being set up. The target functions go through Current(), so
 * even a read can create and select the current window's target. The hard-copy functions read the
 * shared World directly and need no target.
 */
#include "kit/graphics/graphics_queries.h"

#include "kit/base/kit_error.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/graphics_world.h"
#include "kit/graphics/text_metrics.h"

#include <cmath>

namespace quelmar {

using namespace graphics;

void IGrAreaInfo(double& x1, double& y1, double& x2, double& y2) {
  const DrawState& s = Current().state;
  x1 = s.ax1;
  y1 = s.ay1;
  x2 = s.ax2;
  y2 = s.ay2;
}

void IGrUnitsInfo(double& xl, double& yb, double& xr, double& yt) {
  const DrawState& s = Current().state;
  xl = s.xl;
  yb = s.yb;
  xr = s.xr;
  yt = s.yt;
}

void IGrTextExtent(std::string_view text, double& length, double& height) {
  length = height = 0.0;
  const Target& t = Current();
  const DrawState& s = t.state;
  int w = 0, h = 0;
  DeviceSize(t, w, h);
  const double dx = std::fabs(s.ax2 - s.ax1) * w, dy = std::fabs(s.ay2 - s.ay1) * h;
  // The negated tests also catch NaN, so nothing below divides by an empty area and both results
  // stay 0.
  if (!(dx > 0.0) || !(dy > 0.0)) return;
  const TextExtent e = MeasureText(t, CurrentFont(s), text);
  // A text 80 pixels long in an area 400 pixels wide with units 0 to 10 has length 2. The fabs
  // keeps it positive on a reversed axis.
  length = e.width / dx * std::fabs(s.xr - s.xl);
  height = e.height / dy * std::fabs(s.yt - s.yb);
}

int IGrLineTypeInfo() { return Current().state.lineType; }
int IGrLineWidthInfo() { return Current().state.width; }
int IGrLineWidthHardcopyInfo() { return Current().state.hardcopyWidth; }
int IGrColourModelInfo() { return Current().state.colourModel; }
int IGrColourNInfo() { return Current().state.colourN; }

void PgAreaInfo(double& x1, double& y1, double& x2, double& y2) {
  const Target& t = Current();
  const PgPlot& p = t.lastDrawn.exists ? t.lastDrawn : t.plot;
  x1 = p.ax1;
  y1 = p.ay1;
  x2 = p.ax2;
  y2 = p.ay2;
}

void PgNumberSize(int axis, double size) {
  if (axis != 1 && axis != 2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  // Axes count from 1, the array from 0. The comparison turns NaN into 0 as well as negative
  // sizes.
  Current().plot.numberSize[axis - 1] = size > 0.0 ? size : 0.0;
}

void PgTitleSize(int which, double size) {
  if (which < 1 || which > 3) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().plot.titleSize[which - 1] = size > 0.0 ? size : 0.0;
}

double PgNumberSizeInfo(int axis) {
  if (axis != 1 && axis != 2) return 0.0;
  return Current().plot.numberSize[axis - 1];
}

double PgTitleSizeInfo(int which) {
  if (which < 1 || which > 3) return 0.0;
  return Current().plot.titleSize[which - 1];
}

bool IGrHardcopyIsOpen() { return TheWorld().hardcopy.open; }

PageGeometry IGrHardcopyPage() {
  const HardcopyState& h = TheWorld().hardcopy;
  return h.open ? h.doc.page : CurrentPageGeometry();
}

}  // namespace quelmar
