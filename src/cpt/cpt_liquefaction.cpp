/*
 * Computes cyclic stress ratio, resistance and factor of safety for one reading under two
 * procedures, then turns the factors into probabilities and index shares. The first function reads
 * the stresses, qt, Ic, Qtn, Qtn,cs and fines content of row i, so these must already be in the
 * working table. The second reads the factors of safety that the first wrote and the depths of
 * neighbouring rows, so it has to run afterwards.
 */
#include "cpt/cpt_liquefaction.h"

#include <cmath>
#include <limits>

#include "kit/base/min_max.h"

namespace quelmar {

void ComputeCptLiquefactionResistance(CptWorkingTable& w, const CurrentCptSettings& c, int i) {
  const double z = w.Depth(i);
  const double qc = w.Qc(i);
  const double qtk = 1000.0 * w.Qt(i);
  const double sigmaLiq = w.SigmaVLiq(i);
  const double sigmaEffLiq = w.SigmaVEffLiq(i);
  const double ic = w.Ic(i);
  const double pa = c.AtmosphericPressure;
  const double magnitude = c.Magnitude;
  const double cutOff = c.IcCutOff;
  const bool excavated = z <= c.ExcavationDepth;

  // Stress reduction coefficients.
  const double alpha = -1.012 - 1.126 * std::sin(z / 11.73 + 5.133);
  const double beta = 0.106 + 0.118 * std::sin(z / 11.28 + 5.142);
  const double rd1 = std::exp(alpha + beta * magnitude);
  double rd2;
  // Neighbouring pieces nearly meet: at 9.15 m both give about 0.930, at 23 m about 0.560, and at
  // 30 m the value steps from 0.504 to 0.5.
  if (z < 9.15) {
    rd2 = 1.0 - 0.00765 * z;
  } else if (z < 23.0) {
    rd2 = 1.174 - 0.0267 * z;
  } else if (z < 30.0) {
    rd2 = 0.744 - 0.008 * z;
  } else {
    rd2 = 0.5;
  }
  w.Rd1(i) = rd1;
  w.Rd2(i) = rd2;

  double csr1 = 0.0;
  double csr2 = 0.0;
  if (sigmaEffLiq > 1e-8 && !excavated) {
    csr1 = 0.65 * (sigmaLiq / sigmaEffLiq) * c.Amax * rd1;
    csr2 = 0.65 * (sigmaLiq / sigmaEffLiq) * c.Amax * rd2;
  }
  w.Csr1(i) = csr1;
  w.Csr2(i) = csr2;

  // Overburden correction with its exponent iterated on qc1Ncs.
  double cn = 0.0;
  double m = 0.0;
  double qc1n = 0.0;
  double deltaQc1n = 0.0;
  double qc1ncs = 0.0;
  if (qc >= 0.0) {
    // Adding 2 keeps the divisor above zero when the fines content is 0; e is then about exp(-65),
    // so the fines increment vanishes.
    const double fc2 = w.FinesContent(i) + 2.0;
    const double e = std::exp(1.63 - 9.7 / fc2 - (15.7 / fc2) * (15.7 / fc2));
    m = 0.5;
    double change = 1.0;
    for (int pass = 1; pass <= 19 && change >= 0.01; ++pass) {
      cn = 1.7;
      if (sigmaEffLiq > 1e-8) {
        const double power = std::pow(pa / sigmaEffLiq, m);
        if (power < 1.7) cn = power;
      }
      qc1n = cn * qtk / pa;
      qc1ncs = qc1n + (11.9 + qc1n / 14.6) * e;
      // These limits hold `next` between about 0.264 and 0.782, so m, averaged from a start of
      // 0.5, stays positive for the division below.
      if (qc1ncs < 21.0) qc1ncs = 21.0;
      if (qc1ncs > 254.0) qc1ncs = 254.0;
      const double next = 1.338 - 0.249 * std::pow(qc1ncs, 0.264);
      change = std::fabs(next - m) / m;
      m = (next + m) / 2.0;
    }
    // Recomputed with the last m and without the 21 and 254 limits; the fines increment now counts
    // only below the Ic cut-off.
    cn = sigmaEffLiq <= 1e-8 ? 1.7 : TakeSmaller(1.7, std::pow(pa / sigmaEffLiq, m));
    qc1n = cn * qtk / pa;
    deltaQc1n = ic < cutOff ? (11.9 + qc1n / 14.6) * e : 0.0;
    qc1ncs = qc1n + deltaQc1n;
  }
  w.Cn(i) = cn;
  w.CnExponent(i) = m;
  w.Qc1N(i) = qc1n;
  w.DeltaQc1N(i) = deltaQc1n;
  w.Qc1Ncs(i) = qc1ncs;

  const double msf = TakeSmaller(1.8, 6.9 * std::exp(-magnitude / 4.0) - 0.058);
  w.Msf(i) = msf;

  double kSigma = 1.1;
  if (sigmaEffLiq > 1e-8) {
    const double x = 37.3 - 8.27 * std::pow(qc1ncs, 0.264);
    // The 0.3 limit also covers x at or below zero, which high resistances reach. For qc1Ncs =
    // 100, x is about 9.4 and cSigma 0.106.
    const double cSigma = x > 0.0 && 1.0 / x <= 0.3 ? 1.0 / x : 0.3;
    kSigma = TakeSmaller(1.0 - cSigma * std::log(sigmaEffLiq / pa), 1.1);
  }
  w.KSigma(i) = kSigma;

  const double q = qc1ncs;
  const double exponent = q / 113.0 + (q / 1000.0) * (q / 1000.0) -
                          (q / 140.0) * (q / 140.0) * (q / 140.0) +
                          (q / 137.0) * (q / 137.0) * (q / 137.0) * (q / 137.0) - 2.8;
  double crr75 =
      exponent >= kLargestExpArgument ? std::numeric_limits<double>::max() : std::exp(exponent);
  crr75 = TakeSmaller(crr75, 4.0);
  // A negative qc leaves qc1Ncs at 0, which by itself would give only exp(-2.8), about 0.06, so
  // the cap is set instead.
  if (qc < 0.0) crr75 = 4.0;
  w.Crr75(i) = crr75;

  double crr1 = qc < 0.0 || ic >= cutOff ? 4.0 : crr75 * msf * kSigma;
  if (crr1 >= 4.0 || qc < 0.0 || excavated) crr1 = excavated ? 0.0 : 4.0;
  w.Crr1(i) = crr1;

  double crr2;
  if (ic >= 2.7) {
    crr2 = 0.0477 * w.Qtn(i);
  } else {
    double qClean;
    if (ic > 2.5) {
      qClean = 6e-7 * std::pow(ic, 16.76) * w.Qtn(i);
    } else {
      qClean = w.QtnCs(i);
    }
    if (qClean < 50.0) {
      crr2 = 0.000833 * qClean + 0.05;
    } else {
      const double r = qClean / 1000.0;
      crr2 = 93.0 * (r * r * r) + 0.08;
    }
  }
  w.Crr2(i) = crr2;

  // The value 2.0 is both the cap and the result where nothing can trigger, including a CSR of 0;
  // excavated rows are overridden with 0 afterwards.
  const bool noTrigger = qc < 0.0 || ic >= cutOff;
  double fs1 = csr1 == 0.0 || noTrigger ? 2.0 : TakeSmaller(crr1 / csr1, 2.0);
  double fs2 = csr2 == 0.0 || noTrigger
                   ? 2.0
                   : TakeSmaller(crr2 * 174.0 * std::pow(magnitude, -2.56) / csr2, 2.0);
  if (excavated) {
    fs1 = 0.0;
    fs2 = 0.0;
  }
  w.SafetyFactor1(i) = fs1;
  w.SafetyFactor2(i) = fs2;
}

namespace {

double ProbabilityOfLiquefaction(double fs) {
  // The multiplier is 1 / 0.9, so a factor of safety of 0.9 gives 0.5 and one of 1.0 gives about
  // 0.34.
  return 1.0 / (1.0 + std::pow(fs * 1.1111111111111112, 6.3));
}

// Only a factor below 1 and a depth above 20 m contribute: 0.6 at 4 m over 0.05 m gives 0.4 * 8 *
// 0.05 = 0.16.
double IndexContribution(double fs, double z, double dz) {
  const double f = fs < 1.0 ? 1.0 - fs : 0.0;
  const double weight = z < 20.0 ? 10.0 - 0.5 * z : 0.0;
  return f * weight * dz;
}

}  // namespace

void ComputeCptLiquefactionIndex(CptWorkingTable& w, const CurrentCptSettings& c, int i, int n) {
  const double z = w.Depth(i);
  // Returns early because the factor of safety of 0 stored for these rows would otherwise give a
  // probability of 1 and a full index share.
  if (z <= c.ExcavationDepth) {
    w.Probability1(i) = 0.0;
    w.Probability2(i) = 0.0;
    w.IndexContribution1(i) = 0.0;
    w.IndexContribution2(i) = 0.0;
    return;
  }
  w.Probability1(i) = ProbabilityOfLiquefaction(w.SafetyFactor1(i));
  w.Probability2(i) = ProbabilityOfLiquefaction(w.SafetyFactor2(i));

  double dz;
  if (n < 2) {
    dz = 0.0;
  } else if (i == 1) {
    dz = (w.Depth(2) - w.Depth(1)) / 2.0;
  } else if (i == n) {
    dz = w.Depth(n) - w.Depth(n - 1);
  } else {
    dz = (w.Depth(i + 1) - w.Depth(i - 1)) / 2.0;
  }
  w.IndexContribution1(i) = IndexContribution(w.SafetyFactor1(i), z, dz);
  w.IndexContribution2(i) = IndexContribution(w.SafetyFactor2(i), z, dz);
}

}  // namespace quelmar
