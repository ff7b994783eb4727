// The "Load" page, the pile-head load dialog and table, offscreen through
// their modules: the store read back after each step, in SI and English.
#include <gtest/gtest.h>

#include "input/dialog_test_fixture.h"
#include "input/loads/core/pile_head_load_form.h"
#include "input/loads/load_case_page.h"
#include "input/loads/pile_head_load_dialog.h"
#include "input/loads/pile_head_load_table_dialog.h"
#include "kit/gui/windows.h"
#include "ui/picked_model_object.h"

namespace quelmar {
namespace {

using testing::InputDialogTest;

class LoadPageTest : public InputDialogTest {
 protected:
  void SetUp() override {
    InputDialogTest::SetUp();
    Open(LoadCasePage());
  }
  int Selected() {
    WDialogSelect(kLoadCasePage);
    int s = 0;
    WDialogGetMenu(kLoadCaseList, s);
    return s;
  }
};

TEST_F(LoadPageTest, AddDeleteAndTheLock) {
  EXPECT_EQ(KitTest::MenuItems(kLoadCasePage, kLoadCaseList),
            std::vector<std::string>{"Load Case 1"});
  EXPECT_EQ(KitTest::FieldState(kLoadCasePage, kDeleteLoadCaseButton), 2);
  for (int i = 0; i < 2; ++i) {
    const DialogOutcome o = Press(LoadCasePage(), kAddLoadCaseButton);
    EXPECT_TRUE(o.Asks(kRefreshModelChanged) && o.Asks(kRefreshInputTree));
  }
  EXPECT_EQ(store->LoadCases.Count, 3);
  EXPECT_EQ(store->LoadCases(3).MomentOrRotation, 500.0);
  EXPECT_EQ(Selected(), 3);
  store->LoadCases(2).AxialLoad = 222.0;
  store->LoadCases(3).AxialLoad = 333.0;
  store->DesignApproaches(3).ApproachName = "third";
  // Delete the selected middle case.
  Open(LoadCasePage(), 2);
  Changed(LoadCasePage(), kLoadCaseList);
  EXPECT_EQ(view.ViewLoadCase, 2);
  Press(LoadCasePage(), kDeleteLoadCaseButton);
  EXPECT_EQ(store->LoadCases.Count, 2);
  EXPECT_EQ(store->LoadCases(2).AxialLoad, 333.0);
  EXPECT_EQ(store->DesignApproaches(2).ApproachName.Trimmed(), "third");
  EXPECT_EQ(Selected(), 2);
  // With results held neither Add nor Delete acts.
  store->ResultsAvailable = 1;
  Open(LoadCasePage());
  EXPECT_EQ(KitTest::FieldState(kLoadCasePage, kAddLoadCaseButton), 2);
  EXPECT_EQ(KitTest::FieldState(kLoadCasePage, kDeleteLoadCaseButton), 2);
  Press(LoadCasePage(), kDeleteLoadCaseButton);
  EXPECT_EQ(store->LoadCases.Count, 2);
  EXPECT_EQ(Press(LoadCasePage(), kEditLoadCaseButton).OpenDialog, kPileHeadLoadDialog);
  EXPECT_EQ(Press(LoadCasePage(), kLoadCaseTableButton).OpenDialog, kPileHeadLoadTableDialog);
}

class PileHeadDialogTest : public InputDialogTest {};

TEST_F(PileHeadDialogTest, OpensTheSelectedCaseAndAppliesInEnglishUnits) {
  UseUnits(kUnitsEnglish);
  store->LoadCases.Count = 2;
  store->LoadCases(2) = LoadCase{1, 100000.5, 1000.0, 500.0, 10000.0, 1, 0, 0, 0};
  Open(LoadCasePage(), 2);
  Open(PileHeadLoadDialog());
  EXPECT_TRUE(KitTest::DialogShown(kPileHeadLoadDialog));
  EXPECT_EQ(KitTest::DialogTitle(kPileHeadLoadDialog), "View/Edit Pile Head Load - 2");
  EXPECT_EQ(KitTest::FieldText(kPileHeadLoadDialog, 1567), "Axial Load (kip)");
  EXPECT_EQ(KitTest::FieldText(kPileHeadLoadDialog, 1571), "2.24810E+04");
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1574), 3);
  // Condition 3: the defaults shown, the condition stored at once.
  KitTest::Choose(kPileHeadLoadDialog, kPileHeadConditionCombo, 3);
  Changed(PileHeadLoadDialog(), kPileHeadConditionCombo);
  EXPECT_EQ(store->LoadCases(2).Condition, 3);
  EXPECT_EQ(store->LoadCases(2).AxialLoad, 100000.5);
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1574), 1);
  ASSERT_TRUE(KitTest::Type(kPileHeadLoadDialog, 1572, "1"));
  const DialogOutcome ok = Press(PileHeadLoadDialog(), kPileHeadOkButton);
  EXPECT_TRUE(ok.Asks(kRefreshInputTree) && ok.Asks(kRefreshGroundProfile) &&
              ok.Asks(kRefreshModelView3D));
  EXPECT_FALSE(KitTest::DialogShown(kPileHeadLoadDialog));
  EXPECT_EQ(store->LoadCases(2).AxialLoad, 1500.0);
  EXPECT_EQ(store->LoadCases(2).ShearOrDeflection, 4.4482216152605);
  EXPECT_EQ(store->LoadCases(2).RotationalSpring, 10000.0);
}

