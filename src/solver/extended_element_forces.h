#pragma once
// Result profiles of a solved pile from one element force matrix: Euler-
// Bernoulli bending, a consistent Winkler foundation with one spring modulus
// per element, and the second-order term of the axial force.
#include <span>

#include "solver/element_forces.h"
#include "solver/stiffness_assembly.h"

namespace quelmar {

// The force matrix of an element of length L (end values w_i, theta_i, w_j,
// theta_j): bending EI, foundation modulus k, axial force P (compression
// positive).
void FormFoundationElementMatrix(double ei, double k, double p, double length,
                                 ElementMatrix& result);

// Node i takes the deflection and rotation of its own entries, the shear F1
// and moment -F2 of the element below it and that element's soil reaction
// k (s_mid - y_mid) at mid-length; the last node takes +F4 and -F3 of the
// last element and its soil reaction. soilMovement n+1, modulus and ei n
// entries; the results (n+1 each) are set whole. n is at least 1.
void ComputeElementEndForcesWithFoundation(int elementCount, std::span<const double> nodeDepth,
                                           std::span<const double> displacement,
                                           std::span<const double> soilMovement,
                                           std::span<const double> modulus,
                                           std::span<const double> ei, double axialForce,
                                           const NodeResultProfiles& results);

}  // namespace quelmar
