#include "views/dialog_sketches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/graphics/graphics_queries.h"
#include "kit/gui/dialogs.h"
#include "views/drawing_helpers.h"
#include "views/core/ground_profile_texts.h"
#include "views/sketch_labels.h"
#include "views/smooth_curve.h"

namespace quelmar {

using namespace views;

namespace {

constexpr int kSketchGrey = KitRgb(240, 240, 240);
constexpr int kNavy = KitRgb(0, 0, 128);
constexpr int kWaterSymbolBlue = KitRgb(0, 107, 215);
constexpr int kDimensionMagenta = KitRgb(191, 0, 191);
constexpr int kTickRed = KitRgb(159, 0, 0);
constexpr int kActionRed = KitRgb(131, 0, 0);
constexpr int kGround = KitRgb(236, 232, 156);

// Makes the dialog's picture the target and clears all of it.
void SelectSketch(int dialog, int picture) {
  WDialogSelect(dialog);
  IGrSelect(kTargetPicture, picture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
}

float Radians(float degrees) { return degrees * (3.14159265f / 180.0f); }

}  // namespace

namespace {

// The level labels of the soil column (black, at the ticks, top first) a
// line apart at least, each moved only as far as that takes; one moved off
// its tick gets a leader from the tick's end (`tickEnd`) to its left. The
// window runs from `bottom` to `top`.
void SpreadLevels(std::vector<SketchLabel>& labels, std::vector<LineSegment>& lines, double tickEnd,
                  double bottom, double top) {
  std::vector<SketchLabel*> levels;
  for (SketchLabel& l : labels)
    if (l.fixed) levels.push_back(&l);
  if (levels.empty()) return;
  std::vector<double> heights, lengths, ticks;
  double pixel = 0.0;
  {
    double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
    IGrUnitsInfo(xl, yb, xr, yt);
    pixel = IGrInfo(5) > 0 ? std::fabs(yt - yb) / IGrInfo(5) : 0.0;
  }
  for (const SketchLabel* l : levels) {
    ArialFont(l->charWidth, l->charHeight, l->bold);
    double length = 0.0, height = 0.0;
    IGrTextExtent(l->text, length, height);
    heights.push_back(height);
    lengths.push_back(length);
    ticks.push_back(l->y);
  }
  const double gap = 2.0 * pixel;
  const std::size_t n = levels.size();
  // Each starts a little beyond its tick's end, not across it.
  double pixelX = 0.0;
  {
    double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
    IGrUnitsInfo(xl, yb, xr, yt);
    pixelX = IGrInfo(4) > 0 ? std::fabs(xr - xl) / IGrInfo(4) : 0.0;
  }
  for (std::size_t k = 0; k < n; ++k)
    levels[k]->x = std::max(levels[k]->x, tickEnd + 0.5 * lengths[k] + 4.0 * pixelX);
  // Down from the top, then up from the window's bottom where that pushed
  // the last ones out of it.
  for (std::size_t k = 0; k < n; ++k) {
    double y = std::min(levels[k]->y, top - 0.5 * heights[k] - gap);
    if (k > 0) y = std::min(y, levels[k - 1]->y - 0.5 * (heights[k - 1] + heights[k]) - gap);
    levels[k]->y = y;
  }
  for (std::size_t k = n; k-- > 0;) {
    double y = std::max(levels[k]->y, bottom + 0.5 * heights[k] + gap);
    if (k + 1 < n) y = std::max(y, levels[k + 1]->y + 0.5 * (heights[k + 1] + heights[k]) + gap);
    levels[k]->y = y;
  }
  for (std::size_t k = 0; k < n; ++k) {
    if (std::fabs(levels[k]->y - ticks[k]) <= gap) continue;
    const double left = levels[k]->x - 0.5 * lengths[k] - 3.0 * pixelX;
    UseColour(kBlack);
    Line(tickEnd, ticks[k], left, levels[k]->y);
    lines.push_back({tickEnd, ticks[k], left, levels[k]->y});
  }
}

}  // namespace

// From the names' anchor at -13u to just inside the right edge at 40u.
constexpr double kNameRoom = 52.0;

void DrawSoilLayerSketch(const ModelStore& store, const UnitTable& units) {
  SelectSketch(kSoilLayersDialog, kSoilLayersPicture);
  const int n = store.Layers.Count < 0
                    ? 0
                    : (store.Layers.Count > kMaxLayers ? kMaxLayers : store.Layers.Count);
  const int sets = store.MaterialSets.Count < 0
                       ? 0
                       : (store.MaterialSets.Count > kMaxMaterialSets ? kMaxMaterialSets
                                                                      : store.MaterialSets.Count);
  double T = 0.0;
  for (int i = 1; i <= n; ++i) T += store.Layers(i).Thickness;
  // Without a column height there is no window to draw in.
  if (!(T > 0.0) || !std::isfinite(T)) return;
  const double u = 0.013125 * T;
  const double f = units.LengthToDisplay;
  const double E = store.Site.PileHeadElevation;
  IGrUnits(-40.0 * u, -40.0 * u, 40.0 * u, 40.0 * u);
  UseColour(kSketchGrey);
  SolidRectangle(-40.0 * u, -40.0 * u, 40.0 * u, 40.0 * u);
  IGrLineWidth(1);
  IGrLineType(0);

  const double levelW = n <= 10 ? 0.0374 : (n <= 20 ? 0.034 : 0.0272);
  const double levelH = n <= 10 ? 0.0623425 : (n <= 20 ? 0.056675 : 0.04534);
  const double nameW = n <= 10 ? 0.034 : (n <= 20 ? 0.0306 : 0.0272);
  const double nameH = n <= 10 ? 0.056675 : (n <= 20 ? 0.0510075 : 0.04534);
  const double y0 = 38.0 * u;
  // The texts are written last, clear of the column, its ticks, the water
  // table and one another.
  std::vector<SketchLabel> labels;
  std::vector<LineSegment> lines;
  double above = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double t = store.Layers(i).Thickness;
    const double top = y0 - above;
    const double bottom = top - t;
    const double middle = 0.5 * (top + bottom);
    // The set number held to the sets in use: an index above them takes the last set.
    int set = store.Layers(i).MaterialSet;
    if (set > sets) set = sets;
    if (set < 1) set = sets >= 1 ? 1 : 0;
    UseColour(set >= 1 ? store.MaterialSets(set).Colour : kWhite);
    SolidRectangle(-30.0 * u, bottom, -15.0 * u, top);
    UseColour(kBlack);
    OutlineRectangle(-30.0 * u, bottom, -15.0 * u, top);
    AddPolygonSegments(lines, {-30.0 * u, -15.0 * u, -15.0 * u, -30.0 * u},
                       {bottom, bottom, top, top});
    Line(-15.0 * u, top, -10.0 * u, top);
    lines.push_back({-15.0 * u, top, -10.0 * u, top});

    labels.push_back({FormatTrimmed((E - above) * f, "(F10.2)"), -3.0 * u, top, 1, kBlack, levelW,
                      levelH, true, false, true});
    labels.push_back(
        {FormatTrimmedInteger(i, "(I10)"), -35.0 * u, middle, 1, kBlack, 0.0408, 0.06801, true});
    const std::string name = set >= 1 ? store.MaterialSets(set).Name.Trimmed() : std::string();
    // A name longer than the room right of the column is written narrower, so
    // that it ends inside the picture instead of being cut at its edge.
    ArialFont(nameW, nameH, false);
    double length = 0.0, height = 0.0;
    IGrTextExtent(name, length, height);
    const double room = kNameRoom * u;
    const double width = length > room ? nameW * room / length : nameW;
    labels.push_back({name, -13.0 * u, middle, 0, kNavy, width, nameH});
    above += t;
  }
  const double yb = y0 - T;
  UseColour(kBlack);
  Line(-15.0 * u, yb, -10.0 * u, yb);
  lines.push_back({-15.0 * u, yb, -10.0 * u, yb});
  labels.push_back({FormatTrimmed((E - T) * f, "(F10.2)"), -3.0 * u, yb, 1, kBlack, 0.0408, 0.06801,
                    true, false, true});

