/*
 * Moves axis levels between the store and the dialog fields, and rebuilds them from results on a
 * reset. Fields are stored levels times FormatAxisFactor, so applying divides by the same factor.
 * Filling and applying work on entry 0 of the levels, the default, while a reset writes to the
 * entry of one load case.
 */
#include "results/windows/core/format_axis.h"

#include <algorithm>
#include <vector>

#include "results/plots/core/result_quantity.h"
#include "views/core/axis_scaling.h"

namespace quelmar {

std::string QuantitySymbol(int quantity) {
  static const char* const symbols[] = {"Ux", "Rot", "BM",     "SF",      "SR",    "Pu",
                                        "Ks", "EI",  "SigmaV", "SigmaV'", "SigmaW"};
  return quantity >= 1 && quantity <= 11 ? symbols[quantity - 1] : "";
}

double FormatAxisFactor(int quantity, int unitSystem) {
  return quantity == 2 || (quantity == 1 && unitSystem == 1) ? 1000.0 : 1.0;
}

FormatAxisFields FillFormatAxisFields(const ModelStore& store, int quantity) {
  FormatAxisFields f;
  if (quantity < 1 || quantity > kResultQuantityCount) return f;
  const double factor = FormatAxisFactor(quantity, store.Options.UnitSystem);
  f.Minimum = store.AxisLevels(0)(quantity, 1) * factor;
  // The last level, not a separately kept maximum: after an apply it is minimum + 6 steps, which
  // can differ from the maximum that was typed.
  f.Maximum = store.AxisLevels(0)(quantity, kAxisLevelCount) * factor;
  return f;
}

FormatAxisCheck CheckFormatAxisFields(const FormatAxisFields& f) {
  // The test also refuses NaN in either field, since such a comparison is false. Focus goes to the
  // maximum field.
  if (f.Maximum > f.Minimum) return {};
  return {false, "The maximum value must be greater than the minimum value.", 1708};
}

bool ApplyFormatAxisFields(const FormatAxisFields& f, int quantity, ModelStore& store) {
  if (quantity < 1 || quantity > kResultQuantityCount || !CheckFormatAxisFields(f).Ok) return false;
  const float a = static_cast<float>(f.Minimum);
  const float b = static_cast<float>(f.Maximum);
  const float d = (b - a) * (1.0f / 6.0f);
  const float step = RoundUpToScaleStep(d);
  const double factor = FormatAxisFactor(quantity, store.Options.UnitSystem);
  // The step was found in chart units, so each level is built there and divided last. In SI, a
  // deflection level of 20 is stored as 0.02.
  for (int k = 0; k < kAxisLevelCount; ++k)
    store.AxisLevels(0)(quantity, k + 1) = (f.Minimum + k * static_cast<double>(step)) / factor;
  return true;
}

bool ResetPlotStyleLevels(ModelStore& store, const UnitTable& units, int quantity, int loadCase) {
  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  if (quantity < 1 || quantity > kResultQuantityCount || loadCase < 1 || loadCase > cases)
    return false;
  // At least one node, so the extremes below can be dereferenced.
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements) + 1;
  std::vector<float> values(static_cast<std::size_t>(n)), depths(static_cast<std::size_t>(n));
  ExtractResultProfile(store, units, values, depths, n, loadCase, quantity);
  // Scaled before the levels are computed, so that the rounding acts on the numbers the chart
  // shows.
  if (quantity == kQuantitySpringStiffness || quantity == kQuantityBendingStiffness)
    for (float& v : values) v *= 0.001f;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  const AxisLevels levels = ComputeAxisTickLevels(*lo, *hi);
  for (int k = 0; k < kAxisLevelCount; ++k)
    store.AxisLevels(loadCase)(quantity, k + 1) = static_cast<double>(levels[k]);
  return true;
}

}  // namespace quelmar
