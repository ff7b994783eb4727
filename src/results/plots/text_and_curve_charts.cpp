#include "results/plots/text_and_curve_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "kit/base/number_text.h"
#include "kit/gui/dialogs.h"
#include "kit/graphics/presentation_graphics.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/table_and_curve_layouts.h"
#include "results/plots/result_plot_ids.h"
#include "views/core/axis_scaling.h"

namespace quelmar {

using namespace plots;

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
  PgArea(0.15, 0.075, 0.95, 0.95);

  // Bands first, in the plot's units mapped onto the area (0..1).
  const auto toArea = [&](double px, double py, double& ax, double& ay) {
    const double span = levels[6] != levels[0] ? levels[6] - levels[0] : 1.0;
    const double depthSpan = depthMax != 0.0f ? depthMax : 1.0;
    ax = 0.15 + (px - levels[0]) / span * 0.8;
    ay = 0.95 - py / depthSpan * 0.875;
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
  WGrTextFont(kFontFace, 1, 0.0241994, 0.0605, "Arial");
  UseRgb(navy);
  IGrTextAngle(0.0);
  PgTitle(1, KitText(PileLengthChartTitle(store, loadCase)), "C", 0.5);
  PgTitle(2, KitText(PileLengthChartValueTitle(quantity, store.Options.UnitSystem)), "C", kCentred);
  IGrTextAngle(90.0);
  PgTitle(3, PileLengthAxisTitle(store.Options.UnitSystem), "C9", kCentred);
  IGrTextAngle(0.0);
  WGrTextFont(kFontFace, 0, 0.0241994, 0.0605, "Arial");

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
  const float left = l.DS > 0.0f ? l.Left : l.SMin - 0.085714296f;
  const float right = l.DS > 0.0f ? l.Right : l.SMax + 0.05714286f;
  IGrUnits(left, l.Bottom, right, l.Top);
  UsePalette(208);
  IGrLineType(0);

  // Settlement axis: small, middle and large ticks; large ones labelled with grid lines.
  const float t = l.SettlementStep;
  const int small = static_cast<int>(ds / t);
  for (int k = 0; k < small; ++k)
    IGrJoin(l.SMin + k * t, l.PMin, l.SMin + k * t, l.PMin + 0.00909091f * dp);
  for (int k = 1; k <= static_cast<int>(ds / (5 * t)); ++k)
    IGrJoin(k * 5 * t, l.PMin, k * 5 * t, l.PMin + 0.01590909f * dp);
  Arial(0, 0.01496, 0.024937);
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
  Arial(0, 0.0167552, 0.0279294);
  IGrText((l.SMin + l.SMax) / 2, l.PMin - 0.05454546f * dp, "Settlement (mm)");
  Arial(0, 0.017204, 0.031171);
  UsePalette(160);
  IGrText((l.SMin + l.SMax) / 2, l.PMax + 0.060606062f * dp,
          "Axial Force vs Settlement for Pile Head");

  // Load axis.
  UsePalette(208);
  const float u = l.LoadStep;
  for (int k = 0; k <= static_cast<int>(dp / u) - 1; ++k)
    IGrJoin(l.SMin, l.PMin + k * u, l.SMin - 0.00857143f * ds, l.PMin + k * u);
  for (int k = 0; k <= static_cast<int>(dp / (5 * u)); ++k)
    IGrJoin(l.SMin, l.PMin + k * 5 * u, l.SMin - 0.012857145f * ds, l.PMin + k * 5 * u);
  Arial(0, 0.01496, 0.024937);
  IGrTextAlign(2);
  for (int k = 0; k <= static_cast<int>(dp / (10 * u)); ++k) {
    const float p = l.PMin + k * 10 * u;
    IGrJoin(l.SMin, p, l.SMin - 0.021428574f * ds, p);
    IGrNumber(l.SMin - 0.03428572f * ds, p, p, "(F9.1)");
    IGrLineType(1);
    IGrJoin(l.SMin, p, l.SMax, p);
    IGrLineType(0);
  }
  Arial(0, 0.0167552, 0.0279294);
  IGrTextAlign(1);
  IGrTextAngle(90.0);
  IGrText(l.SMin - 0.064285725f * ds, (l.PMin + l.PMax) / 2, "Axial Force at Pile Head (kN)");
  IGrTextAngle(0.0);
  IGrTextAlign(0);

  IGrFillPattern(kFillOutline);
  IGrRectangle(left, l.Bottom, right, l.Top);
  IGrRectangle(l.SMin, l.PMin, l.SMax, l.PMax);

  UsePalette(150);
  const float mid = (left + right) / 2;
  const float width = right - left;
  const float height = l.Top - l.Bottom;
  IGrTextBlock(mid + 0.05f * width, l.Bottom + 0.25f * height,
               0.045f * (left + right) + 0.9f * right, l.Bottom + 0.05f * height,
               LoadSettlementValueBlock(static_cast<float>(shaftResistance),
                                        static_cast<float>(endBearingResistance)),
               2);

  UsePalette(208);
  if (!l.Loads.empty())
    IGrPolyLine(std::span<const float>(l.Settlements), std::span<const float>(l.Loads),
                static_cast<int>(l.Loads.size()));
  UsePalette(191);
  for (std::size_t i = 0; i < l.Loads.size(); ++i) IGrMarker(l.Settlements[i], l.Loads[i], 14);
  UseRgb(kBlack);
}

}  // namespace quelmar
