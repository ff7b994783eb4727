#include "views/core/ground_profile_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "views/core/dimension_text_stack.h"
#include "views/core/ground_profile_texts.h"
#include "views/core/room_beside.h"

namespace quelmar {

// --- Measures ---------------------------------------------------------------------------------

bool Legible(const ProfileTextGauge& g, const ProfileFont& font, double scale) {
  if (scale >= 1.0) return true;
  return font.height * scale * g.AreaPixelsHigh() >= kProfileTextFloorPixels - 1e-9;
}

std::vector<double> LegibleScales(const ProfileTextGauge& g, const ProfileFont& font) {
  // A font made below the floor (a small text on a small window) is
  // written at the floor.
  const double pixels = font.height * g.AreaPixelsHigh();
  if (pixels > 0.0 && pixels < kProfileTextFloorPixels) return {kProfileTextFloorPixels / pixels};
  std::vector<double> scales;
  for (double s : kProfileTextScales) {
    if (!Legible(g, font, s)) break;
    scales.push_back(s);
  }
  return scales;
}

double ScaleToFitWidth(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text,
                       double room) {
  double chosen = 1.0;
  for (double scale : LegibleScales(g, font)) {
    chosen = scale;
    double w = 0.0, h = 0.0;
    g.Extent(font.Scaled(scale), text, w, h);
    if (w <= room) break;
  }
  return chosen;
}

double BlankWidth(const ProfileTextGauge& g, const ProfileFont& font) {
  double spaced = 0.0, tight = 0.0, h = 0.0;
  g.Extent(font, "n n", spaced, h);
  g.Extent(font, "nn", tight, h);
  return std::max(0.0, spaced - tight);
}

double BlankHeight(const ProfileTextGauge& g, const ProfileFont& font) {
  const double px = g.PixelWidth();
  return px > 0.0 ? BlankWidth(g, font) / px * g.PixelHeight() : 0.0;
}

double ClearanceY(const ProfileTextGauge& g, const ProfileFont& font) {
  return std::max(BlankHeight(g, font) + g.PixelHeight(), 2.0 * g.PixelHeight());
}

double NearClearanceY(const ProfileTextGauge& g, const ProfileFont& font) {
  return std::max(2.0 * g.PixelHeight(), 0.5 * ClearanceY(g, font));
}

double LinePitch(const ProfileTextGauge& g, const ProfileFont& font) {
  double length = 0.0, height = 0.0;
  g.Extent(font, "Mg", length, height);
  return std::max({font.height * g.UnitsUp(), 1.1 * height, height + 2.0 * g.PixelHeight()});
}

double CellWidth(const ProfileTextGauge& g, const ProfileFont& font) {
  return font.width * g.UnitsAcross();
}

double TurnedLength(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text) {
  double length = 0.0, height = 0.0;
  g.Extent(font, text, length, height);
  // A pixel more: the turned ink, set at a fraction of a pixel, may reach
  // into the next row at either end.
  const double px = g.PixelWidth();
  return px > 0.0 ? length / px * g.PixelHeight() + g.PixelHeight() : 0.0;
}

double TurnedTextOffset(const ProfileTextGauge& g, const ProfileFont& font, double usual) {
  double length = 0.0, height = 0.0;
  g.Extent(font, "0", length, height);
  const double py = g.PixelHeight(), px = g.PixelWidth();
  if (!(py > 0.0)) return usual;
  return std::max(usual, (0.5 * height / py + 2.0) * px);
}

bool BoxesMeet(const GapBox& a, const GapBox& b, double dx, double dy) {
  const double ax1 = std::min(a.x1, a.x2), ax2 = std::max(a.x1, a.x2);
  const double ay1 = std::min(a.y1, a.y2), ay2 = std::max(a.y1, a.y2);
  const double bx1 = std::min(b.x1, b.x2), bx2 = std::max(b.x1, b.x2);
  const double by1 = std::min(b.y1, b.y2), by2 = std::max(b.y1, b.y2);
  return ax1 < bx2 + dx && bx1 < ax2 + dx && ay1 < by2 + dy && by1 < ay2 + dy;
}

std::vector<double> ScalesToTheFloor(const ProfileTextGauge& g, const ProfileFont& font) {
  std::vector<double> scales = LegibleScales(g, font);
  const double pixels = font.height * g.AreaPixelsHigh();
  if (!scales.empty() && pixels > 0.0 && scales.back() * pixels > kProfileTextFloorPixels + 0.5)
    scales.push_back(kProfileTextFloorPixels / pixels);
  return scales;
}

bool MeetsAny(const GapBox& box, const std::vector<GapBox>& others, double dx, double dy) {
  return std::any_of(others.begin(), others.end(),
                     [&](const GapBox& other) { return BoxesMeet(box, other, dx, dy); });
}

std::vector<double> CrossingsWithin(const std::vector<double>& lines, double lo, double hi) {
  std::vector<double> inside;
  for (double y : lines)
    if (y > lo && y < hi) inside.push_back(y);
  return inside;
}

// --- Blocks of lines --------------------------------------------------------------------------

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += kTextLineBreak;
    text += line;
  }
  return text;
}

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

