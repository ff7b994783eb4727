#pragma once
// The value axes of every results chart: a "nice" tick interval covering a
// data range with six steps, the seven levels of such an axis, levels from a
// start and an increment, and the step ladder of the "Format Axis" dialog.
// Pure functions; no graphics.
#include <array>
#include <span>

namespace quelmar {

// A step of 1, 2, 2.5, 4, 5, 8 or 10 times a power of ten, at least a sixth
// of the range, and lower = floor(min / step) x step, upper = lower + 6 step
// (a second pass with a larger step when six steps from lower miss max).
// Equal ends give lower = floor(min) - 1, upper = lower + 2, step 1 (round
// numbers on the axis of a constant). A NaN or
// infinite end, or a range too wide for six steps to be held in a double,
// gives the plain axis 0 .. 6 with step 1.
void ComputeNiceAxisInterval(double min, double max, double& lower, double& upper, double& step);

// levels[k] = lower + k x step (k = 0..6) of the nice interval of (min, max),
// formed in single precision from lower and step narrowed to single.
using AxisLevels = std::array<float, 7>;
AxisLevels ComputeAxisTickLevels(float min, float max);

// Clears x[0 .. n-1], then x[0] = start and each next entry the one before
// plus step (a running sum). A negative n counts as 0; n is held to the
// length of x.
void FillArithmeticSequence(double start, double step, int n, std::span<double> x);

// The smallest value of the step ladder (0.0001, 0.0005, 0.001, ... 5000,
// 7500) not below value; 0.0001 for a value of 0.0001 or less (and for NaN).
// Above 7500 the ladder goes on as 1, 1.5, 2, 2.5, 3, 3.5, 4, 5, 7.5 times
// the powers of ten, so the step is never smaller than the value; a value
// beyond the last such step that a float holds is returned as it is.
float RoundUpToScaleStep(float value);

}  // namespace quelmar
