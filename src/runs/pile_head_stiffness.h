#pragma once
// The pile-head stiffness matrix analysis: the pile-head values of one load
// case are applied in N equal increments (fractions 1/N .. 1) and the pile
// is analysed once per increment; every increment records the applied
// horizontal value and moment and the resulting head deflection and
// rotation, from which the result windows derive secant stiffness terms.
// The table is held in SI; the display converts it by the pile-head
// condition (PileHeadStiffnessDisplayValues).
#include <string>

#include "model/model_store.h"
#include "model/unit_conversion.h"
#include "runs/run_observer.h"
#include "runs/special_analysis.h"

namespace quelmar {

// Writes PileHeadStiffnessResults entries 1..N: HeadShear the second head
// value (kN, or m for a prescribed deflection), HeadMoment the third as the
// solver holds it, sign reversed (kN.m, or rad for a prescribed rotation),
// HeadDeflection (m) and HeadRotation (rad) of the head node, both 0 for an
// increment that did not converge; in an SI project as the solver gave
// them, in an English one as a saved project gives them back
// (PileHeadStepAsFileKeepsIt); the table's Condition that of the load case. Refused, with a message
// and nothing changed, for settings outside their bounds.
SpecialAnalysisOutcome RunPileHeadStiffnessAnalysis(ModelStore& store, RunState& state,
                                                    RunObserver& observer,
                                                    const SpecialAnalysisPass& pass = {});

// The closing line of a run whose increments failed: how many of how many,
// and the last converged increment with its load fraction.
std::string PileHeadStiffnessVerdictText(int increments, int lastConverged, int failed);

// One entry of the table in display units, each head value converted as
// what it is under the condition (PileHeadStepToDisplay).
using PileHeadStiffnessEntry = PileHeadStepValues;
PileHeadStiffnessEntry PileHeadStiffnessDisplayValues(const PileHeadStiffnessResults& table,
                                                      int step, int pileHeadCondition,
                                                      int unitSystem);

}  // namespace quelmar
