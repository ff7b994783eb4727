/*
 * Turns a soil model code plus strengths, moduli and dimensions into a resistance p at a
 * deflection y, and from that into spring moduli for the elements of a pile.
 * EvaluateSoilModelCurve picks the formula by code, and ComputeSoilModelCurveYPoints gives
 * deflections for tabulating it, spaced so that many of the curves' breakpoints fall on a point.
 * EvaluateElementSoilSprings fills the curve inputs for each element, finds its mid-length
 * deflection and samples the curve there. No state is kept between calls. The curves work on the
 * size of the deflection, so the direction of the resistance is left to the caller.
 */
#include "solver/two_digit_soil_curves.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "pycurves/chart_tables.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

// The chart routines read a load cycle number: 1 the static charts, 2 the
// cyclic ones.
constexpr int kStaticCharts = 1;
constexpr int kCyclicCharts = 2;

bool IsStatic(int loadType) { return loadType == 1; }

// Cyclic soft clay beyond 3 yref (codes 21 and 22): the plateau P3, or near
// the surface (Pu > Pc) a fall from P3 to Pc between 3 and 15 yref.
double CyclicSoftClayTail(double pu, double pc, double yref, double y) {
  const double p3 = 0.9999999999999999 * pu;
  if (pu <= pc) return p3;
  // Linear fall that equals P3 at 3 yref and Pc at 15 yref. With P3 = 100, Pc = 40 and y = 9 yref
  // it gives 100 - 60 * 6 / 12 = 70.
  if (y <= 15.0 * yref) return (3.0 * yref - y) * (p3 - pc) / (12.0 * yref) + p3;
  return pc;
}

// Stiff clay without free water (code 23), static or cyclic.
double StiffClayCurve(const SoilModelCurveInputs& in, double y) {
  const double pu = in.Ultimate;
  const double yref = in.Reference;
  if (IsStatic(in.LoadType)) {
    // The fourth root of 16 is 2, so the curve meets the plateau pu at 16 yref without a jump.
    if (y <= 16.0 * yref) return 0.5 * pu * std::pow(y / yref, 0.25);
    return pu;
  }
  // A cycle count below 1 would take the logarithm of nothing: one cycle.
  const int cycles = in.CycleCount < 1 ? 1 : in.CycleCount;
  // Cycles push the plateau out: 1 cycle gives yc = 16 yref, the static curve again, while 100
  // cycles give 9.6 * 2 + 16 = 35.2 yref.
  const double logN = static_cast<double>(std::log10(static_cast<float>(cycles)));
  const double yc = (9.6 * logN + 16.0) * yref;
  if (y <= yc) return 0.5 * pu * std::pow(y / (0.0625 * yc), 0.25);
  return pu;
}

// Stiff clay with free water (code 25): a piecewise curve that rises, softens and ends on a
// residual plateau, capped by the initial line k z y. The chart coefficients depend on diameter
// and depth, so the breakpoints move with depth as well as with yref.
double StiffClayWithWaterCurve(const SoilModelCurveInputs& in, double y) {
  const double pu = in.Ultimate;
  const double yref = in.Reference;
  const double initial = in.Modulus * in.Depth * y;
  double g = 0.0;
  if (IsStatic(in.LoadType)) {
    double a = 0.0;
    InterpolateAsAcCoefficient(in.Diameter, in.Depth, kStaticCharts, a);
    const double ay = a * yref;
    if (y <= ay) {
      g = 0.5 * pu * std::pow(y / yref, 0.5);
    } else if (y <= 6.0 * ay) {
      // The offset term is 0 at ay and about 0.411 at 6 ay (0.055 * 5^1.25), which is the constant
      // the next two branches start from. The straight fall then loses 0.0625 * 12 a = 0.75 a by
      // 18 ay.
      g = pu * (0.5 * std::pow(y / yref, 0.5) - 0.055 * std::pow((y - ay) / ay, 1.25));
    } else if (y <= 18.0 * ay) {
      g = (0.5 * std::pow(6.0 * a, 0.5) - 0.411) * pu - 0.0625 * pu * (y - 6.0 * ay) / yref;
    } else {
      g = pu * (0.5 * std::pow(6.0 * a, 0.5) - 0.411 - 0.75 * a);
    }
  } else {
    double as = 0.0;
    double ac = 0.0;
    InterpolateAsAcCoefficient(in.Diameter, in.Depth, kStaticCharts, as);
    InterpolateAsAcCoefficient(in.Diameter, in.Depth, kCyclicCharts, ac);
    // yp takes the static coefficient even under cyclic loading; the cyclic one scales only the
    // resistance. ComputeSoilModelCurveYPoints relies on the same yp, so change both together.
    const double yp = 4.1 * as * yref;
    if (y <= 0.6 * yp) {
      // Peaks at ac pu where y = 0.45 yp. At 0.6 yp the bracket is 1 - (1/3)^2.5 = 0.936, the
      // factor the next branch starts from.
      g = ac * pu * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
    } else if (y <= 1.8 * yp) {
      g = 0.936 * ac * pu + 0.085 * pu * (0.6f * yp - y) / yref;
    } else {
      g = 0.936 * ac * pu - 0.102 * pu * yp / yref;
    }
  }
  return TakeSmaller(g, initial);
}

