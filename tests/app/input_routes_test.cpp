// Every command of the loads and options opens its dialog through the menu
// router; a button of a dialog reaches its module and carries out the
// outcome (the load page's "Table" opens the table, 104's "Edit" buttons
// open their dialogs); a grid event names a row of its table or does nothing.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "ui/command_ids.h"
#include "app/event_routers.h"
#include "app/main_window.h"
#include "app/program_dialogs.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

class InputRoutesTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    ResetModelToProgramStart(*App().Store);
    SetUnitTable(App().Store->Options.UnitSystem, App().Units);
    OpenMainWindow();  // the panes the refreshes draw into
  }
  void TearDown() override {
    SetKitResourceFolder("");
    KitGuiTest::TearDown();
  }
  static WindowMessage Message(int win, int v1) {
    WindowMessage m;
    m.win = win;
    m.value1 = v1;
    return m;
  }
};

TEST_F(InputRoutesTest, MenuCommandsOpenTheirDialogs) {
  struct Route {
    int command;
    int dialog;
  };
  const Route routes[] = {
      {kCmdDefinePileHeadLoads, 227},
      {kCmdEditPileHeadLoads, 227},
      {kCmdDefinePileHeadLoadsTool, 227},
      {kCmdDefineDesignApproach, 245},
      {kCmdDefineDesignApproachTool, 245},
      {kCmdDefinePointLoads, 154},
      {kCmdDefinePointLoadsTool, 154},
      {kCmdDefineLineLoads, 158},
      {kCmdDefineLineLoadsTool, 158},
      {kCmdDefineDisplacementLoads, 156},
      {kCmdDefineDisplacementLoadsTool, 156},
      {kCmdDefineStruts, 168},
      {kCmdDefineStrutsTool, 168},
      {kCmdDefineSurchargeLoads, 163},
      {kCmdDefineSurchargeLoadsTool, 163},
      {kCmdGroupEffectOption, 123},
      {kCmdGroupEffectOptionTool, 123},
      {kCmdDefineSlopeAndBatter, 133},
      {kCmdDefineSlopeAndBatterTool, 133},
      {kCmdAnalysisOptions, 104},
      {kCmdAnalysisOptionsTool, 104},
      {kCmdEditNodeDepth, 205},
      {kCmdAnalysisSetting, 235},
      {kCmdSraOption, 232},
      {kCmdPushoverOption, 236},
      {kCmdLengthVariationOption, 240},
      {kCmdStiffnessMatrixOption, 266},
      {kCmdSettlementOption, 201},
      {kCmdProjectProperties, 101},
      {kCmdProjectPropertiesTool, 101},
  };
  for (const Route& r : routes) {
    ASSERT_TRUE(HandleMenuCommand(Message(0, r.command))) << r.command;
    EXPECT_TRUE(KitTest::DialogShown(r.dialog)) << r.command << " -> " << r.dialog;
    WDialogSelect(r.dialog);
    WDialogHide();
  }
}

TEST_F(InputRoutesTest, ButtonsReachTheirModulesAndOpenTheNextDialog) {
  struct Route {
    int dialog;
    int button;
    int opens;
  };
  const Route routes[] = {{228, 1744, 177}, {228, 1581, 227}, {104, 1732, 232}, {104, 1733, 236},
                          {104, 1734, 240}, {104, 1735, 266}, {104, 1736, 245}};
  ASSERT_TRUE(OpenDialogModule(228, 1));
  ASSERT_TRUE(OpenDialogModule(104, 0));
  for (const Route& r : routes) {
    EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, Message(r.dialog, r.button)));
    EXPECT_TRUE(KitTest::DialogShown(r.opens)) << r.dialog << " " << r.button;
  }
  // "OK" of the table hides it and the load page lists the cases again.
  EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, Message(177, 1479)));
  EXPECT_FALSE(KitTest::DialogShown(177));
  WindowMessage grid = Message(177, 1460);
  grid.x = 8;
  grid.y = 5;
  RouteDialogEvent(ProgramDialogs(), kEventGrid, grid);
  EXPECT_FALSE(KitTest::DialogShown(268));
}

// The row buttons of the input grids open the sub-dialog of their row; a
// row beyond the load cases, sections or soundings that the table holds
// opens nothing and changes nothing (the new project has one load case, one
// section and no sounding).
TEST_F(InputRoutesTest, GridRowsBeyondTheirTablesAreIgnored) {
  struct Row {
    int dialog, grid, column, row;
    int opens;  // 0: nothing
  };
  const Row rows[] = {
      {177, 1460, 8, 1, 268}, {177, 1460, 8, 2, 0}, {177, 1460, 8, 150, 0},
      {245, 1642, 4, 1, 247}, {245, 1642, 4, 2, 0}, {245, 1642, 4, 100, 0},
      {216, 1550, 6, 1, 220}, {216, 1550, 6, 2, 0}, {216, 1550, 6, 50, 0},
      {206, 1539, 2, 1, 0},   {206, 1539, 4, 1, 0}, {206, 1539, 2, 10, 0},
  };
  const int sounding = App().Store->CurrentCpt.CurrentSounding;
  for (const Row& r : rows) {
    ASSERT_TRUE(OpenDialogModule(r.dialog));
    WindowMessage m = Message(r.dialog, r.grid);
    m.x = r.column;
    m.y = r.row;
    RouteDialogEvent(ProgramDialogs(), kEventGrid, m);
    for (int sub : {268, 247, 220, 221, 219, 210, 213}) {
      const bool expected = sub == r.opens;
      EXPECT_EQ(KitTest::DialogShown(sub), expected)
          << "grid " << r.grid << " row " << r.row << " dialog " << sub;
      if (KitTest::DialogShown(sub)) {
        WDialogSelect(sub);
        WDialogHide();
      }
    }
    WDialogSelect(r.dialog);
    WDialogHide();
  }
  EXPECT_EQ(App().Store->CurrentCpt.CurrentSounding, sounding);
  EXPECT_EQ(App().Store->LoadCases.Count, 1);
  EXPECT_EQ(App().Store->Sections.Count, 1);
}

}  // namespace
}  // namespace quelmar
