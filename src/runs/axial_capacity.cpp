/*
 * Computes the shaft resistance, end bearing and self-weight of a pile, then its load-settlement
 * curve and the settlement at the working load. RunAxialCapacityAnalysis takes unit resistances
 * from the profile, turns them back into forces with the same perimeter and areas, and hands the
 * two totals to ComputeFlemingCurve. The working load is then interpolated between the points of
 * that curve. Self-weight is reported beside these results and does not enter the curve.
 */
#include "runs/axial_capacity.h"

#include <array>

#include "kit/base/min_max.h"
#include "model/section_properties.h"
#include "runs/load_settlement.h"

namespace quelmar {

namespace {

// GrossArea is the base of a plugged pile. MaterialArea is the base of an unplugged one, and also
// sets the self-weight and the axial rigidity.
struct SectionGeometry {
  double Perimeter = 0.0;
  double GrossArea = 0.0;
  double MaterialArea = 0.0;
};

SectionGeometry GeometryOf(const AxialSection& s) {
  SectionGeometry g;
  // ComputeSectionProperties also returns this value, but nothing here needs it.
  double secondMoment = 0.0;
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), g.Perimeter, g.GrossArea, g.MaterialArea, secondMoment);
  return g;
}

bool IsHSection(int kind) { return kind == kSectionHStrongAxis || kind == kSectionHWeakAxis; }

bool IsSteelSection(int kind) { return IsHSection(kind) || kind == kSectionPipe; }

// a / b, 0 where b is 0.
double Ratio(double a, double b) { return (b != 0.0) ? a / b : 0.0; }

// A negative count becomes 0 instead of wrapping round to a huge unsigned size.
std::size_t Size(int count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

}  // namespace

// The unit values refer to the perimeter of the section and to out.BaseArea; a caller must
// multiply by these same two to get the forces back.
void ComputeAxialResistanceProfile(int n, const AxialSection& section, double length, int pileType,
                                   const AxialLayerData& layers, int plugSwitch,
                                   double innerShaftFactor, double zoneAbove, double zoneBelow,
                                   AxialResistanceProfile& out) {
  out.UnitShaftResistance.clear();
  out.UnitEndBearing = 0.0;
  out.BaseArea = 0.0;
  const SectionGeometry g = GeometryOf(section);
  const double p = g.Perimeter;
  ComputeShaftResistanceByMethod(n, length, pileType, p, layers, out.Shaft);

  double grossBase = 0.0, materialBase = 0.0;
  ComputeTipEndBearing(section, length, zoneAbove, zoneBelow, pileType, layers, grossBase,
                       materialBase);

  const double d1 = section.Dimensions(1), d2 = section.Dimensions(2), d3 = section.Dimensions(3);
  double shaftScale = 1.0;
  double baseForce = grossBase;
  out.BaseArea = g.GrossArea;
  // With plugSwitch 1, and for sections other than H and pipe, the base stays gross and the shaft
  // scale stays 1. For an unplugged H with d1 = d2 = 0.3, d3 = 0.01 and p = 1.2 the scale is 1.78
  // / 1.2, about 1.48.
  if (plugSwitch != 1 && IsHSection(section.Kind)) {
    // Both faces of both flanges, the web and the flange tips, over p.
    shaftScale = (4.0 * d1 + 2.0 * d2 - 2.0 * d3) / p;
    out.BaseArea = g.MaterialArea;
    baseForce = materialBase;
  } else if (plugSwitch != 1 && section.Kind == kSectionPipe) {
    // Adds the friction on the inner wall, brought to the outer perimeter by d2 / d1. With d1 =
    // 0.6, d2 = 0.56 and a factor of 0.5 the scale is about 1.47.
    shaftScale = 1.0 + d2 * innerShaftFactor / d1;
    out.BaseArea = g.MaterialArea;
    baseForce = materialBase;
  }

  const std::size_t nodes = out.Shaft.Force.size();
  out.UnitShaftResistance.assign(nodes, 0.0);
  for (std::size_t i = 0; i < nodes; ++i) {
    // The divisor is the unscaled p, so extra friction faces show up as a higher unit resistance.
    // A node without tributary length gets 0.
    out.UnitShaftResistance[i] =
        Ratio(out.Shaft.Force[i] * shaftScale, out.Shaft.TributaryLength[i] * p);
  }
  out.UnitEndBearing = Ratio(baseForce, out.BaseArea);
}

