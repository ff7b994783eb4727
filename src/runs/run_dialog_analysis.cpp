/*
 * Sizes its arrays from the clamped element and layer counts, reports progress once, assembles the
 * beam, then writes one zero per node into two result tables. The store is only read. Result
 * entries past the last node, and the other two result tables, keep what they held.
 */
#include "runs/run_dialog_analysis.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "solver/uniform_beam.h"

namespace quelmar {

void StartRunDialogAnalysis(const ModelStore& store, RunDialogNodeResults& results,
                            const std::function<void(int)>& setProgress) {
  // Clamped so the loops below stay inside the tables; 20 elements give 21 nodes, and 0 still
  // gives the pile-head node.
  const int elements = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  const int nodes = elements + 1;
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);

  std::vector<double> nodeLoads(static_cast<std::size_t>(2 * nodes));
  for (int k = 1; k <= 2 * nodes; ++k)
    nodeLoads[static_cast<std::size_t>(k - 1)] = store.Legacy.NodeLoadVector(k);
  // Each layer takes the record of its own material set.
  std::vector<double> thickness(static_cast<std::size_t>(layers));
  std::vector<PyMaterialParameters> records(static_cast<std::size_t>(layers),
                                            PyMaterialParameters{});
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = store.Layers(i);
    thickness[static_cast<std::size_t>(i - 1)] = layer.Thickness;
    // A set number outside the table leaves the layer its value-initialised record.
    if (layer.MaterialSet >= 1 && layer.MaterialSet <= kMaxMaterialSets)
      records[static_cast<std::size_t>(i - 1)] = store.MaterialSets(layer.MaterialSet).Parameters;
  }

  // An empty std::function throws when called, so a caller may pass none.
  if (setProgress) setProgress(100);

  // The work arrays of bending stiffness and springs stay zero: the beam is
  // assembled, and nothing of it reaches the two per-node results.
  const std::vector<double> ei(static_cast<std::size_t>(std::max(elements, 1)), 0.0);
  const std::vector<double> springs(static_cast<std::size_t>(nodes), 0.0);
  auto matrix = std::make_unique<GlobalStiffnessMatrix>();
  AssembleUniformBeamStiffness(ei, springs, store.PileLength, elements, 0, *matrix);

  const std::vector<double> ultimateResistance(static_cast<std::size_t>(nodes), 0.0);
  const std::vector<double> effectiveStress(static_cast<std::size_t>(nodes), 0.0);
  // Node 0 is the pile head, so the last index written equals the element count.
  for (int k = 0; k < nodes; ++k) {
    results.UltimateResistance(k) = ultimateResistance[static_cast<std::size_t>(k)];
    results.EffectiveStress(k) = effectiveStress[static_cast<std::size_t>(k)];
  }
}

}  // namespace quelmar
