/*
 * Computes the shaft resistance of a pile node by node and the base resistance at its tip. For the
 * shaft, each node is placed in a layer, the layer's input is turned into the strength its method
 * works with, and the unit resistance is multiplied by the node's share of the surface. For the
 * base, the correlations are evaluated at the tip and at depths near the layer boundaries, and
 * straight lines between those values soften the change from one layer to the next. The tip
 * routine then takes the smallest candidate. Each routine builds its own layer table, so no state
 * passes between calls.
 */
#include "runs/axial_methods.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "model/section_properties.h"

namespace quelmar {

namespace {

constexpr double kAtmosphericPressure = 101.3;  // kPa
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
// 1 / 0.1013: qu in MPa over the atmospheric pressure.
constexpr double kPerAtmosphereMPa = 9.871668311944719;
// Easing below the tip looks this many pile widths past the last layer.
constexpr double kWidthsBelowLastLayer = 6.0;
// The layer above is sampled this far (m) above its boundary.
constexpr double kAboveBoundaryOffset = 0.01;

double TanDegrees(double angle) { return std::tan(angle * kRadiansPerDegree); }
double AtanDegrees(double x) { return std::atan(x) * kDegreesPerRadian; }

// The same rule as in the base correlations, so shaft and base read a layer's input code alike.
int InputTypeOf(const AxialLayer& layer) {
  if (layer.StrengthInput == kStrengthDirect || layer.StrengthInput == kStrengthSptBlowCount)
    return layer.StrengthInput;
  return kStrengthConeResistance;
}

// Strength that the node's method works with: Su (kPa) for clay, qu (MPa)
// for rock, the friction angle (degrees) for driven sand; 0 otherwise.
// The undrained strength from a cone resistance takes off the total
// overburden σv, on which the cone factor 15 is defined.
double NodeStrength(int method, const AxialLayer& layer, double dz, double effectiveStress,
                    double totalStress) {
  const AxialLayerParameters& p = layer.Parameters;
  const int input = InputTypeOf(layer);
  switch (method) {
    case kMethodClayDriven:
    case kMethodClayBored:
      // The strength grows from the layer top: 40 kPa with a rate of 2 per metre is 46 kPa at 3 m
      // down.
      if (input == kStrengthDirect) return p[1] + p[7] * dz;
      if (input == kStrengthSptBlowCount) return 5.0 * p[1];
      return (1000.0 * p[1] - totalStress) / 15.0;
    case kMethodRock:
      if (input == kStrengthDirect) return p[1] + p[7] * dz;
      if (input == kStrengthSptBlowCount) return 0.005 * p[1];
      return (1000.0 * p[1] - totalStress) / 15000.0;
    case kMethodSandDriven:
      if (input == kStrengthDirect) return p[1];
      if (input == kStrengthSptBlowCount)
        return AtanDegrees(
            std::pow(p[1] / (12.2 + 20.3 * effectiveStress / kAtmosphericPressure), 0.34));
      return AtanDegrees(
          0.1 + 0.38 * std::log10(1000.0 * (p[1] + p[7] * dz) / TakeLarger(effectiveStress, 1.0)));
    // Bored sand ends up here: its shaft factor comes from depth, not from a strength.
    default: return 0.0;
  }
}

struct BaseForces {
  double Gross = 0.0;
  double Material = 0.0;
};

struct SectionAreas {
  double Gross = 0.0;
  double Material = 0.0;
};

// The perimeter and second moment are received because the call returns them, and are dropped; the
// base needs the two areas alone.
SectionAreas AreasOf(const AxialSection& s) {
  double perimeter = 0.0, secondMoment = 0.0;
  SectionAreas a;
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), perimeter, a.Gross, a.Material, secondMoment);
  return a;
}

// The correlations at one depth; a method without a formula gives 0.
BaseForces ForcesAt(double z, const AxialSection& s, const SectionAreas& areas, int pileType,
                    const AxialLayerData& layers) {
  // The zeros matter: the correlation leaves its outputs untouched when it has no formula, and
  // they must then read as no resistance.
  BaseForces f;
  ComputeBaseResistanceAtDepth(z, s.Dimensions(1), s.Dimensions(2), pileType, s.Kind, areas.Gross,
                               areas.Material, layers, f.Gross, f.Material);
  return f;
}

