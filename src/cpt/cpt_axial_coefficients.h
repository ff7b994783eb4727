#pragma once
// Coefficients of the LCPC cone method for axial pile resistance (Bustamante
// and Gianeselli): the end-bearing factor kc, and the shaft coefficient α
// with its limit unit shaft friction, by pile class, by clay-like (Ic >= 2.6)
// or sand-like soil and by the band of the cone resistance qc (MPa). Classes
// outside the tables get fixed values.

namespace quelmar {

// α (dimensionless) and the limit unit shaft friction qsLimit (kPa).
void GetCptShaftCoefficients(int pileClass, double ic, double qc, double& alpha, double& qsLimit);

// kc: classes 1..7 take the first column of the table, every other class the
// second.
void GetCptEndBearingFactor(int pileClass, double ic, double qc, double& kc);

}  // namespace quelmar