  const double w = store.Site.WaterTableDepth;
  const double yw = y0 - w;
  UseColour(kWaterSymbolBlue);
  const double bars[4][3] = {
      {-30.0, -15.0, 0.0}, {-25.0, -15.0, 0.5}, {-23.0, -17.0, 1.0}, {-21.0, -19.0, 1.5}};
  for (const auto& b : bars) {
    Line(b[0] * u, yw - b[2] * u, b[1] * u, yw - b[2] * u);
    lines.push_back({b[0] * u, yw - b[2] * u, b[1] * u, yw - b[2] * u});
  }
  IGrFillPattern(kFillOutline);
  IGrTriangle(-20.0 * u, yw, -22.0 * u, yw + 1.5 * u, -18.0 * u, yw + 1.5 * u);
  AddPolygonSegments(lines, {-20.0 * u, -22.0 * u, -18.0 * u}, {yw, yw + 1.5 * u, yw + 1.5 * u});
  if (w > 0.0) {
    UseColour(kDimensionMagenta);
    IGrLineType(5);
    Line(-25.0 * u, y0, -25.0 * u, yw);
    lines.push_back({-25.0 * u, y0, -25.0 * u, yw});
    IGrLineType(0);
    UseColour(kTickRed);
    for (double y : {y0, yw}) {
      Line(-26.0 * u, y - u, -24.0 * u, y + u);
      lines.push_back({-26.0 * u, y - u, -24.0 * u, y + u});
    }
    labels.push_back({FormatTrimmed(w * f, "(F10.2)"), -15.0 * u, 0.5 * (y0 + yw), 1,
                      kDimensionMagenta, 0.034, 0.056675, true});
  }
  SpreadLevels(labels, lines, -10.0 * u, -40.0 * u, 40.0 * u);
  WriteSketchLabels(labels, lines, kSketchGrey);
}

void DrawSlopeAndBatterSketch(const ModelStore& store) {
  SelectSketch(kSlopeAndBatterDialog, kSlopeAndBatterPicture);
  IGrUnits(-20.0, -20.0, 20.0, 25.0);
  IGrLineWidth(1);
  IGrLineType(0);
  float alpha = static_cast<float>(store.Site.GroundSlope);
  const float beta = std::isfinite(static_cast<float>(store.Site.PileBatter))
                         ? static_cast<float>(store.Site.PileBatter)
                         : 0.0f;
  if (!std::isfinite(alpha)) alpha = 0.0f;
  // A vertical ground line has no tangent: steeper slopes show as 89.9 degrees.
  if (alpha > 89.9f) alpha = 89.9f;
  if (alpha < -89.9f) alpha = -89.9f;
  const float tanA = std::tan(Radians(alpha));
  const float sinB = std::sin(Radians(beta));
  const float cosB = std::cos(Radians(beta));
  const float g = 8.4375f;

  const std::array<double, 4> gx = {-17.5, -17.5, 17.5, 17.5};
  const std::array<double, 4> gy = {-18.0, g + 17.5f * tanA, g - 17.5f * tanA, -18.0};
  UseColour(kGround);
  IGrFillPattern(kFillSolid, 3, 1);
  IGrPolygonSimple(gx, gy, 4);
  UseColour(kDarkGrey);
  IGrFillPattern(kFillOutline);
  IGrPolygonSimple(gx, gy, 4);
  OutlineRectangle(-20.0, -20.0, 20.0, 25.0);

  const auto turn = [&](float x, float y, double& tx, double& ty) {
    tx = x * cosB - (y - g) * sinB;
    ty = x * sinB + g + (y - g) * cosB;
  };
  std::array<double, 4> px{}, py{};
  const float cornerX[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  const float cornerY[4] = {-14.0625f, 16.875f, 16.875f, -14.0625f};
  for (int i = 0; i < 4; ++i)
    turn(cornerX[i], cornerY[i], px[static_cast<std::size_t>(i)], py[static_cast<std::size_t>(i)]);
  UseColour(KitRgb(170, 170, 255));
  IGrFillPattern(kFillSolid, 3, 1);
  IGrPolygonSimple(px, py, 4);
  UseColour(kDarkGrey);
  IGrFillPattern(kFillOutline);
  IGrPolygonSimple(px, py, 4);
  // What the texts, written last, must keep clear of.
  std::vector<LineSegment> lines;
  AddPolygonSegments(lines, {gx.begin(), gx.end()}, {gy.begin(), gy.end()});
  AddPolygonSegments(lines, {px.begin(), px.end()}, {py.begin(), py.end()});
  const auto line = [&](double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2);
    lines.push_back({x1, y1, x2, y2});
  };
  const auto head = [&](double x1, double y1, double x2, double y2, double x3, double y3) {
    SolidTriangle(x1, y1, x2, y2, x3, y3);
    AddPolygonSegments(lines, {x1, x2, x3}, {y1, y2, y3});
  };
  const float xt = static_cast<float>(0.5 * (px[1] + px[2]));
  const float yt = static_cast<float>(0.5 * (py[1] + py[2]));
  const float yb = static_cast<float>(0.5 * (py[0] + py[3]));

  IGrLineType(3);
  line(0.0, 16.875, 0.0, -14.0625);
  line(-17.5, g, 17.5, g);
  IGrLineType(0);

  const double textW = 0.01564, textH = 0.0977644;
  std::vector<SketchLabel> labels;
  // Lateral force.
  UseColour(kDarkGrey);
  line(xt - 2.5f, yt + 0.5625f, xt + 2.0f, yt + 0.5625f);
  UseColour(kActionRed);
  head(xt + 2.0f, yt + 0.28125f, xt + 2.0f, yt + 0.84375f, xt + 3.0f, yt + 0.5625f);
  labels.push_back({"Lateral Force", xt - 8.0f, yt + 0.5625f, 0, kActionRed, textW, textH});
  // Axial force along the turned axis.
  const auto R = [&](float a, float b, double& x, double& y) {
    x = a * cosB - b * sinB;
    y = g + a * sinB + b * cosB;
  };
  double ax1, ay1, ax2, ay2, h1x, h1y, h2x, h2y, h3x, h3y;
  R(0.0f, 15.1875f, ax1, ay1);
  R(0.0f, 10.125f, ax2, ay2);
  R(0.25f, 10.125f, h1x, h1y);
  R(0.0f, 9.0f, h2x, h2y);
  R(-0.25f, 10.125f, h3x, h3y);
  UseColour(kDarkGrey);
  line(ax1, ay1, ax2, ay2);
  UseColour(kActionRed);
  head(h1x, h1y, h2x, h2y, h3x, h3y);
  labels.push_back({"Axial Force", ax1 + 0.5, ay1, 0, kActionRed, textW, textH});
  // Bending moment; its arc is round on the picture.
  OutlineArc(xt, yt, 3.375, 0.0, 145.0);
  const int w = IGrInfo(4), h = IGrInfo(5);
  const double ry = w > 0 && h > 0 ? 3.375 * (w / 40.0) * (45.0 / h) : 3.375;
  AddArcSegments(lines, xt, yt, 3.375, ry, 0.0, 145.0);
  head(xt + 3.125f, yt, xt + 3.625f, yt, xt + 3.375f, yt - 1.125f);
  labels.push_back({"Bending Moment", xt + 3.375f, yt + 1.6875f, 0, kActionRed, textW, textH});

  // Dimensions: the free length on the side where the ground is lower.
  const float s = alpha >= 0.0f ? 1.0f : -1.0f;
  UseColour(kDarkGrey);
  line(10.0f * s, yt, 12.0f * s, yt);
  line(11.0f * s, yt, 11.0f * s, g);
  SolidCircle(11.0f * s, yt, 0.1);
  SolidCircle(11.0f * s, g, 0.1);
  line(-10.0f * s, yt, -12.0f * s, yt);
  line(-10.0f * s, yb, -12.0f * s, yb);
  line(-11.0f * s, yt, -11.0f * s, yb);
  SolidCircle(-11.0f * s, yt, 0.1);
  SolidCircle(-11.0f * s, yb, 0.1);
  SketchLabel length{"Pile Length, L", -12.0f * s, 0.0, 1, kDarkGrey, textW, textH};
  length.turned = true;
  length.backing = kGround;
  labels.push_back(length);
  // The free length's text in the middle of its box, whole or in two
  // lines where it finds room so.
  const float boxLeft = alpha >= 0.0f ? 11.5f : -17.5f;
  labels.push_back({"Free Length Zone (Null)", boxLeft + 3.0f, 0.5f * yt + 4.21875f, 1, kDarkGrey,
                    textW, textH});
  WriteSketchLabels(labels, lines, kWhite);
}

void DrawPileHeadSignConvention() {
  SelectSketch(kPileHeadLoadsDialog, kPileHeadLoadsPicture);
  // In a picture too small for the texts beside the arrows (the dialog's
  // own, about a hundred pixels) the drawing keeps its coordinates in a
  // wider window, which leaves the texts room round it.
  const bool small = IGrInfo(4) < 200 || IGrInfo(5) < 200;
  const double half = small ? 30.0 : 20.0;
  IGrUnits(-half, -20.0, half, small ? 24.0 : 20.0);
  IGrLineWidth(1);
  IGrLineType(0);
  UseColour(kSketchGrey);
  SolidRectangle(-half, -20.0, half, small ? 24.0 : 20.0);
  UseColour(KitRgb(212, 212, 212));
  SolidRectangle(-7.5, -17.5, 7.5, 0.0);
  UseColour(kDarkGrey);
  Line(-7.5, -17.5, -7.5, 0.0);
  Line(-7.5, 0.0, 7.5, 0.0);
  Line(7.5, 0.0, 7.5, -17.5);

  const double textW = 0.06647, textH = 0.1107996;
  // The pile's name takes its spot first, on the pile. In the small
  // picture the texts start from the room beside what they name: the
  // moment's left of its arc, the shear's under its arrow's head, the
  // pile's beside its head.
  std::vector<SketchLabel> labels = {{"Pile Head", 0.0, -2.5, 1, KitRgb(160, 0, 0), textW, textH},
                                     {"Axial Force (+)", 0.0, 17.5, 1, kPureBlue, textW, textH},
                                     {"Shear (+)", 0.0, 2.0, 1, kPureBlue, textW, textH},
                                     {"Moment (+)", -20.0, 10.0, 0, kPureBlue, textW, textH}};
  if (small) {
    labels[0].x = -18.75, labels[0].y = -4.0;
    labels[1].y = 21.0;
    labels[2].x = 19.0, labels[2].y = 1.0;
    labels[3].x = -19.0, labels[3].y = 11.0, labels[3].align = 1;
  }
  ArialFont(textW, textH);
  double axialLength = 0.0, axialHeight = 0.0;
  IGrTextExtent(labels[1].text, axialLength, axialHeight);
  const int w = IGrInfo(4), h = IGrInfo(5);
  // The axial arrow starts a pixel below its label, written at the top.
  const double axialTop = h > 0 ? std::min(17.5, 17.5 - 0.5 * axialHeight - 40.0 / h) : 17.5;
  // The arrows, the pile's edges and its cut end, which no label may cross.
  std::vector<LineSegment> lines = {{-12.5, 6.0, 12.5, 6.0},
                                    {0.0, axialTop, 0.0, 7.0},
                                    {-7.5, -17.5, -7.5, 0.0},
                                    {-7.5, 0.0, 7.5, 0.0},
                                    {7.5, 0.0, 7.5, -17.5}};
  // The heads of shear, axial force and moment.
  const double heads[3][6] = {{12.5, 4.5, 16.5, 6.0, 12.5, 7.0},
                              {0.0, 5.0, 1.0, 9.0, -1.0, 9.0},
                              {6.0, 7.5, 8.0, 7.5, 7.0, 3.5}};
  for (const auto& t : heads) AddPolygonSegments(lines, {t[0], t[2], t[4]}, {t[1], t[3], t[5]});
  // The arc is round on the device: its radius across is counted along x.
  const double ry = w > 0 && h > 0 ? 7.0 * (w / (2.0 * half)) * ((small ? 44.0 : 40.0) / h) : 7.0;
  AddArcSegments(lines, 0.0, 7.5, 7.0, ry, 0.0, 180.0);

  const int magenta = KitRgb(191, 0, 191);
  UseColour(magenta);
  const auto head = [](const double* t) { SolidTriangle(t[0], t[1], t[2], t[3], t[4], t[5]); };
  Line(-12.5, 6.0, 12.5, 6.0);
  head(heads[0]);
  Line(0.0, axialTop, 0.0, 7.0);
  head(heads[1]);
  OutlineArc(0.0, 7.5, 7.0, 0.0, 180.0);
  head(heads[2]);

  UseColour(KitRgb(208, 0, 0));
  const double cutX[] = {-7.5, -2.75, 0.0, 2.75, 7.5};
  const double cutY[] = {-17.5, -16.5, -17.5, -18.5, -17.5};
  std::vector<double> xs, ys;
  const auto cut = [&] {
    IGrPolyLine(xs, ys, static_cast<int>(xs.size()));
    for (std::size_t i = 1; i < xs.size(); ++i)
      lines.push_back({xs[i - 1], ys[i - 1], xs[i], ys[i]});
  };
  SmoothCurvePoints(cutX, cutY, 100, xs, ys);
  cut();
  const double backX[] = {-7.5, -2.75, 0.0};
  const double backY[] = {-17.5, -18.5, -17.5};
  SmoothCurvePoints(backX, backY, 60, xs, ys);
  cut();

  WriteSketchLabels(labels, lines, kSketchGrey);
}

}  // namespace quelmar
