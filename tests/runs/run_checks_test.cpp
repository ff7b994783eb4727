#include "runs/run_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"

namespace quelmar {
namespace {

// A run on a mesh that was never made would solve zero-length elements and
// report numbers that mean nothing: such meshes are refused before the run.
TEST(RunChecks, AMeshThatIsNotAMeshIsRefused) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  ASSERT_TRUE(CheckStandardRunInputs(*store).Valid);
  const int n = store->Options.PileElementCount;

  struct Case {
    const char* what;
    int node;
    double depth;
  };
  const Case cases[] = {
      {"every depth zero", -1, 0.0},
      {"a repeated depth", n / 2, 0.0},  // set equal to the node above
      {"the head below zero", 0, 0.5},
      {"a NaN depth", 3, std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetModelToProgramStart(*store);
    if (c.node < 0) {
      store->NodeDepths.Fill(0.0);
    } else if (c.node == n / 2) {
      store->NodeDepths(c.node) = store->NodeDepths(c.node - 1);
    } else {
      store->NodeDepths(c.node) = c.depth;
    }
    const RunInputCheck check = CheckStandardRunInputs(*store);
    EXPECT_FALSE(check.Valid);
    EXPECT_NE(check.Message.find("pile mesh is not valid"), std::string::npos) << check.Message;
  }

  // Opening a project remakes the mesh, which the run then accepts.
  store->NodeDepths.Fill(0.0);
  RefreshMeshAfterOpen(*store);
  EXPECT_TRUE(CheckStandardRunInputs(*store).Valid);
  EXPECT_DOUBLE_EQ(store->NodeDepths(0), 0.0);
  EXPECT_GT(store->NodeDepths(store->Options.PileElementCount), 0.0);
}

}  // namespace
}  // namespace quelmar