// (first - second) x distance / span + second, for both forces: the
// straight line from the second value towards the first.
BaseForces Eased(const BaseForces& first, const BaseForces& second, double distance, double span) {
  // A distance of 0 gives the second value and a full span gives the first. With 1000 and 400, a
  // distance of 1 in a span of 4 gives 550. The span must not be 0, which the callers check.
  BaseForces f;
  f.Gross = (first.Gross - second.Gross) * distance / span + second.Gross;
  f.Material = (first.Material - second.Material) * distance / span + second.Material;
  return f;
}

void Write(const BaseForces& f, double& grossForce, double& materialForce) {
  grossForce = f.Gross;
  materialForce = f.Material;
}

// Sand shaft limits of driven piles (kPa) at 20, 25, 30, 35 and 40 degrees.
constexpr double kSandLimitAngles[] = {20.0, 25.0, 30.0, 35.0, 40.0};
// Paired by index with the angles above, so both arrays must keep the same length and order.
constexpr double kSandLimits[] = {47.8, 67.0, 83.1, 95.5, 114.8};

}  // namespace

double SandShaftLimitByAngle(double phi) {
  if (phi <= kSandLimitAngles[0]) return kSandLimits[0];
  for (int k = 1; k < 5; ++k) {
    if (phi <= kSandLimitAngles[k]) {
      const double a0 = kSandLimitAngles[k - 1], f0 = kSandLimits[k - 1];
      // Linear between the two neighbouring table angles: 32.5 degrees gives 83.1 + 12.4 x 2.5 / 5
      // = 89.3 kPa.
      return f0 + (kSandLimits[k] - f0) * (phi - a0) / (kSandLimitAngles[k] - a0);
    }
  }
  return kSandLimits[4];
}

// The meaning of strength depends on the method, as NodeStrength returns it: kPa, MPa or degrees.
// The layer's own shaft limit is not applied here but by the caller.
double UnitShaftResistance(int method, const AxialLayer& layer, double strength,
                           double effectiveStress, double depth) {
  const AxialLayerParameters& p = layer.Parameters;
  const bool byFormula = (layer.ShaftFactorSwitch == 1);
  switch (method) {
    case kMethodClayDriven: {
      double alpha = p[2];
      if (byFormula) {
        // The floor of 0.5 kPa prevents a division by zero at the pile head.
        const double psi = strength / TakeLarger(effectiveStress, 0.5);
        // Both branches give 0.5 at a ratio of 1. Below 0.25 the first one would exceed 1, hence
        // the cap; it also turns the infinite factor of a zero strength into 1, so the product is
        // 0.
        alpha = (psi <= 1.0) ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
        alpha = TakeSmaller(alpha, 1.0);
      }
      return alpha * strength;
    }
    case kMethodClayBored: {
      double alpha = p[2];
      if (byFormula) {
        // The line joins both constants: 0.55 at a ratio of 1.5 and 0.4 at 3. A strength of 202.6
        // kPa has ratio 2 and factor 0.5.
        const double x = strength / kAtmosphericPressure;
        if (x <= 1.5)
          alpha = 0.55;
        else if (x <= 3.0)
          alpha = 0.7 - 0.1 * x;
        else
          alpha = 0.4;
      }
      return alpha * strength;
    }
    case kMethodSandDriven: {
      const double factor = byFormula ? TanDegrees(strength - 5.0) : p[2];
      // The angle's limit holds for a given factor too. At 35 degrees and 100 kPa the formula
      // gives tan(30) x 100 = 57.7 kPa, below the limit of 95.5.
      return TakeSmaller(factor * effectiveStress, SandShaftLimitByAngle(strength));
    }
    case kMethodSandBored: {
      double beta = p[2];
      if (byFormula) {
        // The bounds act above about 1.5 m, where 1.2 holds, and below about 26 m, where 0.25
        // holds. A factor given in p[2] is not bounded.
        beta = 1.5 - 0.245 * std::sqrt(depth);
        beta = TakeSmaller(beta, 1.2);
        beta = TakeLarger(beta, 0.25);
      }
      return TakeSmaller(beta * effectiveStress, 200.0);
    }
    case kMethodRock:
      // The strength is made dimensionless before the power is taken: 10.13 MPa becomes 100, and
      // with an exponent of 0.5 and a factor of 1 the result is 1013 kPa. The factor switch is not
      // read for rock.
      return kAtmosphericPressure * p[2] * std::pow(strength * kPerAtmosphereMPa, p[3]);
    default: return 0.0;
  }
}

