#pragma once
// Ultimate lateral resistance of the liquefied-sand models (Rollins, hybrid
// Franke and Rollins) and the NZTA 553 models.
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// Id 10; hands the Rollins coefficients back in out.RollinsA/B/C.
void ComputePuLiquefiedSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                            const UnitTable& units);
// Id 33; first pair liquefied sand, second pair residual strength; hands
// back the Rollins coefficients.
void ComputePuHybridLiquefiedSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                  const UnitTable& units);
// Id 24.
void ComputePuNonLiquefiedCrust(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                const UnitTable& units);
// Id 25.
void ComputePuNonLiquefiedCohesionless(const UltimateResistanceInputs& in,
                                       UltimateResistanceResult& out, const UnitTable& units);
// Id 26.
void ComputePuLiquefiedSoils(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                             const UnitTable& units);

}  // namespace quelmar
