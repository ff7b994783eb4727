/*
 * Fills the parameter columns of one row in two stages. The second stage reads Qtn,cs, Es, G0,
 * permeability and constrained modulus stored by the first, so it must follow it for the same row.
 * Neither looks at other rows. The net cone resistance and the zone's sand-like flag decide most
 * branches, and guards on small or negative inputs keep many of the logarithms, roots and
 * divisions within their domain.
 */
#include "cpt/cpt_derived_parameters.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "cpt/soil_behaviour_zone.h"
#include "kit/base/min_max.h"

namespace quelmar {

namespace {

// The factor 0.55 of the modulus correlations, held in single precision.
constexpr double kSingle055 = 0.550000011920929;
// The factor 0.336 of the friction angle of clay-like soils, single precision.
constexpr double kSingle0336 = 0.335999995470047;

// Truncation towards zero, held to the range of an int.
int TruncateToInt(double v) {
  // NaN and values beyond int are handled before the cast, whose result would otherwise be
  // undefined.
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

double SinDegrees(double degrees) { return std::sin(degrees * (std::numbers::pi / 180.0)); }

}  // namespace

double ComputeCptSubgradeModulus(double esMPa) {
  // The leading factor is 0.65 / (1 - 0.3²). Es must not be negative, since a negative base has no
  // twelfth root here and gives NaN.
  return 0.7142857142857142 * esMPa * std::pow(esMPa * 1000.0 * 6.210924714411162e-7, 1.0 / 12.0);
}

void ComputeCptSoilParameters(CptWorkingTable& w, const CurrentCptSettings& c, int i) {
  const double pa = c.AtmosphericPressure;
  const double gammaW = c.WaterUnitWeight;
  const double qt = w.Qt(i);
  // Stresses are in kPa and qt in MPa, so qt is scaled before σv is subtracted.
  const double qtk = 1000.0 * qt;
  const double net = qtk - w.SigmaV(i);
  const double ic = w.Ic(i);
  const double fr = w.Fr(i);
  const double qtn = w.Qtn(i);
  const double qt1 = w.Qt1(i);
  const int zone = w.Zone(i);
  const bool sandLike = IsSandLikeZone(zone);

  const double alphaVs = std::pow(10.0, 0.55 * ic + 1.68);
  // With Ic 2, net 5000 and pa 100, the factor is about 603 and Vs about 174.
  w.Vs(i) = net > 0.0 ? std::sqrt(alphaVs * net / pa) : 0.0;

  // For zone 1 the ratio of qt/pa to N60 is fixed at 2 (500 is 1000 / 2). Elsewhere it follows Ic,
  // about 3.7 at Ic 2. The count is truncated, not rounded.
  if (zone == 1) {
    w.SptN60(i) = TruncateToInt(qt * 500.0 / pa);
  } else {
    w.SptN60(i) = TruncateToInt(qtk / (pa * std::pow(10.0, 1.1268 - 0.2817 * ic)));
  }

  // Neither logarithm exists at zero, so only the constant term is kept.
  if (fr <= 1e-8 || qt <= 1e-8) {
    w.UnitWeight(i) = 1.236 * gammaW;
  } else {
    w.UnitWeight(i) = gammaW * (0.27 * std::log10(fr) + 0.36 * std::log10(qtk / pa) + 1.236);
  }

  w.G0(i) = net <= 1e-8 ? 0.0 : 0.0188 * std::pow(10.0, kSingle055 * ic + 1.68) * 0.001 * net;

  // Ic is 0 for a reading without cone resistance. The two power laws nearly meet at 3.27, both
  // giving about 1e-9.
  if (ic <= 0.0) {
    w.Permeability(i) = 0.0;
  } else if (ic <= 3.27) {
    w.Permeability(i) = std::pow(10.0, 0.952 - 3.04 * ic);
  } else {
    w.Permeability(i) = std::pow(10.0, -4.52 - 1.37 * ic);
  }

  const double bq = net > 1e-8 ? (w.U2(i) - w.U0(i)) / net : 0.0;
  w.Bq(i) = bq;

  double phi;
  // The pore pressure formula serves only clay-like readings with Bq from 0.1 up to but not
  // including 1. In the other formula Qtn 100 gives 39.6 degrees.
  if (sandLike || bq < 0.1 || bq >= 1.0) {
    phi = qtn <= 1e-8 ? 0.0 : 17.6 + 11.0 * std::log10(qtn);
  } else {
    phi = qt1 <= 1e-8 ? 0.0
                      : 29.5 * std::pow(bq, 0.121) * (0.256 + kSingle0336 * bq + std::log10(qt1));
  }
  if (phi <= 0.0) phi = 0.0;
  w.FrictionAngle(i) = phi;

  const double ocr = (zone >= 1 && zone <= 4) || zone == 9 ? 0.33 * qtn : 0.0;
  w.Ocr(i) = ocr;

  const double s = SinDegrees(phi);
  if (sandLike) {
    w.Ko(i) = 1.0 - s;
    // Qtn 350 stands for 100 percent, so 87.5 gives 50.
    w.RelativeDensity(i) = 100.0 * std::sqrt(qtn / 350.0);
    w.Su(i) = 0.0;
    w.Sensitivity(i) = 0.0;
  } else {
    w.Ko(i) = (1.0 - s) * std::pow(ocr, s);
    w.RelativeDensity(i) = 0.0;
    w.Su(i) = net < 0.0 ? 0.0 : net / c.Nkt;
    w.Sensitivity(i) = fr <= 1e-8 ? 0.0 : 7.0 / fr;
  }

  // The line crosses 0 at Ic 1.7125 and 100 at 2.9625; Ic 2.2 gives 39 percent.
  double fc = 80.0 * ic - 137.0;
  if (fc < 0.0) fc = 0.0;
  if (fc > 100.0) fc = 100.0;
  w.FinesContent(i) = fc;

  double alphaM;
  if (ic > 2.2) {
    alphaM = TakeSmaller(qt1, 8.0);
  } else {
    alphaM = TakeSmaller(0.0188 * std::pow(10.0, kSingle055 * ic + 1.68), 8.0);
  }
  const double m = net <= 1e-8 ? 0.0 : alphaM * 0.001 * net;
  w.ConstrainedModulus(i) = m;

  if (sandLike) {
    w.Es(i) = net < 0.0 ? 0.0 : 0.015 * std::pow(10.0, 0.55 * ic + 1.68) * 0.001 * net;
  } else {
    // Clay-like stiffness comes from the constrained modulus, which must therefore be computed
    // first.
    w.Es(i) = m / 1.2;
  }

  double kc = 1.0;
  // At Ic 1.64 the polynomial is about 1, so the correction starts without a visible jump.
  if (ic > 1.64) {
    const double ic2 = ic * ic;
    const double ic3 = ic2 * ic;
    const double ic4 = ic3 * ic;
    kc = -0.403 * ic4 + 5.581 * ic3 - 21.63 * ic2 + 33.75 * ic - 17.88;
  }
  w.FinesCorrectionKc(i) = kc;
  const double qtnCs = kc * qtn;
  w.QtnCs(i) = qtnCs;
  // Qtn,cs 100 gives -0.10; denser states are more negative.
  w.StateParameter(i) = qtnCs <= 1e-8 ? 0.0 : 0.56 - 0.33 * std::log10(qtnCs);
}

void ComputeCptStrengthAndConsolidation(CptWorkingTable& w, const CurrentCptSettings& c, int i) {
  const int zone = w.Zone(i);
  const bool sandLike = IsSandLikeZone(zone);
  const double sigmaVEff = w.SigmaVEff(i);

  w.SuRatio(i) = sandLike ? 0.0 : w.Qt1(i) / c.Nkt;

  const double q = w.QtnCs(i);
  double ratio;
  // The denominator of the fitted curve reaches zero near q = 70.3, so the cut at 70 must not be
  // raised. At q = 50 the curve gives about 0.059.
  if (q <= 0.0) {
    ratio = 0.03;
  } else if (q > 70.0) {
    ratio = 0.4;
  } else {
    ratio = (0.02199 - 0.0003124 * q) / (1.0 - 0.02676 * q + 0.0001783 * q * q);
    if (ratio < 0.03) ratio = 0.03;
  }
  w.SuLiqRatio(i) = ratio;
  w.SuLiq(i) = ratio * sigmaVEff;

  w.SubgradeModulus(i) = ComputeCptSubgradeModulus(w.Es(i));

  // A negative effective stress (a reading above the ground surface) has no
  // power 0.42; the preconsolidation stress is then 0.
  const double sigmaP = sigmaVEff < 0.0
                            ? 0.0
                            : 0.101 * std::pow(c.AtmosphericPressure, 0.102) *
                                  std::pow(1000.0 * w.G0(i), 0.478) * std::pow(sigmaVEff, 0.42);
  w.PreconsolidationStress(i) = sigmaP;

  if (sandLike) {
    w.EffectiveCohesion(i) = 0.0;
    w.Cv(i) = 0.0;
  } else {
    w.EffectiveCohesion(i) = 0.02 * sigmaP;
    w.Cv(i) = w.Permeability(i) * 3.1536e10 * w.ConstrainedModulus(i) / c.WaterUnitWeight;
  }

  // Zones 6 to 8 store 0. Elsewhere 0.5 is the floor: qc 1 gives 0.36, raised to 0.5, while qc 2
  // gives 1.22.
  if (zone == 6 || zone == 7 || zone == 8) {
    w.Eps50(i) = 0.0;
  } else {
    double eps = 0.86 * w.Qc(i) - 0.5;
    if (eps <= 0.5) eps = 0.5;
    w.Eps50(i) = eps;
  }
}

}  // namespace quelmar
