#pragma once
// Site dialogs: "Ground Surface Slope and Pile Batter Slope" (133), "Define
// Ground Surface Surcharge" (163), "Group Effect Input Option" (123), "Pile
// Settlement Analysis Option" (201) and "Project Properties" (101).
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kSlopeBatterDialog = 133;
inline constexpr int kSurchargeDialog = 163;
inline constexpr int kGroupEffectDialog = 123;
inline constexpr int kSettlementDialog = 201;
inline constexpr int kProjectPropertiesDialog = 101;

const DialogModule& SlopeBatterDialog();
const DialogModule& SurchargeDialog();
const DialogModule& GroupEffectDialog();
const DialogModule& SettlementDialog();
const DialogModule& ProjectPropertiesDialog();

}  // namespace quelmar
