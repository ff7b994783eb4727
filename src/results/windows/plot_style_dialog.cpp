#include "results/windows/plot_style_dialog.h"

#include <array>

#include "kit/gui/dialogs.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/plot_dialog_applies.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/format_axis.h"
#include "results/windows/output_window.h"
#include "results/windows/plot_selection_dialog.h"
#include "ui/close_box.h"
#include "ui/number_field_check.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;

constexpr const char* kTitle = "Plot Style";

std::array<NumberFieldRule, 1> IncrementRule() {
  return {NumberFieldRule{kPlotStyleIncrementField, "Increment Size", 0.0, kLargestInput}};
}

bool IncrementPasses(DialogContext& ctx) {
  return NumberFieldsPass(IncrementRule(), ctx.Units, kPlotStyleDialog, kTitle);
}

void Apply(DialogContext& ctx) {
  ResultChartSettings& chart = ResultChart(ctx.Settings);
  ApplyPlotStyleDialog(chart.ClickedChartPanel, chart, PlotStyle(ctx.Settings), ctx.Store);
}

// The close box is the dialog's only way out, and stores.
DialogOutcome StoreAndHide(DialogContext& ctx, const WindowMessage&) {
  if (!IncrementPasses(ctx)) return DialogOutcome::Done();
  WDialogSelect(kPlotStyleDialog);
  WDialogHide();
  Apply(ctx);
  RedrawResultsPlot(ctx);
  return DialogOutcome::Done(kRefreshModelChanged);
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  switch (msg.value1) {
    case kPlotStyleApplyButton:
      if (!IncrementPasses(ctx)) return DialogOutcome::Done();
      Apply(ctx);
      FillPlotSelectionDialog(ctx);
      return DialogOutcome::Done(kRefreshModelChanged);
    case kPlotStyleResetButton: {
      const ResultChartSettings& chart = ResultChart(ctx.Settings);
      int lc = 0;
      WDialogSelect(kResultLoadCaseListPane);
      WDialogGetMenu(kResultLoadCaseList, lc);
      const bool reset =
          ResetPlotStyleLevels(ctx.Store, ctx.Units, chart.Quantity(chart.ClickedChart()), lc);
      FillPlotSelectionDialog(ctx);
      return DialogOutcome::Done(reset ? kRefreshModelChanged : kRefreshNone);
    }
    case kCloseBox: return CloseBox(ctx, msg, StoreAndHide);
    default: return DialogOutcome::NotHandled();
  }
}

// An entry outside a field's range is refused as the focus leaves it.
DialogOutcome Field(DialogContext& ctx, const WindowMessage& msg) {
  return RefuseEntryLeftOutOfRange(msg, IncrementRule(), ctx.Units, kTitle)
             ? DialogOutcome::Done()
             : DialogOutcome::NotHandled();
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
      .Field = Field,
  };
  return module;
}

}  // namespace quelmar
