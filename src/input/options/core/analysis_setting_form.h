#pragma once
// The numerical settings of the load-step analysis: three shown, three
// carried through hidden fields.
#include <string>

#include "model/input_value_rules.h"
#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// The range of "Maximum load steps": the rule a run applies too.
inline constexpr int kMinLoadStepsSetting = static_cast<int>(input_rules::kMaxLoadSteps.Low);
inline constexpr int kMaxLoadStepsSetting = static_cast<int>(input_rules::kMaxLoadSteps.High);

struct AnalysisSettingForm {
  int MaxLoadSteps = 1500;
  double MaxDeflection = 5.0;  // display units
  double Tolerance = 1e-5;
  double InitialStep = 0.1;
  int MaxIterations = 50;
  int StiffnessOption = 1;
  std::string DeflectionLabel;
  double DeflectionLow = 0.0, DeflectionHigh = 0.0;  // range, display units
  double SourceDeflection = 5.0;                     // m, what the field was filled from
};

AnalysisSettingForm FillAnalysisSettingForm(const ModelStore& store, const UnitTable& units);
void ApplyAnalysisSettingForm(const AnalysisSettingForm& form, ModelStore& store,
                              const UnitTable& units);

}  // namespace quelmar
