/*
 * Turns a quantity code and a maximum into six ticks. Both public functions go through
 * ComputeTicks, so a change to a rule reaches range and drawing together. The switch groups codes
 * by scale and takes a step from a band table, the hundreds rule or a constant, which Steps
 * spreads upwards from 0. Codes whose ticks are not even steps from 0 get their six values
 * directly.
 */
#include "cpt/cpt_axis_ticks.h"

#include <cmath>

namespace quelmar {

namespace {

// 0, s, 2s, .. 5s in single precision.
void Steps(float s, CptAxisTicks& t) {
  // Each tick is a product, not a running sum, so rounding does not build up along the axis.
  for (int k = 0; k < 6; ++k) t[k] = static_cast<float>(k) * s;
}

// A band applies when max is at or below its bound (the first band also
// below zero); past the last bound the last step applies.
struct Band {
  float Bound;
  float Step;
};

template <std::size_t N>
float StepOfBands(const Band (&bands)[N], float lastStep, float max) {
  // The first match wins, so bounds must ascend. With the cone bands, 37 falls under 40 and gives
  // step 8, ticks 0..40.
  for (const Band& b : bands) {
    if (max <= b.Bound) return b.Step;
  }
  return lastStep;
}

// Steps of 20 for each started hundred: 0..100, 0..200, ...; a maximum at or
// below zero gets the first of them.
float HundredsStep(float max) {
  // Written as a negation so that NaN also gets the first step.
  if (!(max > 0.0f)) return 20.0f;
  // A maximum of 250 gives 3 started hundreds, step 60 and ticks 0..300; exactly 200 stays at step
  // 40.
  return 20.0f * std::ceil(max / 100.0f);
}

// In this and the other band tables the bound is five times the step, so the last tick lands on
// the bound and covers the maximum. Keep that relation when adding a band.
constexpr Band kConeBands[] = {{5, 1},    {10, 2},   {20, 4},   {30, 6},   {40, 8},
                               {50, 10},  {60, 12},  {70, 14},  {80, 16},  {90, 18},
                               {100, 20}, {200, 40}, {300, 60}, {400, 80}, {500, 100}};
constexpr Band kUnitWeightBands[] = {{5, 1},    {10, 2},   {20, 4},  {30, 6},  {40, 8},
                                     {50, 10},  {60, 12},  {70, 14}, {80, 16}, {90, 18},
                                     {150, 30}, {200, 40}, {250, 50}};
constexpr Band kCountBands[] = {{20, 4},  {30, 6},  {40, 8},  {50, 10}, {60, 12},
                                {70, 14}, {80, 16}, {90, 18}, {100, 20}};
constexpr Band kRatioBands[] = {{1.0f, 0.2f},  {2.5f, 0.5f},  {5.0f, 1.0f},
                                {7.5f, 1.5f},  {10.0f, 2.0f}, {12.5f, 2.5f},
                                {15.0f, 3.0f}, {20.0f, 4.0f}, {30.0f, 6.0f}};
constexpr Band kIndexBands[] = {{0.05f, 0.01f}, {0.1f, 0.02f}, {0.5f, 0.1f},  {1.0f, 0.2f},
                                {5.0f, 1.0f},   {10.0f, 2.0f}, {15.0f, 3.0f}, {20.0f, 4.0f}};

// The last tick is the maximum itself, not a rounded value.
void FixedWithMax(float max, CptAxisTicks& t) { t = {0.0f, 50.0f, 100.0f, 150.0f, 200.0f, max}; }

void ComputeTicks(int code, float max, CptAxisTicks& t) {
  switch (code) {
    case 1:
    case 4:
    case 20:
    case 44:
    case 59: Steps(StepOfBands(kConeBands, 200.0f, max), t); return;
    case 17: Steps(StepOfBands(kUnitWeightBands, 60.0f, max), t); return;
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
    case 15:
    case 18:
    case 27:
    case 28:
    case 47:
    case 48:
    case 60: Steps(HundredsStep(max), t); return;
    case 5:
    case 10: Steps(max <= 5.0f ? 1.0f : 2.0f, t); return;
    case 11: Steps(1.0f, t); return;
    case 16:
    case 23:
      // Past 100 the hundreds take over: 0..200, 0..300, ...
      Steps(max <= 100.0f ? StepOfBands(kCountBands, 20.0f, max) : HundredsStep(max), t);
      return;
    // Each tick is a hundred times the one before, a logarithmic scale that Steps cannot give
    // because it starts at 0.
    case 19: t = {1e-10f, 1e-8f, 1e-6f, 1e-4f, 1e-2f, 1.0f}; return;
    case 21:
    case 22:
    case 25:
    case 26:
    case 29:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 62:
    case 63:
    case 64:
      // Just past 30 the axis jumps to 0..100.
      Steps(max <= 30.0f ? StepOfBands(kRatioBands, 6.0f, max) : HundredsStep(max), t);
      return;
    // Ranges grow by 25: a maximum of 60 gives 3 started parts, step 15 and ticks 0..75.
    case 24: Steps(max > 0.0f ? 5.0f * std::ceil(max / 25.0f) : 5.0f, t); return;
    case 30:
    case 45: Steps(max <= 200.0f ? 40.0f : 50.0f, t); return;
    case 33: Steps(0.05f, t); return;
    case 42:
    case 46:
    case 57:
    case 58: Steps(0.1f, t); return;
    case 43: Steps(0.5f, t); return;
    case 55: Steps(20.0f, t); return;
    case 56:
    case 65: Steps(StepOfBands(kIndexBands, 5.0f, max), t); return;
    case 61: t = {-0.4f, 0.0f, 0.4f, 0.8f, 1.2f, 1.6f}; return;
    default:  // 13, 14, 31, 32, 34..41 and codes of no quantity
      FixedWithMax(max, t);
      return;
  }
}

}  // namespace

void ComputeCptAxisTicks(int code, float max, CptAxisTicks& ticks) {
  ComputeTicks(code, max, ticks);
}

void ComputeCptPanelAxisTicks(int code, float max, CptAxisTicks& ticks) {
  ComputeTicks(code, max, ticks);
}

}  // namespace quelmar
