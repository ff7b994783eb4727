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

// A text of the soil column and the place it must keep: a level beside its
// own boundary line, a layer's number and name inside the layer's own band,
// the water depth beside its dimension.
struct ColumnText {
  std::string text;
  double x = 0.0, y = 0.0;  // the anchor, mid-height
  int align = 1;            // 0 starts at the anchor, 1 centred
  int rgb = 0;
  double charWidth = 0.0, charHeight = 0.0;
  bool bold = false;
  // Measured in its font at `scale`, in user units: the run, the height
  // (the em) and a blank's width.
  double scale = 1.0, length = 0.0, height = 0.0, blank = 0.0;
  bool shown = false;

  double Left() const { return x - (align == 1 ? 0.5 * length : 0.0); }
  TextBox Box() const { return {Left(), y - 0.5 * height, Left() + length, y + 0.5 * height}; }
};

// The soil column's window and what its texts must keep clear of.
struct ColumnRoom {
  double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;  // inside the frame
  double px = 0.0, py = 0.0;                                // a pixel in user units
  int heightPixels = 0;
  std::vector<LineSegment> lines;
  std::vector<const ColumnText*> placed;
};

// The blank is counted a pixel wider: the font drawn may round its size to
// a whole pixel other than the one measured.
void Measure(ColumnText& t, double scale, double pixel) {
  t.scale = scale;
  ArialFont(t.charWidth * scale, t.charHeight * scale, t.bold);
  double h = 0.0;
  IGrTextExtent(t.text, t.length, t.height);
  IGrTextExtent(" ", t.blank, h);
  t.blank += pixel;
}

// Two texts apart by at least a blank of the larger font, across or along.
bool Apart(const ColumnText& a, const ColumnText& b, const ColumnRoom& room) {
  const double gx = std::max(a.blank, b.blank), gy = gx / room.px * room.py;
  const TextBox p = a.Box(), q = b.Box();
  return p.x2 + gx <= q.x1 || q.x2 + gx <= p.x1 || p.y2 + gy <= q.y1 || q.y2 + gy <= p.y1;
}

// Inside the frame, crossed by no line, apart from every text placed.
bool Clear(const ColumnText& t, const ColumnRoom& room) {
  const TextBox b = t.Box();
  if (b.x1 < room.left || b.x2 > room.right || b.y1 < room.bottom || b.y2 > room.top) return false;
  // A pixel round it, and a seventh of its em up and down: small texts'
  // glyphs stand up to that far off the em's middle as they are drawn.
  const double my = room.py + 0.15 * t.height;
  const TextBox margin{b.x1 - room.px, b.y1 - my, b.x2 + room.px, b.y2 + my};
  for (const LineSegment& s : room.lines)
    if (SegmentMeetsBox(margin, s)) return false;
  for (const ColumnText* p : room.placed)
    if (!Apart(t, *p, room)) return false;
  return true;
}

// The smallest scale of a text: the floor of a legible text, or its own size
// where that is below the floor already.
double SmallestScale(const ColumnText& t, const ColumnRoom& room) {
  const double pixels = t.charHeight * room.heightPixels;
  return pixels > kSketchTextFloorPixels ? kSketchTextFloorPixels / pixels : 1.0;
}

