// The design-approach switch: while it is off a run uses factors of 1.0
// and keeps the stored ones for when it is on again.
#include <gtest/gtest.h>

#include <memory>

#include "model/program_start.h"
#include "solver/design_factors.h"
#include "solver/solver_model.h"

namespace quelmar {
namespace {

TEST(DesignSwitch, FactorsApplyOnlyWhileTheSwitchIsOn) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  DesignApproach& a = store->DesignApproaches(1);
  a.LoadType = 3;
  a.LoadFactors(3) = 1.5;
  a.MaterialFactors(4) = 0.0;  // unusable, but not in use while off
  Table1<PyMaterialParameters, kMaxLayers> layers;
  layers(1)[kParamPyModelId] = 2.0;  // a clay: Su is factored
  layers(1)[1] = 30.0;
  store->DesignApproaches.DesignApproachEnabled = 0;
  EXPECT_EQ(CaseLoadFactor(*store, 1), 1.0);
  EXPECT_TRUE(CheckMaterialFactors(store->DesignApproaches, 1).Valid);
  CaseLayerParameters out;
  ASSERT_TRUE(ApplyDesignApproachFactors(1, 1, layers, store->DesignApproaches, out));
  EXPECT_EQ(out.Records[0][1], 30.0);
  store->DesignApproaches.DesignApproachEnabled = 1;
  EXPECT_EQ(CaseLoadFactor(*store, 1), 1.5);
  EXPECT_FALSE(CheckMaterialFactors(store->DesignApproaches, 1).Valid);
  a.MaterialFactors(4) = 1.5;
  ASSERT_TRUE(ApplyDesignApproachFactors(1, 1, layers, store->DesignApproaches, out));
  EXPECT_EQ(out.Records[0][1], 20.0);
}

}  // namespace
}  // namespace quelmar
