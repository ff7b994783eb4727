#pragma once
// Ultimate lateral resistance of the elastic-plastic sand, elastic subgrade,
// user-defined and c-phi models.
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// Id 11. Where the slope makes the strengthened wedge unbounded
// (tan θ · tan(45° + φ/2) >= 1) that direction takes the flow-around value.
void ComputePuElasticPlasticSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                 const UnitTable& units);
// Id 20; first pair Pm, second pair Pu; sets out.Yref (yk) itself: ym where
// the curve has no proper parabola (flat straight part, or n = 1).
void ComputePuCphiSoil(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                       const UnitTable& units);
// Id 21.
void ComputePuElasticSubgrade(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                              const UnitTable& units);
// Id 22.
void ComputePuUserCurve(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                        const UnitTable& units);

}  // namespace quelmar
