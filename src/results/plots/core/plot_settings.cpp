/*
 * Writes the read-back of the plot dialogs into the settings records and puts a few of those
 * settings back to their starting values. The apply functions bring chart numbers into range
 * before they index or store anything, and skip the part of a read-back whose load case or
 * quantity is out of range. The combo mapping runs both ways, so accepting a dialog unchanged
 * keeps a line type that the two-item combo cannot show.
 */
#include "results/plots/core/plot_settings.h"

#include <algorithm>
#include <span>

#include "views/core/axis_scaling.h"

namespace quelmar {

void ResetResultsPlotSettings(ProgramSettings& settings) {
  ResultChartSettings& chart = ResultChart(settings);
  chart.ChartQuantity[0] = 1;
  chart.ChartQuantity[1] = 3;
  chart.ChartQuantity[2] = 4;
  chart.ChartQuantity[3] = 5;
  PlotStyleSettings& style = PlotStyle(settings);
  style.LineType.fill(0);
  style.Thickness.fill(2);
  UserDataSeries& user = UserData(settings);
  user.Sets[0].Name = "User Data 1";
  user.Sets[1].Name = "User Data 2";
  OutputDialogLineStyle& line = OutputDialogLine(settings);
  line.OutputDialogLineColour = 0xFF0000;
  line.OutputDialogLineThickness = 3;
}

void HoldTabulatedLoadCase(ResultChartSettings& chart, int loadCaseCount) {
  // With no load cases the limit is still 1, so case 1 stays selected.
  if (chart.TabulatedLoadCase < 1 || chart.TabulatedLoadCase > std::max(loadCaseCount, 1))
    chart.TabulatedLoadCase = 1;
}

int LineTypeComboItem(int lineType) { return lineType == 0 ? 1 : 2; }

int LineTypeFromComboItem(int item, int lineType) {
  // A stored type 3 shows as item 2, so reading 2 back keeps 3; reading 1 back gives 0.
  if (item == LineTypeComboItem(lineType)) return lineType;
  return item == 1 ? 0 : (item == 2 ? 1 : lineType);
}

void ApplyPlotSelection(const PlotSelectionReadBack& read, int loadCaseCount,
                        ResultChartSettings& chart, LoadCaseLineStyleTable& styles) {
  chart.CurrentChart = std::clamp(read.Chart, 1, kMaxChartCount);
  // A load case out of range leaves the tabulated case and its styles alone, while the chart count
  // below is still taken over.
  if (read.LoadCase >= 1 && read.LoadCase <= std::min(std::max(loadCaseCount, 1), kMaxLoadCases)) {
    chart.TabulatedLoadCase = read.LoadCase;
    styles.LineType(read.LoadCase) =
        LineTypeFromComboItem(read.LineTypeItem, styles.LineType(read.LoadCase));
    if (read.Thickness >= 1) styles.Thickness(read.LoadCase) = read.Thickness;
  }
  chart.ChartCount = std::clamp(read.ChartCount, 1, kMaxChartCount);
  // Needs the new chart count: with chart 3 selected and the count lowered to 2, chart 2 becomes
  // current.
  if (chart.CurrentChart > chart.ChartCount) chart.CurrentChart = chart.ChartCount;
}

void ApplyPlotStyle(const PlotStyleReadBack& read, int chart, int loadCase,
                    const ResultChartSettings& chartSettings, PlotStyleSettings& style,
                    ResultAxisLevelTable& levels) {
  const int p = std::clamp(chart, 1, kMaxChartCount);
  if (read.LineTypeItem == 1) style.LineType[p - 1] = 0;
  if (read.LineTypeItem == 2) style.LineType[p - 1] = 7;
  style.Thickness[p - 1] = read.Thickness;
  const int q = chartSettings.Quantity(p);
  // The slot's line type and thickness are already stored here; only the levels are skipped.
  if (q < 1 || q > kResultQuantityCount || loadCase < 0 || loadCase > kMaxLoadCases) return;
  std::array<double, kAxisLevelCount> x{};
  // Minimum 0 and increment 5 give the levels 0, 5, 10 and so on to 30.
  FillArithmeticSequence(read.Minimum, read.Increment, kAxisLevelCount, std::span<double>(x));
  for (int j = 0; j < kAxisLevelCount; ++j) levels(loadCase)(q, j + 1) = x[j];
}

}  // namespace quelmar
