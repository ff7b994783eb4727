#pragma once
// Ultimate lateral resistance of the cohesive p-y models: API and Matlock soft
// clay, stiff clay without and with free water.
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// Sloping-ground factors of the clay models for the effective slope angle β
// (degrees, signed) and b = |β| in radians: a positive β lowers the resistance
// to positive movement (fPlus < 1) and raises it for negative movement.
void ComputeClaySlopeFactors(double beta, double b, double& fPlus, double& fMinus);

// Ids 2 and 23 ("API Clay RP2A", "API Clay RP2GEO").
void ComputePuApiSoftClay(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                          const UnitTable& units);
// Id 3 ("Matlock Soft Clay").
void ComputePuMatlockSoftClay(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                              const UnitTable& units);
// Ids 4, 5 and 7 (stiff clay without free water, elastic-plastic clay).
void ComputePuStiffClayWithoutWater(const UltimateResistanceInputs& in,
                                    UltimateResistanceResult& out, const UnitTable& units);
// Id 6 ("Stiff Clay with Water (Reese)"); reads out.Yref (ε50·D).
void ComputePuStiffClayWithWater(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                 const UnitTable& units);

}  // namespace quelmar
