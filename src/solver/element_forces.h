#pragma once
// Result profiles of a converged load case: deflection, rotation, bending
// moment, shear force and soil reaction at every node, from the element end
// forces (element force matrix times the element's end displacements; the
// lumped soil of formulations 1 and 4 acts at the nodes and is left out).
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

struct NodeResultProfiles {
  std::span<double> Deflection;  // n+1 each, set whole
  std::span<double> Rotation;
  std::span<double> Moment;
  std::span<double> Shear;
  std::span<double> SoilReaction;  // k_i (s_i - y_i), positive with positive deflection
};

// Node i takes the moment (-F2) and shear (F1) at the upper end of the element
// below it; the tip takes F4 of the last element as its moment and the shear
// of the node above plus its soil reaction over half the last element.
// soilMovement and secantModulus have n+1 entries, ei n entries. pile supplies
// depths, E, Poisson, As, shear coefficient, axial force and formulation.
void ComputeElementEndForces(const PileStructure& pile, std::span<const double> displacement,
                             std::span<const double> soilMovement,
                             std::span<const double> secantModulus, std::span<const double> ei,
                             const NodeResultProfiles& results);

}  // namespace quelmar