std::string LineText(const std::vector<TextRun>& runs) {
  std::string line;
  for (const TextRun& run : runs) {
    if (static_cast<int>(line.size()) < run.column)
      line.append(static_cast<std::size_t>(run.column) - line.size(), ' ');
    line += run.text;
  }
  return line;
}

namespace {

int Columns(const ProfileTextGauge& g, const ProfileFont& font, double left, double right) {
  const double cellWidth = CellWidth(g, font);
  return cellWidth > 0.0 ? static_cast<int>(std::floor(std::fabs(right - left) / cellWidth + 1e-9))
                         : 1;
}

}  // namespace

TextLines BlockRuns(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
                    const std::string& text) {
  return g.Wrap(text, Columns(g, font, left, right));
}

// The width a block's line may take: a blank and a few pixels inside the
// box, so that no line touches the line at the box's edge.
double LineRoom(const ProfileTextGauge& g, const ProfileFont& font, double left, double right) {
  return std::fabs(right - left) - BlankWidth(g, font) - 3.0 * g.PixelWidth();
}

TextLines FittedBlockRuns(const ProfileTextGauge& g, const ProfileFont& font, double left,
                          double right, const std::string& text) {
  const double room = LineRoom(g, font, left, right);
  // The cells a box holds count a glyph as wide as the widest, so a line
  // that fits as measured may hold more characters than that: start from
  // a line kept whole where it fits, else from as many characters as its
  // own glyphs on average let the room hold.
  int columns = Columns(g, font, left, right);
  for (const std::string& line : SplitLines(text)) {
    double w = 0.0, h = 0.0;
    g.Extent(font, line, w, h);
    const int length = static_cast<int>(line.size());
    columns = std::max(columns, w > room ? static_cast<int>(length * room / w) + 1 : length);
  }
  for (;;) {
    TextLines lines = g.Wrap(text, columns);
    bool fits = true;
    for (const auto& runs : lines) {
      double w = 0.0, h = 0.0;
      g.Extent(font, LineText(runs), w, h);
      if (w > room) fits = false;
    }
    if (fits || columns <= 8) return lines;
    --columns;
  }
}

double WidestLine(const ProfileTextGauge& g, const ProfileFont& font, const TextLines& lines) {
  double widest = 0.0;
  for (const auto& runs : lines) {
    double w = 0.0, h = 0.0;
    g.Extent(font, LineText(runs), w, h);
    widest = std::max(widest, w);
  }
  return widest;
}

std::vector<std::vector<std::string>> Shortened(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> versions;
  for (std::size_t n = lines.size(); n >= 1; --n)
    versions.emplace_back(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
  return versions;
}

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

// --- Bands and the numbers of thin ones -------------------------------------------------------

std::vector<BandSpan> VisibleBands(const std::vector<BandSpan>& bands, double least) {
  std::vector<BandSpan> drawn;
  for (const BandSpan& b : bands) {
    BandSpan d = b;
    if (!drawn.empty()) d.top = std::min(b.top, drawn.back().bottom);
    d.bottom = std::min(b.bottom, d.top - least);
    drawn.push_back(d);
  }
  return drawn;
}

std::vector<StackedNumber> StackNumbersDown(const std::vector<double>& wanted, double height,
                                            double gap, double foot) {
  return StackDown(wanted, std::vector<double>(wanted.size(), height), gap, foot);
}

std::vector<StackedNumber> StackDown(const std::vector<double>& wanted,
                                     const std::vector<double>& heights, double gap, double foot) {
  std::vector<StackedNumber> placed(wanted.size());
  const double scale =
      1.0 + (heights.empty() ? 0.0 : *std::max_element(heights.begin(), heights.end())) + gap;
  // The least distance between the middles of entries k - 1 and k.
  const auto step = [&](std::size_t k) { return 0.5 * (heights[k - 1] + heights[k]) + gap; };
  // Each as high as its band and the one above allow; then, from the
  // foot up, those pushed past the foot drawn back up as far as the ones
  // above leave room.
  for (std::size_t k = 0; k < wanted.size(); ++k)
    placed[k].centre = k == 0 ? wanted[k] : std::min(wanted[k], placed[k - 1].centre - step(k));
  for (std::size_t k = wanted.size(); k-- > 0;) {
    const double lowest =
        k + 1 == wanted.size() ? foot + 0.5 * heights[k] : placed[k + 1].centre + step(k + 1);
    placed[k].centre = std::max(placed[k].centre, lowest);
  }
  // Whatever still meets the one above (no room for all) is left out, the
  // lowest first kept.
  double above = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < placed.size(); ++k) {
    StackedNumber& n = placed[k];
    const double half = 0.5 * heights[k];
    n.shown =
        n.centre + half <= above - gap + 1e-9 * scale && n.centre - half >= foot - 1e-9 * scale;
    if (n.shown) above = n.centre - half;
  }
  return placed;
}

