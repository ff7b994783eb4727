#pragma once
// A general tick generator over a table of nice mantissas: n intervals over
// a .. b (either direction), ticks on multiples of a nice step; mode 3 keeps
// exactly n intervals, mode 2 clips the end ticks to the data. Single
// precision; no graphics.
#include <span>

namespace quelmar {

struct GeneratedAxisTicks {
  float first = 0.0f;  // the first and last tick reported
  float last = 0.0f;
  int count = 0;      // ticks written to the list
  float step = 0.0f;  // signed: negative for a decreasing range
};

// mantissas: increasing, the last at least 10 (for example 1, 2, 5, 10).
// mode 1, 2 or 3 (any other value counts as 1). A range with equal ends, n
// of 0 or less, a non-finite end or an empty mantissa table give zeros and
// leave the list untouched. At most ticks.size() values are written.
GeneratedAxisTicks GenerateAxisTicks(std::span<const float> mantissas, float a, float b, int n,
                                     int mode, std::span<float> ticks);

}  // namespace quelmar
