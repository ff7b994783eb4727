#include "results/plots/multiple_load_case_plot.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/presentation_graphics.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/result_plot_ids.h"

namespace quelmar {

using namespace plots;

namespace {

struct MarkBox {
  double x1, y1, x2, y2;
  bool Meets(const MarkBox& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

// A min or max mark written from its point, as the design places it, moved
// only as far as it must to stay inside the plot frame (a head or tip
// extreme would cover the title or the axis numbers) and off the marks
// already written.
void WriteExtremeMark(float value, float depth, const std::string& text,
                      std::vector<MarkBox>& written) {
  double x, y, length, height, left, bottom, right, top;
  PgToArea(value, depth, x, y);
  IGrTextExtent(text, length, height);
  PgCorner(1, left, bottom);
  PgCorner(3, right, top);
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(bottom, top);
  const double pad = 0.15 * height;  // clear of the frame's line
  x = std::clamp(x, left + pad, std::max(left + pad, right - pad - length));
  y = std::clamp(y, bottom + pad + 0.5 * height, std::max(bottom, top - pad - 0.5 * height));
  // Off another mark: into the plot, away from the nearer edge.
  const bool down = y > 0.5 * (bottom + top);
  for (std::size_t tries = 0; tries <= written.size(); ++tries) {
    MarkBox box{x, y - 0.5 * height, x + length, y + 0.5 * height};
    const auto other = std::find_if(written.begin(), written.end(),
                                    [&](const MarkBox& b) { return box.Meets(b); });
    if (other == written.end()) break;
    y = down ? other->y1 - pad - 0.5 * height : other->y2 + pad + 0.5 * height;
  }
  written.push_back({x, y - 0.5 * height, x + length, y + 0.5 * height});
  IGrText(x, y, text);
}

}  // namespace

void DrawMultipleLoadCaseChart(const MultipleLoadCaseCurveSet& set, int quantity,
                               const ResultAxisLevelTable& levels, int unitSystem,
                               int showMinMaxLocation) {
  const int count = static_cast<int>(set.Curves.size());
  const int n = set.Rows;
  if (count < 1 || n < 1) return;
  GraphicsSetting3 setting(3);
  float dmax = 0.0f;
  for (const MultipleLoadCaseCurve& c : set.Curves)
    for (float d : c.Depths) dmax = std::max(dmax, d);
  PgNewPlot(kPgLines, count, n, 0, 1);
  PgMissingValue(kMissing, 1);
  for (int i = 1; i <= count; ++i) {
    const MultipleLoadCaseCurve& c = set.Curves[i - 1];
    PgDataStyle(i, c.LineType, 0, 0, c.Colour, c.Colour, c.Thickness > 0 ? c.Thickness : 0);
  }
  const std::array<float, 7> l = MultipleChartLevels(levels, quantity, unitSystem);
  PgArea(0.10, 0.075, 0.65, 0.95);
  PgKeyArea(0.65, 0.075, 0.995, 0.975);
  PgUnits(l[0], dmax, l[6], 0.0);

  WGrTextFont(kFontArial, 1, 0.018333, 0.050417);
  UseRgb(kBlack);
  PgTitle(1, MultipleChartTitle(set.Minimum, set.Maximum), "C", 0.5);
  PgTitle(2, KitText(MultipleChartValueTitle(quantity, unitSystem)), "C", kCentred);
  PgTitle(3, DepthAxisTitle(unitSystem), "C9", kCentred);
  WGrTextFont(kFontArial, 0, 0.018333, 0.050417);

  PgAxisScale(1, "LIN");
  PgAxisScale(2, "LIN");
  PgFrame();
  PgCrossing(1, dmax);
  PgUserTicks(1, std::span<const float>(l), 7);
  PgDecimals(1, -1);
  PgDrawAxis(1, "NT");
  PgGridLines(1, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgCrossing(2, l[0]);
  PgDecimals(2, -1);
  PgDrawAxis(2, "NT");
  PgGridLines(2, kGridGrey, 1, 4);
  UseRgb(kBlack);
  PgFrame();

  std::vector<MarkBox> written;
  for (int i = 1; i <= count; ++i) {
    const MultipleLoadCaseCurve& c = set.Curves[i - 1];
    const int m = std::min(c.PointCount, n);
    if (m < 1) continue;
    const std::vector<float> xs = ClipToLevels(c.Values, m, l[0], l[6]);
    PgDrawSet(i);
    PgNextSet(std::span<const float>(xs), std::span<const float>(c.Depths).first(m), m);
    if (showMinMaxLocation != 1) continue;
    const auto marks = CurveExtremes(c.Values, m, l[0], l[6]);
    if (!marks) continue;
    UseRgb(kPureBlue);
    for (int at : {marks->MaxIndex, marks->MinIndex})
      WriteExtremeMark(c.Values[at], c.Depths[at], ExtremeMarkText(c.Values[at]), written);
    UseRgb(kBlack);
  }

  // The key: one row per set down the key area, rows a measured label
  // height apart where they fit, the first a line below the title's band.
  double length = 0.0, height = 0.0;
  IGrTextExtent("Load Case 0", length, height);
  const double room = (0.975 - 0.075) / std::max(count, 1);
  const double step = std::min(std::max(0.04, 1.1 * height), room);
  const double first = std::max(0.95 - height, 0.075 + (count - 1) * step);
  for (int i = 1; i <= count; ++i)
    PgLegendEntry(i, 0.67, std::min(0.95, first) - (i - 1) * step, set.Curves[i - 1].Label);
  PgMissingValue(kMissing, 0);
}

namespace {

// Steps 1 to 10 of both routines: the rows, the flags and the curve set.
MultipleLoadCaseCurveSet CurvesFromDialog(MultipleLoadCaseSources& src, int& quantity) {
  WDialogLoad(kMultipleLoadCaseDialog);
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogTitle(2016);
  ModelStore& store = src.Store;
  const int n = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  std::vector<MultipleLoadCaseRow> rows(static_cast<std::size_t>(n));
  for (int r = 1; r <= n; ++r) {
    std::string label;
    WGridGetCellString(kMultipleLoadCaseGrid, 1, r, label);
    rows[r - 1].Label = label.substr(0, std::min<std::size_t>(label.size(), 35));
  }
  quantity = 1;
  WDialogGetMenu(kMultipleQuantityCombo, quantity);
  for (int r = 1; r <= n; ++r) {
    int on = 0;
    WGridGetCellCheckBox(kMultipleLoadCaseGrid, 2, r, on);
    rows[r - 1].Ticked = on;
    store.PlotSelection.Selected(r) = on;
  }
  return BuildMultipleLoadCaseCurves(store, src.Units, rows, quantity, src.User);
}

void PutExtremes(const MultipleLoadCaseCurveSet& set) {
  WDialogSelect(kMultipleLoadCaseDialog);
  WDialogPutDouble(kMultipleMinField, static_cast<double>(set.Minimum));
  WDialogPutDouble(kMultipleMaxField, static_cast<double>(set.Maximum));
}

}  // namespace

bool DrawMultipleLoadCasePlot(MultipleLoadCaseSources& src) {
  int quantity = 1;
  const MultipleLoadCaseCurveSet set = CurvesFromDialog(src, quantity);
  if (set.BaseCurves < 1) {
    WMessageBox(kMessageOk, kMessageInformation, 1,
                "No load case has been selected for the plot. Please select at least one load case "
                "to continue.",
                "Warning");
    return false;
  }
  IGrSelect(3, kMultiplePicture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  DrawMultipleLoadCaseChart(set, quantity, src.Store.AxisLevels, src.Store.Options.UnitSystem,
                            src.ShowMinMaxLocation);
  PutExtremes(set);
  return true;
}

bool CopyMultipleLoadCasePlot(MultipleLoadCaseSources& src) {
  int quantity = 1;
  const MultipleLoadCaseCurveSet set = CurvesFromDialog(src, quantity);
  if (set.BaseCurves < 1) return false;
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  DrawMultipleLoadCaseChart(set, quantity, src.Store.AxisLevels, src.Store.Options.UnitSystem,
                            src.ShowMinMaxLocation);
  PutExtremes(set);
  return true;
}

}  // namespace quelmar