// The close box stores like OK: a condition picked in the combo is kept with
// the values shown for it. Left after a refusal (Cancel of the message), what
// was typed is dropped and a condition picked since (stored at once) goes
// back to the one last stored, so a shear never stands as a head deflection.
// (The close box used to drop everything typed.)
TEST_F(PileHeadDialogTest, CloseBoxStoresLikeOkAndLeavingARefusalTakesBackTheCondition) {
  store->LoadCases(1) = LoadCase{1, 300.0, 450.0, 200.0, 10000.0, 1, 0, 0, 0};
  Open(LoadCasePage(), 1);
  Open(PileHeadLoadDialog());
  KitTest::Choose(kPileHeadLoadDialog, kPileHeadConditionCombo, 4);
  Changed(PileHeadLoadDialog(), kPileHeadConditionCombo);
  const DialogOutcome closed = Press(PileHeadLoadDialog(), 2);
  EXPECT_FALSE(KitTest::DialogShown(kPileHeadLoadDialog));
  EXPECT_TRUE(closed.Asks(kRefreshModelChanged) && closed.Asks(kRefreshInputTree) &&
              closed.Asks(kRefreshGroundProfile));
  EXPECT_EQ(store->LoadCases(1).Condition, 4);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.01);

  Open(PileHeadLoadDialog());
  KitTest::Choose(kPileHeadLoadDialog, kPileHeadConditionCombo, 2);
  Changed(PileHeadLoadDialog(), kPileHeadConditionCombo);
  ASSERT_EQ(store->LoadCases(1).Condition, 2);
  const double axial = store->LoadCases(1).AxialLoad;
  ASSERT_TRUE(KitTest::Type(kPileHeadLoadDialog, kPileHeadFields[0], ""));
  KitTest::AnswerMessageBox(0);  // leave without storing
  const DialogOutcome left = Press(PileHeadLoadDialog(), 2);
  EXPECT_FALSE(KitTest::DialogShown(kPileHeadLoadDialog));
  EXPECT_TRUE(left.Asks(kRefreshModelChanged) && left.Asks(kRefreshGroundProfile));
  EXPECT_EQ(store->LoadCases(1).Condition, 4);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.01);
  EXPECT_EQ(store->LoadCases(1).AxialLoad, axial);
}