BesideColumn PlaceBesideColumn(const ProfileTextGauge& g, const ProfileFont& font, double numberX,
                               double rightEdge, double foot, double ceiling,
                               const std::vector<BesideEntry>& entries) {
  BesideColumn column;
  column.numberX = numberX;
  std::vector<double> wanted;
  for (const BesideEntry& e : entries) wanted.push_back(e.wanted);
  // Each thickness on its number's line, else under it, else each on its
  // number's line where it fits there and under it where not; down to the
  // floor; there, where even that leaves entries without room, the
  // thicknesses of the lowest entries are given up, one after another,
  // until every number has room.
  enum class Thickness { kBeside, kUnder, kEach };
  // Whether every entry stands with the thicknesses `kept` allows; with
  // `twoColumns`, numbers alone, in two columns (see BesideColumn::far).
  const auto attempt = [&](Thickness way, double scale, const std::vector<bool>& kept, bool tight,
                           bool twoColumns = false, double narrower = 1.0) {
    ProfileFont scaled = font.Scaled(scale);
    scaled.width *= narrower;
    double w = 0.0, h = 0.0;
    g.Extent(scaled, "0", w, h);
    const double blank = BlankWidth(g, scaled), pitch = h + 0.5 * NearClearanceY(g, scaled);
    std::vector<double> numberWidths, thicknessWidths;
    for (const BesideEntry& e : entries) {
      double nw = 0.0, nh = 0.0, tw = 0.0, th = 0.0;
      g.Extent(scaled, e.number, nw, nh);
      g.Extent(scaled, e.thickness, tw, th);
      numberWidths.push_back(nw);
      thicknessWidths.push_back(tw);
    }
    const double widest =
        entries.empty() ? 0.0 : *std::max_element(numberWidths.begin(), numberWidths.end());
    const double widestThickness =
        entries.empty() ? 0.0 : *std::max_element(thicknessWidths.begin(), thicknessWidths.end());
    // Under its number, a thickness stands a blank in where that fits,
    // which ties it to the number above rather than to the one below.
    const double underX =
        numberX + blank + widestThickness <= rightEdge ? numberX + blank : numberX;
    column.font = scaled;
    column.pitch = pitch;
    column.far.assign(entries.size(), false);
    // The far column's leaders end a blank and two pixels short of their
    // numbers as the near column's do, and a blank past the near numbers.
    column.farX = numberX + widest + 2.0 * blank + 2.0 * g.PixelWidth();
    column.withThickness.assign(entries.size(), false);
    column.underNumber.assign(entries.size(), way == Thickness::kUnder);
    column.thicknessX.assign(entries.size(),
                             way == Thickness::kUnder ? underX : numberX + widest + blank);
    std::vector<double> heights;
    bool fits = true;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const bool thick = kept[i] && !entries[i].thickness.empty();
      if (thick && way == Thickness::kEach) {
        // On the line a blank past its own number, where it ends in time.
        const double besideX = numberX + numberWidths[i] + blank;
        const bool onLine = besideX + thicknessWidths[i] <= rightEdge;
        column.underNumber[i] = !onLine;
        column.thicknessX[i] = onLine ? besideX : underX;
      }
      const bool two = thick && column.underNumber[i] && !entries[i].number.empty();
      heights.push_back(two ? h + pitch : h);
      if (!thick) continue;
      column.withThickness[i] = column.thicknessX[i] + thicknessWidths[i] <= rightEdge;
      if (!column.withThickness[i]) fits = false;
    }
    // An entry whose band reaches up to the ceiling starts under it.
    std::vector<double> under = wanted;
    for (std::size_t i = 0; i < under.size(); ++i)
      under[i] = std::min(under[i], ceiling - 0.5 * heights[i] - 1e-6 * (1.0 + std::fabs(ceiling)));
    // Entries kept apart by the clearance, or where the column is crowded
    // by the near clearance: digits carry no descenders, so their ink keeps
    // a blank apart all the same.
    // (Of the font's height: written narrower, the entries stand as far
    // apart.)
    const ProfileFont high = font.Scaled(scale);
    const double gap = tight ? NearClearanceY(g, high) : ClearanceY(g, high);
    if (twoColumns) {
      // Each entry half its height and the gap under the one before: a
      // number then stands in the near column where the near number above
      // it is its height and the gap away, else in the far column, whose
      // numbers stand as far apart all the same. A far number's leader runs
      // level with it across the near column, half the near numbers' height
      // and the gap off them.
      const std::vector<double> halves(heights.size(), 0.5 * h);
      column.places = StackDown(under, halves, gap, foot + 0.25 * h);
      double nearAbove = std::numeric_limits<double>::infinity();
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const double at = column.places[i].centre;
        column.far[i] = at > nearAbove - h - gap + 1e-9 * (1.0 + std::fabs(at));
        if (!column.far[i]) nearAbove = at;
        if (column.far[i] && column.farX + numberWidths[i] > rightEdge) fits = false;
      }
    } else {
      column.places = StackDown(under, heights, gap, foot);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
      StackedNumber& p = column.places[i];
      if (p.centre + 0.5 * heights[i] > ceiling) p.shown = false;
      if (!p.shown) fits = false;
    }
    return fits;
  };
  // The legible steps first, then the floor itself; then the entries
  // closer together.
  const std::vector<double> steps = LegibleScales(g, font);
  const std::vector<double> scales = ScalesToTheFloor(g, font);
  std::vector<bool> kept(entries.size(), true);
  for (const bool tight : {false, true})
    for (const bool floor : {false, true})
      for (const Thickness way : {Thickness::kBeside, Thickness::kUnder, Thickness::kEach})
        for (std::size_t k = floor ? steps.size() : 0; k < (floor ? scales.size() : steps.size());
             ++k)
          if (attempt(way, scales[k], kept, tight)) return column;
  for (std::size_t k = entries.size(); k-- > 0;) {
    if (entries[k].thickness.empty()) continue;
    kept[k] = false;
    for (double scale : scales)
      if (attempt(Thickness::kEach, scale, kept, true)) return column;
  }
  // Too many numbers for one column (fifty thin layers on a low window):
  // the numbers alone, in two, written narrower (never lower) where the two
  // columns are too wide for the room beside the profile.
  const bool numbered = std::none_of(entries.begin(), entries.end(),
                                     [](const BesideEntry& e) { return e.number.empty(); });
  if (numbered)
    for (const bool tight : {false, true})
      for (double scale : scales)
        for (double narrower : kProfileTextScales)
          if (attempt(Thickness::kEach, scale, kept, tight, true, narrower)) return column;
  attempt(Thickness::kEach, scales.empty() ? 1.0 : scales.back(), kept, true);
  return column;
}

