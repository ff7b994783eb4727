#include "pycurves/cone_models.h"

#include <cmath>

#include "pycurves/pu_trace.h"

namespace quelmar {

namespace {

// The power-law models have no limit of their own; their resistance is the
// curve's value at a deflection of a tenth of the diameter.
void WriteConeTrace(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                    const UnitTable& units, std::string_view heading, double pu) {
  PuTraceBuilder trace(units, heading);
  AddCommonTraceLines(trace, in);
  trace.AddValue("Qc (", TraceQuantity::Stress, in.Qc);
  trace.AddValueClosed("Pu (", TraceQuantity::ForcePerLength, ") for 10% Pile Diameter = ", pu);
  trace.WriteTo(out.Trace);
}

}  // namespace

void ComputePuCalcareousNovello(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                                const UnitTable& units) {
  // 2 D qc^0.67 (γ'z)^0.33 (y/D)^0.5 at y = 0.1 D; γ'z without the surcharge.
  const double pu =
      0.6324555320336759 * in.D * std::pow(in.Qc, 0.67) * std::pow(in.GammaAvg * in.z, 0.33);
  SetAllResistances(out, pu);
  WriteConeTrace(in, out, units,
                 "calcareous sand of Novello (1999) - Ultimate Lateral Resistance "
                 "Calculation",
                 pu);
}

void ComputePuCalcareousDysonRandolph(const UltimateResistanceInputs& in,
                                      UltimateResistanceResult& out, const UnitTable& units) {
  // R γ' D² (qc / (γ' D))^n (y/D)^m at y = 0.1 D; without weight there is no
  // stress level to normalise by, and the power term is taken as 0.
  double pu = 0.0;
  if (std::fabs(in.GammaAvg) > 1e-8) {
    pu = in.R * in.D * std::pow(0.1, in.ExponentM) * in.GammaAvg * in.D *
         std::pow(in.Qc / (in.GammaAvg * in.D), in.ExponentN);
  }
  SetAllResistances(out, pu);
  WriteConeTrace(in, out, units,
                 "Calcareous Soil - Dyson and Randolph (2001) - Ultimate Lateral "
                 "Resistance Calculation",
                 pu);
}

void ComputePuSandSuryasentanaLehane(const UltimateResistanceInputs& in,
                                     UltimateResistanceResult& out, const UnitTable& units) {
  // 4.2 D s (qc/s)^0.68 (y/D)^0.56 at y = 0.1 D, s = γ'z; 0 at the surface.
  const double s = in.GammaAvg * in.z;
  double pu = 0.0;
  if (std::fabs(s) > 1e-8) {
    pu = 1.1567760554020299 * in.D * s * std::pow(in.Qc / s, 0.68);
  }
  SetAllResistances(out, pu);
  WriteConeTrace(in, out, units,
                 "Sand - Suryasentana and Lehane (2014) - Ultimate Lateral Resistance "
                 "Calculation",
                 pu);
}

void ComputePuPiedmontResidualSoil(const UltimateResistanceInputs& in,
                                   UltimateResistanceResult& out, const UnitTable& units) {
  // The value the curve holds from y = 0.0375 D on.
  const double pu = 0.00811202838423086 * (in.D * in.D) * in.Kh;
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units, "Piedmont Residual Soils - Ultimate Lateral Resistance Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("Elastic subgrade modulus (", TraceQuantity::UnitWeight, in.Kh);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

void ComputePuLoessSoil(const UltimateResistanceInputs& in, UltimateResistanceResult& out,
                        const UnitTable& units) {
  // A cycle number below 1 is static loading: ln N never sees a number <= 0.
  const int n = EffectiveLoadCycleNumber(in.N);
  const double pu = 0.409 * in.Qc * in.D / (1.0 + 0.24 * std::log(static_cast<double>(n)));
  SetAllResistances(out, pu);

  PuTraceBuilder trace(units,
                       "Loess Soil - Johnson et al. (2006) - Ultimate Lateral Resistance "
                       "Calculation");
  AddCommonTraceLines(trace, in);
  trace.AddValue("Qc (", TraceQuantity::Stress, in.Qc);
  trace.AddInteger("Load Cycle Number = ", n);
  trace.AddValue("Pu (", TraceQuantity::ForcePerLength, pu);
  trace.WriteTo(out.Trace);
}

}  // namespace quelmar