TEST_F(PileHeadDialogTest, ResultsLockAndStatusLine) {
  WindowOpen(32, -1, -1, 800, 600, 0, 0, "Quelmar", -1);
  const int parts[3] = {2000, 2000, -1};
  WindowStatusBarParts(3, parts);
  store->ResultsAvailable = 1;
  Open(LoadCasePage());
  Open(PileHeadLoadDialog());
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, kPileHeadConditionCombo), 2);
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1571), 2);
  settings.Get<PickedModelObject>().Number =
      store->Options.PileElementCount + store->Layers.Count + 2;
  Press(PileHeadLoadDialog(), kPileHeadApplyButton);
  ASSERT_FALSE(KitTest::StatusTexts().empty());
  EXPECT_EQ(KitTest::StatusTexts().back().text.rfind("Load Case 1 | Axial Force = ", 0), 0u);
}

class PileHeadTableTest : public InputDialogTest {
 protected:
  std::string Cell(int col, int row) {
    return KitTest::CellText(kPileHeadLoadTableDialog, kPileHeadLoadGrid, col, row);
  }
};

TEST_F(PileHeadTableTest, AddDeleteAndTheLoadCycleDialog) {
  UseUnits(kUnitsEnglish);
  store->LoadCases(1) = LoadCase{3, 1234.5678901, 1e-6, 7.0, 12345.678, 1, 0, 0, 0};
  Open(LoadCasePage());
  Open(PileHeadLoadTableDialog());
  EXPECT_EQ(KitTest::ColumnHeading(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 2),
            "Axial Load (\rkip)");
  Press(PileHeadLoadTableDialog(), kTableAddButton);
  Press(PileHeadLoadTableDialog(), kTableAddButton);
  ASSERT_EQ(store->LoadCases.Count, 3);
  EXPECT_EQ(Cell(3, 2), "22.48089");
  EXPECT_EQ(KitTest::CellState(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 5, 2), 2);
  // Row 3's load cycle dialog: what it shows is stored before the table changes.
  DialogContext ctx = Context();
  const DialogOutcome o = PileHeadLoadTableDialog().Grid(
      ctx, GridMessage(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 8, 3));
  ASSERT_EQ(o.OpenDialog, kLoadCycleDialog);
  Open(LoadCycleDialog(), o.OpenMode);
  ASSERT_TRUE(KitTest::Type(kLoadCycleDialog, 1575, "7"));
  ASSERT_TRUE(KitTest::Click(kLoadCycleDialog, 1195));
  // Delete row 2 of 3: row 3 (and its dialog) moves up.
  WDialogSelect(kPileHeadLoadTableDialog);
  WGridSetCell(kPileHeadLoadGrid, 2, 2);
  Press(PileHeadLoadTableDialog(), kTableDeleteButton);
  ASSERT_EQ(store->LoadCases.Count, 2);
  EXPECT_EQ(store->LoadCases(2).LoadCycleNumber, 7);
  EXPECT_EQ(store->LoadCases(2).LineLoadIncluded, 1);
  EXPECT_EQ(WInfoGrid(kPileHeadLoadGrid, 1), 2);
  // Untouched cells keep their exact values through Apply and OK.
  Press(PileHeadLoadTableDialog(), kTableApplyButton);
  Press(PileHeadLoadTableDialog(), kTableOkButton);
  EXPECT_EQ(store->LoadCases(1).AxialLoad, 1234.5678901);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 1e-6);
  EXPECT_EQ(store->LoadCases(1).RotationalSpring, 12345.678);
  EXPECT_EQ(KitTest::MenuItems(kLoadCasePage, kLoadCaseList).size(), 2u);
}

