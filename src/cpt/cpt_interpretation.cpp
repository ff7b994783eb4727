/*
 * Interprets a sounding row by row in the working table, whose rows count from 1. Each reading is
 * first normalised to stresses, Qtn, Ic and zone, and the later stages build on those columns. The
 * total stress accumulates from the row above, so rows must be processed in ascending order. The
 * settings are only read.
 */
#include "cpt/cpt_interpretation.h"

#include <cmath>

#include "cpt/cpt_axial_coefficients.h"
#include "cpt/cpt_derived_parameters.h"
#include "cpt/cpt_liquefaction.h"
#include "cpt/soil_behaviour_zone.h"
#include "kit/base/min_max.h"

namespace quelmar {

namespace {

// Total vertical stress for liquefaction by the stress case: 1 as it is; 2
// under an added layer; 3 after excavation to ze. Another case leaves the
// column as it was.
void ComputeLiquefactionStress(CptWorkingTable& w, const CurrentCptSettings& c, int i) {
  const double z = w.Depth(i);
  const double zw = c.GroundwaterDepth;
  const double gamma = c.SoilUnitWeight;
  const double gammaW = c.WaterUnitWeight;
  switch (c.LiquefactionStressCase) {
    case 1: w.SigmaVLiq(i) = w.SigmaV(i); break;
    case 2: {
      const double t = c.AddedLayerThickness;
      double s = w.SigmaV(i) + t * c.AddedLayerUnitWeight;
      if (zw <= 0.0 && std::fabs(zw) > t) s = s + gammaW * (std::fabs(zw) - t);
      w.SigmaVLiq(i) = s;
      break;
    }
    case 3: {
      const double ze = c.ExcavationDepth;
      // Soil stress restarts at the excavation base. Water standing above the base fills the pit
      // and loads it: zw 1, ze 3, z 5 with unit weights 10 and 18 give 10 * 2 + 18 * 2 = 56.
      if (zw >= ze) {
        w.SigmaVLiq(i) = z > ze ? gamma * (z - ze) : 0.0;
      } else if (z <= zw) {
        w.SigmaVLiq(i) = 0.0;
      } else if (z <= ze) {
        w.SigmaVLiq(i) = gammaW * (z - zw);
      } else {
        w.SigmaVLiq(i) = gammaW * (ze - zw) + gamma * (z - ze);
      }
      break;
    }
    default: break;
  }
}

}  // namespace

// Needs σv of row i - 1 for every row but the first. The stress columns are stored before the
// early return, so readings without cone resistance still carry the stress down.
void NormaliseCptReading(CptWorkingTable& w, const CurrentCptSettings& c, int i) {
  const double z = w.Depth(i);
  const double qc = w.Qc(i);
  const double fs = w.Fs(i);
  const double u2 = w.U2(i);
  const double pa = c.AtmosphericPressure;
  const double gamma = c.SoilUnitWeight;
  const double gammaW = c.WaterUnitWeight;
  const double zw = c.GroundwaterDepth;

  // Corrected cone resistance and friction ratio.
  double qt = 0.0;
  double rf = 0.0;
  if (qc >= 0.0) {
    // u2 is in kPa and qc in MPa: u2 200 with an area ratio of 0.8 adds 0.04.
    qt = qc + 0.001 * u2 * (1.0 - c.AreaRatio);
    if (qt <= 0.0) {
      qt = 0.0;
    } else {
      // The 0.1 joins percent with fs in kPa over qt in MPa: fs 50 and qt 5 give 1 percent.
      rf = 0.1 * fs / qt;
    }
  }
  w.Qt(i) = qt;
  w.Rf(i) = rf;

  // Total stress: one unit weight for the whole sounding, free water above
  // the ground adding its weight.
  double sigmaV;
  if (i == 1) {
    sigmaV = z * gamma;
    // zw is negative here, so subtracting adds the water's weight. Later rows inherit it through
    // the running sum.
    if (zw < 0.0) sigmaV = z * gamma - gammaW * zw;
  } else {
    sigmaV = w.SigmaV(i - 1) + (z - w.Depth(i - 1)) * gamma;
  }
  w.SigmaV(i) = sigmaV;
  // Reads the σv just stored, and must precede the effective liquefaction stress below.
  ComputeLiquefactionStress(w, c, i);

  const double u0 = z <= zw ? 0.0 : gammaW * (z - zw);
  w.U0(i) = u0;
  const double sigmaVEff = sigmaV - u0;
  w.SigmaVEff(i) = sigmaVEff;
  w.SigmaVEffLiq(i) = w.SigmaVLiq(i) - u0;

  const double qtk = qt * 1000.0;
  // A zero or negative effective stress is replaced by 1 as divisor, which keeps Qt1 and the power
  // below finite.
  const double S = sigmaVEff > 1e-8 ? sigmaVEff : 1.0;
  double qt1 = 0.0;
  if (qc >= 0.0) {
    qt1 = (qtk - sigmaV) / S;
    if (qt1 <= 0.0) qt1 = 0.0;
  }
  w.Qt1(i) = qt1;

  // Ic and Qtn of 0 make the derived stage take its zero branches for k, friction angle and state
  // parameter.
  if (qc <= 0.0) {
    w.Fr(i) = 0.1;
    w.Ic(i) = 0.0;
    w.Qtn(i) = 0.0;
    w.StressExponent(i) = 1.0;
    w.Zone(i) = 0;
    return;
  }

  const double net = qtk - sigmaV;
  double fr;
  // Guards the division by net. Only ratios at or below 0 become 0.1; a small positive one is
  // kept.
  if (std::fabs(net) <= 1e-8 || qtk - sigmaVEff <= 0.0) {
    fr = 0.1;
  } else {
    fr = 100.0 * fs / net;
    if (fr <= 0.0) fr = 0.1;
  }
  w.Fr(i) = fr;

  // Without a positive net resistance the reading stays at Qtn = 1, n = 1.
  double qtn = 1.0;
  double ic = kCptIcOfNoResistance;
  double n = 1.0;
  if (qtk - sigmaVEff > 0.0 && net > 0.0) {
    const double F = fr <= 1e-8 ? 1.0 : fr;
    const double b = std::log10(F) + 1.22;
    const double B = b * b;
    const auto icOf = [B](double q) {
      const double a = 3.47 - std::log10(q);
      return std::sqrt(a * a + B);
    };
    n = 1.0;
    double change = 1.0;
    // n depends on Ic and Ic on n, so both are iterated from n = 1, at most 19 times, until n
    // would move by less than 1 percent. Averaging damps the steps: a proposal of 0.6 from 1.0
    // moves n to 0.8.
    for (int pass = 1; pass <= 19 && change >= 0.01; ++pass) {
      qtn = (net / pa) * std::pow(pa / S, n);
      ic = icOf(qtn);
      const double next = 0.38 * ic + 0.05 * S / pa - 0.15;
      change = std::fabs(next - n) / n;
      n = (next + n) / 2.0;
    }
    // The loop leaves n newer than Qtn and Ic, so both are recomputed from the capped n to agree
    // with the stored exponent.
    n = TakeSmaller(n, 1.0);
    qtn = (net / pa) * std::pow(pa / S, n);
    ic = icOf(qtn);
  }
  w.Qtn(i) = qtn;
  w.Ic(i) = ic;
  w.StressExponent(i) = n;
  w.Zone(i) = ClassifySoilBehaviourZone(qtn, fr);
}

void ComputeCptInterpretation(CptWorkingTable& w, const CurrentCptSettings& c) {
  // Set on every run, so the axial columns are always those of class 1, whatever the table held
  // before.
  w.AxialPileClass = 1;
  // Bounds the loop to the table's capacity; with no readings only the pile class is written.
  const int n = w.PointCount < kMaxCptReadings ? w.PointCount : kMaxCptReadings;
  for (int i = 1; i <= n; ++i) {
    NormaliseCptReading(w, c, i);
    ComputeCptSoilParameters(w, c, i);
    ComputeCptLiquefactionResistance(w, c, i);
    double kc = 0.0;
    GetCptEndBearingFactor(w.AxialPileClass, w.Ic(i), w.Qc(i), kc);
    double alpha = 0.0;
    double shaftLimit = 0.0;
    GetCptShaftCoefficients(w.AxialPileClass, w.Ic(i), w.Qc(i), alpha, shaftLimit);
    w.EndBearingKc(i) = kc;
    w.ShaftAlpha(i) = alpha;
    ComputeCptLiquefactionIndex(w, c, i, n);
    // Runs last because it uses the stiffness and Qtn,cs of this row.
    ComputeCptStrengthAndConsolidation(w, c, i);
  }
}

}  // namespace quelmar
