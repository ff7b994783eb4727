#pragma once
// Ultimate lateral resistance of the cone-resistance, loess and residual-soil
// models.
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// Id 12.
void ComputePuCalcareousNovello(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                const UnitTable& units);
// Id 13.
void ComputePuCalcareousDysonRandolph(const UltimateResistanceInputs& in,
                                      UltimateResistanceResult& out, const UnitTable& units);
// Id 29.
void ComputePuSandSuryasentanaLehane(const UltimateResistanceInputs& in,
                                     UltimateResistanceResult& out, const UnitTable& units);
// Id 31.
void ComputePuPiedmontResidualSoil(const UltimateResistanceInputs& in,
                                   UltimateResistanceResult& out, const UnitTable& units);
// Id 32; a load cycle number below 1 counts as 1 (static).
void ComputePuLoessSoil(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                        const UnitTable& units);

}  // namespace quelmar
