#pragma once
// The six tick values of the horizontal axis of a CPT plot panel, from the
// quantity code of the panel and the largest value it plots: mostly 0 and
// five steps of a step chosen from bands of the maximum. The panel ranges
// (first and last tick) and the panel drawing use the same rules, and every
// rule gives ticks for any maximum, so a range and its drawn axis always
// agree and no panel takes over another panel's ticks.
#include <array>

namespace quelmar {

using CptAxisTicks = std::array<float, 6>;

// Ticks for the range of a panel (its first and last tick).
void ComputeCptAxisTicks(int code, float max, CptAxisTicks& ticks);

// Ticks for the drawing of a panel whose range maximum is max; the same rules,
// so that drawing the axis of a prepared range gives that range back.
void ComputeCptPanelAxisTicks(int code, float max, CptAxisTicks& ticks);

}  // namespace quelmar
