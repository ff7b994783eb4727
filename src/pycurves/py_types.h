#pragma once
// Records shared by the ultimate-resistance dispatch and the p-y model
// routines. All values are SI: m, kN/m, kPa, kN/m³; angles as noted.
#include "kit/base/fixed_text.h"

namespace quelmar {

// A load cycle number below 1 is read as 1 (static loading) everywhere, so
// no model takes the logarithm of a number <= 0 or mixes static and cyclic.
constexpr int EffectiveLoadCycleNumber(int loadCycleNumber) {
  return loadCycleNumber < 1 ? 1 : loadCycleNumber;
}

// The text that explains one ultimate-resistance calculation: 1024 bytes,
// blank-padded, lines separated by a lone carriage return (character 13).
using PyCalculationTrace = FixedText<1024>;

// Common inputs of one ultimate-resistance calculation, filled by
// ComputeUltimateResistance and read (never changed) by the model routines.
// Model inputs a model does not read stay 0.
struct UltimateResistanceInputs {
  // --- common to every model ---
  double D = 0.0;            // pile diameter (m)
  double z = 0.0;            // calculation depth (m)
  double GammaAvg = 0.0;     // average effective unit weight γ' (kN/m³)
  double Surcharge = 0.0;    // surcharge q of the node's layer (kPa)
  double SigmaV = 0.0;       // effective vertical stress σ'v = γ'·z + q (kPa)
  int N = 1;                 // load cycle number; 1 is static (below 1 reads as 1)
  double GroundSlope = 0.0;  // ground surface slope angle as entered (degrees)
  double PileBatter = 0.0;   // pile batter angle as entered (degrees)
  double Beta = 0.0;         // effective slope angle = batter + slope (degrees, signed)
  double b = 0.0;            // |β| in radians
  double Pi = 3.141592653589793;

  // --- model inputs, under the names the model routines use ---
  // Cohesive strengths (kPa): c at the depth (2-7, 23; the cohesion at the node
  // for 18; the effective cohesion c' for 20); ca the average strength
  // (4-7; the cohesion from the average strength for 18).
  double c = 0.0;
  double ca = 0.0;
  double Eps50 = 0.0;  // strain factor ε50 (2-6, 18, 23, 33)
  double J = 0.0;      // J factor (2-5, 7, 23; 0.5 for 20 and 33)

  // Friction angle: as entered in degrees and in radians (8, 9, 11, 20, 25,
  // 27, 28, 30; the residual friction angle of 18).
  double PhiDeg = 0.0;
  double Phi = 0.0;

  // Cone-resistance models (12, 13, 29, 32): qc in kPa; R, n, m of 13.
  double Qc = 0.0;
  double R = 0.0;
  double ExponentN = 0.0;
  double ExponentM = 0.0;

  // Rock models (14-17, 19): UCS in MPa; 14 also RQD (percent), the rock
  // strain factor krm and the rock mass modulus Eir (kPa); 16 mi and GSI.
  double Qu = 0.0;
  double Rqd = 0.0;
  double Krm = 0.0;
  double Eir = 0.0;
  double Mi = 0.0;
  double Gsi = 0.0;

  double Ki = 0.0;      // initial modulus of the c-phi soil (20, kN/m³)
  double Kh = 0.0;      // subgrade modulus Kh (21) or initial modulus Esi (31), kN/m³
  double PuUser = 0.0;  // Pu of the user p-y curve at the depth (22, kN/m)
  double Su = 0.0;      // undrained shear strength (24, kPa)
  double Sr = 0.0;      // residual strength (26, 33, kPa)
  double AlphaC = 0.0;  // scaling factor alpha-c (25)
  double AlphaL = 0.0;  // scaling factor alpha-L (26)
};

// What one ultimate-resistance calculation gives back.
struct UltimateResistanceResult {
  double PuPlus = 0.0;   // ultimate resistance against positive movement (kN/m)
  double PuMinus = 0.0;  // ... against negative movement (kN/m)
  // The second pair: equal to the first unless the model gives it a meaning of
  // its own (cyclic soft clay, residual strengths, c-phi ultimate resistance).
  double SPlus = 0.0;
  double SMinus = 0.0;
  // Reference deflection (m). The dispatch sets it before the model routine
  // runs where the model's rule says so; the routine may read it, and the
  // weak rock and c-phi routines set it themselves.
  double Yref = 0.0;
  PyCalculationTrace Trace;
  // The Rollins coefficients A, B and C of the liquefied-sand models (10, 33),
  // from which the dispatch derives the reference deflection.
  double RollinsA = 0.0;
  double RollinsB = 0.0;
  double RollinsC = 0.0;
};

// One resistance for both directions and both pairs.
inline void SetAllResistances(UltimateResistanceResult& out, double pu) {
  out.PuPlus = pu;
  out.PuMinus = pu;
  out.SPlus = pu;
  out.SMinus = pu;
}

}  // namespace quelmar
