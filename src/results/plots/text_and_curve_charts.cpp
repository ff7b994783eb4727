#include "results/plots/text_and_curve_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "kit/gui/dialogs.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/presentation_graphics.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/table_and_curve_layouts.h"
#include "results/plots/result_plot_ids.h"
#include "views/core/axis_scaling.h"

namespace quelmar {

using namespace plots;

namespace {

// The chart against pile length writes its numbers and titles 0.0605 of the
// area high: more than the usual margins of its plot (0.075 of the height
// below, 0.05 above) hold on a tall picture. The plot's bottom and top:
// those margins, or as much as the value-axis numbers with the title under
// them, and the main title above, need, measured as the target draws them
// (the kit shrinks them only where even that leaves no room).
constexpr double kPileLengthCharWidth = 0.0241994, kPileLengthCharHeight = 0.0605;

struct PlotBand {
  double bottom = 0.075, top = 0.95;
};

PlotBand PileLengthPlotBand(const std::string& mainTitle, const std::string& valueTitle) {
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrUnitsInfo(xl, yb, xr, yt);
  const double span = std::fabs(yt - yb);
  double length = 0.0, number = 0.0, title = 0.0, heading = 0.0;
  WGrTextFont(kFontFace, 0, kPileLengthCharWidth, kPileLengthCharHeight, "Arial");
  IGrTextExtent("-0123456789.", length, number);
  WGrTextFont(kFontFace, 1, kPileLengthCharWidth, kPileLengthCharHeight, "Arial");
  IGrTextExtent(valueTitle.empty() ? std::string("0") : valueTitle, length, title);
  IGrTextExtent(mainTitle.empty() ? std::string("0") : mainTitle, length, heading);
  PlotBand band;
  if (!(span > 0.0)) return band;
  // From the axis: a gap, the numbers centred half a cell below it, then the
  // title's gap, capitals and descenders (about 1.3 of its line height).
  const double below =
      0.005 + 0.5 * kPileLengthCharHeight + 0.5 * number / span + 1.3 * title / span + 0.01;
  band.bottom = std::clamp(below, 0.075, 0.3);
  // The main title, centred in the room above the plot, clear of its frame.
  band.top = std::clamp(1.0 - 1.3 * heading / span - 0.01, 0.8, 0.95);
  return band;
}

// The load-settlement chart's character cells (fractions of the area): tick
// numbers, and the axis titles and the value block.
constexpr double kSettlementNumberW = 0.01496, kSettlementNumberH = 0.024937;
constexpr double kSettlementTitleW = 0.0167552, kSettlementTitleH = 0.0279294;
// Smallest part of its size the value block may shrink to where it would
// not fit the plot's width.
constexpr double kSmallestValueBlock = 0.6;

// Room left of the load-settlement plot, in fractions of the area's width:
// 3/40 as designed, or as much as the widest load number, a gap and the
// turned load title need, measured as the target draws them. Sets
// `numberReach` to the widest number's width (same fraction).
double LoadSettlementLeftRoom(const LoadSettlementLayout& l, float dp, double& numberReach,
                              double& titleAcross) {
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  numberReach = titleAcross = 0.0;
  const int w = IGrInfo(4), h = IGrInfo(5);
  if (w <= 0 || h <= 0) return 3.0 / 40.0;
  double length = 0.0, height = 0.0;
  Arial(0, kSettlementNumberW, kSettlementNumberH);
  for (int k = 0; k <= static_cast<int>(dp / (10 * l.LoadStep)); ++k) {
    IGrTextExtent(TrimBlanks(IRealToString(l.PMin + k * 10 * l.LoadStep, "(F9.1)")), length,
                  height);
    numberReach = std::max(numberReach, length);
  }
  Arial(0, kSettlementTitleW, kSettlementTitleH);
  IGrTextExtent("Axial Force at Pile Head (kN)", length, height);
  // Turned, the title's line height lies across the width.
  titleAcross = height * h / w;
  // Number anchor 0.03 out, the numbers, a gap, the title, a margin.
  return std::max(3.0 / 40.0, 0.03 + numberReach + 0.01 + 1.2 * titleAcross + 0.005);
}

}  // namespace

void DrawResultVsPileLength(std::span<const float> x, std::span<const float> y, int n, int quantity,
                            int loadCase, const ModelStore& store, const UnitTable& units,
                            const OutputDialogLineStyle& line, CursorReadoutRange& readout) {
  n = std::clamp(n, 0, static_cast<int>(std::min(x.size(), y.size())));
  if (n < 1) return;
  GraphicsSetting3 setting(3);
  PgNewPlot(kPgLines, 1, n, 0, 1);
  PgMissingValue(kMissing, 1);
  PgPlotOption("G");
  PgDataStyle(1, 0, 0, 0, line.OutputDialogLineColour, 0, line.OutputDialogLineThickness);
  PgMarkerStyle(1, 14, 1, 50);
  const auto [xmin, xmax] = std::minmax_element(x.begin(), x.begin() + n);
  const AxisLevels levels = ComputeAxisTickLevels(*xmin, *xmax);
  float depthMax = y[0];
  for (int i = 0; i < n; ++i) depthMax = std::max(depthMax, y[i]);
  PgUnits(levels[0], depthMax, levels[6], 0.0);
  readout.Values = {depthMax, 0.0f, levels[6], levels[0]};
  const std::string valueTitle =
      KitText(PileLengthChartValueTitle(quantity, store.Options.UnitSystem));
  const std::string mainTitle = KitText(PileLengthChartTitle(store, loadCase));
  const PlotBand plotBand = PileLengthPlotBand(mainTitle, valueTitle);
  PgArea(0.15, plotBand.bottom, 0.95, plotBand.top);

  // Bands first, in the plot's units mapped onto the area (0..1).
  const auto toArea = [&](double px, double py, double& ax, double& ay) {
    const double span = levels[6] != levels[0] ? levels[6] - levels[0] : 1.0;
    const double depthSpan = depthMax != 0.0f ? depthMax : 1.0;
    ax = 0.15 + (px - levels[0]) / span * 0.8;
    ay = plotBand.top - py / depthSpan * (plotBand.top - plotBand.bottom);
  };
  IGrColourModel(kColourModelRgb);
  for (const SoilBand& band : SoilLayerBands(store, store.PileLength, units.LengthToDisplay)) {
    std::array<double, 4> ax{}, ay{};
    toArea(levels[0], band.Top, ax[0], ay[0]);
    toArea(levels[0], band.Bottom, ax[1], ay[1]);
    toArea(levels[6], band.Bottom, ax[2], ay[2]);
    toArea(levels[6], band.Top, ax[3], ay[3]);
    const std::array<int, 4> rgbs = {band.Rgb, band.Rgb, band.Rgb, band.Rgb};
    IGrPolygonShaded(ax, ay, rgbs, 4);
  }
  PgWidthSettings(1, 1);
  IGrSetting(3, 1);

  const int navy = KitRgb(0, 0, 128);
  WGrTextFont(kFontFace, 1, kPileLengthCharWidth, kPileLengthCharHeight, "Arial");
  UseRgb(navy);
  IGrTextAngle(0.0);
  PgTitle(1, mainTitle, "C", 0.5);
  PgTitle(2, valueTitle, "C", kCentred);
  IGrTextAngle(90.0);
  PgTitle(3, PileLengthAxisTitle(store.Options.UnitSystem), "C9", kCentred);
  IGrTextAngle(0.0);
  WGrTextFont(kFontFace, 0, kPileLengthCharWidth, kPileLengthCharHeight, "Arial");

  PgCrossing(1, depthMax);
  PgDecimals(1, -1);
  PgUserTicks(1, std::span<const float>(levels), 7);
  PgAxisScale(1, "LIN");
  PgAxisScale(2, "LIN");
  PgNumberAngle(1, 0.0, 0.0);
  PgDrawAxis(1, "NT");
  PgGridLines(1, kBlack, 1, 1);
  PgCrossing(2, levels[0]);
  PgDecimals(2, 1);
  PgUserTicks(2, std::span<const double>(), 0);
  PgNumberAngle(2, 0.0, 0.0);
  PgDrawAxis(2, "NT");
  PgGridLines(2, kBlack, 1, 1);
  PgFrame();

  std::vector<float> xs(x.begin(), x.begin() + n);
  for (float& v : xs)
    if (v < levels[0] || v > levels[6]) v = static_cast<float>(kMissing);
  PgDrawSet(1);
  PgNextSet(std::span<const float>(xs), y.first(n), n);
}

void DrawResultTableText(const ModelStore& store, int loadCase, int firstNode, int lastNode) {
  const ResultTableText t = ResultTableTextCells(store, loadCase, firstNode, lastNode);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  UseRgb(KitRgb(0, 0, 160));
  IGrLineWidth(1, 20);
  IGrFillPattern(kFillOutline);
  IGrRectangle(0.0, 0.0, 1.0, 1.0);
  IGrArea(0.0, 0.0, 0.8, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrLineWidth(1, 1);
  PgNewPlot(kPgTable, kTableTextColumns, kTableTextRowsDrawn, 8, 1);
  for (int c = 1; c <= kTableTextColumns; ++c) PgDataStyle(c, 0, 1, 0, 0, 0, 0);
  PgArea(0.025, 0.025, 0.975, 0.95);
  UseRgb(kWhite);
  Arial(0, 0.007616, 0.0126952);
  for (int c = 1; c <= kTableTextColumns; ++c) {
    std::vector<std::string> cells(t.Cells[c - 1].begin(),
                                   t.Cells[c - 1].begin() + kTableTextRowsDrawn);
    PgTableTexts(c, std::span<const std::string>(cells), kTableTextRowsDrawn);
  }
  Arial(0, 0.008704, 0.0145088);
  UseRgb(kPureBlue);
  std::vector<std::string> headings;
  for (const std::string& h : t.Headings) headings.push_back(KitText(h));
  PgTableHeadings(std::span<const std::string>(headings), kTableTextColumns);
}

namespace {

// The value block, in colour 150, in the lower right of the plot above the
// settlement axis (the curve rises to the upper left): measured so that it
// neither runs over the axis numbers below nor, where its lines are longer
// than the plot is wide, out of the plot (it is made smaller then, down to a
// floor). Lines are never wrapped.
void DrawLoadSettlementValueBlock(const LoadSettlementLayout& l, float ds, float dp,
                                  const std::string& block) {
  std::vector<std::string> lines(1);
  for (char c : block) {
    if (c == '\r')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  double xl = 0.0, yb = 0.0, xr = 1.0, yt = 1.0;
  IGrUnitsInfo(xl, yb, xr, yt);
  std::size_t columns = 0;
  for (const std::string& line : lines) columns = std::max(columns, line.size());
  const double room = 0.96 * ds;
  double scale = 1.0, reach = 0.0, cellW = 0.0, cellH = 0.0;
  for (;; scale -= 0.05) {
    Arial(0, kSettlementTitleW * scale, kSettlementTitleH * scale);
    cellW = kSettlementTitleW * scale * std::fabs(xr - xl);
    cellH = kSettlementTitleH * scale * std::fabs(yt - yb);
    reach = 0.0;
    for (const std::string& line : lines) {
      double length = 0.0, height = 0.0;
      IGrTextExtent(line, length, height);
      reach = std::max(reach, length);
    }
    if (reach <= room || scale <= kSmallestValueBlock + 1e-9) break;
  }
  // Lines a little more than their measured height apart, so they never
  // touch.
  double digit = 0.0, lineHeight = 0.0;
  IGrTextExtent("0", digit, lineHeight);
  const double pitch = std::max(cellH, 1.1 * lineHeight);
  const double x1 = std::max<double>(l.SMin + 0.02 * ds, l.SMax - 0.02 * ds - reach);
  const double y2 = l.PMin + 0.03 * dp;
  const double y1 = y2 + (static_cast<double>(lines.size()) + 0.2) * pitch;
  // The block stands on clear paper: the grid lines stop at its edge.
  UseRgb(kWhite);
  IGrFillPattern(kFillSolid, 3, 1);
  IGrRectangle(x1 - 0.5 * digit, y2, x1 + reach + 0.5 * digit, y1 + 0.1 * pitch);
  UsePalette(150);
  // Each line's box is as wide as its characters, so nothing wraps; the ink
  // ends at the measured reach.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double top = y1 - static_cast<double>(i) * pitch;
    IGrTextBlock(x1, top, x1 + static_cast<double>(columns + 1) * cellW, top - pitch, lines[i], 2);
  }
}

}  // namespace

void DrawAxialLoadSettlementChart(std::span<const double> loads,
                                  std::span<const double> settlements, int n,
                                  double shaftResistance, double endBearingResistance) {
  const LoadSettlementLayout l = LoadSettlementLayoutOf(loads, settlements, n);
  WDialogLoad(kLoadSettlementDialog);
  WDialogSelect(kLoadSettlementDialog);
  IGrSelect(3, kLoadSettlementPicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  // A curve of one settlement has no width: keep the frame drawable.
  const float ds = l.DS > 0.0f ? l.DS : 1.0f;
  const float dp = l.DP > 0.0f ? l.DP : 1.0f;
  // The frame round the plot: 3/40 of it left of the plot, 2/40 right, as
  // designed, unless the load numbers and title need more on the left.
  double numberReach = 0.0, titleAcross = 0.0;
  const double leftRoom = LoadSettlementLeftRoom(l, dp, numberReach, titleAcross);
  const double frameWidth = ds / (1.0 - leftRoom - 2.0 / 40.0);
  const float left = l.DS > 0.0f && leftRoom <= 3.0 / 40.0
                         ? l.Left
                         : static_cast<float>(l.SMin - leftRoom * frameWidth);
  const float right = l.DS > 0.0f && leftRoom <= 3.0 / 40.0
                          ? l.Right
                          : static_cast<float>(l.SMax + 2.0 / 40.0 * frameWidth);
  IGrUnits(left, l.Bottom, right, l.Top);
  const float width = right - left;
  UsePalette(208);
  IGrLineType(0);

  // Settlement axis: small, middle and large ticks; large ones labelled with grid lines.
  const float t = l.SettlementStep;
  const int small = static_cast<int>(ds / t);
  for (int k = 0; k < small; ++k)
    IGrJoin(l.SMin + k * t, l.PMin, l.SMin + k * t, l.PMin + 0.00909091f * dp);
  for (int k = 1; k <= static_cast<int>(ds / (5 * t)); ++k)
    IGrJoin(k * 5 * t, l.PMin, k * 5 * t, l.PMin + 0.01590909f * dp);
  Arial(0, kSettlementNumberW, kSettlementNumberH);
  IGrTextAlign(1);
  for (int k = 1; k <= static_cast<int>(ds / (10 * t)); ++k) {
    const float s = k * 10 * t;
    IGrJoin(s, l.PMin, s, l.PMin + 0.022727273f * dp);
    IGrNumber(s, l.PMin - 0.01818182f * dp, s, "(F6.1)");
    IGrLineType(1);
    IGrJoin(s, l.PMin, s, l.PMax);
    IGrLineType(0);
  }
  IGrJoin(l.SMin, l.PMin, l.SMax, l.PMin);
  Arial(0, kSettlementTitleW, kSettlementTitleH);
  IGrText((l.SMin + l.SMax) / 2, l.PMin - 0.05454546f * dp, "Settlement (mm)");
  Arial(0, 0.017204, 0.031171);
  UsePalette(160);
  IGrText((l.SMin + l.SMax) / 2, l.PMax + 0.060606062f * dp,
          "Axial Force vs Settlement for Pile Head");

  // Load axis; its numbers end 0.03 of the frame's width left of the plot
  // and the title stands beyond the widest of them.
  UsePalette(208);
  const float u = l.LoadStep;
  for (int k = 0; k <= static_cast<int>(dp / u) - 1; ++k)
    IGrJoin(l.SMin, l.PMin + k * u, l.SMin - 0.00857143f * ds, l.PMin + k * u);
  for (int k = 0; k <= static_cast<int>(dp / (5 * u)); ++k)
    IGrJoin(l.SMin, l.PMin + k * 5 * u, l.SMin - 0.012857145f * ds, l.PMin + k * 5 * u);
  Arial(0, kSettlementNumberW, kSettlementNumberH);
  IGrTextAlign(2);
  for (int k = 0; k <= static_cast<int>(dp / (10 * u)); ++k) {
    const float p = l.PMin + k * 10 * u;
    IGrJoin(l.SMin, p, l.SMin - 0.021428574f * ds, p);
    IGrNumber(l.SMin - 0.03f * width, p, p, "(F9.1)");
    IGrLineType(1);
    IGrJoin(l.SMin, p, l.SMax, p);
    IGrLineType(0);
  }
  Arial(0, kSettlementTitleW, kSettlementTitleH);
  IGrTextAlign(1);
  IGrTextAngle(90.0);
  const double titleX =
      std::max(0.03 + numberReach + 0.01 + 0.5 * titleAcross, 0.064285725 / (40.0 / 35.0));
  IGrText(l.SMin - static_cast<float>(titleX) * width, (l.PMin + l.PMax) / 2,
          "Axial Force at Pile Head (kN)");
  IGrTextAngle(0.0);
  IGrTextAlign(0);

  IGrFillPattern(kFillOutline);
  IGrRectangle(left, l.Bottom, right, l.Top);
  IGrRectangle(l.SMin, l.PMin, l.SMax, l.PMax);

  DrawLoadSettlementValueBlock(l, ds, dp,
                               LoadSettlementValueBlock(static_cast<float>(shaftResistance),
                                                        static_cast<float>(endBearingResistance)));

  UsePalette(208);
  if (!l.Loads.empty())
    IGrPolyLine(std::span<const float>(l.Settlements), std::span<const float>(l.Loads),
                static_cast<int>(l.Loads.size()));
  UsePalette(191);
  for (std::size_t i = 0; i < l.Loads.size(); ++i) IGrMarker(l.Settlements[i], l.Loads[i], 14);
  UseRgb(kBlack);
}

}  // namespace quelmar
