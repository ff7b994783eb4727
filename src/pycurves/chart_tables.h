#pragma once
// Empirical chart coefficients read against the depth ratio z/D. A load cycle
// number of 1 (or below) selects the static chart, any other the cyclic one.

namespace quelmar {

// As (static) or Ac (cyclic) of stiff clay with free water: linear between
// the chart points, 0 for a negative ratio, the last value beyond z/D = 3.
void InterpolateAsAcCoefficient(double D, double z, int loadCycleNumber, double& coefficient);

// Reese sand coefficients A and B: quadratic through three chart points,
// constant from z/D = 5 on; a negative ratio gives the value at ratio 0.
void LookupReeseSandCoefficientA(double D, double z, int loadCycleNumber, double& coefficient);
void LookupReeseSandCoefficientB(double D, double z, int loadCycleNumber, double& coefficient);

}  // namespace quelmar
