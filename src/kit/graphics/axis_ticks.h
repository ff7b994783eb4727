#pragma once
// Tick positions and labels of chart axes: our own choice, so that no chart
// library decides the scales the program shows.
#include <string>
#include <vector>

namespace quelmar {

// The step of about six ticks over [lo, hi]: 1, 2, 2.5 or 5 times a power of
// ten, the one nearest (on a log scale) to a fifth of the range. 0 when the
// range is empty or not finite.
double NiceTickStep(double lo, double hi);

// The multiples of NiceTickStep within [lo, hi] (either order), ascending.
// With maxDecimals >= 0 the step is one that labels of that many decimals
// write exactly (1, 2 or 5 times a power of ten, not below 10^-maxDecimals),
// so that every label names its tick's value.
std::vector<double> LinearTicks(double lo, double hi, int maxDecimals = -1);

// The powers of ten within [lo, hi] (lo, hi > 0); when fewer than two fit,
// 1, 2 and 5 times the powers of ten within it.
std::vector<double> LogTicks(double lo, double hi);

// How far a label may lie from its tick and still name it: a millionth of
// the tick spacing or a ten-millionth of the value, so that ticks computed
// in single precision (-3.1999998 for -3.2, 2e-7 for 0) are written short.
double TickLabelTolerance(double v, double spacing);

// The fewest decimals (0..9) that write every tick exactly and keep the
// labels distinct.
int ShortestTickDecimals(const std::vector<double>& ticks);

// A tick label with d decimals (0: a whole number without a point).
std::string TickLabel(double v, int decimals);

}  // namespace quelmar
