/*
 * Produces the deflections at which a p-y curve is tabulated. The model id selects a fixed list of
 * factors, and the list is multiplied by one length: the pile diameter, the reference deflection,
 * that deflection times a depth coefficient, or one metre. C-phi soil is the exception: its points
 * are assembled from several lists, because its reference deflection can fall in different ranges
 * of the curve. The lists are compile-time constants, so the caller's output table is the only
 * thing written.
 */
#include "pycurves/sample_deflections.h"

#include <array>

#include "pycurves/chart_tables.h"
#include "pycurves/py_types.h"

namespace quelmar {

namespace {

// The lists below are written out for 25 points. Raising the shared count would still compile, but
// the missing entries would become trailing zeros and the deflections would no longer be in
// ascending order.
constexpr int kPoints = kPyCurveOutputPoints;
using Factors = std::array<double, kPoints>;

// Each set is a list of factors multiplied once by its unit (D, yref, As ×
// yref, or 1 m).

// Null material: the 0.005 steps as the program has always stored them.
constexpr Factors NullMaterialFactors() {
  // Value-initialising f supplies the zero at index 0, which the loop skips.
  Factors f{};
  double v = 0.0;
  for (int k = 1; k < kPoints; ++k) {
    // The running sum carries its rounding along, so the last bits can differ from k × 0.005.
    // Replacing it by a product would alter the stored deflections slightly.
    v = v + 0.005000000000000001;
    f[static_cast<std::size_t>(k)] = v;
  }
  return f;
}
constexpr Factors kNullMaterial = NullMaterialFactors();

constexpr Factors kLinearToPu = {0.0,   0.005, 0.01,  0.015, 0.02,  0.025, 0.03,  0.035, 0.04,
                                 0.045, 0.05,  0.055, 0.06,  0.065, 0.07,  0.075, 0.08,  0.085,
                                 0.09,  0.095, 0.1,   0.105, 0.11,  0.115, 0.12};

constexpr Factors kCalcareousRock = {
    0.0,   0.0025, 0.0075, 0.015, 0.02,  0.025, 0.03,  0.035, 0.04,  0.045, 0.05,  0.055, 0.06,
    0.065, 0.07,   0.075,  0.08,  0.085, 0.09,  0.095, 0.1,   0.105, 0.11,  0.115, 0.12};

// Ends at 0.0027 D, just 2.7 mm for a 1 m pile, where the calcareous list reaches 120 mm.
constexpr Factors kStrongRock = {0.0,    0.00025, 0.0005, 0.0006, 0.0007, 0.0008, 0.0009,
                                 0.001,  0.0011,  0.0012, 0.0013, 0.0014, 0.0015, 0.0016,
                                 0.0017, 0.0018,  0.0019, 0.002,  0.0021, 0.0022, 0.0023,
                                 0.0024, 0.0025,  0.0026, 0.0027};

constexpr Factors kMassiveRock = {0.0,    0.00025, 0.0005, 0.001,  0.002,  0.0025, 0.003,
                                  0.0035, 0.004,   0.0045, 0.005,  0.0055, 0.006,  0.0065,
                                  0.007,  0.0075,  0.008,  0.0085, 0.009,  0.0095, 0.01,
                                  0.015,  0.02,    0.03,   0.05};

// Nearly even steps of about 0.0026 lead from 0.001 to 0.0375, followed by steps of 0.002.
constexpr Factors kPiedmont = {0.0,     0.001,   0.00361, 0.00621, 0.00882, 0.01143, 0.01404,
                               0.01664, 0.01925, 0.02186, 0.02446, 0.02707, 0.02968, 0.03229,
                               0.03489, 0.0375,  0.04,    0.042,   0.044,   0.046,   0.048,
                               0.05,    0.052,   0.054,   0.056};

// Steps of D/600 up to D/60, then D/480, rounded to four decimals. Doubling each entry gives the
// metre list for wide piles, so the two join without a jump at D = 2 m.
constexpr Factors kTanhSand = {0.0,    0.0017, 0.0033, 0.005,  0.0067, 0.0083, 0.01,
                               0.0117, 0.0133, 0.015,  0.0167, 0.0188, 0.0208, 0.0229,
                               0.025,  0.0271, 0.0292, 0.0313, 0.0333, 0.0354, 0.0375,
                               0.0396, 0.0417, 0.0438, 0.0458};

// Same entries as the list above up to D/60, then widening steps through 0.0375 out to 0.163.
constexpr Factors kReeseSand = {0.0,    0.0017, 0.0033, 0.005, 0.0067, 0.0083, 0.01, 0.0117, 0.0133,
                                0.015,  0.0167, 0.02,   0.025, 0.03,   0.0375, 0.05, 0.0625, 0.075,
                                0.0875, 0.1,    0.113,  0.125, 0.138,  0.15,   0.163};

// Sands under a pile wider than 2 m: fixed deflections in metres.
constexpr Factors kWideSandMetres = {0.0,    0.0034, 0.0066, 0.01,   0.0134, 0.0166, 0.02,
                                     0.0234, 0.0266, 0.03,   0.0334, 0.0376, 0.0416, 0.0458,
                                     0.05,   0.0542, 0.0584, 0.0626, 0.0666, 0.0708, 0.075,
                                     0.0792, 0.0834, 0.0876, 0.0916};

// Metres, so the pile diameter has no effect on these points.
constexpr Factors kLoessMetres = {0.0,     0.00074295, 0.00149, 0.00223, 0.00297, 0.00446, 0.00594,
                                  0.00892, 0.01189,    0.01783, 0.02377, 0.03566, 0.04755, 0.06835,
                                  0.08915, 0.11887,    0.14859, 0.16,    0.18,    0.2,     0.22,
                                  0.24,    0.26,       0.28,    0.3};

// Nothing lies between 3 and 8, so joining the points gives a straight segment there; the Matlock
// list steps through 4, 5, 6 and 7 instead.
constexpr Factors kApiClayStatic = {0.0, 0.008, 0.25, 0.5,  0.75, 1.0, 1.25, 1.5, 1.75,
                                    2.0, 2.25,  2.5,  2.75, 3.0,  8.0, 8.2,  8.4, 8.6,
                                    8.8, 9.0,   9.2,  9.4,  9.6,  9.8, 10.0};

// Contains 3 and 15, the two bends of the well-known cyclic soft clay curve.
constexpr Factors kSoftClayCyclic = {0.0,  0.008, 0.25, 0.5,  0.75, 1.0,  1.25, 1.5, 1.75,
                                     2.0,  2.25,  2.5,  2.75, 3.0,  5.0,  7.0,  9.0, 11.0,
                                     13.0, 15.0,  17.0, 19.0, 21.0, 23.0, 25.0};

constexpr Factors kMatlockStatic = {0.0, 0.008, 0.25, 0.5,  0.75, 1.0, 1.25, 1.5, 1.75,
                                    2.0, 2.25,  2.5,  2.75, 3.0,  4.0, 5.0,  6.0, 7.0,
                                    8.0, 9.0,   9.2,  9.4,  9.6,  9.8, 10.0};

// The points crowd towards zero because a fourth-root curve is steepest there; the one at 16 is
// where such a curve, starting from half the resistance at 1, reaches the full value.
constexpr Factors kStiffClayWithoutWater = {
    0.0, 0.00016, 0.0008, 0.0016, 0.008, 0.016, 0.08, 0.16, 0.4,  0.8,  1.2,  1.6, 4.0,
    8.0, 16.0,    16.4,   16.8,   17.2,  17.6,  18.0, 18.4, 18.8, 19.2, 19.6, 20.0};

// Multiples of 1/15 rounded to two decimals, so the fifteenth step falls exactly on yref.
constexpr Factors kLiquefiedSand = {0.0, 0.07, 0.13, 0.2, 0.27, 0.33, 0.4, 0.47, 0.53,
                                    0.6, 0.67, 0.73, 0.8, 0.87, 0.93, 1.0, 1.07, 1.13,
                                    1.2, 1.27, 1.33, 1.4, 1.47, 1.53, 1.6};

// If yref is the Yref set by ComputePuWeakRock, the factor 1.0 puts a point exactly on yA, where
// the initial line ends.
constexpr Factors kWeakRock = {0.0,  0.02, 0.2,  1.0,  2.0,  3.0,  4.8,  5.6,  6.4,
                               7.2,  8.0,  8.8,  9.6,  10.4, 11.2, 12.0, 12.8, 13.6,
                               14.4, 15.2, 16.0, 16.8, 17.6, 18.4, 19.2};

constexpr Factors kStiffClayWithWaterStatic = {0.0,  0.5,  1.0,  1.5,  2.0,  2.5,  3.0,  3.5,  4.0,
                                               4.5,  5.0,  5.5,  6.0,  10.0, 14.0, 18.0, 19.0, 20.0,
                                               21.0, 22.0, 23.0, 24.0, 25.0, 26.0, 27.0};

// The cyclic set is in units of yp = 4.1 As y50; the products are stored.
constexpr Factors kStiffClayWithWaterCyclic = {
    0.0,        4.1 * 0.05, 4.1 * 0.10, 4.1 * 0.15, 4.1 * 0.20, 4.1 * 0.25, 4.1 * 0.30,
    4.1 * 0.35, 4.1 * 0.40, 4.1 * 0.45, 4.1 * 0.48, 4.1 * 0.51, 4.1 * 0.54, 4.1 * 0.57,
    4.1 * 0.6,  4.1 * 0.8,  4.1 * 1.0,  4.1 * 1.2,  4.1 * 1.4,  4.1 * 1.6,  4.1 * 1.8,
    4.1 * 2.0,  4.1 * 2.2,  4.1 * 2.4,  4.1 * 2.6};

constexpr Factors kWeakCarbonateRock = {0.0,  0.5,  1.0,  1.5,  2.0,  2.5,  3.0,  3.5,  4.0,
                                        4.5,  5.0,  5.5,  6.0,  6.6,  10.0, 14.0, 18.0, 20.0,
                                        21.0, 22.0, 23.0, 24.0, 25.0, 26.0, 27.0};

// C-phi soil: the parabola's range up to 0.015 D and the deflections beyond
// yu, in units of D.
constexpr std::array<double, 10> kCphiParabola = {0.0,    0.0017, 0.0033, 0.005,  0.0067,
                                                  0.0083, 0.01,   0.0117, 0.0133, 0.015};
// The entry at index 9 is 0.0375, which equals yu / D. CphiSoilPoints relies on this position when
// it starts at index 10 to continue past yu.
constexpr std::array<double, 14> kCphiBeyondYm = {0.0188, 0.0208, 0.0229, 0.025,  0.0271,
                                                  0.0292, 0.0313, 0.0333, 0.0354, 0.0375,
                                                  0.0396, 0.0417, 0.0438, 0.0458};
// Eight interior points that cut the stretch from yref to yu into nine equal parts.
constexpr std::array<double, 8> kNinths = {
    0.1111111111111111, 0.2222222222222222, 0.3333333333333333, 0.4444444444444444,
    0.5555555555555556, 0.6666666666666666, 0.7777777777777777, 0.8888888888888888};
// Offsets added to yref; the leading 0 places a point on yref itself.
constexpr std::array<double, 24> kCphiBeyondYu = {
    0.0,   0.0015, 0.003, 0.0045, 0.006, 0.0075, 0.009, 0.0105, 0.012, 0.0135, 0.015, 0.0165,
    0.018, 0.0195, 0.021, 0.0225, 0.024, 0.0255, 0.027, 0.0285, 0.03,  0.0315, 0.033, 0.0345};

void Scale(const Factors& factors, double unit, PyCurveDeflections& y) {
  // The table counts from 1 and the array from 0. A unit that is not negative keeps the ascending
  // order of the factors.
  for (int i = 1; i <= kPoints; ++i) y(i) = factors[static_cast<std::size_t>(i - 1)] * unit;
}

// Each path has to put exactly 25 values: 1 + 24 when yref lies beyond yu, 10 + 1 + 14 when it is
// at or below ym, and 10 + 1 + 1 + 8 + 1 + 4 in between. Changing the length of one list therefore
// means rebalancing the paths that use it.
void CphiSoilPoints(double yref, double D, PyCurveDeflections& y) {
  const double ym = 0.016666666666666666 * D;
  const double yu = 0.0375 * D;
  int i = 0;
  // Increments before writing, so the first value lands in y(1).
  auto put = [&](double v) { y(++i) = v; };
  if (yref > yu) {
    put(0.0);
    for (double f : kCphiBeyondYu) put(yref + f * D);
    return;
  }
  for (double f : kCphiParabola) put(f * D);
  put(ym);
  // yref gets no point of its own here. With D = 1 m, ym is about 0.0167 m and yu 0.0375 m, so a
  // yref of 0.01 takes this path and 0.02 goes on to the ninths.
  if (yref <= ym) {
    for (double f : kCphiBeyondYm) put(f * D);
    return;
  }
  put(yref);
  for (double f : kNinths) put(yref + f * (yu - yref));
  put(yu);
  for (std::size_t k = 10; k < kCphiBeyondYm.size(); ++k) put(kCphiBeyondYm[k] * D);
}

}  // namespace

void ComputePyCurveYPoints(int pyModelId, double yref, int loadCycleNumber, double D, double zA,
                           PyCurveDeflections& y) {
  // Must come before the switch: an unknown id falls through to default and returns these zeros.
  y.Fill(0.0);
  const bool isStatic = EffectiveLoadCycleNumber(loadCycleNumber) == 1;
  switch (pyModelId) {
    case 1: Scale(kNullMaterial, D, y); break;
    case 7:
    case 11:
    case 12:
    case 13:
    case 21:
    case 22:
    case 24:
    case 25:
    case 26:
    case 29: Scale(kLinearToPu, D, y); break;
    case 17:
    case 19: Scale(kCalcareousRock, D, y); break;
    case 15: Scale(kStrongRock, D, y); break;
    case 16: Scale(kMassiveRock, D, y); break;
    case 31: Scale(kPiedmont, D, y); break;
    case 8:
    case 27:
    case 28:
    case 30:
      // The limit is inclusive: at exactly 2 m the list is still scaled by D, ending at 0.0916 m,
      // and wider piles keep those deflections.
      if (D <= 2.0) {
        Scale(kTanhSand, D, y);
      } else {
        Scale(kWideSandMetres, 1.0, y);
      }
      break;
    case 9:
      // Here the range does change at the limit: a 2 m pile is sampled to 0.326 m, a wider one to
      // 0.0916 m.
      if (D <= 2.0) {
        Scale(kReeseSand, D, y);
      } else {
        Scale(kWideSandMetres, 1.0, y);
      }
      break;
    case 32: Scale(kLoessMetres, 1.0, y); break;
    case 2:
    case 23: Scale(isStatic ? kApiClayStatic : kSoftClayCyclic, yref, y); break;
    case 3: Scale(isStatic ? kMatlockStatic : kSoftClayCyclic, yref, y); break;
    case 4:
    case 5: Scale(kStiffClayWithoutWater, yref, y); break;
    case 10:
    case 33: Scale(kLiquefiedSand, yref, y); break;
    case 14: Scale(kWeakRock, yref, y); break;
    case 6: {
      // Both sets are read against the static coefficient As.
      double As = 0.0;
      InterpolateAsAcCoefficient(D, zA, 1, As);
      Scale(isStatic ? kStiffClayWithWaterStatic : kStiffClayWithWaterCyclic, As * yref, y);
      break;
    }
    case 18: {
      double A = 0.0;
      // Unlike model 6, the coefficient follows the loading while the factor list stays the same.
      InterpolateAsAcCoefficient(D, zA, isStatic ? 1 : 2, A);
      Scale(kWeakCarbonateRock, A * yref, y);
      break;
    }
    case 20: CphiSoilPoints(yref, D, y); break;
    default: break;
  }
}

}  // namespace quelmar