void ComputeShaftResistanceByMethod(int n, double length, int pileType, double perimeter,
                                    const AxialLayerData& layers, ShaftResistanceProfile& out) {
  // Cleared before the check on n, so that a count below 1 returns empty tables and not those of
  // an earlier run.
  out.Force.clear();
  out.Parameters.clear();
  out.EffectiveStress.clear();
  out.TributaryLength.clear();
  out.MethodTag.clear();
  if (n < 1) return;
  const std::size_t nodes = static_cast<std::size_t>(n) + 1;
  out.Force.assign(nodes, 0.0);
  out.Parameters.assign(nodes, AxialLayerParameters{});
  out.EffectiveStress.assign(nodes, 0.0);
  out.TributaryLength.assign(nodes, 0.0);
  out.MethodTag.assign(nodes, 0);

  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  // The minimum length keeps the spacing above 0 for a zero or negative length.
  const double h = TakeLarger(length, 0.001) / n;
  for (int i = 0; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double z = i * h;
    // End nodes stand for half an element, so the shares add up to the length: 20 m in 10 elements
    // gives 2 x 1 + 9 x 2 = 20.
    const double tributary = (i == 0 || i == n) ? h / 2.0 : h;
    out.TributaryLength[k] = tributary;
    const int j = FindAxialLayer(z, table);
    // A node outside the layers keeps its zeros, but its tributary length is already set.
    if (j == 0) continue;
    const AxialLayer& layer = layers(j);
    // Below the last layer its properties continue downwards.
    const double dz = z - table.Top(j);
    const double effectiveStress = table.EffectiveStressTop(j) + table.EffectiveUnitWeight(j) * dz;
    const double totalStress = table.TotalStressTop(j) + layer.Parameters[0] * dz;
    out.Parameters[k] = layer.Parameters;
    out.EffectiveStress[k] = effectiveStress;
    out.MethodTag[k] = layer.MethodTag;

    const int method = AxialMethodOf(layer, pileType);
    const double strength = NodeStrength(method, layer, dz, effectiveStress, totalStress);
    // Slot 6 of the node's copy carries the friction angle to readers of the profile; the layer
    // itself is unchanged.
    if (method == kMethodSandDriven) out.Parameters[k][6] = strength;
    const double fs = UnitShaftResistance(method, layer, strength, effectiveStress, z);
    const double area = tributary * perimeter;
    out.Force[k] = TakeSmaller(fs * area, layer.ShaftLimit * area);
  }
}

void ComputeEndBearingNearLayerBelow(const AxialSection& section, double tipDepth, double zoneBelow,
                                     int pileType, const AxialLayerData& layers, double& grossForce,
                                     double& materialForce) {
  const SectionAreas areas = AreasOf(section);
  const double width = section.Dimensions(1);
  const double zone = zoneBelow * width;
  const double tip = tipDepth;
  auto at = [&](double z) { return ForcesAt(z, section, areas, pileType, layers); };

  // This table serves to locate the tip. The correlations build their own from the layers, so
  // moving the last bottom here doesn't alter their results.
  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  const int n = table.Count;
  if (n == 0) return Write(at(tip), grossForce, materialForce);
  // A tip below the last layer lies inside it, extended.
  if (tip >= table.Bottom(n)) table.Bottom(n) = tip + kWidthsBelowLastLayer * width;
  int j = 0;
  for (int l = 1; l <= n; ++l) {
    if (table.Top(l) <= tip && tip < table.Bottom(l)) {
      j = l;
      break;
    }
  }
  // Without a layer below there is nothing to ease towards.
  if (j == 0 || j == n) return Write(at(tip), grossForce, materialForce);

  const double bottom = table.Bottom(j);
  const double below = bottom - tip;
  const double thickness = layers(j).Thickness;
  // In a layer no thicker than the zone, the line runs over the whole layer. The depth at its
  // bottom already belongs to the next layer, so that value is the lower layer's.
  if (thickness <= zone) {
    return Write(Eased(at(table.Top(j)), at(bottom), below, thickness), grossForce, materialForce);
  }
  if (zone > 1e-6 && below <= zone) {
    // With a zone of 1.5 m, a bottom at 10 m and a tip at 9.5 m, the result is one third of the
    // value at 8.5 m and two thirds of that at 10 m.
    return Write(Eased(at(bottom - zone), at(bottom), below, zone), grossForce, materialForce);
  }
  Write(at(tip), grossForce, materialForce);
}