// Reese sand (code 32): a power curve up to D/60, a straight line up to 3D/80, then pu, all capped
// by the initial line k z y. The coefficients A and B come from the static or cyclic charts.
double ReeseSandCurve(const SoilModelCurveInputs& in, double y) {
  const double pu = in.Ultimate;
  const double d = in.Diameter;
  const int charts = IsStatic(in.LoadType) ? kStaticCharts : kCyclicCharts;
  double a = 0.0;
  double b = 0.0;
  LookupReeseSandCoefficientA(d, in.Depth, charts, a);
  LookupReeseSandCoefficientB(d, in.Depth, charts, b);
  const double pm = b * pu / a;
  const double ym = 0.016666666666666666 * d;
  const double yu = 0.037500000000000006 * d;
  const double m = (pu - pm) / (0.02083333333333334 * d);
  // This exponent gives the power curve the slope m at ym, since its derivative there is pm c /
  // ym. The curve and the straight line therefore join without a kink.
  const double c = m * ym / pm;
  double g = 0.0;
  if (y <= ym) {
    g = pm * std::pow(y, c) * std::pow(ym, -c);
  } else if (y <= yu) {
    g = pm + m * (y - ym);
  } else {
    g = pu;
  }
  return TakeSmaller(g, in.Modulus * in.Depth * y);
}

// Liquefied sand (code 33): a power law in y whose coefficients depend on depth alone, scaled by a
// diameter factor f and cut off at pu. It does not read the reference deflection.
double LiquefiedSandCurve(const SoilModelCurveInputs& in, double y) {
  // The added 1 keeps a above zero at the ground surface, where the division by f * a below would
  // otherwise fail.
  const double s = in.Depth + 1.0;
  const double a = 3e-7 * std::pow(s, 6.05);
  const double b = 2.8 * std::pow(s, 0.11);
  const double c = 2.85 * std::pow(s, -0.41);
  const double d = in.Diameter;
  const double f = d < 0.3 ? d * 3.3333333333333335 : 3.81f * std::log(d) + 5.6f;
  // The power law solved for y at p = pu, with 0.001 undoing the factor 1000 applied to y in the
  // law. From this deflection, or from 0.15 m if that is smaller, the resistance is pu.
  const double yl = 0.001 * std::exp(std::log(in.Ultimate / (f * a)) / c - std::log(b));
  if (y <= TakeSmaller(yl, 0.15)) return f * TakeSmaller(a * std::pow(1000.0 * b * y, c), 15.0);
  return in.Ultimate;
}

double WeakRockCurve(const SoilModelCurveInputs& in, double y) {
  const double pu = in.Ultimate;
  const double yref = in.Reference;
  const double g = y <= 16.0 * yref ? 0.5 * pu * std::pow(y / yref, 0.25) : pu;
  const double z = in.Depth;
  const double d = in.Diameter;
  const double kir = (z >= 0.0 && z <= 3.0 * d) ? 100.0 + 400.0 * z / (3.0 * d) : 500.0;
  return TakeSmaller(g, kir * in.Modulus * y);
}

// Strong rock (code 42): two straight lines and a plateau. The pieces join only if Reference is
// 0.0004 D: the first line then ends at 0.8 pu, and the second reaches pu at 0.0024 D.
double StrongRockCurve(const SoilModelCurveInputs& in, double y) {
  const double pu = in.Ultimate;
  const double d = in.Diameter;
  if (y <= in.Reference) return 2000.0 * y * pu / d;
  if (y <= 6.0 * in.Reference) return 0.8 * pu + 100.0 * pu * (y - 0.0004 * d) / d;
  return pu;
}