// --- Layer blocks -----------------------------------------------------------------------------

namespace {

// Where the lines of a layer's block go when written from (left, top): one
// pitch apart, except that when the water table's line or symbol would run
// through a line, that line and those below it move down just clear of the
// mark. `clear` tells whether the block then stands whole above the
// layer's bottom, a clearance off its line, with nothing through it. Lines
// beside the water's line, above or below it, keep the room of a line
// between two lines of the column (the near clearance), as a section's
// lines do: a full clearance on both sides leaves no line below the water
// in a band a few lines high.
struct BlockPlan {
  TextLines runs;
  std::vector<double> lineTops;
  bool clear = true;
};

BlockPlan PlanBandBlock(const ProfileTextGauge& g, const ProfileFont& font, double left,
                        double right, double top, double bottom, const std::string& text,
                        const WaterMark* water) {
  const double pitch = LinePitch(g, font);
  const double margin = ClearanceY(g, font), near = NearClearanceY(g, font);
  const double floorLine = bottom + margin;
  BlockPlan plan;
  plan.runs = FittedBlockRuns(g, font, left, right, text);
  for (std::size_t i = 0; i < plan.runs.size(); ++i)
    plan.lineTops.push_back(top - static_cast<double>(i) * pitch);
  const double end = top - static_cast<double>(plan.runs.size()) * pitch;
  // A word wider than the box would run over the band's edge or the pile.
  plan.clear = end >= floorLine && WidestLine(g, font, plan.runs) <= LineRoom(g, font, left, right);
  if (water == nullptr || !plan.clear) return plan;
  std::vector<double> widths(plan.runs.size(), 0.0);
  for (std::size_t i = 0; i < plan.runs.size(); ++i) {
    double height = 0.0;
    g.Extent(font, LineText(plan.runs[i]), widths[i], height);
  }
  // A line is written centred in its cell under its top edge; its ink
  // (descenders too) stays within half the cell either way. The water's
  // line is two pixels wide.
  const double cell = font.height * g.UnitsUp();
  const double halfInk = 0.5 * cell;
  const double reach = halfInk + near + g.PixelHeight();
  const auto reachesSymbol = [&](std::size_t i) {
    return widths[i] > 0.0 && left + widths[i] >= water->symbolLeft && left <= water->symbolRight;
  };
  // The first line that the mark runs through.
  const std::size_t count = plan.runs.size();
  std::size_t first = count;
  for (std::size_t i = 0; i < count && first == count; ++i) {
    const double middle = plan.lineTops[i] - 0.5 * cell;
    const double high = middle + reach, low = middle - reach;
    const bool onLine = water->level >= low && water->level <= high;
    const bool onSymbol =
        reachesSymbol(i) && water->symbolBottom <= high && water->symbolTop >= low;
    if (onLine || onSymbol) first = i;
  }
  if (first == count) return plan;
  // That line and those under it move down just clear of the mark: of the
  // symbol where a moved line reaches it, else of the line.
  double clear = water->level;
  for (std::size_t i = first; i < count; ++i)
    if (reachesSymbol(i) && water->symbolBottom < clear) clear = water->symbolBottom;
  const double movedTop = clear - reach + 0.5 * cell;
  const double lowest =
      movedTop - static_cast<double>(count - first - 1) * pitch - 0.5 * cell - halfInk;
  if (lowest < bottom + near) {
    plan.clear = false;
    return plan;
  }
  for (std::size_t i = first; i < count; ++i)
    plan.lineTops[i] = movedTop - static_cast<double>(i - first) * pitch;
  return plan;
}

// The legible steps and then the floor itself: a layer's name is left out
// only where it does not fit even there.
std::vector<double> NameScales(const ProfileTextGauge& g, const ProfileFont& font) {
  std::vector<double> scales = LegibleScales(g, font);
  const double pixels = font.height * g.AreaPixelsHigh();
  if (!scales.empty() && pixels > 0.0 && scales.back() * pixels > kProfileTextFloorPixels)
    scales.push_back(kProfileTextFloorPixels / pixels);
  return scales;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t at = std::min(text.find(' ', from), text.size());
    if (at > from) words.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  return words;
}

// The name's words from `top` down in `font`, as FlowBandName lays them;
// false where they run past the band's bottom, or where a line would move
// under a text its words stand beside and `stepOver` is not given.
bool FlowWords(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
               double top, double bottom, const std::vector<std::string>& words,
               const WaterMark* water, const std::vector<GapBox>& others, double apart,
               bool stepOver, BandText& t) {
  const double pitch = LinePitch(g, font), cell = font.height * g.UnitsUp();
  const double margin = ClearanceY(g, font), near = NearClearanceY(g, font);
  const double blank = BlankWidth(g, font), inside = blank + 3.0 * g.PixelWidth();
  // As in a block: the water's two-pixel line keeps the near clearance off
  // a line's ink, which stays within half the cell round its middle.
  const double reach = 0.5 * cell + near + g.PixelHeight();
  t.runs.clear();
  t.lineTops.clear();
  bool underWater = water == nullptr;
  double y = top;
  for (std::size_t next = 0; next < words.size();) {
    if (!underWater && y - 0.5 * cell - reach < water->level) {
      underWater = true;
      if (y - 0.5 * cell + reach > water->level) y = water->level - reach + 0.5 * cell;
    }
    if (y - cell < bottom + margin) return false;
    // The line ends inside the box, a blank short of the water's symbol and
    // `apart` short of the texts its cell (and the leading under it)
    // meets; where that leaves no room for a word, it moves under them.
    const double full = right - inside;
    double end = full, under = y;
    const auto narrow = [&](const GapBox& b, double gap) {
      const double x1 = std::min(b.x1, b.x2);
      const double y1 = std::min(b.y1, b.y2), y2 = std::max(b.y1, b.y2);
      if (x1 - gap >= full || !(y - pitch < y2 + near && y1 < y + near)) return;
      end = std::min(end, x1 - gap);
      under = std::min(under, y1 - near);
    };
    for (const GapBox& b : others) narrow(b, apart);
    if (water != nullptr)
      narrow({water->symbolLeft, water->symbolBottom, water->symbolRight, water->symbolTop},
             blank + inside);
    std::string line;
    std::size_t taken = next;
    for (; taken < words.size(); ++taken) {
      const std::string longer = line.empty() ? words[taken] : line + " " + words[taken];
      double w = 0.0, h = 0.0;
      g.Extent(font, longer, w, h);
      if (left + w > end) break;
      line = longer;
    }
    if (taken == next) {
      // Nothing in the way: a word wider than the box fits on no line.
      if (!(under < y) || (!stepOver && !t.runs.empty())) return false;
      y = under - 0.01 * near;
      continue;
    }
    t.runs.push_back({{0, line}});
    t.lineTops.push_back(y);
    next = taken;
    y -= pitch;
  }
  return !t.runs.empty();
}

}  // namespace

