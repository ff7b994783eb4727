#include "views/ground_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/text_layout.h"
#include "kit/gui/dialogs.h"
#include "solver/solver_model.h"
#include "views/drawing_helpers.h"
#include "views/ground_profile_symbols.h"
#include "views/profile_kit_gauge.h"
#include "views/core/dimension_text_stack.h"
#include "views/core/ground_profile_layout.h"
#include "views/core/ground_profile_texts.h"
#include "views/core/line_gaps.h"
#include "views/core/measured_texts.h"

namespace quelmar {

using namespace views;

namespace {

// Where one drawing goes and how it differs from the pane's.
struct ProfileOutput {
  bool selectPane = false;  // the pane's picture is selected first
  bool printed = false;     // page area, outlined heads, hard-copy width 3
  int highlightedLayer = 0;
  int loadCase = 0;  // the load case whose loads are drawn
};

int Bounded(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

int ElementCount(const ModelStore& s) {
  return Bounded(s.Options.PileElementCount, 0, kMaxElements);
}
int LayerCount(const ModelStore& s) { return Bounded(s.Layers.Count, 0, kMaxLayers); }
int SectionCount(const ModelStore& s) { return Bounded(s.Sections.Count, 0, kMaxSections); }
int RowCount(int count) { return Bounded(count, 0, kMaxNodeLoadRows); }

// The depth of pile node `node` (1 at the head) in display units; false for
// a node outside the mesh in use.
bool NodeDepth(const ModelStore& s, int node, float lengthFactor, float& depth) {
  if (node < 1 || node > ElementCount(s) + 1) return false;
  depth = static_cast<float>(s.NodeDepths(node - 1)) * lengthFactor;
  return true;
}

template <class Table, class Value>
float LargestMagnitude(const Table& table, Value value) {
  float largest = 0.0f;
  for (int r = 1; r <= RowCount(table.Count); ++r) {
    const float v = std::fabs(static_cast<float>(value(table(r))));
    if (v > largest) largest = v;
  }
  return largest;
}

// The material set of a layer; null when its number names no set in use.
const PyMaterialSet* LayerMaterial(const ModelStore& s, const SoilLayer& layer) {
  const int sets = Bounded(s.MaterialSets.Count, 0, kMaxMaterialSets);
  if (layer.MaterialSet < 1 || layer.MaterialSet > sets) return nullptr;
  return &s.MaterialSets(layer.MaterialSet);
}

// The name of the sounding chosen for the analysis; empty when none is.
std::string AnalysisSoundingName(const ModelStore& s) {
  const int selection = s.CptProfile.Selection;
  if (selection < 1 || selection > kMaxCptSoundings || selection > s.CptSoundings.Count) return {};
  return s.CptSoundings(selection).FileName.Trimmed();
}

void StandardFont(const GroundProfileFrame& f) {
  ArialFont(kProfileTextWidth * f.TextFactor, kProfileTextHeight * f.TextFactor);
}

// The top and bottom of layer i's band: the last band reaches y0 - D.
void LayerBand(const ModelStore& s, const GroundProfileFrame& f, float lengthFactor, int i,
               float& top, float& bottom) {
  float above = 0.0f;
  for (int j = 1; j < i; ++j) above += static_cast<float>(s.Layers(j).Thickness) * lengthFactor;
  top = f.TopLevel - above;
  bottom = top - static_cast<float>(s.Layers(i).Thickness) * lengthFactor;
  if (i == LayerCount(s)) bottom = f.TopLevel - f.DepthExtent;
}

// The bands as drawn: a layer too thin to be seen is drawn a few pixels
// high (the pixels of the current target).
std::vector<BandSpan> DrawnBands(const ModelStore& s, const GroundProfileFrame& f,
                                 float lengthFactor);

ProfileFont SmallProfileFont(const GroundProfileFrame& f) {
  return {kProfileSmallTextWidth * f.TextFactor, kProfileSmallTextHeight * f.TextFactor};
}
void UseFont(const ProfileFont& font) { ArialFont(font.width, font.height); }

// A line with gaps where it would run through any of the boxes.
void LineAround(double x1, double y1, double x2, double y2, const std::vector<GapBox>& boxes) {
  for (const VisibleSegment& v : SegmentOutsideBoxes(x1, y1, x2, y2, boxes))
    Line(v.x1, v.y1, v.x2, v.y2);
}

// The elevation numbers of the ruler: each written right-aligned just left
// of the ticks (the short ticks of every step reach to -H + 0.6 W), far
// enough above its tick to clear it, and made smaller where the widest
// would run off the picture's left edge, down to the legible floor; the
// picture's left margin widens where that is not enough.
struct RulerNumbers {
  std::vector<float> levels;  // the labelled ticks
  double right = 0.0;         // where the numbers end
  double raise = 0.0;         // from the tick to the number's middle
  double scale = 1.0;         // of the standard size
  std::vector<GapBox> boxes;  // the numbers' room, for lines to keep out of
};

float MinorRulerStep(float hundredth) {
  if (hundredth < 0.2f) return 0.1f;
  if (hundredth < 0.5f) return 0.2f;
  if (hundredth < 1.0f) return 0.5f;
  if (hundredth < 2.0f) return 1.0f;
  if (hundredth < 5.0f) return 2.0f;
  return 5.0f;
}

// The elevations of the ticks of one series of the ruler.
std::vector<float> RulerTicks(float y0, float D, float step) {
  const float quotient = y0 / step;
  std::vector<float> ticks;
  if (!std::isfinite(quotient) || std::fabs(quotient) > 1.0e9f || !(D / step < 1.0e6f))
    return ticks;
  const int t = static_cast<int>(quotient);
  int count = static_cast<int>(D / step);
  if (y0 >= 0.0f && std::fabs(y0 - static_cast<float>(t) * step) < 1e-6f) count += 1;
  for (int k = 1; k <= count; ++k)
    ticks.push_back(static_cast<float>(y0 >= 0.0f ? t - (k - 1) : t - k) * step);
  return ticks;
}

void RulerNumberFont(const GroundProfileFrame& f, double scale) {
  ArialFont(kProfileTextWidth * f.TextFactor * scale, kProfileTextHeight * f.TextFactor * scale);
}

RulerNumbers LayOutRulerNumbers(const GroundProfileFrame& f) {
  const float H = f.HalfWidth, W = f.BandUnit;
  const float s1 = MinorRulerStep(0.01f * f.DepthExtent);
  RulerNumbers r;
  r.levels = RulerTicks(f.TopLevel, f.DepthExtent, 10.0f * s1);
  StandardFont(f);
  double digit = 0.0, height = 0.0;
  IGrTextExtent("0", digit, height);
  r.right = -H + 0.6f * W - 0.5 * digit;
  double widest = 0.0;
  for (float y : r.levels) {
    double w = 0.0, h = 0.0;
    IGrTextExtent(FormatTrimmed(y, "(F8.2)"), w, h);
    widest = std::max(widest, w);
  }
  // The picture's left edge in user units (the area may be inset in it).
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = -H, yb = 0.0, xr = H, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  const double edge = ax2 > ax1 ? xl - ax1 * (xr - xl) / (ax2 - ax1) : xl;
  const double room = r.right - edge - 0.5 * digit;
  // Smaller to 0.6, but not below the legible floor (a standard size below
  // it is written at it); where the widest does not fit even so, the
  // picture's left margin widens to take it.
  const double pixels = kProfileTextHeight * f.TextFactor * KitGauge(f).AreaPixelsHigh();
  const double least = std::max(0.6, pixels > 0.0 ? kProfileTextFloorPixels / pixels : 0.0);
  if (widest > room && widest > 0.0) r.scale = std::max(0.6, room / widest);
  r.scale = std::max(r.scale, least);
  const double wanting = widest * r.scale - room;
  if (wanting > 0.0 && ax2 > ax1 && xr > xl) {
    // The area starts where the edge lies `wanting` further left in units.
    const double beyond = (xl - edge) + wanting;
    IGrArea(beyond * ax2 / (xr - xl + beyond), ay1, ax2, ay2);
  }
  RulerNumberFont(f, r.scale);
  IGrTextExtent("0", digit, height);
  // Two minor steps above the tick, or more when the number is taller.
  r.raise = std::max<double>(2.0f * s1, 0.75 * height);
  for (float y : r.levels) {
    double w = 0.0, h = 0.0;
    IGrTextExtent(FormatTrimmed(y, "(F8.2)"), w, h);
    const double middle = y + r.raise;
    r.boxes.push_back(
        {r.right - w - 0.5 * digit, middle - 1.2 * h, r.right + 0.25 * digit, middle + 1.2 * h});
  }
  return r;
}

void DrawRulerBar(const GroundProfileFrame& f, const RulerNumbers& numbers) {
  const float H = f.HalfWidth, W = f.BandUnit;
  const float left = -H + 0.15f * W, right = -H + 0.8f * W;
  const float top = f.TopLevel, bottom = f.TopLevel - f.DepthExtent;
  UseColour(kRulerBarGrey);
  IGrFillPattern(kFillSolid, 3, 1);
  IGrRectangle(left, top, right, bottom);
  UseColour(kBlack);
  // The outline stops short of the numbers written across the bar's edge.
  LineAround(left, top, right, top, numbers.boxes);
  LineAround(right, top, right, bottom, numbers.boxes);
  LineAround(right, bottom, left, bottom, numbers.boxes);
  LineAround(left, bottom, left, top, numbers.boxes);
}

// The water table as DrawWaterTable draws it: the dashed line across the
// bands at `level` and the symbol's box.
WaterMark WaterTableMarkOf(const ModelStore& s, const GroundProfileFrame& f, float lengthFactor) {
  WaterMark m;
  const float level = f.TopLevel - static_cast<float>(s.Site.WaterTableDepth) * lengthFactor;
  const float W = f.BandUnit, xc = -25.0f;
  m.level = level;
  m.symbolLeft = xc + 0.805f * W;
  m.symbolRight = xc + 1.195f * W;
  m.symbolBottom = level - 0.01f * f.Span;
  m.symbolTop = level + 0.015f * f.Span;
  return m;
}

double PixelHeight(const GroundProfileFrame& f) { return KitGauge(f).PixelHeight(); }

// The elevations of the lines drawn across the whole soil column: the
// boundaries between layers and the water table.
std::vector<double> LinesAcrossTheColumn(const ModelViewContext& v, const GroundProfileFrame& f,
                                         float lengthFactor) {
  const ModelStore& s = v.Store;
  std::vector<double> lines;
  const std::vector<BandSpan> bands = DrawnBands(s, f, lengthFactor);
  for (std::size_t i = 1; i < bands.size(); ++i) lines.push_back(bands[i].top);
  if (FlagOn(v.Options.ShowWaterTable)) lines.push_back(WaterTableMarkOf(s, f, lengthFactor).level);
  return lines;
}

std::vector<BandSpan> DrawnBands(const ModelStore& s, const GroundProfileFrame& f,
                                 float lengthFactor) {
  std::vector<BandSpan> bands;
  for (int i = 1; i <= LayerCount(s); ++i) {
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
    bands.push_back({top, bottom});
  }
  return VisibleBands(bands, kProfileBandFloorPixels * KitGauge(f).PixelHeight());
}

// A layer's thickness number and where it stands on the dimension line
// right of the pile: turned along the layer's stretch, smaller where the
// stretch is short; else flat beside the line inside the stretch, clear of
// every other text; else (a stretch too short even so) beside the column
// with the layer's number. Layers below the toe have none; the toe's layer
// measures its part above the toe.
struct ThicknessNumber {
  int layer = 0;
  float value = 0.0f;
  std::string text;
  TurnedPlace along;
  FlatPlace flat;
  bool OnItsLine() const { return along.shown || flat.shown; }
};

constexpr float kThicknessLineX = 0.65f;

// How many digits' width more than a blank a number keeps from a text on
// its line that it would otherwise be read with.
constexpr double kReadApartDigits = 4.0;

// `besideFirst`: a number that fits its stretch only much smaller stands
// beside the column with its layer's number; else (where the column cannot
// hold them all at a legible step) it is made smaller on its stretch, down
// to the floor.
std::vector<ThicknessNumber> LayOutLayerThickness(const ModelViewContext& v,
                                                  const GroundProfileFrame& f, float lengthFactor,
                                                  float toe, const std::vector<GapBox>& others,
                                                  bool besideFirst) {
  std::vector<ThicknessNumber> numbers;
  if (!FlagOn(v.Options.ShowLayerThickness)) return numbers;
  const ModelStore& s = v.Store;
  const float pileLength = f.TopLevel - toe;
  const KitGauge g(f);
  const std::vector<BandSpan> bands = DrawnBands(s, f, lengthFactor);
  const std::vector<double> lines = LinesAcrossTheColumn(v, f, lengthFactor);
  const double x = kThicknessLineX * f.HalfWidth;
  // A number flat on a line with a text to its left is read as that text's
  // value: it keeps a few characters' width from the texts it would be
  // read with (a section's text), not a blank only.
  std::vector<GapBox> readWith = others;
  {
    double digit = 0.0, h = 0.0;
    g.Extent(StandardProfileFont(f), "0", digit, h);
    for (GapBox& box : readWith) {
      if (box.x2 >= box.x1)
        box.x2 += kReadApartDigits * digit;
      else
        box.x1 += kReadApartDigits * digit;
    }
  }
  // A flat number keeps a blank off the overlay's upright grid lines too.
  if (s.CptProfile.Selection > 0 && FlagOn(v.Options.ShowCptProfile))
    for (const GapBox& upright : CptGridUprights(f)) readWith.push_back(upright);
  float above = 0.0f;
  bool smallSize = false;  // the size last set, which the toe's layer keeps
  for (int i = 1; i <= LayerCount(s); ++i) {
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
    const float thickness = static_cast<float>(s.Layers(i).Thickness) * lengthFactor;
    const BandSpan& drawn = bands[static_cast<std::size_t>(i - 1)];
    ThicknessNumber n;
    n.layer = i;
    // The stretch it measures, as drawn: the band, or its part above the toe.
    double stretchBottom = drawn.bottom;
    if (bottom >= toe) {
      smallSize = !(thickness > 1.0f);
      n.value = thickness;
    } else if (top >= toe) {
      n.value = pileLength - above;
      stretchBottom = std::min<double>(drawn.top, toe);
    } else {
      break;
    }
    above += thickness;
    n.text = FormatTrimmed(n.value, "(F15.2)");
    const ProfileFont font = smallSize ? SmallProfileFont(f) : StandardProfileFont(f);
    const double middle = 0.5 * (drawn.top + stretchBottom);
    // The texts that reach within a blank of the turned number keep it off
    // their stretch of the line.
    std::vector<BandSpan> keepOff;
    {
      double w = 0.0, h = 0.0;
      g.Extent(font, n.text, w, h);
      const double across = h / g.PixelHeight() * g.PixelWidth(), blank = BlankWidth(g, font);
      const double mid = x - TurnedTextOffset(g, font, 0.015f * f.HalfWidth);
      for (const GapBox& box : others)
        if (std::min(box.x1, box.x2) < mid + 0.5 * across + blank &&
            std::max(box.x1, box.x2) > mid - 0.5 * across - blank)
          keepOff.push_back({std::max(box.y1, box.y2), std::min(box.y1, box.y2)});
    }
    // Turned at about the size of the other thicknesses, else flat beside
    // the line at that size; only where neither fits and the column beside
    // cannot take it, smaller down to the floor.
    n.along = PlaceTurned(g, font, n.text, stretchBottom, drawn.top, middle, lines, true, keepOff);
    if (!n.along.shown)
      n.flat =
          PlaceFlatBeside(g, font, n.text, x, -1, stretchBottom, drawn.top, lines, readWith, true);
    // Smaller: flat off its stretch's middle (above or below a text in the
    // way), else turned.
    if (!n.OnItsLine() && !besideFirst) {
      const FlatLinesPlace off =
          PlaceLinesBeside(g, font, {n.text}, x, -1, stretchBottom, drawn.top, lines, readWith);
      if (off.shown) n.flat = {true, off.scale, off.font, off.xs.front(), off.ys.front()};
      if (!n.OnItsLine())
        n.along =
            PlaceTurned(g, font, n.text, stretchBottom, drawn.top, middle, lines, false, keepOff);
    }
    numbers.push_back(std::move(n));
  }
  return numbers;
}

// One line of a block, its runs at their columns, its top edge at `top`.
void WriteLine(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
               double top, double pitch, const std::vector<TextRun>& runs) {
  const double cell = CellWidth(g, font);
  for (const TextRun& run : runs) {
    const double x = left + run.column * cell;
    IGrTextBlock(x, top, std::max<double>(right, x + cell * run.text.size()), top - pitch, run.text,
                 2);
  }
}

void WriteRuns(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
               double top, const TextLines& lines) {
  const double pitch = LinePitch(g, font);
  UseFont(font);
  for (std::size_t i = 0; i < lines.size(); ++i)
    WriteLine(g, font, left, right, top - static_cast<double>(i) * pitch, pitch, lines[i]);
}

void WriteBandText(const ProfileTextGauge& g, double left, double right, const BandText& t) {
  if (!t.shown) return;
  UseFont(t.font);
  for (std::size_t i = 0; i < t.runs.size(); ++i)
    WriteLine(g, t.font, left, right, t.lineTops[i], t.pitch, t.runs[i]);
}

// `blockCeiling`, `numberCeiling`: where the texts above the ground that
// reach over the layer blocks and the layer numbers end, less a clearance;
// a block or a number starts no higher.
// Whether every entry beside the column stands, with its thickness.
bool HoldsAll(const BesideColumn& column, const std::vector<BesideEntry>& entries) {
  for (std::size_t k = 0; k < entries.size(); ++k)
    if (!column.places[k].shown || (!entries[k].thickness.empty() && !column.withThickness[k]))
      return false;
  return true;
}

// `ceiling`: where the shear's text above the ground ends, less a
// clearance (infinite where it does not reach the layers' numbers): the
// entries start under it, so that none stands on the shear's line to be
// read as its value, where the column holds them all so at the size it
// has without it.
BesideColumn LayOutBesideColumn(const GroundProfileFrame& f,
                                const std::vector<BesideEntry>& entries, double ceiling) {
  const KitGauge g(f);
  const double blank = BlankWidth(g, StandardProfileFont(f));
  const double top = f.WindowTop - ClearanceY(g, StandardProfileFont(f));
  const auto place = [&](double highest) {
    return PlaceBesideColumn(g, StandardProfileFont(f), 0.9f * f.HalfWidth + 2.0 * blank,
                             PictureRightEdge(g), f.TopLevel - f.DepthExtent, highest, entries);
  };
  BesideColumn free = place(top);
  if (ceiling < top) {
    BesideColumn under = place(ceiling);
    if (HoldsAll(under, entries) && under.font.height >= free.font.height * (1.0 - 1e-9))
      return under;
  }
  return free;
}

// Whether the column beside holds every entry with its thickness at one of
// the legible steps (not smaller, down to the floor itself: a thickness
// then rather stands smaller on its own stretch).
bool BesideColumnHoldsAll(const GroundProfileFrame& f, const std::vector<BesideEntry>& entries,
                          double ceiling) {
  const BesideColumn column = LayOutBesideColumn(f, entries, ceiling);
  const ProfileFont standard = StandardProfileFont(f);
  const std::vector<double> steps = LegibleScales(KitGauge(f), standard);
  const double least = steps.empty() ? 1.0 : steps.back();
  return HoldsAll(column, entries) && column.font.height >= least * standard.height * (1.0 - 1e-9);
}

// The numbers of bands too thin to hold them, and the thicknesses whose
// stretch holds none, right of the column, each tied to the middle of its
// band by a leader (PlaceBesideColumn); left out where they would run past
// the column's foot.
void WriteBesideTheColumn(const GroundProfileFrame& f, const std::vector<BesideEntry>& entries,
                          double ceiling) {
  if (entries.empty()) return;
  const KitGauge g(f);
  const float H = f.HalfWidth;
  const BesideColumn column = LayOutBesideColumn(f, entries, ceiling);
  // The leader ends a blank short of its number, however small the font:
  // one that touches it reads as the number's sign.
  const double shortOf = BlankWidth(g, column.font) + 2.0 * g.PixelWidth();
  const double leaderEnd = column.numberX - shortOf;
  IGrTextAngle(0.0);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (!column.places[k].shown) continue;
    const bool far = column.far[k];
    UseColour(kDarkGrey);
    Line(0.9f * H, entries[k].wanted, leaderEnd, column.places[k].centre);
    // A number of the far column: its leader runs on level with it.
    if (far)
      Line(leaderEnd, column.places[k].centre, column.farX - shortOf, column.places[k].centre);
    UseFont(column.font);
    IGrTextAlign(0);
    // A thickness under its number: the entry's middle between the two.
    const bool two = column.underNumber[k] && column.withThickness[k] && !entries[k].number.empty();
    const double y = column.places[k].centre + (two ? 0.5 * column.pitch : 0.0);
    UseColour(kBlack);
    if (!entries[k].number.empty())
      IGrText(far ? column.farX : column.numberX, y, entries[k].number);
    if (column.withThickness[k]) {
      UseColour(kDarkRed);
      IGrText(column.thicknessX[k], two ? y - column.pitch : y, entries[k].thickness);
    }
  }
}

// The room each entry beside the column takes, its number's line and the
// thickness's under it where there is one.
std::vector<GapBox> BesideColumnBoxes(const GroundProfileFrame& f,
                                      const std::vector<BesideEntry>& entries, double ceiling) {
  std::vector<GapBox> boxes;
  if (entries.empty()) return boxes;
  const KitGauge g(f);
  const BesideColumn column = LayOutBesideColumn(f, entries, ceiling);
  double w = 0.0, h = 0.0;
  g.Extent(column.font, "0", w, h);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (!column.places[k].shown) continue;
    const bool two = column.underNumber[k] && column.withThickness[k] && !entries[k].number.empty();
    const double half = 0.5 * h + (two ? 0.5 * column.pitch : 0.0);
    boxes.push_back({column.numberX, column.places[k].centre + half, PictureRightEdge(g),
                     column.places[k].centre - half});
  }
  return boxes;
}

// Each layer's number in its band, and the entries beside the column: the
// numbers of bands that hold neither form of it and the thicknesses whose
// stretch holds none. `numberCeiling` as for DrawSoilLayers.
struct LayerNumbers {
  std::vector<BandText> inBand;  // one a layer; none shown without the names
  std::vector<BesideEntry> beside;
  double ceiling = 0.0;  // numberCeiling: the column beside keeps under it too
};

LayerNumbers LayOutLayerNumbers(const ModelViewContext& v, const GroundProfileFrame& f,
                                float lengthFactor, double numberCeiling,
                                const std::vector<ThicknessNumber>& thickness) {
  const ModelStore& s = v.Store;
  const float H = f.HalfWidth;
  const KitGauge g(f);
  const ProfileFont standard = StandardProfileFont(f);
  const std::vector<BandSpan> bands = DrawnBands(s, f, lengthFactor);
  const WaterMark mark = WaterTableMarkOf(s, f, lengthFactor);
  const WaterMark* water = FlagOn(v.Options.ShowWaterTable) ? &mark : nullptr;
  const bool name = FlagOn(v.Options.ShowLayerName);
  LayerNumbers numbers;
  numbers.ceiling = numberCeiling;
  numbers.inBand.resize(bands.size());
  for (int i = 1; i <= LayerCount(s); ++i) {
    const double top = bands[static_cast<std::size_t>(i - 1)].top;
    const double bottom = bands[static_cast<std::size_t>(i - 1)].bottom;
    const double boxTop = top - std::max<double>(0.005f * f.Span, NearClearanceY(g, standard));
    BesideEntry entry;
    if (name) {
      // The number alone where "Layer No" does not fit, on one line or over
      // the number (never broken between its words); beside the column
      // where the band holds neither.
      BandText& number = numbers.inBand[static_cast<std::size_t>(i - 1)];
      number =
          FitBandText(g, standard, 0.675f * H, 0.9f * H, std::min(boxTop, numberCeiling), bottom,
                      {{"Layer No " + IntegerToString(i, "(I3)") + " #"},
                       {FormatTrimmedInteger(i, "(I10)") + " #"}},
                      water, 2);
      if (!number.shown) entry.number = FormatTrimmedInteger(i, "(I10)");
    }
    for (const ThicknessNumber& t : thickness)
      if (t.layer == i && !t.OnItsLine()) entry.thickness = t.text;
    if (!entry.number.empty() || !entry.thickness.empty()) {
      // A thickness beside the column goes with its layer's number.
      if (name && entry.number.empty()) entry.number = FormatTrimmedInteger(i, "(I10)");
      entry.wanted = 0.5 * (top + bottom);
      numbers.beside.push_back(entry);
    }
  }
  return numbers;
}

// `clearOf`: the texts the layers' texts keep clear of (the toe's level,
// section lengths left of their line, the ticks at the sections' ends);
// `closer`: the same drawn only as close as they stand, for a band whose
// name the room kept round them leaves out.
void DrawSoilLayers(const ModelViewContext& v, const GroundProfileFrame& f, float lengthFactor,
                    int highlightedLayer, double blockCeiling, const LayerNumbers& numbers,
                    const std::vector<GapBox>& clearOf, const std::vector<GapBox>& closer) {
  const ModelStore& s = v.Store;
  const ModelViewDisplayOptions& o = v.Options;
  const float H = f.HalfWidth, W = f.BandUnit;
  // The bands' texts are fitted try after try to the same boxes: each text
  // measured once (every text is written in a font set just before).
  const KitGauge kit(f);
  const MeasuredTexts g(kit);
  const ProfileFont standard = StandardProfileFont(f);
  const std::vector<BandSpan> bands = DrawnBands(s, f, lengthFactor);
  // Every band is filled before any text is written, so that no fill
  // covers a text.
  for (int i = 1; i <= LayerCount(s); ++i) {
    const PyMaterialSet* set = LayerMaterial(s, s.Layers(i));
    if (set == nullptr || PyModelIdOf(set->Parameters) == 1) continue;
    const double top = bands[static_cast<std::size_t>(i - 1)].top;
    const double bottom = bands[static_cast<std::size_t>(i - 1)].bottom;
    UseColour(set->Colour);
    if (i == highlightedLayer)
      IGrFillPattern(kFillCrossHatch, 4, 1);
    else
      IGrFillPattern(kFillSolid, 4, 1);
    IGrRectangle(-H + W, bottom, H - 0.1f * H, top);
  }
  // The water table is drawn later, over the texts; they make way for it.
  const WaterMark mark = WaterTableMarkOf(s, f, lengthFactor);
  const WaterMark* water = FlagOn(o.ShowWaterTable) ? &mark : nullptr;
  // Models that read the cone resistance take it from the sounding chosen
  // for the analysis, when there is one.
  const std::string sounding = AnalysisSoundingName(s);
  // A model outside 1..33 keeps the lines of the layer drawn before it.
  std::string strengthLine;
  std::string modelLine;
  // Where the text of the band above ends: a block starts a clearance of
  // the standard size under it (a small text may end a near clearance over
  // its band's bottom).
  double above = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= LayerCount(s); ++i) {
    const double top = bands[static_cast<std::size_t>(i - 1)].top;
    const double bottom = bands[static_cast<std::size_t>(i - 1)].bottom;
    const PyMaterialSet* set = LayerMaterial(s, s.Layers(i));
    const int model = set != nullptr ? PyModelIdOf(set->Parameters) : 0;
    const bool banded = set != nullptr && model != 1;

    if (banded) {
      UseColour(kDarkGrey);
      Line(-H + W, top, H - 0.1f * H, top);
      Line(-H + W, top, -H + W, bottom);
      Line(-H + W, bottom, H - 0.1f * H, bottom);
      Line(H - 0.1f * H, top, H - 0.1f * H, bottom);
    }

    if (set != nullptr) {
      PyModelStrengthLine(model, set->Parameters, v.Units, strengthLine, sounding);
      if (model >= 1 && model <= 33)
        modelLine = "P-Y Model: " + std::string(GroundProfileModelName(model));
    }
    // A band too short for all its lines gives up the strength first, then
    // the model: the name says which layer it is, the model how it acts.
    const bool name = FlagOn(o.ShowLayerName), strength = FlagOn(o.ShowSoilStrength),
               material = FlagOn(o.ShowMaterialModel);
    const std::string nameLine = "Name: " + (set != nullptr ? set->Name.Trimmed() : std::string());
    std::vector<std::vector<std::string>> versions;
    const auto version = [&](bool withName, bool withStrength, bool withModel) {
      std::vector<std::string> lines;
      if (withName) lines.push_back(nameLine);
      if (withStrength) lines.push_back(strengthLine);
      if (withModel) lines.push_back(modelLine);
      if (!lines.empty() && std::find(versions.begin(), versions.end(), lines) == versions.end())
        versions.push_back(lines);
    };
    version(name, strength, material);
    version(name, false, material);
    version(name, false, !name && material);
    // A clearance under the band's top line, however tall the profile.
    const double boxTop = top - std::max<double>(0.005f * f.Span, NearClearanceY(g, standard));
    UseColour(kBlack);
    IGrTextAlign(0);
    if (!versions.empty()) {
      const double blockTop = std::min({boxTop, blockCeiling, above - ClearanceY(g, standard)});
      double left = 0.75f * -H, right = 0.15f * -H;
      BandText block;
      const auto fit = [&](const std::vector<GapBox>& toeBox) {
        left = 0.75f * -H;
        right = 0.15f * -H;
        block = FitBandText(g, standard, left, right, blockTop, bottom, versions, water);
        // A block that would meet the toe's level, written left of the pile,
        // ends a blank short of it.
        // (four digits more than a blank short: a number on a name's line
        // close after it is read as its value).
        double digit = 0.0, h = 0.0;
        g.Extent(standard, "0", digit, h);
        const double apart = BlankWidth(g, standard) + kReadApartDigits * digit;
        // (the same for a section's length written left of its line; a block
        // refitted short of one is checked again against them all).
        const auto clearOfBoxes = [&](const std::vector<std::vector<std::string>>& fitted) {
          for (std::size_t pass = 0; pass <= toeBox.size() && block.shown; ++pass) {
            const auto met = std::find_if(toeBox.begin(), toeBox.end(), [&](const GapBox& box) {
              return MeetsAny(box, BandTextBoxes(g, left, block), apart, 0.0);
            });
            if (met == toeBox.end()) return;
            right = std::min(right, std::min(met->x1, met->x2) - apart);
            block = FitBandText(g, standard, left, right, blockTop, bottom, fitted, water);
          }
          if (block.shown && std::any_of(toeBox.begin(), toeBox.end(), [&](const GapBox& box) {
                return MeetsAny(box, BandTextBoxes(g, left, block), apart, 0.0);
              }))
            block = BandText{};
        };
        clearOfBoxes(versions);
        // A band that holds none of them keeps its layer's shortest version
        // (its name) on fewer lines, from a blank inside the band's left edge.
        if (!block.shown) {
          left = -H + W + BlankWidth(g, standard);
          block = FitBandText(g, standard, left, right, blockTop, bottom, {versions.back()}, water);
          clearOfBoxes({versions.back()});
        }
        // Nor that: the name flows down the band, each line only as short as
        // what stands beside it needs, down to the floor.
        if (!block.shown && name) {
          right = 0.15f * -H;
          block = FlowBandName(g, standard, left, right, blockTop, bottom, nameLine, water, toeBox,
                               apart);
        }
      };
      fit(clearOf);
      // A band five lines of the floor size high (six with the water's line
      // in it) keeps its layer's name: there the name comes as close to
      // what it meets as that stands, rather than give way.
      const bool watered = water != nullptr && water->level <= top && water->level >= bottom;
      const double floorLines = (top - bottom) / g.PixelHeight() / kProfileTextFloorPixels;
      if (!block.shown && name && !closer.empty() && floorLines >= (watered ? 6.0 : 5.0))
        fit(closer);
      WriteBandText(g, left, right, block);
      above = std::numeric_limits<double>::infinity();
      if (block.shown)
        for (const GapBox& b : BandTextBoxes(g, left, block)) above = std::min({above, b.y1, b.y2});
    }
    if (name)
      WriteBandText(g, 0.675f * H, 0.9f * H, numbers.inBand[static_cast<std::size_t>(i - 1)]);
  }
  WriteBesideTheColumn(f, numbers.beside, numbers.ceiling);
  StandardFont(f);
}

