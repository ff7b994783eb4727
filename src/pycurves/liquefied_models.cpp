#include "pycurves/liquefied_models.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "pycurves/pu_trace.h"

namespace quelmar {

namespace {

// The Rollins et al. (2005) liquefied-sand curve p = A (B y)^C (p in kN/m,
// y in mm) of the 0.3 m reference pile, at the node's stress level, and the
// diameter correction that scales it to the real pile.
struct RollinsValues {
  double Zn = 0.0;  // normalised depth: where 10 kN/m³ soil gives σ'v (m)
  double A = 0.0;
  double B = 0.0;
  double C = 0.0;
  double P150 = 0.0;  // reference-pile resistance at 150 mm, capped at 15 kN/m
  double Pd = 0.0;    // pile diameter correction
  double Pu = 0.0;    // P150 x Pd
};

RollinsValues ComputeRollinsValues(const UltimateResistanceInputs& in) {
  RollinsValues r;
  r.Zn = 0.1 * in.SigmaV;
  const double base = 1.0 + r.Zn;
  r.A = 3e-7 * std::pow(base, 6.05);
  r.B = 2.8 * std::pow(base, 0.11);
  r.C = 2.85 * std::pow(base, -0.41);
  // 420 (1 + zn)^0.11 is 150 B: the deflection of 150 mm inside the power.
  r.P150 = TakeSmaller(15.0, r.A * std::pow(420.0 * std::pow(base, 0.11), r.C));
  if (in.D >= 2.6) {
    r.Pd = 9.240498605554532;  // the logarithmic form at 2.6 m, held beyond
  } else if (in.D <= 0.3) {
    r.Pd = in.D * 3.3333333333333335;  // linear below the reference pile
  } else {
    r.Pd = 3.81 * std::log(std::fabs(in.D)) + 5.6;
  }
  r.Pu = r.P150 * r.Pd;
  return r;
}

// The lines both liquefied-sand traces open with, up to the unit weight.
void AddRollinsOpening(PuTraceBuilder& trace, const UltimateResistanceInputs& in) {
  trace.AddValue("Node Depth (", TraceQuantity::Length, in.z);
  trace.AddValue("Average Effective Unit Weight (", TraceQuantity::UnitWeight, in.GammaAvg);
}

// The lines from the vertical stress to the diameter correction.
void AddRollinsBody(PuTraceBuilder& trace, const UltimateResistanceInputs& in,
                    const RollinsValues& r) {
  trace.AddValue("Effective Vertical Stress (", TraceQuantity::Stress, in.SigmaV);
  trace.AddValue("Normalised Calculation Depth (", TraceQuantity::Length, r.Zn);
  trace.AddNumber("Ground Surface Slope Angle (deg) = ", in.GroundSlope);
  trace.AddNumber("Pile Batter Angle (deg) = ", in.PileBatter);
  trace.AddNumber("Effective Slope Angle (deg) = ", in.Beta);
  trace.AddNumber("A = ", r.A);
  trace.AddNumber("B = ", r.B);
  trace.AddNumber("C = ", r.C);
  trace.AddNumber("Pd - Pile diameter correction = ", r.Pd);
}

void HandBackRollins(UltimateResistanceResult& out, const RollinsValues& r) {
  out.RollinsA = r.A;
  out.RollinsB = r.B;
  out.RollinsC = r.C;
}

}  // namespace

void ComputePuLiquefiedSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                            const UnitTable& units) {
  const RollinsValues r = ComputeRollinsValues(in);
  SetAllResistances(out, r.Pu);
  HandBackRollins(out, r);

  PuTraceBuilder trace(units, "Liquefied Sand - Ultimate Lateral Resistance Calculation");
  AddRollinsOpening(trace, in);
  AddRollinsBody(trace, in, r);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, r.Pu);
  trace.WriteTo(out.Trace);
}

void ComputePuHybridLiquefiedSand(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                  const UnitTable& units) {
  const RollinsValues r = ComputeRollinsValues(in);
  HandBackRollins(out, r);

  // Residual-strength resistance of the liquefied layer as soft clay, with
  // γ'·z rather than σ'v. A zero strength makes the shallow value NaN, so
  // the deep value (0) is taken.
  const double shallow = in.Sr * in.D * (3.0 + in.GammaAvg * in.z / in.Sr + in.J * in.z / in.D);
  const double deep = 9.0 * in.Sr * in.D;
  const double residual = TakeSmaller(shallow, deep);

  out.PuPlus = r.Pu;
  out.PuMinus = r.Pu;
  out.SPlus = residual;
  out.SMinus = residual;

  PuTraceBuilder trace(units, "Hybrid Liquefied Sand - Ultimate Lateral Resistance Calculation");
  AddRollinsOpening(trace, in);
  trace.AddValue("Residual Undrained Shear Strength (", TraceQuantity::Stress, in.Sr);
  AddRollinsBody(trace, in, r);
  trace.AddValueClosed("Pu (", TraceQuantity::ForcePerLength,
                       ") based on Frank and Rollins (2013) = ", r.Pu);
  trace.AddValueClosed("Pu (", TraceQuantity::ForcePerLength,
                       ") based on Wang and Reese (1998) = ", residual);
  trace.WriteTo(out.Trace);
}

void ComputePuNonLiquefiedCrust(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                const UnitTable& units) {
  const double pu = 9.0 * in.Su * in.D;
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units,
                       "Non-liquefied Crust for Cohesive Soils (NZTA 553) - Ultimate "
                       "Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("Undrained Shear Strength (", TraceQuantity::Stress, in.Su);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

void ComputePuNonLiquefiedCohesionless(const UltimateResistanceInputs& in,
                                       UltimateResistanceResult& out, const UnitTable& units) {
  const double phi = in.PhiDeg * in.Pi * 0.005555555555555556;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sqrt(1.0 - cosPhi * cosPhi);
  const double ka = (1.0 - sinPhi) / (1.0 + sinPhi);
  const double kp = 1.0 / ka;
  const double pu = in.AlphaC * in.SigmaV * kp * in.D;
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units,
                       "Non-liquefied Cohesionless Soils (NZTA 553) - Ultimate Lateral "
                       "Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddNumber("Effective Friction Angle (deg) = ", in.PhiDeg);
  trace.AddNumber("Kp = ", kp);
  trace.AddNumber("Scaling Factor, Alpha-c = ", in.AlphaC);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

void ComputePuLiquefiedSoils(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                             const UnitTable& units) {
  const double pu = in.Sr * in.AlphaL * in.D;
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units,
                       "Liquefied Soils (NZTA 553) - Ultimate Lateral Resistance "
                       "Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("Residual Strength (", TraceQuantity::Stress, in.Sr);
  trace.AddNumber("Scaling Factor, Alpha-L = ", in.AlphaL);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

}  // namespace quelmar
