#pragma once
// The settings of a sounding that would make the interpretation meaningless
// (a division by zero, a power of a negative number, a negative effective
// stress) are refused with a message for the user.
#include "cpt/cpt_status.h"
#include "model/model_store.h"

namespace quelmar {

inline constexpr const char* kCptPressureMessage =
    "Atmosphere Pressure, Pa must be greater than zero";
inline constexpr const char* kCptNktMessage = "Cone Factor, Nkt must be greater than zero";
inline constexpr const char* kCptWaterWeightMessage = "Water Unit Weight must be greater than zero";
inline constexpr const char* kCptSoilWeightMessage =
    "Soil Unit Weight must be greater than Water Unit Weight";

// Checks the interpretation constants of one slot for a sounding whose
// deepest reading lies at deepestDepth, with the groundwater at
// groundwaterDepth below its ground surface (negative: free water above).
// Refused: atmospheric pressure <= 0; Nkt <= 0; water unit weight <= 0; a
// soil unit weight below the water's that makes the effective vertical
// stress at the deepest reading negative. The first failing test gives the
// message.
CptStatus CheckCptSoundingSetting(const CptSoundingSetting& setting, double groundwaterDepth,
                                  double deepestDepth);

// The same check for `setting` given to sounding s (1..count) of the store,
// with the groundwater where the interpretation takes it and the sounding's
// deepest reading.
CptStatus CheckCptSettingForSounding(const ModelStore& store, int s,
                                     const CptSoundingSetting& setting);

}  // namespace quelmar