std::string ElevationTitle(const ModelViewContext& v) {
  return "Elevation (" + KitUnitLabel(v.Units.LengthLabel) + ")";
}

// The level of the bar over the arrows of a surcharge drawn on the ground
// (across the column, from -0.85 H), or minus infinity where none is: the
// texts just above the ground stand clear above it.
double GroundSurchargeBarLevel(const ModelViewContext& v, const GroundProfileFrame& f) {
  constexpr double kNone = -std::numeric_limits<double>::infinity();
  if (!FlagOn(v.Options.ShowSurcharge)) return kNone;
  const ModelStore& s = v.Store;
  const float lengthFactor = static_cast<float>(v.Units.LengthToDisplay);
  // The layers whose tops are drawn on the ground, summed as the symbols
  // are placed.
  float above = 0.0f;
  for (int i = 1; i <= LayerCount(s) && above == 0.0f; ++i) {
    if (s.Layers(i).Surcharge > 0.0) return f.TopLevel + kSurchargeArrowShare * f.Span;
    above += static_cast<float>(s.Layers(i).Thickness) * lengthFactor;
  }
  return kNone;
}

// Where the ruler's title stands: two minor steps above the ground, or
// higher where the text (in the standard font) would come within a few
// pixels of the ground's line.
double ElevationTitleLevel(const ModelViewContext& v, const GroundProfileFrame& f) {
  const float s1 = MinorRulerStep(0.01f * f.DepthExtent);
  double length = 0.0, height = 0.0;
  IGrTextExtent(ElevationTitle(v), length, height);
  double level =
      std::max<double>(f.TopLevel + 2.0f * s1, f.TopLevel + 0.5 * height + 4.0 * PixelHeight(f));
  const KitGauge g(f);
  const ProfileFont standard = StandardProfileFont(f);
  const double left = -f.HalfWidth + f.BandUnit, blank = BlankWidth(g, standard);
  const double clearance = ClearanceY(g, standard);
  // The water's symbol, where the water stands at or near the ground,
  // reaches above it: the title, where it runs that far, stands clear
  // above the symbol.
  if (FlagOn(v.Options.ShowWaterTable)) {
    const WaterMark m = WaterTableMarkOf(v.Store, f, static_cast<float>(v.Units.LengthToDisplay));
    if (left + length + blank > m.symbolLeft && m.symbolTop > level - 0.5 * height - clearance)
      level = std::max(level, m.symbolTop + 0.5 * height + clearance);
  }
  // So does a surcharge's bar on the ground, where the title reaches it.
  const double bar = GroundSurchargeBarLevel(v, f);
  if (left + length + blank > -0.85 * f.HalfWidth && bar > level - 0.5 * height - clearance)
    level = std::max(level, bar + 0.5 * height + clearance);
  return level;
}