// Places one kind of text (the levels, the numbers or the names) at one
// size for all of them: the largest size, down to the floor, at which the
// most of them find their place; `place` puts a text measured at a size
// into its place and says whether it is clear there. The texts are tried
// in the order given; one that finds no place is left out.
template <typename Place>
void PlaceKind(std::vector<ColumnText*> texts, ColumnRoom& room, Place place) {
  if (texts.empty()) return;
  // No text of them below the floor.
  double smallest = 0.0;
  for (const ColumnText* t : texts) smallest = std::max(smallest, SmallestScale(*t, room));
  const std::size_t before = room.placed.size();
  double best = 1.0;
  std::size_t most = 0;
  bool firstShown = false;
  for (double scale = 1.0;; scale -= 0.05) {
    if (scale < smallest) scale = smallest;
    std::size_t shown = 0;
    bool first = false;
    for (ColumnText* t : texts) {
      Measure(*t, scale, room.px);
      if (place(*t)) {
        room.placed.push_back(t);
        ++shown;
        first = first || t == texts.front();
      }
    }
    room.placed.resize(before);
    // The first of them is kept above all.
    if ((first && !firstShown) || (first == firstShown && shown > most))
      most = shown, best = scale, firstShown = first;
    if (shown == texts.size() || scale <= smallest) break;
  }
  for (ColumnText* t : texts) {
    Measure(*t, best, room.px);
    t->shown = place(*t);
    if (t->shown) room.placed.push_back(t);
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
  const int pw = IGrInfo(4), ph = IGrInfo(5);
  ColumnRoom room;
  room.px = pw > 0 ? 80.0 * u / pw : u;
  room.py = ph > 0 ? 80.0 * u / ph : u;
  room.heightPixels = ph;
  room.left = -40.0 * u + room.px;
  room.right = 40.0 * u - room.px;
  room.bottom = -40.0 * u + room.py;
  room.top = 40.0 * u - room.py;

  const double levelW = n <= 10 ? 0.0374 : (n <= 20 ? 0.034 : 0.0272);
  const double levelH = n <= 10 ? 0.0623425 : (n <= 20 ? 0.056675 : 0.04534);
  const double nameW = n <= 10 ? 0.034 : (n <= 20 ? 0.0306 : 0.0272);
  const double nameH = n <= 10 ? 0.056675 : (n <= 20 ? 0.0510075 : 0.04534);
  const double y0 = 38.0 * u;
  // The boundaries from the top of the column to its bottom, as the bands
  // are drawn.
  std::vector<double> boundary{y0};
  std::vector<ColumnText> levels, numbers, names;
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
    AddPolygonSegments(room.lines, {-30.0 * u, -15.0 * u, -15.0 * u, -30.0 * u},
                       {bottom, bottom, top, top});
    Line(-15.0 * u, top, -10.0 * u, top);
    room.lines.push_back({-15.0 * u, top, -10.0 * u, top});
    boundary.push_back(bottom);

    levels.push_back({FormatTrimmed((E - above) * f, "(F10.2)"), -3.0 * u, top, 1, kBlack, levelW,
                      levelH, true});
    numbers.push_back(
        {FormatTrimmedInteger(i, "(I10)"), -35.0 * u, middle, 1, kBlack, 0.0408, 0.06801, true});
    const std::string name = set >= 1 ? store.MaterialSets(set).Name.Trimmed() : std::string();
    // A name longer than the room right of the column is written smaller,
    // so that it ends inside the picture instead of being cut at its edge;
    // one that would go below the floor so is left out (the layer's number
    // still tells it).
    ArialFont(nameW, nameH, false);
    double length = 0.0, height = 0.0;
    IGrTextExtent(name, length, height);
    const double nameRoom = kNameRoom * u;
    const double fit = length > nameRoom ? nameRoom / length : 1.0;
    const bool legible = nameH * fit * ph >= kSketchTextFloorPixels - 1e-9 || fit >= 1.0;
    names.push_back(
        {legible ? name : std::string(), -13.0 * u, middle, 0, kNavy, nameW * fit, nameH * fit});
    above += t;
  }
  const double yb = y0 - T;
  UseColour(kBlack);
  Line(-15.0 * u, yb, -10.0 * u, yb);
  room.lines.push_back({-15.0 * u, yb, -10.0 * u, yb});
  levels.push_back(
      {FormatTrimmed((E - T) * f, "(F10.2)"), -3.0 * u, yb, 1, kBlack, 0.0408, 0.06801, true});

  const double w = store.Site.WaterTableDepth;
  const double yw = y0 - w;
  UseColour(kWaterSymbolBlue);
  const double bars[4][3] = {
      {-30.0, -15.0, 0.0}, {-25.0, -15.0, 0.5}, {-23.0, -17.0, 1.0}, {-21.0, -19.0, 1.5}};
  for (const auto& b : bars) {
    Line(b[0] * u, yw - b[2] * u, b[1] * u, yw - b[2] * u);
    room.lines.push_back({b[0] * u, yw - b[2] * u, b[1] * u, yw - b[2] * u});
  }
  IGrFillPattern(kFillOutline);
  IGrTriangle(-20.0 * u, yw, -22.0 * u, yw + 1.5 * u, -18.0 * u, yw + 1.5 * u);
  AddPolygonSegments(room.lines, {-20.0 * u, -22.0 * u, -18.0 * u},
                     {yw, yw + 1.5 * u, yw + 1.5 * u});
  std::vector<ColumnText> depth;
  if (w > 0.0) {
    UseColour(kDimensionMagenta);
    IGrLineType(5);
    Line(-25.0 * u, y0, -25.0 * u, yw);
    room.lines.push_back({-25.0 * u, y0, -25.0 * u, yw});
    IGrLineType(0);
    UseColour(kTickRed);
    for (double y : {y0, yw}) {
      Line(-26.0 * u, y - u, -24.0 * u, y + u);
      room.lines.push_back({-26.0 * u, y - u, -24.0 * u, y + u});
    }
    depth.push_back({FormatTrimmed(w * f, "(F10.2)"), -15.0 * u, 0.5 * (y0 + yw), 1,
                     kDimensionMagenta, 0.034, 0.056675, true});
  }

  // The levels first, the top one before all, then the bottom one, then
  // the others downwards: each right of its tick (a blank beyond its end),
  // at its line's height, moved only as far as keeps it inside the frame
  // and nearer to its own line than to any other.
  const auto placeLevel = [&](ColumnText& t, std::size_t k) {
    t.align = 1;
    t.x = std::max(-3.0 * u, -10.0 * u + t.blank + 0.5 * t.length);
    const double line = boundary[k];
    if (t.height > room.top - room.bottom) return false;
    t.y = std::clamp(line, room.bottom + 0.5 * t.height, room.top - 0.5 * t.height);
    if (std::fabs(t.y - line) > 0.5 * t.height) return false;
    for (std::size_t j = 0; j < boundary.size(); ++j)
      if (j != k && std::fabs(t.y - boundary[j]) <= std::fabs(t.y - line)) return false;
    return Clear(t, room);
  };
  std::vector<ColumnText*> levelOrder{&levels.front()};
  if (levels.size() > 1) levelOrder.push_back(&levels.back());
  for (std::size_t k = 1; k + 1 < levels.size(); ++k) levelOrder.push_back(&levels[k]);
  PlaceKind(levelOrder, room, [&](ColumnText& t) {
    return placeLevel(t, static_cast<std::size_t>(&t - levels.data()));
  });

  // A layer's number and name inside its band, a half blank from its
  // edges, so that the texts of two bands stand a blank apart.
  const auto inBand = [&](const ColumnText& t, std::size_t i) {
    const double half = 0.5 * t.blank / room.px * room.py;
    return t.y - 0.5 * t.height >= boundary[i + 1] + half &&
           t.y + 0.5 * t.height <= boundary[i] - half;
  };
  // Numbers left of the column, at the middle of their band; a band too
  // thin to hold its number has it beside the band, as near its middle as
  // the numbers above and below leave room, so that no layer goes without
  // its number and the numbers stay in order. The bands that hold theirs
  // are placed first.
  std::vector<ColumnText*> numberOrder;
  std::vector<ColumnText*> thinNumbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    ColumnText& t = numbers[i];
    Measure(t, SmallestScale(t, room), room.px);
    const double band = boundary[i] - boundary[i + 1];
    (band >= t.height ? numberOrder : thinNumbers).push_back(&t);
  }
  numberOrder.insert(numberOrder.end(), thinNumbers.begin(), thinNumbers.end());
  PlaceKind(numberOrder, room, [&](ColumnText& t) {
    const std::size_t i = static_cast<std::size_t>(&t - numbers.data());
    const double middle = 0.5 * (boundary[i] + boundary[i + 1]);
    t.y = middle;
    t.x = std::min(-35.0 * u, -30.0 * u - 3.0 * room.px - 0.5 * t.length);
    t.x = std::max(t.x, room.left + 0.5 * t.length);
    if (inBand(t, i)) return Clear(t, room);
    // A band that holds its number at the smallest size keeps it inside.
    if (boundary[i] - boundary[i + 1] >= t.height * SmallestScale(t, room) / t.scale) return false;
    // Beside a thin band: its middle within its own height of the band,
    // between the numbers of the bands above and below.
    for (double step = 0.0; step <= t.height; step += room.py)
      for (double sign : {-1.0, 1.0}) {
        t.y = middle + sign * step;
        bool ordered = true;
        for (const ColumnText* p : room.placed) {
          if (p < numbers.data() || p >= numbers.data() + numbers.size()) continue;
          const std::size_t j = static_cast<std::size_t>(p - numbers.data());
          if ((j < i && p->y <= t.y) || (j > i && p->y >= t.y)) ordered = false;
        }
        if (ordered && Clear(t, room)) return true;
      }
    return false;
  });
  // The water depth beside its dimension, at a height that still reaches
  // the dimension's span: right of the column, else left of it, else a
  // blank right of the levels it would run into.
  if (!depth.empty()) {
    std::vector<ColumnText*> one{&depth.front()};
    const double spanTop = std::max(y0, yw), spanBottom = std::min(y0, yw);
    // Beside the column, smaller where need be, before it moves out to
    // the levels.
    int first = 0, last = 1;
    const auto place = [&](ColumnText& t) {
      const double middle = 0.5 * (spanTop + spanBottom);
      // Its digits, about half its em high, still level with the span.
      const double reach = 0.5 * (spanTop - spanBottom) + 0.25 * t.height;
      for (int side = first; side <= last; ++side)
        for (double step = 0.0; step <= reach; step += room.py)
          for (double sign : {-1.0, 1.0}) {
            t.y = middle + sign * step;
            t.align = 1;
            if (side == 0) {
              t.x = -15.0 * u + 3.0 * room.px + 0.5 * t.length;
            } else if (side == 1) {
              t.x = -30.0 * u - 3.0 * room.px - 0.5 * t.length;
            } else {
              t.x = -15.0 * u + 3.0 * room.px + 0.5 * t.length;
              for (const ColumnText* p : room.placed) {
                const TextBox b = p->Box(), own = t.Box();
                const double gap = std::max(t.blank, p->blank);
                if (b.x2 > -15.0 * u && b.y1 < own.y2 + gap / room.px * room.py &&
                    own.y1 < b.y2 + gap / room.px * room.py)
                  t.x = std::max(t.x, b.x2 + gap + 0.5 * t.length);
              }
            }
            if (Clear(t, room)) return true;
          }
      return false;
    };
    PlaceKind(one, room, place);
    if (!one.front()->shown) {
      first = last = 2;
      PlaceKind(one, room, place);
    }
  }
  // Names right of the column at the middle of their band: at the design's
  // spot, or where the levels of its band's lines stand in the way, a blank
  // right of them. Each takes its own size, so that a crowded band does not
  // make the others' names smaller.
  const auto placeName = [&](ColumnText& t) {
    const std::size_t i = static_cast<std::size_t>(&t - names.data());
    if (t.text.empty()) return false;
    t.y = 0.5 * (boundary[i] + boundary[i + 1]);
    t.x = -13.0 * u;
    if (!inBand(t, i)) return false;
    if (Clear(t, room)) return true;
    double right = t.x;
    for (const ColumnText* p : room.placed) {
      const TextBox b = p->Box(), own = t.Box();
      const double gy = std::max(t.blank, p->blank) / room.px * room.py;
      if (b.y1 < own.y2 + gy && own.y1 < b.y2 + gy)
        right = std::max(right, b.x2 + std::max(t.blank, p->blank));
    }
    t.x = right;
    return Clear(t, room);
  };
  for (ColumnText& t : names) PlaceKind({&t}, room, placeName);
  for (const auto* kind : {&levels, &numbers, &names, &depth})
    for (const ColumnText& t : *kind) {
      if (!t.shown) continue;
      ArialFont(t.charWidth * t.scale, t.charHeight * t.scale, t.bold);
      UseColour(t.rgb);
      TextAt(t.x, t.y, t.text, t.align);
    }
}

void DrawSlopeAndBatterSketch(const ModelStore& store) {
  SelectSketch(kSlopeAndBatterDialog, kSlopeAndBatterPicture);
  DrawSlopeAndBatterOnTarget(store);
}

void DrawSlopeAndBatterOnTarget(const ModelStore& store) {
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
