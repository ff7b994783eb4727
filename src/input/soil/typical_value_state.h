#pragma once
// The typical-value table on show (TypicalValueDialog): set by every "..."
// press of the soil material dialog, read by the typical-value dialogs.
#include "input/soil/core/typical_values.h"

namespace quelmar {

struct TypicalValueState {
  int Code = kTypicalNone;
};

inline constexpr int kTypicalValuesDialogId = 231;
inline constexpr int kCPhiTypicalDialogId = 243;
inline constexpr int kIntactRockDialogId = 273;

}  // namespace quelmar
