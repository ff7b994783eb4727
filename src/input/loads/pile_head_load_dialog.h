#pragma once
// "Define Pile Head Loads" (227): the pile-head condition, loads, load cycle
// and node-load switches of the load case selected on the "Load" page.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPileHeadLoadDialog = 227;
inline constexpr int kPileHeadConditionCombo = 1566;
inline constexpr int kPileHeadSketch = 1565;
inline constexpr int kPileHeadLabels[4] = {1567, 1568, 1569, 1570};
inline constexpr int kPileHeadFields[4] = {1571, 1572, 1573, 1574};
inline constexpr int kLoadCycleField = 1575;
inline constexpr int kPointLoadIncludedBox = 1186;
inline constexpr int kLineLoadIncludedBox = 1195;
inline constexpr int kDisplacementLoadIncludedBox = 1196;
inline constexpr int kPileHeadApplyButton = 1576;
inline constexpr int kPileHeadOkButton = 1577;

const DialogModule& PileHeadLoadDialog();

}  // namespace quelmar
