/*
 * Treats a pile as an elastic beam of equal-length elements on springs given at the nodes.
 * AssembleUniformBeamStiffness builds the global matrix; once the system is solved,
 * ComputeElasticBeamResults turns the displacements into forces by rebuilding the same element
 * matrices. Both calls need the same stiffnesses, springs, length and element count, or the forces
 * will not match the solution.
 */
#include "solver/uniform_beam.h"

namespace quelmar {

namespace {

// Bernoulli bending part plus the lumped springs k_i L/2, k_j L/2.
void UniformElementMatrix(double ei, double ki, double kj, double length, ElementMatrix& m) {
  FormElementMatrix(kFormulationBernoulliLumped, ei, 0.0, 0.0, 0.0, 0.0, length, ki, kj, 0.0, true,
                    m);
}

}  // namespace

void AssembleUniformBeamStiffness(std::span<const double> ei, std::span<const double> springModulus,
                                  double pileLength, int elementCount, int headOption,
                                  GlobalStiffnessMatrix& result) {
  if (elementCount < 1) {
    result.Reset(0);
    result.EquationCount = 0;
    return;
  }
  result.Reset(elementCount);
  const double length = pileLength / elementCount;
  ElementMatrix m{};
  for (int e = 1; e <= elementCount; ++e) {
    const std::size_t i = static_cast<std::size_t>(e - 1);
    UniformElementMatrix(ei[i], springModulus[i], springModulus[i + 1], length, m);
    // Each node has a deflection and a rotation equation, numbered from 1. Element 1 covers 1 to 4
    // and element 2 covers 3 to 6, so neighbours add up at the shared node. Only the upper
    // triangle is written.
    const int base = 2 * e - 1;
    for (int r = 0; r < 4; ++r)
      for (int c = r; c < 4; ++c) {
        double& entry = result.Entry(base + r, base + c);
        entry = entry + m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      }
  }
  // Holds the head against rotation with a large spring on equation 2 instead of removing the
  // equation.
  if (headOption == 1) result.Entry(2, 2) = result.Entry(2, 2) + 5000.0 * elementCount * ei[0];
}

// Displacement holds 2(n + 1) values, and the outputs and springModulus n + 1. With no elements
// the outputs stay untouched.
void ComputeElasticBeamResults(std::span<const double> displacement, double pileLength,
                               int elementCount, std::span<double> deflection,
                               std::span<double> rotation, std::span<double> moment,
                               std::span<double> shear, std::span<const double> ei,
                               std::span<const double> springModulus, std::span<double> depth,
                               std::span<double> soilReaction) {
  if (elementCount < 1) return;
  const double length = pileLength / elementCount;
  ElementMatrix m{};
  double f[4] = {0.0, 0.0, 0.0, 0.0};
  for (int e = 1; e <= elementCount; ++e) {
    const std::size_t i = static_cast<std::size_t>(e - 1);
    UniformElementMatrix(ei[i], springModulus[i], springModulus[i + 1], length, m);
    const double d[4] = {displacement[2 * i], displacement[2 * i + 1], displacement[2 * i + 2],
                         displacement[2 * i + 3]};
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0;
      for (int c = 0; c < 4; ++c)
        sum = sum + m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] * d[c];
      f[r] = sum;
    }
    depth[i] = static_cast<double>(e - 1) * length;
    deflection[i] = d[0];
    rotation[i] = d[1];
    // Nodal values come from the upper end of each element; the tip has no element below it, so it
    // takes the lower end of the last one with the signs reversed.
    moment[i] = -f[1];
    shear[i] = f[0];
    soilReaction[i] = -springModulus[i] * d[0];
  }
  const std::size_t tip = static_cast<std::size_t>(elementCount);
  depth[tip] = pileLength;
  deflection[tip] = displacement[2 * tip];
  rotation[tip] = displacement[2 * tip + 1];
  moment[tip] = f[3];
  shear[tip] = -f[2];
  soilReaction[tip] = -springModulus[tip] * deflection[tip];
}

}  // namespace quelmar
