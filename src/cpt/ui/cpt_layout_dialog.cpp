// "CPT Plot Layout" (249): the quantity and x range of the panel under the
// last right click on the plots.
#include <algorithm>
#include <string>
#include <vector>

#include "cpt/cpt_plot_ranges.h"
#include "cpt/ui/cpt_dialogs.h"
#include "cpt/ui/cpt_ui_state.h"
#include "kit/base/cp1252.h"
#include "kit/gui/dialogs.h"
#include "ui/number_field_check.h"
#include "kit/gui/choosers.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kModeless = 2;
constexpr int kLayoutIcon = 2056;
// Fortran edit descriptor: a field 13 wide with three decimals, so 12.3456 is shown as 12.346.
constexpr const char* kRangeFormat = "(F13.3)";

// Panels count from 1. The clamp keeps the index into CptPlot in range when the state holds no
// valid panel: 0 gives panel 1.
int ClickedPanel(DialogContext& ctx) {
  return std::clamp(CptState(ctx.Settings).ClickedPanel, 1, kCptPlotPanelCount);
}

int ChosenItem() {
  int k = 1;
  WDialogGetMenu(kCptLayoutItems, k);
  return std::clamp(k, 1, kCptPlotItemCount);
}

void FillLayout(DialogContext& ctx) {
  WDialogLoad(kCptLayoutDialog);
  WDialogSelect(kCptLayoutDialog);
  const int p = ClickedPanel(ctx);
  // Panels holds item codes, while the menu counts positions from 1. This maps code to position;
  // CptCodeOfPlotItem in ReadLayout maps it back.
  const int k = std::clamp(CptPlotItemOfCode(ctx.Store.CptPlot.Panels(p)), 1, kCptPlotItemCount);
  WDialogTitle(Utf8ToCp1252(CptPlotItemText(k, true, ctx.Units)), kLayoutIcon);
  std::vector<std::string> items;
  for (const std::string& t : CptPlotItemTexts(ctx.Units)) items.push_back(Utf8ToCp1252(t));
  WDialogPutMenu(kCptLayoutItems, items, kCptPlotItemCount, k);
  WDialogPutDouble(kCptLayoutMin, ctx.Store.CptPlot.Minimum(p), kRangeFormat);
  WDialogPutDouble(kCptLayoutMax, ctx.Store.CptPlot.Maximum(p), kRangeFormat);
}

// Stores the chosen item and range into the clicked panel; refused (with a
// message, nothing stored) when the minimum is not below the maximum.
bool ReadLayout(DialogContext& ctx) {
  const NumberFieldRule range[] = {{kCptLayoutMin, "Minimum"}, {kCptLayoutMax, "Maximum"}};
  if (!NumberFieldsPass(range, ctx.Units, kCptLayoutDialog, "CPT Plot Layout")) return false;
  WDialogSelect(kCptLayoutDialog);
  const int k = ChosenItem();
  double low = 0.0, high = 0.0;
  WDialogGetDouble(kCptLayoutMin, low);
  WDialogGetDouble(kCptLayoutMax, high);
  // The negated comparison also refuses a NaN, which low >= high would let pass. Equal ends, such
  // as 5 and 5, are refused as well.
  if (!(low < high)) {
    ShowRefusal(kCptLayoutRangeMessage, "CPT Plot Layout", kMessageExclamation);
    return false;
  }
  const int p = ClickedPanel(ctx);
  ctx.Store.CptPlot.Panels(p) = CptCodeOfPlotItem(k);
  ctx.Store.CptPlot.Minimum(p) = low;
  ctx.Store.CptPlot.Maximum(p) = high;
  return true;
}

void PutRange(const CptItemRange& r) {
  WDialogPutDouble(kCptLayoutMin, r.Low);
  WDialogPutDouble(kCptLayoutMax, r.High);
}

DialogOutcome LayoutButton(DialogContext& ctx, const WindowMessage& msg) {
  CptUiState& state = CptState(ctx.Settings);
  switch (msg.value1) {
    case kCptLayoutApply:
      // Apply stores the entries and refills the dialog from the store; it neither aligns nor
      // draws. After a refusal the refill is skipped, so the typed values stay for correction.
      if (ReadLayout(ctx)) FillLayout(ctx);
      return DialogOutcome::Done();
    case kCloseBoxButton: return CloseBox(ctx, msg, LayoutButton);
    case kCptLayoutOk:
      if (!ReadLayout(ctx)) return DialogOutcome::Done();
      WDialogSelect(kCptLayoutDialog);
      WDialogHide();
      // Alignment comes before drawing so that the panels are drawn with the aligned ranges. It is
      // given the whole CptPlot, not just the clicked panel.
      AlignCptPlotRangesToTicks(ctx.Store.CptPlot);
      DrawCptPanels(ctx);
      return DialogOutcome::Done();
    // Reset only fills the two fields, for the item now chosen in the menu; the store changes on
    // Apply or OK.
    case kCptLayoutReset:
      WDialogSelect(kCptLayoutDialog);
      PutRange(
          CptAutomaticItemRange(ChosenItem(), state.Working(), ctx.Store.CurrentCpt, ctx.Units));
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

// A new item brings its own title and range, which replace what was typed in the two fields. The
// store is left alone until Apply or OK.
DialogOutcome LayoutField(DialogContext& ctx, const WindowMessage& msg) {
  if (msg.value2 != kCptLayoutItems) return DialogOutcome::NotHandled();
  WDialogSelect(kCptLayoutDialog);
  const int k = ChosenItem();
  WDialogTitle(Utf8ToCp1252(CptPlotItemText(k, false, ctx.Units)));
  PutRange(CptPlotItemRange(k, CptState(ctx.Settings).Working(), ctx.Store.CurrentCpt, ctx.Units));
  return DialogOutcome::Done();
}

}  // namespace

DialogOutcome CptPlotLayoutCommand(DialogContext& ctx, int) {
  const int s = ctx.Store.CurrentCpt.CurrentSounding;
  // Opens nothing unless CurrentSounding names a held sounding: with two in the table a 3 is
  // turned away, and with an empty table every number is.
  if (s < 1 || s > std::min(ctx.Store.CptSoundings.Count, kMaxCptSoundings))
    return DialogOutcome::Done();
  FillLayout(ctx);
  WDialogSelect(kCptLayoutDialog);
  WDialogShow(kModeless);
  return DialogOutcome::Done();
}

// No Open entry: CptPlotLayoutCommand shows the dialog, after its check of the sounding.
const DialogModule& CptLayoutDialog() {
  static const DialogModule module{
      .Dialog = kCptLayoutDialog,
      .Name = "CPT Plot Layout",
      .Controls = {1683, 1002, kCptLayoutItems, 1038, 1544, kCptLayoutMin, 1545, kCptLayoutMax,
                   kCptLayoutReset, kCptLayoutApply, kCptLayoutOk},
      .Button = LayoutButton,
      .Field = LayoutField,
  };
  return module;
}

}  // namespace quelmar
