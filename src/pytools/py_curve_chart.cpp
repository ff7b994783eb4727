#include "pytools/py_curve_chart.h"

#include <algorithm>
#include <cmath>

#include "kit/base/edit_descriptor.h"
#include "kit/base/trim_text.h"

#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/palette.h"
#include "kit/graphics/plane_geometry.h"
#include "kit/graphics/presentation_graphics.h"
#include "views/drawing_helpers.h"

namespace quelmar {

namespace {

using namespace views;

constexpr int kGrey = KitRgb(128, 128, 128);
constexpr int kMagenta = KitRgb(255, 0, 255);
constexpr int kBlue = KitRgb(0, 0, 255);

// Text sizes as fractions of the area: titles, axis titles, numbers, data.
struct ChartSizes {
  double TitleW, TitleH, AxisTitleW, AxisTitleH, NumberW, NumberH, DataW, DataH;
};

struct ChartFrame {
  double AreaX1, AreaY1, AreaX2, AreaY2;  // plot area within the graphics area
  double BackLow, BackHigh;               // backdrop, fractions of the x range
  double BackLowY, BackHighY;             // and of the y range
  bool Outlined;
  ChartSizes Sizes;
};

ChartFrame FrameOf(PyCurveChartKind kind) {
  switch (kind) {
    case PyCurveChartKind::Tool:
      return {0.1,         0.1,
              0.975,       0.975,
              -4.0 / 35.0, 36.0 / 35.0,
              -4.0 / 35.0, 36.0 / 35.0,
              true,        {0.0117, 0.04329, 0.0126, 0.04662, 0.013, 0.03575, 0.00798, 0.01998}};
    case PyCurveChartKind::Test:
      return {0.125,       0.1,
              0.975,       0.975,
              -4.0 / 35.0, 36.0 / 35.0,
              -4.0 / 35.0, 36.0 / 35.0,
              false,       {0.0135, 0.04995, 0.0135, 0.04995, 0.015, 0.04125, 0.0133, 0.0333}};
    case PyCurveChartKind::UserCurve:
    default:
      return {
          0.1,         0.1,
          0.95,        0.9,
          -2.0 / 17.0, 18.0 / 17.0,
          -0.125,      1.125,
          true,        {0.01665, 0.061605, 0.01665, 0.061605, 0.0165, 0.045375, 0.0133, 0.0333}};
  }
}

// The compare points joined in magenta and cut to the plot area, as the
// chart's own curves are: points beyond the axes' ranges stay off the
// titles and the key.
void DrawOverlay(std::span<const float> x, std::span<const float> y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 2) return;
  double left, bottom, right, top;
  PgCorner(1, left, bottom);
  PgCorner(3, right, top);
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(bottom, top);
  UseColour(kMagenta);
  IGrLineType(0);
  IGrLineWidth(2);
  std::vector<double> px, py;  // the piece being drawn
  auto flush = [&] {
    if (px.size() >= 2) IGrPolyLine(px, py, static_cast<int>(px.size()));
    px.clear();
    py.clear();
  };
  GrPoint from{};
  PgToArea(x[0], y[0], from.x, from.y);
  for (std::size_t i = 1; i < n; ++i) {
    GrPoint to{};
    PgToArea(x[i], y[i], to.x, to.y);
    GrPoint a = from, b = to;
    if (!ClipSegment(a, b, left, bottom, right, top)) {
      flush();
    } else {
      // A segment cut at its start begins a new piece.
      if (!px.empty() && (a.x != px.back() || a.y != py.back())) flush();
      if (px.empty()) {
        px.push_back(a.x);
        py.push_back(a.y);
      }
      px.push_back(b.x);
      py.push_back(b.y);
      if (b.x != to.x || b.y != to.y) flush();  // cut at its end
    }
    from = to;
  }
  flush();
  IGrLineWidth(1);
}

// Where the output chart's key entries go: from the design's first place,
// in two columns (one where two do not fit the picture) as far apart as
// the sample line and the widest label measured in the current font need,
// and rows no closer than the labels are tall. The rows end half a line
// above `floor` (the plot's bottom edge): the deflection axis's numbers
// stand under that edge, and the last of them may reach into the key's
// column.
struct PyLegendGrid {
  double Left, Top, Bottom, ColumnStep, RowStep, Tallest;
  int Columns;
};

PyLegendGrid LayOutPyOutputLegend(const std::vector<std::string>& labels, double floor) {
  PyLegendGrid g{};
  double second = 0.0, below = 0.0, unused = 0.0;
  PyOutputLegendPosition(1, g.Left, g.Top);
  PyOutputLegendPosition(2, second, unused);
  PyOutputLegendPosition(3, unused, below);
  double widest = 0.0, tallest = 0.0;
  for (const std::string& label : labels) {
    double length = 0.0, height = 0.0;
    IGrTextExtent(TrimBlanks(label), length, height);
    widest = std::max(widest, length);
    tallest = std::max(tallest, height);
  }
  constexpr double kLabelStart = 0.05;  // the label's offset from the sample's start
  const double air = 0.5 * tallest;     // between a label and the next sample
  g.ColumnStep = std::max(second - g.Left, kLabelStart + widest + air);
  constexpr double kRightEdge = 0.995;
  g.Bottom = floor + tallest;
  // One column where two would run off the picture, unless one column of
  // the design's rows cannot hold every entry.
  const bool twoFit = g.Left + g.ColumnStep + kLabelStart + widest <= kRightEdge;
  const bool oneHolds =
      (static_cast<double>(labels.size()) - 1.0) * (g.Top - below) <= g.Top - g.Bottom;
  g.Columns = twoFit || !oneHolds ? 2 : 1;
  // Rows as tall as the labels where the picture has room for them all,
  // never closer than the design's unless only closer rows hold every
  // entry above the numbers (the entries are then made smaller).
  const int rows = (static_cast<int>(labels.size()) + g.Columns - 1) / g.Columns;
  const double room = rows > 1 ? (g.Top - g.Bottom) / (rows - 1) : 1.0;
  g.RowStep = std::min(std::max(g.Top - below, std::min(1.3 * tallest, room)), room);
  g.Tallest = tallest;
  return g;
}

}  // namespace

