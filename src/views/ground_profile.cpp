#include "views/ground_profile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/text_layout.h"
#include "kit/gui/dialogs.h"
#include "solver/solver_model.h"
#include "views/drawing_helpers.h"
#include "views/ground_profile_symbols.h"
#include "views/core/dimension_text_stack.h"
#include "views/core/ground_profile_texts.h"
#include "views/core/line_gaps.h"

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

// A line with gaps where it would run through any of the boxes.
void LineAround(double x1, double y1, double x2, double y2, const std::vector<GapBox>& boxes) {
  for (const VisibleSegment& v : SegmentOutsideBoxes(x1, y1, x2, y2, boxes))
    Line(v.x1, v.y1, v.x2, v.y2);
}

// The elevation numbers of the ruler: each written right-aligned just left
// of the ticks (the short ticks of every step reach to -H + 0.6 W), far
// enough above its tick to clear it, and made smaller where the widest
// would run off the picture's left edge.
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
  if (widest > room && widest > 0.0) r.scale = std::max(0.6, room / widest);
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
struct WaterTableMark {
  float level = 0.0f;
  float symbolLeft = 0.0f, symbolRight = 0.0f, symbolBottom = 0.0f, symbolTop = 0.0f;
};

WaterTableMark WaterTableMarkOf(const ModelStore& s, const GroundProfileFrame& f,
                                float lengthFactor) {
  WaterTableMark m;
  m.level = f.TopLevel - static_cast<float>(s.Site.WaterTableDepth) * lengthFactor;
  const float W = f.BandUnit, xc = -25.0f;
  m.symbolLeft = xc + 0.805f * W;
  m.symbolRight = xc + 1.195f * W;
  m.symbolBottom = m.level - 0.01f * f.Span;
  m.symbolTop = m.level + 0.015f * f.Span;
  return m;
}

// How far a text turned by 90 degrees reaches along y, in user units: its
// length measured flat, carried over from x to y by the target's pixels.
double TurnedTextHeight(const std::string& text) {
  double length = 0.0, height = 0.0;
  IGrTextExtent(text, length, height);
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  const double wide = (ax2 - ax1) * IGrInfo(4), high = (ay2 - ay1) * IGrInfo(5);
  if (!(wide > 0.0) || !(high > 0.0) || xr == xl) return 0.0;
  const double pixels = length / std::fabs(xr - xl) * wide;
  return pixels / high * std::fabs(yt - yb);
}

// How many user units along y one pixel of the current target is.
double PixelHeight() {
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  const double high = (ay2 - ay1) * IGrInfo(5);
  return high > 0.0 ? std::fabs(yt - yb) / high : 0.0;
}

// How many user units along x one pixel of the current target is.
double PixelWidth() {
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0, xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  IGrUnitsInfo(xl, yb, xr, yt);
  const double wide = (ax2 - ax1) * IGrInfo(4);
  return wide > 0.0 ? std::fabs(xr - xl) / wide : 0.0;
}

// How far from its dimension line a turned text's anchor stands: `usual`,
// or more where half the text's height and two pixels need more room.
double TurnedTextOffset(double usual) {
  double length = 0.0, height = 0.0;
  IGrTextExtent("0", length, height);
  const double py = PixelHeight(), px = PixelWidth();
  if (!(py > 0.0)) return usual;
  return std::max(usual, (0.5 * height / py + 2.0) * px);
}

// The elevations of the lines drawn across the whole soil column: the
// boundaries between layers and the water table.
std::vector<double> LinesAcrossTheColumn(const ModelViewContext& v, const GroundProfileFrame& f,
                                         float lengthFactor) {
  const ModelStore& s = v.Store;
  std::vector<double> lines;
  for (int i = 2; i <= LayerCount(s); ++i) {
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
    lines.push_back(top);
  }
  if (FlagOn(v.Options.ShowWaterTable)) lines.push_back(WaterTableMarkOf(s, f, lengthFactor).level);
  return lines;
}

// The steps by which a text is made smaller to fit its place, from its
// design size down; a step below the legible floor is not taken.
constexpr std::array<double, 5> kTextScales = {1.0, 0.9, 0.8, 0.7, 0.6};

void ScaledFont(const GroundProfileFrame& f, double scale) {
  ArialFont(kProfileTextWidth * f.TextFactor * scale, kProfileTextHeight * f.TextFactor * scale);
}

// Whether a text of design cell height `cell` (a fraction of the area)
// made `scale` times that size stays at or above the legible floor.
bool Legible(double cell, double scale) {
  if (scale >= 1.0) return true;
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  return cell * scale * (ay2 - ay1) * IGrInfo(5) >= kProfileTextFloorPixels - 1e-9;
}

// The width of a blank in the current font, along x and carried over to y:
// the least room kept between two texts.
double BlankWidth() {
  double spaced = 0.0, tight = 0.0, h = 0.0;
  IGrTextExtent("n n", spaced, h);
  IGrTextExtent("nn", tight, h);
  return std::max(0.0, spaced - tight);
}
double BlankHeight() {
  const double px = PixelWidth();
  return px > 0.0 ? BlankWidth() / px * PixelHeight() : 0.0;
}

