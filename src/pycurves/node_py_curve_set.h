#pragma once
// Records that carry the p-y data of a soil profile and of one pile node from
// the node set-up to the curve evaluation, the solver and the p-y tools.
// SI units throughout: m, kN, kPa, kN/m³.
#include "kit/base/fixed_text.h"
#include "kit/base/table.h"
#include "model/model_store.h"
#include "pycurves/py_types.h"

namespace quelmar {

// User-defined p-y points (at most 10). Entries beyond the count are 0 in a
// node's set; a layer keeps them as its material set stores them.
struct UserPyPoints {
  int Count = 0;
  Table1<double, kMaxUserPyPoints> Deflection;  // y/D for a layer, m for a node
  Table1<double, kMaxUserPyPoints> Resistance;  // p/Pu for a layer, kN/m for a node
};

// The user p-y curve of a layer's material set: the normalised points and
// the Pu that scales them, at the layer top and its change per metre.
struct LayerUserPyCurve {
  UserPyPoints Points;
  double PuTop = 0.0;   // kN/m
  double PuRate = 0.0;  // kN/m per m
};

using LayerUserPyCurveTable = Table1<LayerUserPyCurve, kMaxLayers>;

// The soil layers of a profile, top down, as the p-y computations read them.
// Depths are measured from the top of layer 1.
struct PySoilProfile {
  int LayerCount = 0;
  Table1<PyMaterialParameters, kMaxLayers> Parameters;
  Table1<double, kMaxLayers> Thickness;  // m
  Table1<double, kMaxLayers> Surcharge;  // kPa at the layer top
};

// The p-y data of one node for one direction of movement: everything that
// fixes the node's curve. The runs keep one per node and direction.
struct NodePyCurveSet {
  double CalculationDepth = 0.0;      // m, never negative
  double AverageUnitWeight = 0.0;     // average effective unit weight above, kN/m³
  PyMaterialParameters Parameters{};  // the layer's eight values as they hold at the node
  double UltimateResistance = 0.0;    // Pu of the direction, kN/m
  double SecondResistance = 0.0;      // S of the direction, kN/m
  double ReferenceDeflection = 0.0;   // yref, m
  UserPyPoints UserPoints;            // scaled to the node for the user-curve model
};

// The two texts that explain a node's set-up to the p-y tools.
using NodeDepthTrace = FixedText<1024>;

struct NodeSetUpTexts {
  PyCalculationTrace UltimateResistanceTrace;
  NodeDepthTrace DepthTrace;
};

}  // namespace quelmar
