/*
 * Computes the ultimate lateral resistance of sand for the API and Reese models. Both pass their
 * inputs through one shared calculation, which gives a wedge resistance for each direction of
 * movement and a flow resistance, and keeps the smaller of the two for each direction. Each model
 * then multiplies these by its own depth factor, copies the products to the second pair of results
 * and writes a trace. The slope sign decides which direction is weakened, and on level ground both
 * directions are equal.
 */
#include "pycurves/sand_models.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "pycurves/chart_tables.h"
#include "pycurves/pu_trace.h"

namespace quelmar {

namespace {

constexpr double kLevelGroundAngle = 1e-8;  // degrees

// The slope angle, the assignment of directions and the trace layout all depend on this one test,
// so they switch between level and sloping ground together.
bool IsLevel(double beta) { return std::fabs(beta) <= kLevelGroundAngle; }

// Lines 1 to 10 of both sand traces.
void AddOpeningLines(PuTraceBuilder& t, const UltimateResistanceInputs& in,
                     const SandResistanceComponents& p) {
  AddCommonTraceLines(t, in);
  t.AddNumber("Effective Friction Angle (deg) = ", in.PhiDeg);
  t.AddNumber("Ground Surface Slope Angle (deg) = ", in.GroundSlope);
  t.AddNumber("Pile Batter Angle (deg) = ", in.PileBatter);
  t.AddNumber("Effective Slope Angle (deg) = ", in.Beta);
  t.AddNumber("Ka = ", p.KaLevel);
  // On level ground KaSloping equals KaLevel, so at 30 degrees Ka prints as 1/3 and Kp as 3. On a
  // slope the two printed values are no longer reciprocals.
  t.AddNumber("Kp = ", 1.0 / p.KaSloping);
  t.AddNumber("K0 = ", p.K0);
}

// The resistance lines before the factor lines: one wedge value on level
// ground, one per direction on a slope.
void AddResistanceLines(PuTraceBuilder& t, const UltimateResistanceInputs& in,
                        const SandResistanceComponents& p) {
  constexpr TraceQuantity kF = TraceQuantity::ForcePerLength;
  if (IsLevel(in.Beta)) {
    t.AddValue("Pst (", kF, p.PstReduced);
    t.AddValue("Psd (", kF, p.Psd);
    // PcPlus and PcMinus are equal on level ground, so one line is enough.
    t.AddValue("Pc (", kF, p.PcPlus);
    return;
  }
  // Must match the sign rule that fills PcPlus and PcMinus: a positive Beta weakens the positive
  // direction.
  const bool downPositive = in.Beta > 0.0;
  t.AddValue("Pst - Positive Movement Direction (", kF,
             downPositive ? p.PstReduced : p.PstIncreased);
  t.AddValue("Pst - Negative Movement Direction (", kF,
             downPositive ? p.PstIncreased : p.PstReduced);
  t.AddConvertedNumber("Psd = ", kF, p.Psd);
  t.AddValue("Pc - Postive Movement Direction (", kF, p.PcPlus);
  t.AddValue("Pc - Negative Movement Direction (", kF, p.PcMinus);
}

void AddClosingLines(PuTraceBuilder& t, const UltimateResistanceInputs& in,
                     const UltimateResistanceResult& out) {
  constexpr TraceQuantity kF = TraceQuantity::ForcePerLength;
  t.AddValue("Pu - Postive Movement Direction (", kF, out.PuPlus);
  t.AddValue("Pu - Negative Movement Direction (", kF, out.PuMinus);
  t.AddInteger("Load Cycle Number = ", in.N);
}

void SandInputsToComponents(const UltimateResistanceInputs& in, SandResistanceComponents& parts) {
  // PhiDeg and Beta go in as degrees but b as radians; as plain doubles, swapped arguments would
  // compile.
  ComputeSandResistanceComponents(in.D, in.z, in.SigmaV, in.PhiDeg, in.Beta, in.b, parts);
}

}  // namespace

void ComputeSandResistanceComponents(double D, double z, double sigmaV, double phiDeg, double beta,
                                     double b, SandResistanceComponents& p) {
  const double pi = 3.141592653589793;
  const double phi = phiDeg * pi * 0.005555555555555556;
  const double alpha = phiDeg * pi * 0.002777777777777778;
  const double betaW = pi * 0.25 + alpha;
  const double k0 = 0.4;

  double theta = 0.0;
  if (!IsLevel(beta)) {
    theta = b;
    // The factor is 0.99/180, so theta becomes 0.99 phi. Without this the root below would take
    // zero or a negative number: a 35 degree slope in 30 degree sand is computed as 29.7 degrees.
    if (theta >= phi) theta = phiDeg * pi * 0.0055000000000000005;
  }

  const double cosTheta = std::cos(theta);
  const double cosPhi = std::cos(phi);
  const double w = std::sqrt(cosTheta * cosTheta - cosPhi * cosPhi);
  // On level ground w is sin(phi) and this reduces to (1 - sin phi) / (1 + sin phi).
  const double kaSloping = cosTheta * (cosTheta - w) / (cosTheta + w);

  const double tanTheta = std::tan(theta);
  const double tanPhi = std::tan(phi);
  const double tanAlpha = std::tan(alpha);
  const double tanBetaW = std::tan(betaW);
  const double sinBetaW = std::sin(betaW);
  const double cosAlpha = std::cos(alpha);
  const double tanBetaWMinusPhi = std::tan(betaW - phi);

  // On level ground t is 0, which makes n1, n3, d2 and d4 equal 1 and the two wedge values
  // identical. For phi = 30 and theta = 10 degrees t is about 0.305, d2 about 0.77 and d4 about
  // 1.44.
  const double t = tanTheta * tanBetaW;
  const double d1 = t / (t + 1.0);
  const double d2 = 1.0 - d1;
  // The divisor reaches zero when theta = 45° - phi/2, for example 25 degrees in 40 degree sand.
  const double d3 = t / (1.0 - t);
  const double d4 = d3 + 1.0;
  const double n1 = 4.0 * (d1 * d1 * d1) - 3.0 * (d1 * d1) + 1.0;
  const double n3 = 4.0 * (d3 * d3 * d3) - 3.0 * (d3 * d3) + 1.0;

  const double w1 = k0 * z * tanPhi * sinBetaW / (cosAlpha * tanBetaWMinusPhi);
  const double w3 = k0 * z * tanBetaW * (tanPhi * sinBetaW - tanAlpha);
  const double w4 = kaSloping * D;
  // betaW - phi is the complement of betaW, so q is tan²(betaW), or 3 at phi = 30 degrees.
  const double q = tanBetaW / tanBetaWMinusPhi;
  const double h = z * tanAlpha * tanBetaW;

  const double pstReduced = sigmaV * (w1 * n1 + q * (D * d2 + h * (d2 * d2)) + w3 * n1 - w4);
  const double pstIncreasedFormula =
      sigmaV * (w1 * n3 + q * (D * d4 + h * (d4 * d4)) + w3 * n3 - w4);

  const double tan2BetaW = tanBetaW * tanBetaW;
  const double tan4BetaW = tan2BetaW * tan2BetaW;
  const double tan8BetaW = tan4BetaW * tan4BetaW;
  // c1 and c2 are the reduced wedge resistance regrouped as sigmaV × (c1 z + c2 D). They are
  // reported, not used for the resistance. Level ground at 30 degrees gives about 1.91 and 2.67,
  // with c3 near 28.7.
  const double c1 = k0 *
                        (tanPhi * sinBetaW / (cosAlpha * tanBetaWMinusPhi) +
                         tanBetaW * (tanPhi * sinBetaW - tanAlpha)) *
                        n1 +
                    tanAlpha * tan2BetaW * (d2 * d2) / tanBetaWMinusPhi;
  const double c2 = q * d2 - kaSloping;
  const double c3 = k0 * tanPhi * tan4BetaW + kaSloping * (tan8BetaW - 1.0);

  const double halfAngle = pi * 0.25 - 0.5 * phi;
  const double tanHalf = std::tan(halfAngle);
  const double kaLevel = tanHalf * tanHalf;
  // Uses kaLevel whatever the slope, whereas c3 uses kaSloping, so sigmaV × D × c3 matches psd
  // only on level ground.
  const double psd = sigmaV * D * (k0 * tanPhi * tan4BetaW + kaLevel * (tan8BetaW - 1.0));

  // Where tan(theta)·tan(betaW) reaches 1 the increased-direction wedge grows
  // without bound (D3 -> infinity); past it the formula turns meaningless.
  // The flow resistance bounds that wedge, so it takes Psd there.
  const double pstIncreased = (t >= 1.0) ? psd : pstIncreasedFormula;

  // Each field of p is assigned on every call, so a reused struct keeps nothing from an earlier
  // node.
  p.Phi = phi;
  p.Alpha = alpha;
  p.BetaW = betaW;
  p.Theta = theta;
  p.K0 = k0;
  p.KaSloping = kaSloping;
  p.KaLevel = kaLevel;
  p.D1 = d1;
  p.D2 = d2;
  p.D3 = d3;
  p.D4 = d4;
  p.C1 = c1;
  p.C2 = c2;
  p.C3 = c3;
  p.PstReduced = pstReduced;
  p.PstIncreased = pstIncreased;
  p.Psd = psd;

  const double pcReduced = TakeSmaller(pstReduced, psd);
  const double pcIncreased = TakeSmaller(pstIncreased, psd);
  // The reduced value goes to the direction that the sign of beta weakens; level ground takes the
  // reduced value for both, since the two are equal there.
  if (IsLevel(beta)) {
    p.PcPlus = pcReduced;
    p.PcMinus = pcReduced;
  } else if (beta > 0.0) {
    p.PcPlus = pcReduced;
    p.PcMinus = pcIncreased;
  } else {
    p.PcPlus = pcIncreased;
    p.PcMinus = pcReduced;
  }
}

void ComputePuApiSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                      const UnitTable& units) {
  SandResistanceComponents p;
  SandInputsToComponents(in, p);
  // Static loading starts at 3 on the surface and falls with depth: z = D gives 2.2, and the floor
  // of 0.9 is reached at z = 2.625 D. Below that, static and cyclic resistances are the same. D
  // must not be zero.
  const double a = (in.N == 1) ? TakeLarger(0.9, 3.0 - 0.8 * in.z / in.D) : 0.9;
  out.PuPlus = a * p.PcPlus;
  out.PuMinus = a * p.PcMinus;
  out.SPlus = out.PuPlus;
  out.SMinus = out.PuMinus;

  PuTraceBuilder t(units, "API Sand - Ultimate Lateral Resistance Calculation");
  AddOpeningLines(t, in, p);
  t.AddNumber("C1 = ", p.C1);
  t.AddNumber("C2 = ", p.C2);
  t.AddNumber("C3 = ", p.C3);
  AddResistanceLines(t, in, p);
  t.AddNumber("A Factor (API Sand) = ", a);
  AddClosingLines(t, in, out);
  t.WriteTo(out.Trace);
}

void ComputePuReeseSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                        const UnitTable& units) {
  SandResistanceComponents p;
  SandInputsToComponents(in, p);
  double a = 0.0;
  double b = 0.0;
  LookupReeseSandCoefficientA(in.D, in.z, in.N, a);
  // b is looked up for the trace alone; the resistances returned here depend on a.
  LookupReeseSandCoefficientB(in.D, in.z, in.N, b);
  out.PuPlus = a * p.PcPlus;
  out.PuMinus = a * p.PcMinus;
  out.SPlus = out.PuPlus;
  out.SMinus = out.PuMinus;

  PuTraceBuilder t(units, "Reese Sand - Ultimate Lateral Resistance Calculation");
  AddOpeningLines(t, in, p);
  AddResistanceLines(t, in, p);
  t.AddNumber("Asc = ", a);
  t.AddNumber("Bsc = ", b);
  AddClosingLines(t, in, out);
  t.WriteTo(out.Trace);
}

}  // namespace quelmar
