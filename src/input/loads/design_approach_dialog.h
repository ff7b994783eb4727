#pragma once
// "Define Design Approach" (245): the load type and name of every load case;
// "Edit Design Approach" (247): the partial factors and name of one.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kDesignApproachDialog = 245;
inline constexpr int kDesignApproachGrid = 1642;
inline constexpr int kDesignApproachOkButton = 1647;

inline constexpr int kEditDesignApproachDialog = 247;
inline constexpr int kLoadFactorGrid = 1643;
inline constexpr int kMaterialFactorGrid = 1644;
inline constexpr int kApproachNameField = 1653;
inline constexpr int kEditApproachApplyButton = 1646;
inline constexpr int kEditApproachOkButton = 1645;

const DialogModule& DesignApproachDialog();
const DialogModule& EditDesignApproachDialog();

}  // namespace quelmar
