#pragma once
// The interpretation pass over the current CPT: for every reading the
// corrected cone resistance, the stresses, the normalised parameters with the
// iterated stress exponent and the soil behaviour type zone, then the derived
// soil parameters, both liquefaction procedures and the LCPC axial
// coefficients. The pass reports nothing: every division is guarded, and the
// settings that would make it meaningless are refused before it runs
// (CheckCptSoundingSetting).
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"

namespace quelmar {

// The Ic of the point Qtn = 1, Fr = 0.1 %, given to a reading whose net cone
// resistance is not positive.
inline constexpr double kCptIcOfNoResistance = 3.476967069156681;

// Interprets rows 1..working.PointCount from their depth and averaged qc, fs
// and u2, with the constants of `current`. Sets the axial pile class to 1
// first; with no readings it does nothing else.
void ComputeCptInterpretation(CptWorkingTable& working, const CurrentCptSettings& current);

// The first stage for row i alone: qt, Rf, the stresses (σv from row i - 1
// for i > 1), Qt1, Fr, and Qtn, Ic, n with the zone.
void NormaliseCptReading(CptWorkingTable& working, const CurrentCptSettings& current, int i);

}  // namespace quelmar
