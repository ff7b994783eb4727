#pragma once
// "Quelmar 3D Plot Setting" (dialog 254): what the 3D results view shows
// and how. OK and the close box apply and redraw; each "Color" button
// applies and redraws at once when its chooser is confirmed.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPlot3dSettingDialog = 254;
inline constexpr int kPlot3dGlobalAxes = 1659;
inline constexpr int kPlot3dSoilLayers = 1660;
inline constexpr int kPlot3dNodeDepths = 1661;
inline constexpr int kPlot3dNodeValues = 1662;
inline constexpr int kPlot3dOk = 1663;
inline constexpr int kPlot3dDecimalPlaces = 1664;
inline constexpr int kPlot3dResultColourButton = 1665;
inline constexpr int kPlot3dLineThickness = 1666;
inline constexpr int kPlot3dFontSize = 1667;
inline constexpr int kPlot3dResultColourSwatch = 1668;
inline constexpr int kPlot3dLayerThickness = 1669;
inline constexpr int kPlot3dFontColourSwatch = 1670;
inline constexpr int kPlot3dFontColourButton = 1671;
inline constexpr int kPlot3dScalingFactor = 1731;

const DialogModule& Plot3dSettingDialog();

}  // namespace quelmar
