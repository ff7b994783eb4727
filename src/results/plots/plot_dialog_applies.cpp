/*
 * Moves plot settings between dialog controls and the stored chart, line-style and axis-level
 * settings. The fill and show functions write stored settings into controls; the apply functions
 * read controls back, the two larger ones by filling a read-back record that ApplyPlotSelection or
 * ApplyPlotStyle turns into settings. Every entry point selects a dialog before touching its
 * controls, because the control calls carry only a control id and both dialogs use the same ids
 * for the line-type combo and the thickness spin.
 */
#include "results/plots/plot_dialog_applies.h"

#include <string>
#include <vector>

#include "kit/gui/dialogs.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/result_plot_ids.h"

namespace quelmar {
namespace {

std::vector<std::string> QuantityItems() {
  std::vector<std::string> items;
  for (int q = 1; q <= kResultQuantityCodes; ++q) items.emplace_back(ResultQuantityListText(q));
  return items;
}

// Static because a reference is returned. The order must agree with the item numbers
// LineTypeComboItem gives.
const std::vector<std::string>& LineTypeItems() {
  static const std::vector<std::string> items = {"-----------  Solid Line",
                                                 "- - - - - -  Dash Line"};
  return items;
}

int Selected(int control) {
  int sel = 0;
  WDialogGetMenu(control, sel);
  return sel;
}

}  // namespace

void FillPlotItemList(const ResultChartSettings& chart) {
  WDialogSelect(kPlotSelectionDialog);
  const int c = Selected(kPlotChartList);
  // With no chart chosen the list shows chart 1's quantity, whereas ApplyPlotItemSelection then
  // changes nothing.
  WDialogPutMenu(kPlotQuantityList, QuantityItems(), kResultQuantityCodes,
                 chart.Quantity(c >= 1 ? c : 1));
}

void ApplyPlotItemSelection(ResultChartSettings& chart) {
  WDialogSelect(kPlotSelectionDialog);
  const int c = Selected(kPlotChartList);
  const int q = Selected(kPlotQuantityList);
  // Selections count from 1 and ChartQuantity from 0: item 5 for chart 2 is stored in
  // ChartQuantity[1].
  if (c >= 1 && c <= kChartSlots && q >= 1 && q <= kResultQuantityCodes)
    chart.ChartQuantity[c - 1] = q;
}

void ShowLoadCaseLineStyle(const LoadCaseLineStyleTable& styles) {
  WDialogSelect(kPlotSelectionDialog);
  const int k = Selected(kPlotLoadCaseList);
  // The bound is kMaxLoadCases, not the current load case count. Without a valid choice the
  // controls keep what they show.
  if (k < 1 || k > kMaxLoadCases) return;
  WDialogPutMenu(kPlotLineTypeCombo, LineTypeItems(), 2, LineTypeComboItem(styles.LineType(k)));
  WDialogColour(kPlotColourLabel, styles.Colour(k), styles.Colour(k));
  WDialogPutInteger(kPlotThicknessSpin, styles.Thickness(k));
}

void ApplyPlotSelectionDialog(ResultChartSettings& chart, ModelStore& store) {
  WDialogSelect(kPlotSelectionDialog);
  PlotSelectionReadBack read;
  read.Chart = Selected(kPlotChartList);
  read.LoadCase = Selected(kPlotLoadCaseList);
  read.LineTypeItem = Selected(kPlotLineTypeCombo);
  WDialogGetInteger(kPlotThicknessSpin, read.Thickness);
  WDialogGetInteger(kPlotChartCountSpin, read.ChartCount);
  ApplyPlotSelection(read, store.LoadCases.Count, chart, store.LineStyles);
}

void ApplyPlotStyleDialog(int chart, const ResultChartSettings& chartSettings,
                          PlotStyleSettings& style, ModelStore& store) {
  WDialogSelect(kResultLoadCaseListPane);
  // Read before the style dialog is selected, since this list belongs to another pane.
  const int k = Selected(kResultLoadCaseList);
  WDialogLoad(kPlotStyleDialog);
  WDialogSelect(kPlotStyleDialog);
  PlotStyleReadBack read;
  read.LineTypeItem = Selected(kPlotLineTypeCombo);
  WDialogGetInteger(kPlotThicknessSpin, read.Thickness);
  WDialogGetDouble(kPlotStyleMinField, read.Minimum);
  WDialogGetDouble(kPlotStyleMaxField, read.Maximum);
  WDialogGetDouble(kPlotStyleIncrementField, read.Increment);
  ApplyPlotStyle(read, chart, k, chartSettings, style, store.AxisLevels);
}

}  // namespace quelmar