// A prescribed rotation (condition 5) and a head moment beside a prescribed
// deflection (condition 4) come back from their own columns: untouched
// through OK, typed (English units: kip.ft to kN.m, radians as they are)
// through Apply.
TEST_F(PileHeadTableTest, PrescribedRotationAndMomentAreStoredFromTheirColumns) {
  UseUnits(kUnitsEnglish);
  store->LoadCases.Count = 2;
  store->LoadCases(1) = LoadCase{5, 200.0, 0.02, 0.003, 0.0, 1, 0, 0, 0};
  store->LoadCases(2) = LoadCase{4, 100.0, 0.015, 25.0, 0.0, 1, 0, 0, 0};
  Open(LoadCasePage());
  Open(PileHeadLoadTableDialog());
  EXPECT_EQ(Cell(6, 1), "0.00300");
  Press(PileHeadLoadTableDialog(), kTableOkButton);
  EXPECT_EQ(store->LoadCases(1).Condition, 5);
  EXPECT_EQ(store->LoadCases(1).MomentOrRotation, 0.003);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.02);
  EXPECT_EQ(store->LoadCases(2).Condition, 4);
  EXPECT_EQ(store->LoadCases(2).MomentOrRotation, 25.0);
  EXPECT_EQ(store->LoadCases(2).ShearOrDeflection, 0.015);

  Open(PileHeadLoadTableDialog());
  ASSERT_TRUE(KitTest::EditCell(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 6, 1, "0.004"));
  Deliver({&PileHeadLoadTableDialog()});
  ASSERT_TRUE(KitTest::EditCell(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 4, 2, "-40"));
  Deliver({&PileHeadLoadTableDialog()});
  Press(PileHeadLoadTableDialog(), kTableApplyButton);
  EXPECT_EQ(store->LoadCases(1).MomentOrRotation, 0.004);
  EXPECT_NEAR(store->LoadCases(2).MomentOrRotation, -40.0 * 4.4482216152605 * 0.3048, 1e-9);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.02);
  EXPECT_EQ(store->LoadCases(2).ShearOrDeflection, 0.015);
}

// Load cases added in the table draw in the style the "Load" page's Add
// gives their position: each its own colour, none the black of no style.
TEST_F(PileHeadTableTest, AddedLoadCasesTakeThePositionsStartStyle) {
  Open(LoadCasePage());
  Open(PileHeadLoadTableDialog());
  Press(PileHeadLoadTableDialog(), kTableAddButton);
  Press(PileHeadLoadTableDialog(), kTableAddButton);
  ASSERT_EQ(store->LoadCases.Count, 3);
  const LoadCaseLineStyleTable fromTable = store->LineStyles;
  // The same positions filled by the page's Add, from one load case again.
  Press(PileHeadLoadTableDialog(), kTableOkButton);
  store->LoadCases.Count = 1;
  store->LineStyles = LoadCaseLineStyleTable{};
  Open(LoadCasePage());
  Press(LoadCasePage(), kAddLoadCaseButton);
  Press(LoadCasePage(), kAddLoadCaseButton);
  ASSERT_EQ(store->LoadCases.Count, 3);
  for (int n = 2; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(fromTable.Colour(n), store->LineStyles.Colour(n));
    EXPECT_EQ(fromTable.LineType(n), store->LineStyles.LineType(n));
    EXPECT_EQ(fromTable.Thickness(n), store->LineStyles.Thickness(n));
    EXPECT_GT(fromTable.Thickness(n), 0);
  }
  EXPECT_NE(fromTable.Colour(2), fromTable.Colour(3));
  EXPECT_NE(fromTable.Colour(2), 0);
  EXPECT_NE(fromTable.Colour(3), 0);
}

TEST_F(PileHeadTableTest, ConditionChangeAndGridEventsBeyondTheRows) {
  Open(LoadCasePage());
  Open(PileHeadLoadTableDialog());
  ASSERT_TRUE(KitTest::ChooseCell(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 1, 1, 2));
  Deliver({&PileHeadLoadTableDialog()});
  DialogContext ctx = Context();
  EXPECT_EQ(Cell(4, 1), "");
  EXPECT_EQ(PileHeadLoadTableDialog()
                .Grid(ctx, GridMessage(kPileHeadLoadTableDialog, kPileHeadLoadGrid, 8, 5))
                .OpenDialog,
            0);
  Press(PileHeadLoadTableDialog(), kTableOkButton);
  EXPECT_FALSE(KitTest::DialogShown(kPileHeadLoadTableDialog));
  EXPECT_EQ(store->LoadCases(1).Condition, 2);
  EXPECT_EQ(store->LoadCases(1).MomentOrRotation, 0.0);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 100.0);
}

}  // namespace
}  // namespace quelmar
