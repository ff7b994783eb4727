/*
 * Derives page rectangles, text sizes and margins from what the graphics kit reports at the moment
 * of the call. Target, graphics area, user units and plot area must therefore be set before the
 * functions that measure them, and a later change of these does not update sizes already set.
 * SetUpPage gets its proportion from PageProportion and its rectangle from PageAreaOf. The size
 * functions rest on PlotAspect, PlotCorner and PlotMargin. Dialog centring, the time stamp, the
 * trace and the spare sketch stand apart from this.
 */
#include "views/page_utilities.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/base/min_max.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/debug_trace.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/os_services.h"
#include "kit/gui/windows.h"
#include "views/drawing_helpers.h"

namespace quelmar {

using namespace views;

float PaperAspect(int paperCode, int longSideHorizontal) {
  float proportion = 1.4142857f;
  switch (paperCode) {
    case 7: proportion = 1.4482758f; break;
    case 8: proportion = 1.6470588f; break;
    case 9: proportion = 1.2941176f; break;
    case 10: proportion = 1.5454545f; break;
    default: break;
  }
  // The proportions above are all larger than 1, so the reciprocal is a page taller than wide:
  // about 0.773 for code 9.
  return longSideHorizontal == 0 ? 1.0f / proportion : proportion;
}

bool PageAreaOf(int width, int height, float aspect, float& x1, float& y1, float& x2, float& y2) {
  if (width <= 0 || height <= 0 || !(aspect > 0.0f) || !std::isfinite(aspect)) return false;
  // Target proportion over page proportion. From 1 up the page fills the height and is centred
  // across: 1000 x 500 pixels with aspect 1 give a = 2 and x from 0.25 to 0.75. Below 1 it fills
  // the width and is centred vertically.
  const float a = (static_cast<float>(width) / static_cast<float>(height)) / aspect;
  if (a >= 1.0f) {
    x1 = 0.5f - 0.5f / a;
    x2 = 0.5f + 0.5f / a;
    y1 = 0.0f;
    y2 = 1.0f;
  } else {
    x1 = 0.0f;
    x2 = 1.0f;
    y1 = 0.5f - 0.5f * a;
    y2 = 0.5f + 0.5f * a;
  }
  return true;
}

float PageProportion(int paperCode, int longSideHorizontal) {
  if (paperCode != 0 || !IGrHardcopyIsOpen())
    return PaperAspect(paperCode == 0 ? 5 : paperCode, longSideHorizontal);
  const PageGeometry page = IGrHardcopyPage();
  const float w = static_cast<float>(page.widthPt), h = static_cast<float>(page.heightPt);
  if (!(w > 0.0f) || !(h > 0.0f)) return PaperAspect(5, longSideHorizontal);
  // Larger over smaller, so the orientation in which the page is reported does not matter; the
  // flag alone decides. A page of 595 x 842 points gives 1.415, or 0.707 with the flag at 0.
  const float proportion = TakeLarger(w, h) / TakeSmaller(w, h);
  return longSideHorizontal == 0 ? 1.0f / proportion : proportion;
}

void SetUpPage(int drawFlag, int paperCode, int clearColour, int longSideHorizontal) {
  // The orientation is handed over before the target's size and the page are queried, so both are
  // read with it in place.
  if (paperCode != 0 || IGrHardcopyIsOpen())
    IGrHardcopyOption(kHardcopyOrientation, longSideHorizontal);
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  if (!PageAreaOf(width, height, PageProportion(paperCode, longSideHorizontal), x1, y1, x2, y2))
    return;
  // The area goes back to the whole target first; otherwise the clear would reach no further than
  // the area left by an earlier call. Afterwards the page remains the current area and white the
  // clear colour.
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(clearColour);
  IGrAreaClear();
  IGrArea(x1, y1, x2, y2);
  IGrClearColour(kWhite);
  IGrAreaClear();
  if (drawFlag >= 1) {
    // State the border changes, saved for the caller. The colour model is put back before the
    // colour, which is a number in that model. The user units are not restored: they stay 0 to 1
    // after a border, so the caller sets its own.
    const int lineType = IGrLineTypeInfo();
    const int lineWidth = IGrLineWidthInfo();
    const int hardcopyWidth = IGrLineWidthHardcopyInfo();
    const int colourModel = IGrColourModelInfo();
    const int colour = IGrColourNInfo();
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    UseColour(KitRgb(100, 100, 100));
    IGrLineType(0);
    OutlineRectangle(0.0, 0.0, 1.0, 1.0);
    IGrLineType(lineType);
    IGrLineWidth(lineWidth, hardcopyWidth);
    IGrColourModel(colourModel);
    IGrColourN(colour);
  }
}

int AreaSpanInPixels(int axis) {
  double xl, yb, xr, yt;
  IGrUnitsInfo(xl, yb, xr, yt);
  int px1 = 0, py1 = 0, px2 = 0, py2 = 0;
  IGrToPixel(xl, yb, px1, py1);
  IGrToPixel(xr, yt, px2, py2);
  // Absolute differences, because pixel rows or user units may run in either direction.
  return axis == 1 ? std::abs(px2 - px1) : std::abs(py2 - py1);
}

double PlotAspect() {
  const int width = IGrInfo(4), height = IGrInfo(5);
  double ax1, ay1, ax2, ay2, px1, py1, px2, py2;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  PgAreaInfo(px1, py1, px2, py2);
  // Plot height as a share of the target's height; the return line does the same for the width and
  // brings in the target's proportion. A full area on 1000 x 500 pixels with a plot from 0.1 to
  // 0.9 both ways gives 2.
  const double below = std::fabs(ay2 - ay1) * (py2 - py1);
  if (width <= 0 || height <= 0 || !(below > 0.0)) return 0.0;
  const double areaAspect = static_cast<double>(width) / static_cast<double>(height);
  return std::fabs(ax2 - ax1) * areaAspect * (px2 - px1) / below;
}

float Per30OfPlotHeight(float v) {
  double x1, y1, x2, y2;
  PgAreaInfo(x1, y1, x2, y2);
  // A plot from 0.1 to 0.7 is 0.6 high, so v = 3 gives 0.1 x 0.6 = 0.06.
  return Per30(v) * static_cast<float>(y2 - y1);
}

float Per75OfPlotWidth(float v) {
  double x1, y1, x2, y2;
  PgAreaInfo(x1, y1, x2, y2);
  return Per75(v) * static_cast<float>(x2 - x1);
}

void KeepAxisTextProportions(double size) {
  double a = PlotAspect();
  // A plot area the device does not show has no proportions to keep.
  if (!(a > 0.0) || !std::isfinite(a)) a = 1.0;
  // The longer side keeps the full size. For size 3, a = 2 gives 3 on x and 1.5 on y, while a =
  // 0.5 gives 1.5 on x and 3 on y.
  if (a >= 1.0) {
    PgNumberSize(1, size);
    PgNumberSize(2, size / a);
  } else {
    PgNumberSize(2, size);
    PgNumberSize(1, a * size);
  }
}

void SetChartSize(double size) {
  constexpr double kReferencePlotHeight = 0.345;  // of the graphics area
  constexpr double kReferenceUnit = 0.01299714;   // of the reference plot's height
  double xl, yb, xr, yt;
  IGrUnitsInfo(xl, yb, xr, yt);
  const double areaHeight = std::fabs(yt - yb);
  const double plotHeight = std::fabs(PlotCorner(4) - PlotCorner(2));
  if (!(areaHeight > 0.0) || !(plotHeight > 0.0)) return;
  // Dividing by the plot's share of the area cancels the kit's scaling with plot height: size 1
  // gives 0.01299714 on a plot 0.345 high and about 0.00897 on one 0.5 high. Axis 2 is left alone,
  // and a later KeepAxisTextProportions replaces this value.
  PgNumberSize(1, size * kReferenceUnit * kReferencePlotHeight * areaHeight / plotHeight);
}

void SetCappedTitleSize(int which, double size) {
  double xl, yb, xr, yt;
  IGrUnitsInfo(xl, yb, xr, yt);
  // Starts with the main title's case, the top margin. The y title stands in the left margin, so
  // its extent is the area's width. Any other title number leaves the sizes untouched.
  int side = 4;
  double cap = 1.0;
  double extent = std::fabs(yt - yb);
  if (which == 2) {
    side = 2;
  } else if (which == 3) {
    side = 1;
    cap = 0.92;
    extent = std::fabs(xr - xl);
  } else if (which != 1) {
    return;
  }
  const double scale = extent * 0.033333335f;
  // With extent 1 and size 2, a margin of 0.1 gives 0.667; a margin of 0.05 would give 1.33 and is
  // capped.
  PgTitleSize(which, TakeSmaller(size * scale / PlotMargin(side), cap));
}

double PlotMargin(int side) {
  double xl, yb, xr, yt;
  IGrUnitsInfo(xl, yb, xr, yt);
  switch (side) {
    case 1: return std::fabs(PlotCorner(1) - xl);
    case 2: return std::fabs(PlotCorner(2) - yb);
    case 3: return std::fabs(xr - PlotCorner(3));
    case 4: return std::fabs(yt - PlotCorner(4));
    default: return 0.0;
  }
}

int MarginInPoints(int unitCode, double margin) {
  double factor = 1.0;
  if (unitCode == 1) factor = 72.0;
  if (unitCode == 2) factor = 28.346457;
  if (unitCode == 3) factor = 2.8346457;
  const double points = std::round(margin * factor);
  // Checked before the cast, since converting a value outside the int range is undefined. NaN
  // fails both comparisons and also gives 0. As an example of the conversion, 25.4 mm become 72
  // points.
  if (!(points > -2.0e9 && points < 2.0e9)) return 0;
  return static_cast<int>(points);
}

void SetPrinterMargins(int unitCode, double m1, double m2, double m3, double m4) {
  IGrHardcopyOption(34, MarginInPoints(unitCode, m1));
  // The options run left, right, top, bottom but the arguments left, top, right, bottom, hence m3
  // before m2.
  IGrHardcopyOption(35, MarginInPoints(unitCode, m3));
  IGrHardcopyOption(36, MarginInPoints(unitCode, m2));
  IGrHardcopyOption(37, MarginInPoints(unitCode, m4));
}

double PlotCorner(int code) {
  double x = 0.0, y = 0.0;
  if (code == 1 || code == 2)
    PgCorner(1, x, y);
  else if (code == 3 || code == 4)
    PgCorner(3, x, y);
  else
    return 0.0;
  return code == 1 || code == 3 ? x : y;
}

void CentreDialog() {
  // Each half is rounded down on its own: a screen of 1280 and a dialog of 401 give 640 - 200 =
  // 440. A dialog larger than the screen gets a negative position.
  const int x = WInfoScreen(1) / 2 - WInfoDialog(8) / 2;
  const int y = WInfoScreen(2) / 2 - WInfoDialog(9) / 2;
  WDialogSizePos(0, 0, x, y);
}

std::string DateTimeStamp(int length) {
  static constexpr const char* kMonths[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  IOsDate(year, month, day);
  IOsTime(hour, minute, second);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
  // A month outside 1 to 12 is written as its number. The pointer to that text is valid only until
  // the end of this statement, so it must be used up within it.
  std::string text =
      std::to_string(day) + "." +
      (month >= 1 && month <= 12 ? kMonths[month - 1] : std::to_string(month).c_str()) + "." +
      std::to_string(year) + " " + time;
  // A negative length would turn into a huge size in the cast; it yields an empty text instead.
  if (length < 0) length = 0;
  text.resize(static_cast<std::size_t>(length), ' ');
  return text;
}

void TraceValue(double v) { WDebugReal("Val", v); }

void DrawSpareSketch() {
  // The sketch sets its own area and units and does not restore them, so later drawing needs both
  // set again.
  IGrArea(0.0, 0.0, 0.1, 0.1);
  IGrAreaClear();
  IGrUnits(-25.0, -23.75, 25.0, 26.25);
  IGrLineType(0);
  IGrColourModel(kColourModelRgb);
  const auto filledAndOutlined = [](int rgb, std::span<const double> xs,
                                    std::span<const double> ys) {
    UseColour(rgb);
    IGrFillPattern(kFillSolid, 3, 1);
    IGrPolygonSimple(xs, ys, static_cast<int>(xs.size()));
    UseColour(kBlack);
    IGrFillPattern(kFillOutline);
    IGrPolygonSimple(xs, ys, static_cast<int>(xs.size()));
  };
  const std::array<double, 4> rx = {-15, 15, 15, -15}, ry = {-17.5, -17.5, -5, -5};
  filledAndOutlined(KitRgb(40, 214, 223), rx, ry);
  const std::array<double, 4> qx = {-15, -15, 15, 15}, qy = {-5, 10, 5, -5};
  filledAndOutlined(KitRgb(234, 222, 0), qx, qy);
  const std::array<double, 8> px = {-5, -5, -4, -2, 0, 1, 2, 2};
  const std::array<double, 8> py = {-14, -5, 5, 12.5, 15, 17.5, 22.5, -14};
  UseColour(KitRgb(127, 127, 127));
  // Needed again because the lambda leaves the outline pattern in force. This shape comes last and
  // covers parts of the two bodies.
  IGrFillPattern(kFillSolid, 3, 1);
  IGrPolygonSimple(px, py, 8);
}

}  // namespace quelmar
