#pragma once
// A lateral load intensity given at listed nodes, turned into the equivalent
// nodal forces and moments of the beam elements: the intensity is spread
// over every node by quadratic interpolation in the listed depths, and each
// element within the listed depths takes the consistent nodal loads of the
// load varying linearly between its end intensities. The moments follow the
// convention of the solver's line loads (rotation = dy/dz): a uniform q over
// an element of length L gives +q L^2/12 at its upper node and -q L^2/12 at
// its lower node.
#include <span>

namespace quelmar {

// Adds into `result` (2n+2 entries, force of node i at 2i-1, moment at 2i)
// the consistent nodal loads of an intensity varying linearly from q1 at the
// upper node i to q2 at the lower node i+1 (1-based), over length L. Any
// q1, q2: an intensity that changes sign along the element is integrated
// like any other.
void AddLinearLineLoad(int upperNode, double length, double q1, double q2,
                       std::span<double> result);

// nodeNumbers: the b listed nodes (1-based), in increasing depth; values:
// intensity per node, indexed by node number - 1. result: 2n+2, set whole.
// With fewer than two listed nodes nothing is loaded.
void DistributeLateralLoadProfile(int elementCount, std::span<const double> nodeDepth,
                                  std::span<const int> nodeNumbers, std::span<const double> values,
                                  std::span<double> result);

// The same after capping the end intensities of each element k by
// I = factor_k x mid-length deflection + addend_k (the deflection signed,
// from the displacement vector): q = the smaller of I and factor_k x q.
void DistributeCappedLateralLoadProfile(int elementCount, std::span<const double> nodeDepth,
                                        std::span<const double> factor,
                                        std::span<const double> addend,
                                        std::span<const double> values,
                                        std::span<const double> displacement,
                                        std::span<double> result, std::span<const int> nodeNumbers);

}  // namespace quelmar
