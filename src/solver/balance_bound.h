#pragma once
// How closely a result must balance its loads to count as a solution. The
// iterations end on the change of their last step; a small change is not a
// balance (a step repeated on a curve a node has left changes nothing), so
// a case is called successful only when the horizontal forces and the
// moments about the head, summed over the pile, are out of balance by at
// most this share of the larger of the applied and the soil forces (and
// their moments).
#include <algorithm>

namespace quelmar {

// Ten times the convergence tolerance, never looser than 0.1 %, and never
// tighter than rounding of the sums allows.
inline double BalanceBound(double convergenceTolerance) {
  return std::max(std::min(10.0 * convergenceTolerance, 1e-3), 1e-9);
}

}  // namespace quelmar
