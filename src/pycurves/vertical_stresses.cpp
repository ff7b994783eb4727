/*
 * Walks down the layers to the one holding the depth, adding up soil weight, water in null layers
 * and surcharges, and derives the stresses and the average unit weight from the sum. Both public
 * calculations run this same walk; a flag turns the surcharges to 0 for the unit weight alone.
 * Layers count from 1, and an empty column returns before any layer is read.
 */
#include "pycurves/vertical_stresses.h"

#include <cmath>

#include "kit/base/min_max.h"
#include "model/boundary_lookup.h"

namespace quelmar {

namespace {

constexpr double kWaterUnitWeight = 10.0;  // kN/m³
constexpr int kNullModel = 1;

bool IsNullLayer(const PySoilProfile& layers, int k) {
  return PyModelIdOf(layers.Parameters(k)) == kNullModel;
}

VerticalStresses StressesAtDepth(double z, const PySoilProfile& layers, double waterTableDepth,
                                 bool withSurcharges);

}  // namespace

int FindPyLayerAtDepth(double z, const PySoilProfile& layers) {
  const int n = layers.LayerCount;
  if (n <= 0) return 0;
  const int k = FindLayerHoldingDepth(
      n, [&](int l) { return layers.Thickness(l); }, z);
  if (k != 0) return k;
  // Callers pass depths from 0 down; a depth above the top of layer 1 takes
  // that layer rather than the deepest one.
  if (z < 0.0) return 1;
  // A depth that is not a number fails the comparison above and also ends here.
  return n;
}

VerticalStresses ComputeVerticalStresses(double z, const PySoilProfile& layers,
                                         double waterTableDepth) {
  return StressesAtDepth(z, layers, waterTableDepth, true);
}

double ComputeAverageEffectiveUnitWeight(double z, const PySoilProfile& layers,
                                         double waterTableDepth) {
  return StressesAtDepth(z, layers, waterTableDepth, false).AverageUnitWeight;
}

namespace {

VerticalStresses StressesAtDepth(double z, const PySoilProfile& layers, double waterTableDepth,
                                 bool withSurcharges) {
  auto q = [&](int k) { return withSurcharges ? layers.Surcharge(k) : 0.0; };
  VerticalStresses out;
  const int n = layers.LayerCount;
  const double wt = waterTableDepth;

  out.PorePressure = (z > wt) ? kWaterUnitWeight * (z - wt) : 0.0;

  double nullThickness = 0.0;
  for (int k = 1; k <= n; ++k) {
    if (IsNullLayer(layers, k)) nullThickness += layers.Thickness(k);
  }
  // The sum covers the whole column, not just the layers above z.
  out.NullThickness = nullThickness;
  if (n <= 0) return out;

  const int L = FindPyLayerAtDepth(z, layers);

  // Stresses at the tops and bottoms of the layers down to layer L. A null
  // layer adds water once the water table lies above the bottom of the null
  // layers so far; layer 1 adds only its submerged part.
  const double bottom1 = layers.Thickness(1);
  double sigmaTop = q(1);
  double sigmaBottom;
  if (!IsNullLayer(layers, 1)) {
    sigmaBottom = layers.Parameters(1)[kParamUnitWeight] * layers.Thickness(1) + q(1);
  } else if (bottom1 > wt) {
    sigmaBottom = kWaterUnitWeight * (bottom1 - wt) + q(1);
  } else {
    sigmaBottom = q(1);
  }
  double nullSoFar = IsNullLayer(layers, 1) ? layers.Thickness(1) : 0.0;
  double top = 0.0;
  for (int k = 2; k <= L; ++k) {
    top += layers.Thickness(k - 1);
    // Surcharges accumulate downwards, since sigmaBottom already holds those above. With 2 m at 18
    // kN/m³, q(1) = 10 and q(2) = 5, layer 2 starts at 46 + 5 = 51 kPa.
    sigmaTop = q(k) + sigmaBottom;
    if (!IsNullLayer(layers, k)) {
      sigmaBottom = sigmaTop + layers.Parameters(k)[kParamUnitWeight] * layers.Thickness(k);
    } else {
      nullSoFar += layers.Thickness(k);
      sigmaBottom = (wt < nullSoFar) ? sigmaTop + kWaterUnitWeight * layers.Thickness(k) : sigmaTop;
    }
  }

  const bool nullL = IsNullLayer(layers, L);
  if (!nullL) {
    out.Total = sigmaTop + layers.Parameters(L)[kParamUnitWeight] * (z - top);
  } else {
    // Taking the pore pressure as the total makes the effective stress 0 in a null layer under
    // water.
    out.Total = (bottom1 >= wt) ? out.PorePressure : sigmaTop;
  }
  out.Effective = TakeLarger(out.Total - out.PorePressure, 0.0);

  const double gammaL = nullL ? 0.0 : layers.Parameters(L)[kParamUnitWeight];
  // The order of these tests matters: they catch a depth within the null thickness, a depth of
  // zero and a vanishing soil height before the division. At z = 0 there is no height to average
  // over, so the layer's own weight is used, less water when the water table is at the top.
  if (nullL && nullThickness >= z) {
    out.AverageUnitWeight = 0.0;
  } else if (z <= 1e-8) {
    out.AverageUnitWeight = (wt <= 1e-8) ? gammaL - kWaterUnitWeight : gammaL;
  } else if (std::fabs(z - nullThickness) <= 1e-8) {
    out.AverageUnitWeight = 0.0;
  } else {
    // An effective stress of 24 kPa at z = 5 m with 2 m of null layers gives 24 / 3 = 8 kN/m³.
    out.AverageUnitWeight = out.Effective / (z - nullThickness);
  }
  return out;
}

}  // namespace

}  // namespace quelmar
