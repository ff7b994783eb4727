/*
 * Finds where a list of curvatures first fails to rise by more than the tolerance.
 */
#include "model/moment_curvature_rule.h"

#include <cstddef>

namespace quelmar {

int FindCurvatureNotIncreasing(std::span<const double> curvatures) {
  // The negated test makes a nan fail, as comparisons with nan are false. Fewer than two
  // curvatures give 0; {0, 0.01, 0.01} stops at j = 2 and gives 3.
  for (std::size_t j = 1; j < curvatures.size(); ++j)
    if (!(curvatures[j] - curvatures[j - 1] > kSameCurvature)) return static_cast<int>(j) + 1;
  return 0;
}

}  // namespace quelmar
