/*
 * Turns the soil and pile inputs at one depth into the largest lateral load per length a clay can
 * give, for positive and negative movement separately. Each model takes a shallow value, scales it
 * by the factors of ComputeClaySlopeFactors, and caps it with a deep value that the slope does not
 * touch. The result leaves as two pairs, Pu and S, whose relation differs by model, followed by a
 * text trace of the inputs and intermediate values. No state is kept between calls, but out.Yref
 * must already be set where the API and free-water models read it.
 */
#include "pycurves/clay_models.h"

#include <cmath>
#include <limits>

#include "kit/base/min_max.h"
#include "pycurves/chart_tables.h"
#include "pycurves/pu_trace.h"

namespace quelmar {

namespace {

// At or below this angle both slope factors are exactly 1. ComputePuElasticPlasticSand uses the
// same limit for level ground.
constexpr double kLevelGroundAngle = 1e-8;  // degrees

// Only Beta enters the clay resistances; the ground slope and batter are printed as inputs.
void AddAngleLines(PuTraceBuilder& t, const UltimateResistanceInputs& in) {
  t.AddNumber("Ground Surface Slope Angle (deg) = ", in.GroundSlope);
  t.AddNumber("Pile Batter Angle (deg) = ", in.PileBatter);
  t.AddNumber("Effective Slope Angle (deg) = ", in.Beta);
}

void AddSlopeFactorLines(PuTraceBuilder& t, double fPlus, double fMinus) {
  t.AddNumber("Positive Movement Sloping Ground Factor = ", fPlus);
  t.AddNumber("Negative Movement Sloping Ground Factor = ", fMinus);
}

// The opening lines of both stiff-clay traces.
void AddStiffClayOpeningLines(PuTraceBuilder& t, const UltimateResistanceInputs& in, double ca,
                              double c) {
  AddCommonTraceLines(t, in);
  t.AddValue("Average Undrained Shear Strength (", TraceQuantity::Stress, ca);
  t.AddValue("Undrained Shear Strength (", TraceQuantity::Stress, c);
  AddAngleLines(t, in);
}

// "<what> - Positive/Negative Movement Direction (<unit>) = <value>".
void AddDirectionLines(PuTraceBuilder& t, std::string_view positive, std::string_view negative,
                       double plus, double minus) {
  t.AddValue(positive, TraceQuantity::ForcePerLength, plus);
  t.AddValue(negative, TraceQuantity::ForcePerLength, minus);
}

// The soft-clay resistance shared by the API and Matlock models.
void ComputeSoftClay(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                     const UnitTable& units, const char* heading, bool showYref) {
  const double D = in.D;
  const double z = in.z;
  const double c = in.c;
  const double gamma = in.GammaAvg;
  const double J = in.J;
  double fPlus = 1.0;
  double fMinus = 1.0;
  ComputeClaySlopeFactors(in.Beta, in.b, fPlus, fMinus);

  const double pus = (3.0 + gamma * z / c + J * z / D) * c * D;
  const double pud = 9.0 * c * D;
  // Depth at which pus reaches pud on level ground, where the bracket in pus equals 9. With D = 1,
  // c = 50, gamma = 8 and J = 0.5, xr = 300 / 33 = 9.09, and 3 + 1.45 + 4.55 = 9.
  const double xr = 6.0 * D * c / (gamma * D + J * c);
  // The factor is applied before the cap, so an infinite uphill factor simply yields pud.
  double puPlus = TakeSmaller(fPlus * pus, pud);
  double puMinus = TakeSmaller(fMinus * pus, pud);
  double sPlus = puPlus;
  double sMinus = puMinus;
  // Any N other than 1 counts as cyclic. Pu drops to 72 percent first, and S is then built from
  // the reduced value times z / xr: 0 at the surface, equal to Pu at z = xr.
  if (in.N != 1) {
    puPlus = 0.72 * puPlus;
    puMinus = 0.72 * puMinus;
    sPlus = puPlus * z * (1.0 / xr);
    sMinus = puMinus * z * (1.0 / xr);
  }
  out.PuPlus = puPlus;
  out.PuMinus = puMinus;
  // The layer integration in LayerPuAtDepth reads this second pair for soft clay, so it must be
  // filled for static loading too.
  out.SPlus = sPlus;
  out.SMinus = sMinus;

  PuTraceBuilder t(units, heading);
  AddCommonTraceLines(t, in);
  t.AddValue("Undrained Shear Strength (", TraceQuantity::Stress, c);
  AddAngleLines(t, in);
  t.AddNumber("J Parameter = ", J);
  t.AddValue("Transition Depth Xr (", TraceQuantity::Length, xr);
  t.AddValue("Pus (", TraceQuantity::ForcePerLength, pus);
  t.AddValue("Pud (", TraceQuantity::ForcePerLength, pud);
  AddSlopeFactorLines(t, fPlus, fMinus);
  AddDirectionLines(t, "Pu - Positive Movement Direction (", "Pu - Negative Movement Direction (",
                    puPlus, puMinus);
  t.AddInteger("Load Cycle Number = ", in.N);
  if (showYref) t.AddValue("Yref (", TraceQuantity::Length, out.Yref);
  t.WriteTo(out.Trace);
}

}  // namespace

// Multiplies only the shallow resistance. The downhill factor is 1 / (1 + tan b); the uphill one
// equals 1 / (1 - tan b), because sqrt(2) * cos(pi/4 + b) is cos b - sin b. At 10 degrees they are
// 0.850 and 1.214. The pair beta and b is not checked for consistency.
void ComputeClaySlopeFactors(double beta, double b, double& fPlus, double& fMinus) {
  if (std::fabs(beta) <= kLevelGroundAngle) {
    fPlus = 1.0;
    fMinus = 1.0;
    return;
  }
  const double pi = 3.141592653589793;
  // From 90 degrees on the downhill factor would turn negative; its limit there
  // is 0 (no shallow resistance left towards the slope).
  const double fDown = (b >= pi * 0.5) ? 0.0 : 1.0 / (1.0 + std::tan(b));
  // From 45 degrees on cos(pi/4 + b) is zero or negative: the uphill factor is
  // unbounded, so the deep resistance, which caps every shallow value, governs.
  const double fUp = (b >= pi * 0.25)
                         ? std::numeric_limits<double>::infinity()
                         : std::cos(b) / (1.4142135623730951 * std::cos(pi * 0.25 + b));
  // The sign of beta only decides which direction gets which factor: at -10 degrees fPlus is 1.214
  // and fMinus 0.850.
  if (beta > 0.0) {
    fPlus = fDown;
    fMinus = fUp;
  } else {
    fPlus = fUp;
    fMinus = fDown;
  }
}

void ComputePuApiSoftClay(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                          const UnitTable& units) {
  ComputeSoftClay(in, out, units, "API Soft Clay - Ultimate Lateral Resistance Calculation", true);
}

void ComputePuMatlockSoftClay(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                              const UnitTable& units) {
  ComputeSoftClay(in, out, units, "Matlock Soft Clay - Ultimate Lateral Resistance Calculation",
                  false);
}

void ComputePuStiffClayWithoutWater(const UltimateResistanceInputs& in,
                                    UltimateResistanceResult& out, const UnitTable& units) {
  const double D = in.D;
  const double z = in.z;
  const double c = in.c;
  const double ca = in.ca;
  const double gamma = in.GammaAvg;
  const double J = in.J;
  double fPlus = 1.0;
  double fMinus = 1.0;
  ComputeClaySlopeFactors(in.Beta, in.b, fPlus, fMinus);

  // The shallow value uses the average strength ca, the deep value the strength c at this depth;
  // the two are not interchangeable.
  const double pus = ca * D * (3.0 + gamma * z / ca + J * z / D);
  const double pud = 9.0 * c * D;
  out.PuPlus = TakeSmaller(fPlus * pus, pud);
  out.PuMinus = TakeSmaller(fMinus * pus, pud);
  // N plays no part in these resistances, so the second pair repeats the first.
  out.SPlus = out.PuPlus;
  out.SMinus = out.PuMinus;

  PuTraceBuilder t(units, "Stiff Clay with No Water - Ultimate Lateral Resistance Calculation");
  AddStiffClayOpeningLines(t, in, ca, c);
  t.AddNumber("J Parameter = ", J);
  t.AddValue("Pus (", TraceQuantity::ForcePerLength, pus);
  t.AddValue("Pud (", TraceQuantity::ForcePerLength, pud);
  AddSlopeFactorLines(t, fPlus, fMinus);
  AddDirectionLines(t, "Pu - Positive Movement Direction (", "Pu - Negative Movement Direction (",
                    out.PuPlus, out.PuMinus);
  t.WriteTo(out.Trace);
}

void ComputePuStiffClayWithWater(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                 const UnitTable& units) {
  const double D = in.D;
  const double z = in.z;
  const double c = in.c;
  const double ca = in.ca;
  const double gamma = in.GammaAvg;
  double fPlus = 1.0;
  double fMinus = 1.0;
  ComputeClaySlopeFactors(in.Beta, in.b, fPlus, fMinus);

  const double pct = 2.0 * ca * D + gamma * D * z + 2.83 * ca * z;
  const double pcd = 11.0 * c * D;
  const double pcPlus = TakeSmaller(fPlus * pct, pcd);
  const double pcMinus = TakeSmaller(fMinus * pct, pcd);

  double a = 0.0;
  double as = 0.0;
  // The coefficient a follows the loading, while as stays static whatever N is, because the cyclic
  // formula below needs both.
  InterpolateAsAcCoefficient(D, z, in.N, a);
  InterpolateAsAcCoefficient(D, z, 1, as);
  double r = 0.0;
  if (in.N == 1) {
    // Residual as a share of the peak: from z/D = 3 on, a = 0.6 gives 0.949 - 0.45 - 0.411 =
    // 0.088.
    r = 1.225 * std::sqrt(a) - 0.75 * a - 0.411;
  } else {
    // With Yref = Eps50 * D the ratio yp / yc is 4.1 * as. From z/D = 3 on, a = 0.3 and as = 0.6
    // then give r = 0.281 - 0.251 = 0.030. Eps50 and D must be nonzero.
    const double yp = 4.1 * as * out.Yref;
    const double yc = D * in.Eps50;
    r = 0.936 * a - 0.102 * yp / yc;
  }
  // The peak belongs in the first pair: LayerPuAtDepth integrates that pair for this model, so
  // exchanging the pairs would shift the equivalent depths.
  out.PuPlus = pcPlus;
  out.PuMinus = pcMinus;
  out.SPlus = r * pcPlus;
  out.SMinus = r * pcMinus;

  PuTraceBuilder t(units, "Stiff Clay with Water - Ultimate Lateral Resistance Calculation");
  AddStiffClayOpeningLines(t, in, ca, c);
  t.AddNumber("As or Ac = ", a);
  t.AddValue("Pct (", TraceQuantity::ForcePerLength, pct);
  t.AddValue("Pcd (", TraceQuantity::ForcePerLength, pcd);
  AddSlopeFactorLines(t, fPlus, fMinus);
  AddDirectionLines(t, "Pc - Positive Movement Direction (", "Pc - Negative Movement Direction (",
                    pcPlus, pcMinus);
  // The second pair is the residual the curve falls to beyond its peak Pc.
  AddDirectionLines(t, "Residual Pu - Positive Movement Direction (",
                    "Residual Pu - Negative Movement Direction (", out.SPlus, out.SMinus);
  t.AddInteger("Load Cycle Number = ", in.N);
  t.WriteTo(out.Trace);
}

}  // namespace quelmar
