/*
 * Turns result profiles into tick levels for the chart axes. For each quantity the extractor fills
 * a buffer of node values, the values are scaled where needed, and their smallest and largest go
 * to ComputeAxisTickLevels, whose levels are stored in a slot of the table. One entry point does
 * this for each load case alone, the other pools the load cases into slot 0.
 */
#include "views/core/result_axis_levels.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "views/core/axis_scaling.h"

namespace quelmar {

namespace {

constexpr int kRotation = 2;
constexpr int kSoilReaction = 5;
constexpr int kUltimateResistance = 6;
constexpr int kSpringStiffness = 7;
constexpr int kBendingStiffness = 8;

int NodeCount(int elementCount) {
  if (elementCount < 0) elementCount = 0;
  if (elementCount > kMaxElements) elementCount = kMaxElements;
  // A pile of n elements has n + 1 nodes, so the count is at least 1 even for a negative input;
  // Range relies on that when it reads the first value.
  return elementCount + 1;
}

int HeldLoadCaseCount(int loadCaseCount) {
  if (loadCaseCount < 0) return 0;
  return loadCaseCount > kMaxLoadCases ? kMaxLoadCases : loadCaseCount;
}

void Extract(const ResultProfileExtractor& extract, std::vector<float>& values,
             std::vector<float>& depths, int n, int loadCase, int quantity) {
  // The buffers are zeroed on each call, so an empty extractor, or one that leaves nodes unfilled,
  // gives zeros and not the values of the previous quantity.
  values.assign(static_cast<std::size_t>(n), 0.0f);
  depths.assign(static_cast<std::size_t>(n), 0.0f);
  if (extract) extract(values, depths, n, loadCase, quantity);
}

void StoreLevels(const AxisLevels& l, int quantity, ResultAxisLevels& slot) {
  // Quantities and levels count from 1 in the table, while the computed levels count from 0.
  for (int k = 0; k < kAxisLevelCount; ++k)
    slot(quantity, k + 1) = static_cast<double>(l[static_cast<std::size_t>(k)]);
}

void Range(const std::vector<float>& v, float& lo, float& hi) {
  lo = v.front();
  hi = v.front();
  for (float x : v) {
    if (x < lo) lo = x;
    if (x > hi) hi = x;
  }
}

}  // namespace

void ComputeLoadCaseResultLevels(int elementCount, int loadCaseCount,
                                 const ResultProfileExtractor& extract,
                                 ResultAxisLevelTable& levels) {
  const int n = NodeCount(elementCount);
  const int cases = HeldLoadCaseCount(loadCaseCount);
  std::vector<float> values;
  std::vector<float> depths;
  for (int c = 1; c <= cases; ++c) {
    for (int q = 1; q <= kResultQuantityCount; ++q) {
      Extract(extract, values, depths, n, c, q);
      float factor = 1.0f;
      if (q == kRotation) {
        factor = 1000.0f;
      } else if (q == kSpringStiffness || q == kBendingStiffness) {
        factor = 0.001f;
      } else {
        float m = 0.0f;
        for (float x : values)
          if (std::fabs(x) > m) m = std::fabs(x);
        // A peak of 25000 is shown as 25 and one of 0.002 as 2; exactly 10000 or 0.005 stays
        // unscaled. The factor is chosen per load case, so one quantity may be scaled differently
        // in two slots.
        if (m > 10000.0f) {
          factor = 0.001f;
        } else if (m < 0.005f) {
          factor = 1000.0f;
        }
      }
      if (factor != 1.0f)
        for (float& x : values) x = x * factor;
      float lo = 0.0f;
      float hi = 0.0f;
      Range(values, lo, hi);
      StoreLevels(ComputeAxisTickLevels(lo, hi), q, levels(c));
    }
  }
}

void ComputeProfileResultLevels(int elementCount, int loadCaseCount,
                                const ResultProfileExtractor& extract,
                                ResultAxisLevelTable& levels) {
  const int n = NodeCount(elementCount);
  const int cases = HeldLoadCaseCount(loadCaseCount);
  // Without a load case the pooled list would stay empty, and Range needs at least one value.
  if (cases == 0) return;
  std::vector<float> values;
  std::vector<float> depths;
  std::vector<float> all;
  for (int q = 1; q <= kResultQuantityCount; ++q) {
    all.clear();
    for (int c = 1; c <= cases; ++c) {
      Extract(extract, values, depths, n, c, q);
      all.insert(all.end(), values.begin(), values.end());
    }
    if (q == kSoilReaction) {
      // The "Pu Limit (-)" and "Pu Limit (+)" curves of the soil reaction chart.
      Extract(extract, values, depths, n, 1, kUltimateResistance);
      // Both signs go in, so a limit of 120 stretches the axis to at least -120 .. 120. This must
      // follow the loop over the load cases, because Extract overwrites the same buffer.
      for (float x : values) all.push_back(-x);
      all.insert(all.end(), values.begin(), values.end());
    }
    if (q == kSpringStiffness || q == kBendingStiffness)
      for (float& x : all) x = x * 0.001f;
    float lo = 0.0f;
    float hi = 0.0f;
    Range(all, lo, hi);
    StoreLevels(ComputeAxisTickLevels(lo, hi), q, levels(0));
  }
}

}  // namespace quelmar
