#pragma once
// The one entry point for every ultimate lateral soil resistance: prepares
// the common inputs of one node, dispatches on the PyModelId to the model's
// routine and sets the reference deflection. Keeps no state between calls.
#include <string_view>

#include "pycurves/py_types.h"

namespace quelmar {

struct UnitTable;

constexpr int kPyModelCount = 33;

// Name of a p-y model as the soil material lists show it (id 33 with "&");
// empty outside 1..33.
std::string_view PyModelName(int pyModelId);
// Name of a p-y model as the other texts of the program write it (id 33 with
// "and"); empty outside 1..33.
std::string_view PyModelNameInText(int pyModelId);
// True for the models that take the cone resistance of a CPT profile.
bool PyModelUsesConeResistance(int pyModelId);

// D pile diameter (m); gammaAvg average effective unit weight (kN/m³);
// p1..p4 the model inputs as the node set-up fills them; q the surcharge of
// the node's layer (kPa); loadCycleNumber (1 static); slope and batter in
// degrees; z the calculation depth (m). An id outside 2..33 gives zero
// resistances, a zero reference deflection and a blank trace. The trace is
// written in the display units of `units`.
void ComputeUltimateResistance(double D, double gammaAvg, double p1, double p2, double p3,
                               double p4, int pyModelId, double q, int loadCycleNumber,
                               double groundSlope, double pileBatter, double z,
                               UltimateResistanceResult& result, const UnitTable& units);

}  // namespace quelmar
