#include "pycurves/equivalent_depth.h"

#include "pycurves/pu_trace.h"

#include <cmath>
#include <limits>
#include <map>

#include "kit/base/min_max.h"
#include "model/unit_table.h"
#include "pycurves/py_types.h"
#include "pycurves/ultimate_resistance.h"

namespace quelmar {

namespace {

constexpr double kWaterUnitWeight = 10.0;  // kN/m³
constexpr double kTolerance = 1e-5;        // kN
constexpr int kMaxNewtonSteps = 100;
// The trapezoid count is bounded so that absurd thicknesses cannot stall the
// program (about 50 km of soil at the normal step).
constexpr double kMaxTrapezoids = 1.0e6;

bool IsCorrectedModel(int m) {
  switch (m) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 23:
    case 27:
    case 28:
    case 30: return true;
    default: return false;
  }
}

bool IsNonReferenceModel(int m) {
  return m == 7 || (m >= 10 && m <= 19) || m == 21 || m == 22 || m == 29 || m == 31 || m == 32 ||
         m == 33;
}

bool IsReferenceModel(int m) {
  return IsCorrectedModel(m) || m == 20 || m == 24 || m == 25 || m == 26;
}

enum class Direction { Positive, Negative };

double CumulativeOf(const DirectionalResistance& r, Direction d) {
  return d == Direction::Positive ? r.Positive : r.Negative;
}

// The cumulative resistances of one layer's soil, each depth integrated
// once: an integration gives both directions, and where the soil resists
// alike both ways the two solutions visit the same depths.
class CumulativeResistance {
 public:
  explicit CumulativeResistance(const LayerSoilColumn& soil) : soil_(soil) {}
  const DirectionalResistance& At(double x) {
    auto [it, added] = known_.try_emplace(x);
    if (added) it->second = IntegrateUltimateResistance(soil_, x);
    return it->second;
  }

