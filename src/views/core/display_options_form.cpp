/*
 * Carries the display options and a few model values into the dialog's form and back.
 * FillDisplayOptionsForm makes the form, SetDisplayOptionsTextFlags changes the form alone, and
 * nothing reaches the options or the store until ApplyDisplayOptionsForm runs. Two tables of
 * member pointers decide which flags each of these loops touches.
 */
#include "views/core/display_options_form.h"

namespace quelmar {

namespace {

using O = ModelViewDisplayOptions;

// A flag missing from this table is neither filled into the form nor applied from it.
constexpr int O::*kAllFlags[] = {
    &O::ShowLayerName,
    &O::ShowWaterTable,
    &O::ShowPileLength,
    &O::ShowLevelAndDepth,
    &O::ShowPileSection,
    &O::ShowLayerThickness,
    &O::ShowPileLoading,
    &O::ShowToeLevel,
    &O::ShowSoilStrength,
    &O::ShowMaterialModel,
    &O::ShowPileMesh,
    &O::ShowSoilSpring,
    &O::ShowPointLoad,
    &O::ShowLineLoad,
    &O::ShowDisplacementLoad,
    &O::ShowSurcharge,
    &O::ShowStrutAndRotationalSpring,
    &O::ShowCptProfile,
    &O::ShowResultDeflection,
    &O::ShowResultBendingMoment,
    &O::ShowResultShearForce,
};

constexpr int O::*kTextFlags[] = {
    &O::ShowLayerName,        &O::ShowWaterTable,       &O::ShowPileLength,
    &O::ShowLevelAndDepth,    &O::ShowPileSection,      &O::ShowLayerThickness,
    &O::ShowPileLoading,      &O::ShowToeLevel,         &O::ShowSoilStrength,
    &O::ShowMaterialModel,    &O::ShowResultDeflection, &O::ShowResultBendingMoment,
    &O::ShowResultShearForce,
};

// Held to 0 .. kMaxLoadCases, so a stored count out of range cannot give the list a wrong number
// of rows.
int LoadCaseCount(const ModelStore& store) {
  const int n = store.LoadCases.Count;
  return n < 0 ? 0 : (n > kMaxLoadCases ? kMaxLoadCases : n);
}

}  // namespace

DisplayOptionsForm FillDisplayOptionsForm(const ModelViewDisplayOptions& options,
                                          const ModelStore& store) {
  DisplayOptionsForm form;
  for (int O::*flag : kAllFlags) form.*flag = FlagOn(options.*flag) ? 1 : 0;
  // Kept as stored; the list works on LoadCase below, and that is the field
  // ApplyDisplayOptionsForm reads back.
  form.ViewLoadCase = options.ViewLoadCase;
  form.CptProfileColour = options.CptProfileColour;
  form.LoadCaseCount = LoadCaseCount(store);
  form.LoadCase = ShownLoadCase(options.ViewLoadCase, form.LoadCaseCount);
  form.MaxQc = store.CptProfile.MaxQc;
  form.MaxQcEditable = store.CptProfile.Selection > 0 && FlagOn(options.ShowCptProfile);
  return form;
}

void SetDisplayOptionsTextFlags(DisplayOptionsForm& form, int on) {
  // Any value of `on` other than 1 clears the flags.
  for (int O::*flag : kTextFlags) form.*flag = on == 1 ? 1 : 0;
}

void ApplyDisplayOptionsForm(const DisplayOptionsForm& form, ModelViewDisplayOptions& options,
                             ModelStore& store) {
  for (int O::*flag : kAllFlags) options.*flag = form.*flag == 1 ? 1 : 0;
  // Written even when the field was not editable; the form then still holds the value it was
  // filled with.
  store.CptProfile.MaxQc = form.MaxQc;
  const int shown = ShownLoadCase(form.LoadCase, store.LoadCases.Count);
  // With no load case to show, the view's load case and the defaults for a new one stay as they
  // were; the flags and the largest qc have been stored by then.
  if (shown >= 1) {
    options.ViewLoadCase = shown;
    const LoadCase& lc = store.LoadCases(shown);
    store.NewLoadCase.AxialLoad = lc.AxialLoad;
    store.NewLoadCase.ShearForce = lc.ShearOrDeflection;
    store.NewLoadCase.Moment = lc.MomentOrRotation;
  }
}

}  // namespace quelmar
