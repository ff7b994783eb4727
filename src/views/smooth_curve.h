#pragma once
// A smooth curve through a few points: the natural cubic spline through
// (xs[i], ys[i]) with xs increasing, evaluated at n points evenly spaced in
// x from the first point to the last. No graphics.
#include <span>
#include <vector>

namespace quelmar {

// Fewer than two points, or xs not increasing, give the points themselves
// joined straight (n is then ignored); n below 2 counts as 2.
void SmoothCurvePoints(std::span<const double> xs, std::span<const double> ys, int n,
                       std::vector<double>& outX, std::vector<double>& outY);

}  // namespace quelmar
