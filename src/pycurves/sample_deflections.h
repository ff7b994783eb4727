#pragma once
// The 25 deflections at which a node's p-y curve is tabulated and drawn: 0
// first, the others on the curve's break points where the model has them.
#include "kit/base/table.h"
#include "model/model_store.h"

namespace quelmar {

using PyCurveDeflections = Table1<double, kPyCurveOutputPoints>;

// Deflections (m, non-decreasing) for model `pyModelId` with reference
// deflection yref (m) and pile diameter D (m). Load cycle number 1 (or below)
// gives the static set, any other the cyclic set where the two differ. zA is
// the depth (m) at which the stiff-clay coefficient of models 6 and 18 is
// read. An id outside 1..33 gives 25 zeros.
void ComputePyCurveYPoints(int pyModelId, double yref, int loadCycleNumber, double D, double zA,
                           PyCurveDeflections& y);

}  // namespace quelmar
