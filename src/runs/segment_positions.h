#pragma once
// Running positions of the division points of a list of segments, each cut
// into a number of equal increments: the accumulation that closes the
// automatic mesh, taken with a count and an increment per segment.
#include <span>

namespace quelmar {

// Positions p_0..p_N (index 0..N of `positions`) from 0: segment i adds
// counts[i] points, each increments[i] beyond the one before; segments with a
// count of 0 or less add nothing. All N + 1 positions are cleared first and
// those after the last filled one stay 0. Filling stops at p_N (or at the end
// of `positions`) should the counts add up to more.
void AccumulateSegmentPositions(int segmentCount, int positionCount, std::span<const int> counts,
                                std::span<const double> increments, std::span<double> positions);

}  // namespace quelmar
