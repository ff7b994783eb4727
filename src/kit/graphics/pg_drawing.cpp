#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/axis_ticks.h"
#include "kit/graphics/pg_internal.h"
#include "kit/graphics/plane_geometry.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/graphics/primitive_emit.h"
#include "kit/graphics/text_metrics.h"

namespace quelmar {

using namespace graphics;

namespace {

// The length of tick marks and the gap before numbers, in fractions of the
// graphics area.
constexpr double kTickLength = 0.01;
constexpr double kNumberGap = 0.005;
// The room between axis numbers and the title beyond them, in the title's
// em (at least a blank, see Apart); and how far a line's ink reaches above
// and below its anchor, in ems.
constexpr double kTitleGap = 0.15;
constexpr double kAboveAnchor = 0.5;
constexpr double kBelowAnchor = 0.58;
// Digits, signs and points stand on the baseline, a little over 0.2 em below
// the anchor (reckoned with a pixel's rounding to spare): the ink of a number
// under an axis ends there.
constexpr double kNumberBelowAnchor = 0.3;
// Neighbouring numbers keep this much of a number's line height apart.
constexpr double kNumberSpacing = 0.3;
// Numbers that fit nowhere else are made smaller, down to this part of
// their size.
constexpr double kSmallestNumbers = 0.7;
// ... and titles, after them, down to this part.
constexpr double kSmallestTitle = 0.45;
// Legend entries: the sample line's length and where the label starts.
constexpr double kLegendSample = 0.04;
constexpr double kLegendLabel = 0.05;

GrPoint User(const Target& t, double fx, double fy) { return AreaToUser(t.state, fx, fy); }

std::vector<GrPoint> Users(const Target& t, const std::vector<GrPoint>& fractions) {
  std::vector<GrPoint> out;
  out.reserve(fractions.size());
  for (const GrPoint& f : fractions) out.push_back(User(t, f.x, f.y));
  return out;
}

int AlignOf(std::string_view just) {
  const std::string_view j = TrimBlanks(just);
  if (!j.empty() && (j[0] == 'L' || j[0] == 'l')) return 0;
  if (!j.empty() && (j[0] == 'R' || j[0] == 'r')) return 2;
  return 1;
}

GrStyle LineStyle(const Target& t, int rgb, int width, int lineType) {
  GrStyle s = CurrentStyle(t.state);
  s.rgb = rgb;
  s.width = std::max(width, 1);
  s.lineType = std::clamp(lineType, 0, 7);
  s.fillStyle = kFillOutline;
  return s;
}

// Where an axis lies across the plot: the fraction of the other direction.
double AxisPosition(const PgPlot& p, int axis) {
  const PgAxisState& a = p.axes[axis - 1];
  const double other = axis == 1 ? p.yb : p.xl;
  const double value = a.hasCrossing ? a.crossing : other;
  double f;
  if (!PgAxisFraction(p, axis == 1 ? 2 : 1, value, f)) return axis == 1 ? p.ay1 : p.ax1;
  return f;
}

template <class T>
std::vector<GrPoint> PairsOf(std::span<const T> xs, std::span<const T> ys, int n) {
  std::vector<GrPoint> pts(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < pts.size(); ++i)
    pts[i] = {static_cast<double>(xs[i]), static_cast<double>(ys[i])};
  return pts;
}

// While alive, the current font has the cell height `height` (a fraction
// of the area's height) with the cell's proportions kept; a height that is
// not above 0 changes nothing.
class ChartFont {
 public:
  ChartFont(Target& t, double height) : t_(t), w_(t.state.fontW), h_(t.state.fontH) {
    if (!(height > 0.0) || !std::isfinite(height)) return;
    if (h_ != 0.0) t.state.fontW = w_ * height / std::fabs(h_);
    t.state.fontH = height;
  }
  ~ChartFont() {
    t_.state.fontW = w_;
    t_.state.fontH = h_;
  }
  ChartFont(const ChartFont&) = delete;
  ChartFont& operator=(const ChartFont&) = delete;