 private:
  const LayerSoilColumn& soil_;
  std::map<double, DirectionalResistance> known_;
};

// Newton solution of F(x) = target from the layer's real top depth, F being
// the cumulative resistance of the layer's soil in one direction. The root is
// kept bracketed: a step that is not finite (a flat soil gives a zero slope)
// or leaves the bracket is replaced by a bisection, or, while no depth with
// F above the target is known, by a wider try, up to kMaxEquivalentDepth.
double SolveEquivalentDepth(CumulativeResistance& cumulative, Direction direction, double target,
                            double realTop) {
  auto F = [&](double x) { return CumulativeOf(cumulative.At(x), direction); };
  double x = realTop;
  double fx = F(x);
  double r = target - fx;
  if (std::fabs(r) < kTolerance) return x;
  if (!std::isfinite(r)) return realTop;

  double lo = 0.0;
  double hi = std::numeric_limits<double>::infinity();
  auto narrow = [&](double at, double residual) {
    if (residual > 0.0) {
      lo = TakeLarger(lo, at);
    } else {
      hi = TakeSmaller(hi, at);
    }
  };
  narrow(x, r);

  bool slopeUsable = true;
  for (int step = 1; step <= kMaxNewtonSteps; ++step) {
    double next = std::numeric_limits<double>::quiet_NaN();
    // While widening over flat soil the slope is not worth its five sums.
    if (slopeUsable || std::isfinite(hi)) {
      const double f0 = fx;
      const double f1 = F(x + 0.05);
      const double f2 = F(x + 0.1);
      const double f3 = F(x + 0.15000000000000002);
      const double f4 = F(x + 0.2);
      const double s =
          (-25.0 * f0 + 48.0 * f1 - 36.0 * f2 + 16.0 * f3 - 3.0 * f4) * 1.6666666666666665;
      next = x + r / s;
    }
    slopeUsable = next > lo && next < hi;
    if (!slopeUsable) {
      if (std::isfinite(hi)) {
        next = 0.5 * (lo + hi);
      } else {
        if (lo >= kMaxEquivalentDepth) return kMaxEquivalentDepth;
        next = TakeLarger(2.0 * lo, lo + 1.0);
      }
    }
    x = TakeSmaller(next, kMaxEquivalentDepth);
    fx = F(x);
    r = target - fx;
    if (std::fabs(r) < kTolerance) return x;
    if (!std::isfinite(r)) return realTop;
    narrow(x, r);
  }
  return x;
}

// `result` is only working space, reset by the computation; an integration
// passes the same one for all its depths instead of making one per depth.
DirectionalResistance LayerPuAtDepth(const LayerSoilColumn& soil, double gammaAvg, double z,
                                     const UnitTable& units, UltimateResistanceResult& result) {
  const PyMaterialParameters& s = soil.Parameters;
  const int model = PyModelIdOf(s);
  const double cz = s[1] + s[6] * z;
  const double cm = (cz + s[1]) / 2.0;
  double in1 = 0.0;
  double in2 = 0.0;
  double in3 = 0.0;
  double in4 = 0.0;
  // Stiff clay with free water: its second pair is the residual its curve
  // falls to beyond the peak, not what the soil carries at its ultimate
  // state, so its first pair is integrated. It is the only model reaching
  // the integration whose second pair is such a residual: weak carbonate
  // rock, the other, never serves as a reference and is not integrated.
  bool firstPair = false;
  switch (model) {
    case 2:
    case 3:
    case 23:
      in1 = cz;
      in2 = s[2];
      in3 = s[3];
      break;
    case 4:
    case 5:
      in1 = cm;
      in2 = cz;
      in3 = s[2];
      in4 = s[3];
      break;
    case 6:
      in1 = cm;
      in2 = s[2];
      in3 = cz;
      firstPair = true;
      break;
    case 8:
    case 9:
    case 27:
    case 28:
    case 30: in1 = s[1]; break;
    case 20:
      in1 = s[1];
      in2 = s[2];
      in3 = s[3];
      break;
    case 24: in1 = cz; break;
    case 25:
      in1 = s[1];
      in2 = s[2];
      break;
    case 26:
      in1 = cz;
      in2 = s[2];
      break;
    default: return {};
  }
  ComputeUltimateResistance(soil.D, gammaAvg, in1, in2, in3, in4, model, soil.Surcharge,
                            soil.LoadCycleNumber, soil.GroundSlope, soil.PileBatter, z, result,
                            units);
  if (firstPair) return {result.PuMinus, result.PuPlus};
  return {result.SMinus, result.SPlus};
}

}  // namespace

DirectionalResistance ComputeLayerPuAtDepth(const LayerSoilColumn& soil, double gammaAvg,
                                            double z) {
  // The traces of these evaluations are never shown.
  UltimateResistanceResult result;
  return LayerPuAtDepth(soil, gammaAvg, z, NoTraceUnits(), result);
}

DirectionalResistance IntegrateUltimateResistance(const LayerSoilColumn& soil, double x,
                                                  const UnitTable& traceUnits) {
  DirectionalResistance sum;
  if (PyModelIdOf(soil.Parameters) == 1) return sum;
  int n = 1;
  if (x > 0.05) n = static_cast<int>(TakeSmaller(20.0 * x, kMaxTrapezoids));
  const double g = soil.Parameters[kParamUnitWeight];
  const double w = soil.WaterDepth;
  UltimateResistanceResult work;
  auto at = [&](double z) {
    const double gamma = (z <= w) ? g : ((w - z) * kWaterUnitWeight + g * z) / z;
    return LayerPuAtDepth(soil, gamma, z, traceUnits, work);
  };
  DirectionalResistance previous = at(0.0);
  for (int j = 1; j <= n; ++j) {
    const DirectionalResistance current = at(j * x / n);
    sum.Negative += (previous.Negative + current.Negative) * 0.5 * x / n;
    sum.Positive += (previous.Positive + current.Positive) * 0.5 * x / n;
    previous = current;
  }
  return sum;
}

