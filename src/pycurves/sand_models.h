#pragma once
// Ultimate lateral resistance of the wedge-and-flow sand models: API sand
// (ids 8, 27, 28, 30) and Reese sand (id 9).
#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

// The wedge and flow resistances of sand shared by the API and Reese models,
// with the intermediate values the traces show. Angles in radians.
struct SandResistanceComponents {
  double Phi = 0.0;    // friction angle φ
  double Alpha = 0.0;  // φ/2
  double BetaW = 0.0;  // wedge angle π/4 + φ/2
  double Theta = 0.0;  // slope angle used (0 on level ground, at most 0.99 φ)
  double K0 = 0.4;
  double KaSloping = 0.0;  // active coefficient on the slope; Kp is shown as 1/KaSloping
  double KaLevel = 0.0;    // tan²(π/4 − φ/2), shown as Ka
  double D1 = 0.0, D2 = 1.0, D3 = 0.0, D4 = 1.0;
  double C1 = 0.0, C2 = 0.0, C3 = 0.0;
  double PstReduced = 0.0;    // wedge resistance of the direction the slope weakens
  double PstIncreased = 0.0;  // ... of the direction it strengthens
  double Psd = 0.0;           // flow-around resistance
  double PcPlus = 0.0;
  double PcMinus = 0.0;
};

// D (m), z (m), σ'v (kPa), φd (degrees), β (degrees, signed), b = |β| (rad).
void ComputeSandResistanceComponents(double D, double z, double sigmaV, double phiDeg, double beta,
                                     double b, SandResistanceComponents& parts);

// Ids 8, 27, 28 and 30.
void ComputePuApiSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                      const UnitTable& units);
// Id 9 ("Sand - Reese et al. (1974)").
void ComputePuReeseSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                        const UnitTable& units);

}  // namespace quelmar
