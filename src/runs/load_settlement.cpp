#include "runs/load_settlement.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "kit/base/min_max.h"
#include "model/model_value_check.h"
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

namespace {

// What the curve of the run is computed from, besides the pile.
struct CurveInputs {
  double ms = 0.0, ke = 0.0, eb = 0.0;
  std::array<double, kMaxLayers> shaft{}, endBearing{};
};

struct CurveOutputs {
  std::array<double, kLoadSettlementPointCount> loads{}, settlements{};
  double ub = 0.0, us = 0.0;
  int points = 0;

  bool Finite() const {
    if (!std::isfinite(ub) || !std::isfinite(us)) return false;
    for (int k = 0; k < points; ++k)
      if (!std::isfinite(loads[Size(k)]) || !std::isfinite(settlements[Size(k)])) return false;
    return true;
  }
};

// The entry (0-based) of the largest magnitude among the first `count`; a
// value that is not a number counts as the largest.
std::size_t LargestOf(const std::array<double, kMaxLayers>& values, int count) {
  std::size_t at = 0;
  for (std::size_t j = 1; j < Size(count); ++j)
    if (std::isnan(values[j]) || std::fabs(values[j]) > std::fabs(values[at])) at = j;
  return at;
}

// Why the curve is not finite, naming the one input that made it so: the
// first whose ordinary value (0 for Ms, Ke and a resistance, 1 kPa for Eb)
// gives a finite curve, in the order Ms, Ke, Eb, the largest shaft
// resistance, the largest end-bearing resistance; all of them when no
// single one does.
template <class Compute>
std::string DescribeNonFiniteCurve(const CurveInputs& in, int layerCount, Compute compute) {
  const std::size_t shaftLayer = LargestOf(in.shaft, layerCount);
  const std::size_t baseLayer = LargestOf(in.endBearing, layerCount);
  auto layerText = [](const char* what, double value, std::size_t layer) {
    return std::string("the ") + what + " " + ModelValueText(value) + " kPa of soil layer " +
           std::to_string(layer + 1);
  };
  struct Suspect {
    std::string name;
    CurveInputs ordinary;
  };
  // Neutralising a resistance also takes away what Eb acts on, so the
  // settlement options are tried first.
  std::vector<Suspect> suspects(5, Suspect{"", in});
  suspects[0].name = "the pile flexibility factor Ms = " + ModelValueText(in.ms);
  suspects[0].ordinary.ms = 0.0;
  suspects[1].name = "the effective length coefficient Ke = " + ModelValueText(in.ke);
  suspects[1].ordinary.ke = 0.0;
  suspects[2].name = "the soil stiffness at the pile base Eb = " + ModelValueText(in.eb) + " kPa";
  suspects[2].ordinary.eb = 1.0;
  suspects[3].name = layerText("ultimate shaft resistance", in.shaft[shaftLayer], shaftLayer);
  suspects[3].ordinary.shaft[shaftLayer] = 0.0;
  suspects[4].name =
      layerText("ultimate end-bearing resistance", in.endBearing[baseLayer], baseLayer);
  suspects[4].ordinary.endBearing[baseLayer] = 0.0;
  std::string named;
  for (const Suspect& s : suspects) {
    if (compute(s.ordinary).Finite()) {
      named = s.name;
      break;
    }
  }
  if (named.empty()) {
    named = suspects[0].name + ", " + suspects[1].name + ", " + suspects[2].name + ", " +
            suspects[3].name + " and " + suspects[4].name;
  }
  return "The axial load-settlement curve of the pile head is not finite with " + named +
         ". Please check the value. No results are kept.";
}

}  // namespace

std::string UpdateLoadSettlementCurve(const SolverModelData& data, ModelStore& store) {
  LoadSettlementCurve& curve = store.SettlementCurve;
  curve.PointCount = 0;
  curve.Load.Fill(0.0);
  curve.Settlement.Fill(0.0);
  curve.UltimateShaftResistance = 0.0;
  curve.UltimateEndBearingResistance = 0.0;

  const int n = data.ElementCount;
  const int layerCount = data.LayerCount;
  if (n < 1 || n > kMaxElements || layerCount < 1 || layerCount > kMaxLayers) return {};

  CurveInputs in;
  std::array<int, kMaxLayers> nullFlags{};
  for (int j = 1; j <= layerCount; ++j) {
    const std::size_t l = Size(j - 1);
    in.shaft[l] = store.Layers(j).UltimateShaftResistance;
    in.endBearing[l] = store.Layers(j).UltimateEndBearingResistance;
    nullFlags[l] = (PyModelIdOf(data.LayerParameters(j)) == kNullMaterialModel) ? 1 : 0;
  }
  in.ms = store.Settlement.FlexibilityFactorMs;
  in.ke = store.Settlement.EffectiveLengthCoefficientKe;
  in.eb = store.Settlement.BaseStiffnessEb;
  const std::span<const double> thicknesses = Leading(data.LayerThickness, layerCount);
  const double pileLength = data.Nodes.NodeDepth(n + 1);
  const double freeLength = ComputeFreeLength(
      pileLength, thicknesses, std::span<const int>(nullFlags.data(), Size(layerCount)));

  const SolverElementData& el = data.Elements;
  auto compute = [&](const CurveInputs& c) {
    CurveOutputs out;
    out.points = ComputeLoadSettlementCurve(
        n, Leading(data.Nodes.NodeDepth, n + 1), Leading(el.ElementDiameter, n),
        Leading(el.ElementArea, n), Leading(el.ElementAs, n), Leading(el.ElementPerimeter, n),
        Leading(el.ElementE, n), freeLength, kLoadSettlementPointCount, layerCount, thicknesses,
        std::span<const double>(c.shaft.data(), Size(layerCount)),
        std::span<const double>(c.endBearing.data(), Size(layerCount)), c.ms, c.ke, c.eb,
        out.settlements, out.loads, out.ub, out.us);
    return out;
  };
  const CurveOutputs out = compute(in);
  // Numbers that are not finite are no curve: it stays empty.
  if (!out.Finite()) return DescribeNonFiniteCurve(in, layerCount, compute);
  curve.UltimateEndBearingResistance = out.ub;
  curve.UltimateShaftResistance = out.us;
  curve.PointCount = out.points;
  for (int k = 1; k <= out.points; ++k) {
    curve.Load(k) = out.loads[Size(k - 1)];
    curve.Settlement(k) = out.settlements[Size(k - 1)];
  }
  return {};
}

}  // namespace quelmar