BandText FlowBandName(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
                      double top, double bottom, const std::string& name, const WaterMark* water,
                      const std::vector<GapBox>& others, double apart) {
  const std::vector<std::string> words = Words(name);
  // A name read in one piece first, at any size; only then one whose
  // lines stand on either side of another text.
  for (const bool stepOver : {false, true})
    for (double scale : NameScales(g, font)) {
      BandText t;
      t.font = font.Scaled(scale);
      if (!FlowWords(g, t.font, left, right, top, bottom, words, water, others, apart, stepOver, t))
        continue;
      t.shown = true;
      t.scale = scale;
      t.pitch = LinePitch(g, t.font);
      return t;
    }
  return {};
}

BandText FitBandText(const ProfileTextGauge& g, const ProfileFont& font, double left, double right,
                     double top, double bottom,
                     const std::vector<std::vector<std::string>>& versions, const WaterMark* water,
                     std::size_t mostLines) {
  // The shortest version (the layer's name) is tried down to the floor
  // itself before it is left out. Where the water's symbol is in the way
  // (it stands in the band above a water line on the band's bottom), a
  // block may also end a blank short of it, on more lines, rather than
  // move below the band.
  for (std::size_t v = 0; v < versions.size(); ++v) {
    const std::string text = JoinLines(versions[v]);
    const bool last = v + 1 == versions.size();
    const std::vector<double> scales = last ? NameScales(g, font) : LegibleScales(g, font);
    // Each line of the version with a character to write is a line of the
    // block at the least: a band too short for them at a size holds no
    // block of that size.
    const double least = static_cast<double>(std::count_if(
        versions[v].begin(), versions[v].end(),
        [](const std::string& l) { return l.find_first_not_of(" \t") != std::string::npos; }));
    for (double scale : scales) {
      const ProfileFont scaled = font.Scaled(scale);
      if (top - least * LinePitch(g, scaled) < bottom + ClearanceY(g, scaled)) continue;
      std::vector<double> rights = {right};
      if (water != nullptr) {
        const double shortOfSymbol = water->symbolLeft - BlankWidth(g, scaled);
        if (shortOfSymbol < right && shortOfSymbol > left) rights.push_back(shortOfSymbol);
      }
      for (double r : rights) {
        BlockPlan plan = PlanBandBlock(g, scaled, left, r, top, bottom, text, water);
        if (!plan.clear || plan.runs.empty()) continue;
        if (mostLines != 0 && plan.runs.size() > mostLines) continue;
        BandText t;
        t.shown = true;
        t.scale = scale;
        t.font = scaled;
        t.pitch = LinePitch(g, scaled);
        t.runs = std::move(plan.runs);
        t.lineTops = std::move(plan.lineTops);
        return t;
      }
    }
  }
  return {};
}

