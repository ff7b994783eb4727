#pragma once
// Preset axis levels of the results charts: seven levels per result
// quantity 1..11, for each load case (slots 1..100) and for all load cases
// together (slot 0), formed from the result profiles of the last run.
#include <functional>
#include <span>

#include "model/model_store.h"

namespace quelmar {

// Fills values[0 .. n-1] with result quantity `quantity` (1..11) of load
// case `loadCase` at pile nodes 0 .. n-1 in display units, and depths[] with
// the nodes' depths; the results plots give it.
using ResultProfileExtractor = std::function<void(std::span<float> values, std::span<float> depths,
                                                  int n, int loadCase, int quantity)>;

// Slots 1 .. loadCaseCount of every quantity; the values of rotation are
// multiplied by 1000, of spring and bending stiffness by 0.001, and of any
// other quantity by 0.001 when their largest magnitude exceeds 10000 or by
// 1000 when it is below 0.005. Slots above the count keep their levels.
void ComputeLoadCaseResultLevels(int elementCount, int loadCaseCount,
                                 const ResultProfileExtractor& extract,
                                 ResultAxisLevelTable& levels);

// Slot 0 of every quantity from every load case's profile together (the
// soil reaction also covers plus and minus the ultimate resistance of load
// case 1); stiffnesses are multiplied by 0.001, nothing else is scaled.
// With no load case slot 0 is left as it is.
void ComputeProfileResultLevels(int elementCount, int loadCaseCount,
                                const ResultProfileExtractor& extract,
                                ResultAxisLevelTable& levels);

}  // namespace quelmar
