/*
 * Builds the 4 x 4 matrix of one element from its bending, its spread soil springs and the axial
 * force, and uses it to turn solved displacements into nodal profiles. The pass goes from the
 * first element to the last and fills each upper node. The end forces and soil reaction of the
 * last element outlive the pass, because the last node is filled from them.
 */
#include "solver/extended_element_forces.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

void FormFoundationElementMatrix(double ei, double k, double p, double length, ElementMatrix& m) {
  const double l = length;
  const double l2 = l * l;
  const double l3 = l * l * l;
  // Factor shared by the axial terms: 36 P g equals 6 P / (5 L), so P = 10 and L = 2 take 6 off
  // k11. Compression thus softens the element.
  const double g = 1.0 / (30.0 * l);
  const double k11 = 12.0 * ei / l3 + 0.37142857142857144 * k * l - 36.0 * p * g;
  const double k12 = 6.0 * ei / l2 + 0.05238095238095239 * k * l2 - 3.0 * l * p * g;
  const double k13 = -12.0 * ei / l3 + 0.12857142857142856 * k * l + 36.0 * p * g;
  const double k14 = 6.0 * ei / l2 - 0.030952380952380953 * k * l2 - 3.0 * l * p * g;
  const double k22 = 4.0 * ei / l + 0.009523809523809525 * k * l3 - 4.0 * p * l2 * g;
  const double k23 = -6.0 * ei / l2 + 0.030952380952380953 * k * l2 + 3.0 * l * p * g;
  const double k24 = 2.0 * ei / l - 0.007142857142857143 * k * l3 + p * l2 * g;
  const double k34 = -6.0 * ei / l2 - 0.05238095238095239 * k * l2 + 3.0 * l * p * g;
  // Symmetric, with k33 = k11 and k44 = k22. Moving both ends by 1 without rotation cancels the
  // bending and axial parts and leaves (0.3714 + 0.1286) k L = k L / 2 at each end, a quick check
  // after changing a coefficient.
  m = {{{k11, k12, k13, k14}, {k12, k22, k23, k24}, {k13, k23, k11, k34}, {k14, k24, k34, k22}}};
}

void ComputeElementEndForcesWithFoundation(int elementCount, std::span<const double> z,
                                           std::span<const double> displacement,
                                           std::span<const double> soilMovement,
                                           std::span<const double> modulus,
                                           std::span<const double> ei, double axialForce,
                                           const NodeResultProfiles& results) {
  const int n = elementCount;
  ElementMatrix k{};
  double f[4] = {0.0, 0.0, 0.0, 0.0};
  double reaction = 0.0;
  for (int e = 0; e < n; ++e) {
    const std::size_t i = At(e);
    const double length = z[i + 1] - z[i];
    FormFoundationElementMatrix(ei[i], modulus[i], axialForce, length, k);
    const double d[4] = {displacement[2 * i], displacement[2 * i + 1], displacement[2 * i + 2],
                         displacement[2 * i + 3]};
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0;
      for (int c = 0; c < 4; ++c) sum = sum + k[At(r)][At(c)] * d[c];
      f[r] = sum;
    }
    const double movement = (soilMovement[i] + soilMovement[i + 1]) / 2.0;
    // Mid-length value of the cubic through the end deflections and rotations, not just their
    // mean: L = 2, deflections 1 and 3, rotations 0.4 and 0 give 2 + 0.25 x 0.4 = 2.1.
    const double mid = (d[0] + d[2]) / 2.0 + (length / 8.0) * (d[1] - d[3]);
    reaction = modulus[i] * (movement - mid);
    results.Deflection[i] = d[0];
    results.Rotation[i] = d[1];
    results.Shear[i] = f[0];
    results.Moment[i] = -f[1];
    results.SoilReaction[i] = reaction;
  }
  const std::size_t tip = At(n);
  results.Deflection[tip] = displacement[2 * tip];
  results.Rotation[tip] = displacement[2 * tip + 1];
  results.Moment[tip] = f[3];
  // F3 acts on the lower end, so its sign is turned to match the shear F1 booked at the upper
  // nodes.
  results.Shear[tip] = -f[2];
  results.SoilReaction[tip] = reaction;
}

}  // namespace quelmar
