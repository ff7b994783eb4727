/*
 * Draws a row of result charts against depth, one curve per load case, and fills the result grid
 * for the tabulated load case. The window and copy versions take the load cases chosen in the list
 * and share DrawResultsPlotOf; the report version takes every load case up to kMaxLoadCases and
 * three given quantities, and draws no title block. All of them reach DrawOneChart, which extracts
 * the profiles and hands them to DrawResultProfilesVsDepth. Each also leaves the number of plotted
 * load cases in the store's PlotSelection.
 */
#include "results/plots/results_plot.h"

#include <algorithm>
#include <span>
#include <vector>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "results/plots/chart_drawing.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/depth_profile_chart.h"
#include "results/plots/result_plot_ids.h"
#include "views/core/written_numbers.h"

namespace quelmar {

using namespace plots;

namespace {

constexpr const char* kNoLoadCaseMessage =
    "At least one load case shall be selected for results plot.";

// Load cases chosen in list 1507, in number order.
std::vector<int> ChosenLoadCases(ModelStore& store) {
  const int count = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  // One flag per list row: flags 1, 0, 1 give load cases 1 and 3. The vector keeps at least one
  // element, but with no load cases the list is not read.
  std::vector<int> flags(static_cast<std::size_t>(std::max(count, 1)), 0);
  WDialogSelect(kResultLoadCaseListPane);
  if (count > 0) WDialogGetMenu(kResultLoadCaseList, std::span<int>(flags.data(), count));
  std::vector<int> chosen;
  for (int k = 1; k <= count; ++k)
    if (flags[k - 1] > 0) chosen.push_back(k);
  // Written for an empty choice too, so the count is 0 when a caller gives up.
  store.PlotSelection.PlottedCount = static_cast<int>(chosen.size());
  return chosen;
}

std::vector<int> AllLoadCases(const ModelStore& store) {
  std::vector<int> all;
  for (int k = 1; k <= std::clamp(store.LoadCases.Count, 0, kMaxLoadCases); ++k) all.push_back(k);
  return all;
}

// One chart of the row for the load cases given.
void DrawOneChart(const ResultsPlotSources& src, const std::vector<int>& loadCases, int quantity,
                  int chart, int columns) {
  const ModelStore& store = src.Store;
  // A pile has one node more than it has elements: 20 elements give 21 rows per curve.
  const int n = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  const int m = static_cast<int>(loadCases.size());
  // The curves lie one after another, n values each, with depths in the same layout: for n = 21
  // the second load case starts at index 21. ProfileChartData gets n and m to find them again.
  std::vector<float> values(static_cast<std::size_t>(n) * m), depths(values.size());
  std::vector<int> types, colours, thicknesses;
  std::vector<std::string> labels;
  const float factor = ResultsPlotFactor(quantity);
  for (int j = 0; j < m; ++j) {
    // A load case number counted from 1, while j is the curve's place in the arrays; for chosen
    // cases 1 and 3, the second curve has j = 1 and L = 3.
    const int L = loadCases[j];
    types.push_back(store.LineStyles.LineType(L));
    colours.push_back(store.LineStyles.Colour(L));
    thicknesses.push_back(store.LineStyles.Thickness(L));
    labels.push_back(LoadCaseLegendLabel(L));
    const std::span<float> v(values.data() + static_cast<std::ptrdiff_t>(j) * n, n);
    const std::span<float> dep(depths.data() + static_cast<std::ptrdiff_t>(j) * n, n);
    ExtractResultProfile(store, src.Units, v, dep, n, L, quantity);
    // Scales in place through the span, so the results land in values; depths are left alone.
    if (factor != 1.0f)
      for (float& x : v) x *= factor;
  }
  ProfileChartData data{values, depths, n, m, quantity, chart, types, colours, thicknesses, labels};
  ProfileChartFrame frame{columns, src.Chart.TabulatedLoadCase, src.Chart.ResultPlotTextScale};
  DrawResultProfilesVsDepth(data, frame, store, src.Units);
}

// The title block's lines end at the picture's margin on the right.
constexpr double kTitleBlockRight = 0.975;

// Coordinates are fractions of the current area, so the caller must have the whole picture set as
// area with units 0 to 1.
void DrawTitleBlock(const ResultsPlotSources& src, double regularW, double regularH, double boldW,
                    double boldH) {
  Arial(0, regularW, regularH);
  TextEndingBy(0.025, 0.975, ResultsPlotHeadLine(src.ProgramName, src.ProgramVersion),
               kTitleBlockRight);
  TextEndingBy(0.025, 0.015, src.ProjectPath, kTitleBlockRight, 0);
  Arial(1, boldW, boldH);
  TextEndingBy(0.025, 0.925, ResultsPlotTitle(src.Store), kTitleBlockRight);
}

}  // namespace

void DrawResultsPlotOf(ResultsPlotSources& src, const std::vector<int>& loadCases,
                       bool fixedTitles) {
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  UseRgb(kBlack);
  IGrFillPattern(0);
  IGrSetting(3, 3);
  const double s = src.Chart.ResultPlotTextScale;
  // The fixed sizes are those a text scale of 10 would give. They free only the title block from
  // ResultPlotTextScale; DrawOneChart still passes that scale to the charts.
  if (fixedTitles)
    DrawTitleBlock(src, 0.0064998376, 0.022499997, 0.008233127, 0.020860415);
  else
    DrawTitleBlock(src, 0.00064998376 * s, 0.0022499997 * s, 0.00082331273 * s, 0.0020860415 * s);
  // Narrowed only after the title block is drawn. The charts stay between the project path at
  // 0.015 and the title at 0.925.
  IGrArea(0.025, 0.05, 0.975, 0.915);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  const int count = std::clamp(src.Chart.ChartCount, 1, kMaxChartCount);
  for (int c = 1; c <= count; ++c) DrawOneChart(src, loadCases, src.Chart.Quantity(c), c, count);
}

void FillResultGrid(const ModelStore& store, const UnitTable& units, int tabulatedLoadCase) {
  // The same row count as in DrawOneChart, so the grid has a row for each node of a curve.
  const int n = std::clamp(store.Options.PileElementCount + 1, 1, kMaxNodes);
  WDialogSelect(kResultGridPane);
  const std::vector<int> types(kResultGridColumns, 3), widths(kResultGridColumns, 60);
  WGridColumns(kResultGrid, kResultGridColumns, types, widths);
  WGridRows(kResultGrid, n);
  WGridColourLines(kResultGrid, KitRgb(211, 211, 211));
  WGridLabelColumn(kResultGrid, 0, ResultGridCornerHeading(tabulatedLoadCase));
  const auto headings = ResultGridHeadings(units);
  for (int c = 1; c <= kResultGridColumns; ++c)
    WGridLabelColumn(kResultGrid, c, KitText(headings[c - 1]));
  const auto& formats = ResultGridFormats();
  for (int r = 1; r <= n; ++r) {
    WGridColourRow(kResultGrid, r, -1, r % 2 == 1 ? KitRgb(196, 225, 255) : KitRgb(255, 234, 223));
    // Grid rows count from 1, nodes from 0: row 1 shows node 0.
    const auto row = ResultGridRow(store, units, tabulatedLoadCase, r - 1);
    // The same format goes to the sign check and to the cell, because whether a value is written
    // as zero depends on its decimals: with four, -0.00001 should read 0.0000, not -0.0000.
    for (int c = 1; c <= kResultGridColumns; ++c)
      WGridPutCellDouble(kResultGrid, c, r, UnsignedIfWrittenZero(row[c - 1], formats[c - 1]),
                         formats[c - 1]);
  }
}

bool DrawResultsPlot(ResultsPlotSources& src) {
  // Comes first because both the chart frames and the grid use TabulatedLoadCase.
  HoldTabulatedLoadCase(src.Chart, src.Store.LoadCases.Count);
  const std::vector<int> loadCases = ChosenLoadCases(src.Store);
  // Leaves before any drawing call, so the previous picture and grid stay as they were.
  if (loadCases.empty()) {
    WMessageBox(kMessageOk, kMessageInformation, 1, kNoLoadCaseMessage, "Quelmar");
    return false;
  }
  // ChosenLoadCases has selected the list's pane, so the plot pane must be selected again before
  // its picture.
  WDialogSelect(kResultPlotPane);
  IGrSelect(3, kResultPlotPicture);
  DrawResultsPlotOf(src, loadCases, false);
  FillResultGrid(src.Store, src.Units, src.Chart.TabulatedLoadCase);
  return true;
}

// Draws into whatever target the caller has current, with the fixed title sizes. An empty choice
// gives false without a message, and the grid is not refilled.
bool CopyResultsPlot(ResultsPlotSources& src) {
  HoldTabulatedLoadCase(src.Chart, src.Store.LoadCases.Count);
  const std::vector<int> loadCases = ChosenLoadCases(src.Store);
  if (loadCases.empty()) return false;
  DrawResultsPlotOf(src, loadCases, true);
  return true;
}

void DrawReportResultsPlot(ResultsPlotSources& src, const std::array<int, 3>& quantities) {
  const std::vector<int> loadCases = AllLoadCases(src.Store);
  src.Store.PlotSelection.PlottedCount = static_cast<int>(loadCases.size());
  if (loadCases.empty()) {
    WMessageBox(kMessageOk, kMessageInformation, 1, kNoLoadCaseMessage, "Quelmar");
    return;
  }
  // Set before the clear, so that the clear works on this part of the page.
  IGrArea(0.1, 0.1, 0.95, 0.95);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  IGrClearColour(kWhite);
  IGrAreaClear();
  UseRgb(kBlack);
  IGrFillPattern(0);
  for (int c = 1; c <= 3; ++c) {
    // Set again for each chart, so that each starts from the same area whatever the one before
    // left behind.
    IGrArea(0.1, 0.1, 0.95, 0.95);
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    DrawOneChart(src, loadCases, quantities[c - 1], c, 3);
  }
  // The report draws its title box on the whole page next.
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
}

}  // namespace quelmar
