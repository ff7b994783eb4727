#include <algorithm>
#include <cmath>
#include <string>

#include "kit/base/kit_error.h"
#include "kit/base/trim_text.h"
#include "kit/graphics/axis_ticks.h"
#include "kit/graphics/pg_internal.h"
#include "kit/graphics/plane_geometry.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/graphics/primitive_emit.h"

namespace quelmar {

using namespace graphics;

namespace {

// The length of tick marks and the gap before numbers, in fractions of the
// graphics area.
constexpr double kTickLength = 0.01;
constexpr double kNumberGap = 0.005;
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
  const PgPlot& p = PgDrawing(t);
  const ChartFont font(t, TitleHeight(t, p, which));
  const double h = std::fabs(t.state.fontH);
  const bool turned = justification.find('9') != std::string_view::npos;
  double fx, fy;
  // Our own layout: the main title in the middle of the space above the
  // plot, the x title low in the space below it (under the numbers of an x
  // axis at the bottom), the y title likewise in the space to its left.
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
  const GrPoint u = User(t, fx, fy);
  EmitText(t, u.x, u.y, std::string(shown), AlignOf(justification), turned ? 90.0 : 0.0);
}

void PgDrawAxis(int axis, std::string_view option) {
  if (axis != 1 && axis != 2) {
    RecordKitError(kErrGrArgument);
    return;
  }
  Target& t = Current();
  const PgPlot& p = PgDrawing(t);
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
  const double cellW = std::fabs(t.state.fontW), cellH = std::fabs(t.state.fontH);
  if (axis == 1) {
    EmitPolyline(t, Users(t, {{p.ax1, at}, {p.ax2, at}}), line);
    const bool atTop = at > (p.ay1 + p.ay2) / 2.0;  // ticks point into the plot
    const double inward = atTop ? -kTickLength : kTickLength;
    const double numbers = atTop ? at + kNumberGap + 0.5 * cellH : at - kNumberGap - 0.5 * cellH;
    for (std::size_t i = 0; i < rec.ticks.size(); ++i) {
      double fx;
      if (!PgAxisFraction(p, 1, rec.ticks[i], fx)) continue;
      if (tickMarks) EmitPolyline(t, Users(t, {{fx, at}, {fx, at + inward}}), line);
      const GrPoint u = User(t, fx, numbers);
      EmitText(t, u.x, u.y, rec.labels[i], 1, 0.0);
    }
  } else {
    EmitPolyline(t, Users(t, {{at, p.ay1}, {at, p.ay2}}), line);
    const bool atRight = at > (p.ax1 + p.ax2) / 2.0;
    const double inward = atRight ? -kTickLength : kTickLength;
    const double numbers = atRight ? at + kNumberGap + 0.5 * cellW : at - kNumberGap - 0.5 * cellW;
    for (std::size_t i = 0; i < rec.ticks.size(); ++i) {
      double fy;
      if (!PgAxisFraction(p, 2, rec.ticks[i], fy)) continue;
      if (tickMarks) EmitPolyline(t, Users(t, {{at, fy}, {at + inward, fy}}), line);
      const GrPoint u = User(t, numbers, fy);
      EmitText(t, u.x, u.y, rec.labels[i], atRight ? 0 : 2, 0.0);
    }
  }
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
