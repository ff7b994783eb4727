// The read-back of "Plot Selection" (267) and "Plot Style" (239) with their
// templates: a table of OK presses, the item list of a chart, the line
// style shown for a load case, and the levels the style dialog stores.
#include <string>
#include <vector>

#include "plots_test_support.h"
#include "results/plots/core/result_quantity.h"
#include "results/plots/plot_dialog_applies.h"
#include "results/plots/result_plot_ids.h"

namespace quelmar::testing {
namespace {

// Checks what the plot dialogs' OK and fill routines exchange between dialog fields and the model.
// Each test writes fields by hand, calls one or more routines, then reads back the chart settings,
// the store's line styles and axis levels, or the fields themselves. Field reads and writes go to
// the currently selected dialog, so selecting or loading the right one comes first.
std::vector<std::string> Numbered(const std::string& head, int n) {
  std::vector<std::string> items;
  for (int k = 1; k <= n; ++k) items.push_back(head + std::to_string(k));
  return items;
}

const std::vector<std::string> kLineTypes = {"-----------  Solid Line", "- - - - - -  Dash Line"};

class PlotDialogsTest : public PlotsTest {
 protected:
  void SetUp() override {
    PlotsTest::SetUp();
    WDialogLoad(kPlotSelectionDialog);
  }
  // Selects the dialog before any field is written, because the plot style dialog uses the same
  // line type and thickness field ids.
  void Fill(int chartSel, int caseSel, int item, int thickness, int count) {
    WDialogSelect(kPlotSelectionDialog);
    WDialogPutMenu(kPlotChartList, Numbered("Chart ", 3), 3, chartSel);
    WDialogPutMenu(kPlotLoadCaseList, Numbered("Load Case ", 6), 6, caseSel);
    WDialogPutMenu(kPlotLineTypeCombo, kLineTypes, 2, item);
    WDialogPutInteger(kPlotThicknessSpin, thickness);
    WDialogPutInteger(kPlotChartCountSpin, count);
  }
  std::unique_ptr<ModelStore> store = SixCaseProject();
  ResultChartSettings chart;
};

TEST_F(PlotDialogsTest, OkStoresTheDialogsChoices) {
  struct Case {
    int chartSel, caseSel, item, thickness, count;
    // Set before OK because the result depends on it: item 2 turns a stored 0 into 1 but leaves a
    // stored 6 alone.
    int storedType;  // the load case's line type before
    int current, type;
  };
  const std::vector<Case> cases = {
      {3, 4, 1, 3, 2, 1, 2, 0},  // fewer charts pull the current one back
      {1, 5, 2, 4, 3, 6, 1, 6},  // type 6 shows as "Dash" and stays
      {2, 2, 2, 1, 1, 0, 1, 1},
  };
  // The rows share one store and chart, but each uses its own load case, so no row sees a line
  // style left by another.
  for (const Case& c : cases) {
    store->LineStyles.LineType(c.caseSel) = c.storedType;
    Fill(c.chartSel, c.caseSel, c.item, c.thickness, c.count);
    ApplyPlotSelectionDialog(chart, *store);
    EXPECT_EQ(chart.CurrentChart, c.current);
    EXPECT_EQ(chart.ChartCount, c.count);
    EXPECT_EQ(chart.TabulatedLoadCase, c.caseSel);
    EXPECT_EQ(store->LineStyles.LineType(c.caseSel), c.type);
    EXPECT_EQ(store->LineStyles.Thickness(c.caseSel), c.thickness);
  }
}

TEST_F(PlotDialogsTest, ItemListAndLineStyleFollowTheirLists) {
  // Entries count from zero while charts count from one, so chart 2 selects entry [1], quantity 4.
  chart.ChartQuantity = {1, 4, 7, 5, 1};
  Fill(2, 5, 1, 2, 3);
  FillPlotItemList(chart);
  EXPECT_EQ(KitTest::MenuItems(kPlotSelectionDialog, kPlotQuantityList).size(), 11u);
  WDialogSelect(kPlotSelectionDialog);
  int q = 0;
  WDialogGetMenu(kPlotQuantityList, q);
  EXPECT_EQ(q, 4);
  WDialogPutMenu(kPlotQuantityList, Numbered("q", 11), 11, 9);
  ApplyPlotItemSelection(chart);
  EXPECT_EQ(chart.ChartQuantity[1], 9);

  // The combo has only two items, so type 3 must show as item 2, the dash.
  store->LineStyles.LineType(5) = 3;
  store->LineStyles.Thickness(5) = 7;
  ShowLoadCaseLineStyle(store->LineStyles);
  WDialogSelect(kPlotSelectionDialog);
  int item = 0, thickness = 0;
  WDialogGetMenu(kPlotLineTypeCombo, item);
  WDialogGetInteger(kPlotThicknessSpin, thickness);
  EXPECT_EQ(item, 2);
  EXPECT_EQ(thickness, 7);
}

TEST_F(PlotDialogsTest, PlotStyleStoresLevelsForTheListsLoadCase) {
  WDialogLoad(kResultLoadCaseListPane);
  // Only load case 3 is flagged, which makes it the first index of the axis levels checked below.
  WDialogPutMenu(kResultLoadCaseList, Numbered("Load Case ", 6), 6,
                 std::vector<int>{0, 0, 1, 0, 0, 0});
  WDialogLoad(kPlotStyleDialog);
  WDialogPutMenu(kPlotLineTypeCombo, kLineTypes, 2, 2);
  WDialogPutInteger(kPlotThicknessSpin, 3);
  WDialogPutDouble(kPlotStyleMinField, -5.0);
  WDialogPutDouble(kPlotStyleMaxField, 100.0);
  WDialogPutDouble(kPlotStyleIncrementField, 2.5);
  chart.ChartQuantity = {1, 3, 4, 5, 1};
  PlotStyleSettings style;
  ApplyPlotStyleDialog(2, chart, style, *store);
  EXPECT_EQ(style.LineType[1], 7);
  EXPECT_EQ(style.Thickness[1], 3);
  EXPECT_DOUBLE_EQ(store->AxisLevels(3)(3, 1), -5.0);
  // Chart 2 holds quantity 3, the second index. Level 7 is six increments above the minimum, -5 +
  // 6 x 2.5 = 10, so the maximum of 100 does not stretch the levels.
  EXPECT_DOUBLE_EQ(store->AxisLevels(3)(3, 7), 10.0);
}

}  // namespace
}  // namespace quelmar::testing
