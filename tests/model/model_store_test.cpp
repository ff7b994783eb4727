// The store is one heap object of fixed tables; these tests pin the parts
// of its shape that other code relies on.
#include "model/model_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace quelmar {
namespace {

TEST(ModelStore, HeapAllocatesWithTablesAtTheirBounds) {
  auto store = std::make_unique<ModelStore>();
  // Node tables run 0..300, node 0 at the pile head.
  EXPECT_EQ(NodeTable::kLow, 0);
  EXPECT_EQ(NodeTable::kHigh, kMaxElements);
  store->NodeDepths(kMaxElements) = 25.0;
  EXPECT_EQ(store->NodeDepths(300), 25.0);
  // 1-based tables with their design bounds.
  store->LoadCases(kMaxLoadCases).AxialLoad = 1.0;
  store->Sections(kMaxSections).MomentCurvatureMoment(kMaxMomentCurvaturePairs) = 2.0;
  store->MaterialSets(kMaxMaterialSets).UserResistance(kMaxUserPyPoints) = 3.0;
  store->Layers(kMaxLayers).Thickness = 4.0;
  store->PointLoads(kMaxNodeLoadRows).Force = 5.0;
  store->CptSoundings(kMaxCptSoundings).U2(kMaxCptReadings) = 6.0;
  store->StepHistory.StepValues(kMaxLoadCases)(kMaxLoadSteps, 3) = 7.0;
  store->SettlementCurve.Settlement(kMaxSettlementPoints) = 8.0;
  store->SpecialResults.PileHeadStiffness.HeadDeflection(kMaxSpecialSteps) = 9.0;
  store->Results.BendingStiffness(kMaxLoadCases)(kMaxElements) = 10.0;
  store->AxisLevels(0)(kResultQuantityCount, kAxisLevelCount) = 11.0;
  store->EquivalentDepths(kMaxLoadCases, kMaxLayers).CorrectionFlag = 12;
  EXPECT_EQ(store->LoadCases.Rows(100).AxialLoad, 1.0);
  EXPECT_EQ(store->AxisLevels(0)(11, 7), 11.0);
  // A fresh store holds zero results and blank texts.
  EXPECT_EQ(store->Results.Deflection(1)(0), 0.0);
  EXPECT_TRUE(store->TitleBlock.Title.IsBlank());
  EXPECT_EQ(store->TitleBlock.Description.View().size(), 1280u);
}

TEST(ModelStore, PyModelIdIsTruncated) {
  // Slot 5 holds the model id as a real; 22.9 counts as 22, and a value no
  // int can hold gives 0 instead of undefined behaviour.
  struct Case {
    double stored;
    int id;
  };
  const Case cases[] = {{22.0, 22},
                        {22.9, 22},
                        {21.9, 21},
                        {1.0, 1},
                        {-0.5, 0},
                        {1e300, 0},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    PyMaterialParameters p{};
    p[kParamPyModelId] = c.stored;
    EXPECT_EQ(PyModelIdOf(p), c.id) << c.stored;
  }
}

TEST(ModelStore, MaxLoadStepsIsHeldToTheHistoryLength) {
  // The history keeps 1500 steps per load case while the settings accept
  // up to 2147483647.
  struct Case {
    int stored;
    int bounded;
  };
  const Case cases[] = {{100, 100}, {1500, 1500}, {1501, 1500}, {2147483647, 1500}, {-3, 0}};
  for (const Case& c : cases) {
    AnalysisOptions o;
    o.MaxLoadSteps = c.stored;
    EXPECT_EQ(BoundedMaxLoadSteps(o), c.bounded) << c.stored;
  }
}

}  // namespace
}  // namespace quelmar
