/*
 * Turns a model into the table of equivalent layer depths. The store-based function builds solver
 * data, picks a factored or unfactored soil profile and ends in the profile-based one, so both
 * routes share one calculation. The store is only read.
 */
#include "runs/run_equivalent_depths.h"

#include <algorithm>
#include <memory>

#include "pycurves/equivalent_depth.h"
#include "runs/run_node_py_setup.h"
#include "solver/design_factors.h"

namespace quelmar {

void ComputeRunEquivalentDepths(const SolverModelData& data, const PySoilProfile& profile,
                                int loadCycle, int layeringCorrection,
                                EquivalentDepthTable& depths) {
  ComputeEquivalentLayerDepths(profile, data.Elements.ElementDiameter(1), data.PileBatter,
                               data.GroundSlope, loadCycle, data.WaterTableDepth,
                               layeringCorrection, depths);
}

void ComputeStandardRunEquivalentDepths(const ModelStore& store, EquivalentDepthTable& depths) {
  // Cleared first, so nothing of an earlier, longer layer list stays in the caller's table.
  depths = EquivalentDepthTable{};
  const int elements = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  // At least 1, since the factored profile below reads case 1 even when the model has no load
  // cases.
  const int cases = std::clamp(store.LoadCases.Count, 1, kMaxLoadCases);
  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelData(store, elements, layers, cases, *data);
  // Before the pile is meshed, element 1 is the top of the head section.
  if (elements < 1 && store.Sections.Count >= 1)
    FillElementFromSection(store.Sections(1), 1, data->Elements);

  auto profile = std::make_unique<PySoilProfile>();
  CaseLayerParameters factored;
  // The factored records are used only when this returns true.
  if (ApplyDesignApproachFactors(layers, cases, data->LayerParameters, store.DesignApproaches,
                                 factored))
    FillCaseSoilProfile(*data, factored, 1, *profile);
  else
    FillPySoilProfile(*data, *profile);
  ComputeRunEquivalentDepths(*data, *profile, 1, store.Site.SoilLayeringCorrection, depths);
}

}  // namespace quelmar