// Massive rock (code 43): a hyperbola with initial slope ki that approaches pu without reaching
// it; at y = pu / ki it gives pu / 2. Both pu and E must be above zero, as each ends up in a
// divisor.
double MassiveRockCurve(const SoilModelCurveInputs& in, double y) {
  const double e = in.Modulus;
  const double d = in.Diameter;
  const double ki =
      e * 1.9886251138119129 * d * std::pow(in.BendingStiffness / (e * (d * d * d * d)), 0.284);
  return y / (y / in.Ultimate + 1.0 / ki);
}

// Softening rock (code 44): linear to pu at yo, then flat. Down to six diameters the plateau ends
// at 3 yo, falls to half of pu at 4 yo and to a tenth at 10 yo; pu = 100 gives 30 at 7 yo. Deeper
// rock keeps pu.
double SofteningRockCurve(const SoilModelCurveInputs& in, double y) {
  const double pu = in.Ultimate;
  const double k = 0.65 * in.Modulus / (1.0 - in.Poisson * in.Poisson);
  const double yo = pu / k;
  if (y <= yo) return k * y;
  if (in.Depth > 6.0 * in.Diameter) return pu;
  if (y <= 3.0 * yo) return pu;
  if (y <= 4.0 * yo) return pu - 0.5 * pu * (y - 3.0 * yo) / yo;
  if (y <= 10.0 * yo) return 0.5 * pu - 0.4 * pu * (y - 4.0 * yo) / (6.0 * yo);
  return 0.1 * pu;
}

// Linear to the ultimate, then flat (code 51). The slope k is the same expression as in
// SofteningRockCurve, and EvaluateElementSoilSprings inverts it to find the yield deflection.
double ElasticPlasticCurve(const SoilModelCurveInputs& in, double y) {
  const double k = 0.65 * in.Modulus / (1.0 - in.Poisson * in.Poisson);
  if (y <= in.Ultimate / k) return k * y;
  return in.Ultimate;
}

// Deflection factors of the point sets, one table per model and load type:
// alike in shape only, each holds its model's own numbers.
constexpr SoilModelCurveDeflections kSoftClayStatic = {
    0, 0.008, 0.25, 0.5, 0.75, 1,   1.25, 1.5, 1.75, 2,   2.25, 2.5, 2.75,
    3, 8,     8.2,  8.4, 8.6,  8.8, 9,    9.2, 9.4,  9.6, 9.8,  10};
constexpr SoilModelCurveDeflections kSoftClayCyclic = {
    0, 0.008, 0.25, 0.5, 0.75, 1,  1.25, 1.5, 1.75, 2,  2.25, 2.5, 2.75,
    3, 5,     7,    9,   11,   13, 15,   17,  19,   21, 23,   25};
constexpr SoilModelCurveDeflections kStiffClay = {
    0, 0.00016, 0.0008, 0.0016, 0.008, 0.016, 0.08, 0.16, 0.4,  0.8,  1.2,  1.6, 4,
    8, 16,      16.4,   16.8,   17.2,  17.6,  18,   18.4, 18.8, 19.2, 19.6, 20};
// Multiples of as * yref; 1, 6 and 18 are the ends of the static branches in
// StiffClayWithWaterCurve.
constexpr SoilModelCurveDeflections kStiffClayWithWaterStatic = {
    0,  0.5, 1,  1.5, 2,  2.5, 3,  3.5, 4,  4.5, 5,  5.5, 6,
    10, 14,  18, 19,  20, 21,  22, 23,  24, 25,  26, 27};
constexpr SoilModelCurveDeflections kStiffClayWithWaterCyclic = {
    0,    0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.48, 0.51, 0.54,
    0.57, 0.6,  0.8, 1.0,  1.2, 1.4,  1.6, 1.8,  2.0, 2.2,  2.4,  2.6};
constexpr SoilModelCurveDeflections kSand = {0,      0.0017, 0.0033, 0.005,  0.0067, 0.0083, 0.01,
                                             0.0117, 0.0133, 0.015,  0.0167, 0.0188, 0.0208, 0.0229,
                                             0.025,  0.0271, 0.0292, 0.0313, 0.0333, 0.0354, 0.0375,
                                             0.0396, 0.0417, 0.0438, 0.0458};
constexpr SoilModelCurveDeflections kLiquefiedSand = {
    0,    0.07, 0.13, 0.2,  0.27, 0.33, 0.4,  0.47, 0.53, 0.6,  0.67, 0.73, 0.8,
    0.87, 0.93, 1,    1.07, 1.13, 1.2,  1.27, 1.33, 1.4,  1.47, 1.53, 1.6};
