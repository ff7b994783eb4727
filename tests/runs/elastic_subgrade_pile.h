#pragma once
// The pile of the runs' closed-form checks: 40 m, D = 1 m, elastic, in one
// 60 m layer of the elastic subgrade model (springs k = Kh D) with the water
// table below it, on a manual mesh of equal elements; no load case yet.
#include <memory>

#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"

namespace quelmar::runs_test {

inline std::unique_ptr<ModelStore> ElasticSubgradePile(double kh, double elasticModulus,
                                                       int elements) {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 3, 5, 10, 0, 0}; };
  ResetModelToProgramStart(*store, services);
  store->MaterialSets(1).Parameters = PyMaterialParameters{18.0, 0.0, 0.0, kh, 0.0, 21.0, 0.0, 0.0};
  store->Layers.Count = 1;
  store->Layers(1).Thickness = 60.0;
  store->Layers(1).MaterialSet = 1;
  store->Site.WaterTableDepth = 100.0;
  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionCircular;
  s.ElasticModulus = elasticModulus;
  s.Dimensions(1) = 1.0;
  s.Length = 40.0;
  s.BendingStiffnessOption = kBendingElastic;
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = elements;
  ComputeNodeCoordinates(*store);
  return store;
}

}  // namespace quelmar::runs_test
