#include "runs/load_settlement.h"

#include <array>
#include <cmath>

#include "kit/base/min_max.h"
#include "solver/solver_model.h"

namespace quelmar {

namespace {

// The top load of the curve: 95 % of Us + Ub, as a single-precision factor.
constexpr double kTopLoadFraction = static_cast<double>(0.95f);
constexpr int kNullMaterialModel = 1;

std::size_t Size(int count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

void ClearLeading(std::span<double> values, int count) {
  const std::size_t m = TakeSmaller(Size(count), values.size());
  for (std::size_t k = 0; k < m; ++k) values[k] = 0.0;
}

// Layer (1-based) of a depth by running layer bottoms: the first layer whose
// bottom is at or below it; 1 for a depth of 0 or less; the last layer for a
// depth below the last bottom.
int LayerOfMidDepth(double mid, int layerCount, std::span<const double> thicknesses) {
  if (mid <= 0.0) return 1;
  double bottom = 0.0;
  for (int j = 1; j <= layerCount; ++j) {
    bottom = bottom + thicknesses[Size(j - 1)];
    if (mid <= bottom) return j;
  }
  return layerCount;
}

}  // namespace

bool ComputeFlemingCurve(const FlemingPile& pile, double ms, double ke, double eb, int pointCount,
                         std::span<double> loads, std::span<double> settlements) {
  ClearLeading(loads, pointCount);
  ClearLeading(settlements, pointCount);
  const double us = pile.ShaftResistance;
  const double ub = pile.BaseResistance;
  const double d = pile.Width;
  const double eta = eb * d;
  if (pointCount < 2 || loads.size() < Size(pointCount) || settlements.size() < Size(pointCount))
    return false;
  if (!(us + ub > 0.0) || !(eta > 0.0) || !(pile.AxialRigidity > 0.0)) return false;

  const double length = pile.Length;
  // The free part of the column cannot be longer than the column.
  const double l0 = TakeSmaller(TakeLarger(pile.FreeLength, 0.0), length);
  const double l1 = length - l0;
  const double beta = eta * ub;
  const double lambda = ms * d;
  const double delta = 0.6 * ub;
  const double k = 1.0 / pile.AxialRigidity;

  for (int i = 0; i < pointCount; ++i) {
    const double p = i * (kTopLoadFraction * (us + ub)) / (pointCount - 1);
    // Shaft S = Ms D Ps / (Us - Ps) and base S = 0.6 Ub Pb / (D Eb (Ub - Pb))
    // with Ps + Pb = P: a S^2 + b S + c = 0, the larger root.
    const double a = eta * (p - us) - beta;
    const double b = (lambda * eta + delta) * p - delta * us - beta * lambda;
    const double c = lambda * delta * p;
    const double root = std::sqrt(TakeLarger(b * b - 4.0 * a * c, 0.0));
    const double rigid = TakeLarger((-b + root) / (2.0 * a), (-b - root) / (2.0 * a));
    const double elastic =
        (p <= us) ? k * p * (l0 + ke * l1) : k * (p * length - (1.0 - ke) * us * l1);
    loads[Size(i)] = p;
    settlements[Size(i)] = rigid + elastic;
  }
  return true;
}

int ComputeLoadSettlementCurve(int n, std::span<const double> nodeDepths,
                               std::span<const double> widths, std::span<const double> grossAreas,
                               std::span<const double> materialAreas,
                               std::span<const double> perimeters, std::span<const double> moduli,
                               double freeLength, int pointCount, int layerCount,
                               std::span<const double> thicknesses,
                               std::span<const double> shaftResistances,
                               std::span<const double> endBearingResistances, double ms, double ke,
                               double eb, std::span<double> settlements, std::span<double> loads,
                               double& endBearingResistance, double& shaftResistance) {
  ClearLeading(settlements, pointCount);
  ClearLeading(loads, pointCount);
  const std::size_t elements = Size(n);
  const std::size_t layers = Size(layerCount);
  if (n < 1 || layerCount < 1) return 0;
  if (nodeDepths.size() < elements + 1 || widths.size() < elements ||
      grossAreas.size() < elements || materialAreas.size() < elements ||
      perimeters.size() < elements || moduli.size() < elements || thicknesses.size() < layers ||
      shaftResistances.size() < layers || endBearingResistances.size() < layers)
    return 0;

  double us = 0.0;
  double baseOfElement = 0.0;
  double sumWidth = 0.0, sumModulus = 0.0, sumMaterialArea = 0.0;
  for (std::size_t i = 1; i <= elements; ++i) {
    const double upper = nodeDepths[i - 1];
    const double lower = nodeDepths[i];
    const int j = LayerOfMidDepth((upper + lower) / 2.0, layerCount, thicknesses);
    const std::size_t l = Size(j - 1);
    us = us + (lower - upper) * shaftResistances[l] * perimeters[i - 1];
    baseOfElement = endBearingResistances[l] * grossAreas[i - 1];
    sumWidth = sumWidth + widths[i - 1];
    sumModulus = sumModulus + moduli[i - 1];
    sumMaterialArea = sumMaterialArea + materialAreas[i - 1];
  }
  const double ub = baseOfElement;
  endBearingResistance = ub;
  shaftResistance = us;

  FlemingPile pile;
  pile.ShaftResistance = us;
  pile.BaseResistance = ub;
  pile.Width = sumWidth / n;
  // The column shortens by its material: mean modulus times mean material area.
  pile.AxialRigidity = (sumModulus / n) * (sumMaterialArea / n);
  pile.Length = nodeDepths[elements];
  pile.FreeLength = freeLength;
  if (!ComputeFlemingCurve(pile, ms, ke, eb, pointCount, loads, settlements)) return 0;
  return pointCount;
}

double ComputeFreeLength(double pileLength, std::span<const double> thicknesses,
                         std::span<const int> nullFlags) {
  const std::size_t m = TakeSmaller(thicknesses.size(), nullFlags.size());
  double top = 0.0;
  double free = 0.0;
  for (std::size_t j = 0; j < m; ++j) {
    const double bottom = top + thicknesses[j];
    if (nullFlags[j] == 1) {
      const double within = TakeSmaller(bottom, pileLength) - TakeLarger(top, 0.0);
      if (within > 0.0) free = free + within;
    }
    top = bottom;
  }
  return free;
}

void UpdateLoadSettlementCurve(const SolverModelData& data, ModelStore& store) {
  LoadSettlementCurve& curve = store.SettlementCurve;
  curve.PointCount = 0;
  curve.Load.Fill(0.0);
  curve.Settlement.Fill(0.0);
  curve.UltimateShaftResistance = 0.0;
  curve.UltimateEndBearingResistance = 0.0;

  const int n = data.ElementCount;
  const int layerCount = data.LayerCount;
  if (n < 1 || n > kMaxElements || layerCount < 1 || layerCount > kMaxLayers) return;

  std::array<double, kMaxLayers> shaft{}, endBearing{};
  std::array<int, kMaxLayers> nullFlags{};
  for (int j = 1; j <= layerCount; ++j) {
    const std::size_t l = Size(j - 1);
    shaft[l] = store.Layers(j).UltimateShaftResistance;
    endBearing[l] = store.Layers(j).UltimateEndBearingResistance;
    nullFlags[l] = (PyModelIdOf(data.LayerParameters(j)) == kNullMaterialModel) ? 1 : 0;
  }
  const std::span<const double> thicknesses = Leading(data.LayerThickness, layerCount);
  const double pileLength = data.Nodes.NodeDepth(n + 1);
  const double freeLength = ComputeFreeLength(
      pileLength, thicknesses, std::span<const int>(nullFlags.data(), Size(layerCount)));

  const SettlementOptions& options = store.Settlement;
  std::array<double, kLoadSettlementPointCount> loads{}, settlements{};
  double ub = 0.0, us = 0.0;
  const SolverElementData& el = data.Elements;
  const int points = ComputeLoadSettlementCurve(
      n, Leading(data.Nodes.NodeDepth, n + 1), Leading(el.ElementDiameter, n),
      Leading(el.ElementArea, n), Leading(el.ElementAs, n), Leading(el.ElementPerimeter, n),
      Leading(el.ElementE, n), freeLength, kLoadSettlementPointCount, layerCount, thicknesses,
      std::span<const double>(shaft.data(), Size(layerCount)),
      std::span<const double>(endBearing.data(), Size(layerCount)), options.FlexibilityFactorMs,
      options.EffectiveLengthCoefficientKe, options.BaseStiffnessEb, settlements, loads, ub, us);
  curve.UltimateEndBearingResistance = ub;
  curve.UltimateShaftResistance = us;
  curve.PointCount = points;
  for (int k = 1; k <= points; ++k) {
    curve.Load(k) = loads[Size(k - 1)];
    curve.Settlement(k) = settlements[Size(k - 1)];
  }
}

}  // namespace quelmar
