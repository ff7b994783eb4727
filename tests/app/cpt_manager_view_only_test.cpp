// With editing off after a run the CPT Manager still opens from its menu
// item (its toolbar button follows the lock) for viewing only: the
// soundings' plots and data are shown, and nothing the Manager, the data
// editor or the option dialog offers changes the model or its results.
#include <gtest/gtest.h>

#include <vector>

#include "app/example_dialog_fixture.h"
#include "kit/graphics/display_list.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

class CptManagerViewOnlyTest : public app_test::ExampleDialogTest {};

constexpr int kOffsetField = kCptManagerOffset;
constexpr int kSoilUnitWeightField = 1049;

int PlotItems() {
  const DisplayList* list = GraphicsDisplayList(kTargetPicture, kCptPlotsDialog, kCptPlotsPicture);
  return list == nullptr ? 0 : static_cast<int>(list->items.size());
}

TEST_F(CptManagerViewOnlyTest, OpensWhileLockedShowsItsPlotsAndChangesNothing) {
  ImportSounding();
  HideDialogs();
  RunExample();
  HideDialogs();
  ASSERT_EQ(App().Store->ResultsAvailable, 1);
  const std::vector<unsigned char> before = EncodeProjectFile(*App().Store);

  EXPECT_EQ(KitTest::MenuState(kMainWindow, kCmdCptManager, 1), 1);
  EXPECT_EQ(KitTest::MenuState(kMainWindow, kCmdCptManagerTool, 1), 0);
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, kCmdCptManager));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kCptManagerDialog));

  // Looking is offered; changing is greyed, the offset shown read-only.
  for (int ctl : {kCptManagerList, kCptManagerDisplay, kCptManagerEdit, kCptManagerOption})
    EXPECT_EQ(KitTest::FieldState(kCptManagerDialog, ctl), 1) << ctl;
  for (int ctl : {kCptManagerAdd, kCptManagerDelete, kCptManagerAnalysisCombo, kCptManagerApply})
    EXPECT_EQ(KitTest::FieldState(kCptManagerDialog, ctl), 0) << ctl;
  EXPECT_EQ(KitTest::FieldState(kCptManagerDialog, kOffsetField), 2);
  EXPECT_FALSE(KitTest::Type(kCptManagerDialog, kOffsetField, "5"));
  EXPECT_FALSE(KitTest::Press(kCptManagerDialog, kCptManagerAdd));

  // The plots of the sounding chosen in the list.
  ASSERT_TRUE(KitTest::Choose(kCptManagerDialog, kCptManagerList, 1));
  Dispatch();
  ASSERT_TRUE(KitTest::Press(kCptManagerDialog, kCptManagerDisplay));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kCptPlotsDialog));
  EXPECT_GT(PlotItems(), 50);
  WDialogSelect(kCptPlotsDialog);
  WDialogHide();

  // The readings shown, none editable; the close box stores nothing.
  ASSERT_TRUE(KitTest::Press(kCptManagerDialog, kCptManagerEdit));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kCptEditDialog));
  ASSERT_GT(KitTest::GridRowCount(kCptEditDialog, kCptEditGrid), 10);
  EXPECT_FALSE(KitTest::CellText(kCptEditDialog, kCptEditGrid, 3, 1).empty());
  for (int col : {3, 4, 5}) {
    EXPECT_EQ(KitTest::CellState(kCptEditDialog, kCptEditGrid, col, 1), 2) << col;
    EXPECT_FALSE(KitTest::EditCell(kCptEditDialog, kCptEditGrid, col, 1, "99")) << col;
  }
  EXPECT_EQ(KitTest::FieldState(kCptEditDialog, kCptEditName), 2);
  ASSERT_TRUE(KitTest::CloseBox(kCptEditDialog));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kCptEditDialog));

  // The sounding's settings shown read-only, Apply greyed.
  ASSERT_TRUE(KitTest::Press(kCptManagerDialog, kCptManagerOption));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kCptOptionDialog));
  EXPECT_FALSE(KitTest::FieldText(kCptOptionDialog, kSoilUnitWeightField).empty());
  EXPECT_FALSE(KitTest::Type(kCptOptionDialog, kSoilUnitWeightField, "25"));
  EXPECT_EQ(KitTest::FieldState(kCptOptionDialog, kCptOptionApply), 0);
  EXPECT_EQ(KitTest::FieldState(kCptOptionDialog, kCptOptionAveraging), 0);
  ASSERT_TRUE(KitTest::Press(kCptOptionDialog, kCptOptionOk));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kCptOptionDialog));

  // A change that reaches the Manager all the same (a greyed button's
  // event) is refused: nothing opens, nothing is deleted.
  for (int button : {kCptManagerAdd, kCptManagerDelete, kCptManagerApply}) {
    PressRouted(kCptManagerDialog, button);
    Dispatch();
  }
  EXPECT_FALSE(KitTest::DialogShown(kCptFileTypeDialog));
  ASSERT_TRUE(KitTest::CloseBox(kCptManagerDialog));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kCptManagerDialog));

  EXPECT_EQ(App().Store->CptSoundings.Count, 1);
  EXPECT_EQ(App().Store->ResultsAvailable, 1);
  EXPECT_TRUE(EncodeProjectFile(*App().Store) == before) << "the model changed";
}

}  // namespace
}  // namespace quelmar
