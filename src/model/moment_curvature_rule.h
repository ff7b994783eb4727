#pragma once
// The one rule a moment-curvature table keeps, applied by its dialog (to
// the rows once sorted) and by the run (to the pairs as stored): at least
// two pairs, each curvature above the one before by more than
// kSameCurvature. The secant stiffness interpolates between neighbouring
// pairs; two pairs of one curvature, or curvatures that fall, leave it a
// curve that the bending iteration cannot settle on.
#include <span>

namespace quelmar {

inline constexpr int kLeastMomentCurvaturePairs = 2;
inline constexpr double kSameCurvature = 1e-10;  // 1/m

// The first pair (1-based, counted in the order given) whose curvature does
// not exceed that of the pair before it by more than kSameCurvature; 0 when
// every curvature increases. A curvature that is not a number never does.
int FindCurvatureNotIncreasing(std::span<const double> curvatures);

}  // namespace quelmar