std::vector<GapBox> BandTextBoxes(const ProfileTextGauge& g, double left, const BandText& t) {
  std::vector<GapBox> boxes;
  if (!t.shown) return boxes;
  for (std::size_t i = 0; i < t.runs.size(); ++i) {
    double w = 0.0, h = 0.0;
    g.Extent(t.font, LineText(t.runs[i]), w, h);
    boxes.push_back({left, t.lineTops[i], left + w, t.lineTops[i] - t.pitch});
  }
  return boxes;
}

// --- Numbers along a dimension line -----------------------------------------------------------

namespace {

// The scales a text may take: down to the floor; a number read beside
// others of its kind no smaller than kNumberLeastScale of their size (the
// floor where that is below it).
std::vector<double> ScalesOf(const ProfileTextGauge& g, const ProfileFont& font, bool keepSize) {
  std::vector<double> scales = LegibleScales(g, font);
  if (keepSize)
    while (scales.size() > 1 && scales.back() < kNumberLeastScale - 1e-9) scales.pop_back();
  return scales;
}

}  // namespace

TurnedPlace PlaceTurned(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text,
                        double lo, double hi, double wanted, const std::vector<double>& lines,
                        bool keepSize, const std::vector<BandSpan>& keepOff) {
  TurnedPlace place;
  for (double s : ScalesOf(g, font, keepSize)) {
    const ProfileFont scaled = font.Scaled(s);
    const double length = TurnedLength(g, scaled, text), near = NearClearanceY(g, scaled);
    // The stretch parted by the texts beside it: each part ends where the
    // near clearance and the rest of a clearance keep it off a text.
    const double more = std::max(0.0, ClearanceY(g, scaled) - near);
    std::vector<std::pair<double, double>> parts = {{lo, hi}};
    for (const BandSpan& off : keepOff) {
      const double top = std::max(off.top, off.bottom) + more,
                   bottom = std::min(off.top, off.bottom) - more;
      std::vector<std::pair<double, double>> kept;
      for (const auto& [a, b] : parts) {
        if (bottom >= b || top <= a) {
          kept.push_back({a, b});
          continue;
        }
        if (bottom > a) kept.push_back({a, bottom});
        if (top < b) kept.push_back({top, b});
      }
      parts = std::move(kept);
    }
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [a, b] : parts) {
      double centre = 0.0;
      if (FindClearSpotAlong(a, b, std::clamp(wanted, a, b), length, CrossingsWithin(lines, a, b),
                             near, centre) &&
          std::fabs(centre - wanted) < best) {
        best = std::fabs(centre - wanted);
        place.centre = centre;
      }
    }
    if (best < std::numeric_limits<double>::infinity()) {
      place.shown = true;
      place.scale = s;
      place.font = scaled;
      return place;
    }
  }
  return place;
}

FlatPlace PlaceFlatBeside(const ProfileTextGauge& g, const ProfileFont& font,
                          const std::string& text, double lineX, int side, double lo, double hi,
                          const std::vector<double>& lines, const std::vector<GapBox>& others,
                          bool keepSize, double offLines) {
  const std::vector<double> crossings = CrossingsWithin(lines, lo, hi);
  const double middle = 0.5 * (lo + hi);
  FlatPlace place;
  for (double s : ScalesOf(g, font, keepSize)) {
    const ProfileFont scaled = font.Scaled(s);
    double w = 0.0, h = 0.0;
    g.Extent(scaled, text, w, h);
    const double blank = BlankWidth(g, scaled),
                 margin = NearClearanceY(g, scaled) + offLines * g.PixelHeight();
    double at = middle;
    if (!FindClearSpotAlong(lo, hi, middle, h, crossings, margin, at)) continue;
    // A blank off the line, and a few pixels however small the font.
    const double gap = std::max(blank, 3.0 * g.PixelWidth());
    const double from = side < 0 ? lineX - gap - w : lineX + gap;
    if (MeetsAny({from, at + 0.5 * h, from + w, at - 0.5 * h}, others, blank,
                 NearClearanceY(g, scaled)))
      continue;
    place.shown = true;
    place.scale = s;
    place.font = scaled;
    place.x = from;
    place.y = at;
    return place;
  }
  return place;
}