constexpr SoilModelCurveDeflections kStrongRock = {
    0,      0.0004, 0.0005, 0.0006, 0.0007, 0.0008, 0.0009, 0.001,  0.0011,
    0.0012, 0.0013, 0.0014, 0.0015, 0.0016, 0.0017, 0.0018, 0.0019, 0.002,
    0.0021, 0.0022, 0.0023, 0.0024, 0.0025, 0.0026, 0.0027};
// Multiples of yo, so the reference passed in must be the yield deflection for the corners at 1,
// 3, 4 and 10 to be hit.
constexpr SoilModelCurveDeflections kSofteningRock = {0,   0.2, 0.4, 0.6,  0.8, 1,    1.4, 1.8, 2.2,
                                                      2.6, 3,   3.2, 3.4,  3.6, 3.8,  4,   5.2, 6.4,
                                                      7.6, 8.8, 10,  10.5, 11,  11.5, 12};

void Scale(const SoilModelCurveDeflections& factors, double base, SoilModelCurveDeflections& y) {
  for (int k = 0; k < kSoilModelCurvePoints; ++k) y[At(k)] = factors[At(k)] * base;
}

// Equal steps from 0 to 24 * step * base; a step of 0.005 on a diameter of 0.5 ends at 0.06.
void Evenly(double step, double base, SoilModelCurveDeflections& y) {
  for (int k = 0; k < kSoilModelCurvePoints; ++k) y[At(k)] = (k * step) * base;
}

}  // namespace

void SoilModelCurveModulus(int code, const PyMaterialParameters& record, double& modulus,
                           double& poisson) {
  // Cleared first, so a code that lacks one of the values returns 0 for it rather than the
  // caller's old number.
  modulus = 0.0;
  poisson = 0.0;
  switch (code) {
    case kSoilModelModifiedStiffClay:
    case kSoilModelStiffClayWithWater:
    case kSoilModelApiSand:
    case kSoilModelReeseSand: modulus = record[4]; break;
    case kSoilModelWeakRock:
    case kSoilModelSofteningRock:
    case kSoilModelElasticPlastic:
    case kSoilModelElastic:
      modulus = record[3];
      poisson = record[4];
      break;
    case kSoilModelMassiveRock: modulus = record[3]; break;
    default: break;
  }
}

// Air and water count as having a curve, one that is zero everywhere, so callers that want a real
// spring must exclude them separately.
bool SoilModelHasCurve(int code) {
  switch (code) {
    case kSoilModelAir:
    case kSoilModelWater:
    case kSoilModelApiSoftClay:
    case kSoilModelMatlockSoftClay:
    case kSoilModelStiffClayNoWater:
    case kSoilModelModifiedStiffClay:
    case kSoilModelStiffClayWithWater:
    case kSoilModelApiSand:
    case kSoilModelReeseSand:
    case kSoilModelLiquefiedSand:
    case kSoilModelWeakRock:
    case kSoilModelStrongRock:
    case kSoilModelMassiveRock:
    case kSoilModelSofteningRock:
    case kSoilModelElasticPlastic:
    case kSoilModelElastic: return true;
    default: return false;
  }
}