void ComputeEndBearingNearLayerAbove(const AxialSection& section, double tipDepth, double zoneAbove,
                                     int pileType, const AxialLayerData& layers, double& grossForce,
                                     double& materialForce) {
  const SectionAreas areas = AreasOf(section);
  const double width = section.Dimensions(1);
  const double zone = zoneAbove * width;
  const double tip = tipDepth;
  auto at = [&](double z) { return ForcesAt(z, section, areas, pileType, layers); };

  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  const int n = table.Count;
  const int j = FindAxialLayer(tip, table);
  // The first layer has none above it, and index 0 means that no layer holds the tip; the plain
  // value serves both.
  if (j <= 1) return Write(at(tip), grossForce, materialForce);
  const double top = table.Top(j);
  const double above = tip - top;
  // A tip below the last layer sees that layer reach 6 widths below it.
  const double thickness = (j == n && tip >= table.Bottom(n))
                               ? above + kWidthsBelowLastLayer * width
                               : layers(j).Thickness;
  if (thickness > 0.0 && thickness <= zone) {
    // Sampled slightly above the boundary, because the boundary depth itself belongs to the lower
    // layer.
    const BaseForces inLayerAbove = at(top - kAboveBoundaryOffset);
    // The first sample stops just short of the bottom for the same reason: at the bottom, the next
    // layer's value would be read.
    return Write(Eased(at(top + thickness - kAboveBoundaryOffset), inLayerAbove, above, thickness),
                 grossForce, materialForce);
  }
  if (zone > 1e-6 && above <= zone) {
    const BaseForces inLayerAbove = at(top - kAboveBoundaryOffset);
    // A tip right at the boundary gets the upper layer's value, and one a full zone below it gets
    // this layer's own.
    return Write(Eased(at(top + zone), inLayerAbove, above, zone), grossForce, materialForce);
  }
  Write(at(tip), grossForce, materialForce);
}

void ComputeTipEndBearing(const AxialSection& section, double tipDepth, double zoneAbove,
                          double zoneBelow, int pileType, const AxialLayerData& layers,
                          double& grossForce, double& materialForce) {
  const SectionAreas areas = AreasOf(section);
  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  const int n = table.Count;
  const int j = FindAxialLayer(tipDepth, table);
  if (j == 0) {
    grossForce = 0.0;
    materialForce = 0.0;
    return;
  }
  const int kind = layers(j).SoilKind;
  // A missing neighbour counts as the tip's own kind; the easing routine then finds no layer on
  // that side and returns the plain value.
  const int kindAbove = (j > 1) ? layers(j - 1).SoilKind : kind;
  const int kindBelow = (j < n) ? layers(j + 1).SoilKind : kind;
  if (kind == kAxialSoilNull) {
    grossForce = 0.0;
    materialForce = 0.0;
    return;
  }
  const BaseForces own = ForcesAt(tipDepth, section, areas, pileType, layers);
  // Rock and layers that name their method by tag are not eased.
  if (kind != kAxialSoilClay && kind != kAxialSoilSand) {
    return Write(own, grossForce, materialForce);
  }
  // Starting from the tip's own value makes a side skipped for rock neutral in the minimum below.
  BaseForces above = own, below = own;
  if (kindAbove != kAxialSoilRock) {
    ComputeEndBearingNearLayerAbove(section, tipDepth, zoneAbove, pileType, layers, above.Gross,
                                    above.Material);
  }
  if (kindBelow != kAxialSoilRock) {
    ComputeEndBearingNearLayerBelow(section, tipDepth, zoneBelow, pileType, layers, below.Gross,
                                    below.Material);
  }
  // Easing can lower the base but not raise it. The two forces are compared separately, so they
  // may come from different candidates.
  grossForce = TakeSmaller(TakeSmaller(own.Gross, above.Gross), below.Gross);
  materialForce = TakeSmaller(TakeSmaller(own.Material, above.Material), below.Material);
}

void ComputeEndBearingAtTip(const AxialSection& section, double tipDepth, int pileType,
                            const AxialLayerData& layers, double& grossForce,
                            double& materialForce) {
  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  const int j = FindAxialLayer(tipDepth, table);
  // Here and for the other soil kinds the outputs stay as they were, so the caller must set them
  // beforehand.
  if (j == 0) return;
  const int kind = layers(j).SoilKind;
  if (kind != kAxialSoilClay && kind != kAxialSoilSand && kind != kAxialSoilRock) return;
  const SectionAreas areas = AreasOf(section);
  Write(ForcesAt(tipDepth, section, areas, pileType, layers), grossForce, materialForce);
}

}  // namespace quelmar