FlatLinesPlace PlaceLinesBeside(const ProfileTextGauge& g, const ProfileFont& font,
                                const std::vector<std::string>& texts, double lineX, int side,
                                double lo, double hi, const std::vector<double>& lines,
                                const std::vector<GapBox>& others, double offLines) {
  const std::vector<double> crossings = CrossingsWithin(lines, lo, hi);
  const double middle = 0.5 * (lo + hi);
  FlatLinesPlace place;
  if (texts.empty()) return place;
  for (double s : ScalesToTheFloor(g, font)) {
    const ProfileFont scaled = font.Scaled(s);
    const double pitch = LinePitch(g, scaled), blank = BlankWidth(g, scaled),
                 margin = NearClearanceY(g, scaled) + offLines * g.PixelHeight(),
                 apart = NearClearanceY(g, scaled);
    double cell = 0.0, widest = 0.0;
    std::vector<double> widths;
    for (const std::string& text : texts) {
      double w = 0.0;
      g.Extent(scaled, text, w, cell);
      widths.push_back(w);
      widest = std::max(widest, w);
    }
    // The lines' text from the first's cell top down to the last's cell
    // bottom, the pitch apart.
    const double half = 0.5 * (static_cast<double>(texts.size() - 1) * pitch + cell);
    // A blank off the line, and a few pixels however small the font.
    const double gap = std::max(blank, 3.0 * g.PixelWidth());
    const double from = side < 0 ? lineX - gap - widest : lineX + gap;
    const double nudge = 0.01 * margin;
    // The middle, else just clear of a line or a text in the way: of those
    // inside the stretch, the nearest to the middle first, the higher of
    // two as near.
    std::vector<double> spots;
    const auto spot = [&](double c) {
      if (!(c - half - margin < lo - 1e-9 || c + half + margin > hi + 1e-9)) spots.push_back(c);
    };
    spot(middle);
    for (double y : crossings) {
      spot(y + half + margin + nudge);
      spot(y - half - margin - nudge);
    }
    for (const GapBox& other : others) {
      spot(std::max(other.y1, other.y2) + half + apart + nudge);
      spot(std::min(other.y1, other.y2) - half - apart - nudge);
    }
    std::sort(spots.begin(), spots.end(), [&](double a, double b) {
      const double da = std::fabs(a - middle), db = std::fabs(b - middle);
      return da < db || (da == db && a > b);
    });
    // Only the others across the texts' width can meet them (BoxesMeet's
    // test along x).
    std::vector<GapBox> across;
    {
      const double x1 = std::min(from, from + widest), x2 = std::max(from, from + widest);
      for (const GapBox& other : others)
        if (x1 < std::max(other.x1, other.x2) + blank && std::min(other.x1, other.x2) < x2 + blank)
          across.push_back(other);
    }
    for (double c : spots) {
      const double below = c - half - margin, above = c + half + margin;
      if (std::any_of(crossings.begin(), crossings.end(),
                      [&](double y) { return y > below && y < above; }) ||
          MeetsAny({from, c + half, from + widest, c - half}, across, blank, apart))
        continue;
      place.shown = true;
      place.scale = s;
      place.font = scaled;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        place.xs.push_back(from + 0.5 * (widest - widths[i]));
        place.ys.push_back(c + half - 0.5 * cell - static_cast<double>(i) * pitch);
      }
      return place;
    }
  }
  return place;
}

// --- Model summary ----------------------------------------------------------------------------

SummaryPlace PlaceSummary(const ProfileTextGauge& g, const ProfileFont& font, double left,
                          double right, double top, double highest, double floor,
                          const std::vector<std::string>& lines) {
  for (const auto& version : SummaryVersions(lines)) {
    for (const bool raised : {false, true}) {
      for (double scale : LegibleScales(g, font)) {
        const ProfileFont scaled = font.Scaled(scale);
        TextLines runs = BlockRuns(g, scaled, left, right, JoinLines(version));
        const double height = static_cast<double>(runs.size()) * LinePitch(g, scaled);
        const double at = raised ? std::max(top, highest) : top;
        if (at - height < floor) continue;
        return {true, scale, scaled, at, std::move(runs)};
      }
    }
  }
  return {};
}

// --- Toe level --------------------------------------------------------------------------------