void PyCompareOverlay(const PyCompareData& compare, bool english, std::vector<float>& x,
                      std::vector<float>& y) {
  x.clear();
  y.clear();
  if (compare.DisplayInPlots != 1) return;
  const int n = std::clamp(compare.PointCount, 0, kMaxPyComparePoints);
  for (int i = 1; i <= n; ++i) {
    x.push_back(static_cast<float>(english ? compare.Deflection(i) / kPyFootInMetres
                                           : compare.Deflection(i)));
    y.push_back(static_cast<float>(english ? compare.Resistance(i) / kPyLbfPerFootInKnPerMetre
                                           : compare.Resistance(i)));
  }
}

PyChartRange DrawPyCurveChart(const PyCurveChart& chart) {
  const ChartFrame f = FrameOf(chart.Kind);
  const int n = static_cast<int>(std::min(chart.X.size(), chart.Y.size()));
  const PyChartRange r = PyCurveChartRange(chart.X, chart.Y);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrClearColour(kWhite);
  IGrAreaClear();
  UseColour(kWhite);
  SolidRectangle(0.0, 0.0, 1.0, 1.0);
  // Fewer than two points make no curve: the chart stays empty.
  if (n < 2) return r;
  PgNewPlot(kPgLines, 1, n);
  PgArea(f.AreaX1, f.AreaY1, f.AreaX2, f.AreaY2);
  PgUnits(0.0, 0.0, r.XMax, r.YMax);
  // The backdrop, in chart units.
  double bx1 = 0.0, by1 = 0.0, bx2 = 0.0, by2 = 0.0;
  PgToArea(f.BackLow * r.XMax, f.BackLowY * r.YMax, bx1, by1);
  PgToArea(f.BackHigh * r.XMax, f.BackHighY * r.YMax, bx2, by2);
  UseColour(kWhite);
  SolidRectangle(bx1, by1, bx2, by2);
  if (f.Outlined) {
    UseColour(kGrey);
    IGrLineWidth(1);
    OutlineRectangle(bx1, by1, bx2, by2);
  }
  if (chart.Kind == PyCurveChartKind::UserCurve) {
    PgDataStyle(1, 0, 1, 0, kBlue, kMagenta, 1);
    PgMarkerStyle(1, 41, 1, 1);
  } else {
    PgDataStyle(1, 0, 1, 0, kBlue, kBlue, 2);
    PgMarkerStyle(1, 14, 1, 1);
  }
  UseColour(kBlack);
  ArialFont(f.Sizes.TitleW, f.Sizes.TitleH);
  PgTitle(1, chart.Title, "C", 0.5);
  ArialFont(f.Sizes.AxisTitleW, f.Sizes.AxisTitleH);
  PgTitle(2, chart.XTitle, "C", 0.5);
  PgTitle(3, chart.YTitle, "C9", 0.5);
  ArialFont(f.Sizes.NumberW, f.Sizes.NumberH);
  PgGridLines(1, kLightGrey, 1, 0);
  PgGridLines(2, kLightGrey, 1, 0);
  PgDrawAxis(1, "NT");
  PgDrawAxis(2, "NT");
  PgFrame();
  ArialFont(f.Sizes.DataW, f.Sizes.DataH);
  PgDrawSet(1);
  PgNextSet(std::span<const float>(chart.X.data(), static_cast<std::size_t>(n)),
            std::span<const float>(chart.Y.data(), static_cast<std::size_t>(n)), n);
  DrawOverlay(chart.OverlayX, chart.OverlayY);
  if (!chart.Legend.empty()) {
    double lx = 0.0, ly = 0.0;
    PgToArea(0.5 * r.XMax, 0.2 * r.YMax, lx, ly);
    UseColour(kBlack);
    ArialFont(0.0133, 0.0333);
    PgLegendEntry(1, lx, ly, chart.Legend);
  }
  return r;
}

