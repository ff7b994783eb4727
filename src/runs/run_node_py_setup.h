#pragma once
// How a run sets up the p-y data of its pile nodes, shared by the load-case
// loops and by the node p-y curves shown after a run, so that both give the
// same curve for the same node.
#include "model/model_store.h"
#include "pycurves/node_py_curve_set.h"
#include "solver/design_factors.h"
#include "solver/solver_model.h"

namespace quelmar {

struct UnitTable;

// The layers of load case c with that case's factored records.
void FillCaseSoilProfile(const SolverModelData& data, const CaseLayerParameters& caseLayers,
                         int loadCase, PySoilProfile& profile);

// Every layer's user p-y curve as its material set stores it.
void FillLayerUserPyCurves(const SolverModelData& data, LayerUserPyCurveTable& curves);

// The width facing the soil at node i (1..n+1): element i, the tip node the
// last element.
double RunNodeWidth(const SolverModelData& data, int node);

// The group-effect p-multiplier a run applies at node i (1..n+1): that of the
// layer holding the node in the model the data were built from, so the
// curves shown with results read from a file are those that made them.
double RunNodePMultiplier(const SolverModelData& data, int node);

// The p-y set of node i for load case c in one direction, as the runs make
// it: the node's depth, width and cone resistance, the case's load cycle
// number and the site. Texts in `units` when `texts` is given.
void SetUpRunNodePyCurve(const SolverModelData& data, int loadCase, int soilDataSource,
                         const PySoilProfile& profile, const LayerUserPyCurveTable& userCurves,
                         const EquivalentDepthTable& depths, int node, double direction,
                         const UnitTable& units, NodePyCurveSet& set,
                         NodeSetUpTexts* texts = nullptr);

}  // namespace quelmar
