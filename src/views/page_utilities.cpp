#include "views/page_utilities.h"

#include <array>
#include <cmath>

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
  return longSideHorizontal == 0 ? 1.0f / proportion : proportion;
}

bool PageAreaOf(int width, int height, float aspect, float& x1, float& y1, float& x2, float& y2) {
  if (width <= 0 || height <= 0 || !(aspect > 0.0f) || !std::isfinite(aspect)) return false;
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

void SetUpPage(int drawFlag, int paperCode, int clearColour, int longSideHorizontal) {
  const int width = IGrInfo(4);
  const int height = IGrInfo(5);
  float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
  if (!PageAreaOf(width, height, PaperAspect(paperCode == 0 ? 5 : paperCode, longSideHorizontal), x1,
                  y1, x2, y2))
    return;
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(clearColour);
  IGrAreaClear();
  IGrArea(x1, y1, x2, y2);
  IGrClearColour(kWhite);
  IGrAreaClear();
  if (drawFlag >= 1) {
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    UseColour(KitRgb(100, 100, 100));
    IGrLineType(0);
    OutlineRectangle(0.0, 0.0, 1.0, 1.0);
  }
}

int MarginInPoints(int unitCode, double margin) {
  double factor = 1.0;
  if (unitCode == 1) factor = 72.0;
  if (unitCode == 2) factor = 28.346457;
  if (unitCode == 3) factor = 2.8346457;
  const double points = std::round(margin * factor);
  if (!(points > -2.0e9 && points < 2.0e9)) return 0;
  return static_cast<int>(points);
}

void SetPrinterMargins(int unitCode, double m1, double m2, double m3, double m4) {
  IGrHardcopyOption(34, MarginInPoints(unitCode, m1));
  IGrHardcopyOption(35, MarginInPoints(unitCode, m3));
  IGrHardcopyOption(36, MarginInPoints(unitCode, m2));
  IGrHardcopyOption(37, MarginInPoints(unitCode, m4));
}

double PlotCorner(int code) {
  double x = 0.0, y = 0.0;
  if (code == 1 || code == 2) PgCorner(1, x, y);
  else if (code == 3 || code == 4) PgCorner(3, x, y);
  else return 0.0;
  return code == 1 || code == 3 ? x : y;
}

void CentreDialog() {
  const int x = WInfoScreen(1) / 2 - WInfoDialog(8) / 2;
  const int y = WInfoScreen(2) / 2 - WInfoDialog(9) / 2;
  WDialogSizePos(0, 0, x, y);
}

std::string DateTimeStamp(int length) {
  static constexpr const char* kMonths[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  IOsDate(year, month, day);
  IOsTime(hour, minute, second);
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", hour, minute, second);
  std::string text = std::to_string(day) + "." +
                     (month >= 1 && month <= 12 ? kMonths[month - 1] : std::to_string(month).c_str()) +
                     "." + std::to_string(year) + " " + time;
  if (length < 0) length = 0;
  text.resize(static_cast<std::size_t>(length), ' ');
  return text;
}

void TraceValue(double v) { WDebugReal("Val", v); }

void DrawSpareSketch() {
  IGrArea(0.0, 0.0, 0.1, 0.1);
  IGrAreaClear();
  IGrUnits(-25.0, -23.75, 25.0, 26.25);
  IGrLineType(0);
  IGrColourModel(kColourModelRgb);
  const auto filledAndOutlined = [](int rgb, std::span<const double> xs, std::span<const double> ys) {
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
  IGrFillPattern(kFillSolid, 3, 1);
  IGrPolygonSimple(px, py, 8);
}

}  // namespace quelmar
