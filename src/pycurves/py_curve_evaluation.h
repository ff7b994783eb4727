#pragma once
// The soil resistance p (kN/m) of one pile node at one lateral deflection,
// for the node's p-y model: the innermost operation of the load-step
// iteration. Pure: no state, no allocation, no message.
#include <span>

#include "pycurves/node_py_curve_set.h"

namespace quelmar {

// The first and the second resistance of both directions of movement
// (kN/m). The solver hands the values of the node's direction set twice.
struct PyDirectionResistances {
  double PuPositive = 0.0;
  double PuNegative = 0.0;
  double SPositive = 0.0;
  double SNegative = 0.0;
};

// p = curve(|deflection|) × multiplier, with the resistances of the
// direction of the deflection's sign (0 counts as positive). The model is
// slot 5 of `nodeParameters`; p is 0 for the null material and any id
// outside 2..33. A load cycle number below 2 selects the static curves (below
// 1 reads as 1). p is a magnitude: the caller gives it the sign that opposes
// the deflection.
double EvaluatePyCurve(int loadCycleNumber, double D, double z,
                       const PyMaterialParameters& nodeParameters, double EI, double gammaAvg,
                       const PyDirectionResistances& resistances, const UserPyPoints& userPoints,
                       double multiplier, double deflection);

// The same for a node's set of one direction, its Pu and S given for both
// signs of the deflection.
double EvaluateNodePyCurve(int loadCycleNumber, double D, double EI, const NodePyCurveSet& set,
                           double multiplier, double deflection);

// Soil reactions of nodes 1..n+1 (index 0..n of the spans) for a whole
// deflection profile. Node i takes D and EI of element i, the last node
// those of element n; it uses its positive set when its deflection is 0 or
// more and its negative set otherwise, and its reaction opposes the
// deflection (p for a negative deflection, -p otherwise). A node whose set
// has the null material gets 0.
void EvaluateNodeSoilReactions(int elementCount, int loadCycleNumber,
                               std::span<const double> elementDiameter,
                               std::span<const double> elementEI,
                               std::span<const NodePyCurveSet> positiveSets,
                               std::span<const NodePyCurveSet> negativeSets,
                               std::span<const double> multiplier,
                               std::span<const double> deflection, std::span<double> reaction);

}  // namespace quelmar
