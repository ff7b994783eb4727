/*
 * Turns the pile's current displacement into one bending stiffness per element, which for the two
 * nonlinear options is moment over curvature. Curvatures are formed once for the whole pile, then
 * each element finds its section by mid-depth and reads that section's data. Nothing is kept
 * between calls, so a changed displacement needs a new call.
 */
#include "solver/section_secant_stiffness.h"

#include <array>
#include <cmath>

#include "kit/base/min_max.h"
#include "model/boundary_lookup.h"
#include "model/model_store.h"
#include "solver/spring_forces.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

}  // namespace

int SectionAtDepth(const PileSectionBending& sections, double zm) {
  const int m = sections.SectionCount;
  if (m < 1) return 0;
  if (zm < 0.0) return 1;
  const int k = FindSectionHoldingElement(
      m, [&](int s) { return sections.SectionLength[At(s - 1)]; }, zm);
  // Negative depths have returned already, so an index of 0 leaves depth 0 for the first section
  // and anything deeper for the last.
  return k != 0 ? k : (zm <= 0.0 ? 1 : m);
}

void ComputeSectionSecantBendingStiffness(int elementCount, std::span<const double> z,
                                          double factor1, double factor2, int option,
                                          const PileSectionBending& sections,
                                          std::span<const double> displacement,
                                          std::span<double> result1, std::span<double> result2) {
  const int n = elementCount;
  for (int e = 0; e < n; ++e) {
    result1[At(e)] = 0.0;
    result2[At(e)] = 0.0;
  }
  const double ei0 = factor1 * factor2;
  std::array<double, kMaxElements> curvature{};
  std::array<double, kMaxMomentCurvaturePairs> x{};
  std::array<double, kMaxMomentCurvaturePairs> v{};
  if (option == kSectionBendingPlastic || option == kSectionBendingCurve)
    ComputeElementCurvatures(n, z, displacement, curvature);
  for (int e = 0; e < n; ++e) {
    const std::size_t i = At(e);
    const int section = SectionAtDepth(sections, (z[i] + z[i + 1]) / 2.0);
    double value = 0.0;
    switch (option) {
      case kSectionBendingElastic: value = ei0; break;
      case kSectionBendingStiffness:
        if (section >= 1) value = sections.SectionValue[At(section - 1)];
        break;
      case kSectionBendingPlastic: {
        if (section < 1) break;
        const double c = std::fabs(curvature[i]);
        const double mp = sections.SectionValue[At(section - 1)];
        // Up to curvature mp / ei0 the element is elastic; beyond it the stiffness falls so that
        // stiffness times c stays mp. With ei0 = 1000 and mp = 50 the limit is 0.05, and c = 0.1
        // gives 500.
        value = mp / ei0 >= c ? ei0 : mp / c;
        break;
      }
      case kSectionBendingCurve: {
        if (section < 1) break;
        const int points = sections.PointCount[At(section - 1)];
        if (points < 1) break;
        // x and v have a fixed size, so points past it are left out.
        const int count = points > kMaxMomentCurvaturePairs ? kMaxMomentCurvaturePairs : points;
        for (int p = 0; p < count; ++p) {
          const std::size_t at = At(p * sections.RowLength + (section - 1));
          x[At(p)] = sections.Curvature[at];
          v[At(p)] = sections.Moment[at];
        }
        // The floor keeps the division below finite for a straight element, whose curvature is 0.
        const double c = TakeLarger(std::fabs(curvature[i]), 1e-9);
        double moment = 0.0;
        double secant = 0.0;
        InterpolateCurveSecant(count, std::span<const double>(x.data(), At(count)),
                               std::span<const double>(v.data(), At(count)), c, moment, secant);
        value = moment / c;
        break;
      }
      default: break;
    }
    result1[i] = value;
    result2[i] = value;
  }
}

}  // namespace quelmar
