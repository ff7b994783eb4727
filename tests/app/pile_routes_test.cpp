// The pile-section routes of the running program: the menu and toolbar
// commands, the buttons of the pile page, the close boxes and the grid
// events reach the pile modules through the program's routers, and a new
// or opened project fills the pile page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/main_program.h"
#include "app/main_window.h"
#include "input/pile/bending_stiffness_dialog.h"
#include "input/pile/moment_curvature_chart_dialog.h"
#include "input/pile/moment_curvature_dialog.h"
#include "input/pile/pile_section_dialog.h"
#include "input/pile/section_list_page.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/windows.h"
#include "kit/gui/kit_test_environment.h"
#include "model/model_defaults.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class PileRoutesTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    folder_ = fs::path(::testing::TempDir()) /
              ("pileroutes_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "appdata");
    setenv("KIT_APPDATA", (folder_ / "appdata").c_str(), 1);
    KitTest::SetScreenSize(1920, 1080);
  }
  // A project of three sections, saved by the project-file writer.
  std::string ThreeSectionProject() {
    auto store = std::make_unique<ModelStore>();
    ResetModelToDefaults(*store);
    store->Sections.Count = 3;
    for (int i = 2; i <= 3; ++i) store->Sections(i) = store->Sections(1);
    for (int i = 1; i <= 3; ++i) store->Sections(i).Length = 5.0 * i;
    const std::string path = (folder_ / "three.kvx").string();
    EXPECT_EQ(WriteProjectFile(path, *store), ProjectWriteStatus::kDone);
    return path;
  }
  static void Dispatch() {
    for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  }
  fs::path folder_;
};

TEST_F(PileRoutesTest, AnOpenedProjectFillsThePilePage) {
  StartProgram(ThreeSectionProject());
  EXPECT_EQ(KitTest::MenuItems(kSectionListPageDialog, kSectionList),
            (std::vector<std::string>{"Section 1", "Section 2", "Section 3"}));
  WDialogSelect(kSectionListPageDialog);
  int selected = 0;
  WDialogGetMenu(kSectionList, selected);
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, kDeleteSectionButton), kFieldEnabled);
  // The editing lock takes Delete along with Add and Edit.
  SetInputEditingEnabled(2);
  for (int b : {kAddSectionButton, kDeleteSectionButton, kEditSectionButton})
    EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, b), kFieldDisabled) << b;
  SetInputEditingEnabled(1);
  EXPECT_EQ(KitTest::FieldState(kSectionListPageDialog, kDeleteSectionButton), kFieldEnabled);
}

TEST_F(PileRoutesTest, CommandsButtonsAndCloseBoxesReachTheirDialogs) {
  StartProgram(ThreeSectionProject());
  // Define Pile Section (menu, then toolbar): the pile page in front, the
  // section dialog on its selected section with the focus on OK.
  for (int command : {kCmdDefinePileSection, kCmdDefinePileSectionTool}) {
    ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, command)) << command;
    Dispatch();
    EXPECT_EQ(KitTest::CurrentTab(kInputListTabs, kInputListTabControl), kSectionListPageDialog);
    ASSERT_TRUE(KitTest::DialogShown(kPileSectionDialog)) << command;
    EXPECT_EQ(KitTest::DialogTitle(kPileSectionDialog), "View/Edit Pile Section -  3");
    EXPECT_EQ(KitTest::FocusField(kPileSectionDialog), kSectionOkButton);
    ASSERT_TRUE(KitTest::Press(kPileSectionDialog, kSectionOkButton));
    Dispatch();
    EXPECT_FALSE(KitTest::DialogShown(kPileSectionDialog));
  }
  EXPECT_TRUE(App().ModelChanged);
  // The pile page: Edit and Add open the section dialog; Delete deletes.
  ASSERT_TRUE(KitTest::Press(kSectionListPageDialog, kEditSectionButton));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kPileSectionDialog));
  ASSERT_TRUE(KitTest::Press(kPileSectionDialog, kSectionOkButton));
  Dispatch();
  ASSERT_TRUE(KitTest::Press(kSectionListPageDialog, kAddSectionButton));
  Dispatch();
  EXPECT_EQ(App().Store->Sections.Count, 4);
  EXPECT_EQ(KitTest::DialogTitle(kPileSectionDialog), "View/Edit Pile Section -  4");
  ASSERT_TRUE(KitTest::Press(kPileSectionDialog, kApplySectionButton));
  Dispatch();
  EXPECT_EQ(App().Store->PileLength, 40.0);
  ASSERT_TRUE(KitTest::Press(kPileSectionDialog, kSectionOkButton));
  Dispatch();
  ASSERT_TRUE(KitTest::Press(kSectionListPageDialog, kDeleteSectionButton));
  Dispatch();
  EXPECT_EQ(App().Store->Sections.Count, 3);
  EXPECT_EQ(App().Store->PileLength, 30.0);

  // Define Pile Bending Stiffness (menu and toolbar), the option of a row,
  // its button, and the sub-dialogs' close boxes.
  for (int command : {kCmdDefineBendingStiffness, kCmdDefineBendingStiffnessTool}) {
    ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, command));
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(kBendingStiffnessDialog)) << command;
    ASSERT_TRUE(KitTest::CloseBox(kBendingStiffnessDialog));
    Dispatch();
    EXPECT_FALSE(KitTest::DialogShown(kBendingStiffnessDialog));
  }
  ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, kCmdDefineBendingStiffness));
  Dispatch();
  ASSERT_TRUE(KitTest::ChooseCell(kBendingStiffnessDialog, kBendingStiffnessGrid,
                                  kBendingOptionColumn, 2, 3));
  Dispatch();
  EXPECT_EQ(App().Store->Sections(2).BendingStiffnessOption, 3);
  ASSERT_TRUE(
      KitTest::ClickCell(kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingActionColumn, 2));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kMomentCurvatureDialog));
  ASSERT_TRUE(KitTest::Press(kMomentCurvatureDialog, kPlotDataButton));
  Dispatch();
  ASSERT_TRUE(KitTest::DialogShown(kMomentCurvatureChartDialog));
  ASSERT_TRUE(KitTest::CloseBox(kMomentCurvatureChartDialog));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kMomentCurvatureChartDialog));
  ASSERT_TRUE(KitTest::CloseBox(kMomentCurvatureDialog));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kMomentCurvatureDialog));
  ASSERT_TRUE(KitTest::Press(kBendingStiffnessDialog, kBendingStiffnessOk));
  Dispatch();
  EXPECT_FALSE(KitTest::DialogShown(kBendingStiffnessDialog));
}

}  // namespace
}  // namespace quelmar
