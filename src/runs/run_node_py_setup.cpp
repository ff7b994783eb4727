/*
 * Copies solver data into the shapes the p-y code takes and gathers one node's inputs into a
 * single set-up call. The profile, user curves and equivalent depths must be filled before a node
 * is set up, as they are only read there.
 */
#include "runs/run_node_py_setup.h"

#include "pycurves/node_setup.h"

namespace quelmar {

void FillCaseSoilProfile(const SolverModelData& data, const CaseLayerParameters& caseLayers,
                         int loadCase, PySoilProfile& profile) {
  profile.LayerCount = data.LayerCount;
  for (int l = 1; l <= data.LayerCount; ++l) {
    // Only the records depend on the load case; thickness and surcharge are shared by all cases.
    profile.Parameters(l) = caseLayers(loadCase, l);
    profile.Thickness(l) = data.LayerThickness(l);
    profile.Surcharge(l) = data.LayerSurcharge(l);
  }
}

void FillLayerUserPyCurves(const SolverModelData& data, LayerUserPyCurveTable& curves) {
  for (int l = 1; l <= data.LayerCount; ++l) {
    LayerUserPyCurve& c = curves(l);
    c.Points.Count = data.LayerUserPyCount(l);
    // Copies the whole table, not just Count points, so a reused curve keeps no earlier points.
    for (int j = 1; j <= kMaxUserPyPoints; ++j) {
      c.Points.Deflection(j) = data.LayerUserPyY(l, j);
      c.Points.Resistance(j) = data.LayerUserPyP(l, j);
    }
    c.PuTop = data.LayerUserPuTop(l);
    c.PuRate = data.LayerUserPuRate(l);
  }
}

double RunNodeWidth(const SolverModelData& data, int node) {
  const int n = data.ElementCount;
  // With 20 elements, nodes 20 and 21 both take element 20.
  return data.Elements.ElementDiameter(node <= n ? node : n);
}

double RunNodePMultiplier(const SolverModelData& data, int node) {
  return data.Nodes.NodePMultiplier(node);
}

void SetUpRunNodePyCurve(const SolverModelData& data, int loadCase, int soilDataSource,
                         const PySoilProfile& profile, const LayerUserPyCurveTable& userCurves,
                         const EquivalentDepthTable& depths, int node, double direction,
                         const UnitTable& units, NodePyCurveSet& set, NodeSetUpTexts* texts) {
  // Only the load cycle is looked up by case here, so the profile must already belong to the same
  // load case.
  SetUpNodePyCurve(data.Nodes.NodeDepth(node), depths, profile, RunNodeWidth(data, node),
                   data.PileBatter, data.GroundSlope, data.CaseLoadCycle(loadCase),
                   data.WaterTableDepth, userCurves, soilDataSource, direction,
                   data.Nodes.NodeQc(node), units, set, texts);
}

}  // namespace quelmar
