// The push buttons and close boxes of the input, option and start dialogs
// through the program's router, on a new project: "Apply" leaves its dialog
// up, "OK", "Cancel" and the close box take it down once its checks pass,
// and the buttons that open another dialog open it.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/main_window.h"
#include "app/program_dialogs.h"
#include "kit/gui/dialog_queries.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

// Stands in the tables' button column, so a close box goes through Press as a button event with
// this number in value1.
constexpr int kCloseBox = 2;

// Gives each test a model reset to the program's start state and an open main window. Presses are
// handed straight to the router, without the event loop.
class ButtonRoutesTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    ResetModelToProgramStart(*App().Store);
    // Follows the reset because the unit system is read from the model just reset.
    SetUnitTable(App().Store->Options.UnitSystem, App().Units);
    OpenMainWindow();
  }
  void TearDown() override {
    SetKitResourceFolder("");
    KitGuiTest::TearDown();
  }
  // Returns what the router answers; only the Analyze test checks it, the others judge by which
  // dialogs are shown.
  static bool Press(int dialog, int button) {
    WindowMessage m;
    m.win = dialog;
    m.value1 = button;
    return RouteDialogEvent(ProgramDialogs(), kEventButton, m);
  }
  static void Hide(int dialog) {
    // A dialog that was never loaded is left alone, so a row can call this whether or not its
    // dialog came up.
    if (!WDialogLoaded(dialog)) return;
    // WDialogHide names no dialog and acts on the selected one, so the selection comes first.
    WDialogSelect(dialog);
    WDialogHide();
  }
};

TEST_F(ButtonRoutesTest, ApplyKeepsTheDialogUpAndClosingButtonsTakeItDown) {
  struct Row {
    int dialog;
    int mode;
    int button;
    bool shownAfter;
  };
  // Rows of one dialog do not build on each other, as each opens it again. Dialog 161 has two
  // buttons that leave it up, 1402 and 1403; dialog 173 has two besides the close box that take it
  // down, 1432 and 1747.
  const Row rows[] = {
      // Project properties, analysis options and settings
      {101, 0, 1279, true},
      {101, 0, 1278, false},
      {101, 0, kCloseBox, false},
      {104, 0, 1126, true},
      {104, 0, 1248, false},
      {104, 0, kCloseBox, false},
      {235, 0, 1598, true},
      {235, 0, 1599, false},
      {235, 0, kCloseBox, false},
      {201, 0, 1528, true},
      {201, 0, 1529, false},
      {201, 0, kCloseBox, false},
      {232, 0, 1595, true},
      {232, 0, 1594, false},
      {232, 0, kCloseBox, false},
      {236, 0, 1605, true},
      {236, 0, 1604, false},
      {236, 0, kCloseBox, false},
      {240, 0, 1615, true},
      {240, 0, 1616, false},
      {240, 0, kCloseBox, false},
      {266, 0, 1729, true},
      {266, 0, 1730, false},
      {266, 0, kCloseBox, false},
      {245, 0, 1647, false},
      {245, 0, kCloseBox, false},
      {123, 0, 1251, false},
      {123, 0, kCloseBox, false},
      {133, 0, 1276, true},
      {133, 0, 1247, false},
      {133, 0, kCloseBox, false},
      {163, 0, 1344, true},
      {163, 0, 1346, false},
      {163, 0, kCloseBox, false},
      {161, 0, 1402, true},
      {161, 0, 1403, true},
      {161, 0, 1390, false},
      {161, 0, kCloseBox, false},
      // Pile
      {222, 0, 1562, true},
      {222, 0, 1561, false},
      {222, 0, kCloseBox, false},
      {216, 0, 1563, false},
      {216, 0, kCloseBox, false},
      // Loads
      {227, 0, 1576, true},
      {227, 0, 1577, false},
      {227, 0, kCloseBox, false},
      {177, 0, 1478, true},
      {177, 0, 1479, false},
      {177, 0, kCloseBox, false},
      {154, 0, 1337, true},
      {154, 0, 1338, false},
      {154, 0, kCloseBox, false},
      {156, 0, 1333, true},
      {156, 0, 1334, false},
      {156, 0, kCloseBox, false},
      {158, 0, 1329, true},
      {158, 0, 1330, false},
      {158, 0, kCloseBox, false},
      {168, 0, 1341, true},
      {168, 0, 1342, false},
      {168, 0, kCloseBox, false},
      // Soil
      {171, 0, 1354, false},
      {171, 0, kCloseBox, false},
      {170, 1, 1422, true},
      {170, 1, 1423, false},
      {170, 1, kCloseBox, false},
      {173, 0, 1431, true},
      {173, 0, 1432, false},
      {173, 0, 1747, false},
      {173, 0, kCloseBox, false},
      // CPT
      {256, 0, 1675, true},
      {256, 0, 1674, false},
      {256, 0, kCloseBox, false},
      // About box and start dialog
      {146, 0, 1242, false},
      {146, 0, kCloseBox, false},
      {139, 0, kCloseBox, false},
  };
  for (const Row& r : rows) {
    // The assertions below are the same lines for each row, so the trace tells which dialog and
    // button failed.
    SCOPED_TRACE(std::to_string(r.dialog) + " button " + std::to_string(r.button));
    ASSERT_TRUE(OpenDialogModule(r.dialog, r.mode));
    // Without this check, a row that expects the dialog gone would also pass if it had never come
    // up. A failed ASSERT ends the whole test, so the rows after it are not run.
    ASSERT_TRUE(KitTest::DialogShown(r.dialog));
    Press(r.dialog, r.button);
    EXPECT_EQ(KitTest::DialogShown(r.dialog), r.shownAfter);
    // A message box here would mean that the press was answered with a message, even if the dialog
    // ended up as expected.
    EXPECT_TRUE(KitTest::MessageBoxes().empty());
    // Rows with shownAfter true leave the dialog up; it is taken down here so that the next row
    // starts without it.
    Hide(r.dialog);
  }
}

