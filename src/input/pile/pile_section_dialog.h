#pragma once
// "Define Pile Section" (dialog 222): the kind, dimensions, modulus,
// Poisson's ratio, length, line thickness and colour of the section selected
// in the section list, with the kind's sketch.
#include "input/pile/core/pile_section_form.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kPileSectionDialog = 222;
inline constexpr int kSectionKindCombo = 1076;
inline constexpr int kSectionLengthLabel = 1366;
inline constexpr int kSectionLengthField = 1062;
inline constexpr int kSectionSketchPicture = 1127;
inline constexpr int kDimensionLabels[4] = {1355, 1363, 1383, 1386};
inline constexpr int kDimensionFields[4] = {1061, 1063, 1064, 1067};
inline constexpr int kModulusLabel = 1365;
inline constexpr int kModulusField = 1086;
inline constexpr int kPoissonsRatioField = 1685;
inline constexpr int kLineThicknessSpin = 1558;
inline constexpr int kSelectColourButton = 1560;
inline constexpr int kColourSwatch = 1559;
inline constexpr int kApplySectionButton = 1562;
inline constexpr int kSectionOkButton = 1561;
inline constexpr int kSectionDialogIcon = 2040;

// What the dialog keeps between its events: the form as last filled.
struct PileSectionDialogState {
  PileSectionForm Filled;
};

const DialogModule& PileSectionDialog();

}  // namespace quelmar
