#pragma once
// The p-y set-up of one pile node for one direction of movement: the layer
// that holds the node, its calculation depth, the average effective unit
// weight above it, the layer's model values at the node, the ultimate
// resistances of the model and the user p-y points, with the two texts that
// explain them.
#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"

namespace quelmar {

struct UnitTable;

// z: node depth below the top of layer 1 (m). equivalentDepths: the layer-top
// equivalent depths and correction flags of ComputeEquivalentLayerDepths; the
// depth of the direction of this call is read. layers: the soil profile
// (parameters, thicknesses, surcharges). D: pile diameter at the node (m).
// Batter and slope in degrees. loadCycleNumber: 1 static. userCurves: each
// layer's user p-y curve as its material set stores it. soilDataSource: 1
// takes the cone resistance of the cone models from the layer parameters,
// any other value from qcMPa, the CPT cone resistance at the node (MPa).
// direction: below 0 negative movement, otherwise positive. The texts are
// written in the display units of `units` when `texts` is given.
void SetUpNodePyCurve(double z, const EquivalentDepthTable& equivalentDepths,
                      const PySoilProfile& layers, double D, double pileBatter, double groundSlope,
                      int loadCycleNumber, double waterTableDepth,
                      const LayerUserPyCurveTable& userCurves, int soilDataSource, double direction,
                      double qcMPa, const UnitTable& units, NodePyCurveSet& set,
                      NodeSetUpTexts* texts = nullptr);

}  // namespace quelmar
