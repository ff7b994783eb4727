/*
 * Fills the 3D plot settings dialog from the stored settings, then writes the edited values back
 * and redraws the 3D results view. Open loads and shows the dialog; later presses arrive in
 * Button, which reaches ApplyAndRedraw directly or through ChooseColour. Check boxes and numbers
 * stay in the controls until they are applied, whereas a chosen colour goes straight into the
 * settings.
 */
#include "views/3d/ui/plot3d_setting_dialog.h"

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "views/3d/plot3d_settings.h"
#include "views/3d/ui/results_3d_window.h"
#include "ui/close_box.h"

namespace quelmar {

namespace {

constexpr int kCloseBox = 2;
constexpr int kSettingIcon = 2047;

// The two colours are not read here, because ChooseColour has already put them in the settings.
// The dialog must be selected first, since the reads go to whichever dialog is current.
void ApplyAndRedraw(DialogContext& ctx) {
  Plot3dSettings& s = ctx.Settings.Get<Plot3dSettings>();
  WDialogSelect(kPlot3dSettingDialog);
  WDialogGetCheckBox(kPlot3dGlobalAxes, s.ShowGlobalAxes);
  WDialogGetCheckBox(kPlot3dSoilLayers, s.ShowSoilLayers);
  WDialogGetCheckBox(kPlot3dNodeDepths, s.ShowNodeDepths);
  WDialogGetCheckBox(kPlot3dNodeValues, s.ShowNodeValues);
  WDialogGetInteger(kPlot3dLineThickness, s.ResultLineThickness);
  WDialogGetInteger(kPlot3dDecimalPlaces, s.ResultDecimalPlaces);
  WDialogGetInteger(kPlot3dFontSize, s.LabelFontSize);
  WDialogGetInteger(kPlot3dLayerThickness, s.SoilLayerLineThickness);
  WDialogGetInteger(kPlot3dScalingFactor, s.DiagramScalingFactor);
  // The values are stored by now; the scene is rebuilt only for an open window, whose controls the
  // build reads and writes.
  if (Results3dWindow(ctx.Settings).Open == 0) return;
  BuildResults3dSceneNow(ctx);
  RenderResults3dView(ctx);
}

// A confirmed chooser repaints the swatch and applies everything at once.
void ChooseColour(DialogContext& ctx, int& colour, int swatch) {
  WDialogSelect(kPlot3dSettingDialog);
  // The reference leads to the field in the settings, so the chooser's result needs no separate
  // store step.
  WSelectColour(colour, "Select Plot colour");
  if (WInfoDialog(15) != 1) return;
  WDialogSelect(kPlot3dSettingDialog);
  WDialogColour(swatch, -1, colour);
  ApplyAndRedraw(ctx);
}

DialogOutcome Open(DialogContext& ctx, int) {
  const Plot3dSettings& s = ctx.Settings.Get<Plot3dSettings>();
  WDialogLoad(kPlot3dSettingDialog);
  WDialogSelect(kPlot3dSettingDialog);
  WDialogTitle(kSettingIcon);
  // Just the value 1 shows a tick; any other stored number appears unticked.
  WDialogPutCheckBox(kPlot3dGlobalAxes, s.ShowGlobalAxes == 1 ? 1 : 0);
  WDialogPutCheckBox(kPlot3dSoilLayers, s.ShowSoilLayers == 1 ? 1 : 0);
  WDialogPutCheckBox(kPlot3dNodeDepths, s.ShowNodeDepths == 1 ? 1 : 0);
  WDialogPutCheckBox(kPlot3dNodeValues, s.ShowNodeValues == 1 ? 1 : 0);
  WDialogPutInteger(kPlot3dLineThickness, s.ResultLineThickness);
  WDialogPutInteger(kPlot3dDecimalPlaces, s.ResultDecimalPlaces);
  WDialogColour(kPlot3dResultColourSwatch, -1, s.ResultLineColour);
  WDialogPutInteger(kPlot3dFontSize, s.LabelFontSize);
  WDialogPutInteger(kPlot3dLayerThickness, s.SoilLayerLineThickness);
  WDialogPutInteger(kPlot3dScalingFactor, s.DiagramScalingFactor);
  WDialogColour(kPlot3dFontColourSwatch, -1, s.LabelFontColour);
  WDialogShow(kDialogSemiModeless);
  return DialogOutcome::Done();
}

DialogOutcome Button(DialogContext& ctx, const WindowMessage& msg) {
  Plot3dSettings& s = ctx.Settings.Get<Plot3dSettings>();
  switch (msg.value1) {
    case kCloseBox: return CloseBox(ctx, msg, Button);
    case kPlot3dOk:
      WDialogSelect(kPlot3dSettingDialog);
      // Hiding keeps the dialog loaded, so ApplyAndRedraw can still read its controls afterwards.
      WDialogHide();
      ApplyAndRedraw(ctx);
      return DialogOutcome::Done();
    case kPlot3dResultColourButton:
      ChooseColour(ctx, s.ResultLineColour, kPlot3dResultColourSwatch);
      return DialogOutcome::Done();
    case kPlot3dFontColourButton:
      ChooseColour(ctx, s.LabelFontColour, kPlot3dFontColourSwatch);
      return DialogOutcome::Done();
    default: return DialogOutcome::NotHandled();
  }
}

}  // namespace

const DialogModule& Plot3dSettingDialog() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const DialogModule module{
      .Dialog = kPlot3dSettingDialog,
      .Name = "3D plot setting",
      .Controls = {kPlot3dGlobalAxes, kPlot3dSoilLayers, kPlot3dNodeDepths, kPlot3dNodeValues,
                   kPlot3dOk, kPlot3dDecimalPlaces, kPlot3dResultColourButton, kPlot3dLineThickness,
                   kPlot3dFontSize, kPlot3dResultColourSwatch, kPlot3dLayerThickness,
                   kPlot3dFontColourSwatch, kPlot3dFontColourButton, kPlot3dScalingFactor},
      .Open = Open,
      .Button = Button,
  };
  return module;
}

}  // namespace quelmar
