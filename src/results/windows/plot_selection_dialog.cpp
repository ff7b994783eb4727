/*
 * Runs the dialog for the number of charts, their quantities and the line style of each load case.
 * FillPlotSelectionDialog copies the chart settings and the style table into the controls.
 * Thickness, line type and colour go into the store as soon as they change, under the load case
 * that ChosenLoadCase reads from the list. OK applies the dialog as a whole, hides it and redraws
 * the output window's plot.
 */
#include "results/windows/plot_selection_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/plot_dialog_applies.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/output_window_texts.h"
#include "results/windows/output_window.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;

// The load case chosen in list 1650.
int ChosenLoadCase(DialogContext& ctx) {
  int lc = 1;
  WDialogSelect(kPlotSelectionDialog);
  WDialogGetMenu(kPlotLoadCaseList, lc);
  // The inner clamp keeps the upper bound at 1 or more, as std::clamp requires. With three load
  // cases a 5 becomes 3; with none the result is 1.
  return std::clamp(lc, 1, std::clamp(ctx.Store.LoadCases.Count, 1, kMaxLoadCases));
}

// Returns a reference into the style table, so assigning to the result changes the model.
int& LineTypeEntry(DialogContext& ctx) {
  return ctx.Store.LineStyles.LineType(ChosenLoadCase(ctx));
}

DialogOutcome Open(DialogContext& ctx, int) {
  // Filling comes first because it also loads the dialog that is shown below.
  FillPlotSelectionDialog(ctx);
  WDialogSelect(kPlotSelectionDialog);
  WDialogShow(3);
  return DialogOutcome::Done();
}

DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  // The three lists only pass values between controls and settings. The thickness and line type
  // cases write to the model, so they return kRefreshModelChanged; neither redraws the plot
  // itself.
  switch (msg.value2) {
    case kPlotChartList: FillPlotItemList(chart); break;
    case kPlotQuantityList: ApplyPlotItemSelection(chart); break;
    case kPlotLoadCaseList: ShowLoadCaseLineStyle(ctx.Store.LineStyles); break;
    case kPlotThicknessSpin: {
      int thickness = 1;
      WDialogSelect(kPlotSelectionDialog);
      WDialogGetInteger(kPlotThicknessSpin, thickness);
      // A thickness below 1 is stored as 1, so the line keeps a width.
      ctx.Store.LineStyles.Thickness(ChosenLoadCase(ctx)) = std::max(thickness, 1);
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    case kPlotLineTypeCombo: {
      int item = 1;
      WDialogSelect(kPlotSelectionDialog);
      WDialogGetMenu(kPlotLineTypeCombo, item);
      LineTypeEntry(ctx) = LineTypeFromComboItem(item, LineTypeEntry(ctx));
      return DialogOutcome::Done(kRefreshModelChanged);
    }
    default: return DialogOutcome::NotHandled();
  }
  return DialogOutcome::Done();
}

// "Color": the chosen load case's colour, stored and drawn at once.
DialogOutcome ChooseColour(DialogContext& ctx) {
  int& colour = ctx.Store.LineStyles.Colour(ChosenLoadCase(ctx));
  // The chooser works on a copy, so the stored colour is untouched when the choice is not
  // confirmed.
  int rgb = colour;
  WSelectColour(rgb, "Select Plot colour");
  if (WInfoDialog(15) != 1) return DialogOutcome::Done();
  colour = rgb;
  WDialogSelect(kPlotSelectionDialog);
  WDialogColour(kPlotColourLabel, rgb, rgb);
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

// OK and the close box store the settings, close the dialog and redraw.
DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value1 == kPlotColourButton) return ChooseColour(ctx);
  if (msg.value1 == kCloseBox) return CloseBox(ctx, msg, Button);
  if (msg.value1 != kPlotOkButton) return DialogOutcome::NotHandled();
  // The settings are stored before the redraw, which reads them.
  ApplyPlotSelectionDialog(ResultChart(ctx.Settings), ctx.Store);
  WDialogSelect(kPlotSelectionDialog);
  WDialogHide();
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done();
}

}  // namespace

void FillPlotSelectionDialog(DialogContext& ctx) {
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  const LoadCaseLineStyleTable& styles = ctx.Store.LineStyles;
  const int count = std::clamp(ctx.Store.LoadCases.Count, 0, kMaxLoadCases);
  const int charts = std::clamp(chart.ChartCount, 1, kMaxChartCount);
  // The list opens on the tabulated load case and shows its style, so that
  // OK without a change keeps the table as it is.
  HoldTabulatedLoadCase(chart, count);
  const int s = chart.TabulatedLoadCase;
  WDialogLoad(kPlotSelectionDialog);
  WDialogSelect(kPlotSelectionDialog);
  const std::vector<std::string> types = {"-----------  Solid Line", "- - - - - -  Dash Line"};
  // Stored line types are 0 and 1, combo items 1 and 2: a dashed line, type 1, selects item 2.
  // Other stored values are drawn into that range first.
  WDialogPutMenu(kPlotLineTypeCombo, types, 2, std::clamp(styles.LineType(s), 0, 1) + 1);
  WDialogColour(kPlotColourLabel, styles.Colour(s), styles.Colour(s));
  WDialogPutInteger(kPlotThicknessSpin, styles.Thickness(s));
  WDialogPutInteger(kPlotChartCountSpin, charts);
  std::vector<std::string> cases;
  for (int n = 1; n <= count; ++n) cases.push_back("Load Case " + std::to_string(n));
  // An empty list gets selection 0, since there is no line to mark.
  WDialogPutMenu(kPlotLoadCaseList, cases, count, count > 0 ? s : 0);
  std::vector<std::string> chartItems;
  for (int n = 1; n <= charts; ++n) chartItems.push_back("Chart " + std::to_string(n));
  // The current chart may lie beyond a reduced chart count: chart 3 with two charts opens on chart
  // 2.
  const int current = std::clamp(chart.CurrentChart, 1, charts);
  WDialogPutMenu(kPlotChartList, chartItems, charts, current);
  std::vector<std::string> quantities;
  // Items without a parent are headings and are skipped, so a line's position in the list equals
  // its quantity number. The number of child items has to match kResultTreeChildren, which is
  // passed as the count.
  for (const ResultTreeItem& item : ResultTreeItems())
    if (item.Parent != 0) quantities.push_back(item.Text);
  WDialogPutMenu(kPlotQuantityList, quantities, kResultTreeChildren,
                 std::clamp(chart.Quantity(current), 1, kResultTreeChildren));
}

const DialogModule& PlotSelectionDialog() {
  static const DialogModule module{
      .Dialog = kPlotSelectionDialog,
      .Name = "Plot Selection",
      .Controls = {kPlotChartList, kPlotQuantityList, kPlotLoadCaseList, kPlotLineTypeCombo,
                   kPlotColourLabel, kPlotThicknessSpin, kPlotChartCountSpin, kPlotOkButton,
                   kPlotColourButton},
      .Open = Open,
      .Button = Button,
      .Field = Field,
  };
  return module;
}

}  // namespace quelmar