 private:
  Target& t_;
  double w_, h_;
};

// The graphics area's width over its height on the device; 0 without pixels.
double AreaDeviceAspect(const Target& t) {
  int w = 0, h = 0;
  DeviceSize(t, w, h);
  const double dw = std::fabs(t.state.ax2 - t.state.ax1) * w;
  const double dh = std::fabs(t.state.ay2 - t.state.ay1) * h;
  return dw > 0.0 && dh > 0.0 ? dw / dh : 0.0;
}

// The chart's own character heights (fractions of the area's height), 0
// where the current font applies.
double NumberHeight(const Target& t, const PgPlot& p, int axis) {
  if (axis == 1) return p.numberSize[0] * (p.ay2 - p.ay1);
  return p.numberSize[1] * (p.ax2 - p.ax1) * AreaDeviceAspect(t);
}

double TitleHeight(const Target& t, const PgPlot& p, int which) {
  if (which == 1) return p.titleSize[0] * (1.0 - p.ay2);
  if (which == 2) return p.titleSize[1] * p.ay1;
  return p.titleSize[2] * p.ax1 * AreaDeviceAspect(t);  // turned: its height runs along x
}

bool IsMissing(const PgPlot& p, double v) {
  if (!std::isfinite(v)) return true;
  // The program passes single-precision arrays too: 1.0e36f is not 1.0e36.
  return p.missingOn && static_cast<float>(v) == static_cast<float>(p.missing);
}

// Fractions of the graphics area per device unit (pixel or point), along x
// and along y; 0 where the target has no size.
struct AreaScale {
  double x = 0.0;
  double y = 0.0;
};

AreaScale AreaPerDevice(const Target& t) {
  int w = 0, h = 0;
  DeviceSize(t, w, h);
  const double dx = std::fabs(t.state.ax2 - t.state.ax1) * w;
  const double dy = std::fabs(t.state.ay2 - t.state.ay1) * h;
  return {dx > 0.0 ? 1.0 / dx : 0.0, dy > 0.0 ? 1.0 / dy : 0.0};
}

// The room two texts keep between them so that they read as two, in device
// units: a blank of the font, and a pixel for the ink's rounding.
double Apart(const Target& t, const GrFont& font) {
  const TextExtent blank = MeasureText(t, font, " ");
  return blank.width > 0.0 ? blank.width + 1.0 : 0.0;
}

// Boxes that come nearer than `apart` device units both across and down.
bool TooNear(const PgBox& a, const PgBox& b, double apart, const AreaScale& s) {
  const double gx = std::max(apart, std::max(a.blank, b.blank)) * s.x;
  const double gy = std::max(apart, std::max(a.blank, b.blank)) * s.y;
  return a.x0 < b.x1 + gx && b.x0 < a.x1 + gx && a.y0 < b.y1 + gy && b.y0 < a.y1 + gy;
}

// The target's edges in fractions of the graphics area: the room every text
// of a chart must stay within (a page's margin round the area included).
void TargetEdges(const DrawState& s, double& x0, double& x1, double& y0, double& y1) {
  const double w = s.ax2 - s.ax1, h = s.ay2 - s.ay1;
  x0 = w != 0.0 ? -s.ax1 / w : 0.0;
  x1 = w != 0.0 ? (1.0 - s.ax1) / w : 1.0;
  y0 = h != 0.0 ? -s.ay1 / h : 0.0;
  y1 = h != 0.0 ? (1.0 - s.ay1) / h : 1.0;
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
}

// An axis title's extent across its axis from the anchor, measured in the
// current font: the x title (which 2) runs under the plot, the y title
// (which 3) left of it.
void TitleExtent(const Target& t, const std::string& text, int which, bool turned, int align,
                 PgTitleMark& mark) {
  const TextExtent e = MeasureText(t, CurrentFont(t.state), text);
  const AreaScale a = AreaPerDevice(t);
  // Turned 90 degrees the text runs upward from its anchor; its line height
  // then lies along x.
  const bool lengthAcross = which == 2 ? turned : !turned;
  const double across = which == 2 ? a.y : a.x;
  mark.gap = std::max(kTitleGap * e.height, Apart(t, CurrentFont(t.state))) * across;
  mark.edge = kTitleGap * e.height * across;
  mark.align = align;
  if (!lengthAcross) {
    // Capitals and brackets reach 0.5 em above the anchor (the middle of
    // the cell), descenders 0.58 em below it; a turned title's tops face
    // away from the plot.
    mark.towardPlot = (which == 2 ? kAboveAnchor : kBelowAnchor) * e.height * across;
    mark.awayFromPlot = (which == 2 ? kBelowAnchor : kAboveAnchor) * e.height * across;
    return;
  }
  const double length = e.width * across;
  // Along its run the text lies after a left-aligned anchor: up for a
  // turned x title (towards the plot), right for a flat y title (likewise).
  mark.towardPlot = align == 0 ? length : align == 1 ? 0.5 * length : 0.0;
  mark.awayFromPlot = length - mark.towardPlot;
}

// The room a title needs across its axis beyond numbers that ask `apart`
// round them.
double TitleRoom(const PgTitleMark& mark, double apart) {
  return std::max(mark.gap, apart) + mark.towardPlot + mark.awayFromPlot;
}

// The target's edge on a title's side (the bottom for x, the left for y).
double TitleEdge(const Target& t, int which) {
  double x0, x1, y0, y1;
  TargetEdges(t.state, x0, x1, y0, y1);
  return which == 2 ? y0 : x0;
}

// The numbers a title must clear: those of its side, and the moved ones
// where the title, written from `along` in `font`, runs past them.
PgNumberBand NumbersBeside(const Target& t, const PgPlot& p, int which, const PgTitleMark& mark,
                           double along, const GrFont& font) {
  PgNumberBand band = p.numberBands[which - 2];
  const AreaScale a = AreaPerDevice(t);
  const double length = MeasureText(t, font, mark.text).width * (which == 2 ? a.x : a.y);
  const double lo = mark.align == 0   ? along
                    : mark.align == 1 ? along - 0.5 * length
                                      : along - length;
  const double hi = lo + length;
  for (const PgBox& b : band.moved) {
    const double g = std::max(band.apart, mark.gap);
    const double b0 = which == 2 ? b.x0 : b.y0, b1 = which == 2 ? b.x1 : b.y1;
    if (b0 < hi + g && lo - g < b1) band.outer = std::min(band.outer, which == 2 ? b.y0 : b.x0);
  }
  return band;
}

// Where a title's anchor stands so that it clears the numbers of `band`,
// kept inside the target.
double TitleBeyond(const Target& t, const PgNumberBand& band, const PgTitleMark& mark, int which) {
  return std::max(band.outer - std::max(mark.gap, band.apart) - mark.towardPlot,
                  TitleEdge(t, which) + mark.edge + mark.awayFromPlot);
}

// A title that finds no room between the numbers and the target's edge
// (with a margin at the edge: a frame may run round it) is made smaller,
// down to a floor: the last resort, after the numbers. Its own gap shrinks
// with it; the numbers' does not.
double TitleScaleToFit(const Target& t, const PgNumberBand& band, const PgTitleMark& mark,
                       int which) {
  const double extent = mark.towardPlot + mark.awayFromPlot + mark.edge;
  if (!(extent > 0.0)) return 1.0;
  const double room = band.outer - TitleEdge(t, which);
  const double scale = std::min(room / (extent + mark.gap), (room - band.apart) / extent);
  return std::clamp(scale, kSmallestTitle, 1.0);
}

void ScaleMark(PgTitleMark& mark, double scale) {
  mark.gap *= scale;
  mark.edge *= scale;
  mark.towardPlot *= scale;
  mark.awayFromPlot *= scale;
}

// Numbers drawn after their side's title move the title beyond them.
void MoveTitleBeyond(Target& t, PgPlot& p, int which) {
  PgTitleMark& mark = p.titleMarks[which - 1];
  DisplayList& list = OutputList(t);
  if (mark.list != &list || mark.item >= list.items.size()) return;
  GrPrimitive& item = list.items[mark.item];
  if (item.kind != GrKind::kText || item.text != mark.text || item.user.empty()) return;
  GrPoint f = UserToArea(t.state, item.user[0].x, item.user[0].y);
  const PgNumberBand band = NumbersBeside(t, p, which, mark, which == 2 ? f.x : f.y, item.font);
  const double scale = TitleScaleToFit(t, band, mark, which);
  if (scale < 1.0) {
    item.font.cellWidth *= scale;
    item.font.cellHeight *= scale;
    ScaleMark(mark, scale);
  }
  (which == 2 ? f.y : f.x) = TitleBeyond(t, band, mark, which);
  const GrPoint u = User(t, f.x, f.y);
  item.user[0] = u;
  item.device[0] = ToDevice(t.state, u.x, u.y);
}

// Which numbers of an axis are written, and at what size.
struct NumberLayout {
  std::vector<bool> shown;
  std::vector<double> shift;  // across the axis, out of another text's way
  double scale = 1.0;
  bool anyShown = false;
  double outer = 0.0;  // how far the written numbers reach out across the axis
  double apart = 0.0;  // the room their font asks round them, across the axis
  std::vector<PgBox> boxes;
  std::vector<PgBox> moved;  // of them, those moved out of another text's way
};

// Every k-th label, k as small as keeps neighbours apart (the phase that
// labels 0 first, then the others); a label that would leave the target is
// not a candidate. All false when no candidate.
std::vector<bool> EveryKthLabel(const std::vector<bool>& candidate, const std::vector<double>& lo,
                                const std::vector<double>& hi, double gap, int zero) {
  const std::size_t n = candidate.size();
  for (std::size_t k = 1; k <= n; ++k) {
    std::vector<std::size_t> phases;
    if (zero >= 0) phases.push_back(static_cast<std::size_t>(zero) % k);
    for (std::size_t r = 0; r < k; ++r)
      if (phases.empty() || r != phases.front()) phases.push_back(r);
    for (std::size_t r : phases) {
      std::vector<std::size_t> picked;
      for (std::size_t i = r; i < n; i += k)
        if (candidate[i]) picked.push_back(i);
      if (picked.empty()) continue;
      std::sort(picked.begin(), picked.end(),
                [&](std::size_t a, std::size_t b) { return lo[a] < lo[b]; });
      bool apart = true;
      for (std::size_t j = 1; j < picked.size() && apart; ++j)
        apart = lo[picked[j]] >= hi[picked[j - 1]] + gap;
      if (!apart) continue;
      std::vector<bool> shown(n, false);
      for (std::size_t i : picked) shown[i] = true;
      return shown;
    }
  }
  return std::vector<bool>(n, false);
}

// Which labels write their tick's value exactly (within TickLabelTolerance:
// single-precision ticks count as exact).
std::vector<bool> ExactLabels(const PgAxisRecord& rec) {
  double spacing = 0.0;
  for (std::size_t i = 1; i < rec.ticks.size(); ++i) {
    const double d = std::fabs(rec.ticks[i] - rec.ticks[i - 1]);
    if (d > 0.0 && (spacing == 0.0 || d < spacing)) spacing = d;
  }
  std::vector<bool> exact(rec.ticks.size(), false);
  for (std::size_t i = 0; i < rec.ticks.size(); ++i) {
    const double v = rec.ticks[i];
    const double shown = std::strtod(rec.labels[i].c_str(), nullptr);
    exact[i] = std::fabs(shown - v) <= TickLabelTolerance(v, spacing);
  }
  return exact;
}

// Lays out the numbers of an axis in the current font, each measured as the
// target will draw it: every tick keeps its number where neighbours do not
// touch, else every second (third, ...) tick; numbers that do not fit the
// target even so are made smaller, down to a floor.
NumberLayout LayOutNumbers(const Target& t, const PgPlot& p, int axis, double at, bool outward,
                           const PgAxisRecord& rec) {
  const std::size_t n = rec.ticks.size();
  NumberLayout out;
  out.shown.assign(n, false);
  std::vector<double> pos(n, 0.0);
  std::vector<bool> placed(n, false);
  int zero = -1;
  for (std::size_t i = 0; i < n; ++i) {
    placed[i] = PgAxisFraction(p, axis, rec.ticks[i], pos[i]);
    if (placed[i] && std::strtod(rec.labels[i].c_str(), nullptr) == 0.0 && zero < 0)
      zero = static_cast<int>(i);
  }
  // With the program's decimals a tick may lie between the values they can
  // write (2.5 with none): where other ticks are written exactly, only those
  // carry numbers, so that every number names its tick.
  const std::vector<bool> exact = ExactLabels(rec);
  if (std::find(exact.begin(), exact.end(), true) != exact.end())
    for (std::size_t i = 0; i < n; ++i) placed[i] = placed[i] && exact[i];
  const DrawState& s = t.state;
  const AreaScale a = AreaPerDevice(t);
  double x0, x1, y0, y1;
  TargetEdges(s, x0, x1, y0, y1);
  const double alongLo = axis == 1 ? x0 : y0, alongHi = axis == 1 ? x1 : y1;
  const double acrossLo = axis == 1 ? y0 : x0, acrossHi = axis == 1 ? y1 : x1;
  const GrFont base = CurrentFont(s);
  constexpr double kSlack = 1e-9;
  for (double scale = 1.0;; scale -= 0.1) {
    const bool floor = scale <= kSmallestNumbers + kSlack;
    GrFont font = base;
    font.cellWidth *= scale;
    font.cellHeight *= scale;
    const double cell = (axis == 1 ? std::fabs(s.fontH) : std::fabs(s.fontW)) * scale;
    const double anchor = outward ? at + kNumberGap + 0.5 * cell : at - kNumberGap - 0.5 * cell;
    std::vector<double> lo(n, 0.0), hi(n, 0.0);
    std::vector<double> near(n, anchor), far(n, anchor);  // across, in plot order
    std::vector<bool> candidate(n, false);
    std::vector<PgBox> boxes(n);
    std::vector<double> shift(n, 0.0);
    bool acrossFits = true;
    double gap = 0.0;
    const double apart = Apart(t, font);
    for (std::size_t i = 0; i < n; ++i) {
      if (!placed[i]) continue;
      const TextExtent e = MeasureText(t, font, rec.labels[i]);
      const double w = e.width * a.x, h = e.height * a.y;
      double a0, a1;  // across the axis
      if (axis == 1) {
        lo[i] = pos[i] - 0.5 * w;
        hi[i] = pos[i] + 0.5 * w;
        a0 = anchor - 0.5 * h;
        a1 = anchor + 0.5 * h;
        gap = std::max(gap, std::max(kNumberSpacing * e.height, apart) * a.x);
        // A title below reckons with the numbers' ink, which has no descenders.
        const bool plain = rec.labels[i].find_first_not_of("0123456789+-.E") == std::string::npos;
        near[i] = plain ? anchor - kNumberBelowAnchor * h : a0;
      } else {
        lo[i] = pos[i] - 0.5 * h;
        hi[i] = pos[i] + 0.5 * h;
        a0 = outward ? anchor : anchor - w;  // written away from the axis
        a1 = outward ? anchor + w : anchor;
        gap = std::max(gap, std::max(kNumberSpacing * e.height, apart) * a.y);
        near[i] = a0;
      }
      far[i] = a1;
      candidate[i] = lo[i] >= alongLo - kSlack && hi[i] <= alongHi + kSlack;
      // Nor may it meet a number of the other axis (where they share a corner)
      // or the main title: it moves out across its axis, up to its height,
      // clear of them, and is left out where that does not clear them.
      PgBox box =
          axis == 1 ? PgBox{lo[i], a0, hi[i], a1, apart} : PgBox{a0, lo[i], a1, hi[i], apart};
      const double sign = outward ? 1.0 : -1.0;
      double moved = 0.0;
      for (int tries = 0; tries < 4; ++tries) {
        double need = 0.0;
        for (const PgBox& b : p.numberBoxes) {
          if (!TooNear(box, b, apart, a)) continue;
          const double g = std::max(apart, b.blank) * (axis == 1 ? a.y : a.x);
          const double n0 = axis == 1 ? box.y0 : box.x0, n1 = axis == 1 ? box.y1 : box.x1;
          const double b0 = axis == 1 ? b.y0 : b.x0, b1 = axis == 1 ? b.y1 : b.x1;
          need = std::max(need, outward ? b1 + g - n0 : n1 - (b0 - g));
        }
        if (need <= 0.0) break;
        need += kSlack;  // clear of the box, not on its edge
        moved += need;
        (axis == 1 ? box.y0 : box.x0) += sign * need;
        (axis == 1 ? box.y1 : box.x1) += sign * need;
      }
      const double across = axis == 1 ? h : e.height * a.x;
      for (const PgBox& b : p.numberBoxes)
        if (TooNear(box, b, apart, a)) candidate[i] = false;
      const bool inside = axis == 1 ? box.y0 >= acrossLo - kSlack && box.y1 <= acrossHi + kSlack
                                    : box.x0 >= acrossLo - kSlack && box.x1 <= acrossHi + kSlack;
      if (moved > across || (moved > 0.0 && !inside)) candidate[i] = false;
      if (candidate[i]) {
        shift[i] = sign * moved;
        a0 += shift[i];
        a1 += shift[i];
        near[i] += shift[i];
        far[i] += shift[i];
      }
      boxes[i] = box;
      if (a0 < acrossLo - kSlack || a1 > acrossHi + kSlack) acrossFits = false;
    }
    // Room beyond the numbers for a title already written on their side.
    const int which = axis == 1 ? 2 : 3;
    const PgTitleMark& mark = p.titleMarks[which - 1];
    if (!outward && mark.list != nullptr) {
      double reach = anchor;
      for (std::size_t i = 0; i < n; ++i)
        if (candidate[i]) reach = std::min(reach, near[i]);
      if (reach - TitleRoom(mark, apart * (axis == 1 ? a.y : a.x)) < (axis == 1 ? y0 : x0) - kSlack)
        acrossFits = false;
    }
    if (!acrossFits && !floor) continue;
    const std::vector<bool> shown = EveryKthLabel(candidate, lo, hi, gap, zero);
    std::size_t candidates = 0, written = 0;
    for (std::size_t i = 0; i < n; ++i) {
      candidates += candidate[i];
      written += shown[i];
    }
    if (written < std::min<std::size_t>(2, candidates) && !floor) continue;
    out.shown = shown;
    out.shift = shift;
    out.scale = scale;
    out.outer = anchor;
    out.apart = apart * (axis == 1 ? a.y : a.x);
    for (std::size_t i = 0; i < n; ++i) {
      if (!shown[i]) continue;
      out.boxes.push_back(boxes[i]);
      out.anyShown = true;
      if (shift[i] != 0.0) {
        out.moved.push_back(boxes[i]);
        continue;
      }
      out.outer = outward ? std::max(out.outer, far[i]) : std::min(out.outer, near[i]);
    }
    return out;
  }
}

void DrawSet(const std::vector<GrPoint>& pairs) {
  Target& t = Current();
  PgPlot& p = PgDrawing(t);
  const int set = p.currentSet;
  const PgSetStyle style = p.Style(set);
  p.currentSet = set + 1;

  // Pieces in plot units, broken at missing values and at points a
  // logarithmic axis cannot place.
  PgSetRecord record;
  record.set = set;
  std::vector<GrPoint> piece;
  for (const GrPoint& q : pairs) {
    double fx, fy;
    if (IsMissing(p, q.x) || IsMissing(p, q.y) || !PgToFraction(p, q.x, q.y, fx, fy)) {
      if (!piece.empty()) record.pieces.push_back(std::move(piece));
      piece.clear();
      continue;
    }
    piece.push_back(q);
  }
  if (!piece.empty()) record.pieces.push_back(std::move(piece));

  GrStyle line = LineStyle(t, style.lineRgb, style.thickness, style.lineType);
  line.hardcopyWidth = style.thickness * p.width2;
  for (const auto& pc : record.pieces) {
    // Each segment cut to the plot area; consecutive visible segments make
    // one polyline.
    std::vector<GrPoint> run;
    auto flush = [&]() {
      if (run.size() >= 2) EmitPolyline(t, Users(t, run), line);
      run.clear();
    };
    for (std::size_t i = 0; i + 1 < pc.size(); ++i) {
      GrPoint a, b;
      PgToFraction(p, pc[i].x, pc[i].y, a.x, a.y);
      PgToFraction(p, pc[i + 1].x, pc[i + 1].y, b.x, b.y);
      const GrPoint end = b;
      if (!ClipSegment(a, b, p.ax1, p.ay1, p.ax2, p.ay2)) {
        flush();
        continue;
      }
      if (!run.empty() && (a.x != run.back().x || a.y != run.back().y)) flush();
      if (run.empty()) run.push_back(a);
      run.push_back(b);
      if (b.x != end.x || b.y != end.y) flush();  // the line leaves the plot here
    }
    flush();
    if (style.markMode != 0) {
      GrStyle mark = line;
      mark.rgb = style.markRgb;
      mark.lineType = 0;
      const double size = std::fabs(t.state.fontH * (t.state.ay2 - t.state.ay1));
      for (const GrPoint& q : pc) {
        double fx, fy;
        PgToFraction(p, q.x, q.y, fx, fy);
        if (fx < p.ax1 - 1e-12 || fx > p.ax2 + 1e-12 || fy < p.ay1 - 1e-12 || fy > p.ay2 + 1e-12)
          continue;
        const GrPoint u = User(t, fx, fy);
        EmitMarker(t, u.x, u.y, style.markKind, size, mark);
      }
    }
  }
  t.record.sets.push_back(std::move(record));
}

void DrawCell(Target& t, double x1, double y1, double x2, double y2, const std::string& text,
              bool fill, int fillRgb, int textRgb) {
  GrStyle s = CurrentStyle(t.state);
  s.lineType = 0;
  if (fill) {
    s.rgb = fillRgb;
    s.fillStyle = -kFillSolid;
    EmitShape(t, GrKind::kRectangle, Users(t, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}), s);
  }
  s.rgb = textRgb;
  s.fillStyle = kFillOutline;
  EmitShape(t, GrKind::kRectangle, Users(t, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}), s);
  const std::string_view shown = TrimBlanks(text);
  if (shown.empty()) return;
  const int saved = t.state.rgb;
  t.state.rgb = textRgb;
  const GrPoint u = User(t, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
  EmitText(t, u.x, u.y, std::string(shown), 1, 0.0);
  t.state.rgb = saved;
}

}  // namespace

