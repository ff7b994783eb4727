#pragma once
// "Define Soil Layers" (dialog 173): the layers, their material sets and
// levels, the water table and the soil-layering correction.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kSoilLayersDialogId = 173;
inline constexpr int kSoilLayersGrid = 1425;
inline constexpr int kSoilLayersSketch = 1427;
inline constexpr int kSoilLayersAdd = 1428;
inline constexpr int kSoilLayersInsert = 1429;
inline constexpr int kSoilLayersDelete = 1430;
inline constexpr int kSoilLayersApply = 1431;
inline constexpr int kSoilLayersOk = 1432;
inline constexpr int kSoilLayersCancel = 1747;
inline constexpr int kSoilLayersCorrectionGroup = 1683;
inline constexpr int kSoilLayersCorrectionAll = 1497;
inline constexpr int kSoilLayersCorrectionDifferent = 1498;
inline constexpr int kSoilLayersCorrectionNone = 1496;
inline constexpr int kSoilLayersWaterLabel = 1424;
inline constexpr int kSoilLayersWaterDepth = 1433;
inline constexpr int kSoilLayersHeadLabel = 1426;
inline constexpr int kSoilLayersHeadLevel = 1434;
inline constexpr int kSoilLayersIcon = 2015;

// What leaving a refusal of the close box does here: the profile goes back
// to what the dialog opened with, which is more than storing nothing.
inline constexpr const char* kSoilLayersLeaveWords =
    "leave without storing and take the layers back to what they were when this dialog was "
    "opened, which also undoes what Apply stored since";

const DialogModule& SoilLayersDialog();

}  // namespace quelmar
