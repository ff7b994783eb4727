// A pile's head deflection settles as its automatic mesh is refined. A node
// the mesh put an ulp above a layer boundary took the upper layer's curve,
// which made the result jump by several per cent from one density to the
// next in either direction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/model_defaults.h"
#include "model/pile_mesh.h"
#include "model/section_properties.h"
#include "runs/load_case_runs.h"
#include "solver/solver_model.h"
#include "solver/solver_progress.h"

namespace quelmar {
namespace {

// 4 m of Matlock soft clay over API sand, a 20 m steel pipe of 0.61 m with
// a 9.5 mm wall, 200 kN at the free head.
std::unique_ptr<ModelStore> TwoLayerPile() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  store->Options.StiffnessMatrixOption = 1;
  store->MaterialSets.Count = 8;  // set 3 Matlock Soft Clay, set 8 API Sand
  store->Sections.Count = 1;
  PileSection& pipe = store->Sections(1);
  pipe.Kind = kSectionPipe;
  pipe.ElasticModulus = 2.0e8;
  pipe.Dimensions(1) = 0.61;
  pipe.Dimensions(2) = 0.591;
  pipe.Length = 20.0;
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 4.0;
  store->Layers(1).MaterialSet = 3;
  store->Layers(2).Thickness = 16.0;
  store->Layers(2).MaterialSet = 8;
  for (int k = 1; k <= 4; ++k) store->DesignApproaches(1).LoadFactors(k) = 1.0;
  LoadCase& lc = store->LoadCases(1);
  lc.Condition = kHeadFree;
  lc.AxialLoad = 0.0;
  lc.ShearOrDeflection = 200.0;
  lc.MomentOrRotation = 0.0;
  store->Options.MeshGenerationMode = kMeshAutomatic;
  return store;
}

double HeadDeflection(ModelStore& store, int density) {
  store.Options.MeshDensity = density;
  ComputeNodeCoordinates(store);
  const int n = store.Options.PileElementCount;
  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelData(store, n, store.Layers.Count, 1, *data);
  LoadCaseRunWorkspace work;
  LoadCaseRunResults results;
  const RunNumericalOptions options = NumericalOptionsOf(store);
  results.Allocate(n, data->LayerCount, 1, options.MaxLoadSteps);
  RunSpecialAnalysisPass(*data, options, results, SilentSolverProgress(), work);
  EXPECT_EQ(results.Status[0], kRunStatusSuccessful) << "density " << density;
  return results.Deflection[0];
}

TEST(MeshConvergence, HeadDeflectionSettlesAsTheMeshIsRefined) {
  auto store = TwoLayerPile();
  double d[6] = {};
  for (int density = 1; density <= 5; ++density) d[density] = HeadDeflection(*store, density);
  // Refining always moves the answer the same way, and from density 3 on
  // by less each time.
  for (int density = 2; density <= 5; ++density)
    EXPECT_GT((d[density] - d[density - 1]) * (d[5] - d[4]), 0.0) << "density " << density;
  const double step34 = d[4] - d[3];
  const double step45 = d[5] - d[4];
  EXPECT_LT(std::fabs(step45), std::fabs(step34));
}

}  // namespace
}  // namespace quelmar
