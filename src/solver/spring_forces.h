#pragma once
// Small routines that turn the current state of the pile into what the
// iterations need: the nodal soil forces of the springs (capped at the
// ultimate resistance) and each element's secant bending stiffness at its
// current curvature.
#include <span>

#include "model/codes.h"

namespace quelmar {

// Tributary length of node i (1-based): half of each element meeting there.
double NodeTributaryLength(int elementCount, std::span<const double> nodeDepth, int node);

// SpringForceVector, 2n+2 entries set whole: for node i, q = a_i b_i clamped
// to [-pu_i, +pu_i], times the tributary length, at entry 2i-1; zero at the
// rotation entries. a and b are the spring modulus and the deflection in
// either order.
void ComputeSpringForces(int elementCount, std::span<const double> nodeDepth,
                         std::span<const double> factorA,
                         std::span<const double> ultimateResistance,
                         std::span<const double> factorB, std::span<double> springForces);

// curvature_e = (theta_(e+1) - theta_e) / (z_(e+1) - z_e), n entries.
void ComputeElementCurvatures(int elementCount, std::span<const double> nodeDepth,
                              std::span<const double> displacement, std::span<double> curvature);

// Value and secant v(x)/x of a curve through (x_1, v_1)..(x_m, v_m), x
// increasing and positive, m >= 1: a straight line from the origin to the
// first point, linear between points, level beyond the last. x below 1e-9
// is taken as 1e-9.
void InterpolateCurveSecant(int pointCount, std::span<const double> x, std::span<const double> v,
                            double at, double& value, double& secant);

// Secant bending stiffness per element at the curvature of the displacement:
// option 1 the elastic EI; 2 EI up to the plastic moment, Mp/|curvature|
// beyond; 3 M(|curvature|)/|curvature| on the moment-curvature curve (points
// of element e at positions (e-1)R .. (e-1)R + count_e - 1 of the tables);
// any other option, or option 3 without points, 0.
void ComputeSecantBendingStiffness(
    int elementCount, std::span<const double> nodeDepth, std::span<const double> elasticEi,
    std::span<const int> bendingOption, std::span<const double> plasticMoment,
    std::span<const int> momentCurvatureCount, std::span<const double> curvatureTable,
    std::span<const double> momentTable, int rowLength, std::span<const double> displacement,
    std::span<double> secantEi);

}  // namespace quelmar
