#pragma once
// Equivalent depths of the layer tops in layered soil: for each layer and
// direction of movement, the depth in the layer's own soil, below an
// imaginary ground surface, at which the soil's cumulative ultimate
// resistance equals the cumulative resistance carried down from the layer
// above. The node set-up measures the calculation depth of a node in a
// corrected layer from it.
#include "model/model_store.h"
#include "pycurves/event_poller.h"
#include "pycurves/node_py_curve_set.h"
#include "pycurves/pu_trace.h"

namespace quelmar {

// Deepest equivalent depth the search goes to (m). A soil that has not
// gathered the resistance of the layer above by then behaves as deep soil.
inline constexpr double kMaxEquivalentDepth = 1000.0;

// The soil of one layer as the equivalent-depth computation integrates it.
struct LayerSoilColumn {
  PyMaterialParameters Parameters{};
  double Surcharge = 0.0;    // kPa at the imaginary surface
  double WaterDepth = 0.0;   // w, water table below the layer top (m, 0 when above)
  double D = 0.0;            // pile diameter (m)
  double PileBatter = 0.0;   // degrees
  double GroundSlope = 0.0;  // degrees
  int LoadCycleNumber = 1;
};

// Resistances of both directions of movement; the cumulative ones in kN,
// those at a depth in kN/m.
struct DirectionalResistance {
  double Negative = 0.0;
  double Positive = 0.0;
};

// The ultimate positive and negative resistances of the layer's soil at
// depth z below its imaginary surface, with the average unit weight
// gammaAvg: the model's second pair (the cyclic soft-clay, c-phi and
// residual-strength values), except for stiff clay with free water, whose
// second pair is the post-peak residual of its curve and whose ultimate
// resistance is its first pair. Only the models that can serve as a
// reference give a value; the others 0.
DirectionalResistance ComputeLayerPuAtDepth(const LayerSoilColumn& soil, double gammaAvg, double z);

// The cumulative resistances from the imaginary surface down to depth x
// (trapezoids at most 0.1 m apart; a single one for x of 0.05 m or less).
// The null material gives 0. Nobody reads the traces of the evaluations, and
// building them costs far more than the numbers, so by default none is
// built; the numbers are the same with any traceUnits.
DirectionalResistance IntegrateUltimateResistance(const LayerSoilColumn& soil, double x,
                                                  const UnitTable& traceUnits = NoTraceUnits());

// Fills entries 1..LayerCount of `result` for the layering-correction option
// (1 all layers, 2 where the layer type differs, 3 none). Flags: 1 corrected
// (depths solved), 2 not corrected, 0 not treated (layer 1 under option 3,
// every layer under an option outside 1..3). Polls `poller` after each layer.
void ComputeEquivalentLayerDepths(const PySoilProfile& layers, double D, double pileBatter,
                                  double groundSlope, int loadCycleNumber, double waterTableDepth,
                                  int layeringCorrection, EquivalentDepthTable& result,
                                  EventPoller* poller = nullptr);

}  // namespace quelmar