// weight[i] is the weight of the pile from its top down to node i. It stays empty for n below 1
// and all zero without layers.
void ComputePileSelfWeight(int n, const AxialSection& section, double length,
                           const AxialLayerData& layers, std::vector<double>& weight) {
  weight.clear();
  if (n < 1) return;
  weight.assign(Size(n) + 1, 0.0);
  const double area = GeometryOf(section).MaterialArea;
  const bool steel = IsSteelSection(section.Kind);

  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  const int layerCount = table.Count;
  if (layerCount == 0) return;
  std::array<double, kMaxLayers> unitWeight{}, weightAtTop{};
  double w = 0.0;
  for (int j = 1; j <= layerCount; ++j) {
    const bool submerged = (layers(j).Submerged == 1);
    // Submergence takes 10 off the unit weight of either material. With an area of 0.1, a dry
    // non-steel layer 5 thick weighs 12, and a node 2 further down in a submerged layer has 12 +
    // 14 * 0.1 * 2 = 14.8.
    const double gamma = steel ? (submerged ? 68.5 : 78.5) : (submerged ? 14.0 : 24.0);
    unitWeight[Size(j - 1)] = gamma;
    weightAtTop[Size(j - 1)] = w;
    w = w + layers(j).Thickness * area * gamma;
  }

  const double lengthUsed = TakeLarger(length, 0.001);
  for (int i = 0; i <= n; ++i) {
    const double z = i * lengthUsed / n;
    const int j = FindAxialLayer(z, table);
    // A node for which no layer is found keeps its initial 0.
    if (j == 0) continue;
    const std::size_t l = Size(j - 1);
    weight[Size(i)] = weightAtTop[l] + unitWeight[l] * area * (z - table.Top(j));
  }
}

void RunAxialCapacityAnalysis(const AxialCapacityInput& input, AxialCapacityResult& result) {
  const int pointCount = input.PointCount;
  result.Load.assign(Size(pointCount), 0.0);
  result.Settlement.assign(Size(pointCount), 0.0);
  result.ShaftResistance = 0.0;
  result.EndBearingResistance = 0.0;
  result.SelfWeight = 0.0;
  result.WorkingLoadSettlement = 0.0;
  result.Status = kAxialSettlementNotSought;

  const int n = input.ElementCount;
  const double length = input.Length;
  const SectionGeometry g = GeometryOf(input.Section);
  const double p = g.Perimeter;

  AxialResistanceProfile profile;
  ComputeAxialResistanceProfile(n, input.Section, length, input.PileType, input.Layers,
                                input.PlugSwitch, input.InnerShaftFactor, input.ZoneAbove,
                                input.ZoneBelow, profile);
  std::vector<double> weight;
  ComputePileSelfWeight(n, input.Section, length, input.Layers, weight);
  if (!weight.empty()) result.SelfWeight = weight.back();

  // With end bearing switched off the base adds nothing to the curve either, since ub is passed on
  // below.
  const double q = (input.EndBearingSwitch == 1) ? profile.UnitEndBearing : 0.0;
  const double ub = q * profile.BaseArea;
  double us = 0.0;
  for (std::size_t i = 0; i < profile.UnitShaftResistance.size(); ++i) {
    us = us + profile.UnitShaftResistance[i] * p * profile.Shaft.TributaryLength[i];
  }
  result.EndBearingResistance = ub;
  result.ShaftResistance = us;

  // Free length: the pile length within the null layers.
  const int layerCount = TakeSmaller(TakeLarger(input.Layers.Count, 0), kMaxLayers);
  std::array<double, kMaxLayers> thicknesses{};
  std::array<int, kMaxLayers> nullFlags{};
  for (int j = 1; j <= layerCount; ++j) {
    thicknesses[Size(j - 1)] = input.Layers(j).Thickness;
    nullFlags[Size(j - 1)] = (input.Layers(j).SoilKind == kAxialSoilNull) ? 1 : 0;
  }
  const double freeLength =
      ComputeFreeLength(length, std::span<const double>(thicknesses.data(), Size(layerCount)),
                        std::span<const int>(nullFlags.data(), Size(layerCount)));

  FlemingPile pile;
  pile.ShaftResistance = us;
  pile.BaseResistance = ub;
  pile.Width = input.Width;
  // The column shortens by its material area, not by a solid disc of width d.
  pile.AxialRigidity = input.ElasticModulus * g.MaterialArea;
  pile.Length = length;
  pile.FreeLength = freeLength;
  const bool curve =
      ComputeFlemingCurve(pile, input.FlexibilityFactorMs, input.EffectiveLengthCoefficientKe,
                          input.BaseStiffnessEb, pointCount, result.Load, result.Settlement);
  // Fewer than two points form no segment, and load[1] is read below; the status stays at not
  // sought.
  if (pointCount <= 1) return;

  // This status stands if the curve fails or no segment contains the working load; a match
  // replaces it.
  result.Status = kAxialWorkingLoadOffCurve;
  if (!curve) return;
  const std::vector<double>& load = result.Load;
  const std::vector<double>& settlement = result.Settlement;
  const double pw = input.WorkingLoad;
  // The first segment is taken as a straight line from the origin: half of load[1] gives half of
  // settlement[1].
  if (load[0] <= pw && pw <= load[1]) {
    result.WorkingLoadSettlement = pw * settlement[1] / load[1];
    result.Status = kAxialSettlementInterpolated;
    return;
  }
  for (std::size_t k = 2; k < load.size(); ++k) {
    if (load[k - 1] <= pw && pw <= load[k]) {
      // Interpolates back from the upper point: between loads 100 and 200 with settlements 2 and
      // 6, a working load of 150 gives 6 - 4 * 50 / 100 = 4. The first segment that fits is used.
      result.WorkingLoadSettlement = settlement[k] + (settlement[k - 1] - settlement[k]) *
                                                         (load[k] - pw) / (load[k] - load[k - 1]);
      result.Status = kAxialSettlementInterpolated;
      return;
    }
  }
}

}  // namespace quelmar
