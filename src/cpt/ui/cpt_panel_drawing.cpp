/*
 * Draws the CPT panels side by side into whichever graphics target the caller has selected.
 * DrawCptPanelsHere works out the heights once, then the values of each panel, and hands both to
 * DrawCptPanel. Within a panel the order of painting matters, since later steps cover earlier
 * ones: zone fills, titles, axes with their grid, the curve, the frame, then the groundwater mark.
 * Fills and groundwater lines go through PlotFrame, which must hold the same area and units as the
 * chart layer was given. The layout ranges are read and not computed here, so they must be ready
 * beforehand.
 */
#include "cpt/ui/cpt_panel_drawing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "cpt/cpt_axis_ticks.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_quantity.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/presentation_graphics.h"

namespace quelmar {

namespace {

// Red sits in the lowest byte and blue in the third, so Rgb(0, 0, 191) is 191 * 65536 = 12517376.
constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int kNavy = Rgb(0, 0, 128);
constexpr int kBlack = 0;
constexpr int kGridGrey = Rgb(192, 192, 192);
constexpr int kWaterBlue = Rgb(0, 0, 191);
constexpr int kArial = 102;
constexpr int kBold = 1;

// Quantities whose x-axis intervals are left to the chart layer. A code outside these sets, such
// as 33, gets the six computed ticks unless it is the permeability code, which the caller tests
// first.
bool KitTicks(int code) {
  return code == 13 || code == 14 || code == 29 || code == 31 || code == 32 ||
         (code >= 34 && code <= 41) || (code >= 55 && code <= 59);
}

void UseRgb(int rgb) {
  IGrColourModel(kColourModelRgb);
  IGrColourN(rgb);
}

// The panel's plot units on the drawing area, worked out here: the chart
// layer converts only for a plot already drawn.
struct PlotFrame {
  double ax1, ay1, ax2, ay2;  // the plot area, fractions of the drawing area
  double x1, y1, x2, y2;      // its user units (y1 at the bottom)
  // Linear and not clipped. With the area from 0.045 to 0.18 and units 0 to 10, x = 5 lands at
  // 0.1125. The two ends must differ, or this divides by zero.
  double X(double x) const { return ax1 + (x - x1) / (x2 - x1) * (ax2 - ax1); }
  // Also works when y1 is greater than y2, as in depth mode: with 20 at the bottom and 0 at the
  // top, y = 5 gives 0.075 + 0.75 * 0.875 = 0.73125.
  double Y(double y) const { return ay1 + (y - y1) / (y2 - y1) * (ay2 - ay1); }
};

// A filled quadrilateral given in plot units.
void FillInPlot(const PlotFrame& f, double x1, double y1, double x2, double y2, int rgb) {
  // The corners run around the outline; another order would make the sides cross.
  const std::array<double, 4> ax = {f.X(x1), f.X(x2), f.X(x2), f.X(x1)};
  const std::array<double, 4> ay = {f.Y(y1), f.Y(y1), f.Y(y2), f.Y(y2)};
  const std::array<int, 4> rgbs = {rgb, rgb, rgb, rgb};
  IGrPolygonShaded(ax, ay, rgbs, 4);
}

void LineInPlot(const PlotFrame& f, double x1, double y1, double x2, double y2) {
  IGrJoin(f.X(x1), f.Y(y1), f.X(x2), f.Y(y2));
}

}  // namespace

void DrawCptPanel(const CptPanelSources& src, std::span<const float> values,
                  std::span<const float> heights, int code, int p) {
  const ModelStore& store = src.Store;
  const CurrentCptSettings& current = store.CurrentCpt;
  const UnitTable& u = src.Units;
  // The shorter span sets the point count, so neither is read past its end.
  const int n = static_cast<int>(std::min(values.size(), heights.size()));
  const bool levels = current.PlotLevels != 0;

  // 1-2. Plot area and the data set.
  const float ax1 = 0.2f * static_cast<float>(p - 1) + 0.045f;
  // Each panel has a fifth of the width: panel 1 runs from 0.045 to 0.18 and panel 2 starts at
  // 0.245, which leaves 0.065 between them for the axis texts.
  const float ax2 = 0.2f * static_cast<float>(p) - 0.02f;
  const int colour = CptPanelCurveColour(p, code);
  // At least one point is declared even without data, so that an empty panel still gets its titles
  // and axes.
  PgNewPlot(kPgLines, 1, std::max(n, 1), 0, 1);
  PgMissingValue(kCptMissingValue, 1);
  IGrColourModel(kColourModelRgb);
  PgDataStyle(1, 0, 0, 0, colour, colour, 2);
  PgArea(ax1, 0.075f, ax2, 0.95f);

  // 3. Ranges. A title carrying " x 10³" shows thousands on the axis.
  const double maximum = store.CptPlot.Maximum(p);
  const double scale = CptPanelIsLarge(code, maximum) ? 0.001 : 1.0;
  CptAxisTicks ticks{};
  ComputeCptPanelAxisTicks(code, static_cast<float>(maximum), ticks);
  const double x1 = static_cast<float>(store.CptPlot.Minimum(p)) * scale;
  // The axis ends at the last of the six ticks and not at the data maximum. Limits, ticks and
  // values must share one scale: 25000 becomes 25 in all of them.
  const double x2 = ticks[5] * scale;
  float hmin = 0.0f, hmax = 0.0f;
  if (n > 0) {
    hmin = *std::min_element(heights.begin(), heights.begin() + n);
    hmax = *std::max_element(heights.begin(), heights.begin() + n);
  }
  // Levels grow upwards from the lowest height to the ground level. Depths grow downwards, so
  // bottom is then the greatest depth and larger than top.
  const double bottom = levels ? hmin : hmax;
  const double top = levels ? current.GroundLevel * u.LengthToDisplay : 0.0;
  PgUnits(x1, bottom, x2, top);
  // A range with equal ends is shown as 0 to 1, as the chart layer does.
  const bool flatX = x1 == x2;
  const bool flatY = bottom == top;
  const PlotFrame frame{ax1,
                        0.075f,
                        ax2,
                        0.95f,
                        flatX ? 0.0 : x1,
                        flatY ? 0.0 : bottom,
                        flatX ? 1.0 : x2,
                        flatY ? 1.0 : top};

  std::vector<float> xs(values.begin(), values.begin() + n);
  // Works on the copy, as the caller's values must stay unscaled. Missing points keep their exact
  // marker value, otherwise the chart layer would no longer recognise them.
  if (scale != 1.0)
    for (float& v : xs)
      if (v != kCptMissingValue) v = static_cast<float>(v * scale);

  // 4. Zone colouring under everything else, solid without outlines.
  IGrFillPattern(-4);
  if (code == kCptIc) {
    // Bands fill the whole measured height, whereas the zone bars below reach from zero to their
    // own value.
    for (const CptBand& b : CptIcBands(static_cast<float>(x1), static_cast<float>(x2)))
      FillInPlot(frame, b.From, hmin, b.To, hmax, b.Colour);
  } else if (code == kCptZone && n >= 1) {
    for (const CptZoneBar& bar : CptZoneBars(xs, heights.first(n)))
      FillInPlot(frame, 0.0, bar.A, bar.Value, bar.B, bar.Colour);
  }
  IGrFillPattern(0);
  IGrLineWidth(1);

  // 6. Titles.
  UseRgb(kNavy);
  IGrTextAngle(0.0);
  if (p == 3) {
    WGrTextFont(kArial, kBold, 0.0081675, 0.0283375);
    const int s = std::clamp(current.CurrentSounding, 1, kMaxCptSoundings);
    PgTitle(1, Utf8ToCp1252(store.CptSoundings(s).FileName.Trimmed()), "C", 0.5);
  }
  WGrTextFont(kArial, kBold, 0.006534, 0.02267);
  const std::string xTitle = CptPanelXTitle(code, maximum, u);
  if (!xTitle.empty()) PgTitle(2, Utf8ToCp1252(xTitle), "C", 0.5);
  // The panels share the same heights, so the first one carries the height title for all.
  if (p == 1) PgTitle(3, Utf8ToCp1252(CptPanelYTitle(current.PlotLevels, u)), "C9", 0.5);

  // 7. Frame and axes.
  WGrTextFont(kArial, 0, 0.0062073, 0.0215365);
  UseRgb(kBlack);
  PgFrame();
  PgCrossing(1, bottom);
  if (code == kCptPermeability) {
    PgAxisScale(1, "LOG");
    // An empty list with count 0 sets no ticks of our own.
    PgUserTicks(1, std::span<const double>(), 0);
  } else if (KitTicks(code)) {
    PgAxisScale(1, "LIN");
    PgUserTicks(1, std::span<const double>(), 0);
  } else {
    PgAxisScale(1, "LIN");
    std::array<double, 6> t{};
    for (int k = 0; k < 6; ++k) t[k] = ticks[k] * scale;
    PgUserTicks(1, std::span<const double>(t), 6);
  }
  PgDecimals(1, -1);
  PgDrawAxis(1, "NT");
  PgGridLines(1, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgAxisScale(2, "LIN");
  PgCrossing(2, x1);
  PgUserTicks(2, std::span<const double>(), 0);
  PgDecimals(2, 0);
  PgDrawAxis(2, "NT");
  PgGridLines(2, kGridGrey, 1, 4);

  // 8-9. The curve (SBTn has only its bars), then the frame again.
  if (code != kCptZone && n > 0) {
    PgDrawSet(1);
    PgNextSet(std::span<const float>(xs), heights.first(n), n);
  }
  UseRgb(kBlack);
  IGrLineWidth(1);
  PgFrame();

  // 10. Groundwater line and its triangle on the pore-pressure and stress panels.
  if (code == kCptU0 || code == kCptSigmaVEff) {
    // With the ground at 10 and groundwater 3 deep, the line stands at level 7, or at depth 3 when
    // depths are plotted.
    const double yw = levels ? (current.GroundLevel - current.GroundwaterDepth) * u.LengthToDisplay
                             : current.GroundwaterDepth * u.LengthToDisplay;
    UseRgb(kWaterBlue);
    IGrLineWidth(1);
    IGrLineType(3);
    LineInPlot(frame, x1, yw, x2, yw);
    IGrLineType(0);
    const double w = x2 - x1;
    const double h = top - bottom;
    // Three quarters of the way across: 75 on an axis from 0 to 100.
    const double xm = ((x1 + x2) / 2.0 + x2) / 2.0;
    // One per cent of the height towards the top in both modes. For depths h is negative, so with
    // 20 at the bottom a line at 3 gives 2.8, which is still above it.
    const double yu = yw + 0.01 * h;
    LineInPlot(frame, xm, yw, xm - 0.05 * w, yu);
    LineInPlot(frame, xm - 0.05 * w, yu, xm + 0.05 * w, yu);
    LineInPlot(frame, xm + 0.05 * w, yu, xm, yw);
  }

  // 11. Back to the state the panel found.
  PgMissingValue(kCptMissingValue, 0);
  IGrLineType(0);
  IGrLineWidth(1);
  UseRgb(kBlack);
}

void DrawCptPanelsHere(const CptPanelSources& src) {
  const std::vector<float> heights = CptPlotHeights(src.Working, src.Store.CurrentCpt, src.Units);
  for (int p = 1; p <= kCptPlotPanelCount; ++p) {
    const std::vector<float> values =
        CptPanelValues(src.Store.CptPlot, p, src.Working, src.Store.CurrentCpt, src.Units);
    DrawCptPanel(src, values, heights, src.Store.CptPlot.Panels(p), p);
  }
}

}  // namespace quelmar
