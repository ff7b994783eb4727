#pragma once
// "Define Pile Bending Stiffness" (dialog 216), one grid row per section
// with its bending option, and the two small sub-dialogs of a row's button:
// "Elastic Bending Stiffness" (220) and "Plastic Moment" (221).
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kBendingStiffnessDialog = 216;
inline constexpr int kBendingStiffnessGrid = 1550;
inline constexpr int kBendingStiffnessOk = 1563;
inline constexpr int kBendingOptionColumn = 5;
inline constexpr int kBendingActionColumn = 6;
inline constexpr int kBendingDialogIcon = 2010;

inline constexpr int kElasticStiffnessDialog = 220;
inline constexpr int kElasticStiffnessLabel = 1002;
inline constexpr int kElasticStiffnessField = 1552;

inline constexpr int kPlasticMomentDialog = 221;
inline constexpr int kPlasticMomentLabel = 1002;
inline constexpr int kPlasticMomentField = 1553;
inline constexpr int kPlasticStiffnessLabel = 1004;
inline constexpr int kPlasticStiffnessField = 1554;

// The section whose row last had a grid event: the one the sub-dialogs,
// the moment-curvature grid and its charts work on.
struct BendingSectionState {
  int BendingSectionIndex = 1;
  double FilledPlasticMoment = 0.0;  // shown by the last fill of 221
};

const DialogModule& BendingStiffnessDialog();
const DialogModule& ElasticStiffnessDialog();
const DialogModule& PlasticMomentDialog();

}  // namespace quelmar
