#pragma once
// Small routines on the vectors and the matrix of the pile model.
#include <span>

#include "solver/stiffness_assembly.h"

namespace quelmar {

// Deflection at the middle of every element by cubic (Hermite) interpolation:
// w_e = (y_i + y_j)/2 + (theta_i - theta_j) L/8. n entries, set whole.
void ComputeElementMidDeflections(int elementCount, std::span<const double> nodeDepth,
                                  std::span<const double> displacement,
                                  std::span<double> midDeflection);

// e = b - a over 2m entries; ratio = |e| / |b| (|e| itself when |b| = 0).
void ComputeRelativeDifference(std::span<const double> a, std::span<const double> b, int m,
                               std::span<double> difference, double& ratio);

// y = A x over 2m entries, accumulated column by column in a private vector,
// so x and y may be the same. m <= 0 leaves y untouched.
void MultiplyMatrixVector(const GlobalStiffnessMatrix& a, std::span<const double> x,
                          std::span<double> y, int m);

// c = b + a over 2n entries.
void AddVectors(std::span<const double> a, std::span<const double> b, std::span<double> c, int n);

// Euclidean norm of the first count entries.
double VectorNorm(std::span<const double> v, int count);

// |a - b| over the first count entries.
double NormOfDifference(std::span<const double> a, std::span<const double> b, int count);

// change / reference; a zero reference gives 0 when nothing changed and 1
// (not converged) otherwise, never 0/0.
double RelativeChange(double change, double reference);

// |a - b| / |b| over the first count entries, by the rule above.
double RelativeChange(std::span<const double> a, std::span<const double> b, int count);

// The largest |deflection| over the nodes of a vector of two unknowns per
// node. Bounds are on deflections: rotations are slopes, not lengths.
double LargestDeflection(std::span<const double> u, int nodes);

}  // namespace quelmar
