/*
 * Turns the solved end displacements of a pile into profiles at its nodes. One pass over the
 * elements rebuilds each force matrix, multiplies it by the element's four end displacements and
 * books the result at the upper node. A closing step then fills the last node, which has no
 * element below it.
 */
#include "solver/element_forces.h"

namespace quelmar {

void ComputeElementEndForces(const PileStructure& pile, std::span<const double> displacement,
                             std::span<const double> soilMovement,
                             std::span<const double> secantModulus, std::span<const double> ei,
                             const NodeResultProfiles& results) {
  const int n = pile.ElementCount;
  const std::span<const double> z = pile.NodeDepth;
  // With no elements the pass below does nothing, and the sole node keeps the zero moment and
  // shear set here.
  for (int k = 0; k <= n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    results.Deflection[i] = 0.0;
    results.Rotation[i] = 0.0;
    results.Moment[i] = 0.0;
    results.Shear[i] = 0.0;
    results.SoilReaction[i] = 0.0;
  }
  ElementMatrix force{};
  for (int e = 1; e <= n; ++e) {
    const std::size_t i = static_cast<std::size_t>(e - 1);  // node e, 0-based
    const double length = z[i + 1] - z[i];
    // The lumped soil of formulations 1 and 4 acts at the nodes, not along
    // the element, so it is left out of the end forces.
    FormElementMatrix(pile.ElementFormulation, ei[i], pile.ElementE[i], pile.ElementPoisson[i],
                      pile.ElementAs[i], pile.ElementShearCoefficient[i], length, secantModulus[i],
                      secantModulus[i + 1], pile.AxialForce, false, force);
    const double d[4] = {displacement[2 * i], displacement[2 * i + 1], displacement[2 * i + 2],
                         displacement[2 * i + 3]};
    double f[4];
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0;
      for (int c = 0; c < 4; ++c) sum = sum + force[r][c] * d[c];
      f[r] = sum;
    }
    results.Deflection[i] = d[0];
    results.Rotation[i] = d[1];
    results.Moment[i] = -f[1];
    results.Shear[i] = f[0];
    results.SoilReaction[i] = secantModulus[i] * (soilMovement[i] - d[0]);
    // F4 at the lower end has the opposite sense to F2 at the upper end, so it takes no minus
    // sign.
    if (e == n) results.Moment[i + 1] = f[3];
  }
  const std::size_t tip = static_cast<std::size_t>(n);
  results.Deflection[tip] = displacement[2 * tip];
  results.Rotation[tip] = displacement[2 * tip + 1];
  results.SoilReaction[tip] = secantModulus[tip] * (soilMovement[tip] - results.Deflection[tip]);
  // Reads the shear of the node above, so the pass must have ended. With 10 above, a tip reaction
  // of 4 and a last element 2 long, the tip gets 10 + 4 x 2 / 2 = 14.
  if (n >= 1)
    results.Shear[tip] =
        results.Shear[tip - 1] + results.SoilReaction[tip] * (z[tip] - z[tip - 1]) / 2.0;
}

}  // namespace quelmar
