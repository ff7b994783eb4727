#include "results/plots/single_curve_charts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/graphics/axis_ticks.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/presentation_graphics.h"
#include "model/unit_conversion.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/head_and_special_charts.h"
#include "results/plots/result_plot_ids.h"
#include "views/core/written_numbers.h"

namespace quelmar {

using namespace plots;

namespace {

// The plot area's bottom and top in the area's units (0..1); its sides come
// from LayOutOneCurveChart. The bottom rises above 0.1 where the x-axis
// numbers and title would not fit under it at their size.
constexpr double kPlotY1 = 0.1, kPlotY2 = 0.925;
// The chart layer's room between an axis and its numbers.
constexpr double kNumberGap = 0.005;

// The plot's bottom: room under it for a line of x-axis numbers (in the
// same size as the y axis's) and the x title beyond them, measured as the
// target writes them, so that the chart layer need not make the numbers
// smaller to fit.
double PlotBottom(const std::string& xTitle) {
  double length = 0.0, numbers = 0.0, title = 0.0;
  Arial(0, 0.015, 0.04125);
  IGrTextExtent("0.00", length, numbers);
  Arial(0, 0.01575, 0.058275);
  IGrTextExtent(xTitle, length, title);
  const int h = IGrInfo(5);
  const double pixel = h > 0 ? 1.0 / h : 0.0;
  return std::clamp(kNumberGap + numbers + 1.3 * title + 3.0 * pixel, kPlotY1, 0.3);
}

// The numbers the chart layer will write at the ticks of an axis over lo..hi.
std::vector<std::string> AxisNumbers(double lo, double hi, int decimals) {
  const std::vector<double> ticks = LinearTicks(lo, hi, decimals);
  const int d = decimals >= 0 ? decimals : ShortestTickDecimals(ticks);
  std::vector<std::string> labels;
  for (double v : ticks) labels.push_back(TickLabel(v, d));
  return labels;
}

// The white panel behind the plot, given in plot units (a little wider than
// the plot, under the axis numbers).
void BackgroundPanel(ChartRange r, double x1, double x2, double y1) {
  // Equal ends become 0..1, as the kit takes them.
  if (!(r.XHigh != r.XLow)) r.XLow = 0.0, r.XHigh = 1.0;
  if (!(r.YHigh != r.YLow)) r.YLow = 0.0, r.YHigh = 1.0;
  const float lo = -0.114285715f, hi = 1.0285714f;
  const double X = r.XHigh, Y = r.YHigh;
  const std::array<double, 4> px = {lo * X, lo * X, hi * X, hi * X};
  const std::array<double, 4> py = {lo * Y, hi * Y, hi * Y, lo * Y};
  std::array<double, 4> ax{}, ay{};
  for (int k = 0; k < 4; ++k) {
    ax[k] = x1 + (px[k] - r.XLow) / (r.XHigh - r.XLow) * (x2 - x1);
    ay[k] = y1 + (py[k] - r.YLow) / (r.YHigh - r.YLow) * (kPlotY2 - y1);
  }
  const std::array<int, 4> rgbs = {kWhite, kWhite, kWhite, kWhite};
  UseRgb(kWhite);  // its outline too
  IGrPolygonShaded(ax, ay, rgbs, 4);
}

struct OneCurveChart {
  ChartTexts texts;
  ChartRange range;
  int xDecimals = -1;
  int yDecimals = -1;
  int lineRgb = kPureBlue;
  int markRgb = kPureBlue;
};

OneCurveLayout LayOut(const OneCurveChart& c) {
  std::size_t widest = 0;
  for (const std::string& s : AxisNumbers(c.range.YLow, c.range.YHigh, c.yDecimals))
    widest = std::max(widest, s.size());
  const std::vector<double> xTicks = LinearTicks(c.range.XLow, c.range.XHigh, c.xDecimals);
  const std::vector<std::string> xNumbers = AxisNumbers(c.range.XLow, c.range.XHigh, c.xDecimals);
  const double span = c.range.XHigh - c.range.XLow;
  const double lastX =
      xTicks.empty() || !(span != 0.0) ? 0.0 : (xTicks.back() - c.range.XLow) / span;
  const int w = IGrInfo(4), h = IGrInfo(5);
  // Without pixels (an unsized target), the shape of the dialog's picture.
  const double aspect = w > 0 && h > 0 ? static_cast<double>(h) / w : 0.72;
  return LayOutOneCurveChart(
      static_cast<int>(KitText(c.texts.Title).size()), static_cast<int>(widest),
      xNumbers.empty() ? 0 : static_cast<int>(xNumbers.back().size()), lastX, aspect);
}

void DrawOneCurve(const OneCurveChart& c, std::span<const float> x, std::span<const float> y,
                  int n) {
  n = std::clamp(n, 0, static_cast<int>(std::min(x.size(), y.size())));
  PgNewPlot(kPgLines, 1, n);
  PgPlotOption("G");
  IGrColourModel(kColourModelRgb);
  PgDataStyle(1, 0, 0, 0, c.lineRgb, c.markRgb, 2);
  PgMarkerStyle(1, 14, 1, 1);
  PgUnits(c.range.XLow, c.range.YLow, c.range.XHigh, c.range.YHigh);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  const OneCurveLayout layout = LayOut(c);
  const double bottom = PlotBottom(KitText(c.texts.XTitle));
  PgArea(layout.X1, bottom, layout.X2, kPlotY2);
  BackgroundPanel(c.range, layout.X1, layout.X2, bottom);
  IGrColourModel(kColourModelRgb);
  PgWidthSettings(1, 1);
  Arial(1, 0.01575 * layout.TitleFactor, 0.058275 * layout.TitleFactor);
  UseRgb(kBlack);
  IGrTextAngle(0.0);
  PgTitle(1, KitText(c.texts.Title), "C", 0.5);
  Arial(0, 0.01575, 0.058275);
  PgTitle(2, KitText(c.texts.XTitle), "C", kCentred);
  IGrTextAngle(90.0);
  PgTitle(3, KitText(c.texts.YTitle), "C9", kCentred);
  UseRgb(kBlack);
  PgFrame();
  Arial(0, 0.015, 0.04125);
  PgDecimals(1, c.xDecimals);
  PgUserTicks(1, std::span<const double>(), 0);
  PgNumberAngle(1, 0.0, 0.0);
  PgDrawAxis(1, "NI");
  PgGridLines(1, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgDecimals(2, c.yDecimals);
  PgUserTicks(2, std::span<const double>(), 0);
  PgNumberAngle(2, 0.0, 0.0);
  PgDrawAxis(2, "NI");
  PgGridLines(2, kGridGrey, 1, 4);
  UseRgb(kBlack);
  Arial(0, 0.0133, 0.0333);
  if (n > 0) {
    PgDrawSet(1);
    PgNextSet(x, y, n);
  }
}

int StiffnessLoadCase(const ModelStore& store) { return store.Special.PileHeadStiffnessLoadCase; }

int ChosenOption() {
  int option = 1;
  WDialogGetMenu(kEquivalentStiffnessCombo, option);
  return std::clamp(option, 1, 10);
}

// The chart's decimals, or more where they leave fewer than two ticks
// over lo..hi (a few millimetres of deflection hold one multiple of 0.01):
// the ticks are those that many decimals write exactly, so at least two
// numbers name their values.
int DecimalsShowingTwoTicks(double lo, double hi, int decimals) {
  if (decimals < 0) return decimals;
  for (int d = decimals; d <= 9; ++d)
    if (LinearTicks(lo, hi, d).size() >= 2) return d;
  return decimals;
}

void SpecialChart(int kind, std::span<const float> x, std::span<const float> y, int n, int choice,
                  int unitSystem) {
  GraphicsSetting3 setting(3);
  const SpecialChartTexts t = SpecialAnalysisChartTexts(kind, choice, unitSystem);
  OneCurveChart c;
  c.texts = t;
  c.range = SpecialAnalysisChartRange(x, y, n);
  c.xDecimals = DecimalsShowingTwoTicks(c.range.XLow, c.range.XHigh, t.XDecimals);
  c.yDecimals = DecimalsShowingTwoTicks(c.range.YLow, c.range.YHigh, t.YDecimals);
  c.lineRgb = KitRgb(0, 0, 199);  // palette 145
  c.markRgb = KitRgb(255, 0, 0);  // palette 31
  DrawOneCurve(c, x, y, n);
}

}  // namespace

void DrawPileHeadStiffnessChart(std::span<const float> x, std::span<const float> y, int n, int kind,
                                int loadCase, const UnitTable& units, int pileHeadCondition) {
  GraphicsSetting3 setting(1);
  OneCurveChart c;
  c.texts = PileHeadChartTexts(kind, loadCase, units, pileHeadCondition);
  c.range = PileHeadChartRange(x, y, n);
  DrawOneCurve(c, x, y, n);
}

void FillEquivalentStiffnessGrid(const ModelStore& store, const UnitTable& units, int option) {
  const ChartPoints p =
      PileHeadStiffnessPoints(ComputePileHeadStiffnessTerms(store), option, units);
  const ChartTexts t = PileHeadChartTexts(option, StiffnessLoadCase(store), units,
                                          PileHeadStiffnessCondition(store));
  WDialogSelect(kEquivalentStiffnessDialog);
  const std::array<int, 2> types = {3, 3}, widths = {120, 120};
  WGridColumns(kEquivalentStiffnessGrid, 2, types, widths);
  WGridRows(kEquivalentStiffnessGrid, p.N());
  WGridColourLines(kEquivalentStiffnessGrid, KitRgb(246, 246, 246));
  WGridLabelColumn(kEquivalentStiffnessGrid, 0, "No");
  WGridLabelColumn(kEquivalentStiffnessGrid, 1, KitText(t.XTitle));
  WGridLabelColumn(kEquivalentStiffnessGrid, 2, KitText(t.YTitle));
  WGridColourColumn(kEquivalentStiffnessGrid, 1, -1, kWhite);
  WGridColourColumn(kEquivalentStiffnessGrid, 2, -1, kWhite);
  for (int i = 1; i <= p.N(); ++i) {
    WGridLabelRow(kEquivalentStiffnessGrid, i, std::to_string(i));
    // Four significant digits at least: a small rotation or stiffness is
    // no zero, nor rounded by half.
    const double x = p.X[i - 1], y = p.Y[i - 1];
    const PileHeadRowFormats formats = PileHeadRowFormatsOf(x, y);
    WGridPutCellDouble(kEquivalentStiffnessGrid, 1, i, x, formats.X);
    WGridPutCellDouble(kEquivalentStiffnessGrid, 2, i, y, formats.Y);
  }
}

void DrawEquivalentStiffnessPlot(const ModelStore& store, const UnitTable& units) {
  WDialogSelect(kEquivalentStiffnessDialog);
  const PileHeadStiffnessTerms terms = ComputePileHeadStiffnessTerms(store);
  const int option = ChosenOption();
  IGrSelect(3, kEquivalentStiffnessPicture);
  const ChartPoints p = PileHeadStiffnessPoints(terms, option, units);
  DrawPileHeadStiffnessChart(p.X, p.Y, p.N(), option, StiffnessLoadCase(store), units,
                             PileHeadStiffnessCondition(store));
  FillEquivalentStiffnessGrid(store, units, option);
}

void CopyEquivalentStiffnessPlot(const ModelStore& store, const UnitTable& units) {
  WDialogSelect(kEquivalentStiffnessDialog);
  const PileHeadStiffnessTerms terms = ComputePileHeadStiffnessTerms(store);
  const int option = ChosenOption();
  const ChartPoints p = PileHeadStiffnessPoints(terms, option, units);
  DrawPileHeadStiffnessChart(p.X, p.Y, p.N(), option, StiffnessLoadCase(store), units,
                             PileHeadStiffnessCondition(store));
}

void DrawStrengthReductionChart(std::span<const float> x, std::span<const float> y, int n,
                                int choice, int unitSystem) {
  SpecialChart(kStrengthReductionChart, x, y, n, choice, unitSystem);
}

void DrawPushoverChart(std::span<const float> x, std::span<const float> y, int n, int choice,
                       int unitSystem) {
  SpecialChart(kPushoverChart, x, y, n, choice, unitSystem);
}

void DrawLengthVariationChart(std::span<const float> x, std::span<const float> y, int n, int choice,
                              int unitSystem) {
  SpecialChart(kLengthVariationChart, x, y, n, choice, unitSystem);
}

}  // namespace quelmar
