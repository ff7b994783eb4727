#pragma once
// Small models for the 3D scene tests: a pile of n equal elements, layers of
// given thicknesses (material set i, colour 10 i), one load case.
#include <memory>
#include <vector>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar::views3d_test {

inline std::unique_ptr<ModelStore> SmallModel(int elements, double length,
                                              const std::vector<double>& layers, double top = 0.0) {
  auto store = std::make_unique<ModelStore>();
  store->Options.PileElementCount = elements;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.UnitSystem = kUnitsSI;
  for (int i = 0; i <= elements; ++i) store->NodeDepths(i) = length * i / elements;
  store->Site.PileHeadElevation = top;
  store->Layers.Count = static_cast<int>(layers.size());
  store->MaterialSets.Count = static_cast<int>(layers.size());
  for (int i = 1; i <= store->Layers.Count; ++i) {
    store->Layers(i).Thickness = layers[static_cast<std::size_t>(i - 1)];
    store->Layers(i).MaterialSet = i;
    store->MaterialSets(i).Colour = 10 * i;
    store->MaterialSets(i).Name = "  Sand " + std::to_string(i) + "  ";
  }
  store->LoadCases.Count = 1;
  store->LoadCases(1).Condition = kHeadFree;
  return store;
}

inline UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

}  // namespace quelmar::views3d_test
