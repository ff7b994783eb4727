#include "solver/beam_column_assembly.h"

#include "model/codes.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

void AssembleBeamColumnStiffness(std::span<const double> ei, std::span<const double> modulus,
                                 std::span<const double> z, int elementCount,
                                 GlobalStiffnessMatrix& result, int headRestraint,
                                 double headRotationalSpring, double axialForce) {
  result.Reset(elementCount);
  ElementMatrix m{};
  for (int e = 1; e <= elementCount; ++e) {
    const std::size_t i = At(e - 1);
    const double length = z[i + 1] - z[i];
    // The consistent soil part of the mean modulus, both ends taking the
    // element's own modulus; no shear term is read for this formulation.
    FormElementMatrix(kFormulationBernoulliMean, ei[i], 0.0, 0.0, 0.0, 0.0, length, modulus[i],
                      modulus[i], axialForce, false, m);
    const int base = 2 * e - 1;
    for (int r = 0; r < 4; ++r) {
      for (int c = r; c < 4; ++c) {
        double& entry = result.Entry(base + r, base + c);
        entry = entry + m[At(r)][At(c)];
      }
    }
  }
  int condition = 0;
  switch (headRestraint) {
    case kBeamColumnRotationFixed: condition = kHeadRotationFixed; break;
    case kBeamColumnRotationalSpring: condition = kHeadRotationalSpring; break;
    case kBeamColumnDeflectionFixed: condition = kHeadDeflectionAndMoment; break;
    case kBeamColumnBothFixed: condition = kHeadDeflectionAndRotation; break;
    default: break;
  }
  ApplyPileHeadCondition(condition, headRotationalSpring, result);
}

void AssembleAxialBarStiffness(std::span<const double> nodeEa, std::span<const double> nodeSpring,
                               double baseSpring, double pileLength, int elementCount,
                               GlobalStiffnessMatrix& result) {
  const int n = elementCount;
  result.Reset(n);
  result.EquationCount = n + 1;
  const double h = pileLength / n;
  for (int e = 1; e <= n; ++e) {
    const std::size_t i = At(e - 1);
    const double ea = (nodeEa[i] + nodeEa[i + 1]) / 2.0;
    const double b = ea / h;
    // Each node's spring once in all: halves from the two elements that
    // meet at an inner node, the whole at the head and at the last node.
    const double first = e == 1 ? nodeSpring[i] : nodeSpring[i] / 2.0;
    const double second = e == n ? nodeSpring[i + 1] : nodeSpring[i + 1] / 2.0;
    result.Entry(e, e) = result.Entry(e, e) + b + first;
    result.Entry(e, e + 1) = result.Entry(e, e + 1) - b;
    result.Entry(e + 1, e + 1) = result.Entry(e + 1, e + 1) + b + second;
  }
  result.Entry(n + 1, n + 1) = result.Entry(n + 1, n + 1) + baseSpring;
}

}  // namespace quelmar
