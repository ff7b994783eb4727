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
#include "views/core/label_placement.h"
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

// Makes the dialog's picture the target and clears all of it.
void SelectSketch(int dialog, int picture) {
  WDialogSelect(dialog);
  IGrSelect(kTargetPicture, picture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
}

float Radians(float degrees) { return degrees * (3.14159265f / 180.0f); }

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

    ArialFont(levelW, levelH, true);
    IGrTextAlign(1);
    IGrNumber(-3.0 * u, top, (E - above) * f, "(F10.2)");
    Line(-15.0 * u, top, -10.0 * u, top);
    ArialFont(0.0408, 0.06801, true);
    TextAt(-35.0 * u, middle, FormatTrimmedInteger(i, "(I10)"), 1);
    UseColour(kNavy);
    const std::string name = set >= 1 ? store.MaterialSets(set).Name.Trimmed() : std::string();
    ArialFont(nameW, nameH, false);
    // A name longer than the room right of the column is written narrower, so
    // that it ends inside the picture instead of being cut at its edge.
    double length = 0.0, height = 0.0;
    IGrTextExtent(name, length, height);
    const double room = kNameRoom * u;
    if (length > room) ArialFont(nameW * room / length, nameH, false);
    TextAt(-13.0 * u, middle, name, 0);
    above += t;
  }
  const double yb = y0 - T;
  UseColour(kBlack);
  Line(-15.0 * u, yb, -10.0 * u, yb);
  ArialFont(0.0408, 0.06801, true);
  IGrTextAlign(1);
  IGrNumber(-3.0 * u, yb, (E - T) * f, "(F10.2)");

  const double w = store.Site.WaterTableDepth;
  const double yw = y0 - w;
  UseColour(kWaterSymbolBlue);
  Line(-30.0 * u, yw, -15.0 * u, yw);
  Line(-25.0 * u, yw - 0.5 * u, -15.0 * u, yw - 0.5 * u);
  Line(-23.0 * u, yw - u, -17.0 * u, yw - u);
  Line(-21.0 * u, yw - 1.5 * u, -19.0 * u, yw - 1.5 * u);
  IGrFillPattern(kFillOutline);
  IGrTriangle(-20.0 * u, yw, -22.0 * u, yw + 1.5 * u, -18.0 * u, yw + 1.5 * u);
  if (w > 0.0) {
    UseColour(kDimensionMagenta);
    IGrLineType(5);
    Line(-25.0 * u, y0, -25.0 * u, yw);
    IGrLineType(0);
    UseColour(kTickRed);
    for (double y : {y0, yw}) Line(-26.0 * u, y - u, -24.0 * u, y + u);
    UseColour(kDimensionMagenta);
    ArialFont(0.034, 0.056675, true);
    IGrTextAlign(1);
    IGrNumber(-15.0 * u, 0.5 * (y0 + yw), w * f, "(F10.2)");
  }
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
  UseColour(KitRgb(236, 232, 156));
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
  const float xt = static_cast<float>(0.5 * (px[1] + px[2]));
  const float yt = static_cast<float>(0.5 * (py[1] + py[2]));
  const float yb = static_cast<float>(0.5 * (py[0] + py[3]));

  IGrLineType(3);
  Line(0.0, 16.875, 0.0, -14.0625);
  Line(-17.5, g, 17.5, g);
  IGrLineType(0);

  const float textW = 0.01564f, textH = 0.0977644f;
  // Lateral force.
  UseColour(kDarkGrey);
  Line(xt - 2.5f, yt + 0.5625f, xt + 2.0f, yt + 0.5625f);
  UseColour(kActionRed);
  SolidTriangle(xt + 2.0f, yt + 0.28125f, xt + 2.0f, yt + 0.84375f, xt + 3.0f, yt + 0.5625f);
  ArialFont(textW, textH);
  TextAt(xt - 8.0f, yt + 0.5625f, "Lateral Force", 0);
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
  Line(ax1, ay1, ax2, ay2);
  UseColour(kActionRed);
  SolidTriangle(h1x, h1y, h2x, h2y, h3x, h3y);
  TextAt(ax1 + 0.5, ay1, "Axial Force", 0);
  // Bending moment.
  OutlineArc(xt, yt, 3.375, 0.0, 145.0);
  SolidTriangle(xt + 3.125f, yt, xt + 3.625f, yt, xt + 3.375f, yt - 1.125f);
  TextAt(xt + 3.375f, yt + 1.6875f, "Bending Moment", 0);

  // Dimensions: the free length on the side where the ground is lower.
  const float s = alpha >= 0.0f ? 1.0f : -1.0f;
  UseColour(kDarkGrey);
  Line(10.0f * s, yt, 12.0f * s, yt);
  Line(11.0f * s, yt, 11.0f * s, g);
  SolidCircle(11.0f * s, yt, 0.1);
  SolidCircle(11.0f * s, g, 0.1);
  Line(-10.0f * s, yt, -12.0f * s, yt);
  Line(-10.0f * s, yb, -12.0f * s, yb);
  Line(-11.0f * s, yt, -11.0f * s, yb);
  SolidCircle(-11.0f * s, yt, 0.1);
  SolidCircle(-11.0f * s, yb, 0.1);
  ArialFont(textW, textH);
  IGrTextAngle(90.0);
  TextAt(-12.0f * s, 0.0, "Pile Length, L", 1);
  IGrTextAngle(0.0);
  const float boxLeft = alpha >= 0.0f ? 11.5f : -17.5f;
  IGrTextAlign(0);
  IGrTextBlock(boxLeft, 0.75f * yt + 2.109375f, boxLeft + 6.0f, 0.25f * yt + 6.328125f,
               "Free Length Zone (Null)", 2);
}