void ComputeEquivalentLayerDepths(const PySoilProfile& layers, double D, double pileBatter,
                                  double groundSlope, int loadCycleNumber, double waterTableDepth,
                                  int layeringCorrection, EquivalentDepthTable& result,
                                  EventPoller* poller) {
  const int n = layers.LayerCount;
  if (n <= 0) return;
  for (int i = 1; i <= n; ++i) result(i) = EquivalentDepthEntry{};
  const int option = layeringCorrection;
  const bool cumulative = option == 1 || option == 2;

  // Cumulative resistances of each layer's own soil at its equivalent bottom.
  Table1<DirectionalResistance, kMaxLayers> atBottom;
  double M = 0.0;  // real depth of the layer top
  for (int i = 1; i <= n; ++i) {
    const int R = PyModelIdOf(layers.Parameters(i));
    const double t = layers.Thickness(i);
    if (i >= 2) M += layers.Thickness(i - 1);

    LayerSoilColumn soil;
    soil.Parameters = layers.Parameters(i);
    soil.Surcharge = layers.Surcharge(i);
    soil.WaterDepth = TakeLarger(waterTableDepth - M, 0.0);
    soil.D = D;
    soil.PileBatter = pileBatter;
    soil.GroundSlope = groundSlope;
    soil.LoadCycleNumber = EffectiveLoadCycleNumber(loadCycleNumber);

    EquivalentDepthEntry& e = result(i);
    auto setBoth = [&](double depth, int flag) {
      e.PositiveDepth = depth;
      e.NegativeDepth = depth;
      e.CorrectionFlag = flag;
    };
    // The rule of a layer below another of a different type.
    auto applyRule = [&](int Q) {
      if (!IsCorrectedModel(R)) {
        setBoth(Q == 1 ? 0.0 : M, 2);
      } else if (IsNonReferenceModel(Q)) {
        setBoth(M, 2);
      } else if (Q == 0 || Q == 1) {
        setBoth(0.0, 2);
      } else if (IsReferenceModel(Q)) {
        CumulativeResistance cumulative(soil);
        e.PositiveDepth =
            SolveEquivalentDepth(cumulative, Direction::Positive, atBottom(i - 1).Positive, M);
        e.NegativeDepth =
            SolveEquivalentDepth(cumulative, Direction::Negative, atBottom(i - 1).Negative, M);
        e.CorrectionFlag = 1;
      } else {
        // A model above that no rule names gives nothing to refer to.
        setBoth(M, 2);
      }
    };

    if (i == 1) {
      if (cumulative) e.CorrectionFlag = 2;
    } else {
      const int Q = PyModelIdOf(layers.Parameters(i - 1));
      if (option == 1) {
        applyRule(Q);
      } else if (option == 2) {
        if (R == Q) {
          if (R == 1) {
            setBoth(0.0, 2);
          } else {
            e.PositiveDepth = result(i - 1).PositiveDepth + layers.Thickness(i - 1);
            e.NegativeDepth = result(i - 1).NegativeDepth + layers.Thickness(i - 1);
            e.CorrectionFlag = 2;
          }
        } else {
          applyRule(Q);
        }
      } else if (option == 3) {
        setBoth(Q == 1 ? 0.0 : M, 2);
      }
    }

    if (cumulative && IsReferenceModel(R)) {
      const DirectionalResistance positive = IntegrateUltimateResistance(soil, e.PositiveDepth + t);
      if (e.NegativeDepth == e.PositiveDepth) {
        atBottom(i) = positive;
      } else {
        atBottom(i).Positive = positive.Positive;
        atBottom(i).Negative = IntegrateUltimateResistance(soil, e.NegativeDepth + t).Negative;
      }
    }
    PollEvents(poller);
  }
}

}  // namespace quelmar
