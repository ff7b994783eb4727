/*
 * Turns a column of soil layers into the base resistance of a pile at one depth. The layers are
 * summed into a table of boundary depths and stresses, the layer at the depth is looked up in it,
 * and soil kind and pile type select a method. Helpers convert the layer's strength input into the
 * friction angle, undrained strength or cone resistance that the method needs, and the unit
 * resistance is multiplied by two areas. The table must be built before a lookup; the base
 * calculation builds its own on each call, so nothing is kept between calls.
 */
#include "runs/axial_correlations.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "model/section_properties.h"

namespace quelmar {

namespace {

constexpr double kWaterUnitWeight = 10.0;       // kN/m³
constexpr double kAtmosphericPressure = 101.3;  // kPa
constexpr double kConeDiameter = 0.036;         // m
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

double TanDegrees(double angle) { return std::tan(angle * kRadiansPerDegree); }
double AtanDegrees(double x) { return std::atan(x) * kDegreesPerRadian; }

// Keeps the count within 0..kMaxLayers so that loops over the 1-based layer tables stay inside
// their storage.
int BoundedLayerCount(const AxialLayerData& layers) {
  if (layers.Count < 0) return 0;
  if (layers.Count > kMaxLayers) return kMaxLayers;
  return layers.Count;
}

// Limiting unit end bearing of a driven pile in sand by friction angle (kPa):
// 1900, 2900, 4800, 9600 and 12000 at 20, 25, 30, 35 and 40 degrees.
double SandBaseLimitByAngle(double phi) {
  // Neighbouring lines meet at their shared angle: at 30 degrees both 380 x 30 - 6600 and 960 x 30
  // - 24000 give 4800, so the limit has no jumps.
  if (phi <= 20.0) return 1900.0;
  if (phi <= 25.0) return 200.0 * phi - 2100.0;
  if (phi <= 30.0) return 380.0 * phi - 6600.0;
  if (phi <= 35.0) return 960.0 * phi - 24000.0;
  if (phi <= 40.0) return 480.0 * phi - 7200.0;
  return 12000.0;
}

// Critical depth of the sand base, in pile widths, by friction angle.
double CriticalDepthFactor(double phi) {
  if (phi <= 30.0) return 10.0;
  if (phi <= 35.0) return phi - 20.0;
  if (phi <= 40.0) return phi - 15.0;
  return 20.0;
}

// What the layer at the depth gives the formulas.
struct DepthValues {
  double EffectiveStress = 0.0;  // σ'v, kPa
  double TotalStress = 0.0;      // σv, kPa
  double Strength = 0.0;         // s = p1 + p7 a
};

// The index i must be a layer found in the table, not 0. With a layer top at 3 m where both
// stresses are 54 kPa, and a submerged layer of 18 kN/m³, a depth of 5 m gives a = 2, an effective
// stress of 54 + 2 x 8 = 70 kPa and a total stress of 54 + 2 x 18 = 90 kPa.
DepthValues ValuesAtDepth(double z, int i, const AxialLayerData& layers,
                          const AxialLayerTable& table) {
  const AxialLayer& layer = layers(i);
  const AxialLayerParameters& p = layer.Parameters;
  // Below the last layer its properties continue downwards.
  const double a = (z < table.Bottom(i)) ? z - table.Top(i) : z - table.Bottom(i) + layer.Thickness;
  DepthValues v;
  v.EffectiveStress = table.EffectiveStressTop(i) + a * table.EffectiveUnitWeight(i);
  v.TotalStress = table.TotalStressTop(i) + a * p[0];
  v.Strength = p[1] + p[7] * a;
  return v;
}

int InputTypeOf(const AxialLayer& layer) {
  // Other codes collapse into the cone resistance, which is why the switches below can treat it as
  // their default case.
  if (layer.StrengthInput == kStrengthDirect || layer.StrengthInput == kStrengthSptBlowCount)
    return layer.StrengthInput;
  return kStrengthConeResistance;
}

// Friction angle (degrees) from the layer's strength input.
double FrictionAngle(const AxialLayer& layer, const DepthValues& v) {
  const double p1 = layer.Parameters[1];
  switch (InputTypeOf(layer)) {
    case kStrengthDirect: return p1;
    case kStrengthSptBlowCount:
      return AtanDegrees(
          std::pow(p1 / (12.2 + 20.3 * v.EffectiveStress / kAtmosphericPressure), 0.34));
    default:
      // The floor of 1 kPa keeps the division finite at the pile head, where the effective stress
      // is 0. With 10 MPa and 100 kPa the logarithm is 2, the tangent 0.86 and the angle about
      // 40.7 degrees.
      return AtanDegrees(
          0.1 + 0.38 * std::log10(1000.0 * v.Strength / TakeLarger(v.EffectiveStress, 1.0)));
  }
}

// Undrained shear strength (kPa). The net cone resistance takes off the
// total overburden, as the cone factor 15 is defined on it.
double UndrainedStrength(const AxialLayer& layer, const DepthValues& v) {
  switch (InputTypeOf(layer)) {
    case kStrengthDirect: return v.Strength;
    case kStrengthSptBlowCount: return 5.0 * layer.Parameters[1];
    // A cone resistance of 2 MPa under 50 kPa of overburden gives (2000 - 50) / 15 = 130 kPa.
    default: return (1000.0 * v.Strength - v.TotalStress) / 15.0;
  }
}

// Unconfined compressive strength of rock (MPa), from the net cone
// resistance like the undrained strength.
double CompressiveStrength(const AxialLayer& layer, const DepthValues& v) {
  switch (InputTypeOf(layer)) {
    case kStrengthDirect: return v.Strength;
    case kStrengthSptBlowCount: return 0.005 * layer.Parameters[1];
    default: return (1000.0 * v.Strength - v.TotalStress) / 15000.0;
  }
}

// Cone resistance (kPa) of a clay layer for the qc-based base: the inverse
// of the undrained strength above.
double ClayConeResistance(const AxialLayer& layer, const DepthValues& v) {
  switch (InputTypeOf(layer)) {
    case kStrengthDirect: return v.TotalStress + 15.0 * v.Strength;
    // 75 is 15 x 5: the blow count becomes a strength of 5 N first, then a cone resistance.
    case kStrengthSptBlowCount: return v.TotalStress + 75.0 * layer.Parameters[1];
    default: return 1000.0 * v.Strength;
  }
}

// Cone resistance (kPa) of a sand layer for the qc-based bases.
double SandConeResistance(const AxialLayer& layer, const DepthValues& v) {
  const double p1 = layer.Parameters[1];
  switch (InputTypeOf(layer)) {
    case kStrengthDirect:
      // Solves the cone relation of FrictionAngle, tan(phi) = 0.1 + 0.38 log10(qc / effective
      // stress), for qc. Without the 1 kPa floor, zero effective stress gives zero resistance.
      return v.EffectiveStress * std::pow(10.0, TanDegrees(p1) / 0.38 - 0.1 / 0.38);
    case kStrengthSptBlowCount: return 405.2 * p1;
    default: return 1000.0 * v.Strength;
  }
}

}  // namespace

void BuildAxialLayerTable(const AxialLayerData& layers, AxialLayerTable& table) {
  const int n = BoundedLayerCount(layers);
  table.Count = n;
  double top = 0.0, effective = 0.0, total = 0.0;
  for (int j = 1; j <= n; ++j) {
    const AxialLayer& layer = layers(j);
    const double t = layer.Thickness;
    const double gamma = layer.Parameters[0];
    const double gammaEffective = (layer.Submerged == 1) ? gamma - kWaterUnitWeight : gamma;
    table.Top(j) = top;
    // The same sum becomes the next layer's top, so neighbouring layers share one boundary with no
    // gap between them.
    table.Bottom(j) = top + t;
    table.EffectiveUnitWeight(j) = gammaEffective;
    // Both stresses are stored before this layer's weight is added, so they hold at its top.
    table.EffectiveStressTop(j) = effective;
    table.TotalStressTop(j) = total;
    effective = effective + t * gammaEffective;
    total = total + t * gamma;
    top = top + t;
  }
}

int FindAxialLayer(double z, const AxialLayerTable& table) {
  const int n = table.Count;
  for (int j = 1; j <= n; ++j) {
    // A layer of zero thickness can't match here, as no depth is both at its top and above its
    // bottom.
    if (table.Top(j) <= z && z < table.Bottom(j)) return j;
  }
  if (n > 0 && z >= table.Bottom(n)) return n;
  return 0;
}

int AxialMethodOf(const AxialLayer& layer, int pileType) {
  const bool driven = (pileType == kPileDriven);
  switch (layer.SoilKind) {
    case kAxialSoilNull: return kMethodNull;
    case kAxialSoilClay: return driven ? kMethodClayDriven : kMethodClayBored;
    case kAxialSoilSand: return driven ? kMethodSandDriven : kMethodSandBored;
    case kAxialSoilRock: return kMethodRock;
    // The tag is passed on unchecked; the four named kinds above ignore it.
    default: return layer.MethodTag;
  }
}

void ComputeBaseResistanceAtDepth(double z, double width, double width2, int pileType,
                                  int sectionKind, double grossArea, double materialArea,
                                  const AxialLayerData& layers, double& grossForce,
                                  double& materialForce) {
  AxialLayerTable table;
  BuildAxialLayerTable(layers, table);
  const int i = FindAxialLayer(z, table);
  if (i == 0) {
    grossForce = 0.0;
    materialForce = 0.0;
    return;
  }
  const AxialLayer& layer = layers(i);
  const AxialLayerParameters& p = layer.Parameters;
  const DepthValues v = ValuesAtDepth(z, i, layers, table);
  const double limit = layer.BaseLimit;
  // The limit acts on the unit resistance, before the area. A layer left at the default limit of 0
  // therefore has no capped resistance.
  auto capped = [limit](double q) { return TakeSmaller(q, limit); };
  auto onBoth = [&](double q) {
    grossForce = q * grossArea;
    materialForce = q * materialArea;
  };
  // For solid sections: the material force repeats the gross one, so either output holds the full
  // base.
  auto onGrossOnly = [&](double q) {
    grossForce = q * grossArea;
    materialForce = q * grossArea;
  };
  auto split = [&](double qGross, double qMaterial) {
    grossForce = qGross * grossArea;
    materialForce = qMaterial * materialArea;
  };

  const int method = AxialMethodOf(layer, pileType);
  switch (method) {
    case kMethodNull:
    case kMethodNullOther:
      grossForce = 0.0;
      materialForce = 0.0;
      return;
    case kMethodClayDriven:
    case kMethodClayDrivenAlt: onBoth(capped(9.0 * UndrainedStrength(layer, v))); return;
    case kMethodClayBored: {
      // The factor grows with depth and reaches 9 at 2.5 widths: a 1 m pile at 2 m gets 6 + 2.4 =
      // 8.4.
      const double factor = TakeSmaller(6.0 + 1.2 * z / width, 9.0);
      onBoth(capped(factor * UndrainedStrength(layer, v)));
      return;
    }
    case kMethodSandDriven: {
      const double phi = FrictionAngle(layer, v);
      // The smallest of three values governs. With Nq = 20, 150 kPa and 30 degrees, 3000 kPa stays
      // under the angle's 4800 and counts unless the layer's own limit is lower.
      onBoth(TakeSmaller(TakeSmaller(p[3] * v.EffectiveStress, SandBaseLimitByAngle(phi)), limit));
      return;
    }
    case kMethodSandCriticalDepth: {
      // Below the critical depth the effective stress no longer raises the base.
      const double phi = FrictionAngle(layer, v);
      const double zc = CriticalDepthFactor(phi) * width;
      double stressAtCritical = 0.0;
      // The critical depth may fall in a different layer from the tip, so its stress needs a
      // lookup of its own.
      const int ic = FindAxialLayer(zc, table);
      if (ic != 0) stressAtCritical = ValuesAtDepth(zc, ic, layers, table).EffectiveStress;
      onBoth(capped(p[3] * TakeSmaller(v.EffectiveStress, stressAtCritical)));
      return;
    }
    case kMethodSandBored:
    case kMethodSandBored2:
    case kMethodSandBored3:
    case kMethodSandBored4: {
      double q = 0.0;
      if (InputTypeOf(layer) == kStrengthDirect) {
        const double phi = p[1];
        if (phi <= 30.0)
          q = 0.0;
        else if (phi <= 36.0)
          q = 1530.0;
        else if (phi <= 41.0)
          q = 3830.0;
        else
          q = 4300.0;
      } else {
        // A cone resistance is turned into an equivalent blow count: 20 MPa gives 20000 / 405.2,
        // about 49.4, and so about 2838 kPa.
        const double n =
            (InputTypeOf(layer) == kStrengthSptBlowCount) ? p[1] : 1000.0 * v.Strength / 405.2;
        q = (n <= 75.0) ? 57.5 * n : 4300.0;
      }
      onBoth(capped(q));
      return;
    }
    case kMethodRock: onBoth(capped(1000.0 * p[4] * CompressiveStrength(layer, v))); return;
    case kMethodUserBase200:
    case kMethodUserBase250:
    case kMethodUserBase300:
    case kMethodUserBase350:
    case kMethodUserBase400: onBoth(p[3]); return;
    case kMethodClayCpt:
    case kMethodSandIcp:
    case kMethodSandFugro:
    case kMethodSandUwa: break;
    default: return;
  }

  // qc-based bases, by section kind. The H sections (either bending axis)
  // bear on the steel alone and on the plugged outline alike; the pipe takes
  // the open-ended (plugged) forms, with r = inside / outside diameter.
  const double pa = kAtmosphericPressure;
  const double qc =
      (method == kMethodClayCpt) ? ClayConeResistance(layer, v) : SandConeResistance(layer, v);
  // Read by the pipe formulas alone; for other kinds the second dimension has no effect on the
  // result.
  const double r = width2 / width;
  switch (sectionKind) {
    case kSectionCircular:
    case kSectionOctagonal:
      switch (method) {
        case kMethodClayCpt:
          onGrossOnly(capped(sectionKind == kSectionCircular ? 0.8 * qc : 0.7 * qc));
          return;
        case kMethodSandIcp:
          // The factor falls with width: 0.36 m is ten cone diameters and gives 0.5. From about
          // 0.9 m on, the floor of 0.3 holds.
          onGrossOnly(capped(qc * TakeLarger(1.0 - 0.5 * std::log10(width / kConeDiameter), 0.3)));
          return;
        case kMethodSandFugro: onGrossOnly(capped(8.5 * pa * std::sqrt(qc / pa))); return;
        default: onGrossOnly(capped(0.6 * qc)); return;
      }
    case kSectionRectangular:
      if (method == kMethodSandUwa) {
        onGrossOnly(0.7 * capped(0.7 * qc));
      } else {
        onGrossOnly(capped(0.7 * qc));
      }
      return;
    case kSectionHStrongAxis:
    case kSectionHWeakAxis: split(capped(qc), capped(qc)); return;
    case kSectionPipe:
      switch (method) {
        case kMethodClayCpt: split(capped(0.4 * qc), capped(qc)); return;
        case kMethodSandIcp:
          split(capped(qc * TakeLarger(0.5 - 0.25 * std::log10(width / kConeDiameter), 0.15)),
                capped(qc));
          return;
        case kMethodSandFugro:
          // The inside diameter must not exceed the outside one, or the power of a negative number
          // is not a number. For r = 0.9 the last factor is about 0.66.
          split(capped(8.5 * pa * std::sqrt(qc / pa) * std::pow(1.0 - r * r, 0.25)), capped(qc));
          return;
        // With r = 0 this is the 0.6 of a solid circular pile; r = 0.9 leaves 0.2355.
        default: split(capped((0.6 - 0.45 * r * r) * qc), capped(qc)); return;
      }
    default:
      // An unlisted section kind has a formula for the clay method alone; the sand methods leave
      // both forces as the caller set them.
      if (method == kMethodClayCpt) onGrossOnly(capped(0.7 * qc));
      return;
  }
}

}  // namespace quelmar
