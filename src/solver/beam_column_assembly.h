#pragma once
// Two assemblies beside the global stiffness assembly: the lateral matrix of
// the pile from one fixed element type (Bernoulli bending, the second-order
// part of the axial force and a consistent soil part with one modulus per
// element) with a pile-head restraint, and the axial matrix of the pile as a
// chain of bars on axial springs with a spring at its base.
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

// Head restraint codes of the beam-column assembly (one lower than the
// PileHeadCondition they match): 1 rotation fixed, 2 rotational spring,
// 3 deflection fixed, 4 both fixed; any other value restrains nothing.
inline constexpr int kBeamColumnRotationFixed = 1;
inline constexpr int kBeamColumnRotationalSpring = 2;
inline constexpr int kBeamColumnDeflectionFixed = 3;
inline constexpr int kBeamColumnBothFixed = 4;

// modulus: per element (n), force per unit length per unit deflection.
// axialForce: compression positive. The result (order 2n+2) is written whole.
void AssembleBeamColumnStiffness(std::span<const double> ei, std::span<const double> modulus,
                                 std::span<const double> nodeDepth, int elementCount,
                                 GlobalStiffnessMatrix& result, int headRestraint,
                                 double headRotationalSpring, double axialForce);

// The axial matrix, order n+1 (node 1 at the head), in the band layout with
// one neighbour on each side: elements of equal length L / n with the mean
// EA of their two nodes, each node's spring counted once, the base spring on
// the last diagonal entry. Solve it with SolveTridiagonalProfileSystem.
void AssembleAxialBarStiffness(std::span<const double> nodeEa, std::span<const double> nodeSpring,
                               double baseSpring, double pileLength, int elementCount,
                               GlobalStiffnessMatrix& result);

}  // namespace quelmar
