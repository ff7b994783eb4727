/*
 * Stores the line style and value levels set for the chart last right-clicked. The Apply button
 * stores and leaves the dialog open, while the close box goes through StoreAndHide, which also
 * hides it and redraws the plot. Reset works on the stored levels instead of the controls.
 */
#include "results/windows/plot_style_dialog.h"

#include "kit/gui/dialogs.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/plot_dialog_applies.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/format_axis.h"
#include "results/windows/output_window.h"
#include "results/windows/plot_selection_dialog.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;

void Apply(DialogContext& ctx) {
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  ApplyPlotStyleDialog(chart.ClickedChartPanel, chart, PlotStyle(ctx.Settings), ctx.Store);
}

// The close box is the dialog's only way out, and stores.
DialogOutcome StoreAndHide(DialogContext& ctx, const WindowMessage&) {
  WDialogSelect(kPlotStyleDialog);
  WDialogHide();
  Apply(ctx);
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kPlotStyleApplyButton:
      Apply(ctx);
      // The plot selection dialog shows the same line styles, so it is refilled after the store
      // has changed.
      FillPlotSelectionDialog(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kPlotStyleResetButton: {
      const ResultChartSettings& chart = ResultChart(ctx.Settings);
      int lc = 0;
      // The load case comes from the output window's list, not from this dialog, so that pane is
      // made current for the read.
      WDialogSelect(kResultLoadCaseListPane);
      WDialogGetMenu(kResultLoadCaseList, lc);
      const bool reset =
          ResetPlotStyleLevels(ctx.Store, ctx.Units, chart.Quantity(chart.ClickedChart()), lc);
      FillPlotSelectionDialog(ctx);
      // The model counts as changed only when ResetPlotStyleLevels reports that it reset
      // something.
      return DialogOutcome::Done(reset ? kRefreshModelChanged : kRefreshNone);
    }
    case kCloseBox: return CloseBox(ctx, msg, StoreAndHide);
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

const DialogModule& PlotStyleDialog() {
  static const DialogModule module{
      .Dialog = kPlotStyleDialog,
      .Name = "Plot Style",
      .Controls = {kPlotLineTypeCombo, kPlotColourLabel, kPlotThicknessSpin, kPlotStyleMinField,
                   kPlotStyleMaxField, kPlotStyleIncrementField, kPlotStyleApplyButton,
                   kPlotStyleResetButton},
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
