/*
 * Computes the soil resistance of pile nodes from their deflections. The profile loop picks a
 * parameter set for each node by the sign of its deflection and hands the magnitude down; the
 * single-curve entry gathers the inputs into one CurvePoint, and a switch on the model id runs the
 * matching formula. The formulas work on a deflection of zero or more and know nothing of
 * direction; the loop gives the result its opposing sign at the end.
 */
#include "pycurves/py_curve_evaluation.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "model/interpolation.h"
#include "pycurves/chart_tables.h"

namespace quelmar {

namespace {

// The chart lookups read 1 as static and any value of 2 or more as cyclic.
constexpr int kStaticChart = 1;
constexpr int kCyclicChart = 2;

// Everything one curve reads, gathered once per evaluation.
struct CurvePoint {
  bool cyclic;   // load cycle number 2 or more
  int N;         // load cycle number, at least 1
  double D;      // pile diameter (m)
  double z;      // calculation depth (m)
  double EI;     // bending stiffness (kN·m²)
  double gamma;  // average effective unit weight (kN/m³)
  double Pu;     // first resistance of the direction (kN/m)
  double S;      // second resistance of the direction (kN/m)
  double y;      // |deflection| (m)
  // Copies of the node's parameter slots with the same numbers. Their meaning changes with the
  // model: p2 scales the diameter to a reference deflection in model 3 but is a plain factor in
  // model 13.
  double p1, p2, p3, p4, s6, s7;
};

// The cyclic factors of the API clays are the static table over 0.72.
constexpr double kClayC1 = 0.9999999999999999;

// Model 2 beyond yc (static) or 3 yc (cyclic); also the tail of model 23.
double ApiClayCurve(const CurvePoint& c, double yc) {
  const double y = c.y;
  const double Pu = c.Pu;
  if (!c.cyclic) {
    // Corner points are 0.5 Pu at yc, 0.72 Pu at 3 yc and Pu at 8 yc; each segment starts from the
    // value the one before ended on.
    if (y <= yc) return 0.5 * Pu * y / yc;
    if (y <= 3.0 * yc) return 0.5 * Pu + 0.21999999999999997 * Pu * (y - yc) / (2.0 * yc);
    if (y <= 8.0 * yc) return 0.72 * Pu + 0.28 * Pu * (y - 3.0 * yc) / (5.0 * yc);
    return Pu;
  }
  if (y <= yc) return 0.6944444444444444 * Pu * y / yc;
  if (y <= 3.0 * yc) {
    return 0.6944444444444444 * Pu + 0.3055555555555555 * Pu * (y - yc) / (2.0 * yc);
  }
  const double S = c.S;
  if (Pu > S) {
    // Falls in a straight line from about Pu at 3 yc to S at 15 yc. With Pu 100, S 40 and y = 9 yc
    // this gives 100 - 6 * 60 / 12 = 70.
    if (y <= 15.0 * yc) return kClayC1 * Pu + (3.0 * yc - y) * (kClayC1 * Pu - S) / (12.0 * yc);
    return S;
  }
  if (y <= 15.0 * yc)
    return kClayC1 * Pu - 3.9736429924275285e-08 * Pu * (y - 3.0 * yc) / (12.0 * yc);
  return Pu;
}

// Replaces the first straight line of model 2 by three that start stiffer. They end at yc on the
// same value, 0.33 + 0.17 = 0.5 Pu static or 0.694 Pu cyclic, so the hand-over to ApiClayCurve has
// no jump.
double ApiClayRp2geoCurve(const CurvePoint& c, double yc) {
  const double y = c.y;
  const double Pu = c.Pu;
  if (!c.cyclic) {
    if (y <= 0.1 * yc) return 0.23 * Pu * y / (0.1 * yc);
    if (y <= 0.3 * yc) return 0.23 * Pu + 0.1 * Pu * (y - 0.1 * yc) / (0.19999999999999998 * yc);
    if (y <= yc) return 0.33 * Pu + 0.16999999999999998 * Pu * (y - 0.3 * yc) / (0.7 * yc);
    return ApiClayCurve(c, yc);
  }
  if (y <= 0.1 * yc) return 0.3194444444444444 * Pu * y / (0.1 * yc);
  if (y <= 0.3 * yc) {
    return 0.3194444444444444 * Pu +
           0.1388888888888889 * Pu * (y - 0.1 * yc) / (0.19999999999999998 * yc);
  }
  if (y <= yc) {
    return 0.4583333333333333 * Pu + 0.23611111111111108 * Pu * (y - 0.3 * yc) / (0.7 * yc);
  }
  return ApiClayCurve(c, yc);
}

double MatlockSoftClayCurve(const CurvePoint& c) {
  const double y50 = 2.5 * c.p2 * c.D;
  const double y = c.y;
  const double Pu = c.Pu;
  if (!c.cyclic) {
    // The cube root of 8 is 2, so the curve arrives at Pu where the plateau begins.
    if (y <= 8.0 * y50) return 0.5 * Pu * std::pow(y / y50, 0.3333333333333333);
    return Pu;
  }
  if (y <= 3.0 * y50) return 0.6944444444444444 * Pu * std::pow(y / y50, 0.3333333333333333);
  const double S = c.S;
  if (Pu > S) {
    if (y <= 15.0 * y50) {
      return kClayC1 * Pu + (3.0 * y50 - y) * (kClayC1 * Pu - S) / (12.0 * y50);
    }
    return S;
  }
  return kClayC1 * Pu;
}

double StiffClayWithoutWaterCurve(const CurvePoint& c) {
  const double y50 = 2.5 * c.p2 * c.D;
  const double y = c.y;
  const double Pu = c.Pu;
  if (!c.cyclic) {
    if (y <= 16.0 * y50) return 0.5 * Pu * std::sqrt(std::sqrt(y / y50));
    return Pu;
  }
  // More cycles stretch the curve instead of lowering Pu: 100 cycles give yc = (9.6 * 2 + 16) y50
  // = 35.2 y50. At y = yc the root below is the fourth root of 16, so 0.5 * 2 gives Pu.
  const double yc = (9.6 * std::log10(static_cast<double>(c.N)) + 16.0) * y50;
  if (y <= yc) return 0.5 * Pu * std::sqrt(std::sqrt(y / (0.0625 * yc)));
  return Pu;
}

double StiffClayWithWaterCurve(const CurvePoint& c) {
  const double y50 = c.p2 * c.D;
  const double y = c.y;
  const double Pu = c.Pu;
  double p;
  if (!c.cyclic) {
    double A = 0.0;
    InterpolateAsAcCoefficient(c.D, c.z, c.N, A);
    const double Ay50 = A * y50;
    if (y <= Ay50) {
      p = 0.5 * Pu * std::pow(y / y50, 0.5);
    } else if (y <= 6.0 * A * y50) {
      p = 0.5 * Pu * std::pow(y / y50, 0.5) - 0.055 * Pu * std::pow((y - Ay50) / Ay50, 1.25);
    } else if (y <= 18.0 * A * y50) {
      // At 6 A y50 the offset term above is 0.055 * 5^1.25 = 0.411, so this line starts where that
      // branch ends. Over the next 12 A y50 it loses 0.0625 * 12 A = 0.75 A of Pu, which gives the
      // constant last branch.
      p = (0.5 * std::pow(6.0 * A, 0.5) - 0.411) * Pu - 0.0625 * Pu * (y - 6.0 * A * y50) / y50;
    } else {
      p = Pu * (0.5 * std::pow(6.0 * A, 0.5) - 0.411 - 0.75 * A);
    }
  } else {
    double As = 0.0;
    double Ac = 0.0;
    InterpolateAsAcCoefficient(c.D, c.z, kStaticChart, As);
    InterpolateAsAcCoefficient(c.D, c.z, kCyclicChart, Ac);
    const double yp = 4.1 * As * y50;
    if (y <= 0.6 * yp) {
      // The hump peaks with Ac Pu at 0.45 yp. The absolute value is needed because the base is
      // negative before the peak, and a negative base with exponent 2.5 gives NaN. At 0.6 yp the
      // bracket is 1 - (1/3)^2.5 = 0.936, the start of the next line.
      p = Ac * Pu * (1.0 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
    } else if (y <= 1.8 * yp) {
      p = 0.936 * Ac * Pu - 0.085 * Pu * (y - 0.6 * yp) / y50;
    } else {
      p = 0.936 * Ac * Pu - 0.102 * Pu * yp / y50;
    }
  }
  // A straight line from the origin bounds the steep start of the curve. The line is zero at z =
  // 0, so a node there gets no resistance.
  return TakeSmaller(p, c.p4 * c.z * y);
}

// Models 7, 11, 19: linear to Pu with a Vesic-type modulus.
double ElasticPlasticCurve(const CurvePoint& c) {
  const double D2 = c.D * c.D;
  const double k =
      0.65 * std::pow(c.p3 * (D2 * D2) / c.EI, 0.08333333333333333) * c.p3 / (1.0 - c.p4 * c.p4);
  if (c.y > c.Pu / k) return c.Pu;
  return k * c.y;
}

// Models 8, 27, 28: Pu tanh(E y / Pu).
double TanhSandCurve(const CurvePoint& c, int model) {
  // Pu divides inside the tanh, so a vanishing Pu leaves early. Otherwise E is the starting slope
  // and Pu the ceiling: at E y = Pu the result is about 0.76 Pu.
  if (c.Pu <= 0.01) return 0.0;
  double E;
  if (model == 8) {
    E = c.p4 * c.z;
  } else if (model == 27) {
    // Here 0.4 is 1/2.5 and 1.639 is 1/0.61, so at z = 2.5 m and D = 0.61 m the modulus equals p4
    // z, the value of model 8.
    E = 2.5 * c.p4 * std::pow(0.4 * c.z, 0.6) * std::pow(1.639344262295082 * c.D, 0.5);
  } else {
    // Degrees to radians with 3.1415926 / 180, as the model was published.
    E = c.p4 * std::pow(c.z, 0.6) * std::pow(c.p1 * 0.017453292222222222, 3.6) * std::pow(c.D, 0.5);
  }
  return c.Pu * std::tanh(E * c.y / c.Pu);
}

double ReeseSandCurve(const CurvePoint& c) {
  double A = 0.0;
  double B = 0.0;
  LookupReeseSandCoefficientA(c.D, c.z, c.N, A);
  LookupReeseSandCoefficientB(c.D, c.z, c.N, B);
  const double Pu = c.Pu;
  const double pm = B * Pu / A;
  const double m = (Pu - pm) / (0.02083333333333334 * c.D);
  // Pu = 0 makes pm and m zero as well; leaving here keeps 0/0 out of the exponent below.
  if (std::fabs(m) <= 1e-8) return 0.0;
  const double ym = 0.016666666666666666 * c.D;
  const double yu = 0.037500000000000006 * c.D;
  // This exponent gives the power curve the slope m at ym, so it runs into the straight line
  // without a kink. With D 1.2 m, pm 50 and Pu 100: ym = 0.02, m = 50 / 0.025 = 2000, e = 2000 *
  // 0.02 / 50 = 0.8.
  const double e = m * ym / pm;
  const double y = c.y;
  double p;
  if (y <= ym) {
    p = pm * std::pow(ym, -e) * std::pow(y, e);
  } else if (y <= yu) {
    p = pm + m * (y - ym);
  } else {
    p = Pu;
  }
  // At z = 0 the limit line would be zero and wipe out the whole resistance, so it applies only to
  // positive depths.
  if (c.z > 0.0) return TakeSmaller(p, c.p4 * c.z * y);
  return p;
}

// The Rollins et al. liquefied-sand curve: a power law in the deflection in
// millimetres, capped at 15 kN/m times the diameter factor, Pu beyond the
// deflection where it reaches Pu (at most 0.15 m).
double RollinsLiquefiedSandCurve(const CurvePoint& c) {
  const double x = 0.1 * c.gamma * c.z + 1.0;
  const double A = 3e-07 * std::pow(x, 6.05);
  const double B = 2.8 * std::pow(x, 0.11);
  const double C = 2.85 * std::pow(x, -0.41);
  double Pd;
  if (c.D <= 0.3) {
    Pd = 3.3333333333333335 * c.D;
  } else if (c.D >= 2.6) {
    Pd = 9.240498605554532;
  } else {
    Pd = 3.81 * std::log(c.D) + 5.6;
  }
  // Solves Pd A (1000 y B)^C = Pu for y in metres. A zero Pu gives log 0, minus infinity, so ylim
  // becomes 0 and the resistance is zero at any deflection.
  const double ylim = 0.001 * std::exp(std::log(c.Pu / (Pd * A)) / C - std::log(B));
  const double ycut = (ylim <= 0.15) ? ylim : 0.15;
  if (c.y <= ycut) return Pd * TakeSmaller(A * std::pow(1000.0 * c.y * B, C), 15.0);
  return c.Pu;
}

// Takes the weaker of two curves at the same deflection: the Rollins curve with Pu, and the static
// Matlock shape with S as its ultimate value, which is used for cyclic loading too.
double HybridLiquefiedSandCurve(const CurvePoint& c) {
  const double p1L = RollinsLiquefiedSandCurve(c);
  const double y50 = 2.5 * c.p2 * c.D;
  const double p2C = (c.y <= 8.0 * y50) ? 0.5 * c.S * std::pow(c.y / y50, 0.3333333333333333) : c.S;
  return TakeSmaller(p1L, p2C);
}

// A power law without a ceiling: Pu is not read, and resistance keeps growing with deflection. The
// stress exponents 0.67 and 0.33 add up to 1.
double NovelloCurve(const CurvePoint& c) {
  return 2.0 * c.D * std::pow(c.s7, 0.67) * std::pow(c.gamma * c.z, 0.33) *
         std::pow(c.y / c.D, 0.5);
}

double DysonRandolphCurve(const CurvePoint& c) {
  if (std::fabs(c.gamma) <= 1e-8) return 0.0;
  return c.p2 * c.gamma * (c.D * c.D) * std::pow(c.s7 / (c.gamma * c.D), c.p3) *
         std::pow(c.y / c.D, c.p4);
}

double SuryasentanaLehaneCurve(const CurvePoint& c) {
  const double s = c.gamma * c.z;
  if (std::fabs(s) <= 1e-8) return 0.0;
  return 4.2 * c.D * s * std::pow(c.s7 / s, 0.68) * std::pow(c.y / c.D, 0.56);
}

double LoessCurve(const CurvePoint& c) {
  const double t = 336.49639948852547 * c.y;  // y / 0.0029718 m
  return c.Pu * t / (1.0 + t * (1.0 + 0.1 * std::exp(-t)));
}

double WeakRockCurve(const CurvePoint& c) {
  const double yrm = c.p2 * c.D;
  const double p = (c.y <= 16.0 * yrm) ? 0.5 * c.Pu * std::pow(c.y / yrm, 0.25) : c.Pu;
  // Initial modulus ratio grows over the top three diameters of the rock.
  const double kir = (c.z >= 0.0 && c.z <= 3.0 * c.D) ? 100.0 + 400.0 * c.z / (3.0 * c.D) : 500.0;
  // The quarter-power curve is infinitely steep at the origin, so the straight line governs small
  // deflections. At z = 1.5 D its kir is 100 + 400 / 2 = 300.
  return TakeSmaller(p, c.p3 * kir * c.y);
}

double StrongRockCurve(const CurvePoint& c) {
  const double y = c.y;
  if (y <= 0.0004 * c.D) return 2000.0 * c.Pu * y / c.D;
  if (y <= 0.0024000000000000002 * c.D) return 0.8 * c.Pu + 100.0 * c.Pu * (y - 0.0004 * c.D) / c.D;
  return c.Pu;
}

double MassiveRockCurve(const CurvePoint& c, double poisson) {
  const double D2 = c.D * c.D;
  const double Ki = c.p3 * 3.280839895013123 * c.D * std::exp(-2.0 * poisson) *
                    std::pow(c.EI / (c.p3 * (D2 * D2)), 0.284);
  // Hyperbola with starting slope Ki and limit Pu; at y = Pu / Ki it gives half of Pu.
  return c.y / (c.y / c.Pu + 1.0 / Ki);
}

double WeakCalcareousRockCurve(const CurvePoint& c) {
  const double k = 0.65 * c.p3 / (1.0 - c.p4 * c.p4);
  const double Pu = c.Pu;
  const double y1 = Pu / k;
  const double y = c.y;
  if (c.z > 6.0 * c.D) {
    if (y > y1) return Pu;
    return k * y;
  }
  // Near the surface the rock fails brittle after a plateau.
  if (y <= y1) return k * y;
  if (y <= 3.0 * y1) return Pu;
  if (y <= 4.0 * y1) return Pu - 0.5 * Pu * (y - 3.0 * y1) / y1;
  // Runs from half of Pu at 4 y1 to a tenth at 10 y1. With Pu 200 and y = 7 y1: 100 - 80 * 3 / 6 =
  // 60.
  if (y <= 10.0 * y1) return 0.5 * Pu - 0.4 * Pu * (y - 4.0 * y1) / (6.0 * y1);
  return 0.1 * Pu;
}

double WeakCarbonateRockCurve(const CurvePoint& c) {
  const double y50 = c.p3 * c.D;
  double As = 0.0;
  InterpolateAsAcCoefficient(c.D, c.z, kStaticChart, As);
  const double Pu = c.Pu;
  const double S = c.S;
  const bool noResidual = std::fabs(S) <= 1e-8;
  // T is the residual tanh curve taken at 6.6 As y50, and q6 below is the root curve at 6 As y50.
  // The third branch joins the two by a straight line, so both must change along with their
  // curves. A near-zero S skips the tanh because S divides in it.
  const double T = noResidual ? 0.0 : S * std::tanh(6.6 * c.p4 * y50 * c.z * As / S);
  const double Asy50 = As * y50;
  const double q6 = 0.5 * Pu * std::pow(6.0 * As, 0.5) -
                    0.055 * Pu * std::pow((6.0 * As * y50 - Asy50) / Asy50, 1.25);
  const double y = c.y;
  double p;
  if (y <= Asy50) {
    p = 0.5 * Pu * std::pow(y / y50, 0.5);
  } else if (y <= 6.0 * As * y50) {
    p = 0.5 * Pu * std::pow(y / y50, 0.5) - 0.055 * Pu * std::pow((y - Asy50) / Asy50, 1.25);
  } else if (y <= 6.6 * As * y50) {
    p = q6 + (T - q6) * (y - 6.0 * As * y50) / (0.6 * As * y50);
  } else {
    p = noResidual ? 0.0 : S * std::tanh(c.p4 * c.z * y / S);
  }
  return TakeSmaller(p, c.p4 * c.z * y);
}

// Here Pu is the resistance reached at ym and S the ultimate one at yu.
double CphiSoilCurve(const CurvePoint& c) {
  const double ym = 0.016666666666666666 * c.D;
  const double yu = 0.037500000000000006 * c.D;
  const double Pm = c.Pu;
  const double m = (c.S - Pm) / (0.02083333333333334 * c.D);
  const double y = c.y;
  double p;
  if (y <= ym) {
    // A zero resistance at ym makes the parabola's exponent infinite; its
    // limit is the zero line.
    if (Pm == 0.0) {
      p = 0.0;
    } else {
      // S may lie below Pm, which makes m negative. The absolute value keeps the exponent from
      // turning negative, which would make the curve infinite at y = 0.
      const double e = std::fabs(m) * ym / Pm;
      p = Pm * std::pow(ym, -e) * std::pow(y, e);
    }
  } else if (y <= yu) {
    p = Pm + m * (y - ym);
  } else {
    p = c.S;
  }
  return TakeSmaller(c.p3 * c.z * y, p);
}

double HanssenSmallStrainSandCurve(const CurvePoint& c) {
  if (c.Pu <= 0.01) return 0.0;
  const double k0 = 4.0 * c.p3;
  const double r = k0 * c.y / c.Pu;
  const double a = c.p2;
  const double b = c.p4;
  return k0 * c.y / (1.0 + r * (1.0 + a * std::exp(-b * r)));
}

double PiedmontResidualSoilCurve(const CurvePoint& c) {
  const double r = c.y / c.D;
  if (r <= 0.001) return c.s6 * c.D * c.y;
  if (r <= 0.0375) return c.s6 * c.D * c.y * (1.0 - 0.216226689922244 * std::log(1000.0 * r));
  // Matches the branch above at r = 0.0375, where 0.0375 * (1 - 0.2162 * ln 37.5) = 0.00811, so
  // the plateau joins without a jump.
  return 0.00811202838423086 * c.s6 * (c.D * c.D);
}

double ModelCurve(int model, const CurvePoint& c, const UserPyPoints& user) {
  switch (model) {
    case 2: return ApiClayCurve(c, 2.5 * c.p2 * c.D);
    case 23: return ApiClayRp2geoCurve(c, 2.5 * c.p2 * c.D);
    case 3: return MatlockSoftClayCurve(c);
    case 4: return StiffClayWithoutWaterCurve(c);
    case 5: {
      const double p = StiffClayWithoutWaterCurve(c);
      if (c.z <= 0.0) return 0.0;
      return TakeSmaller(p, c.p4 * c.z * c.y);
    }
    case 6: return StiffClayWithWaterCurve(c);
    case 7:
    case 11:
    case 19: return ElasticPlasticCurve(c);
    case 8:
    case 27:
    case 28: return TanhSandCurve(c, model);
    case 9: return ReeseSandCurve(c);
    case 10: return RollinsLiquefiedSandCurve(c);
    case 12: return NovelloCurve(c);
    case 13: return DysonRandolphCurve(c);
    case 14: return WeakRockCurve(c);
    case 15: return StrongRockCurve(c);
    case 16:
      // The material input keeps the rock's Poisson's ratio in the second
      // entry of the set's user resistances.
      return MassiveRockCurve(c, user.Resistance(2));
    case 17: return WeakCalcareousRockCurve(c);
    case 18: return WeakCarbonateRockCurve(c);
    case 20: return CphiSoilCurve(c);
    case 21: return c.s6 * c.D * c.y;
    case 22:
      return InterpolateLinearHoldLast(user.Count, user.Deflection.data, user.Resistance.data, c.y);
    case 24:
    case 25: return TakeSmaller(c.p3 * c.D * c.y, c.Pu);
    case 26: return TakeSmaller(c.p3 * c.p4 * c.D * c.y, c.Pu);
    case 29: return SuryasentanaLehaneCurve(c);
    case 30: return HanssenSmallStrainSandCurve(c);
    case 31: return PiedmontResidualSoilCurve(c);
    case 32: return LoessCurve(c);
    case 33: return HybridLiquefiedSandCurve(c);
    default: return 0.0;
  }
}

}  // namespace

double EvaluatePyCurve(int loadCycleNumber, double D, double z,
                       const PyMaterialParameters& nodeParameters, double EI, double gammaAvg,
                       const PyDirectionResistances& resistances, const UserPyPoints& userPoints,
                       double multiplier, double deflection) {
  const int model = PyModelIdOf(nodeParameters);
  if (model < 2 || model > 33) return 0.0;

  // CurvePoint has no default values, so a field added to it must also be filled here before
  // ModelCurve reads it.
  CurvePoint c;
  c.N = EffectiveLoadCycleNumber(loadCycleNumber);
  c.cyclic = c.N >= 2;
  c.D = D;
  c.z = z;
  c.EI = EI;
  c.gamma = gammaAvg;
  const bool negative = deflection < 0.0;
  c.Pu = negative ? resistances.PuNegative : resistances.PuPositive;
  c.S = negative ? resistances.SNegative : resistances.SPositive;
  c.y = std::fabs(deflection);
  c.p1 = nodeParameters[1];
  c.p2 = nodeParameters[2];
  c.p3 = nodeParameters[3];
  c.p4 = nodeParameters[4];
  c.s6 = nodeParameters[6];
  c.s7 = nodeParameters[7];
  // The multiplier scales the finished curve, its ceiling included, and not the deflection or Pu
  // alone.
  return ModelCurve(model, c, userPoints) * multiplier;
}

double EvaluateNodePyCurve(int loadCycleNumber, double D, double EI, const NodePyCurveSet& set,
                           double multiplier, double deflection) {
  PyDirectionResistances r;
  r.PuPositive = set.UltimateResistance;
  r.PuNegative = set.UltimateResistance;
  r.SPositive = set.SecondResistance;
  r.SNegative = set.SecondResistance;
  return EvaluatePyCurve(loadCycleNumber, D, set.CalculationDepth, set.Parameters, EI,
                         set.AverageUnitWeight, r, set.UserPoints, multiplier, deflection);
}

void EvaluateNodeSoilReactions(int elementCount, int loadCycleNumber,
                               std::span<const double> elementDiameter,
                               std::span<const double> elementEI,
                               std::span<const NodePyCurveSet> positiveSets,
                               std::span<const NodePyCurveSet> negativeSets,
                               std::span<const double> multiplier,
                               std::span<const double> deflection, std::span<double> reaction) {
  const int n = elementCount;
  if (n <= 0) return;
  // Clears the n + 1 entries first, because nodes with the null material are skipped below and
  // must read zero. With no elements the output is left untouched.
  for (int i = 0; i <= n; ++i) reaction[static_cast<std::size_t>(i)] = 0.0;
  for (int i = 0; i <= n; ++i) {
    const auto node = static_cast<std::size_t>(i);
    // There is one node more than there are elements: with n = 3, nodes 0 to 3 use elements 0, 1,
    // 2 and 2.
    const auto element = static_cast<std::size_t>(i < n ? i : n - 1);
    const double y = deflection[node];
    const NodePyCurveSet& set = (y >= 0.0) ? positiveSets[node] : negativeSets[node];
    if (PyModelIdOf(set.Parameters) == 1) continue;
    const double p = EvaluateNodePyCurve(loadCycleNumber, elementDiameter[element],
                                         elementEI[element], set, multiplier[node], std::fabs(y));
    reaction[node] = (y < 0.0) ? p : -p;
  }
}

}  // namespace quelmar
