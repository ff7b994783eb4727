/*
 * Computes the ultimate lateral resistance per metre of pile in rock, with one function for each
 * way of deriving it. Each function reads the inputs of one node, works out the resistance from
 * closed formulas, stores it in the result and then writes the intermediate values to the trace of
 * that same result. Where a near-surface wedge and a deep flow mechanism are both evaluated, the
 * smaller one governs. Qu is in MPa, hence the factors of 1000 that bring it to kPa.
 */
#include "pycurves/rock_models.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "pycurves/pu_trace.h"

namespace quelmar {

// D, Krm and Eir end up in denominators, so all three must be above zero.
void ComputePuWeakRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                       const UnitTable& units) {
  const double zr = in.z;  // depth below the rock surface
  // Rqd is a percentage: 0 keeps the full strength (alpha 1), 75 gives 0.5 and 100 about 0.33.
  const double alpha = 1.0 - 0.006666666666666667 * in.Rqd;
  // The shallow wedge grows with depth until it meets the deep flow value at
  // three diameters.
  double pu;
  // Both branches agree at zr = 3 D, since 1 + 1.4 × 3 = 5.2 matches the 5200 below. Changing one
  // coefficient without the other would put a jump into pu.
  if (zr <= 3.0 * in.D) {
    pu = alpha * in.Qu * in.D * 1000.0 * (1.0 + 1.4 * zr / in.D);
  } else {
    pu = alpha * in.Qu * in.D * 5200.0;
  }
  const double yrm = in.Krm * in.D;
  // Rises from 100 at the rock surface through 300 at 1.5 D to its cap of 500 at 3 D, the depth at
  // which pu levels off too.
  const double kir = TakeSmaller(500.0, 100.0 + 400.0 * zr / (3.0 * in.D));
  // yA is where a line of slope Eir × kir meets the curve pu/2 × (y/yrm)^0.25. Equating the two
  // gives y^0.75 = pu / (2 Eir kir yrm^0.25), hence the exponent 4/3 and the double square root of
  // Krm × D, which is yrm.
  const double yA =
      std::pow(pu / (2.0 * in.Eir * kir * std::sqrt(std::sqrt(in.Krm * in.D))), 1.3333333333333333);
  SetAllResistances(out, pu);
  out.Yref = yA;

  PuTraceBuilder trace(units, "Weak Rock Reese - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("UCS (", TraceQuantity::Stress, 1000.0 * in.Qu);
  trace.AddNumber("RQD = ", in.Rqd);
  trace.AddNumber("Alpha - strength reduction factor = ", alpha);
  trace.AddNumber("Yrm = ", yrm, "(ES15.5)");
  trace.AddNumber("YA = ", yA, "(ES15.5)");
  trace.AddNumber("Eir = ", in.Eir, "(ES15.5)");
  trace.AddNumber("krm = ", in.Krm, "(ES15.5)");
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

// Depth has no influence on the resistance: Qu = 20 MPa and D = 1 m give 500 × 20 × 1 = 10000 kN/m
// at any node.
void ComputePuStrongRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                         const UnitTable& units) {
  // Half the strength in kPa over the diameter.
  const double pu = 500.0 * in.Qu * in.D;
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units, "Strong Rock - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("UCS (", TraceQuantity::Stress, 1000.0 * in.Qu);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

// Works in three stages: the Hoek-Brown constants become an equivalent cohesion and friction
// angle, these give the wedge resistance pus, and the Hoek-Brown limit pressure gives the flow
// resistance pud. Qu must be above zero because the stresses are divided by it.
void ComputePuMassiveRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                          const UnitTable& units) {
  const double pi = in.Pi;
  const double gz = in.GammaAvg * in.z;
  const double q = in.Surcharge;
  const double sigmaV = in.SigmaV;

  // Hoek-Brown rock mass constants.
  const double mb = in.Mi * std::exp(0.03571428571428571 * in.Gsi - 3.571428571428571);
  // The exponents of mb and s are (Gsi - 100)/28 and (Gsi - 100)/9, so at Gsi 100 mb equals Mi and
  // s equals 1.
  const double s = std::exp(0.1111111111111111 * in.Gsi - 11.11111111111111);
  const double a = (in.Gsi < 25.0) ? 0.65 - 0.005 * in.Gsi : 0.5;

  // Equivalent Mohr-Coulomb cohesion and friction angle at the confining
  // stress of the node.
  const double s3 = 0.3333333333333333 * sigmaV;
  const double bigQ = 1000.0 * in.Qu;
  // t is the difference between the major and minor principal stress at failure; sn and tau are
  // the normal and shear stress on the failure plane derived from it.
  const double t = bigQ * std::pow(mb * s3 / bigQ + s, a);
  const double sn = s3 + t * t / (500.0 * mb * in.Qu + 2.0 * t);
  const double tau = (sn - s3) * std::sqrt(1.0 + bigQ * mb / (2.0 * t));
  // With r = bigQ × mb / (2 t), the argument is 2 √(1 + r) / (2 + r), which cannot exceed 1 for r
  // >= 0. For r = 8 it is 0.6 and phi comes out near 53 degrees.
  const double phi = pi * 0.5 - std::asin(2.0 * tau / t);
  const double cohesion = tau - sn * std::tan(phi);

  // Wedge geometry.
  const double alpha = phi / 2.0;
  const double beta = alpha + pi * 0.25;
  const double k0 = 1.0 - std::sin(phi);
  const double tanPhi = std::tan(phi);
  const double tanA = std::tan(alpha);
  const double tanB = std::tan(beta);
  const double cosA = std::cos(alpha);
  const double cosB = std::cos(beta);
  const double sinB = std::sin(beta);

  // Half of gz is the mean overburden over the height z, while the surcharge acts in full at any
  // depth.
  const double c1 = (tanPhi * (0.5 * gz + q) * k0 + cohesion) * in.z * tanB / cosA;
  const double x1 = (gz + q) * in.D * tanB;
  const double x2 = (2.0 * q + gz) * tanA * tanB * in.z * tanB;
  const double x3 = cohesion * (2.0 * tanA * in.z * tanB + in.D);
  const double x4 = 2.0 * c1 * cosA * cosB;
  // The denominator equals sin(beta - phi) / cos(phi), with beta - phi = 45° - phi/2, so it stays
  // positive for phi below 90 degrees.
  const double c3 = (x2 + x1 + x3 + x4) / (sinB - cosB * tanPhi);
  const double c2 = x3 / cosB + tanPhi * c3;
  const double c4 = (0.5 * gz + q) * k0 * in.z * tanB / cosA;
  const double tanKa = std::tan(pi * 0.25 - alpha);
  const double ka = tanKa * tanKa;
  // Depth at which ka × (GammaAvg × z + q) equals 2 × cohesion × √ka. A zero GammaAvg makes zt
  // infinite or NaN, and the product in c5 then becomes NaN.
  const double zt = 2.0 * cohesion / (std::sqrt(ka) * in.GammaAvg) - q / in.GammaAvg;
  // Above the tension crack the active pressure does not act (NaN counts as 0).
  const double c5 = TakeLarger(in.GammaAvg * in.D * ka * (in.z - zt), 0.0);

  const double theta = in.b;
  const double pus =
      c3 * cosB - c5 - 2.0 * c4 * std::sin(theta) + (2.0 * c1 * std::cos(theta) + c2) * sinB;

  // Flow around the pile.
  const double pl = bigQ * std::pow(mb * sigmaV / bigQ + s, a) + sigmaV;
  const double sigmaA = TakeLarger(ka * sigmaV - 2.0 * cohesion * std::sqrt(ka), 0.0);
  const double tauMax = 450.0 * std::sqrt(in.Qu);
  // 300 × √Qu is two thirds of tauMax, which itself is only traced. Qu = 4 MPa gives tauMax = 900
  // kPa and 600 kPa here.
  const double pud = (300.0 * std::sqrt(in.Qu) + pl * pi * 0.25 - sigmaA) * in.D;

  const double pu = TakeSmaller(pus, pud);
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units, "Massive Rock - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("UCS (", TraceQuantity::Stress, 1000.0 * in.Qu);
  trace.AddNumber("GSI = ", in.Gsi);
  trace.AddNumber("mb = ", mb);
  trace.AddNumber("s = ", s);
  trace.AddNumber("a = ", a);
  trace.AddNumber("Effective cohesion, c' = ", cohesion);
  trace.AddNumber("Effective friction angle, Phi' = ", phi * 180.0 / pi);
  trace.AddValue("Limiting Pressure, PL (", TraceQuantity::Stress, pl);
  trace.AddValue("Peak firction resistance (", TraceQuantity::Stress, tauMax);
  trace.AddNumber("Ka = ", ka);
  trace.AddValue("Active earth pressure (", TraceQuantity::Stress, sigmaA);
  trace.AddValue("Pus (", TraceQuantity::ForcePerLength, pus);
  trace.AddValue("Pud (", TraceQuantity::ForcePerLength, pud);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.AddNumber("C1 = ", c1);
  trace.AddNumber("C2 = ", c2);
  trace.AddNumber("C3 = ", c3);
  trace.AddNumber("C4 = ", c4);
  trace.AddNumber("C5 = ", c5);
  trace.AddValue("Pile Diameter (", TraceQuantity::Length, in.D);
  trace.WriteTo(out.Trace);
}

void ComputePuWeakCalcareousRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                 const UnitTable& units) {
  // Reduces to 100 Qu z + 300 Qu D, which reaches pud at z = 6 D. For Qu = 2 MPa, D = 1 m and z =
  // 3 m, pus is 1200 kN/m against a pud of 1800.
  const double pus = (100.0 * in.Qu * in.z / in.D + 300.00000000000006 * in.Qu) * in.D;
  const double pud = 900.0 * in.Qu * in.D;
  const double pu = TakeSmaller(pus, pud);
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units, "Fragio Weak Rock - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("UCS (", TraceQuantity::Stress, 1000.0 * in.Qu);
  trace.AddValue("Pus (", TraceQuantity::ForcePerLength, pus);
  trace.AddValue("Pud (", TraceQuantity::ForcePerLength, pud);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

void ComputePuWeakCarbonateRock(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                const UnitTable& units) {
  const double pi = in.Pi;
  const double z = in.z;
  const double D = in.D;

  // Peak: the rock as stiff clay of cohesion half its strength.
  const double pct = 2.83 * in.ca * z + (in.GammaAvg * z + 2.0 * in.ca) * D;
  const double pcd = 11.0 * in.c * D;
  const double peak = TakeSmaller(pct, pcd);

  // Residual: the crushed rock as sand of the residual friction angle, on
  // level ground whatever the slope.
  const double phi = in.Phi;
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

  const double t1 = sinB * tanPhi * 0.4 * z / (std::cos(alpha) * tanBmPhi);
  // beta - phi is 45° - phi/2, so phi must stay below 90 degrees or the divisor reaches zero. At
  // 30 degrees tanB / tanBmPhi is 3.
  const double t2 = (tanA * z * tanB + D) * tanB / tanBmPhi;
  const double t3 = 0.4 * z * tanB * (sinB * tanPhi - tanA);
  const double t4 = ka * D;
  const double pst = (t3 + t2 + (t1 - t4)) * in.SigmaV;
  const double tanB2 = tanB * tanB;
  const double tanB4 = tanB2 * tanB2;
  const double tanB8 = tanB4 * tanB4;
  // At phi = 30 degrees tanB2 is 3, tanB4 9 and tanB8 81, so psd is about 28.7 × D × SigmaV.
  const double psd = (0.4 * tanPhi * D * tanB4 + ka * D * (tanB8 - 1.0)) * in.SigmaV;
  const double residual = 0.9 * TakeSmaller(pst, psd);

  // Both directions get equal values because the slope is ignored.
  out.PuPlus = peak;
  out.PuMinus = peak;
  out.SPlus = residual;
  out.SMinus = residual;

  PuTraceBuilder trace(units,
                       "Carbonate Weak Rock (ABBs) - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("UCS (", TraceQuantity::Stress, 2.0 * in.c);
  trace.AddNumber("Residual Friction Angle (deg) = ", phi * 180.0 / pi);
  trace.AddValue("Pct (", TraceQuantity::ForcePerLength, pct);
  trace.AddValue("Pcd (", TraceQuantity::ForcePerLength, pcd);
  trace.AddValue("Peak Pu (", TraceQuantity::ForcePerLength, peak);
  trace.AddValue("Pst (", TraceQuantity::ForcePerLength, pst);
  trace.AddValue("Psd (", TraceQuantity::ForcePerLength, psd);
  trace.AddValue("Residual Pu (", TraceQuantity::ForcePerLength, residual);
  trace.WriteTo(out.Trace);
}

}  // namespace quelmar
