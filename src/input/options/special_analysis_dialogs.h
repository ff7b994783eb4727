#pragma once
// The options of the special analyses: strength reduction (232), pushover
// (236), pile length variation (240), pile-head stiffness matrix (266); and
// "Analysis Setting" (235), the numerical settings of the load steps.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kSraOptionDialog = 232;
inline constexpr int kPushoverOptionDialog = 236;
inline constexpr int kLengthVariationOptionDialog = 240;
inline constexpr int kStiffnessMatrixOptionDialog = 266;
inline constexpr int kLengthVariationMinLabel = 1624;
inline constexpr int kLengthVariationMaxLabel = 1625;

inline constexpr int kAnalysisSettingDialog = 235;

const DialogModule& SraOptionDialog();
const DialogModule& PushoverOptionDialog();
const DialogModule& LengthVariationOptionDialog();
const DialogModule& StiffnessMatrixOptionDialog();
const DialogModule& AnalysisSettingDialog();

}  // namespace quelmar
