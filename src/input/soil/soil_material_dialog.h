#pragma once
// "Define Soil Material with P-Y Curve" (dialog 170): the name, material
// type, p-y model and inputs of the set selected in the material sets list.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kSoilMaterialDialogId = 170;
inline constexpr int kSoilMaterialName = 1416;
inline constexpr int kSoilMaterialTypeLabel = 1701;
inline constexpr int kSoilMaterialType = 1700;
inline constexpr int kSoilMaterialModelLabel = 1702;
inline constexpr int kSoilMaterialModel = 1373;
inline constexpr int kSoilMaterialGeneralGroup = 1385;
inline constexpr int kSoilMaterialBasicGroup = 1419;
inline constexpr int kSoilMaterialAdvancedGroup = 1374;
inline constexpr int kSoilMaterialUserCurves = 1384;
inline constexpr int kSoilMaterialCptText = 1638;
// Under the basic rows: a value shown there is not kept with the project.
inline constexpr int kSoilMaterialNotKeptNote = 1420;
inline constexpr int kSoilMaterialDefaults = 1415;
inline constexpr int kSoilMaterialApply = 1422;
inline constexpr int kSoilMaterialOk = 1423;
inline constexpr int kUserPyCurvesDialogId = 165;

const DialogModule& SoilMaterialDialog();

}  // namespace quelmar