// Reference must be above zero for the codes that divide by it, among them 21 to 25 and 41. The
// result carries no sign of yIn.
void EvaluateSoilModelCurve(int code, const SoilModelCurveInputs& in, double yIn, double& p) {
  const double y = std::fabs(yIn);
  const double pu = in.Ultimate;
  const double yref = in.Reference;
  switch (code) {
    case kSoilModelAir:
    case kSoilModelWater: p = 0.0; return;
    case kSoilModelApiSoftClay:
      if (IsStatic(in.LoadType)) {
        if (y <= yref) {
          p = 0.5 * pu * y / yref;
        } else if (y <= 3.0 * yref) {
          p = 0.5 * pu + 0.11 * pu * (y - yref) / yref;
        } else if (y <= 8.0 * yref) {
          p = 0.72 * pu + 0.28 * pu * (y - 3.0 * yref) / (5.0 * yref);
        } else {
          p = pu;
        }
      } else if (y <= yref) {
        // Ultimate is here the cyclic plateau, 0.72 of the static value, so the static factors are
        // divided by 0.72: 0.5 / 0.72 = 0.6944 and 0.11 / 0.72 = 0.1528. The two lines reach the
        // full plateau at 3 yref.
        p = 0.6944444444444444 * pu * y / yref;
      } else if (y <= 3.0 * yref) {
        p = 0.6944444444444444 * pu + 0.15277777777777776 * pu * (y - yref) / yref;
      } else {
        p = CyclicSoftClayTail(pu, in.Second, yref, y);
      }
      return;
    case kSoilModelMatlockSoftClay:
      if (IsStatic(in.LoadType)) {
        p = y <= 8.0 * yref ? 0.5 * pu * std::pow(y / yref, 1.0 / 3.0) : pu;
      } else if (y <= 3.0 * yref) {
        p = 0.6944444444444444 * pu * std::pow(y / yref, 1.0 / 3.0);
      } else {
        p = CyclicSoftClayTail(pu, in.Second, yref, y);
      }
      return;
    case kSoilModelStiffClayNoWater: p = StiffClayCurve(in, y); return;
    case kSoilModelModifiedStiffClay:
      p = TakeSmaller(StiffClayCurve(in, y), in.Modulus * in.Depth * y);
      return;
    case kSoilModelStiffClayWithWater: p = StiffClayWithWaterCurve(in, y); return;
    case kSoilModelApiSand:
      // A negligible ultimate returns 0 because the tanh argument divides by pu.
      p = pu <= 0.01 ? 0.0 : pu * std::tanh(in.Modulus * in.Depth * y / pu);
      return;
    case kSoilModelReeseSand: p = ReeseSandCurve(in, y); return;
    case kSoilModelLiquefiedSand: p = LiquefiedSandCurve(in, y); return;
    case kSoilModelWeakRock: p = WeakRockCurve(in, y); return;
    case kSoilModelStrongRock: p = StrongRockCurve(in, y); return;
    case kSoilModelMassiveRock: p = MassiveRockCurve(in, y); return;
    case kSoilModelSofteningRock: p = SofteningRockCurve(in, y); return;
    case kSoilModelElasticPlastic: p = ElasticPlasticCurve(in, y); return;
    case kSoilModelElastic: p = in.Modulus * y; return;
    default: return;
  }
}

void ComputeSoilModelCurveYPoints(int code, int loadType, double diameter, double depth,
                                  double reference, SoilModelCurveDeflections& y) {
  switch (code) {
    case kSoilModelAir:
    case kSoilModelWater:
    case kSoilModelMassiveRock:
    case kSoilModelElastic: Evenly(0.005, diameter, y); return;
    case kSoilModelApiSoftClay:
    case kSoilModelMatlockSoftClay:
      Scale(IsStatic(loadType) ? kSoftClayStatic : kSoftClayCyclic, reference, y);
      return;
    case kSoilModelStiffClayNoWater:
    case kSoilModelModifiedStiffClay: Scale(kStiffClay, reference, y); return;
    case kSoilModelStiffClayWithWater: {
      double as = 0.0;
      InterpolateAsAcCoefficient(diameter, depth, kStaticCharts, as);
      if (IsStatic(loadType)) {
        Scale(kStiffClayWithWaterStatic, as * reference, y);
      } else {
        SoilModelCurveDeflections factors{};
        for (int k = 0; k < kSoilModelCurvePoints; ++k)
          factors[At(k)] = 4.1 * kStiffClayWithWaterCyclic[At(k)];
        Scale(factors, as * reference, y);
      }
      return;
    }
    case kSoilModelApiSand:
    case kSoilModelReeseSand: Scale(kSand, diameter, y); return;
    case kSoilModelLiquefiedSand: Scale(kLiquefiedSand, reference, y); return;
    // Point 20 falls on 16 yref, where the curve reaches its plateau; the last lies at 19.2 yref.
    case kSoilModelWeakRock: Evenly(0.8, reference, y); return;
    case kSoilModelStrongRock: Scale(kStrongRock, diameter, y); return;
    case kSoilModelSofteningRock: Scale(kSofteningRock, reference, y); return;
    case kSoilModelElasticPlastic: Evenly(0.05, reference, y); return;
    default: return;
  }
}