namespace {

using Segment = LineSegment;

struct SketchLabel {
  const char* text;
  double x, y;  // the anchor, mid-height
  int align;
  int rgb;
  double length = 0.0, height = 0.0;  // measured in the current font
};

// The texts of a small sketch are large beside its lines: each label stays
// at its own spot where its measured box is clear there of the lines and of
// the labels kept before it; any other moves to the nearest clear spot in
// the window (nearest on the device), keeping its size. A label with no
// clear spot keeps its own. Units: the window xl..xr, yb..yt of w x h
// pixels.
void PlaceLabels(std::vector<SketchLabel>& labels, const std::vector<Segment>& lines, double xl,
                 double yb, double xr, double yt, int w, int h) {
  std::vector<PlacedText> texts;
  for (const SketchLabel& l : labels) texts.push_back({l.x, l.y, l.align, l.length, l.height});
  PlacementRoom room;
  room.xl = xl, room.yb = yb, room.xr = xr, room.yt = yt, room.w = w, room.h = h;
  PlaceTexts(texts, lines, room);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    labels[i].x = texts[i].x;
    labels[i].y = texts[i].y;
  }
}

}  // namespace

void DrawPileHeadSignConvention() {
  SelectSketch(kPileHeadLoadsDialog, kPileHeadLoadsPicture);
  IGrUnits(-20.0, -20.0, 20.0, 20.0);
  IGrLineWidth(1);
  IGrLineType(0);
  UseColour(kSketchGrey);
  SolidRectangle(-20.0, -20.0, 20.0, 20.0);
  UseColour(KitRgb(212, 212, 212));
  SolidRectangle(-7.5, -17.5, 7.5, 0.0);
  UseColour(kDarkGrey);
  Line(-7.5, -17.5, -7.5, 0.0);
  Line(-7.5, 0.0, 7.5, 0.0);
  Line(7.5, 0.0, 7.5, -17.5);

  ArialFont(0.06647, 0.1107996);
  std::vector<SketchLabel> labels = {{"Axial Force (+)", 0.0, 17.5, 1, kPureBlue},
                                     {"Moment (+)", -20.0, 10.0, 0, kPureBlue},
                                     {"Shear (+)", 0.0, 2.0, 1, kPureBlue},
                                     {"Pile Head", 0.0, -2.5, 1, KitRgb(160, 0, 0)}};
  for (SketchLabel& l : labels) IGrTextExtent(l.text, l.length, l.height);
  const int w = IGrInfo(4), h = IGrInfo(5);
  // The axial arrow starts a pixel below its label, written at the top.
  const double axialTop = h > 0 ? std::min(17.5, 17.5 - 0.5 * labels[0].height - 40.0 / h) : 17.5;
  // The arrows and the line of the pile head, which no label may cross.
  std::vector<Segment> lines = {
      {-12.5, 6.0, 12.5, 6.0}, {0.0, axialTop, 0.0, 7.0}, {-7.5, 0.0, 7.5, 0.0}};
  // The heads of shear, axial force and moment.
  const double heads[3][6] = {{12.5, 4.5, 16.5, 6.0, 12.5, 7.0},
                              {0.0, 5.0, 1.0, 9.0, -1.0, 9.0},
                              {6.0, 7.5, 8.0, 7.5, 7.0, 3.5}};
  for (const auto& t : heads)
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      lines.push_back({t[2 * i], t[2 * i + 1], t[2 * j], t[2 * j + 1]});
    }
  // The arc is round on the device: its radius across is counted along x.
  const double ry = w > 0 && h > 0 ? 7.0 * w / h : 7.0;
  for (int k = 0; k < 36; ++k) {
    const double a0 = Radians(5.0f * k), a1 = Radians(5.0f * (k + 1));
    lines.push_back(
        {7.0 * std::cos(a0), 7.5 + ry * std::sin(a0), 7.0 * std::cos(a1), 7.5 + ry * std::sin(a1)});
  }
  PlaceLabels(labels, lines, -20.0, -20.0, 20.0, 20.0, w, h);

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
  SmoothCurvePoints(cutX, cutY, 100, xs, ys);
  IGrPolyLine(xs, ys, static_cast<int>(xs.size()));
  const double backX[] = {-7.5, -2.75, 0.0};
  const double backY[] = {-17.5, -18.5, -17.5};
  SmoothCurvePoints(backX, backY, 60, xs, ys);
  IGrPolyLine(xs, ys, static_cast<int>(xs.size()));

  ArialFont(0.06647, 0.1107996);
  for (const SketchLabel& l : labels) {
    UseColour(l.rgb);
    TextAt(l.x, l.y, l.text, l.align);
  }
}

}  // namespace quelmar
