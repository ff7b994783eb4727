#pragma once
// The open-ended pipe pile that the runs' cycle tests and the hard-case
// benchmarks analyse: 40 m of steel pipe, 2.0 m outside and 1.9 m inside
// diameter (E = 2.1e8 kPa), in 100 equal elements, through c-phi soil 5 m,
// API sand 10 m, stiff clay with free water 15 m and weak carbonate rock
// (Abbs) 15 m, the water table 3 m down. The section bends by a
// moment-curvature table that rises to kPipePeakMoment and on beyond it.
// No load case is set. Below it: four load cases the pile carries, and four
// values the input rules take that leave the solver's iterations swinging
// for good under one of them (cycling_runs_test.cpp).
#include <memory>

#include "model/codes.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/section_properties.h"

namespace quelmar::runs_test {

inline constexpr int kPipeElements = 100;
inline constexpr double kPipePeakMoment = 10000.0;  // kN.m
// E I of the pipe: 2.1e8 pi (2.0^4 - 1.9^4) / 64.
inline constexpr double kPipeEI = 2.1e8 * 3.14159265358979323846 * (16.0 - 13.0321) / 64.0;

// The section's moment-curvature pairs: elastic to half the peak, the peak
// at 1.5 times its elastic curvature, then on to 1.1 and 1.2 times it at 4
// and 10 times. `afterPeak` scales the last two moments (0: the moment
// falls to nothing after the peak).
inline void SetPipeMomentCurvature(PileSection& s, double afterPeak = 1.0) {
  const double p = kPipePeakMoment;
  const double curvature[] = {0.0, 0.5 * p / kPipeEI, 1.5 * p / kPipeEI, 4.0 * p / kPipeEI,
                              10.0 * p / kPipeEI};
  const double moment[] = {0.0, 0.5 * p, p, 1.1 * p * afterPeak, 1.2 * p * afterPeak};
  s.BendingStiffnessOption = kBendingMomentCurvature;
  s.MomentCurvaturePairCount = 5;
  for (int i = 1; i <= 5; ++i) {
    s.MomentCurvatureCurvature(i) = curvature[i - 1];
    s.MomentCurvatureMoment(i) = moment[i - 1];
  }
}

inline std::unique_ptr<ModelStore> PipePileModel() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->MaterialSets.Count = 4;
  store->MaterialSets(1).Parameters =
      PyMaterialParameters{19.0, 5.0, 35.0, 10000.0, 0.0, 20.0, 0.0, 0.0};
  store->MaterialSets(2).Parameters =
      PyMaterialParameters{19.0, 35.0, 0.0, 0.0, 20373.2, 8.0, 0.0, 0.0};
  store->MaterialSets(3).Parameters =
      PyMaterialParameters{18.0, 50.0, 0.007, 0.5, 50000.0, 6.0, 0.0, 0.0};
  store->MaterialSets(4).Parameters =
      PyMaterialParameters{20.0, 1500.0, 30.0, 0.05, 10000.0, 18.0, 50.0, 0.0};
  store->Layers.Count = 4;
  const double thickness[] = {5.0, 10.0, 15.0, 15.0};
  for (int l = 1; l <= 4; ++l) {
    store->Layers(l).Thickness = thickness[l - 1];
    store->Layers(l).MaterialSet = l;
  }
  store->Site.WaterTableDepth = 3.0;
  store->Sections.Count = 1;
  PileSection& s = store->Sections(1);
  s.Kind = kSectionPipe;
  s.ElasticModulus = 2.1e8;
  s.Dimensions(1) = 2.0;
  s.Dimensions(2) = 1.9;
  s.Length = 40.0;
  s.PoissonsRatio = 0.3;
  SetPipeMomentCurvature(s);
  store->Options.MeshGenerationMode = kMeshManual;
  store->Options.PileElementCount = kPipeElements;
  ComputeNodeCoordinates(*store);
  return store;
}

// Load cases the pile carries: a fixed head pushed 1400 kN; a head held
// 15 mm aside and turned 0.0002 rad; a head pushed 20 mm aside (100
// cycles); a free head under 2000 kN and 5000 kN.m.
inline constexpr LoadCase kPipeFixedHead{kHeadRotationFixed, 1000.0, 1400.0, 0.0, 0.0, 1, 1, 0, 0};
inline constexpr LoadCase kPipeHeldHead{
    kHeadDeflectionAndRotation, 1000.0, 0.015, 0.0002, 0.0, 1, 0, 0, 0};
inline constexpr LoadCase kPipePushedHead{
    kHeadDeflectionAndMoment, 1000.0, 0.02, 0.0, 0.0, 100, 0, 0, 0};
inline constexpr LoadCase kPipeFreeHead{kHeadFree, 1000.0, 2000.0, 5000.0, 0.0, 1, 0, 0, 0};

// The moment of the section falls to nothing after its peak (under the held
// head the bending iteration swings).
inline void SetPipeMomentFallingAfterPeak(ModelStore& m) {
  SetPipeMomentCurvature(m.Sections(1), 0.0);
}

// A point-load moment of -100 000 kN.m at node 82, 32.4 m down in the rock
// (under the fixed head a load step swings once the section has softened;
// the case includes its point loads).
inline void SetPipePointMomentInRock(ModelStore& m) {
  m.PointLoads.Count = 1;
  m.PointLoads(1) = {82, 0.0, -1.0e5};
}

// The c-phi layer given the new project's user p-y curve with its third
// point (y/D = 0.0075) at 100 000 Pu (under the pushed head every load step
// swings across it).
inline void SetPipeUserPyPointSpike(ModelStore& m) {
  PyMaterialSet& set = m.MaterialSets(1);
  set.Parameters = PyMaterialParameters{19.0, 0.0, 0.0, 10000.0, 0.0, 22.0, 0.0, 100.0};
  const double y[] = {0.0, 0.0025, 0.0075, 0.025, 0.075, 0.2, 0.25};
  const double p[] = {0.0, 0.23, 1.0e5, 0.5, 0.72, 1.0, 1.0};
  set.UserPointCount = 7;
  for (int i = 1; i <= 7; ++i) {
    set.UserDeflection(i) = y[i - 1];
    set.UserResistance(i) = p[i - 1];
  }
  set.UserUltimateResistanceTop = 50.0;
  set.UserUltimateResistanceRate = 5.0;
}

// A p-multiplier of 1e29 on the sand (under the free head the bending
// iteration converges, slowly).
inline void SetPipeSandPMultiplier(ModelStore& m) {
  m.Site.GroupEffectOption = 0;
  m.Layers(2).PMultiplier = 1.0e29;
}

// The soil moving 50 mm at the head, nothing from node 26 (10 m) down, in
// load case 1 (which must be set).
inline void SetPipeSoilMoving(ModelStore& m) {
  m.LoadCases(1).DisplacementLoadIncluded = 1;
  m.DisplacementLoads.Count = 2;
  m.DisplacementLoads(1) = {1, 0.05};
  m.DisplacementLoads(2) = {26, 0.0};
}

}  // namespace quelmar::runs_test