// The room kept along y between a text and a line or another text: a
// blank's width, and never less than two pixels.
double ClearanceY() { return std::max(BlankHeight() + PixelHeight(), 2.0 * PixelHeight()); }

bool BoxesMeet(const GapBox& a, const GapBox& b, double dx, double dy) {
  const double ax1 = std::min(a.x1, a.x2), ax2 = std::max(a.x1, a.x2);
  const double ay1 = std::min(a.y1, a.y2), ay2 = std::max(a.y1, a.y2);
  const double bx1 = std::min(b.x1, b.x2), bx2 = std::max(b.x1, b.x2);
  const double by1 = std::min(b.y1, b.y2), by2 = std::max(b.y1, b.y2);
  return ax1 < bx2 + dx && bx1 < ax2 + dx && ay1 < by2 + dy && by1 < ay2 + dy;
}

// The distance between the lines of a text block: the font's cell, or its
// measured line height and a little more where that is taller, so that the
// lines of a block never touch (they read as one block, as lines of a page
// do; between blocks a blank is kept). The current font is the block's.
double LinePitch(const GroundProfileFrame& f, double scale = 1.0) {
  double length = 0.0, height = 0.0;
  IGrTextExtent("Mg", length, height);
  return std::max({kProfileTextHeight * f.TextFactor * scale * f.Span, 1.1 * height,
                   height + 2.0 * PixelHeight()});
}

// The cell width of the font in user units along x.
double CellWidth(const GroundProfileFrame& f, double scale = 1.0) {
  return kProfileTextWidth * f.TextFactor * scale * 2.0 * f.HalfWidth;
}

// The lines of a text block as IGrTextBlock lays them in a box from `left`
// to `right`: tabs and wrapping resolved into runs at cell columns.
std::vector<std::vector<TextRun>> BlockRuns(const GroundProfileFrame& f, float left, float right,
                                            const std::string& text, double scale = 1.0) {
  const double cellWidth = CellWidth(f, scale);
  const int columns = cellWidth > 0.0
                          ? static_cast<int>(std::floor(std::fabs(right - left) / cellWidth + 1e-9))
                          : 1;
  return LayoutTextBlock(text, columns);
}

// A line's runs as one text, blanks in place of the room between them.
std::string LineText(const std::vector<TextRun>& runs) {
  std::string line;
  for (const TextRun& run : runs) {
    if (static_cast<int>(line.size()) < run.column)
      line.append(static_cast<std::size_t>(run.column) - line.size(), ' ');
    line += run.text;
  }
  return line;
}

// The lines of a block wrapped so that each, as measured on the target,
// ends a blank and a few pixels inside the box's right edge.
std::vector<std::vector<TextRun>> FittedBlockRuns(const GroundProfileFrame& f, float left,
                                                  float right, const std::string& text,
                                                  double scale = 1.0) {
  const double cellWidth = CellWidth(f, scale);
  const double room = std::fabs(right - left) - BlankWidth() - 3.0 * PixelWidth();
  int columns = cellWidth > 0.0
                    ? static_cast<int>(std::floor(std::fabs(right - left) / cellWidth + 1e-9))
                    : 1;
  for (;;) {
    auto lines = LayoutTextBlock(text, columns);
    bool fits = true;
    for (const auto& runs : lines) {
      double w = 0.0, h = 0.0;
      IGrTextExtent(LineText(runs), w, h);
      if (w > room) fits = false;
    }
    if (fits || columns <= 8) return lines;
    --columns;
  }
}

// The widest of the lines as measured on the target.
double WidestLine(const std::vector<std::vector<TextRun>>& lines) {
  double widest = 0.0;
  for (const auto& runs : lines) {
    double w = 0.0, h = 0.0;
    IGrTextExtent(LineText(runs), w, h);
    widest = std::max(widest, w);
  }
  return widest;
}

// One line of a block, its runs at their columns, its top edge at `top`.
void WriteLine(const GroundProfileFrame& f, float left, float right, double top, double pitch,
               const std::vector<TextRun>& runs, double scale = 1.0) {
  const double cell = CellWidth(f, scale);
  for (const TextRun& run : runs) {
    const double x = left + run.column * cell;
    IGrTextBlock(x, top, std::max<double>(right, x + cell * run.text.size()), top - pitch, run.text,
                 2);
  }
}

void WriteRuns(const GroundProfileFrame& f, float left, float right, double top,
               const std::vector<std::vector<TextRun>>& lines, double scale) {
  const double pitch = LinePitch(f, scale);
  for (std::size_t i = 0; i < lines.size(); ++i)
    WriteLine(f, left, right, top - static_cast<double>(i) * pitch, pitch, lines[i], scale);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += kTextLineBreak;
    text += line;
  }
  return text;
}

