/*
 * Turns per-segment counts and increments into running positions in one pass, each point built on
 * the one before it.
 */
#include "runs/segment_positions.h"

#include <cstddef>

namespace quelmar {

void AccumulateSegmentPositions(int segmentCount, int positionCount, std::span<const int> counts,
                                std::span<const double> increments, std::span<double> positions) {
  if (positionCount < 0) return;
  std::size_t last = static_cast<std::size_t>(positionCount);
  if (positions.empty()) return;
  // The empty check above keeps size() - 1 from wrapping round.
  if (last > positions.size() - 1) last = positions.size() - 1;
  for (std::size_t k = 0; k <= last; ++k) positions[k] = 0.0;

  std::size_t end = 0;
  for (int i = 0; i < segmentCount; ++i) {
    const std::size_t s = static_cast<std::size_t>(i);
    if (s >= counts.size() || s >= increments.size()) break;
    const int count = counts[s];
    if (count <= 0) continue;
    for (int c = 0; c < count; ++c) {
      if (end >= last) return;
      // Counts 2, 1 with increments 0.5, 1.0 give 0, 0.5, 1.0, 2.0.
      positions[end + 1] = positions[end] + increments[s];
      ++end;
    }
  }
}

}  // namespace quelmar