ToePlace PlaceToeText(const ProfileTextGauge& g, const ProfileFont& font, const std::string& text,
                      double toe, double foot, double underX, double overX,
                      const std::vector<double>& lines, const std::vector<GapBox>& others,
                      double rightmost, double leftmost) {
  double digit = 0.0, height = 0.0, length = 0.0;
  g.Extent(font, "0", digit, height);
  g.Extent(font, text, length, height);
  const double py = g.PixelHeight(), margin = ClearanceY(g, font), half = 0.5 * height;
  const double pitch = LinePitch(g, font), blank = BlankWidth(g, font);
  const auto boxAt = [&](double x, double y) {
    return GapBox{x - 0.5 * digit, y + 0.6 * height, x + length + 0.5 * digit, y - 0.6 * height};
  };
  // Clear of the lines across the column, of the other lines and texts and
  // inside the column, within two lines of the toe.
  bool acrossLines = false;
  // At a height clear of the lines, the others that stand level with the
  // text there (the rest cannot meet it wherever it stands along x).
  const auto level = [&](double y, std::vector<GapBox>& near) {
    near.clear();
    if (y - half - 2.0 * py < foot || std::fabs(y - toe) > 2.0 * pitch + half) return false;
    for (double line : lines)
      if (!acrossLines && line > y - half - margin && line < y + half + margin) return false;
    const GapBox box = boxAt(0.0, y);
    for (const GapBox& other : others)
      if (std::min(box.y1, box.y2) < std::max(other.y1, other.y2) + margin &&
          std::min(other.y1, other.y2) < std::max(box.y1, box.y2) + margin)
        near.push_back(other);
    return true;
  };
  const auto fitsLevel = [&](double x, double y, const std::vector<GapBox>& near) {
    if (x + length > rightmost || x < leftmost) return false;
    for (const GapBox& other : near)
      if (BoxesMeet(boxAt(x, y), other, blank, margin)) return false;
    return true;
  };
  std::vector<GapBox> near;
  const auto fits = [&](double x, double y) { return level(y, near) && fitsLevel(x, y, near); };
  // Under the pile's end; or under the line just below the toe; or above
  // the toe right of the pile, or above the line just above it. At each,
  // where a line or text stands in the way, the nearest place just beside
  // one.
  const double under = toe - half - 5.0 * py, over = toe + half + 5.0 * py;
  const double right = overX;
  std::vector<std::pair<double, double>> spots = {{underX, under}};
  for (double line : lines)
    if (line < toe) spots.push_back({underX, line - half - margin - 0.01 * margin});
  spots.push_back({right, over});
  for (double line : lines)
    if (line > toe) spots.push_back({right, line + half + margin + 0.01 * margin});
  // Just right or just left of each line or text in the way.
  std::vector<double> beside;
  const double apart = blank + 0.5 * digit + 0.01 * blank;
  for (const GapBox& other : others) {
    beside.push_back(std::max(other.x1, other.x2) + apart);
    beside.push_back(std::min(other.x1, other.x2) - apart - length);
  }
  // A curve's many pieces stand at few places across.
  std::sort(beside.begin(), beside.end());
  beside.erase(std::unique(beside.begin(), beside.end()), beside.end());
  ToePlace t;
  t.x = spots.front().first;
  t.y = spots.front().second;
  if (!fits(t.x, t.y) && under - half - 2.0 * py < foot) {
    t.x = right;
    t.y = over;
  }
  // Where along x the text surely meets one of the others level with it
  // (by more than rounding): a place there needs no test of each of them.
  std::vector<std::pair<double, double>> surely;
  const auto surelyMet = [&](const std::vector<GapBox>& near) {
    surely.clear();
    for (const GapBox& other : near) {
      const double x1 = std::min(other.x1, other.x2), x2 = std::max(other.x1, other.x2);
      const double sure = 1e-9 * (1.0 + std::fabs(x1) + std::fabs(x2) + length + blank + digit);
      const double lo = x1 - blank - length - 0.5 * digit + sure,
                   hi = x2 + blank + 0.5 * digit - sure;
      if (lo <= hi) surely.emplace_back(lo, hi);
    }
    RoomBeside::Merge(surely);
  };
  // Every spot moved a little (up to twice the text's length) before any
  // is moved further.
  const auto take = [&](double reach) {
    for (const auto& [x, y] : spots) {
      if (!level(y, near)) continue;
      if (fitsLevel(x, y, near)) {
        t.x = x;
        t.y = y;
        return true;
      }
      surelyMet(near);
      // The nearest first; of two as near, the one on the right (the
      // places beside are in increasing order: outwards from the spot).
      auto right = std::lower_bound(beside.begin(), beside.end(), x);
      auto left = right;
      while (left != beside.begin() || right != beside.end()) {
        double at = 0.0;
        if (left == beside.begin() ||
            (right != beside.end() && std::fabs(*right - x) <= std::fabs(*(left - 1) - x)))
          at = *right++;
        else
          at = *--left;
        if (!(std::fabs(at - x) <= reach)) break;
        if (!RoomBeside::Inside(surely, at) && fitsLevel(at, y, near)) {
          t.x = at;
          t.y = y;
          return true;
        }
      }
    }
    return false;
  };
  if (!take(2.0 * length) && !take(std::numeric_limits<double>::infinity())) {
    // No place near the toe is free of the lines across the column: the
    // first place clear of the other texts, on paper that hides the lines.
    acrossLines = true;
    t.backed = take(2.0 * length) || take(std::numeric_limits<double>::infinity());
    t.clear = t.backed;
    const double px = g.PixelWidth();
    // Its edges two pixels and more off the ink, past their own shading.
    t.backing = {t.x - 3.0 * px, t.y + half + 2.0 * py, t.x + length + 3.0 * px,
                 t.y - half - 2.0 * py};
  }
  t.box = boxAt(t.x, t.y);
  return t;
}

}  // namespace quelmar
