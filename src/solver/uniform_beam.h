#pragma once
// A simplified pile model: a linear elastic beam on linear springs, n
// elements of equal length, no axial or shear terms. Element matrix: the
// Bernoulli bending part plus k_i L/2 at (1,1) and k_j L/2 at (3,3).
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

// Head option 1 holds the head rotation with a spring of 5000 n EI_1 (far
// stiffer than the pile); any other value adds nothing. n < 1 leaves a
// zero matrix of order 0.
void AssembleUniformBeamStiffness(std::span<const double> ei, std::span<const double> springModulus,
                                  double pileLength, int elementCount, int headOption,
                                  GlobalStiffnessMatrix& result);

// Node depths, deflections, rotations, moments (-F2 at the upper end of the
// element below, F4 of the last element at the tip), shears (F1, and -F3 of
// the last element at the tip) and soil reactions (-k y) of a solved
// displacement vector. n+1 entries each; n must be at least 1 (nothing is
// written otherwise).
void ComputeElasticBeamResults(std::span<const double> displacement, double pileLength,
                               int elementCount, std::span<double> deflection,
                               std::span<double> rotation, std::span<double> moment,
                               std::span<double> shear, std::span<const double> ei,
                               std::span<const double> springModulus, std::span<double> depth,
                               std::span<double> soilReaction);

}  // namespace quelmar
