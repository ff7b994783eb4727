/*
 * Turns axial pile displacements into spring moduli by way of resistance-displacement curves. The
 * shaft and toe evaluators each give one resistance from the size of one displacement, in closed
 * form per soil type and curve set. The spring routine calls them once at a small reference
 * displacement and, where the pile has moved further, five more times to difference the curve
 * numerically. The diameter must be positive, since displacements are divided by it.
 */
#include "solver/load_transfer_curves.h"

#include <cmath>

#include "kit/base/min_max.h"

namespace quelmar {

namespace {

inline std::size_t At(int k) { return static_cast<std::size_t>(k); }

bool HasCurve(int type) { return type >= kLoadTransferNone && type <= kLoadTransferRock; }

// API RP 2A t-z of clay, t / tmax at r = w / D: 0.30, 0.50, 0.75, 0.90, 1.00
// at 0.0016, 0.0031, 0.0057, 0.0080, 0.0100, falling to the residual 0.90 at
// 0.0200.
double ApiClayShaftRatio(double r) {
  // Each line joins two neighbouring table points, so the pieces meet: at r = 0.0031 the second
  // gives 0.41333 + 0.08667 = 0.50.
  if (r <= 0.0016) return 187.5 * r;
  if (r <= 0.0031) return 133.33333333333334 * r + 0.08666666666666664;
  if (r <= 0.0057) return 96.15384615384616 * r + 0.20192307692307693;
  if (r <= 0.008) return 65.21739130434783 * r + 0.3782608695652174;
  if (r <= 0.01) return 50.0 * r + 0.5;
  return 0.0;  // the falling branch is formed in t itself
}

}  // namespace

void EvaluateShaftLoadTransfer(int type, int curveSet, double diameter, double strength,
                               double tmax, double wIn, double& t) {
  if (!HasCurve(type)) return;
  const double w = std::fabs(wIn);
  const double r = w / diameter;
  const double x = 100.0 * w / diameter;
  const bool api = curveSet == kLoadTransferCurveSetApi;
  switch (type) {
    case kLoadTransferNone: t = 0.0; return;
    case kLoadTransferCohesive:
      if (api) {
        if (r <= 0.01) {
          t = ApiClayShaftRatio(r) * tmax;
        } else if (r <= 0.02) {
          // Falls linearly from tmax to the residual; r = 0.015 gives -0.05 tmax + tmax = 0.95
          // tmax.
          t = (-10.0 * r + 0.1) * tmax + tmax;
        } else {
          t = 0.9 * tmax;
        }
      } else if (x <= 0.12) {
        t = 4.942975000000001 * x * tmax;
      } else if (x <= 0.74) {
        // The hyperbola meets its neighbours, at about 0.593 tmax for x = 0.12 and 0.979 tmax for
        // x = 0.74.
        t = x / (0.892937 * x + 0.095155) * tmax;
      } else if (x <= 2.0) {
        t = (-0.115817 * x + 1.06463358) * tmax;
      } else {
        t = 0.833 * tmax;
      }
      return;
    case kLoadTransferCohesionless:
      if (api) {
        // Full shaft resistance at 0.1 in (0.00254 m) of movement.
        t = w <= 0.00254 ? tmax * 393.70078740157476 * w : tmax;
      } else if (x <= 0.908333) {
        // The quartic levels off at 0.978 tmax where the constant takes over; beyond that its
        // negative fourth-power term would drag t down.
        t = (4.15 * x - 7.36 * x * x + 6.34 * x * x * x - 2.16 * x * x * x * x) * tmax;
      } else {
        t = 0.978112 * tmax;
      }
      return;
    default:  // rock, either set
      // A hyperbola that starts with slope 86000 sqrt(strength) / diameter and approaches tmax
      // without reaching it.
      t = w / (w / tmax + 2.5 * diameter / (215000.0 * std::sqrt(strength)));
      return;
  }
}

void EvaluateToeLoadTransfer(int type, int curveSet, double diameter, double toeFactor,
                             double strength, double qmax, double wIn, double& q) {
  if (!HasCurve(type)) return;
  if (type == kLoadTransferNone) {
    q = 0.0;
    return;
  }
  const double w = std::fabs(wIn);
  const double r = w / diameter;
  const double x = 100.0 * w / diameter;
  // This set has one toe curve for all three remaining types, so strength and toeFactor play no
  // part in it.
  if (curveSet == kLoadTransferCurveSetApi) {
    // API RP 2A Q-z: q / Q = 0.25, 0.50, 0.75, 0.90, 1.00 at r = 0.002, 0.013,
    // 0.042, 0.073, 0.100.
    double ratio = 1.0;
    if (r <= 0.002) {
      ratio = 125.0 * r;
    } else if (r <= 0.013) {
      ratio = 22.72727272727273 * r + 0.20454545454545453;
    } else if (r <= 0.042) {
      ratio = 8.620689655172413 * r + 0.3879310344827586;
    } else if (r <= 0.073) {
      ratio = 4.838709677419355 * r + 0.5467741935483871;
    } else if (r <= 0.1) {
      ratio = 3.703703703703704 * r + 0.6296296296296297;
    }
    q = ratio * qmax;
    return;
  }
  switch (type) {
    case kLoadTransferCohesive:
      if (x <= 6.5) {
        q = (0.7843599915504456 * x - 0.26537 * x * x + 0.044944 * x * x * x -
             0.0037091 * x * x * x * x + 0.00011823 * x * x * x * x * x) *
            qmax;
      } else {
        q = 0.98 * qmax;
      }
      return;
    case kLoadTransferCohesionless: {
      // Holding x at 10 ends the quartic at 3.4861 - 4.5115 + 3.5584 - 1.079 = 1.454, so q can
      // exceed qmax for this type.
      const double xc = TakeSmaller(x, 10.0);
      q = (0.34861 * xc - 0.045115 * xc * xc + 0.0035584 * xc * xc * xc -
           0.0001079 * xc * xc * xc * xc) *
          qmax;
      return;
    }
    default:  // rock
      q = TakeSmaller(
          qmax, 860000.0 * w * std::sqrt(strength) * toeFactor / (2.858849314766712 * diameter));
      return;
  }
}

void EvaluateAxialLoadTransferSprings(const AxialLoadTransferInputs& in,
                                      AxialLoadTransferSprings& out) {
  const int n = in.ElementCount;
  const double d = in.Diameter;
  const double wt = 0.001 * d;
  const double h = 0.0001 * d;
  // Cleared first because nodes without a curve are skipped below and the toe part can return
  // early.
  for (int i = 0; i <= n; ++i) {
    out.ShaftTangent[At(i)] = 0.0;
    out.ShaftSecant[At(i)] = 0.0;
  }
  out.ToeTangent = 0.0;
  out.ToeSecant = 0.0;
  for (int i = 0; i <= n; ++i) {
    const std::size_t k = At(i);
    const int type = in.Type[k];
    if (!HasCurve(type) || type == kLoadTransferNone) continue;
    const double s = in.Strength[k];
    const double tmax = in.ShaftResistance[k];
    double tt = 0.0;
    EvaluateShaftLoadTransfer(type, in.CurveSet, d, s, tmax, wt, tt);
    const double w = std::fabs(in.Displacement[k]);
    // Up to wt both moduli are the chord slope at wt, which also avoids dividing by w = 0. API
    // clay gives 0.1875 tmax / (0.001 D) = 187.5 tmax / D.
    if (wt >= w) {
      out.ShaftTangent[k] = tt / wt;
      out.ShaftSecant[k] = tt / wt;
      continue;
    }
    double t[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    for (int j = 0; j < 5; ++j)
      EvaluateShaftLoadTransfer(type, in.CurveSet, d, s, tmax, w + (j * 0.0001) * d, t[j]);
    // 833.33 / D is 1 / (12 h) for the step h = 0.0001 D. The tangent is negative on a falling
    // branch: API clay at r = 0.015 gives -10 tmax / D, while the secant is still about 63.3 tmax
    // / D.
    out.ShaftTangent[k] = (-25.0 * t[0] + 48.0 * t[1] - 36.0 * t[2] + 16.0 * t[3] - 3.0 * t[4]) *
                          833.3333333333333 * (1.0 / d);
    out.ShaftSecant[k] = t[0] / w;
  }

  // Node n yields a shaft and a toe spring from the same type, strength and displacement; only the
  // resistance differs.
  const std::size_t toe = At(n);
  const int type = in.Type[toe];
  if (!HasCurve(type) || type == kLoadTransferNone) return;
  const double s = in.Strength[toe];
  double qt = 0.0;
  EvaluateToeLoadTransfer(type, in.CurveSet, d, in.ToeFactor, s, in.ToeResistance, wt, qt);
  const double w = std::fabs(in.Displacement[toe]);
  if (wt >= w) {
    out.ToeTangent = qt / wt;
    out.ToeSecant = qt / wt;
    return;
  }
  double q[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  for (int j = 0; j < 5; ++j)
    EvaluateToeLoadTransfer(type, in.CurveSet, d, in.ToeFactor, s, in.ToeResistance, w + j * h,
                            q[j]);
  out.ToeTangent =
      (-25.0 * q[0] + 48.0 * q[1] - 36.0 * q[2] + 16.0 * q[3] - 3.0 * q[4]) / (12.0 * h);
  out.ToeSecant = q[0] / w;
}

}  // namespace quelmar
