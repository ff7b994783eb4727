/*
 * Does small dense and banded arithmetic for the pile solver on flat vectors with two entries per
 * node, the deflection at index 2i and the rotation at 2i+1. The routines keep no state and check
 * no sizes, so the caller must supply spans long enough for the count it passes. The convergence
 * measure is layered: the vector form of RelativeChange feeds two norms to the scalar form, which
 * holds the rule for a zero reference.
 */
#include "solver/vector_utils.h"

#include <cmath>

namespace quelmar {

void ComputeElementMidDeflections(int elementCount, std::span<const double> z,
                                  std::span<const double> displacement,
                                  std::span<double> midDeflection) {
  for (int e = 0; e < elementCount; ++e) midDeflection[static_cast<std::size_t>(e)] = 0.0;
  for (int e = 0; e < elementCount; ++e) {
    const std::size_t i = static_cast<std::size_t>(e);
    const double length = z[i + 1] - z[i];
    const double yi = displacement[2 * i];
    const double ti = displacement[2 * i + 1];
    const double yj = displacement[2 * i + 2];
    const double tj = displacement[2 * i + 3];
    // With both ends at deflection 0, rotations 0.01 and -0.01 and length 2, this gives 0.02 * 2 /
    // 8 = 0.005: end slopes alone bow the middle.
    midDeflection[i] = (yi + yj) / 2.0 + (ti - tj) * length / 8.0;
  }
}

void ComputeRelativeDifference(std::span<const double> a, std::span<const double> b, int m,
                               std::span<double> difference, double& ratio) {
  double ee = 0.0;
  double bb = 0.0;
  for (int k = 0; k < 2 * m; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // The output must not share storage with b, since b[i] is read again for bb after this write.
    difference[i] = b[i] - a[i];
    ee = ee + difference[i] * difference[i];
    bb = bb + b[i] * b[i];
  }
  // A zero reference would give 0/0: the difference is then its own measure.
  ratio = bb == 0.0 ? std::sqrt(ee) : std::sqrt(ee) / std::sqrt(bb);
}

void MultiplyMatrixVector(const GlobalStiffnessMatrix& a, std::span<const double> x,
                          std::span<double> y, int m) {
  if (m <= 0) return;
  const int count = 2 * m;
  // The buffer has a fixed size, so 2m must not exceed kEquationBound.
  std::array<double, kEquationBound> sum{};
  for (int c = 1; c <= count; ++c) {
    const double xc = x[static_cast<std::size_t>(c - 1)];
    // Only rows within kHalfBandwidth of the diagonal are visited, clipped to 1..count; At is
    // 1-based, the spans 0-based.
    const int first = c - kHalfBandwidth < 1 ? 1 : c - kHalfBandwidth;
    const int last = c + kHalfBandwidth > count ? count : c + kHalfBandwidth;
    for (int r = first; r <= last; ++r)
      sum[static_cast<std::size_t>(r - 1)] = sum[static_cast<std::size_t>(r - 1)] + a.At(r, c) * xc;
  }
  for (int k = 0; k < count; ++k) y[static_cast<std::size_t>(k)] = sum[static_cast<std::size_t>(k)];
}

void AddVectors(std::span<const double> a, std::span<const double> b, std::span<double> c, int n) {
  for (int k = 0; k < 2 * n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    c[i] = b[i] + a[i];
  }
}

double VectorNorm(std::span<const double> v, int count) {
  double sum = 0.0;
  for (int k = 0; k < count; ++k)
    sum = sum + v[static_cast<std::size_t>(k)] * v[static_cast<std::size_t>(k)];
  return std::sqrt(sum);
}

double NormOfDifference(std::span<const double> a, std::span<const double> b, int count) {
  double sum = 0.0;
  for (int k = 0; k < count; ++k) {
    const double d = a[static_cast<std::size_t>(k)] - b[static_cast<std::size_t>(k)];
    sum = sum + d * d;
  }
  return std::sqrt(sum);
}

double RelativeChange(double change, double reference) {
  if (reference > 0.0) return change / reference;
  return change == 0.0 ? 0.0 : 1.0;
}

double RelativeChange(std::span<const double> a, std::span<const double> b, int count) {
  // b is the reference, so swapping the arguments changes the result.
  return RelativeChange(NormOfDifference(a, b, count), VectorNorm(b, count));
}

double LargestDeflection(std::span<const double> u, int nodes) {
  double largest = 0.0;
  for (int i = 0; i < nodes; ++i) {
    const double d = std::fabs(u[static_cast<std::size_t>(2 * i)]);
    if (d > largest) largest = d;
  }
  return largest;
}

}  // namespace quelmar
