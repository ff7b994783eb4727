#pragma once
// Interpolation in an x-y table of n points, x increasing. The arrays hold
// point 1 at index 0; n is capped at the shorter array. Every routine gives 0
// for n < 2 and for xq below x(1). The interval searched for is the first
// k = 1..n-1 with x(k) <= xq <= x(k+1), so an inner table value x(k+1)
// belongs to the interval that ends there.
#include <span>

namespace quelmar {

// Linear in the interval holding xq; 0 above x(n).
double InterpolateLinear(int n, std::span<const double> x, std::span<const double> y, double xq);

// Linear in the interval holding xq; y(n) above x(n).
double InterpolateLinearHoldLast(int n, std::span<const double> x, std::span<const double> y,
                                 double xq);

// The parabola through the interval's first point and the two after it (the
// last interval uses the last three points); linear for n = 2; 0 above x(n).
double InterpolateQuadratic(int n, std::span<const double> x, std::span<const double> y, double xq);

}  // namespace quelmar
