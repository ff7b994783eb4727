#pragma once
// The read-back of the "Plot Selection" dialog 267 and of the older "Plot
// Style" dialog 239; each selects its dialog itself.
#include "model/model_store.h"
#include "results/plots/core/plot_settings.h"

namespace quelmar {

// List 1648 changed: list 1649 shows the eleven quantities with the chosen
// chart's selected.
void FillPlotItemList(const ResultChartSettings& chart);
// List 1649 changed: the chosen chart's quantity at once.
void ApplyPlotItemSelection(ResultChartSettings& chart);
// List 1650 changed: combo 1614, label 1612 and spin 1613 show that load
// case's line style.
void ShowLoadCaseLineStyle(const LoadCaseLineStyleTable& styles);
// OK or close box of dialog 267.
void ApplyPlotSelectionDialog(ResultChartSettings& chart, ModelStore& store);
// "Apply" or close box of dialog 239 for the chart under the last right
// click (0 counts as chart 1); the levels go to the load case chosen in
// list 1507 of pane 189.
void ApplyPlotStyleDialog(int chart, const ResultChartSettings& chartSettings,
                          PlotStyleSettings& style, ModelStore& store);

}  // namespace quelmar
