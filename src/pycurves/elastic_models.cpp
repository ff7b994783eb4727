/*
 * Works out the ultimate lateral resistance per length for soils limited by friction, by friction
 * with cohesion, by a linear stiffness, or by a value the user gives. The sand and c-phi functions
 * compare a shallow wedge with deep flow around the pile, keep the smaller value and scale it by a
 * depth coefficient; only the sand function lets a slope separate the two directions. The c-phi
 * function also finds the deflection where its curve leaves the initial line and stores it in
 * out.Yref. Each function sets the resistances and then writes its trace, with no state shared
 * between calls.
 */
#include "pycurves/elastic_models.h"

#include <cmath>
#include <limits>

#include "kit/base/min_max.h"
#include "pycurves/chart_tables.h"
#include "pycurves/pu_trace.h"

namespace quelmar {

namespace {

// The deep-resistance formulas square this result again to get the eighth power of tan(beta).
double Power4(double x) {
  const double x2 = x * x;
  return x2 * x2;
}

}  // namespace

void ComputePuElasticPlasticSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                 const UnitTable& units) {
  const double pi = in.Pi;
  const double D = in.D;
  const double z = in.z;
  const double sigmaV = in.SigmaV;

  // For a friction angle of 30 degrees, alpha is 15 degrees and beta is 60, both held in radians.
  const double phi = in.PhiDeg * pi * 0.005555555555555556;
  const double alpha = in.PhiDeg * pi * 0.002777777777777778;
  const double beta = pi * 0.25 + alpha;
  // Only printed in the trace. The formulas carry 0.4 as a literal, so a new value also has to go
  // into termJ, termI and psd.
  const double k0 = 0.4;

  // Slope angle used: level ground below 1e-8 degrees; a slope as steep as
  // the friction angle would make the active coefficient complex, so it is
  // held at 0.99 phi.
  const bool level = std::fabs(in.Beta) <= 1e-8;
  double th = 0.0;
  if (!level) {
    th = in.b;
    // The constant is 0.99 / 180: with a friction angle of 30 degrees, a slope of 35 is computed
    // as 29.7.
    if (th >= phi) th = in.PhiDeg * pi * 0.0055000000000000005;
  }

  const double cosTh = std::cos(th);
  const double cosPhi = std::cos(phi);
  // Real only while th does not exceed phi, so the cap above must come first. On level ground w is
  // sin(phi), and ka becomes (1 - sin) / (1 + sin), which is 1/3 at 30 degrees.
  const double w = std::sqrt(cosTh * cosTh - cosPhi * cosPhi);
  const double ka = cosTh * (cosTh - w) / (cosTh + w);
  const double kp = 1.0 / ka;

  const double tanPhi = std::tan(phi);
  const double tanA = std::tan(alpha);
  const double tanB = std::tan(beta);
  const double sinB = std::sin(beta);
  const double tanBmPhi = std::tan(beta - phi);

  // Here 1 - r1 equals 1 / (1 + t) and 1 + r2 equals 1 / (1 - t), the factors applied to termH.
  // Friction of 30 degrees on a 10 degree slope gives t = 0.305, r1 = 0.234, r2 = 0.440 and f1 =
  // 0.887. With th = 0 both sloping formulas reduce to pst.
  const double t = std::tan(th) * tanB;
  const double r1 = t / (1.0 + t);
  // At t = 1 this divides by zero and f2 becomes NaN, which is why pstIncreased is overwritten
  // after it is computed. For 40 degrees of friction, tan(beta) is 2.14 and the limit lies at a 25
  // degree slope.
  const double r2 = t / (1.0 - t);
  const double f1 = 4.0 * r1 * r1 * r1 - 3.0 * r1 * r1 + 1.0;
  const double f2 = 4.0 * r2 * r2 * r2 - 3.0 * r2 * r2 + 1.0;

  const double termJ = 0.4 * z * sinB * tanPhi / (std::cos(alpha) * tanBmPhi);
  const double termH = tanA * z * tanB;
  const double termI = 0.4 * z * tanB * (sinB * tanPhi - tanA);
  const double termC = ka * D;
  const double termG = tanB / tanBmPhi;

  const double pst = ((D + termH) * termG + termJ + termI - termC) * sigmaV;
  const double pstReduced =
      (f1 * termI - termC + (1.0 - r1) * termG * (D + termH * (1.0 - r1)) + termJ * f1) * sigmaV;
  double pstIncreased =
      ((1.0 + r2) * termG * (D + termH * (1.0 + r2)) + termJ * f2 + f2 * termI - termC) * sigmaV;
  // Once tan(th)·tan(beta) reaches 1 the wedge that the slope strengthens no
  // longer closes: its resistance grows without bound as the limit is
  // approached (and the formula turns negative past it), so the flow-around
  // resistance governs that direction.
  if (t >= 1.0) pstIncreased = std::numeric_limits<double>::infinity();

  const double tanB4 = Power4(tanB);
  // The slope enters through ka alone, so the deep value is the same for both directions.
  const double psd = (0.4 * tanPhi * D * tanB4 + termC * (tanB4 * tanB4 - 1.0)) * sigmaV;

  const double as = 3.0 - 0.8 * z / D;
  // The floor takes over from z/D = 2.625. At z/D = 5, as is -1 while a is 0.9; the Asc line of
  // the trace shows as.
  const double a = TakeLarger(as, 0.9);

  PuTraceBuilder trace(units, "Elastic-Plastic Sand - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddNumber("Effective Friction Angle (deg) = ", in.PhiDeg);
  trace.AddNumber("Ground Surface Slope Angle (deg) = ", in.GroundSlope);
  trace.AddNumber("Pile Batter Angle (deg) = ", in.PileBatter);
  trace.AddNumber("Effective Slope Angle (deg) = ", in.Beta);
  trace.AddNumber("Ka = ", ka);
  trace.AddNumber("Kp = ", kp);
  trace.AddNumber("K0 = ", k0);

  if (level) {
    const double pc = TakeSmaller(pst, psd);
    SetAllResistances(out, a * pc);
    trace.AddValue("Pst (", TraceQuantity::ForcePerLength, pst);
    trace.AddValue("Psd (", TraceQuantity::ForcePerLength, psd);
    trace.AddValue("Pc (", TraceQuantity::ForcePerLength, pc);
    trace.AddNumber("Asc = ", as);
    trace.AddValue("Pu - Postive Movement Direction (", TraceQuantity::ForcePerLength, a * pc);
    trace.AddValue("Pu - Negative Movement Direction (", TraceQuantity::ForcePerLength, a * pc);
  } else {
    // A positive effective slope weakens the wedge against positive movement.
    const double pstPlus = (in.Beta > 0.0) ? pstReduced : pstIncreased;
    const double pstMinus = (in.Beta > 0.0) ? pstIncreased : pstReduced;
    // Each direction is capped on its own, so an infinite wedge value becomes psd while the other
    // direction may still be governed by its wedge.
    const double pcPlus = TakeSmaller(pstPlus, psd);
    const double pcMinus = TakeSmaller(pstMinus, psd);
    out.PuPlus = a * pcPlus;
    out.SPlus = a * pcPlus;
    out.PuMinus = a * pcMinus;
    out.SMinus = a * pcMinus;
    trace.AddValue("Pst - Positive Movement Direction (", TraceQuantity::ForcePerLength, pstPlus);
    trace.AddValue("Pst - Negative Movement Direction (", TraceQuantity::ForcePerLength, pstMinus);
    trace.AddConvertedNumber("Psd = ", TraceQuantity::ForcePerLength, psd);
    trace.AddValue("Pc - Postive Movement Direction (", TraceQuantity::ForcePerLength, pcPlus);
    trace.AddValue("Pc - Negative Movement Direction (", TraceQuantity::ForcePerLength, pcMinus);
    trace.AddNumber("Asc = ", as);
    trace.AddValue("Pu - Postive Movement Direction (", TraceQuantity::ForcePerLength, a * pcPlus);
    trace.AddValue("Pu - Negative Movement Direction (", TraceQuantity::ForcePerLength,
                   a * pcMinus);
  }
  trace.WriteTo(out.Trace);
}

// Computes a cohesive and a frictional part separately, combines them into Pm and Pu, and then
// fits the curve's parabola to find yk. The slope angle does not enter the resistances, so both
// directions are equal.
void ComputePuCphiSoil(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                       const UnitTable& units) {
  const double pi = in.Pi;
  const double D = in.D;
  const double z = in.z;
  const double c = in.c;

  // Cohesive part as soft clay (γ'·z, not σ'v); a zero cohesion makes the
  // shallow value NaN and the deep value 0 is taken.
  const double pucShallow = (in.J * z / D + in.GammaAvg * z / c + 3.0) * c * D;
  const double pucDeep = 9.0 * c * D;
  const double puc = TakeSmaller(pucShallow, pucDeep);

  // Frictional part as sand on level ground.
  const double phi = in.Phi;
  // Phi is already in radians here, whereas the sand function starts from PhiDeg.
  const double alpha = phi / 2.0;
  const double beta = pi * 0.25 + alpha;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sqrt(1.0 - cosPhi * cosPhi);
  const double ka = (1.0 - sinPhi) / (1.0 + sinPhi);
  const double tanPhi = std::tan(phi);
  const double tanA = std::tan(alpha);
  const double tanB = std::tan(beta);
  const double sinB = std::sin(beta);
  const double tanBmPhi = std::tan(beta - phi);

  // These terms are the level-ground wedge of ComputePuElasticPlasticSand: t1 is termJ, t3 is
  // termI and t4 is termC. A change to one formula has to be weighed for the other.
  const double t1 = sinB * tanPhi * 0.4 * z / (std::cos(alpha) * tanBmPhi);
  const double t2 = (z * tanA * tanB + D) * tanB / tanBmPhi;
  const double t3 = (sinB * tanPhi - tanA) * 0.4 * z * tanB;
  const double t4 = ka * D;
  const double puPhiShallow = (t3 + t2 + (t1 - t4)) * in.SigmaV;
  const double tanB4 = Power4(tanB);
  const double puPhiDeep = (0.4 * tanPhi * D * tanB4 + t4 * (tanB4 * tanB4 - 1.0)) * in.SigmaV;
  const double puPhi = TakeSmaller(puPhiShallow, puPhiDeep);

  double a = 0.0;
  LookupReeseSandCoefficientA(D, z, EffectiveLoadCycleNumber(in.N), a);
  // Only pm includes cohesion, and pu may lie on either side of it. Under static loading a is 2.83
  // at the surface, above the 1.5 in pm, but 0.88 from z/D = 5 on.
  const double pu = a * puPhi;
  const double pm = 1.5 * puPhi + puc;

  // Characteristic deflections and the straight part between (ym, Pm) and
  // (yu, Pu).
  const double ym = 0.016666666666666666 * D;
  const double yu = 0.037500000000000006 * D;
  // The divisor is yu - ym. With D = 1, pm = 300 and pu = 200, m is -4800; the fit below uses its
  // magnitude, as the sign can go either way.
  const double m = (pu - pm) / (0.02083333333333334 * D);

  // Both stay 0, also in the trace, when the straight part is flat and no parabola is fitted.
  double n = 0.0;
  double s = 0.0;
  double yk;
  if (std::fabs(m) <= 1e-8) {
    yk = ym;
  } else {
    // This n gives the parabola s * y^(1/n) the slope |m| at ym, and s makes it pass through (ym,
    // pm). In the example n = 300 / 80 = 3.75 and s is about 894.
    n = pm / (std::fabs(m) * ym);
    s = pm * std::pow(ym, -1.0 / n);
    if (std::fabs(n - 1.0) <= 1e-8) {
      // With n = 1 the parabola is itself a straight line through the origin
      // and meets the initial line nowhere else; the curve's first bend is
      // then at ym, as for a flat straight part.
      yk = ym;
    } else if (z >= 1e-8) {
      // Deflection where the initial line Ki * z * y meets the parabola. With Ki * z = 60000 the
      // example gives 0.0149^1.364 = 0.0032, well before ym = 0.0167.
      yk = std::pow(s / (in.Ki * z), n / (n - 1.0));
    } else {
      // At the surface the initial line has no slope and Ki * z cannot be divided by, so a tiny
      // positive deflection is used.
      yk = 1e-8;
    }
  }

  // The layer integration reads the second pair for this model, so Pu has to stay there even where
  // Pm is larger.
  out.PuPlus = pm;
  out.PuMinus = pm;
  out.SPlus = pu;
  out.SMinus = pu;
  out.Yref = yk;

  PuTraceBuilder trace(units, "c-phi soils - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("Effective cohesion (", TraceQuantity::Stress, c);
  trace.AddNumber("Residual Friction Angle (deg) = ", phi * 180.0 / pi);
  trace.AddValue("Puc,s (", TraceQuantity::ForcePerLength, pucShallow);
  trace.AddValue("Puc,d (", TraceQuantity::ForcePerLength, pucDeep);
  trace.AddText("Puc = min[(Puc,s), (Puc,d)]");
  trace.AddValueClosed("Pm (", TraceQuantity::ForcePerLength, ") = 1.5 x Pu,phi + Puc = ", pm);
  trace.AddValue("Pu,phi-s (", TraceQuantity::ForcePerLength, puPhiShallow);
  trace.AddValue("Pu,phi-d (", TraceQuantity::ForcePerLength, puPhiDeep);
  trace.AddText("Pu,phi = min[(Pu,phi-s), (Pu,phi-d)]");
  trace.AddValueClosed("Pu (", TraceQuantity::ForcePerLength, ") = A x Pu,phi = ", pu);
  trace.AddNumber("m = ", m);
  trace.AddNumber("n = ", n);
  trace.AddNumber("S = ", s);
  trace.AddValue("ym (", TraceQuantity::Length, ym);
  trace.AddValue("yu (", TraceQuantity::Length, yu);
  trace.AddValue("yk (", TraceQuantity::Length, yk);
  trace.AddNumber("A Parameter = ", a);
  trace.WriteTo(out.Trace);
}

void ComputePuElasticSubgrade(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                              const UnitTable& units) {
  // The resistance of p = Kh D y at a deflection of a tenth of the diameter.
  const double pu = 0.1 * in.Kh * (in.D * in.D);
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units, "Elastic Soils - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  // Kh is a force per length cubed, the dimension of a unit weight, so it is traced as that
  // quantity.
  trace.AddValue("Elastic subgrade modulus (", TraceQuantity::UnitWeight, in.Kh);
  trace.AddValueClosed("Pu (", TraceQuantity::ForcePerLength, ") for 10% Pile Diameter = ", pu);
  trace.WriteTo(out.Trace);
}

void ComputePuUserCurve(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                        const UnitTable& units) {
  // The user's value is taken unchanged for both directions; depth, diameter and slope do not
  // alter it.
  SetAllResistances(out, in.PuUser);

  PuTraceBuilder trace(units, "User-defined p-y curves - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, in.PuUser);
  trace.WriteTo(out.Trace);
}

}  // namespace quelmar
