// "Start Analysis" of the "Run" dialog: the progress reaches 100 and the two
// node result arrays hold zeros, whatever they held before.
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
  for (int k = 0; k <= e; ++k) {
    store->Legacy.ElasticRunResult1(k) = 7.0;
    store->Legacy.ElasticRunResult2(k) = -3.0;
  }
  store->Legacy.NodeLoadVector(1) = 100.0;
  int progress = 0;
  StartRunDialogAnalysis(*store, [&](int p) { progress = p; });
  EXPECT_EQ(progress, 100);
  for (int k = 0; k <= e; ++k) {
    EXPECT_EQ(store->Legacy.ElasticRunResult1(k), 0.0);
    EXPECT_EQ(store->Legacy.ElasticRunResult2(k), 0.0);
  }
  EXPECT_EQ(store->Legacy.NodeLoadVector(1), 100.0);
}

}  // namespace
}  // namespace quelmar
