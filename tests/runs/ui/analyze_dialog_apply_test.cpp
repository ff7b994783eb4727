// The dialog operations the observer carries out with kit calls: a text put
// with its length keeps its blanks, one without is trimmed, and a title-bar
// icon keeps the caption.
#include <gtest/gtest.h>

#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_observer.h"

namespace quelmar {
namespace {

TEST_F(KitGuiTest, AnalyzeDialogOperationsReachTheDialog) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  AnalyzeDialogUpdate update(6);
  update[0].Operation = AnalyzeDialogOperation::Load;
  update[1].Operation = AnalyzeDialogOperation::Select;
  update[2].Operation = AnalyzeDialogOperation::TitleIcon;
  update[2].State = kIconStandardRun;
  update[3].Operation = AnalyzeDialogOperation::Show;
  update[4].Operation = AnalyzeDialogOperation::PutText;
  update[4].Field = kAnalyzeFinalLineField;
  update[4].Text = " ";
  update[4].Length = 1;
  update[5].Operation = AnalyzeDialogOperation::PutText;
  update[5].Field = kAnalyzeMessageField;
  update[5].Text = "Load Case   ";
  AnalyzeDialogObserver::Apply(update);
  EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::DialogTitle(kAnalyzeDialog), "Analyze");
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField), " ");
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField), "Load Case");
  SetKitResourceFolder("");
}

}  // namespace
}  // namespace quelmar
