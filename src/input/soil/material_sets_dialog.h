#pragma once
// "P-y Curve Material Sets" (dialog 171): the list of material sets with
// New, Delete, Color, Import and Export; "Edit" opens the soil material
// dialog for the selected set. Its selection is the current set of the
// soil material and user p-y curve dialogs.
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kMaterialSetsDialogId = 171;
inline constexpr int kMaterialSetsGroup = 1387;
inline constexpr int kMaterialSetsList = 1418;
inline constexpr int kMaterialSetsSwatch = 1417;
inline constexpr int kMaterialSetsNew = 1397;
inline constexpr int kMaterialSetsDelete = 1410;
inline constexpr int kMaterialSetsEdit = 1412;
inline constexpr int kMaterialSetsColour = 1413;
inline constexpr int kMaterialSetsTest = 1488;
inline constexpr int kMaterialSetsImport = 1737;
inline constexpr int kMaterialSetsExport = 1738;
inline constexpr int kMaterialSetsOk = 1354;
inline constexpr int kMaterialSetsIcon = 2038;

const DialogModule& MaterialSetsDialog();

// The set selected in list 1418 (1-based), 0 when none or the dialog is not
// loaded. Leaves no dialog selected that was not before: the caller selects
// its own dialog again.
int CurrentMaterialSet(const DialogContext& ctx);

}  // namespace quelmar
