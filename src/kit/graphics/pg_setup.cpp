/*
 * Stores the chart settings of the current target and converts points between plot units,
 * fractions of the graphics area and user coordinates. Setters write into Current().plot, and
 * arguments they reject are recorded as kit errors. Mapping in both directions goes through
 * ScaledEnds, so forward and inverse agree on whether an axis is logarithmic. PgDrawing copies the
 * plot into lastDrawn, and the query functions at the end read that copy once it exists, so
 * settings made after a drawing do not move its geometry. PgNewPlot resets the axes, so axis
 * settings have to follow it.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/axis_ticks.h"
#include "kit/graphics/pg_internal.h"
#include "kit/graphics/presentation_graphics.h"

namespace quelmar::graphics {

// The axis number indexes the axes array directly, so it must already be 1 or 2.
double PgScaled(const PgPlot& plot, int axis, double v) {
  if (!plot.axes[axis - 1].log) return v;
  return v > 0.0 ? std::log10(v) : std::nan("");
}

namespace {

// The ends of an axis on its scale; a logarithmic axis whose units are not
// both positive is mapped linearly.
void ScaledEnds(const PgPlot& plot, int axis, double& a, double& b, bool& log) {
  // The ends keep their order, so a reversed axis (left greater than right) comes out with a > b
  // and is mapped backwards without special handling.
  const double u0 = axis == 1 ? plot.xl : plot.yb;
  const double u1 = axis == 1 ? plot.xr : plot.yt;
  log = plot.axes[axis - 1].log && u0 > 0.0 && u1 > 0.0;
  a = log ? std::log10(u0) : u0;
  b = log ? std::log10(u1) : u1;
}

}  // namespace

bool PgAxisFraction(const PgPlot& plot, int axis, double v, double& f) {
  double a, b;
  bool log;
  ScaledEnds(plot, axis, a, b, log);
  if (log) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(v > 0.0)) return false;
    v = std::log10(v);
  }
  // Equal ends would divide by zero below; on a logarithmic axis two nearly equal units can round
  // to the same logarithm.
  if (!std::isfinite(v) || a == b) return false;
  // With logarithmic units 1 to 1000 and an area from 0.1 to 0.9, the value 10 gives t = 1/3 and f
  // = 0.367. Nothing is clamped: a value outside the units lands outside the plot area.
  const double t = (v - a) / (b - a);
  f = axis == 1 ? plot.ax1 + t * (plot.ax2 - plot.ax1) : plot.ay1 + t * (plot.ay2 - plot.ay1);
  return std::isfinite(f);
}

namespace {

// Inverse of PgAxisFraction. With linear units 0 to 200 and an area from 0.1 to 0.9, f = 0.5 gives
// (0.4 / 0.8) * 200 = 100.
bool AxisValue(const PgPlot& plot, int axis, double f, double& v) {
  double a, b;
  bool log;
  ScaledEnds(plot, axis, a, b, log);
  const double f0 = axis == 1 ? plot.ax1 : plot.ay1, f1 = axis == 1 ? plot.ax2 : plot.ay2;
  if (f0 == f1) return false;
  const double s = a + (f - f0) / (f1 - f0) * (b - a);
  v = log ? std::pow(10.0, s) : s;
  // On a logarithmic axis a fraction far outside the area can overflow the power to infinity,
  // which is reported as failure.
  return std::isfinite(v);
}

// Checks an axis number for the setters: 0 means the error is already recorded and the caller
// should just return.
int AxisIndex(int axis) {
  if (axis != 1 && axis != 2) {
    RecordKitError(kErrGrArgument);
    return 0;
  }
  return axis;
}

// Shared by the double and float overloads of PgUserTicks. The new list replaces the old one, and
// n = 0 empties it, which returns the axis to computed ticks.
template <class T>
void UserTicks(int axis, std::span<const T> values, int n) {
  if (AxisIndex(axis) == 0) return;
  if (n < 0 || static_cast<std::size_t>(n) > values.size()) {
    RecordKitError(kErrGrArgument);
    return;
  }
  PgAxisState& a = Current().plot.axes[axis - 1];
  a.userTicks.assign(values.begin(), values.begin() + n);
  a.hasUserTicks = n > 0;
}

}  // namespace

bool PgToFraction(const PgPlot& plot, double px, double py, double& fx, double& fy) {
  return PgAxisFraction(plot, 1, px, fx) && PgAxisFraction(plot, 2, py, fy);
}

bool PgFromFraction(const PgPlot& plot, double fx, double fy, double& px, double& py) {
  return AxisValue(plot, 1, fx, px) && AxisValue(plot, 2, fy, py);
}

void PgRange(const PgPlot& plot, int axis, double& lo, double& hi) {
  lo = axis == 1 ? plot.xl : plot.yb;
  hi = axis == 1 ? plot.xr : plot.yt;
  if (lo > hi) std::swap(lo, hi);
}

std::vector<double> PgTicks(const PgPlot& plot, int axis) {
  const PgAxisState& a = plot.axes[axis - 1];
  double lo, hi;
  PgRange(plot, axis, lo, hi);
  std::vector<double> ticks;
  if (a.hasUserTicks) {
    // The tolerance keeps ticks that miss an end by rounding: for a range of 0 to 10 it is 1e-8,
    // so 10.000000001 still counts.
    const double tol = 1e-9 * std::max(std::fabs(hi - lo), 1e-300);
    for (double v : a.userTicks)
      if (std::isfinite(v) && v >= lo - tol && v <= hi + tol) ticks.push_back(v);
    // Returned even when empty: user ticks that all lie outside the range do not bring back the
    // computed ones.
    return ticks;
  }
  double s0, s1;
  bool log;
  // Called only for the log decision, so that ticks are logarithmic exactly when the mapping is.
  ScaledEnds(plot, axis, s0, s1, log);
  return log ? LogTicks(lo, hi) : LinearTicks(lo, hi, a.decimals);
}

// The copy is taken at the call; changes made afterwards through the returned reference reach the
// plot but not lastDrawn.
PgPlot& PgDrawing(Target& t) {
  t.lastDrawn = t.plot;
  return t.plot;
}

}  // namespace quelmar::graphics

namespace quelmar {

using namespace graphics;

// Plot area, key area, units, widths and plot option carry over from the previous plot. lastDrawn
// is untouched too, so conversions still refer to the chart drawn before. A rejected call changes
// nothing.
void PgNewPlot(int type, int sets, int points, int option1, int option2) {
  // Charts hold at most a few hundred sets and some thousands of points; a
  // count far beyond that is a fault, not a chart.
  if (sets < 1 || sets > PgPlot::kMaxSets || points < 0 || points > 1000000) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  PgPlot& p = t.plot;
  p.exists = true;
  p.type = type;
  p.sets = sets;
  p.points = points;
  p.option1 = option1;
  p.option2 = option2;
  p.missingOn = false;
  // Called for its side effect of growing the style list to at least this many entries; it never
  // shrinks it.
  p.Style(sets);  // the sets keep the styles they had
  p.axes[0] = PgAxisState();
  p.axes[1] = PgAxisState();
  p.currentSet = 1;
  p.tableTexts.assign(static_cast<std::size_t>(sets), {});
  p.numberSize[0] = p.numberSize[1] = 0.0;
  p.titleSize[0] = p.titleSize[1] = p.titleSize[2] = 0.0;
  p.numberBands[0] = p.numberBands[1] = p.topNumbers = PgNumberBand();
  for (PgTitleMark& m : p.titleMarks) m = PgTitleMark();
  p.numberBoxes.clear();
  t.record = PgRecord();
  t.record.type = type;
}

void PgPlotOption(std::string_view option) {
  Current().plot.plotOption = std::string(TrimBlanks(option));
}

void PgMissingValue(double value, int on) {
  PgPlot& p = Current().plot;
  p.missing = value;
  p.missingOn = on != 0;
}

// Out-of-range values are adjusted, not refused: line type 9 becomes 7, a negative colour becomes
// 0, and a thickness of 0 or less keeps the earlier one.
void PgDataStyle(int set, int lineType, int markMode, int code3, int lineRgb, int markRgb,
                 int thickness) {
  if (set < 1 || set > PgPlot::kMaxSets) {
    RecordKitError(kErrGrArgument);
    return;
  }
  PgSetStyle& s = Current().plot.Style(set);
  s.lineType = std::clamp(lineType, 0, 7);
  s.markMode = markMode;
  s.code3 = code3;
  s.lineRgb = lineRgb < 0 ? 0 : lineRgb;
  s.markRgb = markRgb < 0 ? 0 : markRgb;
  if (thickness > 0) s.thickness = thickness;
}

void PgMarkerStyle(int set, int kind, int spacing1, int spacing2) {
  if (set < 1 || set > PgPlot::kMaxSets) {
    RecordKitError(kErrGrArgument);
    return;
  }
  PgSetStyle& s = Current().plot.Style(set);
  s.markKind = kind;
  s.markSpacing1 = spacing1;
  s.markSpacing2 = spacing2;
}

// Opposite corners may come in either order. They are stored ascending, so an axis is reversed
// through PgUnits, not here.
void PgArea(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
      x1 == x2 || y1 == y2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  PgPlot& p = Current().plot;
  p.ax1 = std::min(x1, x2);
  p.ay1 = std::min(y1, y2);
  p.ax2 = std::max(x1, x2);
  p.ay2 = std::max(y1, y2);
}

void PgKeyArea(double x1, double y1, double x2, double y2) {
  PgPlot& p = Current().plot;
  p.kx1 = x1;
  p.ky1 = y1;
  p.kx2 = x2;
  p.ky2 = y2;
}

void PgUnits(double xl, double yb, double xr, double yt) {
  PgPlot& p = Current().plot;
  // Each axis is repaired on its own: PgUnits(5, 0, 5, 10) records an error and uses 0 to 1 for x,
  // but keeps 0 to 10 for y.
  auto range = [](double& a, double& b) {
    if (!std::isfinite(a) || !std::isfinite(b) || a == b) {
      RecordKitError(kErrPgRange);
      a = 0.0;
      b = 1.0;
    }
  };
  range(xl, xr);
  range(yb, yt);
  p.xl = xl;
  p.yb = yb;
  p.xr = xr;
  p.yt = yt;
}

void PgWidthSettings(int screen, int hardcopy) {
  Target& t = Current();
  t.plot.width1 = std::max(screen, 1);
  t.plot.width2 = std::max(hardcopy, 1);
  t.state.width = t.plot.width1;
  t.state.hardcopyWidth = t.plot.width2;
}

void PgAxisScale(int axis, std::string_view scale) {
  if (AxisIndex(axis) == 0) return;
  std::string s(TrimBlanks(scale));
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (s != "LIN" && s != "LOG") {
    RecordKitError(kErrGrArgument);
    return;
  }
  // Units are not checked here; ScaledEnds tests them at each use, so scale and units may be set
  // in either order.
  Current().plot.axes[axis - 1].log = s == "LOG";
}

// A value that is not finite switches the crossing off.
void PgCrossing(int axis, double value) {
  if (AxisIndex(axis) == 0) return;
  PgAxisState& a = Current().plot.axes[axis - 1];
  a.hasCrossing = std::isfinite(value);
  a.crossing = value;
}

void PgUserTicks(int axis, std::span<const double> values, int n) { UserTicks(axis, values, n); }
void PgUserTicks(int axis, std::span<const float> values, int n) { UserTicks(axis, values, n); }

void PgDecimals(int axis, int decimals) {
  if (AxisIndex(axis) == 0) return;
  // Any negative count becomes -1, the default of a fresh axis.
  Current().plot.axes[axis - 1].decimals = decimals < 0 ? -1 : std::min(decimals, 9);
}

void PgNumberAngle(int axis, double degrees, double offset) {
  if (AxisIndex(axis) == 0) return;
  PgAxisState& a = Current().plot.axes[axis - 1];
  a.numberAngle = degrees;
  a.numberOffset = offset;
}

// Values accumulate in call order until PgNewPlot clears the axis.
void PgAxisSetting(int axis, double value) {
  if (AxisIndex(axis) == 0) return;
  Current().plot.axes[axis - 1].settings.push_back(value);
}

void PgDrawSet(int set) {
  if (set < 1 || set > PgPlot::kMaxSets) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Current().plot.currentSet = set;
}

void PgToArea(double px, double py, double& x, double& y) {
  Target& t = Current();
  // Until something has been drawn, the plot being built supplies the geometry.
  const PgPlot& plot = t.lastDrawn.exists ? t.lastDrawn : t.plot;
  double fx, fy;
  if (!PgToFraction(plot, px, py, fx, fy)) {
    RecordKitError(kErrGrArgument);
    x = y = 0.0;
    return;
  }
  const GrPoint u = AreaToUser(t.state, fx, fy);
  x = u.x;
  y = u.y;
}

void PgFromArea(double x, double y, double& px, double& py) {
  Target& t = Current();
  const PgPlot& plot = t.lastDrawn.exists ? t.lastDrawn : t.plot;
  const GrPoint f = UserToArea(t.state, x, y);
  if (!PgFromFraction(plot, f.x, f.y, px, py)) {
    RecordKitError(kErrGrArgument);
    px = py = 0.0;
  }
}

// Codes 1 to 4 run round the plot area from its low x, low y corner: (ax1, ay1), (ax2, ay1), (ax2,
// ay2), (ax1, ay2). Another code records an error and still yields corner 1.
void PgCorner(int code, double& x, double& y) {
  Target& t = Current();
  const PgPlot& p = t.lastDrawn.exists ? t.lastDrawn : t.plot;
  double fx = p.ax1, fy = p.ay1;
  switch (code) {
    case 1: break;
    case 2: fx = p.ax2; break;
    case 3:
      fx = p.ax2;
      fy = p.ay2;
      break;
    case 4: fy = p.ay2; break;
    default: RecordKitError(kErrGrArgument); break;
  }
  const GrPoint u = AreaToUser(t.state, fx, fy);
  x = u.x;
  y = u.y;
}

// Sides 1 and 2 return an x coordinate, 3 and 4 a y coordinate; the 0.0 passed for the other
// direction is only a filler.
double PgMargin(int side) {
  Target& t = Current();
  const PgPlot& p = t.lastDrawn.exists ? t.lastDrawn : t.plot;
  switch (side) {
    case 1: return AreaToUser(t.state, p.ax1, 0.0).x;
    case 2: return AreaToUser(t.state, p.ax2, 0.0).x;
    case 3: return AreaToUser(t.state, 0.0, p.ay1).y;
    case 4: return AreaToUser(t.state, 0.0, p.ay2).y;
    default: RecordKitError(kErrGrArgument); return 0.0;
  }
}

}  // namespace quelmar
