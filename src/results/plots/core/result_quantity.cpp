/*
 * Turns a quantity code into its texts, its unit factor and a node-by-node profile. Both profile
 * functions go through one template, which limits the node count, clears the output, scales the
 * depths and then reads either a table held per load case or one shared by the load cases. The
 * axis levels are computed through a callback onto the same path, so they rest on the scaled
 * numbers ExtractResultProfile delivers. Results and node depths must therefore be in the store
 * before levels are computed.
 */
#include "results/plots/core/result_quantity.h"

#include <algorithm>
#include <array>

namespace quelmar {
namespace {

// Looked up by quantity code minus one, so the entries must stay in enum order: code 3 reads entry
// 2, "Bending Moment, BM".
constexpr std::array<std::string_view, kResultQuantityCodes> kMenuTexts = {
    "Deflection, Ux",
    "Rotation, Rot",
    "Bending Moment, BM",
    "Shear Force, SF",
    "Soil Spring Reaction, SR",
    "Ultimate Lateral Resistance, Pu",
    "Soil Spring Stiffness, Ks",
    "Bending Stiffness, EI",
    "Total Vertical Stress, Sigma-v",
    "Effective Vertical Stress, Sigma-v'",
    "Groundwater Pressure, Sigma-w",
};

constexpr std::array<std::string_view, kResultQuantityCodes> kListTexts = {
    "1. Deflection, Ux",
    "2. Rotation, Rot",
    "3. Bending Moment, BM",
    "4. Shear Force, SF",
    "5. Soil Spring Reation, SR",
    "6. Ultimate Lateral Resistance, Pu",
    "7. Soil Spring Stiffness, Ks",
    "8. Bending Stiffness, EI",
    "9. Total Vertical Stress, SigmaV",
    "10. Effective Vertical Stress, SigmaV'",
    "11. Groundwater pressure, SigmaW",
};

const CaseNodeTable* PerCaseTable(const ResultStore& r, int q) {
  switch (q) {
    case kQuantityDeflection: return &r.Deflection;
    case kQuantityRotation: return &r.Rotation;
    case kQuantityBendingMoment: return &r.BendingMoment;
    case kQuantityShearForce: return &r.ShearForce;
    case kQuantitySoilReaction: return &r.SoilReaction;
    case kQuantityUltimateResistance: return &r.UltimateResistance;
    case kQuantitySpringStiffness: return &r.SpringStiffness;
    case kQuantityBendingStiffness: return &r.BendingStiffness;
    default: return nullptr;
  }
}

// These quantities have no load-case index. A null result is what sends Extract on to the per-case
// tables.
const NodeTable* PerNodeTable(const ResultStore& r, int q) {
  switch (q) {
    case kQuantityTotalStress: return &r.TotalVerticalStress;
    case kQuantityEffectiveStress: return &r.EffectiveVerticalStress;
    case kQuantityWaterPressure: return &r.PorePressure;
    default: return nullptr;
  }
}

// One body for both precisions: each entry is the double product, narrowed
// when the caller's array is single precision.
template <class T>
void Extract(const ModelStore& store, const UnitTable& units, std::span<T> value,
             std::span<T> depth, int n, int loadCase, int quantity) {
  // The smallest limit wins: n = 60 with a value span of 50 fills at most 50 entries. The fills
  // and loops below rely on this to stay inside both spans.
  n = std::min({n, static_cast<int>(value.size()), static_cast<int>(depth.size()), kMaxNodes});
  if (n < 1) return;
  std::fill(value.begin(), value.begin() + n, T(0));
  std::fill(depth.begin(), depth.begin() + n, T(0));
  // Tested after the fills, so an unknown code leaves zeros and not the caller's earlier numbers.
  if (!IsResultQuantity(quantity)) return;
  const ResultStore& r = store.Results;
  const double factor = ResultQuantityFactor(units, quantity);
  const double lengthFactor = units.LengthToDisplay;
  for (int i = 0; i < n; ++i) depth[i] = static_cast<T>(store.NodeDepths(i) * lengthFactor);
  // Handled before the load case is checked, so a stress profile is filled whatever load case is
  // passed.
  if (const NodeTable* perNode = PerNodeTable(r, quantity)) {
    for (int i = 0; i < n; ++i) value[i] = static_cast<T>((*perNode)(i)*factor);
    return;
  }
  // The depths are already written here, so a load case out of range gives zero values against
  // real depths.
  if (loadCase < 1 || loadCase > kMaxLoadCases) return;
  // The dereference is sound because codes outside 1..11 and codes 9..11 have already returned;
  // each of 1..8 has a table.
  const NodeTable& table = (*PerCaseTable(r, quantity))(loadCase);
  if (quantity == kQuantityBendingStiffness) {
    // Stored per element: the tip node has no element below it.
    for (int i = 0; i + 1 < n; ++i) value[i] = static_cast<T>(table(i) * factor);
    // With n = 5, nodes 0..3 take elements 0..3 and node 4 repeats element 3. The max keeps the
    // index at 0 when n is 1.
    value[n - 1] = static_cast<T>(table(std::max(n - 2, 0)) * factor);
    return;
  }
  for (int i = 0; i < n; ++i) value[i] = static_cast<T>(table(i) * factor);
}

}  // namespace

std::string_view ResultQuantityMenuText(int quantity) {
  return IsResultQuantity(quantity) ? kMenuTexts[quantity - 1] : std::string_view();
}

std::string_view ResultQuantityListText(int quantity) {
  return IsResultQuantity(quantity) ? kListTexts[quantity - 1] : std::string_view();
}

double ResultQuantityFactor(const UnitTable& units, int quantity) {
  switch (quantity) {
    case kQuantityDeflection: return units.LengthToDisplay;
    case kQuantityBendingMoment: return units.MomentToDisplay;
    case kQuantityShearForce: return units.ForceToDisplay;
    case kQuantitySoilReaction:
    case kQuantityUltimateResistance: return units.LineLoadToDisplay;
    case kQuantitySpringStiffness: return units.SpringModulusToDisplay;
    case kQuantityBendingStiffness: return units.BendingStiffnessToDisplay;
    case kQuantityTotalStress:
    case kQuantityEffectiveStress:
    case kQuantityWaterPressure: return units.StressToDisplay;
    default: return 1.0;
  }
}

void ExtractResultProfile(const ModelStore& store, const UnitTable& units, std::span<float> value,
                          std::span<float> depth, int n, int loadCase, int quantity) {
  Extract(store, units, value, depth, n, loadCase, quantity);
}

void ExtractResultProfileDouble(const ModelStore& store, const UnitTable& units,
                                std::span<double> value, std::span<double> depth, int n,
                                int loadCase, int quantity) {
  Extract(store, units, value, depth, n, loadCase, quantity);
}

ResultProfileExtractor MakeResultProfileExtractor(const ModelStore& store, const UnitTable& units) {
  // Both arguments are captured by reference, so the store and the unit table must outlive the
  // returned extractor.
  return [&store, &units](std::span<float> value, std::span<float> depth, int n, int loadCase,
                          int quantity) {
    ExtractResultProfile(store, units, value, depth, n, loadCase, quantity);
  };
}

void ComputeResultAxisLevels(ModelStore& store, const UnitTable& units) {
  // The extractor reads only results and node depths, so writing AxisLevels between its calls does
  // not change the profiles.
  const ResultProfileExtractor extract = MakeResultProfileExtractor(store, units);
  const int elements = store.Options.PileElementCount;
  const int cases = store.LoadCases.Count;
  ComputeLoadCaseResultLevels(elements, cases, extract, store.AxisLevels);
  ComputeProfileResultLevels(elements, cases, extract, store.AxisLevels);
}

std::string LoadCaseLabel(int loadCase) { return "Load Case " + std::to_string(loadCase); }

}  // namespace quelmar
