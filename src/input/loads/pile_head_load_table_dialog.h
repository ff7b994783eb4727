#pragma once
// "Define Pile Head Loads" as a table of every load case (177), and the load
// cycle and node-load switches of one row (268).
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPileHeadLoadTableDialog = 177;
inline constexpr int kPileHeadLoadGrid = 1460;
inline constexpr int kTableAddButton = 1476;
inline constexpr int kTableDeleteButton = 1477;
inline constexpr int kTableApplyButton = 1478;
inline constexpr int kTableOkButton = 1479;
inline constexpr int kTableSettingColumn = 8;

inline constexpr int kLoadCycleDialog = 268;

const DialogModule& PileHeadLoadTableDialog();
const DialogModule& LoadCycleDialog();

}  // namespace quelmar