PyChartRange DrawPyCurvesOutputChart(const PyOutputChart& chart) {
  std::vector<std::vector<float>> xs;
  std::vector<std::vector<float>> ys;
  for (const PyOutputCurve& c : chart.Curves) {
    xs.push_back(c.X);
    ys.push_back(c.Y);
  }
  const PyChartRange r = PyOutputChartRange(xs, ys);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrClearColour(kWhite);
  IGrAreaClear();
  const int m = static_cast<int>(chart.Curves.size());
  if (m == 0) return r;
  PgNewPlot(kPgLines, m, kPyCurveOutputPoints);
  PgPlotOption("G");
  for (int i = 1; i <= m; ++i) {
    const PyOutputCurveStyle s = PyOutputCurveStyleOf(i);
    const int rgb = DefaultPaletteRgb(s.PaletteColour);
    PgDataStyle(i, s.LineType, 0, 0, rgb, rgb, 2);
  }
  PgArea(0.10, 0.15, 0.75, 0.85);
  PgUnits(0.0, 0.0, r.XMax, r.YMax);
  UseColour(DefaultPaletteRgb(223));
  WGrTextFont(kFontArial, 1, 0.010395, 0.038461);
  PgTitle(1, "P-Y curve plot at the selected depths", "C", 0.5);
  PgTitle(2, "Displacement (" + chart.LengthLabel + ")", "C", 0.7);
  PgTitle(3, "Pile Lateral Resistance (" + chart.ForceLabel + ")", "C9", 0.8);
  UseColour(DefaultPaletteRgb(208));
  WGrTextFont(kFontArial, 0, 0.011, 0.03025);
  PgDecimals(1, chart.ForClipboard ? -1 : 3);
  PgDecimals(2, chart.ForClipboard ? 1 : 0);
  PgGridLines(1, kLightGrey, 1, 0);
  PgGridLines(2, kLightGrey, 1, 0);
  PgDrawAxis(1, "NI");
  PgDrawAxis(2, "NI");
  PgFrame();
  WGrTextFont(kFontArial, 0, 0.009975, 0.024975);
  PgDrawSet(1);
  for (const PyOutputCurve& c : chart.Curves) {
    const int n = static_cast<int>(std::min(c.X.size(), c.Y.size()));
    PgNextSet(std::span<const float>(c.X.data(), static_cast<std::size_t>(n)),
              std::span<const float>(c.Y.data(), static_cast<std::size_t>(n)), n);
  }
  UseColour(kBlack);
  WGrTextFont(kFontArial, 1, 0.010395, 0.038461);
  TextAt(0.775, 0.925, "P-Y Curve Depth (" + chart.LengthLabel + ")");
  std::vector<std::string> labels;
  for (int i = 1; i <= m; ++i) {
    double x = 0.0, y = 0.0;
    if (!PyOutputLegendPosition(i, x, y)) break;
    labels.push_back(PyOutputLegendText(chart.Curves[static_cast<std::size_t>(i - 1)].DepthShown,
                                        chart.ForClipboard ? 10 : 15));
  }
  // The entries at their full size; only where so many rows cannot stand
  // apart in the picture are they made smaller, just enough that they do.
  constexpr double kEntryW = 0.0099, kEntryH = 0.038461, kRowAir = 1.15;
  WGrTextFont(kFontArial, 0, kEntryW, kEntryH);
  double plotLeft = 0.0, plotBottom = 0.0;
  PgCorner(1, plotLeft, plotBottom);
  PyLegendGrid grid = LayOutPyOutputLegend(labels, plotBottom);
  if (grid.Tallest > 0.0 && grid.RowStep < kRowAir * grid.Tallest) {
    const double f = grid.RowStep / (kRowAir * grid.Tallest);
    WGrTextFont(kFontArial, 0, kEntryW * f, kEntryH * f);
    grid = LayOutPyOutputLegend(labels, plotBottom);
  }
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int row = static_cast<int>(i) / grid.Columns, column = static_cast<int>(i) % grid.Columns;
    const double y = grid.Top - row * grid.RowStep;
    if (y < grid.Bottom - 1e-9) break;  // no room left in the picture
    PgLegendEntry(static_cast<int>(i) + 1, grid.Left + column * grid.ColumnStep, y, labels[i]);
  }
  DrawOverlay(chart.OverlayX, chart.OverlayY);
  return r;
}