void DrawRulerTicks(const ModelViewContext& v, const GroundProfileFrame& f,
                    const RulerNumbers& numbers, const std::vector<GapBox>& textBoxes) {
  const float H = f.HalfWidth, W = f.BandUnit;
  const float s1 = MinorRulerStep(0.01f * f.DepthExtent);
  UseColour(kDarkGrey);
  IGrLineWidth(1);
  IGrLineType(0);
  const auto series = [&](float step, float firstStart, float firstLength, float start,
                          float length) {
    const std::vector<float> ticks = RulerTicks(f.TopLevel, f.DepthExtent, step);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      const float x = k == 0 ? firstStart : start;
      Line(x, ticks[k], x + (k == 0 ? firstLength : length), ticks[k]);
    }
    return ticks;
  };
  series(s1, -H + 0.7f * W, 0.1f * W, -H + 0.7f * W, 0.1f * W);
  series(5.0f * s1, -H + 0.7f * W, 0.1f * W, -H + 0.6f * W, 0.2f * W);
  const std::vector<float> major =
      series(10.0f * s1, -H + 0.6f * W, 0.2f * W, -H + 0.3f * W, 0.5f * W);

  RulerNumberFont(f, numbers.scale);
  IGrTextAlign(2);
  for (float y : numbers.levels) IGrNumber(numbers.right, y + numbers.raise, y, "(F8.2)");
  StandardFont(f);

  const ModelStore& s = v.Store;
  if (s.CptProfile.Selection > 0 && FlagOn(v.Options.ShowCptProfile)) {
    UseColour(kLightGrey);
    IGrLineType(4);
    for (std::size_t k = 1; k + 1 < major.size(); ++k)
      LineAround(0.0, major[k], 0.5f * H, major[k], textBoxes);
    IGrLineType(0);
  }
  UseColour(kDarkGrey);
  Line(-H + 0.8f * W, f.TopLevel, -H + 0.8f * W, f.TopLevel - f.DepthExtent);
  UseColour(kBlack);
  TextAt(-H + W, ElevationTitleLevel(v, f), ElevationTitle(v), 0);
}

