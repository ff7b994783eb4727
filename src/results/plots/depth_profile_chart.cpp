#include "results/plots/depth_profile_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/presentation_graphics.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/key_columns.h"
#include "results/plots/core/profile_chart_layout.h"
#include "views/core/ground_profile_layout.h"

namespace quelmar {

using namespace plots;

namespace {
// A Min/Max title is made no smaller than this part of its size.
constexpr double kSmallestTitleFactor = 0.6;
// The chart layer's room between an axis and its numbers.
constexpr double kDepthNumberGap = 0.005;
// The left edge of a chart's plot area: where its depth numbers and the
// depth title beyond them (the chart layer sets it just outside them) stay
// a clear gap right of the frame of the chart to its left, measured as the
// target writes them (a printed page is narrower for its text than the
// screen).
double DepthAxisClearOfLeftChart(int chart, int columns, const ProfileChartColumn& column,
                                 float dmax, int unitSystem, double s) {
  if (chart <= 1) return column.X1;
  double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0;
  IGrAreaInfo(ax1, ay1, ax2, ay2);
  const double wide = (ax2 - ax1) * IGrInfo(4), high = (ay2 - ay1) * IGrInfo(5);
  if (!(wide > 0.0 && high > 0.0)) return column.X1;
  double numberLength = 0.0, numberHeight = 0.0, titleLength = 0.0, titleHeight = 0.0;
  Arial(0, 0.0007138394 * s, 0.0024766976 * s);
  IGrTextExtent(std::to_string(static_cast<long long>(std::ceil(dmax))), numberLength,
                numberHeight);
  Arial(1, 0.000744876 * s, 0.00258438 * s);
  IGrTextExtent(DepthAxisTitle(unitSystem), titleLength, titleHeight);
  // The title turned upright: its line height counted along x.
  const double title = titleHeight * high / wide;
  const double pixel = 1.0 / wide;
  const double needed = kDepthNumberGap + numberLength + 1.5 * title + 3.0 * pixel;
  const double leftFrame = ProfileChartColumnOf(chart - 1, columns).X2;
  return std::clamp(leftFrame + needed, column.X1, 0.5 * (column.X1 + column.X2));
}

}  // namespace

void DrawResultProfilesVsDepth(const ProfileChartData& d, const ProfileChartFrame& frame,
                               const ModelStore& store, const UnitTable& units) {
  const int n = d.N;
  const int m = std::min(d.M, static_cast<int>(std::min(d.Values.size(), d.Depths.size()) /
                                               static_cast<std::size_t>(std::max(n, 1))));
  if (n < 1 || m < 1) return;
  GraphicsSetting3 setting(3);
  const double s = frame.TextScale;
  const double pileLength = SectionPileLength(store);
  ProfileChartColumn column = ProfileChartColumnOf(d.Chart, frame.Columns);

  PgNewPlot(kPgLines, m, n, 0, 1);
  PgMissingValue(kMissing, 1);
  PgPlotOption("G");
  IGrColourModel(kColourModelRgb);
  PgWidthSettings(1, 5);
  for (int j = 1; j <= m; ++j)
    PgDataStyle(j, d.LineTypes[j - 1], 0, 0, d.Colours[j - 1], d.Colours[j - 1],
                d.Thicknesses[j - 1]);

  std::vector<float> values(d.Values.begin(),
                            d.Values.begin() + static_cast<std::ptrdiff_t>(n) * m);
  const ProfileScaling scaling = ScaleProfileValues(values);
  const auto [vmin, vmax] = std::minmax_element(values.begin(), values.end());
  float dmax = d.Depths[0];
  for (int i = 0; i < n * m; ++i) dmax = std::max(dmax, d.Depths[i]);
  const std::string title = MinMaxTitle(*vmin, *vmax);
  const ProfileValueAxis axis = ProfileValueAxisOf(ProfileRangeOf(*vmin, *vmax));

  column.X1 =
      DepthAxisClearOfLeftChart(d.Chart, frame.Columns, column, dmax, store.Options.UnitSystem, s);
  PgArea(column.X1, column.Y1, column.X2, column.Y2);
  PgUnits(axis.Start, dmax, axis.End, 0.0);
  PgWidthSettings(1, 5);

  Arial(0, 0.0007293577 * s, 0.0025305387 * s);
  // The Min/Max title keeps within its chart's column (the next one holds the
  // next chart's title or the legend): a title too wide for it, measured as
  // the target draws it, is written smaller.
  {
    double length = 0.0, height = 0.0;
    IGrTextExtent(title, length, height);
    const double pitch = 1.0 / (frame.Columns + 1);
    const double centre = (column.X1 + column.X2) / 2.0;
    // A character's width to spare, so that it does not touch its neighbour.
    const double spare = 0.0007293577 * s;
    const double room =
        2.0 * (std::min(centre - (d.Chart - 1) * pitch, d.Chart * pitch - centre) - spare);
    if (length > room && length > 0.0) {
      const double f = std::max(kSmallestTitleFactor, room / length);
      Arial(0, 0.0007293577 * s * f, 0.0025305387 * s * f);
    }
  }
  UseRgb(kBlack);
  IGrTextAngle(0.0);
  PgTitle(1, title, "C", 0.5);
  IGrTextAngle(0.0);
  Arial(1, 0.000744876 * s, 0.00258438 * s);
  PgTitle(2, KitText(ProfileValueAxisTitle(d.Quantity, scaling, units)), "C", kCentred);
  // The depth title runs along its own chart's axis; the chart layer sets
  // it just outside that axis's numbers once they are drawn.
  PgTitle(3, DepthAxisTitle(store.Options.UnitSystem), "C9", kCentred);

  Arial(0, 0.0007138394 * s, 0.0024766976 * s);
  UseRgb(kBlack);
  PgFrame();
  PgDecimals(1, ProfileValueAxisDecimals(d.Quantity, scaling));
  PgUserTicks(1, std::span<const double>(axis.Levels), 7);
  PgAxisScale(1, "LIN");
  PgAxisScale(2, "LIN");
  PgNumberAngle(1, 0.0, 0.0);
  PgAxisSetting(1, 0.5);
  PgAxisSetting(1, 0.28);
  PgDrawAxis(1, "NT");

  // The layers behind the curves, down to the pile tip.
  for (const SoilBand& band : SoilLayerBands(store, pileLength, units.LengthToDisplay)) {
    const std::array<double, 4> px = {axis.Start, axis.Start, axis.End, axis.End};
    const std::array<double, 4> py = {band.Top, band.Bottom, band.Bottom, band.Top};
    std::array<double, 4> ax{}, ay{};
    for (int k = 0; k < 4; ++k) PgToArea(px[k], py[k], ax[k], ay[k]);
    const std::array<int, 4> rgbs = {band.Rgb, band.Rgb, band.Rgb, band.Rgb};
    IGrPolygonShaded(ax, ay, rgbs, 4);
  }
  PgGridLines(1, kGridGrey, 1, 4);

  UseRgb(kBlack);
  PgCrossing(2, axis.Start);
  PgAxisSetting(2, 1.0);
  PgDecimals(2, 0);
  PgUserTicks(2, std::span<const double>(), 0);
  PgNumberAngle(2, 0.0, 0.0);
  PgAxisSetting(2, 1.5);
  PgDrawAxis(2, "NT");
  PgGridLines(2, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgFrame();

  std::vector<float> xs(static_cast<std::size_t>(n));
  for (int j = 1; j <= m; ++j) {
    const float* v = values.data() + static_cast<std::ptrdiff_t>(j - 1) * n;
    for (int i = 0; i < n; ++i)
      xs[i] = (v[i] < axis.Start || v[i] > axis.End) ? static_cast<float>(kMissing) : v[i];
    PgDrawSet(j);
    PgNextSet(std::span<const float>(xs), d.Depths.subspan(static_cast<std::size_t>(j - 1) * n, n),
              n);
  }
  IGrFillPattern(0);
  IGrTextAngle(0.0);

  if (d.Chart == frame.Columns) {
    const double x0 = column.LegendX0;
    // The headings keep the colour the curves left: the last set's.
    UseRgb(d.Colours[m - 1]);
    Arial(1, 0.000744876 * s, 0.00258438 * s);
    // The legend column's texts end half a character short of the
    // picture's (page's) right edge, where a window made small leaves them
    // little room.
    const double right = TargetRightInUnits() - 0.5 * 0.000744876 * s;
    TextEndingBy(x0, 0.965, "Load Case ID", right);
    const int entries = std::min(m, kMaxLegendEntries);
    int labelChars = 0;
    for (int k = 1; k <= entries; ++k)
      labelChars = std::max(labelChars, static_cast<int>(TrimBlanks(d.Labels[k - 1]).size()));
    // The labels no smaller than the legible floor: a legend too long for
    // that in its rows goes into columns.
    double ax1 = 0.0, ay1 = 0.0, ax2 = 1.0, ay2 = 1.0;
    IGrAreaInfo(ax1, ay1, ax2, ay2);
    const double pixelsHigh = (ay2 - ay1) * IGrInfo(5), pixelsWide = (ax2 - ax1) * IGrInfo(4);
    const double floorFactor =
        pixelsHigh > 0.0 ? kProfileTextFloorPixels / (0.0025305387 * s * pixelsHigh) : 0.0;
    // And across: the kit stretches the glyphs to the cell, so a narrow
    // window would squeeze "Load Case 3" and "8" alike.
    const double widthFloor =
        pixelsWide > 0.0 ? kKeyCharFloorPixelsWide / (0.0007293577 * s * pixelsWide) : 0.0;
    // The longest label as written, at text factor 1; at the floor a font
    // narrower than its height runs a little wider than in proportion, so
    // the larger of the two, back at factor 1.
    double written = 0.0;
    {
      const double atFloor = std::max(floorFactor, widthFloor);
      for (const double f : {1.0, atFloor}) {
        if (!(f > 0.0)) continue;
        Arial(0, 0.0007293577 * s * std::max(f, widthFloor), 0.0025305387 * s * f);
        for (int k = 1; k <= entries; ++k) {
          double length = 0.0, height = 0.0;
          IGrTextExtent(std::string(TrimBlanks(d.Labels[k - 1])), length, height);
          written = std::max(written, length / std::max(f, widthFloor));
        }
      }
    }
    ProfileLegendLayout legend =
        LayOutProfileLegend(entries, x0, labelChars, s, floorFactor, widthFloor, written);
    const double f = legend.TextFactor;
    Arial(0, 0.0007293577 * s * legend.WidthFactor, 0.0025305387 * s * f);
    // Rows a label's measured height and a little apart where the room
    // above the tabulated-case heading allows, so that they do not touch.
    // Columns need none of it: their rows already stand the key's spacing
    // (1.3 label cells) apart, more than 1.1 times a label's height (its
    // cell, rounded to whole pixels at the legible floor).
    if (legend.Columns == 0) {
      double length = 0.0, height = 0.0;
      IGrTextExtent("Load Case 0", length, height);
      const int rows = legend.RowCount();
      const double room = rows > 1 ? (0.925 - 0.19) / (rows - 1) : 1.0;
      legend.Step = std::max(legend.Step, std::min(1.1 * height, room));
    }
    for (int k = 1; k <= legend.Listed; ++k) {
      const LegendPosition p = legend.Position(k);
      PgLegendEntry(k, p.X, p.Y, d.Labels[k - 1]);
    }
    // Where the floor holds too few, the row after them says how many.
    if (legend.Listed < entries) {
      const LegendPosition p = legend.Position(legend.Listed + 1);
      IGrText(p.X, p.Y,
              "Listed: " + std::to_string(legend.Listed) + " of " + std::to_string(entries));
    }
    Arial(1, 0.000744876 * s, 0.00258438 * s);
    TextEndingBy(x0, 0.15, "Load Case for Tabulated Results", right);
    UseRgb(kBlack);
    Arial(0, 0.0007293577 * s, 0.0025305387 * s);
    TextEndingBy(x0, 0.11, "Load Case " + std::to_string(frame.TabulatedLoadCase), right);
  }
  PgMissingValue(kMissing, 0);
}

}  // namespace quelmar
