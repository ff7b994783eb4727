#pragma once
// Soil parameters derived from one interpreted CPT reading: stiffness,
// strength, state and permeability correlations, sand-like or clay-like by
// the reading's soil behaviour type zone.
#include "cpt/cpt_working_table.h"
#include "model/model_store.h"

namespace quelmar {

// First group, right after the zone of row i is known: Vs, SPT-N60, unit
// weight, G0, k, Bq, φ', OCR, Ko, Dr, su, St, FC, M, Es, Kc, Qtn,cs, ψ.
void ComputeCptSoilParameters(CptWorkingTable& working, const CurrentCptSettings& current, int i);

// Second group, after the liquefaction and axial stages: su/σ'v,
// su(liq)/σ'v, su(liq), Ks, σ'p, c', cv, ε50.
void ComputeCptStrengthAndConsolidation(CptWorkingTable& working, const CurrentCptSettings& current,
                                        int i);

// The Ks column: the Vesić subgrade modulus of a fixed reference pile (a
// solid circular pile whose B⁴ / (Ep Ip) is 6.210924714411162e-7 per kPa,
// with ν = 0.3), Es in MPa as stored; inside the twelfth root Es is taken in
// kPa like the pile's modulus.
double ComputeCptSubgradeModulus(double esMPa);

}  // namespace quelmar