void DrawPile(const ModelStore& s, const GroundProfileFrame& f, float lengthFactor) {
  float top = f.TopLevel;
  for (int i = 1; i <= SectionCount(s); ++i) {
    const PileSection& section = s.Sections(i);
    const float bottom = top - static_cast<float>(section.Length) * lengthFactor;
    UseColour(section.Colour);
    IGrLineWidth(section.LineThickness > 0 ? section.LineThickness : 1);
    IGrLineType(0);
    Line(0.0, top, 0.0, bottom);
    IGrLineWidth(1);
    const float w = 0.1f * static_cast<float>(section.LineThickness);
    SolidRectangle(-w, top, w, bottom);
    top = bottom;
  }
}

// The levels of the overlay's grid lines across the column (every major
// tick of the ruler but the first and the last); none without the overlay.
std::vector<double> CptGridLevels(const ModelViewContext& v, const GroundProfileFrame& f) {
  std::vector<double> levels;
  if (v.Store.CptProfile.Selection <= 0 || !FlagOn(v.Options.ShowCptProfile)) return levels;
  const std::vector<float> major =
      RulerTicks(f.TopLevel, f.DepthExtent, 10.0f * MinorRulerStep(0.01f * f.DepthExtent));
  for (std::size_t k = 1; k + 1 < major.size(); ++k) levels.push_back(major[k]);
  return levels;
}

// The room the overlay's qc curve takes: a box round each of its pieces.
std::vector<GapBox> CptCurveBoxes(const ModelViewContext& v, const GroundProfileFrame& f) {
  std::vector<GapBox> boxes;
  if (v.Store.CptProfile.Selection <= 0 || !FlagOn(v.Options.ShowCptProfile)) return boxes;
  std::vector<double> xs, ys;
  CptProfilePoints(f, v.Store, v.Units, xs, ys);
  for (std::size_t k = 1; k < xs.size(); ++k) boxes.push_back({xs[k - 1], ys[k - 1], xs[k], ys[k]});
  return boxes;
}

// The section texts, clear of the lines across the column, of `others` and
// of the overlay's curve and grid lines across (its upright grid lines may
// run through them: they are drawn whole, no text's room cut out of them).
constexpr float kSectionTextRight = 0.58f;

// The section texts' places of the latest layouts on the screen, by what
// they were laid out from: a repaint that changes none of it (the model,
// the picture's size, the options) takes them as they were, and the search
// for their places, the costliest part of the layout, is not made again.
constexpr std::size_t kSectionLayoutsKept = 16;
std::unordered_map<std::string, std::vector<SectionTextPlace>>& KeptSectionLayouts() {
  static std::unordered_map<std::string, std::vector<SectionTextPlace>> kept;
  return kept;
}

// The places one draw has found, by what each followed from: the draw lays
// the texts out twice when it shows the toe's level (a pixel or two more
// off it, then not), and only a section that the level reaches into can
// fare otherwise the second time.
using SectionPlacesFound = std::unordered_map<std::string, SectionTextPlace>;

