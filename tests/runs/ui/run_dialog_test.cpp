// The "Run" dialog (129) offscreen: "Start Analysis" fills the bar and
// writes the run's per-node ultimate resistance and effective stress (the
// arrays the "Analysis Results" profiles read), not the model.
#include <gtest/gtest.h>

#include <memory>

#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/program_start.h"
#include "model/unit_table.h"
#include "runs/ui/run_dialog.h"

namespace quelmar {
namespace {

// Drives the dialog as a user would: it opens it on a program-start model, presses the start
// button, hands the queued press to the dialog's handler and then reads the node arrays in the run
// state. The contexts are built anew, but the fixture's members are shared by all of them, so what
// the handler writes shows up in run_.
class RunDialogTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    store_ = std::make_unique<ModelStore>();
    // The reset comes before the unit table, which is chosen by the unit system held in the store.
    ResetModelToProgramStart(*store_);
    SetUnitTable(store_->Options.UnitSystem, units_);
  }
  DialogContext Ctx() { return DialogContext{*store_, units_, view_, settings_, run_}; }

  std::unique_ptr<ModelStore> store_;
  UnitTable units_;
  ModelViewDisplayOptions view_;
  ProgramSettings settings_;
  RunState run_;
};

TEST_F(RunDialogTest, StartAnalysisWritesTheRunsNodeResults) {
  // One node more than elements: 10 elements have 11 nodes.
  const int nodes = store_->Options.PileElementCount + 1;
  for (int k = 0; k < nodes; ++k) {
    // Non-zero seeds make the zeros expected at the end proof that the handler wrote every node.
    run_.RunDialogNodes.UltimateResistance(k) = 7.0;
    run_.RunDialogNodes.EffectiveStress(k) = -3.0;
  }
  DialogContext open = Ctx();
  RunDialog().Open(open, 0);
  ASSERT_TRUE(KitTest::DialogShown(kRunDialog));
  ASSERT_TRUE(KitTest::Press(kRunDialog, kStartAnalysisButton));
  unsigned refreshes = 0;
  int handled = 0;
  for (const KitTest::Event& e : KitTest::Drain()) {
    if (e.kind != kEventButton || e.msg.win != kRunDialog) continue;
    DialogContext ctx = Ctx();
    const DialogOutcome o = RunDialog().Button(ctx, e.msg);
    // Flags are gathered over all handled presses, so a model change reported by any of them would
    // be seen below.
    refreshes |= o.Refreshes;
    handled += o.Handled ? 1 : 0;
  }
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(KitTest::ProgressValue(kRunDialog, kRunProgressBar), 100);
  for (int k = 0; k < nodes; ++k) {
    EXPECT_EQ(run_.RunDialogNodes.UltimateResistance(k), 0.0) << k;
    EXPECT_EQ(run_.RunDialogNodes.EffectiveStress(k), 0.0) << k;
  }
  EXPECT_EQ(refreshes & kRefreshModelChanged, 0u);  // the project is not changed
}

}  // namespace
}  // namespace quelmar
