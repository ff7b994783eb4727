// "Start Analysis" of the "Run" dialog: the progress reaches 100 and the
// run's per-node ultimate resistance and effective stress hold zeros,
// whatever they held before; the bending stiffness and axial force it never
// writes, and the model is left as it was.
#include "runs/run_dialog_analysis.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/program_start.h"

namespace quelmar {
namespace {

TEST(RunDialogAnalysis, ProgressAndZeroResults) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const int e = store->Options.PileElementCount;
  auto results = std::make_unique<RunDialogNodeResults>();
  for (int k = 0; k <= e + 1; ++k) {
    results->UltimateResistance(k) = 7.0;
    results->EffectiveStress(k) = -3.0;
    results->BendingStiffness(k) = 5.0;
    results->AxialForce(k) = 6.0;
  }
  store->Legacy.NodeLoadVector(1) = 100.0;
  int progress = 0;
  StartRunDialogAnalysis(*store, *results, [&](int p) { progress = p; });
  EXPECT_EQ(progress, 100);
  for (int k = 0; k <= e; ++k) {
    EXPECT_EQ(results->UltimateResistance(k), 0.0) << k;
    EXPECT_EQ(results->EffectiveStress(k), 0.0) << k;
    EXPECT_EQ(results->BendingStiffness(k), 5.0) << k;
    EXPECT_EQ(results->AxialForce(k), 6.0) << k;
  }
  // Past the pile tip: not the run's nodes.
  EXPECT_EQ(results->UltimateResistance(e + 1), 7.0);
  EXPECT_EQ(store->Legacy.NodeLoadVector(1), 100.0);
}

}  // namespace
}  // namespace quelmar
