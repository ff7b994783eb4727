#pragma once
// The beam-column element matrix from the energy of a beam on a Winkler
// foundation under axial force, integrated independently of the solver:
// K_ij = int (EI N_i'' N_j'' + k N_i N_j - P N_i' N_j') dz with the cubic
// Hermite shape functions of (y_i, y'_i, y_j, y'_j), by five-point Gauss
// quadrature (exact for these degrees).
#include <array>

namespace quelmar::solver_test {

inline std::array<std::array<double, 4>, 4> EnergyMatrix(double ei, double k, double p, double l) {
  const double xg[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                        0.9061798459386640};
  const double wg[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                        0.4786286704993665, 0.2369268850561891};
  std::array<std::array<double, 4>, 4> m{};
  for (int g = 0; g < 5; ++g) {
    const double s = 0.5 * (xg[g] + 1.0);
    const double n[4] = {1 - 3 * s * s + 2 * s * s * s, l * (s - 2 * s * s + s * s * s),
                         3 * s * s - 2 * s * s * s, l * (-s * s + s * s * s)};
    const double d1[4] = {(-6 * s + 6 * s * s) / l, 1 - 4 * s + 3 * s * s, (6 * s - 6 * s * s) / l,
                          -2 * s + 3 * s * s};
    const double d2[4] = {(-6 + 12 * s) / (l * l), (-4 + 6 * s) / l, (6 - 12 * s) / (l * l),
                          (-2 + 6 * s) / l};
    const double w = 0.5 * wg[g] * l;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        m[i][j] += w * (ei * d2[i] * d2[j] + k * n[i] * n[j] - p * d1[i] * d1[j]);
  }
  return m;
}

}  // namespace quelmar::solver_test