void PgTitle(int which, std::string_view text, std::string_view justification, double place) {
  if (which < 1 || which > 3 || !std::isfinite(place)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  PgPlot& p = PgDrawing(t);
  const ChartFont font(t, TitleHeight(t, p, which));
  const double h = std::fabs(t.state.fontH);
  const bool turned = justification.find('9') != std::string_view::npos;
  const int align = AlignOf(justification);
  double fx, fy;
  // Our own layout: the main title in the middle of the space above the
  // plot; the x and y titles just outside the numbers of their axes (low in
  // the space below, and likewise left, until the numbers are drawn).
  if (which == 3) {
    fx = p.ax1 > 0.0 ? 0.3 * p.ax1 : p.ax1 - 3.0 * h;
    fy = p.ay1 + place * (p.ay2 - p.ay1);
  } else {
    fx = p.ax1 + place * (p.ax2 - p.ax1);
    if (which == 1)
      fy = p.ay2 < 1.0 ? (p.ay2 + 1.0) / 2.0 : p.ay2 + h;
    else
      fy = p.ay1 > 0.0 ? 0.3 * p.ay1 : p.ay1 - 3.0 * h;
  }
  t.record.titles.push_back(
      {which, std::string(TrimBlanks(text)), std::string(TrimBlanks(justification)), place});
  const std::string_view shown = TrimTrailingBlanks(text);
  if (shown.empty()) return;
  if (which == 1) {
    // Inside the target; its box keeps the axes' numbers drawn after it
    // off it.
    TextExtent e = MeasureText(t, CurrentFont(t.state), std::string(shown));
    const AreaScale a = AreaPerDevice(t);
    double x0, x1, y0, y1;
    TargetEdges(t.state, x0, x1, y0, y1);
    // A flat title in a band above the plot too low for it is made smaller,
    // so that it stands clear of the frame below and the edge above.
    const double room = y1 - p.ay2 - 2.0 * a.y;
    if (!turned && p.ay2 < y1 && e.height * a.y > room && room > 0.0) {
      const double scale = std::max(0.6, room / (e.height * a.y));
      t.state.fontW *= scale;
      t.state.fontH *= scale;
      e = MeasureText(t, CurrentFont(t.state), std::string(shown));
    }
    const double w = (turned ? e.height : e.width) * a.x, hh = (turned ? e.width : e.height) * a.y;
    if (!turned && p.ay2 < y1) fy = std::max(fy, p.ay2 + 2.0 * a.y + 0.5 * hh);
    // Above the numbers of an x axis written along the top.
    const double apart = std::max(kTitleGap * e.height, Apart(t, CurrentFont(t.state)));
    if (p.topNumbers.known)
      fy = std::max(fy, p.topNumbers.outer + std::max(apart * a.y, p.topNumbers.apart) + 0.5 * hh);
    fy = std::min(fy, y1 - 0.5 * hh);
    const double left = turned       ? fx - 0.5 * w
                        : align == 0 ? fx
                        : align == 1 ? fx - 0.5 * w
                                     : fx - w;
    p.numberBoxes.push_back({left, fy - 0.5 * hh, left + w, fy + 0.5 * hh, apart});
  } else {
    PgTitleMark& mark = p.titleMarks[which - 1];
    TitleExtent(t, std::string(shown), which, turned, align, mark);
    mark.text = std::string(shown);
    const PgNumberBand band =
        NumbersBeside(t, p, which, mark, which == 2 ? fx : fy, CurrentFont(t.state));
    if (band.known) {
      const double scale = TitleScaleToFit(t, band, mark, which);
      if (scale < 1.0) {
        t.state.fontW *= scale;
        t.state.fontH *= scale;
        ScaleMark(mark, scale);
      }
      (which == 2 ? fy : fx) = TitleBeyond(t, band, mark, which);
    }
  }
  const GrPoint u = User(t, fx, fy);
  EmitText(t, u.x, u.y, std::string(shown), align, turned ? 90.0 : 0.0);
  if (which != 1) {
    PgTitleMark& mark = p.titleMarks[which - 1];
    mark.list = &OutputList(t);
    mark.item = OutputList(t).items.size() - 1;
    mark.text = std::string(shown);
  }
}

void PgDrawAxis(int axis, std::string_view option) {
  if (axis != 1 && axis != 2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  PgPlot& p = PgDrawing(t);
  const PgAxisState& a = p.axes[axis - 1];
  std::string opt(TrimBlanks(option));
  for (char& c : opt) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool tickMarks = opt.find('T') != std::string::npos;

  PgAxisRecord rec;
  rec.axis = axis;
  rec.log = a.log;
  PgRange(p, axis, rec.lo, rec.hi);
  rec.crossing = a.hasCrossing ? a.crossing : (axis == 1 ? p.yb : p.xl);
  rec.userTicks = a.hasUserTicks;
  rec.ticks = PgTicks(p, axis);
  rec.decimals = a.decimals >= 0 ? a.decimals : ShortestTickDecimals(rec.ticks);
  rec.tickMarks = tickMarks;
  for (double v : rec.ticks) rec.labels.push_back(TickLabel(v, rec.decimals));

  const GrStyle line = LineStyle(t, t.state.rgb, t.state.width, 0);
  const double at = AxisPosition(p, axis);
  const ChartFont font(t, NumberHeight(t, p, axis));
  const bool outward = axis == 1 ? at > (p.ay1 + p.ay2) / 2.0 : at > (p.ax1 + p.ax2) / 2.0;
  const NumberLayout layout = LayOutNumbers(t, p, axis, at, outward, rec);
  rec.shown = layout.shown;
  rec.numberScale = layout.scale;
  p.numberBoxes.insert(p.numberBoxes.end(), layout.boxes.begin(), layout.boxes.end());
  const ChartFont numbers(t, std::fabs(t.state.fontH) * layout.scale);
  const double cellW = std::fabs(t.state.fontW), cellH = std::fabs(t.state.fontH);
  if (axis == 1) {
    EmitPolyline(t, Users(t, {{p.ax1, at}, {p.ax2, at}}), line);
    const bool atTop = outward;  // ticks point into the plot
    const double inward = atTop ? -kTickLength : kTickLength;
    const double numbers = atTop ? at + kNumberGap + 0.5 * cellH : at - kNumberGap - 0.5 * cellH;
    for (std::size_t i = 0; i < rec.ticks.size(); ++i) {
      double fx;
      if (!PgAxisFraction(p, 1, rec.ticks[i], fx)) continue;
      if (tickMarks) EmitPolyline(t, Users(t, {{fx, at}, {fx, at + inward}}), line);
      if (!rec.shown[i]) continue;
      const GrPoint u = User(t, fx, numbers + layout.shift[i]);
      EmitText(t, u.x, u.y, rec.labels[i], 1, 0.0);
    }
  } else {
    EmitPolyline(t, Users(t, {{at, p.ay1}, {at, p.ay2}}), line);
    const bool atRight = outward;
    const double inward = atRight ? -kTickLength : kTickLength;
    const double numbers = atRight ? at + kNumberGap + 0.5 * cellW : at - kNumberGap - 0.5 * cellW;
    for (std::size_t i = 0; i < rec.ticks.size(); ++i) {
      double fy;
      if (!PgAxisFraction(p, 2, rec.ticks[i], fy)) continue;
      if (tickMarks) EmitPolyline(t, Users(t, {{at, fy}, {at + inward, fy}}), line);
      if (!rec.shown[i]) continue;
      const GrPoint u = User(t, numbers + layout.shift[i], fy);
      EmitText(t, u.x, u.y, rec.labels[i], atRight ? 0 : 2, 0.0);
    }
  }
  // Numbers above the plot keep a main title written after them above them.
  if (axis == 1 && outward && layout.anyShown) {
    PgNumberBand& top = p.topNumbers;
    double outer = layout.outer;
    for (const PgBox& b : layout.moved) outer = std::max(outer, b.y1);
    top.outer = top.known ? std::max(top.outer, outer) : outer;
    top.apart = std::max(top.apart, layout.apart);
    top.known = true;
  }
  // Numbers under the plot or left of it push that side's title out.
  if (!outward && layout.anyShown) {
    PgNumberBand& band = p.numberBands[axis - 1];
    band.outer = band.known ? std::min(band.outer, layout.outer) : layout.outer;
    band.apart = std::max(band.apart, layout.apart);
    band.moved.insert(band.moved.end(), layout.moved.begin(), layout.moved.end());
    band.known = true;
    MoveTitleBeyond(t, p, axis == 1 ? 2 : 3);
  }
  std::vector<PgAxisRecord>& log = TheWorld().axisLog;
  if (log.size() >= 1000) log.erase(log.begin());
  log.push_back(rec);
  t.record.axes.push_back(std::move(rec));
}

void PgGridLines(int axis, int rgb, int width, int lineType) {
  if (axis != 1 && axis != 2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  const PgPlot& p = PgDrawing(t);
  const GrStyle line = LineStyle(t, rgb < 0 ? 0 : rgb, width, lineType);
  for (double v : PgTicks(p, axis)) {
    double f;
    if (!PgAxisFraction(p, axis, v, f)) continue;
    if (axis == 1)
      EmitPolyline(t, Users(t, {{f, p.ay1}, {f, p.ay2}}), line);
    else
      EmitPolyline(t, Users(t, {{p.ax1, f}, {p.ax2, f}}), line);
  }
}

void PgFrame() {
  Target& t = Current();
  const PgPlot& p = PgDrawing(t);
  GrStyle s = CurrentStyle(t.state);
  s.fillStyle = kFillOutline;
  EmitShape(t, GrKind::kRectangle,
            Users(t, {{p.ax1, p.ay1}, {p.ax2, p.ay1}, {p.ax2, p.ay2}, {p.ax1, p.ay2}}), s);
}

void PgNextSet(std::span<const double> xs, std::span<const double> ys, int n) {
  if (n < 0 || static_cast<std::size_t>(n) > xs.size() || static_cast<std::size_t>(n) > ys.size()) {
    RecordKitError(kErrGrArgument);
    return;
  }
  DrawSet(PairsOf(xs, ys, n));
}

void PgNextSet(std::span<const float> xs, std::span<const float> ys, int n) {
  if (n < 0 || static_cast<std::size_t>(n) > xs.size() || static_cast<std::size_t>(n) > ys.size()) {
    RecordKitError(kErrGrArgument);
    return;
  }
  DrawSet(PairsOf(xs, ys, n));
}

void PgLegendEntry(int set, double x, double y, std::string_view label) {
  if (set < 1 || set > PgPlot::kMaxSets || !std::isfinite(x) || !std::isfinite(y)) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  PgPlot& p = PgDrawing(t);
  const PgSetStyle style = p.Style(set);
  const GrPoint f = UserToArea(t.state, x, y);
  GrStyle line = LineStyle(t, style.lineRgb, style.thickness, style.lineType);
  line.hardcopyWidth = style.thickness * p.width2;
  EmitPolyline(t, Users(t, {{f.x, f.y}, {f.x + kLegendSample, f.y}}), line);
  if (style.markMode != 0) {
    GrStyle mark = line;
    mark.rgb = style.markRgb;
    mark.lineType = 0;
    const GrPoint c = User(t, f.x + kLegendSample / 2.0, f.y);
    EmitMarker(t, c.x, c.y, style.markKind, std::fabs(t.state.fontH * (t.state.ay2 - t.state.ay1)),
               mark);
  }
  const std::string_view shown = TrimTrailingBlanks(label);
  if (!shown.empty()) {
    const GrPoint u = User(t, f.x + kLegendLabel, f.y);
    EmitText(t, u.x, u.y, std::string(shown), 0, 0.0);
  }
  t.record.legends.push_back({set, x, y, std::string(TrimBlanks(label))});
}

void PgTableTexts(int set, std::span<const std::string> texts, int n) {
  Target& t = Current();
  PgPlot& p = PgDrawing(t);
  if (set < 1 || set > p.sets || n < 0 || static_cast<std::size_t>(n) > texts.size()) {
    RecordKitError(kErrGrArgument);
    return;
  }
  const int rows = std::min(n, p.points);
  auto& column = p.tableTexts[static_cast<std::size_t>(set - 1)];
  column.assign(texts.begin(), texts.begin() + rows);
  t.lastDrawn.tableTexts = p.tableTexts;
  const double cw = (p.ax2 - p.ax1) / p.sets;
  const double rh = (p.ay2 - p.ay1) / (p.points + 1);
  const double x1 = p.ax1 + (set - 1) * cw;
  const int textRgb = p.Style(set).lineRgb;
  for (int r = 1; r <= rows; ++r) {
    const double top = p.ay2 - r * rh;
    DrawCell(t, x1, top - rh, x1 + cw, top, column[static_cast<std::size_t>(r - 1)], true,
             t.state.rgb, textRgb);
  }
}

void PgTableHeadings(std::span<const std::string> texts, int n) {
  Target& t = Current();
  const PgPlot& p = PgDrawing(t);
  if (n < 0 || static_cast<std::size_t>(n) > texts.size()) {
    RecordKitError(kErrGrArgument);
    return;
  }
  const double cw = (p.ax2 - p.ax1) / p.sets;
  const double rh = (p.ay2 - p.ay1) / (p.points + 1);
  for (int c = 1; c <= std::min(n, p.sets); ++c) {
    const double x1 = p.ax1 + (c - 1) * cw;
    DrawCell(t, x1, p.ay2 - rh, x1 + cw, p.ay2, texts[static_cast<std::size_t>(c - 1)], false, 0,
             t.state.rgb);
  }
}

}  // namespace quelmar
