#pragma once
// The dialogs behind the "..." buttons of the soil material dialog:
// "Typical Parameters" (231, eleven tables), the c-phi modulus coefficients
// (243) and the intact rock modulus of the massive-rock model (273). Each
// OK puts its value into the field of dialog 170 beside the button pressed.
#include "input/soil/typical_value_state.h"
#include "ui/dialog_module.h"

namespace quelmar {

inline constexpr int kTypicalValuesGrid = 1528;
inline constexpr int kTypicalValuesLabel = 1524;
inline constexpr int kTypicalValuesValue = 1525;
inline constexpr int kTypicalValuesOk = 1526;
inline constexpr int kTypicalValuesCancel = 1527;

inline constexpr int kCPhiKcGrid = 1629;
inline constexpr int kCPhiKphiGrid = 1630;
inline constexpr int kCPhiStatic = 1635;
inline constexpr int kCPhiCyclic = 1636;
inline constexpr int kCPhiDry = 1637;
inline constexpr int kCPhiWet = 1638;
inline constexpr int kCPhiKcLabel = 1633;
inline constexpr int kCPhiKc = 1631;
inline constexpr int kCPhiKphiLabel = 1634;
inline constexpr int kCPhiKphi = 1632;
inline constexpr int kCPhiOk = 1639;
inline constexpr int kCPhiCancel = 1640;

inline constexpr int kIntactRockModulusLabel = 1473;
inline constexpr int kIntactRockModulus = 1720;
inline constexpr int kIntactRockRateLabel = 1475;
inline constexpr int kIntactRockRate = 1721;
inline constexpr int kIntactRockGsi = 1722;
inline constexpr int kIntactRockOk = 1742;
inline constexpr int kIntactRockCancel = 1723;

// Open takes the table code (231, 243) or the material set (273) as mode.
const DialogModule& TypicalValuesDialog();
const DialogModule& CPhiTypicalValuesDialog();
const DialogModule& IntactRockModulusDialog();

}  // namespace quelmar
