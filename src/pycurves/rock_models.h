#pragma once
// Ultimate lateral resistance of the rock p-y models.
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// Id 14; sets out.Yref itself.
void ComputePuWeakRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                       const UnitTable& units);
// Ids 15 and 19.
void ComputePuStrongRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                         const UnitTable& units);
// Id 16.
void ComputePuMassiveRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                          const UnitTable& units);
// Id 17.
void ComputePuWeakCalcareousRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                 const UnitTable& units);
// Id 18; peak in the first pair, residual in the second.
void ComputePuWeakCarbonateRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                const UnitTable& units);

}  // namespace quelmar
