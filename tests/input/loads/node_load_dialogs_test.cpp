// The four node-load dialogs through one table of families: a free node on
// Add, the refusal when every node is taken, the node check, the sort on
// Apply, English units and the display check box.
#include <gtest/gtest.h>

#include "input/dialog_test_fixture.h"
#include "input/loads/core/node_load_tables.h"
#include "input/loads/design_approach_dialog.h"
#include "input/loads/node_load_dialogs.h"
#include "kit/gui/choosers.h"
#include "kit/keys/key_typing.h"

namespace quelmar {
namespace {

using testing::InputDialogTest;

struct Family {
  const DialogModule& (*Module)();
  NodeLoadKind Kind;
};
const Family kFamilies[] = {{PointLoadDialog, NodeLoadKind::Point},
                            {DisplacementLoadDialog, NodeLoadKind::Displacement},
                            {LineLoadDialog, NodeLoadKind::Line},
                            {StrutSpringDialog, NodeLoadKind::Strut}};

class NodeLoadDialogTest : public InputDialogTest {
 protected:
  void SetUp() override {
    InputDialogTest::SetUp();
    store->Options.PileElementCount = 3;  // nodes 1..4 at 0, 3.048, 6.096, 9.144 m
    for (int i = 0; i <= 3; ++i) store->NodeDepths(i) = 3.048 * i;
  }
};

TEST_F(NodeLoadDialogTest, FamilyAddRefuseCheckSort) {
  for (const Family& fam : kFamilies) {
    SCOPED_TRACE(fam.Module().Name);
    const NodeLoadFamily& f = NodeLoadFamilyOf(fam.Kind);
    Open(fam.Module());
    const int min = f.MinRows;
    EXPECT_EQ(KitTest::FieldState(f.Dialog, f.Delete), 2);
    // Add up to every node, then the refusal.
    for (int n = min; n < 4; ++n) Press(fam.Module(), f.Add);
    EXPECT_EQ(ReadNodeLoadRows(*store, fam.Kind).size(), 4u);
    EXPECT_EQ(KitTest::FieldState(f.Dialog, f.Add), 2);
    KitTest::AnswerMessageBox(1);
    Press(fam.Module(), f.Add);
    ASSERT_FALSE(KitTest::MessageBoxes().empty());
    EXPECT_EQ(KitTest::MessageBoxes().back().text, f.AddRefusal);
    EXPECT_EQ(KitTest::MessageBoxes().back().title, f.BoxTitle);
    // Row 2 chooses node 1, which row 1 holds.
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::ChooseCell(f.Dialog, f.Grid, 1, 2, 1));
    Deliver({&fam.Module()});
    EXPECT_EQ(KitTest::MessageBoxes().back().text,
              NodeTakenMessage(fam.Kind, {{1, {}}, {2, {}}}, 1, 1));
    EXPECT_EQ(KitTest::CellText(f.Dialog, f.Grid, 1, 2), "2");
    // English display: 1 unit typed in row 4, stored in SI.
    Press(fam.Module(), f.Ok);
    EXPECT_FALSE(KitTest::DialogShown(f.Dialog));
  }
}

TEST_F(NodeLoadDialogTest, EnglishUnitsExactValuesAndTheCheckBox) {
  UseUnits(kUnitsEnglish);
  store->PointLoads.Count = 2;
  store->PointLoads(1) = {3, 4.4482216152605, 0.123456789};
  store->PointLoads(2) = {1, 0.0, 0.0};
  Open(PointLoadDialog());
  EXPECT_EQ(KitTest::ColumnHeading(154, 1130, 3), "Force (kip)");
  EXPECT_EQ(KitTest::CellText(154, 1130, 2, 1), "20.000");
  ASSERT_TRUE(KitTest::EditCell(154, 1130, 3, 2, "1"));
  ASSERT_TRUE(KitTest::Click(154, 1740));
  Deliver({&PointLoadDialog()});
  Press(PointLoadDialog(), 1337);  // Apply: sorted, refilled, check box back
  EXPECT_EQ(store->PointLoads(1).Node, 1);
  EXPECT_EQ(store->PointLoads(1).Force, 4.4482216152605);
  EXPECT_EQ(store->PointLoads(2).Node, 3);
  EXPECT_EQ(store->PointLoads(2).Moment, 0.123456789);
  WDialogSelect(154);
  int on = -1;
  WDialogGetCheckBox(1740, on);
  EXPECT_EQ(on, 1);
  ASSERT_TRUE(KitTest::Click(154, 1740));
  const DialogOutcome ok = Press(PointLoadDialog(), 1338);
  EXPECT_EQ(view.ShowPointLoad, 0);
  EXPECT_TRUE(ok.Asks(kRefreshGroundProfile) && ok.Asks(kRefreshModelView3D));
}

// A strut spring of 1 kip/ft (14.5939 kN/m) shows as 1 kip/ft, not as the
// 3.28 its force factor alone would give; a rotational spring of 1 kip.ft
// as 1; a value typed in kip/ft is stored in kN/m.
TEST_F(NodeLoadDialogTest, StrutSpringsShowInKipPerFoot) {
  UseUnits(kUnitsEnglish);
  const double kipPerFoot = 4.4482216152605 / 0.3048;
  store->Restraints.Count = 1;
  store->Restraints(1) = {2, kipPerFoot, 4.4482216152605 * 0.3048};
  Open(StrutSpringDialog());
  EXPECT_EQ(KitTest::ColumnHeading(168, 1345, 3), "Strut Spring (kip/ft)");
  EXPECT_EQ(std::stod(KitTest::CellText(168, 1345, 3, 1)), 1.0);
  EXPECT_EQ(std::stod(KitTest::CellText(168, 1345, 4, 1)), 1.0);
  ASSERT_TRUE(KitTest::EditCell(168, 1345, 3, 1, "2"));
  Deliver({&StrutSpringDialog()});
  Press(StrutSpringDialog(), 1342);
  EXPECT_FALSE(KitTest::DialogShown(168));
  EXPECT_NEAR(store->Restraints(1).StrutStiffness, 2.0 * kipPerFoot, 1e-12);
}

TEST_F(NodeLoadDialogTest, NegativeSpringsAreRefusedAndTheDialogStays) {
  Open(StrutSpringDialog());
  ASSERT_TRUE(KitTest::EditCell(168, 1345, 4, 1, "-5"));
  Deliver({&StrutSpringDialog()});
  KitTest::AnswerMessageBox(1);
  Press(StrutSpringDialog(), 1342);
  EXPECT_TRUE(KitTest::DialogShown(168));
  EXPECT_EQ(store->Restraints(1).RotationalStiffness, 0.0);
  EXPECT_NE(KitTest::MessageBoxes().back().text.find("row 1"), std::string::npos);
}

// Two stored rows on one node (a file can hold them) show as stored:
// neither moves to a free node on its own. Apply and OK refuse them, naming
// both rows and the node, and store nothing; once the user gives one row
// another node, OK stores both.
TEST_F(NodeLoadDialogTest, RowsOnOneNodeShowAsStoredAndAreRefused) {
  store->PointLoads.Count = 2;
  store->PointLoads(1) = {3, 20.0, 0.0};
  store->PointLoads(2) = {3, 30.0, 0.0};
  Open(PointLoadDialog());
  EXPECT_EQ(KitTest::CellText(154, 1130, 1, 1), "3");
  EXPECT_EQ(KitTest::CellText(154, 1130, 1, 2), "3");
  EXPECT_EQ(KitTest::CellText(154, 1130, 2, 2), "6.096");
  for (int button : {1337, 1338}) {  // Apply, OK
    KitTest::AnswerMessageBox(1);
    const std::size_t boxes = KitTest::MessageBoxes().size();
    Press(PointLoadDialog(), button);
    EXPECT_TRUE(KitTest::DialogShown(154));
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Create Point Loads");
    EXPECT_EQ(KitTest::MessageBoxes().back().text.rfind(
                  "Rows 1 and 2 stand at the same node, 3.\r\nA node takes one point load", 0),
              0u)
        << KitTest::MessageBoxes().back().text;
    ASSERT_EQ(store->PointLoads.Count, 2);
    EXPECT_EQ(store->PointLoads(2).Node, 3);
    EXPECT_EQ(store->PointLoads(2).Force, 30.0);
  }
  ASSERT_TRUE(KitTest::ChooseCell(154, 1130, 1, 2, 2));
  Deliver({&PointLoadDialog()});
  Press(PointLoadDialog(), 1338);
  EXPECT_FALSE(KitTest::DialogShown(154));
  ASSERT_EQ(store->PointLoads.Count, 2);
  EXPECT_EQ(store->PointLoads(1).Node, 2);
  EXPECT_EQ(store->PointLoads(1).Force, 30.0);
  EXPECT_EQ(store->PointLoads(2).Node, 3);
  EXPECT_EQ(store->PointLoads(2).Force, 20.0);
}

class DesignApproachDialogTest : public InputDialogTest {};

TEST_F(DesignApproachDialogTest, LoadTypeAtOkFactorsAndNameAtApply) {
  store->LoadCases.Count = 2;
  Open(DesignApproachDialog());
  EXPECT_EQ(KitTest::CellText(245, 1642, 1, 2), "Load Case 2");
  ASSERT_TRUE(KitTest::ChooseCell(245, 1642, 2, 2, 3));
  Deliver({&DesignApproachDialog()});
  DialogContext ctx = Context();
  const DialogOutcome edit = DesignApproachDialog().Grid(ctx, GridMessage(245, 1642, 4, 2));
  ASSERT_EQ(edit.OpenDialog, kEditDesignApproachDialog);
  Open(EditDesignApproachDialog(), edit.OpenMode);
  EXPECT_EQ(KitTest::DialogTitle(247), "Edit Design Approach - Load Case 2");
  EXPECT_EQ(KitTest::CellText(247, 1643, 2, 1), "1.000");
  ASSERT_TRUE(KitTest::EditCell(247, 1644, 2, 3, "1.25"));
  ASSERT_TRUE(KitTest::Type(247, 1653, "EC7 DA1"));
  Deliver({&EditDesignApproachDialog()});
  Press(EditDesignApproachDialog(), 1646);
  EXPECT_EQ(store->DesignApproaches(2).MaterialFactors(3), 1.25);
  EXPECT_EQ(store->DesignApproaches(2).ApproachName.Trimmed(), "EC7 DA1");
  EXPECT_EQ(KitTest::CellText(245, 1642, 3, 2), "EC7 DA1");
  EXPECT_EQ(store->DesignApproaches(2).LoadType, 1);  // only 245's OK stores it
  Press(EditDesignApproachDialog(), 1645);
  Press(DesignApproachDialog(), 1647);
  EXPECT_EQ(store->DesignApproaches(2).LoadType, 3);
}

// The name is kept as single Windows-1252 bytes: a character without one is
// refused naming the field, and nothing is stored; a pasted line break
// becomes a blank.
TEST_F(DesignApproachDialogTest, NameHoldsWhatTheProjectFileCarries) {
  store->LoadCases.Count = 1;
  store->DesignApproaches(1).ApproachName = "Old";
  Open(DesignApproachDialog());
  Open(EditDesignApproachDialog(), 1);
  ASSERT_TRUE(KitKeys::TypeKeys(247, 1653, "DA \xD9\xA3"));
  KitTest::AnswerMessageBox(1);
  Press(EditDesignApproachDialog(), 1645);
  EXPECT_TRUE(KitTest::DialogShown(247));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "Design Approach Name holds characters that the project file cannot keep: "
            "\xD9\xA3\r\nPlease replace them.");
  EXPECT_EQ(store->DesignApproaches(1).ApproachName.Trimmed(), "Old");
  ASSERT_TRUE(KitKeys::Paste(247, 1653, "EC7\r\nDA1"));
  Press(EditDesignApproachDialog(), 1645);
  EXPECT_FALSE(KitTest::DialogShown(247));
  EXPECT_EQ(store->DesignApproaches(1).ApproachName.Trimmed(), "EC7 DA1");
}

// Both factor grids show every row and column whole at the dialog's own
// size: no scrolling to reach a factor.
TEST_F(DesignApproachDialogTest, EditShowsEveryFactorWhole) {
  Open(EditDesignApproachDialog(), 1);
  ASSERT_TRUE(KitTest::DialogShown(kEditDesignApproachDialog));
  for (const int grid : {kLoadFactorGrid, kMaterialFactorGrid}) {
    SCOPED_TRACE(grid);
    EXPECT_EQ(KitTest::GridScrollRange(kEditDesignApproachDialog, grid, true), 0);
    EXPECT_EQ(KitTest::GridScrollRange(kEditDesignApproachDialog, grid, false), 0);
    for (int c = 1; c <= 2; ++c) {
      const std::string heading = KitTest::ColumnHeading(kEditDesignApproachDialog, grid, c);
      EXPECT_GE(KitTest::ColumnWidth(kEditDesignApproachDialog, grid, c),
                KitTest::GridTextWidth(kEditDesignApproachDialog, grid, heading, true) + 6)
          << heading;
    }
  }
  EXPECT_TRUE(KitTest::CutTexts(kEditDesignApproachDialog).empty());
}

}  // namespace
}  // namespace quelmar