// "OK" of the Analyze dialog after a run without results only hides it.
TEST_F(ButtonRoutesTest, AnalyzeOkWithoutResultsOnlyHides) {
  // The case tested depends on this, so the test stops if the new project already has results.
  ASSERT_EQ(App().Store->ResultsAvailable, 0);
  for (int button : {1032, kCloseBox}) {
    // Loaded and shown directly instead of through OpenDialogModule, and again for the close box,
    // since the first round hid it.
    WDialogLoad(105);
    WDialogSelect(105);
    WDialogShow(kDialogSemiModeless);
    EXPECT_TRUE(Press(105, button));
    EXPECT_FALSE(KitTest::DialogShown(105)) << button;
    EXPECT_TRUE(KitTest::MessageBoxes().empty());
  }
}

TEST_F(ButtonRoutesTest, ButtonsThatOpenAnotherDialogOpenIt) {
  struct Row {
    int dialog;
    int mode;
    int button;
    int opens;
  };
  // The last column is the dialog that must be up after the press: button 1536 of dialog 104 has
  // to bring up 205.
  const Row rows[] = {
      {104, 0, 1536, 205}, {104, 0, 1732, 232}, {104, 0, 1733, 236}, {104, 0, 1734, 240},
      {104, 0, 1735, 266}, {104, 0, 1736, 245}, {223, 0, 1438, 222}, {228, 0, 1581, 227},
      {228, 0, 1744, 177}, {171, 0, 1412, 170}, {171, 0, 1488, 179}, {170, 1, 1384, 165},
      {256, 0, 1643, 207},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.dialog) + " button " + std::to_string(r.button));
    ASSERT_TRUE(OpenDialogModule(r.dialog, r.mode));
    Press(r.dialog, r.button);
    EXPECT_TRUE(KitTest::DialogShown(r.opens));
    // Only the opened dialog is hidden; the one pressed stays as the press left it, and the next
    // row opens its own.
    Hide(r.opens);
  }
}

}  // namespace
}  // namespace quelmar
