#pragma once
// The layered pile that the runs' tests and the benchmarks analyse: a 30 m
// pile of 1.2 m diameter (E = 3.5e7 kPa, elastic bending) in equal elements
// through soft clay (Matlock) 6 m, API sand 10 m and stiff clay without free
// water 14 m. The caller sets the water table and the load cases.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"

namespace quelmar::runs_test {

inline constexpr PyMaterialParameters kSoftClay{17.0, 20.0, 0.02, 0.5, 0.0, 3.0, 2.0, 0.0};
inline constexpr PyMaterialParameters kSand{19.0, 35.0, 0.0, 0.0, 16000.0, 8.0, 0.0, 0.0};
inline constexpr PyMaterialParameters kStiffClay{20.0, 100.0, 0.005, 0.5, 0.0, 4.0, 5.0, 0.0};

// Section 1 the whole pile, meshed by hand in `elements` equal elements.
inline void SetLayeredPileSection(ModelStore& store, int elements) {
  store.Sections.Count = 1;
  PileSection& s = store.Sections(1);
  s.Kind = kSectionCircular;
  s.ElasticModulus = 3.5e7;
  s.Dimensions(1) = 1.2;
  s.Length = 30.0;
  s.BendingStiffnessOption = kBendingElastic;
  store.Options.MeshGenerationMode = kMeshManual;
  store.Options.PileElementCount = elements;
  ComputeNodeCoordinates(store);
}

// A program-start model with the three layers, the water table at
// `waterTableDepth` and the pile in `elements` elements; no load case set.
inline std::unique_ptr<ModelStore> LayeredPileModel(int elements, double waterTableDepth) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->MaterialSets(1).Parameters = kSoftClay;
  store->MaterialSets(2).Parameters = kSand;
  store->MaterialSets(3).Parameters = kStiffClay;
  store->Layers.Count = 3;
  const double thickness[] = {6.0, 10.0, 14.0};
  for (int l = 1; l <= 3; ++l) {
    store->Layers(l).Thickness = thickness[l - 1];
    store->Layers(l).MaterialSet = l;
  }
  store->Site.WaterTableDepth = waterTableDepth;
  SetLayeredPileSection(*store, elements);
  return store;
}

// A 24 m pile of two 12 m sections (1.2 m over 1.0 m diameter), meshed
// automatically at medium density (h = 0.36 m, so boundaries closer than
// 0.36 mm are one), through soft clay, API sand and stiff clay of the given
// thicknesses; the mesh not yet made and no load case set.
inline std::unique_ptr<ModelStore> TwoSectionLayeredPile(const std::vector<double>& thicknesses) {
  auto s = LayeredPileModel(30, 100.0);
  s->Sections.Count = 2;
  s->Sections(2) = s->Sections(1);
  s->Sections(1).Length = 12.0;
  s->Sections(2).Length = 12.0;
  s->Sections(2).Dimensions(1) = 1.0;
  s->Layers.Count = static_cast<int>(thicknesses.size());
  for (int l = 1; l <= s->Layers.Count; ++l) {
    s->Layers(l).Thickness = thicknesses[static_cast<std::size_t>(l - 1)];
    s->Layers(l).MaterialSet = l;
  }
  s->Options.MeshGenerationMode = kMeshAutomatic;
  s->Options.MeshDensity = kMeshMedium;
  return s;
}

}  // namespace quelmar::runs_test