namespace {

// Text cells of the hand-built chart, as fractions of the area.
constexpr double kHandTextW = 0.0085;
constexpr double kHandTextH = 0.026;
constexpr int kMaxTicks = 2000;

// Ticks along one axis at the multiples of `step` inside lo..hi: short ones,
// longer every 5 steps, labelled every 10. `tick(at, kind)` draws one
// (kind 0 short, 1 long, 2 labelled).
template <typename Tick>
void Ticks(double lo, double hi, double step, Tick tick) {
  if (!(step > 0.0)) return;
  const double slack = 1e-9 * (hi - lo);
  long long k = static_cast<long long>(std::ceil((lo - slack) / step));
  for (int n = 0; n < kMaxTicks && k * step <= hi + slack; ++n, ++k) {
    const int kind = k % 10 == 0 ? 2 : (k % 5 == 0 ? 1 : 0);
    tick(k * step, kind);
  }
}

}  // namespace

void DrawPyHandDrawnChart(std::span<const PyHandDrawnCurve> curves) {
  if (curves.empty()) return;
  std::vector<std::vector<float>> xs;
  std::vector<std::vector<float>> ys;
  for (const PyHandDrawnCurve& c : curves) {
    xs.push_back(c.X);
    ys.push_back(c.Y);
  }
  const PyHandDrawnRange r = PyHandDrawnRangeOf(xs, ys);
  const double rx = r.XMax - r.XMin;
  const double ry = r.YMax - r.YMin;
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrColourModel(kColourModelRgb);
  IGrClearColour(kWhite);
  IGrAreaClear();
  const double left = r.XMin - 0.0857 * rx, right = r.XMax + 0.0571 * rx;
  const double bottom = r.YMin - 0.0909 * ry, top = r.YMax + 0.1212 * ry;
  IGrUnits(left, bottom, right, top);
  // One area fraction in user units, across and up.
  const double ux = right - left, uy = top - bottom;

  UseColour(kBlack);
  IGrLineType(0);
  IGrLineWidth(1);
  WGrTextFont(kFontArial, 0, kHandTextW, kHandTextH);
  IGrTextAngle(0.0);
  const double xTicks[3] = {0.00909 * ry, 0.01591 * ry, 0.02273 * ry};
  IGrTextAlign(1);
  Ticks(r.XMin, r.XMax, PyHandDrawnXStep(rx), [&](double x, int kind) {
    IGrJoin(x, r.YMin, x, r.YMin - xTicks[kind]);
    if (kind == 2) IGrNumber(x, r.YMin - xTicks[2] - 0.5 * kHandTextH * uy, x, "(F6.2)");
  });
  const double yTicks[3] = {0.00857 * rx, 0.01286 * rx, 0.02143 * rx};
  IGrTextAlign(2);
  Ticks(r.YMin, r.YMax, PyHandDrawnYStep(ry), [&](double y, int kind) {
    IGrJoin(r.XMin, y, r.XMin - yTicks[kind], y);
    if (kind == 2) IGrNumber(r.XMin - yTicks[2] - 0.3 * kHandTextW * ux, y, y, "(F9.1)");
  });
  IGrTextAlign(1);
  IGrText(0.5 * (r.XMin + r.XMax), bottom + 0.5 * kHandTextH * uy, "Horizontal Displacement (mm)");
  IGrTextAngle(90.0);
  IGrText(left + 0.5 * kHandTextH * ux, 0.5 * (r.YMin + r.YMax), "Pile Lateral Resistance (kN/m)");
  IGrTextAngle(0.0);
  OutlineRectangle(r.XMin, r.YMin, r.XMax, r.YMax);

  IGrTextAlign(0);
  WGrTextFont(kFontArial, 0, 0.8 * kHandTextW, 0.8 * kHandTextH);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const PyHandDrawnCurve& c = curves[i];
    const int n = static_cast<int>(std::min(c.X.size(), c.Y.size()));
    if (n < 1) continue;
    const int curve = static_cast<int>(i) + 1;
    UseColour(DefaultPaletteRgb(PyHandDrawnColour(curve)));
    IGrPolyLine(std::span<const float>(c.X.data(), static_cast<std::size_t>(n)),
                std::span<const float>(c.Y.data(), static_cast<std::size_t>(n)), n);
    for (int j = 0; j < n; ++j)
      IGrMarker(c.X[static_cast<std::size_t>(j)], c.Y[static_cast<std::size_t>(j)],
                PyHandDrawnMarker(curve));
    IGrText(c.X[static_cast<std::size_t>(n - 1)] + 0.005 * ux, c.Y[static_cast<std::size_t>(n - 1)],
            TrimBlanks(FormatIntegerField(c.Node, "(I3)")));
  }
}

}  // namespace quelmar