// The versions of a block from all its lines to its first alone: the lines
// given up from the last.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> parts;
  for (std::size_t from = 0; !text.empty();) {
    const std::size_t at = text.find(kTextLineBreak, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

std::vector<std::vector<std::string>> Shortened(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> versions;
  for (std::size_t n = lines.size(); n >= 1; --n)
    versions.emplace_back(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
  return versions;
}

// The versions of the model summary from all its lines down: the site's
// slope and batter given up before the load lines and the design approach.
std::vector<std::vector<std::string>> SummaryVersions(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> versions = {lines};
  std::vector<std::string> kept = lines;
  for (const char* label : {"Surface slope", "Pile Batter"}) {
    const auto it = std::find_if(kept.begin(), kept.end(), [&](const std::string& line) {
      return line.rfind(label, 0) == 0;
    });
    if (it == kept.end()) continue;
    kept.erase(it);
    versions.push_back(kept);
  }
  while (kept.size() > 1) {
    kept.pop_back();
    versions.push_back(kept);
  }
  return versions;
}

// Where the lines of a layer's text block go when written from (left, top)
// to the box's right edge as IGrTextBlock lays them: one pitch apart,
// except that when the water table's line or symbol would run through a
// line, that line and those below it move down just clear of the mark.
// `clear` tells whether the block then stands whole above the layer's
// bottom, a clearance off its line, with nothing through it. Sizes are
// measured in the current font (the block's, `scale` times the standard)
// on the current target.
struct BlockPlan {
  std::vector<std::vector<TextRun>> runs;
  std::vector<double> lineTops;
  double end = 0.0;  // the lower edge of the last line
  bool clear = true;
};

BlockPlan PlanLayerBlock(const GroundProfileFrame& f, float left, float right, double top,
                         double bottom, const std::string& text, const WaterTableMark* water,
                         double scale) {
  const double pitch = LinePitch(f, scale);
  const double floorLine = bottom + ClearanceY();
  BlockPlan plan;
  plan.runs = FittedBlockRuns(f, left, right, text, scale);
  for (std::size_t i = 0; i < plan.runs.size(); ++i)
    plan.lineTops.push_back(top - static_cast<double>(i) * pitch);
  plan.end = top - static_cast<double>(plan.runs.size()) * pitch;
  plan.clear = plan.end >= floorLine;
  if (water == nullptr || !plan.clear) return plan;
  std::vector<double> widths(plan.runs.size(), 0.0);
  double inkHeight = pitch;
  for (std::size_t i = 0; i < plan.runs.size(); ++i) {
    double height = 0.0;
    IGrTextExtent(LineText(plan.runs[i]), widths[i], height);
    if (height > inkHeight) inkHeight = height;
  }
  const auto reachesSymbol = [&](std::size_t i) {
    return widths[i] > 0.0 && left + widths[i] >= water->symbolLeft && left <= water->symbolRight;
  };
  // The first line that the mark runs through.
  const std::size_t count = plan.runs.size();
  std::size_t first = count;
  const double margin = ClearanceY();
  for (std::size_t i = 0; i < count && first == count; ++i) {
    const double middle = top - (static_cast<double>(i) + 0.5) * pitch;
    const double high = middle + 0.5 * inkHeight + margin, low = middle - 0.5 * inkHeight - margin;
    const bool onLine = water->level >= low && water->level <= high;
    const bool onSymbol =
        reachesSymbol(i) && water->symbolBottom <= high && water->symbolTop >= low;
    if (onLine || onSymbol) first = i;
  }
  if (first == count) return plan;
  double clear = water->level;
  for (std::size_t i = first; i < count; ++i)
    if (reachesSymbol(i) && water->symbolBottom < clear) clear = water->symbolBottom;
  // The moved lines' first ink edge a clearance below the mark.
  const double movedTop = clear - margin - 0.5 * inkHeight + 0.5 * pitch;
  const double movedCount = static_cast<double>(count - first);
  const double lowest = movedTop - (movedCount - 0.5) * pitch - 0.5 * inkHeight;
  if (lowest < floorLine) {
    plan.clear = false;
    return plan;
  }
  for (std::size_t i = first; i < count; ++i)
    plan.lineTops[i] = movedTop - static_cast<double>(i - first) * pitch;
  plan.end = movedTop - movedCount * pitch;
  return plan;
}

// Writes a text into its layer's band from `at` down: the first version of
// it (all its lines, then fewer) that fits, at the design size or made
// smaller down to the legible floor; nothing when none fits. The band's
// texts never spill into another band.
bool WriteInBand(const GroundProfileFrame& f, float left, float right, double at, double bottom,
                 const std::vector<std::vector<std::string>>& versions,
                 const WaterTableMark* water) {
  for (const auto& lines : versions) {
    const std::string text = JoinLines(lines);
    for (double scale : kTextScales) {
      if (!Legible(kProfileTextHeight * f.TextFactor, scale)) break;
      ScaledFont(f, scale);
      const BlockPlan plan = PlanLayerBlock(f, left, right, at, bottom, text, water, scale);
      if (!plan.clear || plan.runs.empty()) continue;
      const double pitch = LinePitch(f, scale);
      for (std::size_t i = 0; i < plan.runs.size(); ++i)
        WriteLine(f, left, right, plan.lineTops[i], pitch, plan.runs[i], scale);
      StandardFont(f);
      return true;
    }
  }
  StandardFont(f);
  return false;
}

// `blockCeiling`, `numberCeiling`: where the texts above the ground that
// reach over the layer blocks and the layer numbers end, less a clearance;
// a block or a number starts no higher.
void DrawSoilLayers(const ModelViewContext& v, const GroundProfileFrame& f, float lengthFactor,
                    int highlightedLayer, double blockCeiling, double numberCeiling) {
  const ModelStore& s = v.Store;
  const ModelViewDisplayOptions& o = v.Options;
  const float H = f.HalfWidth, W = f.BandUnit;
  // Every band is filled before any text is written, so that no fill
  // covers a text.
  for (int i = 1; i <= LayerCount(s); ++i) {
    const PyMaterialSet* set = LayerMaterial(s, s.Layers(i));
    if (set == nullptr || PyModelIdOf(set->Parameters) == 1) continue;
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
    UseColour(set->Colour);
    if (i == highlightedLayer)
      IGrFillPattern(kFillCrossHatch, 4, 1);
    else
      IGrFillPattern(kFillSolid, 4, 1);
    IGrRectangle(-H + W, bottom, H - 0.1f * H, top);
  }
  // The water table is drawn later, over the texts; they make way for it.
  const WaterTableMark mark = WaterTableMarkOf(s, f, lengthFactor);
  const WaterTableMark* water = FlagOn(o.ShowWaterTable) ? &mark : nullptr;
  // Models that read the cone resistance take it from the sounding chosen
  // for the analysis, when there is one.
  const std::string sounding = AnalysisSoundingName(s);
  // A model outside 1..33 keeps the lines of the layer drawn before it.
  std::string strengthLine;
  std::string modelLine;
  for (int i = 1; i <= LayerCount(s); ++i) {
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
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
    const float boxTop = top - 0.005f * f.Span;
    UseColour(kBlack);
    IGrTextAlign(0);
    if (!versions.empty())
      WriteInBand(f, 0.75f * -H, 0.15f * -H, std::min<double>(boxTop, blockCeiling), bottom,
                  versions, water);
    if (name)
      WriteInBand(f, 0.675f * H, 0.9f * H, std::min<double>(boxTop, numberCeiling), bottom,
                  {{"Layer No " + IntegerToString(i, "(I3)") + " #"}}, water);
  }
  StandardFont(f);
}

std::string ElevationTitle(const ModelViewContext& v) {
  return "Elevation (" + KitUnitLabel(v.Units.LengthLabel) + ")";
}

// Where the ruler's title stands: two minor steps above the ground, or
// higher where the text (in the standard font) would come within a few
// pixels of the ground's line.
double ElevationTitleLevel(const ModelViewContext& v, const GroundProfileFrame& f) {
  const float s1 = MinorRulerStep(0.01f * f.DepthExtent);
  double length = 0.0, height = 0.0;
  IGrTextExtent(ElevationTitle(v), length, height);
  return std::max<double>(f.TopLevel + 2.0f * s1, f.TopLevel + 0.5 * height + 4.0 * PixelHeight());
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

// Lines of the column strictly inside the stretch from lo up to hi.
std::vector<double> CrossingsWithin(const std::vector<double>& lines, double lo, double hi) {
  std::vector<double> inside;
  for (double y : lines)
    if (y > lo && y < hi) inside.push_back(y);
  return inside;
}

// Where a section's text stands: its top edge at the middle of the
// section as the design puts it, or, where a line of the column or another
// text is in the way, the nearest place inside the section clear of them;
// smaller, then with fewer lines, where the section is too short; not at
// all where nothing fits. `box` is the room it takes.
struct SectionTextPlace {
  bool shown = false;
  double scale = 1.0;
  double top = 0.0;
  std::vector<std::vector<TextRun>> runs;
  GapBox box;
};

std::vector<SectionTextPlace> LayOutSectionTexts(const ModelViewContext& v,
                                                 const GroundProfileFrame& f, float lengthFactor,
                                                 const std::vector<GapBox>& others) {
  std::vector<SectionTextPlace> places;
  if (!FlagOn(v.Options.ShowPileLength)) return places;
  const ModelStore& s = v.Store;
  const float left = 0.05f * f.HalfWidth, right = 0.55f * f.HalfWidth;
  const std::vector<double> lines = LinesAcrossTheColumn(v, f, lengthFactor);
  float sectionTop = f.TopLevel;
  for (int i = 1; i <= SectionCount(s); ++i) {
    const PileSection& section = s.Sections(i);
    const float sectionBottom = sectionTop - static_cast<float>(section.Length) * lengthFactor;
    const double middle = 0.5 * (sectionTop + sectionBottom);
    SectionTextPlace place;
    const std::string text = PileSectionText(section, v.Units);
    const std::vector<std::string> parts = SplitLines(text);
    const std::vector<double> crossings = CrossingsWithin(lines, sectionBottom, sectionTop);
    for (const auto& version :
         parts.empty() ? std::vector<std::vector<std::string>>{} : Shortened(parts)) {
      for (double scale : kTextScales) {
        if (!Legible(kProfileTextHeight * f.TextFactor, scale)) break;
        ScaledFont(f, scale);
        const double pitch = LinePitch(f, scale), margin = ClearanceY(), blank = BlankWidth();
        double digit = 0.0, h = 0.0;
        IGrTextExtent("0", digit, h);
        auto runs = FittedBlockRuns(f, left, right, JoinLines(version), scale);
        const double height = static_cast<double>(runs.size()) * pitch;
        const double widest = WidestLine(runs);
        std::vector<double> tops = {middle, sectionTop - margin, sectionBottom + height + margin};
        // Just below or just above a line that is in the way.
        const double nudge = 0.01 * margin;
        for (double y : crossings) {
          tops.push_back(y - margin - nudge);
          tops.push_back(y + height + margin + nudge);
        }
        std::sort(tops.begin(), tops.end(), [&](double a, double b) {
          return std::fabs(a - middle) < std::fabs(b - middle);
        });
        for (double top : tops) {
          if (top > sectionTop - margin + 1e-9 || top - height < sectionBottom + margin - 1e-9)
            continue;
          bool clear = true;
          for (double y : crossings)
            if (y < top + margin && y > top - height - margin) clear = false;
          const GapBox box{left - 0.5 * digit, top, left + widest + 0.5 * digit, top - height};
          for (const GapBox& other : others)
            if (BoxesMeet(box, other, blank, margin)) clear = false;
          if (!clear) continue;
          place.shown = true;
          place.scale = scale;
          place.top = top;
          place.runs = std::move(runs);
          place.box = {left - digit, top + 0.3 * pitch, left + widest + digit,
                       top - height - 0.3 * pitch};
          break;
        }
        if (place.shown) break;
      }
      if (place.shown) break;
    }
    StandardFont(f);
    places.push_back(std::move(place));
    sectionTop = sectionBottom;
  }
  return places;
}

std::vector<GapBox> BoxesOf(const std::vector<SectionTextPlace>& places) {
  std::vector<GapBox> boxes;
  for (const SectionTextPlace& p : places)
    if (p.shown) boxes.push_back(p.box);
  return boxes;
}

// A number or text turned by 90 degrees along a stretch from lo up to hi:
// where it stands clear of the ends and of the lines crossing, at the
// design size or smaller down to the floor (`cell` the design cell
// height). False when it fits nowhere.
bool PlaceAlong(double cell, const std::string& text, double lo, double hi, double wanted,
                const std::vector<double>& lines, double& scale, double& centre) {
  const std::vector<double> crossings = CrossingsWithin(lines, lo, hi);
  for (double s : kTextScales) {
    if (!Legible(cell, s)) break;
    ArialFont(kProfileTextWidth / kProfileTextHeight * cell * s, cell * s);
    const double length = TurnedTextHeight(text);
    if (FindClearSpotAlong(lo, hi, wanted, length, crossings, ClearanceY(), centre)) {
      scale = s;
      return true;
    }
  }
  return false;
}

// A text written flat beside a vertical dimension line at `lineX`, on the
// side `side` (-1 left, +1 right) a blank off it, inside the stretch lo..hi
// it measures: at the design size (`cell`, `cellWidth`) or smaller, clear
// of the lines across the column and of the boxes of other texts. False,
// with nothing written, where there is no such place.
bool WriteFlatBeside(const GroundProfileFrame& f, double cell, double cellWidth,
                     const std::string& text, double lineX, int side, double lo, double hi,
                     const std::vector<double>& lines, const std::vector<GapBox>& others) {
  const std::vector<double> crossings = CrossingsWithin(lines, lo, hi);
  const double middle = 0.5 * (lo + hi);
  for (double s : kTextScales) {
    if (!Legible(cell, s)) break;
    ArialFont(cellWidth * s, cell * s);
    double w = 0.0, h = 0.0;
    IGrTextExtent(text, w, h);
    const double blank = BlankWidth(), margin = ClearanceY();
    double at = middle;
    if (!FindClearSpotAlong(lo, hi, middle, h, crossings, margin, at)) continue;
    const double from = side < 0 ? lineX - blank - w : lineX + blank;
    const GapBox box{from, at + 0.5 * h, from + w, at - 0.5 * h};
    bool clear = true;
    for (const GapBox& other : others)
      if (BoxesMeet(box, other, blank, margin)) clear = false;
    if (!clear) continue;
    IGrTextAngle(0.0);
    IGrTextAlign(0);
    IGrText(from, at, text);
    StandardFont(f);
    return true;
  }
  StandardFont(f);
  return false;
}

void DrawSectionDimensions(const ModelViewContext& v, const GroundProfileFrame& f,
                           float lengthFactor, const std::vector<SectionTextPlace>& texts,
                           const std::vector<GapBox>& others) {
  const ModelStore& s = v.Store;
  const float H = f.HalfWidth;
  const std::vector<double> lines = LinesAcrossTheColumn(v, f, lengthFactor);
  float top = f.TopLevel;
  for (int i = 1; i <= SectionCount(s); ++i) {
    const PileSection& section = s.Sections(i);
    const float bottom = top - static_cast<float>(section.Length) * lengthFactor;
    const float middle = 0.5f * (top + bottom);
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
    // Along its own section where no layer boundary or water line runs
    // through it; smaller where the section is short; left out where it
    // cannot stand inside its section.
    const std::string length =
        FormatTrimmed(top - bottom, "(F6.2)") + " " + KitUnitLabel(v.Units.LengthLabel);
    double scale = 1.0, along = middle;
    if (PlaceAlong(kProfileTextHeight * f.TextFactor, length, bottom, top, middle, lines, scale,
                   along)) {
      ScaledFont(f, scale);
      IGrTextAngle(90.0);
      TextAt(-0.15f * H + TurnedTextOffset(0.023f * H), along, length, 1);
      IGrTextAngle(0.0);
    } else {
      // Flat between its line and the pile.
      std::vector<GapBox> keepClear = others;
      const double w = 0.1 * section.LineThickness;
      keepClear.push_back({-w, top, w, bottom});
      WriteFlatBeside(f, kProfileTextHeight * f.TextFactor, kProfileTextWidth * f.TextFactor,
                      length, -0.15f * H, 1, bottom, top, lines, keepClear);
    }
    StandardFont(f);

    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (k < texts.size() && texts[k].shown) {
      UseColour(section.Colour);
      IGrTextAlign(0);
      ScaledFont(f, texts[k].scale);
      WriteRuns(f, 0.05f * H, 0.55f * H, texts[k].top, texts[k].runs, texts[k].scale);
      StandardFont(f);
    }
    top = bottom;
  }
}

// The layer thicknesses along their dimension line: each number turned
// along its own stretch, smaller where the stretch is short; where it is
// too short even so, written flat beside the line inside its stretch,
// clear of every other text; left out where there is no such place.
void DrawLayerThickness(const ModelViewContext& v, const GroundProfileFrame& f, float lengthFactor,
                        float toe, const std::vector<GapBox>& others) {
  const ModelStore& s = v.Store;
  const float H = f.HalfWidth;
  const float x = 0.65f * H;
  const float pileLength = f.TopLevel - toe;
  UseColour(kDarkRed);
  IGrLineType(0);
  IGrLineWidth(1);
  struct Number {
    float value = 0.0f;
    bool small = false;
    double top = 0.0, bottom = 0.0;
  };
  std::vector<Number> numbers;
  float above = 0.0f;
  bool smallSize = false;  // the size last set, which the toe's layer keeps
  for (int i = 1; i <= LayerCount(s); ++i) {
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
    const float thickness = static_cast<float>(s.Layers(i).Thickness) * lengthFactor;
    if (bottom >= toe) {
      smallSize = !(thickness > 1.0f);
      numbers.push_back({thickness, smallSize, top, bottom});
    } else if (top >= toe) {
      numbers.push_back({pileLength - above, smallSize, top, toe});
    }
    above += thickness;
  }
  for (int i = 1; i <= LayerCount(s); ++i) {
    float top = 0.0f, bottom = 0.0f;
    LayerBand(s, f, lengthFactor, i, top, bottom);
    if (bottom >= toe) SolidCircle(x, bottom, 0.0025f * H);
    Line(x, toe, x, f.TopLevel);
    SolidCircle(x, toe, 0.0025f * H);
    SolidCircle(x, f.TopLevel, 0.0025f * H);
  }
  const std::vector<double> lines = LinesAcrossTheColumn(v, f, lengthFactor);
  for (const Number& n : numbers) {
    const double cell = (n.small ? kProfileSmallTextHeight : kProfileTextHeight) * f.TextFactor;
    const double width = (n.small ? kProfileSmallTextWidth : kProfileTextWidth) * f.TextFactor;
    const std::string text = FormatTrimmed(n.value, "(F15.2)");
    const double middle = 0.5 * (n.top + n.bottom);
    double scale = 1.0, centre = middle;
    if (PlaceAlong(cell, text, n.bottom, n.top, middle, lines, scale, centre)) {
      ArialFont(width * scale, cell * scale);
      IGrTextAngle(90.0);
      IGrTextAlign(1);
      IGrNumber(x - TurnedTextOffset(0.015f * H), centre, n.value, "(F15.2)");
      IGrTextAngle(0.0);
      continue;
    }
    // Flat, a blank left of the line, inside the stretch.
    WriteFlatBeside(f, cell, width, text, x, -1, n.bottom, n.top, lines, others);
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
// descenders of "kip" reach a fifth of the cell below the others). The
// current font is the standard one.
double ShearTextLevel(const GroundProfileFrame& f, const std::string& text) {
  double w = 0.0, h = 0.0;
  IGrTextExtent(text, w, h);
  const bool descends = text.find_first_of("gjpqy(),") != std::string::npos;
  const double below = descends ? 0.5 * h + ClearanceY() : 0.3 * h + 2.0 * PixelHeight();
  return std::max<double>(f.TopLevel + 0.015f * f.Span, f.TopLevel + below);
}

void DrawPileHeadLoads(const ModelViewContext& v, const GroundProfileFrame& f, int loadCase,
                       bool printed) {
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
    TextAt(0.0, y0 + 0.135f * span,
           "Axial Force = " + FormatTrimmed(V * u.ForceToDisplay, "(F11.2)") + " " +
               KitUnitLabel(u.ForceLabel));
  }
  if (Hl != 0.0f) {
    const float yl = y0 + 0.01f * span;
    Line(-0.7f * W, yl, 0.7f * W, yl);
    SolidTriangle(0.7f * W, yl, 0.52f * W, yl + 0.005f * span, 0.52f * W, yl - 0.005f * span,
                  printed);
    const std::string text = PileHeadShearText(v, loadCase);
    TextAt(0.75f * W, ShearTextLevel(f, text), text);
  }
  if (M != 0.0f && condition != kHeadRotationFixed) {
    const float yc = y0 + 0.035f * span;
    OutlineArc(0.0, yc, 0.4f * W, 0.0, 180.0);
    SolidTriangle(0.4f * W + 0.045f * W, yc, 0.4f * W - 0.045f * W, yc, 0.4f * W, y0 + 0.02f * span,
                  printed);
    TextAt(0.065f * H, y0 + 0.06f * span, PileHeadMomentText(v, loadCase));
  }
}

void DrawWaterTable(const ModelStore& s, const GroundProfileFrame& f, float lengthFactor) {
  const WaterTableMark m = WaterTableMarkOf(s, f, lengthFactor);
  const float yw = m.level;
  const float W = f.BandUnit, H = f.HalfWidth;
  const float xc = -25.0f;
  UseColour(kWaterBlue);
  IGrLineType(2);
  IGrLineWidth(2);
  Line(-H + W, yw, H - 0.1f * H, yw);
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

// Where the toe's elevation is written: under the pile's end, clear of it;
// or, where the soil column ends there, just above the toe right of the
// pile. The box is the room the grid lines of the qc profile leave it.
struct ToeText {
  double x = 0.0, y = 0.0;
  GapBox box;
};

ToeText PlaceToeText(const GroundProfileFrame& f, float toe, const std::vector<double>& lines) {
  StandardFont(f);
  IGrTextAlign(0);
  double digit = 0.0, height = 0.0, length = 0.0;
  IGrTextExtent("0", digit, height);
  IGrTextExtent(FormatTrimmed(toe, "(F8.2)"), length, height);
  const double py = PixelHeight(), margin = ClearanceY(), half = 0.5 * height;
  const double foot = f.TopLevel - f.DepthExtent;
  // Clear of the lines across the column and inside it, within two lines
  // of the toe.
  const auto fits = [&](double y) {
    if (y - half - 2.0 * py < foot || std::fabs(y - toe) > 2.0 * LinePitch(f) + half) return false;
    for (double line : lines)
      if (line > y - half - margin && line < y + half + margin) return false;
    return true;
  };
  // Under the pile's end; or under the line just below the toe; or above
  // the toe right of the pile, or above the line just above it.
  const double under = toe - half - 5.0 * py, over = toe + half + 5.0 * py;
  std::vector<std::pair<double, double>> spots = {{-0.065f * f.HalfWidth, under}};
  for (double line : lines)
    if (line < toe) spots.push_back({-0.065f * f.HalfWidth, line - half - margin - 0.01 * margin});
  spots.push_back({2.0 * digit, over});
  for (double line : lines)
    if (line > toe) spots.push_back({2.0 * digit, line + half + margin + 0.01 * margin});
  ToeText t;
  t.x = spots.front().first;
  t.y = spots.front().second;
  if (!fits(t.y) && under - half - 2.0 * py < foot) {
    t.x = 2.0 * digit;
    t.y = over;
  }
  for (const auto& [x, y] : spots)
    if (fits(y)) {
      t.x = x;
      t.y = y;
      break;
    }
  t.box = {t.x - 0.5 * digit, t.y + 0.6 * height, t.x + length + 0.5 * digit, t.y - 0.6 * height};
  return t;
}

void DrawProfile(const ModelViewContext& v, const ProfileOutput& out) {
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
  const ToeText toeText = PlaceToeText(f, toe, LinesAcrossTheColumn(v, f, lengthFactor));
  std::vector<GapBox> toeBox;
  if (FlagOn(o.ShowToeLevel)) toeBox.push_back(toeText.box);
  const std::vector<SectionTextPlace> sectionTexts = LayOutSectionTexts(v, f, lengthFactor, toeBox);
  std::vector<GapBox> sectionBoxes = BoxesOf(sectionTexts);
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
    if (!shear.empty() && 0.75f * f.BandUnit + w > 0.675f * f.HalfWidth - BlankWidth())
      numberCeiling = ShearTextLevel(f, shear) - 0.5 * h - ClearanceY();
  }
  // The ruler's title, just above the ground, keeps the first layer's
  // block below it.
  double blockCeiling = std::numeric_limits<double>::infinity();
  if (ruler) {
    StandardFont(f);
    double w = 0.0, h = 0.0;
    IGrTextExtent(ElevationTitle(v), w, h);
    blockCeiling = ElevationTitleLevel(v, f) - 0.5 * h - ClearanceY();
  }
  DrawSoilLayers(v, f, lengthFactor, out.printed ? 0 : out.highlightedLayer, blockCeiling,
                 numberCeiling);
  // 7. Ruler ticks and labels.
  if (ruler) DrawRulerTicks(v, f, numbers, sectionBoxes);
  // 8. CPT profile.
  if (s.CptProfile.Selection > 0 && FlagOn(o.ShowCptProfile)) {
    const std::string name = AnalysisSoundingName(s);
    // The pile-head loads come later; the legend must clear the moment's text.
    std::string moment;
    if (out.loadCase >= 1 && FlagOn(o.ShowPileLoading))
      moment = PileHeadMomentText(v, out.loadCase);
    DrawCptProfileInView(f, s, u, o.CptProfileColour, name, moment, sectionBoxes);
  }
  // 9. Pile.
  DrawPile(s, f, lengthFactor);
  // 10. Toe level.
  if (FlagOn(o.ShowToeLevel)) {
    UseColour(kPureBlue);
    StandardFont(f);
    IGrNumber(toeText.x, toeText.y, toe, "(F8.2)");
  }
  // 11. Section dimensions and texts.
  if (FlagOn(o.ShowPileLength)) DrawSectionDimensions(v, f, lengthFactor, sectionTexts, toeBox);
  // 12. Layer thickness.
  if (FlagOn(o.ShowLayerThickness)) DrawLayerThickness(v, f, lengthFactor, toe, sectionBoxes);
  // 13. Pile-head loads.
  if (out.loadCase >= 1 && FlagOn(o.ShowPileLoading))
    DrawPileHeadLoads(v, f, out.loadCase, out.printed);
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
      above = ElevationTitleLevel(v, f) + 0.5 * height + ClearanceY();
    }
    const float left = -f.HalfWidth + f.BandUnit;
    const double highest = f.WindowTop - ClearanceY();
    bool written = false;
    for (const auto& lines : SummaryVersions(SplitLines(ModelSummaryText(s, out.loadCase)))) {
      for (const bool raised : {false, true}) {
        for (double scale : kTextScales) {
          if (!Legible(kProfileTextHeight * f.TextFactor, scale)) break;
          ScaledFont(f, scale);
          const auto runs = BlockRuns(f, left, 0.0f, JoinLines(lines), scale);
          const double height = static_cast<double>(runs.size()) * LinePitch(f, scale);
          const double at = raised ? std::max<double>(top, highest) : top;
          if (at - height < above) continue;
          WriteRuns(f, left, 0.0f, at, runs, scale);
          written = true;
          break;
        }
        if (written) break;
      }
      if (written) break;
    }
    StandardFont(f);
  }
  // 15. Water table.
  if (FlagOn(o.ShowWaterTable)) DrawWaterTable(s, f, lengthFactor);
  IGrLineType(1);
  // 16. Pile mesh.
  if (FlagOn(o.ShowPileMesh)) DrawPileMesh(s, f, lengthFactor);
  // 17-22. Loads, supports and springs.
  DrawElementSymbols(v, f, lengthFactor, out.printed ? ArrowHeads::kOutlined : ArrowHeads::kSolid);
  // 23. End.
  IGrLineType(0);
  IGrSetting(3, savedSetting);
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

void DrawGroundProfileForClipboard(const ModelViewContext& view, int highlightedLayer) {
  ProfileOutput out;
  out.highlightedLayer = highlightedLayer;
  out.loadCase = ShownLoadCase(view.Options.ViewLoadCase, view.Store.LoadCases.Count);
  DrawProfile(view, out);
}

void DrawGroundProfileForPrint(const ModelViewContext& view, int loadCase) {
  ProfileOutput out;
  out.printed = true;
  out.loadCase = ShownLoadCase(loadCase, view.Store.LoadCases.Count);
  DrawProfile(view, out);
}

}  // namespace quelmar
