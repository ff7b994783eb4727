#include "views/display_options_dialog.h"

#include <string>
#include <vector>

#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "views/ground_profile_texts.h"

namespace quelmar {

namespace {

struct FlagBox {
  int control;
  int ModelViewDisplayOptions::*flag;
};

using O = ModelViewDisplayOptions;
constexpr FlagBox kBoxes[] = {
    {1399, &O::ShowLayerName},       {1393, &O::ShowWaterTable},
    {1400, &O::ShowPileLength},      {1394, &O::ShowLevelAndDepth},
    {1391, &O::ShowPileSection},     {1395, &O::ShowLayerThickness},
    {1392, &O::ShowPileLoading},     {1401, &O::ShowToeLevel},
    {1405, &O::ShowSoilStrength},    {1406, &O::ShowMaterialModel},
    {1324, &O::ShowPileMesh},        {1183, &O::ShowSoilSpring},
    {1186, &O::ShowPointLoad},       {1195, &O::ShowLineLoad},
    {1196, &O::ShowDisplacementLoad}, {1531, &O::ShowSurcharge},
    {1532, &O::ShowStrutAndRotationalSpring}, {1679, &O::ShowCptProfile},
    {1298, &O::ShowResultDeflection}, {1299, &O::ShowResultBendingMoment},
    {1300, &O::ShowResultShearForce},
};

// The boxes "Select All" and "Clear All" act on.
constexpr int kTextBoxes[] = {1399, 1393, 1400, 1394, 1391, 1395, 1392,
                              1401, 1405, 1406, 1298, 1299, 1300};

int LoadCaseCount(const ModelStore& store) {
  const int n = store.LoadCases.Count;
  return n < 0 ? 0 : (n > kMaxLoadCases ? kMaxLoadCases : n);
}

}  // namespace

void OpenDisplayOptionsDialog(const ModelViewDisplayOptions& options, const ModelStore& store,
                              const UnitTable& units) {
  WDialogLoad(kDisplayOptionsDialog);
  WDialogSelect(kDisplayOptionsDialog);
  for (const FlagBox& b : kBoxes) WDialogPutCheckBox(b.control, FlagOn(options.*b.flag) ? 1 : 0);
  WDialogColour(kDisplayOptionsColourField, -1, options.CptProfileColour);
  const bool editable = store.CptProfile.Selection > 0 && FlagOn(options.ShowCptProfile);
  WDialogFieldState(kDisplayOptionsMaxQcField, editable ? kFieldEnabled : kFieldReadOnly);
  WDialogPutDouble(kDisplayOptionsMaxQcField, store.CptProfile.MaxQc * units.ConeResistanceToDisplay,
                   "(F13.2)");
  WDialogPutString(kDisplayOptionsMaxQcLabel,
                   "Maximum Qc value (" + KitUnitLabel(units.ConeResistanceLabel) + ")");
  const int cases = LoadCaseCount(store);
  std::vector<std::string> items;
  for (int n = 1; n <= cases; ++n) items.push_back("Load Case " + FormatTrimmedInteger(n, "(I3)"));
  WDialogPutMenu(kDisplayOptionsLoadCaseCombo, items, cases, ShownLoadCase(options.ViewLoadCase, cases));
  WDialogShow(kDialogSemiModeless);
}

void ApplyDisplayOptionsDialog(ModelViewDisplayOptions& options, ModelStore& store,
                               const UnitTable& units) {
  WDialogLoad(kDisplayOptionsDialog);
  WDialogSelect(kDisplayOptionsDialog);
  for (const FlagBox& b : kBoxes) {
    int on = 0;
    WDialogGetCheckBox(b.control, on);
    options.*b.flag = on == 1 ? 1 : 0;
  }
  double maxQc = 0.0;
  WDialogGetDouble(kDisplayOptionsMaxQcField, maxQc);
  store.CptProfile.MaxQc = maxQc * units.ConeResistanceFromDisplay;
  int selected = 0;
  WDialogGetMenu(kDisplayOptionsLoadCaseCombo, selected);
  const int shown = ShownLoadCase(selected, store.LoadCases.Count);
  if (shown >= 1) {
    options.ViewLoadCase = shown;
    const LoadCase& lc = store.LoadCases(shown);
    store.NewLoadCase.AxialLoad = lc.AxialLoad;
    store.NewLoadCase.ShearForce = lc.ShearOrDeflection;
    store.NewLoadCase.Moment = lc.MomentOrRotation;
  }
}

void SetDisplayOptionsTextBoxes(int on) {
  WDialogSelect(kDisplayOptionsDialog);
  for (int control : kTextBoxes) WDialogPutCheckBox(control, on);
}

bool ChooseCptProfileColour(ModelViewDisplayOptions& options) {
  int colour = options.CptProfileColour;
  WSelectColour(colour, "CPT Profile Color");
  if (WInfoDialog(15) != 1) return false;
  options.CptProfileColour = colour;
  WDialogSelect(kDisplayOptionsDialog);
  WDialogColour(kDisplayOptionsColourField, -1, colour);
  return true;
}

}  // namespace quelmar