// For each element, evaluates its curve at the mid-length deflection ym. Up to a small threshold
// yt both moduli are the secant pt / yt, which avoids dividing by a vanishing deflection and the
// steep start of the root curves. Beyond it the tangent is a numerical derivative and the secant
// is p / ym.
void EvaluateElementSoilSprings(const ElementSoilSpringInputs& in, std::span<double> tangent,
                                std::span<double> secant) {
  const int n = in.ElementCount;
  for (int e = 0; e < n; ++e) {
    tangent[At(e)] = 0.0;
    secant[At(e)] = 0.0;
  }
  const double d = in.Diameter;
  for (int e = 0; e < n; ++e) {
    const std::size_t i = At(e);
    const int code = SoilModelCodeOf(in.Record[i]);
    // Air and water carry nothing; a code without a curve has no spring.
    if (!SoilModelHasCurve(code) || code == kSoilModelAir || code == kSoilModelWater) continue;
    SoilModelCurveInputs curve;
    curve.LoadType = in.LoadType;
    curve.CycleCount = in.CycleCount;
    curve.Diameter = d;
    curve.Depth = in.ElementDepth[i];
    curve.BendingStiffness = in.BendingStiffness[i];
    curve.Ultimate = in.Ultimate[i];
    curve.Second = in.Second[i];
    SoilModelCurveModulus(code, in.Record[i], curve.Modulus, curve.Poisson);

    double w = in.Reference[i];
    if (code == kSoilModelMassiveRock || code == kSoilModelSofteningRock ||
        code == kSoilModelElasticPlastic || code == kSoilModelElastic) {
      // The floor keeps w, and with it yt and h, above zero. The curves of these four codes do not
      // read Reference, so w sets only the threshold and the step.
      if (curve.Ultimate <= 0.1) curve.Ultimate = 0.1;
      w = (1.0 - curve.Poisson * curve.Poisson) * curve.Ultimate / (0.65 * curve.Modulus);
    }
    double h = TakeSmaller(0.1 * w, 0.001 * d);
    double yt = 0.01 * w;
    switch (code) {
      case kSoilModelApiSoftClay:
      case kSoilModelMatlockSoftClay:
      case kSoilModelStiffClayNoWater:
      case kSoilModelModifiedStiffClay:
        h = 0.1 * w;
        yt = TakeSmaller(0.5 * w, 0.001);
        break;
      case kSoilModelLiquefiedSand:
        // The curve itself ignores w, so raising it only widens the threshold and the step. With D
        // = 0.5, a w of 0.002 becomes 0.005 and h becomes 0.0005.
        if (w <= 0.01 * d) {
          w = 0.01 * d;
          yt = 0.01 * d;
          h = 0.001 * d;
        } else {
          yt = 0.5 * w;
          h = w <= 0.1 * d ? 0.1 * w : 0.05 * w;
        }
        break;
      case kSoilModelWeakRock: {
        const double z = curve.Depth;
        const double kir = (z >= 0.0 && z <= 3.0 * d) ? 100.0 + 133.33333333333331 * z / d : 500.0;
        // The deflection where the initial line kir E y meets the fourth-root curve, so the
        // constant modulus covers just the linear part. The exponent 1.333 stands for 4/3.
        yt = std::pow(curve.Ultimate / (2.0 * kir * curve.Modulus * std::pow(w, 0.25)), 1.333);
        break;
      }
      case kSoilModelElasticPlastic:
      // The whole linear range gets one modulus, since w is where the line reaches the ultimate.
      case kSoilModelElastic: yt = w; break;
      default: break;
    }
    curve.Reference = w;
    double pt = 0.0;
    EvaluateSoilModelCurve(code, curve, yt, pt);

    const double length = in.NodeDepth[i + 1] - in.NodeDepth[i];
    const double wi = in.Displacement[2 * i];
    const double ti = in.Displacement[2 * i + 1];
    const double wj = in.Displacement[2 * i + 2];
    const double tj = in.Displacement[2 * i + 3];
    // Mid-length value of the cubic beam shape from the end deflections and rotations. With zero
    // end deflections, rotations of 0.01 and -0.01 and a length of 1, it is 0.0025.
    const double ym = std::fabs((wi + wj) / 2.0 + (length / 8.0) * (ti - tj));
    if (yt >= ym) {
      tangent[i] = pt / yt;
      secant[i] = pt / yt;
      continue;
    }
    double p[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < 5; ++k) EvaluateSoilModelCurve(code, curve, ym + k * h, p[k]);
    // Five-point forward difference: it samples from ym upward only, so it never crosses zero
    // deflection. On a falling branch the tangent comes out negative, while the secant stays
    // positive.
    tangent[i] = (-25.0 * p[0] + 48.0 * p[1] - 36.0 * p[2] + 16.0 * p[3] - 3.0 * p[4]) / (12.0 * h);
    secant[i] = p[0] / ym;
  }
}

}  // namespace quelmar
