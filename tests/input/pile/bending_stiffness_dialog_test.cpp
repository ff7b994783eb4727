// "Define Pile Bending Stiffness" and its sub-dialogs driven through the
// kit: the rows, the option changing the store at once, each row's
// sub-dialog and caption, the plastic moment in both units and its refusal.
#include "input/pile/pile_dialog_test_support.h"
#include "input/pile/core/section_list.h"

namespace quelmar::testing {
namespace {

// Drives the bending stiffness grid and the three sub-dialogs its rows open, and compares what
// they show with the project store. A helper builds sections of 10, 5 and 8 m; the tests then open
// the dialog and act on it through the kit. A click, choice or close is followed by Route() before
// its effect is checked. Where a test switches units it opens the dialog again, so that headings
// and values are filled anew.
class BendingStiffnessDialogTest : public PileDialogTest {
 protected:
  void ThreeSections() {
    AddPileSection(*store);
    AddPileSection(*store);
    store->Sections(1).Length = 10.0;
    store->Sections(2).Length = 5.0;
    store->Sections(3).Length = 8.0;
  }
  std::string Cell(int col, int row) {
    return KitTest::CellText(kBendingStiffnessDialog, kBendingStiffnessGrid, col, row);
  }
};

TEST_F(BendingStiffnessDialogTest, RowsInBothUnits) {
  ThreeSections();
  UseUnits(kUnitsEnglish);
  Open(kBendingStiffnessDialog);
  EXPECT_TRUE(KitTest::DialogShown(kBendingStiffnessDialog));
  EXPECT_EQ(KitTest::ColumnHeading(kBendingStiffnessDialog, kBendingStiffnessGrid, 2), "From (ft)");
  EXPECT_EQ(KitTest::ColumnHeading(kBendingStiffnessDialog, kBendingStiffnessGrid, 4),
            "Section Length (ft)");
  double to = 0.0;
  // Rows stack from the pile head down, so row 3 ends at 10 + 5 + 8 = 23 m, which is 75.459 ft in
  // the units chosen here.
  WGridGetCellDouble(kBendingStiffnessGrid, 3, 3, to);
  EXPECT_NEAR(to, 23.0 / 0.3048, 1e-9);
  EXPECT_EQ(Cell(1, 1), "Circular Section");
  EXPECT_EQ(Cell(5, 2), "1. Elastic Bending Stiffness");
  EXPECT_EQ(KitTest::CellState(kBendingStiffnessDialog, kBendingStiffnessGrid, 2, 1),
            kFieldReadOnly);
  UseUnits(kUnitsSI);
  Open(kBendingStiffnessDialog);
  EXPECT_EQ(KitTest::ColumnHeading(kBendingStiffnessDialog, kBendingStiffnessGrid, 3), "To (m)");
  double from = 0.0;
  // The third section starts where the second ends, at 10 + 5 = 15 m. The store holds metres, so
  // the SI value needs no conversion and is compared exactly.
  WGridGetCellDouble(kBendingStiffnessGrid, 2, 3, from);
  EXPECT_EQ(from, 15.0);
}

// Every column, the row's View/EditView button included, shows whole at
// the dialog's own size, in both units.
TEST_F(BendingStiffnessDialogTest, EveryColumnShowsWithoutScrolling) {
  ThreeSections();
  // Option 3 gives row 2 the caption EditView, which is longer than View, so the button column is
  // tried with its wider text.
  store->Sections(2).BendingStiffnessOption = 3;
  for (const int units : {kUnitsSI, kUnitsEnglish}) {
    UseUnits(units);
    Open(kBendingStiffnessDialog);
    EXPECT_EQ(KitTest::GridScrollRange(kBendingStiffnessDialog, kBendingStiffnessGrid, true), 0)
        << units;
    EXPECT_TRUE(KitTest::CutTexts(kBendingStiffnessDialog).empty());
  }
}

TEST_F(BendingStiffnessDialogTest, TheOptionIsStoredAtOnceAndEachRowOpensItsDialog) {
  ThreeSections();
  Open(kBendingStiffnessDialog);
  // Picks option 3 in row 2. The store is read after Route() but before OK is pressed, which shows
  // that the choice does not wait for OK.
  ASSERT_TRUE(KitTest::ChooseCell(kBendingStiffnessDialog, kBendingStiffnessGrid,
                                  kBendingOptionColumn, 2, 3));
  Route();
  EXPECT_EQ(store->Sections(2).BendingStiffnessOption, 3);
  // The grid calls take no dialog argument, so the dialog is selected before the cell is read.
  const auto caption = [](int row) {
    FixedText<20> text;
    WDialogSelect(kBendingStiffnessDialog);
    WGridGetCellString(kBendingStiffnessGrid, kBendingActionColumn, row, text);
    return text.Trimmed();
  };
  EXPECT_EQ(caption(2), "EditView");
  EXPECT_EQ(caption(1), "View");
  // Row 2 now has option 3, so its button leads to the moment-curvature dialog. Row 1, clicked
  // further down, still has its first option and leads to the elastic stiffness.
  ASSERT_TRUE(
      KitTest::ClickCell(kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingActionColumn, 2));
  Route();
  EXPECT_TRUE(KitTest::DialogShown(kMomentCurvatureDialog));
  EXPECT_EQ(KitTest::DialogTitle(kMomentCurvatureDialog),
            "Nonlinear Moment Curvature Input for Section No - 2");
  PressAndRoute(kMomentCurvatureDialog, kPairsOkButton);

  ASSERT_TRUE(
      KitTest::ClickCell(kBendingStiffnessDialog, kBendingStiffnessGrid, kBendingActionColumn, 1));
  Route();
  EXPECT_TRUE(KitTest::DialogShown(kElasticStiffnessDialog));
  EXPECT_EQ(KitTest::DialogTitle(kElasticStiffnessDialog),
            "Elastic Bending Stiffness for Section No - 1");
  // EI of the 1.2 m circular section: 3.5E+07 kPa x pi x 1.2^4 / 64 = 3.56257E+06 kN.m2.
  EXPECT_EQ(KitTest::FieldText(kElasticStiffnessDialog, kElasticStiffnessField), "3.56257E+06");
  EXPECT_EQ(KitTest::FieldText(kElasticStiffnessDialog, kElasticStiffnessLabel),
            "Elastic Bending Stiffness, EI (kN.m\xB2)");
  KitTest::CloseBox(kElasticStiffnessDialog);
  Route();
  EXPECT_FALSE(KitTest::DialogShown(kElasticStiffnessDialog));

  // The refresh requests come back as bits of one number, so the tree's bit is tested with & and
  // other bits may be set beside it.
  const unsigned refreshes = PressAndRoute(kBendingStiffnessDialog, kBendingStiffnessOk);
  EXPECT_FALSE(KitTest::DialogShown(kBendingStiffnessDialog));
  EXPECT_TRUE(refreshes & kRefreshInputTree);
  EXPECT_EQ(store->Sections(2).BendingStiffnessOption, 3);
}

TEST_F(BendingStiffnessDialogTest, PlasticMomentInBothUnitsAndItsRefusal) {
  store->Sections(1).BendingStiffnessOption = 2;
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    UseUnits(system);
    // Set again in each round, because the round before left its typed 7500 in the store.
    store->Sections(1).PlasticMoment = 10000.0;
    Open(kBendingStiffnessDialog);
    ASSERT_TRUE(KitTest::ClickCell(kBendingStiffnessDialog, kBendingStiffnessGrid,
                                   kBendingActionColumn, 1));
    Route();
    ASSERT_TRUE(KitTest::DialogShown(kPlasticMomentDialog));
    EXPECT_EQ(KitTest::DialogTitle(kPlasticMomentDialog), "Plastic Moment for Section No - 1");
    if (system == kUnitsSI) {
      EXPECT_EQ(KitTest::FieldText(kPlasticMomentDialog, kPlasticMomentField), "10000.00000");
    }
    // The store keeps kN.m in both systems: 10000 kN.m shows as about 7375.62 kip.ft.
    EXPECT_NEAR(FieldValue(kPlasticMomentDialog, kPlasticMomentField),
                10000.0 * units.MomentToDisplay, 1e-9);
    // Zero is refused and the dialog stays.
    ASSERT_TRUE(KitTest::Type(kPlasticMomentDialog, kPlasticMomentField, "0"));
    // The answer is prepared before the close, so that it is there when the refusal brings up its
    // message box.
    KitTest::AnswerMessageBox(1);
    KitTest::CloseBox(kPlasticMomentDialog);
    Route();
    EXPECT_TRUE(KitTest::DialogShown(kPlasticMomentDialog));
    // Compared exactly: a refused value must leave the stored moment untouched, not write back a
    // converted copy.
    EXPECT_EQ(store->Sections(1).PlasticMoment, 10000.0);
    ASSERT_TRUE(KitTest::Type(kPlasticMomentDialog, kPlasticMomentField, "7500"));
    KitTest::CloseBox(kPlasticMomentDialog);
    Route();
    EXPECT_FALSE(KitTest::DialogShown(kPlasticMomentDialog));
    // The typed number is in display units. In English units 7500 kip.ft is stored as about
    // 10168.63 kN.m.
    EXPECT_NEAR(store->Sections(1).PlasticMoment, 7500.0 * units.MomentFromDisplay, 1e-9);
    PressAndRoute(kBendingStiffnessDialog, kBendingStiffnessOk);
  }
}

}  // namespace
}  // namespace quelmar::testing
