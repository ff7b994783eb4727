#pragma once
// Vertical stresses of the soil column at one depth, for the p-y set-up, the
// solver set-up and the runs. Water weighs 10 kN/m³; a null layer (PyModelId
// 1) carries no soil weight and counts as water below the water table.
#include "pycurves/node_py_curve_set.h"

namespace quelmar {

struct VerticalStresses {
  double Total = 0.0;              // σv, kPa
  double Effective = 0.0;          // σ'v = σv - u, not below 0, kPa
  double PorePressure = 0.0;       // u, kPa
  double AverageUnitWeight = 0.0;  // γ'avg above the depth, kN/m³
  double NullThickness = 0.0;      // S0, total thickness of the null layers, m
};

// Layer holding depth z (measured from the top of layer 1): the first layer
// with top <= z < bottom, so a node on a boundary belongs to the lower layer
// (FindLayerHoldingDepth, with the mesh's boundary tolerance).
// A depth at or below the last bottom, or not a number, gives the last layer;
// a depth above the top of layer 1 gives layer 1. 0 when there are no layers.
int FindPyLayerAtDepth(double z, const PySoilProfile& layers);

// Stresses at depth z, with the layers' surcharges added at their tops.
VerticalStresses ComputeVerticalStresses(double z, const PySoilProfile& layers,
                                         double waterTableDepth);

// The average effective unit weight above depth z from the soil weight alone,
// as the stresses above give it with every surcharge taken as 0.
double ComputeAverageEffectiveUnitWeight(double z, const PySoilProfile& layers,
                                         double waterTableDepth);

}  // namespace quelmar
