/*
 * Copies the load-step settings between the model store and a form, converting only the
 * deflections to and from display units. Fill keeps the stored deflection beside the shown one,
 * and Apply compares the two to tell an untouched field from an edited one. The step count is
 * clamped both ways, so a stored count outside the limits is shown at the nearest one.
 */
#include "input/options/core/analysis_setting_form.h"

#include <algorithm>

#include "model/input_value_rules.h"

namespace quelmar {

AnalysisSettingForm FillAnalysisSettingForm(const ModelStore& store, const UnitTable& units) {
  const AnalysisOptions& o = store.Options;
  AnalysisSettingForm f;
  f.MaxLoadSteps = std::clamp(o.MaxLoadSteps, kMinLoadStepsSetting, kMaxLoadStepsSetting);
  f.SourceDeflection = o.MaxDeflection;
  f.MaxDeflection = o.MaxDeflection * units.LengthToDisplay;
  f.Tolerance = o.ConvergenceTolerance;
  f.InitialStep = o.InitialLoadStep;
  f.MaxIterations = o.MaxIterationsPerStep;
  f.StiffnessOption = o.StiffnessMatrixOption;
  f.DeflectionLabel =
      o.UnitSystem == kUnitsSI ? "Maximum deflection (m)" : "Maximum deflection (ft)";
  f.DeflectionLow = input_rules::kMaxDeflection.Low * units.LengthToDisplay;
  f.DeflectionHigh = input_rules::kMaxDeflection.High * units.LengthToDisplay;
  return f;
}

void ApplyAnalysisSettingForm(const AnalysisSettingForm& form, ModelStore& store,
                              const UnitTable& units) {
  AnalysisOptions& o = store.Options;
  // With a factor of 3.28, a stored 5.0 shows as 16.4 and, left alone, returns as exactly 5.0 with
  // no rounding from a second conversion.
  o.MaxDeflection = form.MaxDeflection == form.SourceDeflection * units.LengthToDisplay
                        ? form.SourceDeflection
                        : form.MaxDeflection * units.LengthFromDisplay;
  o.ConvergenceTolerance = form.Tolerance;
  o.InitialLoadStep = form.InitialStep;
  o.MaxLoadSteps = std::clamp(form.MaxLoadSteps, kMinLoadStepsSetting, kMaxLoadStepsSetting);
  o.MaxIterationsPerStep = form.MaxIterations;
  o.StiffnessMatrixOption = form.StiffnessOption;
}

}  // namespace quelmar
