/*
 * Turns the state of the pile nodes into nodal spring forces and element bending stiffnesses. For
 * the forces, modulus times deflection is capped at the ultimate resistance and multiplied by the
 * node's tributary length. For the stiffnesses, node rotations become element curvatures, and each
 * element's option then picks the elastic value, a plastic moment limit or a tabulated curve.
 * Displacements and forces hold two entries per node, the rotation entry second. No state is kept
 * between calls.
 */
#include "solver/spring_forces.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "solver/stiffness_assembly.h"

namespace quelmar {

// Needs at least one element. Nodes at depths 0, 1 and 3 get 0.5, 1.5 and 1, which add up to the
// full length 3.
double NodeTributaryLength(int elementCount, std::span<const double> z, int node) {
  const std::size_t i = static_cast<std::size_t>(node - 1);
  if (node == 1) return (z[1] - z[0]) / 2.0;
  if (node == elementCount + 1) return (z[i] - z[i - 1]) / 2.0;
  return (z[i + 1] - z[i - 1]) / 2.0;
}

void ComputeSpringForces(int elementCount, std::span<const double> nodeDepth,
                         std::span<const double> factorA,
                         std::span<const double> ultimateResistance,
                         std::span<const double> factorB, std::span<double> springForces) {
  const int count = 2 * elementCount + 2;
  // The node loop writes the even indexes alone, so this is what sets the rotation entries to
  // zero.
  for (int k = 0; k < count; ++k) springForces[static_cast<std::size_t>(k)] = 0.0;
  for (int node = 1; node <= elementCount + 1; ++node) {
    const std::size_t i = static_cast<std::size_t>(node - 1);
    const double q = factorA[i] * factorB[i];
    const double pu = ultimateResistance[i];
    // The cap keeps the sign of q: q = -30 with pu = 20 gives p = -20.
    double p = q;
    if (q >= pu)
      p = pu;
    else if (q <= -pu)
      p = -pu;
    springForces[2 * i] = p * NodeTributaryLength(elementCount, nodeDepth, node);
  }
}

void ComputeElementCurvatures(int elementCount, std::span<const double> z,
                              std::span<const double> displacement, std::span<double> curvature) {
  for (int e = 0; e < elementCount; ++e) curvature[static_cast<std::size_t>(e)] = 0.0;
  for (int e = 0; e < elementCount; ++e) {
    const std::size_t i = static_cast<std::size_t>(e);
    // Rotations stand at the odd indexes, so these are the element's far and near node.
    // Neighbouring depths must differ, as their distance is the divisor.
    curvature[i] = (displacement[2 * i + 3] - displacement[2 * i + 1]) / (z[i + 1] - z[i]);
  }
}

void InterpolateCurveSecant(int pointCount, std::span<const double> x, std::span<const double> v,
                            double at, double& value, double& secant) {
  value = 0.0;
  secant = 0.0;
  if (pointCount < 1) return;
  // Keeps the divisor of the secant above zero. A negative value is raised to 1e-9 as well, so
  // callers pass magnitudes.
  if (at < 1e-9) at = 1e-9;
  const std::size_t last = static_cast<std::size_t>(pointCount - 1);
  // For the points (2, 10) and (4, 14), at = 1 gives value 5 and secant 5, at = 3 gives 12 and 4,
  // and at = 7 gives 14 and 2.
  if (x[0] >= at) {
    secant = v[0] / x[0];
    value = secant * at;
  } else if (at >= x[last]) {
    value = v[last];
    secant = v[last] / at;
  } else {
    std::size_t k = 1;
    while (x[k] < at) ++k;  // x[last] > at stops it
    value = v[k - 1] + (at - x[k - 1]) * (v[k] - v[k - 1]) / (x[k] - x[k - 1]);
    secant = value / at;
  }
}

void ComputeSecantBendingStiffness(
    int elementCount, std::span<const double> nodeDepth, std::span<const double> elasticEi,
    std::span<const int> bendingOption, std::span<const double> plasticMoment,
    std::span<const int> momentCurvatureCount, std::span<const double> curvatureTable,
    std::span<const double> momentTable, int rowLength, std::span<const double> displacement,
    std::span<double> secantEi) {
  // Fixed size, so elementCount must not exceed kMaxElements.
  std::array<double, kMaxElements> curvature;
  for (int e = 0; e < elementCount; ++e) secantEi[static_cast<std::size_t>(e)] = 0.0;
  ComputeElementCurvatures(elementCount, nodeDepth, displacement, curvature);
  for (int e = 0; e < elementCount; ++e) {
    const std::size_t i = static_cast<std::size_t>(e);
    const double c = std::fabs(curvature[i]);
    switch (bendingOption[i]) {
      case kBendingElastic: secantEi[i] = elasticEi[i]; break;
      case kBendingPlasticMoment:
        // The quotient plasticMoment / elasticEi is the curvature where the elastic line reaches
        // the plastic moment. With 50 and 1000 it is 0.05: a curvature of 0.02 keeps 1000, one of
        // 0.2 gives 50 / 0.2 = 250. A curvature of zero takes the elastic branch and is never a
        // divisor.
        secantEi[i] = (plasticMoment[i] / elasticEi[i] >= c) ? elasticEi[i] : plasticMoment[i] / c;
        break;
      case kBendingMomentCurvature: {
        const int count = momentCurvatureCount[i];
        if (count < 1) break;
        // Each element owns a row of rowLength entries, however few of them are used: with
        // rowLength 20, the third element starts at 40.
        const std::size_t row = i * static_cast<std::size_t>(rowLength);
        // The same floor as in InterpolateCurveSecant, so the moment and the divisor below belong
        // to one curvature even for a straight element.
        const double x = TakeLarger(c, 1e-9);
        double moment = 0.0;
        double secant = 0.0;
        InterpolateCurveSecant(count, curvatureTable.subspan(row, static_cast<std::size_t>(count)),
                               momentTable.subspan(row, static_cast<std::size_t>(count)), x, moment,
                               secant);
        secantEi[i] = moment / x;
        break;
      }
      default: break;
    }
  }
}

}  // namespace quelmar