std::vector<SectionTextPlace> LayOutSectionTexts(const ModelViewContext& v,
                                                 const GroundProfileFrame& f, float lengthFactor,
                                                 std::vector<GapBox> others,
                                                 SectionPlacesFound& placesFound) {
  std::vector<SectionTextPlace> places;
  if (!FlagOn(v.Options.ShowPileLength)) return places;
  const ModelStore& s = v.Store;
  const KitGauge g(f);
  // The design's box reaches 0.55 H; the text may run on to 0.58 H, short
  // of the thickness numbers, so that a dimension's line is not broken.
  const float left = 0.05f * f.HalfWidth, right = kSectionTextRight * f.HalfWidth;
  std::vector<double> lines = LinesAcrossTheColumn(v, f, lengthFactor);
  for (double y : CptGridLevels(v, f)) lines.push_back(y);
  for (const GapBox& b : CptCurveBoxes(v, f)) others.push_back(b);
  const ProfileFont font = StandardProfileFont(f);
  // What the places follow from, as a key of the layouts kept.
  std::string key;
  const bool keep = KitGauge::TargetKey(key);
  const auto add = [&key](const auto& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  add(font);
  add(left);
  add(right);
  add(f.HalfWidth);
  add(lines.size());
  for (double y : lines) add(y);
  add(others.size());
  for (const GapBox& b : others) add(b);
  std::vector<std::string> texts;
  float sectionTop = f.TopLevel;
  for (int i = 1; i <= SectionCount(s); ++i) {
    texts.push_back(PileSectionText(s.Sections(i), v.Units));
    add(sectionTop);
    sectionTop -= static_cast<float>(s.Sections(i).Length) * lengthFactor;
    add(sectionTop);
    add(texts.back().size());
    key += texts.back();
  }
  auto& kept = KeptSectionLayouts();
  // The kit's font is left as a fresh layout leaves it, kept layout or not.
  if (keep)
    if (const auto found = kept.find(key); found != kept.end()) {
      StandardFont(f);
      return found->second;
    }
  sectionTop = f.TopLevel;
  for (int i = 1; i <= SectionCount(s); ++i) {
    const PileSection& section = s.Sections(i);
    const float sectionBottom = sectionTop - static_cast<float>(section.Length) * lengthFactor;
    const std::string& text = texts[static_cast<std::size_t>(i - 1)];
    const std::string sectionKey = SectionTextKey(font, left, 0.55f * f.HalfWidth, right,
                                                  sectionTop, sectionBottom, text, lines, others);
    auto [at, made] = placesFound.try_emplace(sectionKey);
    if (made)
      at->second = PlaceSectionText(g, font, left, 0.55f * f.HalfWidth, right, sectionTop,
                                    sectionBottom, text, lines, others);
    places.push_back(at->second);
    sectionTop = sectionBottom;
  }
  StandardFont(f);
  if (keep) {
    if (kept.size() >= kSectionLayoutsKept) kept.clear();
    kept.emplace(std::move(key), places);
  }
  return places;
}

std::vector<GapBox> BoxesOf(const std::vector<SectionTextPlace>& places) {
  std::vector<GapBox> boxes;
  for (const SectionTextPlace& p : places)
    if (p.shown) boxes.insert(boxes.end(), p.boxes.begin(), p.boxes.end());
  return boxes;
}

void WriteFlat(const FlatPlace& place, const std::string& text) {
  if (!place.shown) return;
  UseFont(place.font);
  IGrTextAngle(0.0);
  IGrTextAlign(0);
  IGrText(place.x, place.y, text);
}

// Where a section's length stands: along its own section where no layer
// boundary or water line runs through it; smaller where the section is
// short; else flat between its line and the pile (its number over its unit
// where that room is narrow); else the same left of its line, where the
// layer's text makes way for it (a one-section pile under many layers on a
// small window has no other room); left out where it cannot stand inside
// its section. `boxes` are those of a length left of its line.
// Where none of these holds it, it stands along its line on a ground of
// paper across the layer lines (`backed`), as a section's text does: a
// length hides a short stretch of a line rather than give way.
struct SectionLengthPlace {
  TurnedPlace along;
  FlatPlace flat;
  FlatLinesPlace stacked;
  std::vector<GapBox> boxes;
  bool backed = false;
  GapBox backing;
};

// How far a turned length stands off its dimension line: on a ground of
// paper, a few pixels more, so that the ground stops short of the line.
double SectionLengthOffset(const KitGauge& g, const ProfileFont& font, float H, bool backed) {
  return TurnedTextOffset(g, font, 0.023f * H) + (backed ? 3.0 * g.PixelWidth() : 0.0);
}

// The room left of the sections' dimension line in each band tall enough
// to keep its layer's name (at the legible floor, five lines of it high,
// six where the water's line runs through the band), where the names are
// shown.
std::vector<GapBox> NameRooms(const ModelViewContext& v, const GroundProfileFrame& f,
                              float lengthFactor) {
  std::vector<GapBox> rooms;
  if (!FlagOn(v.Options.ShowLayerName)) return rooms;
  const WaterMark water = WaterTableMarkOf(v.Store, f, lengthFactor);
  const float H = f.HalfWidth;
  const double pixel = KitGauge(f).PixelHeight();
  for (const BandSpan& band : DrawnBands(v.Store, f, lengthFactor)) {
    const bool watered =
        water.level <= band.top && water.level >= band.bottom && FlagOn(v.Options.ShowWaterTable);
    const double floorLines = (band.top - band.bottom) / pixel / kProfileTextFloorPixels;
    if (floorLines >= (watered ? 6.0 : 5.0))
      rooms.push_back({-H + f.BandUnit, band.top, -0.15f * H, band.bottom});
  }
  return rooms;
}

SectionLengthPlace PlaceSectionLength(const ModelViewContext& v, const GroundProfileFrame& f,
                                      float lengthFactor, const std::vector<double>& lines, int i,
                                      float top, float bottom, const std::vector<GapBox>& others) {
  const PileSection& section = v.Store.Sections(i);
  const float H = f.HalfWidth;
  const KitGauge g(f);
  const ProfileFont font = StandardProfileFont(f);
  const std::string number = FormatTrimmed(top - bottom, "(F6.2)"),
                    unit = KitUnitLabel(v.Units.LengthLabel), length = number + " " + unit;
  SectionLengthPlace place;
  // The ends' ticks are two pixels thick: a pixel of each reaches into the
  // section.
  const double tick = g.PixelHeight();
  place.along =
      PlaceTurned(g, font, length, bottom + tick, top - tick, 0.5f * (top + bottom), lines);
  if (place.along.shown) return place;
  std::vector<GapBox> keepClear = others;
  const double w = 0.1 * section.LineThickness;
  keepClear.push_back({-w, top, w, bottom});
  for (const GapBox& b : CptCurveBoxes(v, f)) keepClear.push_back(b);
  // Left of its line it stays inside the layers' bands, off the water's
  // symbol.
  keepClear.push_back({-2.0f * H, top, -H + f.BandUnit, bottom});
  const WaterMark water = WaterTableMarkOf(v.Store, f, lengthFactor);
  keepClear.push_back({water.symbolLeft, water.symbolTop, water.symbolRight, water.symbolBottom});
  const double pad = 2.0 * g.PixelWidth();
  // A ground of paper round written texts (where they start, their middle),
  // a pixel inside the dimension line at `lineX`.
  struct Written {
    std::string text;
    double x, y;
  };
  const auto backed = [&](const std::vector<Written>& texts, const ProfileFont& used,
                          double lineX) {
    GapBox box{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (const Written& t : texts) {
      double tw = 0.0, th = 0.0;
      g.Extent(used, t.text, tw, th);
      box.x1 = std::min(box.x1, t.x - pad);
      box.x2 = std::max(box.x2, t.x + tw + pad);
      box.y1 = std::max(box.y1, t.y + 0.5 * th + 2.0 * g.PixelHeight());
      box.y2 = std::min(box.y2, t.y - 0.5 * th - 2.0 * g.PixelHeight());
    }
    box.x1 = std::max(box.x1, lineX);
    place.backed = true;
    place.backing = box;
  };
  // Left of its line it stays out of the bands tall enough to keep their
  // layers' names: there the length would stand where the name's lines
  // run, to be read as the layer's own value, or leave the name no room.
  std::vector<GapBox> leftClear = keepClear;
  for (const GapBox& room : NameRooms(v, f, lengthFactor)) leftClear.push_back(room);
  for (const int side : {1, -1}) {
    const std::vector<GapBox>& clear = side > 0 ? keepClear : leftClear;
    place.flat = PlaceFlatBeside(g, font, length, -0.15f * H, side, bottom, top, lines, clear);
    if (place.flat.shown) {
      if (side < 0) {
        double tw = 0.0, th = 0.0;
        g.Extent(place.flat.font, length, tw, th);
        place.boxes.push_back(
            {place.flat.x, place.flat.y + 0.5 * th, place.flat.x + tw, place.flat.y - 0.5 * th});
      }
      return place;
    }
    place.stacked =
        PlaceLinesBeside(g, font, {number, unit}, -0.15f * H, side, bottom, top, lines, clear);
    if (place.stacked.shown) {
      if (side < 0) {
        const std::string parts[] = {number, unit};
        for (std::size_t k = 0; k < place.stacked.xs.size(); ++k) {
          double tw = 0.0, th = 0.0;
          g.Extent(place.stacked.font, parts[k], tw, th);
          place.boxes.push_back({place.stacked.xs[k], place.stacked.ys[k] + 0.5 * th,
                                 place.stacked.xs[k] + tw, place.stacked.ys[k] - 0.5 * th});
        }
      }
      return place;
    }
    if (side < 0) break;
    // Between its line and the pile with only the near clearance off a
    // layer line, on paper that hides the line's antialiased edge, before
    // it takes room from a layer's text left of its line.
    const double lineX = -0.15f * H + g.PixelWidth();
    place.flat =
        PlaceFlatBeside(g, font, length, -0.15f * H, 1, bottom, top, lines, keepClear, false, 0.0);
    if (place.flat.shown) {
      backed({{length, place.flat.x, place.flat.y}}, place.flat.font, lineX);
      return place;
    }
    place.stacked = PlaceLinesBeside(g, font, {number, unit}, -0.15f * H, 1, bottom, top, lines,
                                     keepClear, 0.0);
    if (place.stacked.shown) {
      backed({{number, place.stacked.xs[0], place.stacked.ys[0]},
              {unit, place.stacked.xs[1], place.stacked.ys[1]}},
             place.stacked.font, lineX);
      return place;
    }
  }
  // The ground stays a pixel inside the section's ends and their ticks.
  const double inset = 3.0 * g.PixelHeight();
  place.along =
      PlaceTurned(g, font, length, bottom + inset, top - inset, 0.5f * (top + bottom), {});
  if (place.along.shown) {
    place.backed = true;
    double tw = 0.0, th = 0.0;
    g.Extent(place.along.font, length, tw, th);
    const double across = th / g.PixelHeight() * g.PixelWidth();
    const double x = -0.15f * H + SectionLengthOffset(g, place.along.font, H, true);
    const double half = 0.5 * TurnedLength(g, place.along.font, length);
    place.backing = {-0.15f * H + 1.5 * g.PixelWidth(),
                     place.along.centre + half + 2.0 * g.PixelHeight(), x + 0.5 * across + pad,
                     place.along.centre - half - 2.0 * g.PixelHeight()};
    return place;
  }
  // Flat towards the pile, else its number over its unit: the ground clear
  // of the pile and stopping short of the dimension line (the text stands a
  // few pixels off it).
  keepClear.push_back({-w - pad, top, w + pad, bottom});
  const double lineX = -0.15f * H + g.PixelWidth();
  place.flat =
      PlaceFlatBeside(g, font, length, lineX, 1, bottom + inset, top - inset, {}, keepClear);
  if (place.flat.shown) {
    backed({{length, place.flat.x, place.flat.y}}, place.flat.font, lineX);
    return place;
  }
  place.stacked = PlaceLinesBeside(g, font, {number, unit}, lineX, 1, bottom + inset, top - inset,
                                   {}, keepClear);
  if (place.stacked.shown)
    backed({{number, place.stacked.xs[0], place.stacked.ys[0]},
            {unit, place.stacked.xs[1], place.stacked.ys[1]}},
           place.stacked.font, lineX);
  return place;
}

// Where each section's length stands (PlaceSectionLength), from the head
// down.
std::vector<SectionLengthPlace> SectionLengthPlaces(const ModelViewContext& v,
                                                    const GroundProfileFrame& f, float lengthFactor,
                                                    const std::vector<GapBox>& others) {
  const std::vector<double> lines = LinesAcrossTheColumn(v, f, lengthFactor);
  std::vector<SectionLengthPlace> places;
  float top = f.TopLevel;
  for (int i = 1; i <= SectionCount(v.Store); ++i) {
    const float bottom = top - static_cast<float>(v.Store.Sections(i).Length) * lengthFactor;
    places.push_back(PlaceSectionLength(v, f, lengthFactor, lines, i, top, bottom, others));
    top = bottom;
  }
  return places;
}

// The boxes of the section lengths that stand left of their lines, for the
// layers' texts to make way for.
std::vector<GapBox> SectionLengthBoxes(const std::vector<SectionLengthPlace>& places) {
  std::vector<GapBox> boxes;
  for (const SectionLengthPlace& place : places)
    boxes.insert(boxes.end(), place.boxes.begin(), place.boxes.end());
  return boxes;
}

// `lengths`: where SectionLengthPlaces put each section's length.
void DrawSectionDimensions(const ModelViewContext& v, const GroundProfileFrame& f,
                           float lengthFactor, const std::vector<SectionTextPlace>& texts,
                           const std::vector<SectionLengthPlace>& lengths) {
  const ModelStore& s = v.Store;
  const float H = f.HalfWidth;
  const KitGauge g(f);
  float top = f.TopLevel;
  for (int i = 1; i <= SectionCount(s); ++i) {
    const PileSection& section = s.Sections(i);
    const float bottom = top - static_cast<float>(section.Length) * lengthFactor;
    UseColour(kDarkRed);
    IGrLineType(0);
    IGrLineWidth(2);
    Line(-0.135f * H, top, -0.135f * H - 1.5f, top);
    Line(-0.135f * H, bottom, -0.135f * H - 1.5f, bottom);
    IGrLineWidth(1);
    Line(-0.15f * H, bottom, -0.15f * H, top);
    SolidCircle(-0.15f * H, bottom, 0.0025f * H);
    SolidCircle(-0.15f * H, top, 0.0025f * H);

    UseColour(kDarkGrey);
    const SectionLengthPlace& place = lengths[static_cast<std::size_t>(i - 1)];
    const std::string number = FormatTrimmed(top - bottom, "(F6.2)"),
                      unit = KitUnitLabel(v.Units.LengthLabel), length = number + " " + unit;
    if (place.backed) {
      UseColour(kWhite);
      SolidRectangle(place.backing.x1, place.backing.y1, place.backing.x2, place.backing.y2);
      UseColour(kDarkGrey);
    }
    if (place.along.shown) {
      const double offset = SectionLengthOffset(g, place.along.font, H, place.backed);
      UseFont(place.along.font);
      IGrTextAngle(90.0);
      TextAt(-0.15f * H + offset, place.along.centre, length, 1);
      IGrTextAngle(0.0);
    }
    WriteFlat(place.flat, length);
    const std::string parts[] = {number, unit};
    for (std::size_t k = 0; k < place.stacked.xs.size(); ++k)
      WriteFlat(
          {true, place.stacked.scale, place.stacked.font, place.stacked.xs[k], place.stacked.ys[k]},
          parts[k]);
    StandardFont(f);

    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (k < texts.size() && texts[k].shown) {
      UseColour(section.Colour);
      IGrTextAlign(0);
      const SectionTextPlace& t = texts[k];
      if (t.backed) {
        // Its ground of paper hides the lines of the column it stands across.
        UseColour(kWhite);
        SolidRectangle(t.backing.x1, t.backing.y1, t.backing.x2, t.backing.y2);
        UseColour(section.Colour);
      }
      UseFont(t.font);
      const double pitch = LinePitch(g, t.font);
      UseFont(t.font);
      for (std::size_t line = 0; line < t.runs.size(); ++line)
        WriteLine(g, t.font, t.left, std::max<double>(kSectionTextRight * H, t.left),
                  t.lineTops[line], pitch, t.runs[line]);
      StandardFont(f);
    }
    top = bottom;
  }
}

// The layer thicknesses along their dimension line, where
// LayOutLayerThickness put them; the dots mark the boundaries as drawn.
void DrawLayerThickness(const ModelViewContext& v, const GroundProfileFrame& f, float lengthFactor,
                        float toe, const std::vector<ThicknessNumber>& numbers) {
  const ModelStore& s = v.Store;
  const float H = f.HalfWidth;
  const float x = kThicknessLineX * H;
  const KitGauge g(f);
  UseColour(kDarkRed);
  IGrLineType(0);
  IGrLineWidth(1);
  const std::vector<BandSpan> bands = DrawnBands(s, f, lengthFactor);
  if (bands.empty()) return;
  Line(x, toe, x, f.TopLevel);
  for (const BandSpan& band : bands)
    if (band.bottom >= toe) SolidCircle(x, band.bottom, 0.0025f * H);
  SolidCircle(x, toe, 0.0025f * H);
  SolidCircle(x, f.TopLevel, 0.0025f * H);
  for (const ThicknessNumber& n : numbers) {
    if (n.along.shown) {
      const double offset = TurnedTextOffset(g, n.along.font, 0.015f * H);
      UseFont(n.along.font);
      IGrTextAngle(90.0);
      IGrTextAlign(1);
      IGrNumber(x - offset, n.along.centre, n.value, "(F15.2)");
      IGrTextAngle(0.0);
    } else {
      // Flat, a blank left of the line, inside the stretch.
      WriteFlat(n.flat, n.text);
    }
  }
  IGrTextAngle(0.0);
  StandardFont(f);
  IGrLineWidth(2);
  Line(0.635f * H, toe, 0.635f * H + 1.5f, toe);
  Line(0.635f * H, f.TopLevel, 0.635f * H + 1.5f, f.TopLevel);
  IGrLineWidth(1);
}

// The text beside the pile-head moment's arc; empty when no moment is drawn.
std::string PileHeadMomentText(const ModelViewContext& v, int loadCase) {
  const LoadCase& lc = v.Store.LoadCases(loadCase);
  const float M = static_cast<float>(lc.MomentOrRotation);
  if (M == 0.0f || lc.Condition == kHeadRotationFixed) return {};
  const UnitTable& u = v.Units;
  return lc.Condition == kHeadDeflectionAndRotation
             ? "Rotation = " + FormatTrimmed(M, "(F9.5)") + " rad"
             : "Bending Moment = " + FormatTrimmed(M * u.MomentToDisplay, "(F11.2)") + " " +
                   KitUnitLabel(u.MomentLabel);
}

// The text beside the pile-head shear arrow; empty when none is drawn.
std::string PileHeadShearText(const ModelViewContext& v, int loadCase) {
  const LoadCase& lc = v.Store.LoadCases(loadCase);
  const float Hl = static_cast<float>(lc.ShearOrDeflection);
  if (Hl == 0.0f) return {};
  const UnitTable& u = v.Units;
  const bool deflection =
      lc.Condition == kHeadDeflectionAndMoment || lc.Condition == kHeadDeflectionAndRotation;
  return deflection ? "Deflection = " + FormatTrimmed(Hl * u.LengthToDisplay, "(F12.4)") + " " +
                          KitUnitLabel(u.LengthLabel)
                    : "Shear Force = " + FormatTrimmed(Hl * u.ForceToDisplay, "(F12.3)") + " " +
                          KitUnitLabel(u.ForceLabel);
}

// The level of the shear's text: beside the arrow's head, or as much
// higher as keeps its lowest ink clear above the ground's line (the
// descenders of "kip" reach a fifth of the cell below the others), and
// above the bar of a surcharge on the ground. The current font is the
// standard one.
double ShearTextLevel(const ModelViewContext& v, const GroundProfileFrame& f,
                      const std::string& text) {
  double w = 0.0, h = 0.0;
  IGrTextExtent(text, w, h);
  const bool descends = text.find_first_of("gjpqy(),") != std::string::npos;
  const KitGauge g(f);
  // The ground's line, and the water's (two pixels wide) where the water
  // stands at the ground, keep the near clearance off its ink.
  const double below = descends
                           ? 0.5 * h + ClearanceY(g, StandardProfileFont(f))
                           : 0.3 * h + PixelHeight(f) + NearClearanceY(g, StandardProfileFont(f)) +
                                 2.0 * PixelHeight(f);
  return std::max({static_cast<double>(f.TopLevel + 0.015f * f.Span), f.TopLevel + below,
                   GroundSurchargeBarLevel(v, f) + below});
}

// The level of the moment's text: 0.06 span above the ground, or, where
// the shear's text stands above a surcharge's bar, a clearance above that
// text.
double MomentTextLevel(const ModelViewContext& v, const GroundProfileFrame& f, int loadCase) {
  const double level = f.TopLevel + 0.06f * f.Span;
  const std::string shear = PileHeadShearText(v, loadCase);
  if (shear.empty() || GroundSurchargeBarLevel(v, f) == -std::numeric_limits<double>::infinity())
    return level;
  StandardFont(f);
  double w = 0.0, shearHeight = 0.0, momentHeight = 0.0;
  IGrTextExtent(shear, w, shearHeight);
  IGrTextExtent(PileHeadMomentText(v, loadCase), w, momentHeight);
  return std::max(level, ShearTextLevel(v, f, shear) + 0.5 * (shearHeight + momentHeight) +
                             ClearanceY(KitGauge(f), StandardProfileFont(f)));
}

// A pile-head load's text from x, in the standard font or smaller down to
// the legible floor where it would run past the column's right edge (right
// of it, thin layers' numbers may stack up past the ground); at the floor
// it moves left as far as it must, so that its value is never cut off.
// Leaves the standard font in use.
// A number beside the column on the text's line (`beside`: the room of
// those entries) would be read as the load's value: the text is then made
// smaller, down to the floor, to end four digits' width and a blank short
// of it.
void WriteLoadText(const GroundProfileFrame& f, double x, double y, const std::string& text,
                   const std::vector<GapBox>& beside) {
  const KitGauge g(f);
  const ProfileFont standard = StandardProfileFont(f);
  const double outer = std::min(PictureRightEdge(g), 0.9 * f.HalfWidth);
  double edge = outer;
  {
    double w = 0.0, h = 0.0;
    g.Extent(standard, text, w, h);
    const double blank = BlankWidth(g, standard);
    for (const GapBox& box : beside)
      if (std::min(box.y1, box.y2) < y + 0.5 * h && std::max(box.y1, box.y2) > y - 0.5 * h)
        edge = std::min(edge, std::min(box.x1, box.x2) - 9.0 * blank - 2.0 * g.PixelWidth());
  }
  const ProfileFont font = standard.Scaled(ScaleToFitWidth(g, standard, text, edge - x));
  double w = 0.0, h = 0.0;
  g.Extent(font, text, w, h);
  UseFont(font);
  // It moves left only to keep its value inside the picture: further left
  // it would run into the pile-head symbols.
  TextAt(std::min(x, outer - w), y, text);
  StandardFont(f);
}

void DrawPileHeadLoads(const ModelViewContext& v, const GroundProfileFrame& f, int loadCase,
                       bool printed, const std::vector<GapBox>& beside) {
  const ModelStore& s = v.Store;
  const UnitTable& u = v.Units;
  const LoadCase& lc = s.LoadCases(loadCase);
  const float V = static_cast<float>(lc.AxialLoad);
  const float Hl = static_cast<float>(lc.ShearOrDeflection);
  const float M = static_cast<float>(lc.MomentOrRotation);
  const int condition = lc.Condition;
  const float y0 = f.TopLevel, span = f.Span, W = f.BandUnit, H = f.HalfWidth;
  UseColour(kDarkGrey);
  IGrLineWidth(1);
  IGrLineType(0);
  StandardFont(f);
  IGrTextAlign(0);
  if (V != 0.0f) {
    Line(0.0, y0 + 0.01f * span, 0.0, y0 + 0.01f * span + 0.1f * span);
    if (printed) IGrLineWidth(1, 3);
    SolidTriangle(0.0, y0 + 0.01f * span, -0.045f * W, y0 + 0.03f * span, 0.045f * W,
                  y0 + 0.03f * span, printed);
    WriteLoadText(f, 0.0, y0 + 0.135f * span,
                  "Axial Force = " + FormatTrimmed(V * u.ForceToDisplay, "(F11.2)") + " " +
                      KitUnitLabel(u.ForceLabel),
                  beside);
  }
  if (Hl != 0.0f) {
    const float yl = y0 + 0.01f * span;
    Line(-0.7f * W, yl, 0.7f * W, yl);
    SolidTriangle(0.7f * W, yl, 0.52f * W, yl + 0.005f * span, 0.52f * W, yl - 0.005f * span,
                  printed);
    const std::string text = PileHeadShearText(v, loadCase);
    WriteLoadText(f, 0.75f * W, ShearTextLevel(v, f, text), text, beside);
  }
  if (M != 0.0f && condition != kHeadRotationFixed) {
    const float yc = y0 + 0.035f * span;
    OutlineArc(0.0, yc, 0.4f * W, 0.0, 180.0);
    SolidTriangle(0.4f * W + 0.045f * W, yc, 0.4f * W - 0.045f * W, yc, 0.4f * W, y0 + 0.02f * span,
                  printed);
    WriteLoadText(f, 0.065f * H, MomentTextLevel(v, f, loadCase), PileHeadMomentText(v, loadCase),
                  beside);
  }
}

// The line stops at the grounds of paper of the section texts standing
// across it (`backings`).
void DrawWaterTable(const ModelStore& s, const GroundProfileFrame& f, float lengthFactor,
                    const std::vector<GapBox>& backings) {
  const WaterMark m = WaterTableMarkOf(s, f, lengthFactor);
  const float yw = static_cast<float>(m.level);
  const float W = f.BandUnit, H = f.HalfWidth;
  const float xc = -25.0f;
  UseColour(kWaterBlue);
  IGrLineType(2);
  IGrLineWidth(2);
  LineAround(-H + W, yw, H - 0.1f * H, yw, backings);
  IGrLineType(0);
  IGrLineWidth(1);
  SolidTriangle(xc + W, yw, xc + 0.905f * W, m.symbolTop, xc + 1.095f * W, m.symbolTop);
  Line(m.symbolLeft, yw - 0.005f * f.Span, m.symbolRight, yw - 0.005f * f.Span);
  Line(xc + 0.9f * W, m.symbolBottom, xc + 1.1f * W, m.symbolBottom);
}

void DrawPileMesh(const ModelStore& s, const GroundProfileFrame& f, float lengthFactor) {
  const int nodes = ElementCount(s) + 1;
  std::vector<double> xs(static_cast<std::size_t>(nodes), 0.0);
  std::vector<double> ys(static_cast<std::size_t>(nodes), 0.0);
  UseColour(kMeshRed);
  ArialFont(kProfileMeshTextWidth * f.TextFactor, kProfileMeshTextHeight * f.TextFactor);
  IGrFillPattern(kFillSolid, 3, 1);
  for (int k = 1; k <= nodes; ++k) {
    float depth = 0.0f;
    NodeDepth(s, k, lengthFactor, depth);
    ys[static_cast<std::size_t>(k - 1)] = f.TopLevel - depth;
    IGrMarker(0.0, ys[static_cast<std::size_t>(k - 1)], 14);
  }
  if (nodes >= 2) IGrPolyLine(xs, ys, nodes);
  IGrLineType(0);
}

void DrawElementSymbols(const ModelViewContext& v, const GroundProfileFrame& f, float lengthFactor,
                        ArrowHeads heads) {
  const ModelStore& s = v.Store;
  const ModelViewDisplayOptions& o = v.Options;
  float depth = 0.0f;
  if (FlagOn(o.ShowPointLoad)) {
    const float largest =
        LargestMagnitude(s.PointLoads, [](const PointLoad& r) { return r.Force; });
    for (int r = 1; r <= RowCount(s.PointLoads.Count); ++r) {
      const PointLoad& row = s.PointLoads(r);
      if (!NodeDepth(s, row.Node, lengthFactor, depth)) continue;
      if (row.Force != 0.0)
        DrawPointLoadSymbols(f, depth, static_cast<float>(row.Force), largest, heads);
      if (row.Moment != 0.0) DrawPointMomentSymbols(f, depth, heads);
    }
  }
  if (FlagOn(o.ShowSurcharge)) {
    float above = 0.0f;
    for (int i = 1; i <= LayerCount(s); ++i) {
      if (s.Layers(i).Surcharge > 0.0) DrawSurchargeSymbols(f, above, heads);
      above += static_cast<float>(s.Layers(i).Thickness) * lengthFactor;
    }
  }
  if (FlagOn(o.ShowDisplacementLoad)) {
    const float largest = LargestMagnitude(
        s.DisplacementLoads, [](const DisplacementLoad& r) { return r.Displacement; });
    for (int r = 1; r <= RowCount(s.DisplacementLoads.Count); ++r) {
      const DisplacementLoad& row = s.DisplacementLoads(r);
      if (row.Displacement == 0.0 || !NodeDepth(s, row.Node, lengthFactor, depth)) continue;
      DrawDisplacementLoadSymbols(f, depth, static_cast<float>(row.Displacement), largest, heads);
    }
  }
  if (FlagOn(o.ShowStrutAndRotationalSpring)) {
    for (int r = 1; r <= RowCount(s.Restraints.Count); ++r) {
      const PileRestraint& row = s.Restraints(r);
      if (!NodeDepth(s, row.Node, lengthFactor, depth)) continue;
      if (row.StrutStiffness != 0.0) DrawStrutSymbols(f, depth);
      if (row.RotationalStiffness != 0.0) DrawRotationalSpringSymbols(f, depth);
    }
  }
  if (FlagOn(o.ShowSoilSpring)) {
    for (int k = 1; k <= ElementCount(s) + 1; ++k) {
      NodeDepth(s, k, lengthFactor, depth);
      DrawSoilSpringSymbols(f, depth);
    }
  }
  if (FlagOn(o.ShowLineLoad)) {
    const int n = ElementCount(s);
    std::array<double, kMaxNodes> q{};
    ComputeNodeLineLoads(s, n, q);
    const float largest =
        LargestMagnitude(s.LineLoads, [](const LineLoad& r) { return r.Intensity; });
    for (int k = 1; k <= n; ++k) {
      const float upper = static_cast<float>(q[static_cast<std::size_t>(k - 1)]);
      const float lower = static_cast<float>(q[static_cast<std::size_t>(k)]);
      if (upper == 0.0f && lower == 0.0f) continue;
      float upperDepth = 0.0f, lowerDepth = 0.0f;
      NodeDepth(s, k, lengthFactor, upperDepth);
      NodeDepth(s, k + 1, lengthFactor, lowerDepth);
      DrawLineLoadSymbols(f, upperDepth, upper, lowerDepth, lower, largest, heads);
    }
  }
}

// Whether every section's kind's name, its dimensions and its length are
// written where the layout put them.
bool SectionsWrittenWhole(const ModelViewContext& v, const std::vector<SectionTextPlace>& texts,
                          const std::vector<SectionLengthPlace>& lengths) {
  const ModelStore& s = v.Store;
  if (SectionCount(s) == 0) return true;
  if (!FlagOn(v.Options.ShowPileLength)) return false;
  for (int i = 1; i <= SectionCount(s); ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    const std::string text = PileSectionText(s.Sections(i), v.Units);
    if (!text.empty() &&
        (k >= texts.size() || !texts[k].shown || !KeepsKindAndEveryDimension(text, texts[k].runs)))
      return false;
    if (k >= lengths.size()) return false;
    const SectionLengthPlace& length = lengths[k];
    if (!length.along.shown && !length.flat.shown && !length.stacked.shown) return false;
  }
  return true;
}

bool DrawProfile(const ModelViewContext& v, const ProfileOutput& out) {
  const ModelStore& s = v.Store;
  const ModelViewDisplayOptions& o = v.Options;
  const UnitTable& u = v.Units;

  // 1. Target.
  const int savedSetting = IGrInfo(103);
  IGrSetting(3, 3);
  if (out.selectPane) {
    WDialogSelect(kGroundProfileDialog);
    IGrSelect(kTargetPicture, kGroundProfilePicture);
  }

  // 2. Extent.
  const float lengthFactor = static_cast<float>(u.LengthToDisplay);
  const GroundProfileFrame f = ComputeGroundProfileFrame(s, u, v.ProfileTextScale);
  const float pileLength = DisplayedPileLength(s, u);
  const float toe = f.TopLevel - pileLength;

  // 3. Background.
  if (out.printed)
    IGrArea(0.1, 0.1, 0.95, 0.95);
  else
    IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrPaletteRGB(0, 255, 255, 255);
  IGrColourModel(kColourModelRgb);
  IGrClearColour(kWhite);
  IGrAreaClear();

  // 4. Window.
  if (!out.printed) IGrArea(0.025, 0.025, 0.975, 0.975);
  IGrUnits(-f.HalfWidth, f.WindowBottom, f.HalfWidth, f.WindowTop);
  UseColour(kDarkGrey);
  IGrLineWidth(1);
  IGrLineType(0);

  // Texts that lines drawn before them keep clear of: the ruler's numbers
  // and the section texts.
  const bool ruler = FlagOn(o.ShowLevelAndDepth);
  const RulerNumbers numbers = ruler ? LayOutRulerNumbers(f) : RulerNumbers{};
  const KitGauge g(f);
  const ProfileFont standard = StandardProfileFont(f);
  const std::string toeLevel = FormatTrimmed(toe, "(F8.2)");
  // The toe's level keeps clear of the overlay's lines and curve too.
  const std::vector<double> toeLines = LinesAcrossTheColumn(v, f, lengthFactor);
  std::vector<GapBox> toeOthers = CptCurveBoxes(v, f);
  for (double y : CptGridLevels(v, f)) toeOthers.push_back({0.0, y, 0.5f * f.HalfWidth, y});
  // And of the water's symbol, which stands above its line.
  if (FlagOn(o.ShowWaterTable)) {
    const WaterMark m = WaterTableMarkOf(s, f, lengthFactor);
    toeOthers.push_back({m.symbolLeft, m.symbolBottom, m.symbolRight, m.symbolTop});
  }
  if (s.CptProfile.Selection > 0 && FlagOn(o.ShowCptProfile))
    for (const GapBox& upright : CptGridUprights(f)) toeOthers.push_back(upright);
  double underX = -0.065f * f.HalfWidth, overX = 0.0;
  {
    double digit = 0.0, h = 0.0;
    g.Extent(standard, "0", digit, h);
    overX = 2.0 * digit;
    // The sections' dimension line down to the toe, its end ticks and the
    // length turned beside it.
    const float H = f.HalfWidth;
    if (FlagOn(o.ShowPileLength))
      toeOthers.push_back({-0.135f * H - 1.5f, toe,
                           -0.15f * H + TurnedTextOffset(g, standard, 0.023f * H) + 0.5 * h,
                           f.TopLevel});
  }
  // It stands by the pile rather than left of the sections' dimension line,
  // where the layers' names would have to make way for it: on paper across
  // the lines there before it goes left of the line.
  std::vector<GapBox> byThePile = toeOthers;
  byThePile.push_back({-f.HalfWidth, f.TopLevel, -0.15f * f.HalfWidth, f.TopLevel - f.DepthExtent});
  ToePlace toeText =
      PlaceToeText(g, standard, toeLevel, toe, f.TopLevel - f.DepthExtent, underX, overX, toeLines,
                   byThePile, kSectionTextRight * f.HalfWidth, -f.HalfWidth + f.BandUnit);
  if (!toeText.clear) {
    const ToePlace anywhere = PlaceToeText(
        g, standard, toeLevel, toe, f.TopLevel - f.DepthExtent, underX, overX, toeLines, toeOthers,
        kSectionTextRight * f.HalfWidth, -f.HalfWidth + f.BandUnit);
    if (anywhere.clear) toeText = anywhere;
  }
  // The texts placed round the toe's level keep a little more off it than
  // off a line, so that its ink and theirs stand a blank apart: a section's
  // text, which keeps a clearance off it, two pixels more; the layers'
  // texts, which keep none up or down, half a clearance and a pixel.
  std::vector<GapBox> toeBox, toeBoxForSections;
  if (FlagOn(o.ShowToeLevel)) {
    const auto grown = [&](double up) {
      return GapBox{toeText.box.x1, toeText.box.y1 + up, toeText.box.x2, toeText.box.y2 - up};
    };
    toeBox.push_back(grown(0.5 * ClearanceY(g, standard) + g.PixelHeight()));
    toeBoxForSections.push_back(grown(2.0 * g.PixelHeight()));
  }
  SectionPlacesFound placesFound;
  std::vector<SectionTextPlace> sectionTexts =
      LayOutSectionTexts(v, f, lengthFactor, toeBoxForSections, placesFound);
  {
    // Those two pixels only where they cost no section a line of its text.
    const auto written = [](const std::vector<SectionTextPlace>& texts) {
      std::size_t characters = 0;
      for (const SectionTextPlace& t : texts)
        if (t.shown)
          for (const auto& runs : t.runs) characters += LineText(runs).size();
      return characters;
    };
    if (FlagOn(o.ShowToeLevel)) {
      std::vector<SectionTextPlace> plain =
          LayOutSectionTexts(v, f, lengthFactor, {toeText.box}, placesFound);
      if (written(plain) > written(sectionTexts)) sectionTexts = std::move(plain);
    }
  }
  std::vector<GapBox> sectionBoxes = BoxesOf(sectionTexts);
  // A ground of paper is as much in the way as the text on it.
  for (const SectionTextPlace& t : sectionTexts)
    if (t.shown && t.backed) sectionBoxes.push_back(t.backing);
  sectionBoxes.insert(sectionBoxes.end(), toeBox.begin(), toeBox.end());

  // 5. Ruler bar.
  if (ruler) DrawRulerBar(f, numbers);
  // 6. Soil layers.
  // The shear's text, drawn later just above the ground, keeps the first
  // layer's number below it where it reaches that far.
  double numberCeiling = std::numeric_limits<double>::infinity();
  if (out.loadCase >= 1 && FlagOn(o.ShowPileLoading)) {
    const std::string shear = PileHeadShearText(v, out.loadCase);
    StandardFont(f);
    double w = 0.0, h = 0.0;
    IGrTextExtent(shear, w, h);
    if (!shear.empty() && 0.75f * f.BandUnit + w > 0.675f * f.HalfWidth - BlankWidth(g, standard))
      numberCeiling = ShearTextLevel(v, f, shear) - 0.5 * h - ClearanceY(g, standard);
  }
  // The ruler's title, just above the ground, keeps the first layer's
  // block below it.
  double blockCeiling = std::numeric_limits<double>::infinity();
  if (ruler) {
    StandardFont(f);
    double w = 0.0, h = 0.0;
    IGrTextExtent(ElevationTitle(v), w, h);
    blockCeiling = ElevationTitleLevel(v, f) - 0.5 * h - ClearanceY(g, standard);
  }
  // The thicknesses that fit their stretches only much smaller stand beside
  // the column with their layers' numbers; where it cannot hold them all,
  // they are made smaller on their stretches instead.
  std::vector<ThicknessNumber> thickness =
      LayOutLayerThickness(v, f, lengthFactor, toe, sectionBoxes, true);
  LayerNumbers layerNumbers = LayOutLayerNumbers(v, f, lengthFactor, numberCeiling, thickness);
  if (!BesideColumnHoldsAll(f, layerNumbers.beside, numberCeiling)) {
    thickness = LayOutLayerThickness(v, f, lengthFactor, toe, sectionBoxes, false);
    layerNumbers = LayOutLayerNumbers(v, f, lengthFactor, numberCeiling, thickness);
  }
  // Where the sections' lengths stand, laid out once for the layers' texts,
  // the water line and their drawing.
  std::vector<SectionLengthPlace> lengthPlaces;
  if (FlagOn(o.ShowPileLength)) lengthPlaces = SectionLengthPlaces(v, f, lengthFactor, toeBox);
  const bool sectionsWhole = SectionsWrittenWhole(v, sectionTexts, lengthPlaces);
  // A section's length left of its line keeps the layers' texts clear of it.
  std::vector<GapBox> namesClearOf = toeBox, namesCloser;
  if (FlagOn(o.ShowToeLevel)) namesCloser.push_back(toeText.box);
  if (FlagOn(o.ShowPileLength)) {
    // Half a clearance more up and down, as round the toe's level.
    const double up = 0.5 * ClearanceY(g, standard);
    for (GapBox b : SectionLengthBoxes(lengthPlaces)) {
      namesCloser.push_back(b);
      b.y1 += up;
      b.y2 -= up;
      namesClearOf.push_back(b);
    }
    // The ticks at the sections' ends reach left of their line: a name's
    // line at their level ends a blank and two pixels short of them (the
    // names keep `apart`, a blank and a few digits, off what they meet).
    double digit = 0.0, h = 0.0;
    g.Extent(standard, "0", digit, h);
    const double blank = BlankWidth(g, standard), apart = blank + kReadApartDigits * digit;
    const double tickLeft = -0.135f * f.HalfWidth - 1.5f, px = g.PixelWidth();
    const double reach = apart - blank - 2.0 * px, half = 2.0 * g.PixelHeight();
    float end = f.TopLevel;
    for (int i = 0; i <= SectionCount(s); ++i) {
      if (i > 0) end -= static_cast<float>(s.Sections(i).Length) * lengthFactor;
      namesClearOf.push_back({tickLeft + reach, end + half, tickLeft + reach + px, end - half});
      namesCloser.push_back(namesClearOf.back());
    }
  }
  DrawSoilLayers(v, f, lengthFactor, out.printed ? 0 : out.highlightedLayer, blockCeiling,
                 layerNumbers, namesClearOf, namesCloser);
  // 7. Ruler ticks and labels.
  if (ruler) DrawRulerTicks(v, f, numbers, toeBox);
  // 8. CPT profile.
  if (s.CptProfile.Selection > 0 && FlagOn(o.ShowCptProfile)) {
    const std::string name = AnalysisSoundingName(s);
    // The pile-head loads come later; the legend must clear the moment's text.
    std::string moment;
    double momentLevel = 0.0;
    if (out.loadCase >= 1 && FlagOn(o.ShowPileLoading)) {
      moment = PileHeadMomentText(v, out.loadCase);
      momentLevel = MomentTextLevel(v, f, out.loadCase);
    }
    DrawCptProfileInView(f, s, u, o.CptProfileColour, name, moment, momentLevel,
                         BesideColumnBoxes(f, layerNumbers.beside, numberCeiling));
  }
  // 9. Pile.
  DrawPile(s, f, lengthFactor);
  // 10. Toe level.
  if (FlagOn(o.ShowToeLevel)) {
    if (toeText.backed) {
      UseColour(kWhite);
      SolidRectangle(toeText.backing.x1, toeText.backing.y1, toeText.backing.x2,
                     toeText.backing.y2);
    }
    UseColour(kPureBlue);
    StandardFont(f);
    IGrNumber(toeText.x, toeText.y, toe, "(F8.2)");
  }
  // 11. Section dimensions and texts.
  if (FlagOn(o.ShowPileLength))
    DrawSectionDimensions(v, f, lengthFactor, sectionTexts, lengthPlaces);
  // 12. Layer thickness.
  if (FlagOn(o.ShowLayerThickness)) DrawLayerThickness(v, f, lengthFactor, toe, thickness);
  // 13. Pile-head loads.
  if (out.loadCase >= 1 && FlagOn(o.ShowPileLoading))
    DrawPileHeadLoads(v, f, out.loadCase, out.printed,
                      BesideColumnBoxes(f, layerNumbers.beside, numberCeiling));
  // 14. Model summary.
  if (FlagOn(o.ShowPileSection)) {
    UseColour(kBlack);
    IGrTextAlign(0);
    const float top = f.TopLevel + 0.135f * f.Span;
    // Above the ruler's title, a clearance off it: made smaller where the
    // room above the ground is short, then started higher, up to the
    // window's top (it stands left of the pile-head texts); then shown
    // with fewer lines, the site's slope and batter given up first.
    StandardFont(f);
    double above = -std::numeric_limits<double>::infinity();
    if (ruler) {
      double length = 0.0, height = 0.0;
      IGrTextExtent(ElevationTitle(v), length, height);
      above = ElevationTitleLevel(v, f) + 0.5 * height + ClearanceY(g, standard);
    }
    const float left = -f.HalfWidth + f.BandUnit;
    const double highest = f.WindowTop - ClearanceY(g, standard);
    const SummaryPlace summary = PlaceSummary(g, standard, left, 0.0f, top, highest, above,
                                              SplitLines(ModelSummaryText(s, out.loadCase)));
    if (summary.shown) WriteRuns(g, summary.font, left, 0.0f, summary.top, summary.runs);
    StandardFont(f);
  }
  // 15. Water table.
  if (FlagOn(o.ShowWaterTable)) {
    std::vector<GapBox> backings;
    if (FlagOn(o.ShowPileLength)) {
      for (const SectionLengthPlace& place : lengthPlaces)
        if (place.backed) backings.push_back(place.backing);
      for (const SectionTextPlace& t : sectionTexts)
        if (t.shown && t.backed) backings.push_back(t.backing);
    }
    if (FlagOn(o.ShowToeLevel) && toeText.backed) backings.push_back(toeText.backing);
    DrawWaterTable(s, f, lengthFactor, backings);
  }
  IGrLineType(1);
  // 16. Pile mesh.
  if (FlagOn(o.ShowPileMesh)) DrawPileMesh(s, f, lengthFactor);
  // 17-22. Loads, supports and springs.
  DrawElementSymbols(v, f, lengthFactor, out.printed ? ArrowHeads::kOutlined : ArrowHeads::kSolid);
  // 23. End.
  IGrLineType(0);
  IGrSetting(3, savedSetting);
  return sectionsWhole;
}

}  // namespace

float DisplayedPileLength(const ModelStore& store, const UnitTable& units) {
  float length = 0.0f;
  for (int i = 1; i <= SectionCount(store); ++i)
    length += static_cast<float>(store.Sections(i).Length);
  return length * static_cast<float>(units.LengthToDisplay);
}

GroundProfileFrame ComputeGroundProfileFrame(const ModelStore& store, const UnitTable& units,
                                             int profileTextScale) {
  GroundProfileFrame f;
  const float lengthFactor = static_cast<float>(units.LengthToDisplay);
  f.TopLevel = static_cast<float>(store.Site.PileHeadElevation) * lengthFactor;
  if (!std::isfinite(f.TopLevel)) f.TopLevel = 0.0f;
  float soil = 0.0f;
  for (int i = 1; i <= LayerCount(store); ++i)
    soil += static_cast<float>(store.Layers(i).Thickness);
  float cpt = static_cast<float>(store.CptProfile.TopDepth);
  const int points = Bounded(store.CptProfile.PointCount, 0, kMaxCptReadings);
  if (points >= 1) cpt += static_cast<float>(store.CptProfile.Depth(points));
  float extent = (soil >= cpt ? soil : cpt) * lengthFactor;
  const float pileLength = DisplayedPileLength(store, units);
  float D = extent >= pileLength ? extent : 1.5f * pileLength;
  // Nothing to draw keeps a window of one display unit.
  if (!(D > 0.0f) || !std::isfinite(D)) D = 1.0f;
  f.DepthExtent = D;
  f.WindowTop = f.TopLevel + 0.2f * D;
  f.WindowBottom = f.TopLevel - 1.05f * D;
  f.Span = f.WindowTop - f.WindowBottom;
  f.TextFactor = static_cast<float>(profileTextScale) * 0.0825f;
  return f;
}

void DrawGroundProfile(const ModelViewContext& view, int highlightedLayer) {
  ProfileOutput out;
  out.selectPane = true;
  out.highlightedLayer = highlightedLayer;
  out.loadCase = ShownLoadCase(view.Options.ViewLoadCase, view.Store.LoadCases.Count);
  DrawProfile(view, out);
}

void ForgetKeptGroundProfileLayouts() { KeptSectionLayouts().clear(); }

void DrawGroundProfileForClipboard(const ModelViewContext& view, int highlightedLayer) {
  ProfileOutput out;
  out.highlightedLayer = highlightedLayer;
  out.loadCase = ShownLoadCase(view.Options.ViewLoadCase, view.Store.LoadCases.Count);
  DrawProfile(view, out);
}

bool DrawGroundProfileForPrint(const ModelViewContext& view, int loadCase) {
  ProfileOutput out;
  out.printed = true;
  out.loadCase = ShownLoadCase(loadCase, view.Store.LoadCases.Count);
  return DrawProfile(view, out);
}

}  // namespace quelmar
