#pragma once
// A large pile for the benchmarks of the 3D views and their labels: 300
// elements over 30 m, 50 layers of 0.6 m, a head load, a point load every
// tenth node and a bending moment swinging along the pile in load case 1.
#include <cmath>
#include <memory>

#include "model/model_store.h"

namespace quelmar {

inline std::unique_ptr<ModelStore> LargePileModel() {
  auto s = std::make_unique<ModelStore>();
  s->Options.PileElementCount = 300;
  s->Options.MeshGenerationMode = kMeshManual;
  s->Options.UnitSystem = kUnitsSI;
  for (int i = 0; i <= 300; ++i) s->NodeDepths(i) = 0.1 * i;
  s->Layers.Count = 50;
  s->MaterialSets.Count = 50;
  for (int i = 1; i <= 50; ++i) {
    s->Layers(i).Thickness = 0.6;
    s->Layers(i).MaterialSet = i;
    s->MaterialSets(i).Colour = 1000 * i;
  }
  s->LoadCases.Count = 1;
  s->LoadCases(1) = {kHeadFree, 500.0, 100.0, 50.0};
  s->PointLoads.Count = 30;
  for (int r = 1; r <= 30; ++r) s->PointLoads(r) = {10 * r, 5.0, 0.0};
  for (int i = 0; i <= 300; ++i) s->Results.BendingMoment(1)(i) = 200.0 * std::sin(0.05 * i);
  return s;
}

}  // namespace quelmar
