#pragma once
// A pile that yields under a lateral spread, which the runs' tests and the
// slow-run benchmarks analyse.
#include <memory>

#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"

namespace quelmar::runs_test {

// Sand (Reese et al.).
inline constexpr PyMaterialParameters kSpreadReeseSand{19.0,    35.0, 0.0, 0.0,
                                                       16000.0, 9.0,  0.0, 0.0};

// A 24 m concrete pile of 1 m diameter in 48 elements through Reese sand,
// its section yielding at `plasticMoment`; one load case of a free head
// under `axial`, 200 kN and 150 kN.m, the soil spread `spread` at the head
// falling linearly to nothing at 8 m; every other option as a new project has it.
inline std::unique_ptr<ModelStore> SpreadPile(double plasticMoment, double axial, double spread) {
  auto m = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*m);
  m->MaterialSets.Count = 1;
  m->MaterialSets(1).Parameters = kSpreadReeseSand;
  m->Layers.Count = 1;
  m->Layers(1).Thickness = 30.0;
  m->Layers(1).MaterialSet = 1;
  m->Site.WaterTableDepth = 100.0;
  m->Sections.Count = 1;
  PileSection& s = m->Sections(1);
  s.Kind = kSectionCircular;
  s.ElasticModulus = 2.5e7;
  s.Dimensions(1) = 1.0;
  s.Length = 24.0;
  s.BendingStiffnessOption = kBendingPlasticMoment;
  s.PlasticMoment = plasticMoment;
  m->Options.MeshGenerationMode = kMeshManual;
  m->Options.PileElementCount = 48;
  ComputeNodeCoordinates(*m);
  m->LoadCases.Count = 1;
  m->LoadCases(1) = LoadCase{kHeadFree, axial, 200.0, 150.0, 0.0, 1, 0, 0, 1};
  // Node k stands 0.5 (k - 1) m down: the spread falls linearly to 8 m.
  m->DisplacementLoads.Count = 17;
  for (int k = 1; k <= 17; ++k) m->DisplacementLoads(k) = {k, spread * (17 - k) / 16.0};
  return m;
}

}  // namespace quelmar::runs_test
