/*
 * Works the dialog that edits one material set, together with the dialogs it opens to suggest
 * values. A test puts parameters into the model first and then calls Edit, because the fields are
 * filled from the set on opening. Buttons 1606 and 1607 open a table or a calculation, and its OK
 * writes into fields of this dialog, in their own unit and format. The checks compare shown text,
 * held number and stored set separately, since the three can differ.
 */
#include <gtest/gtest.h>

#include "kit/base/cp1252.h"
#include "kit/gui/dialogs.h"
#include "soil_dialog_fixture.h"

namespace quelmar {
namespace {

constexpr int kDlg = kSoilMaterialDialogId;

class SoilMaterialDialogTest : public SoilDialogTest {
 protected:
  // Opens dialog 170 for set `set` through dialog 171.
  void Edit(int set) {
    // Going through the list chooses the set as a user would, and leaves the list open so that a
    // test can check its text after Apply.
    Open(kMaterialSetsDialogId);
    ASSERT_TRUE(KitTest::Choose(kMaterialSetsDialogId, kMaterialSetsList, set));
    Route();
    Press(kMaterialSetsDialogId, kMaterialSetsEdit);
    ASSERT_TRUE(KitTest::DialogShown(kDlg));
  }
  // The parameters come by value, so the model code can be written over whatever the caller's list
  // has in that slot. The category has to suit the model, as 3 does for model 5.
  void SetModel(int set, int model, int category, PyMaterialParameters p) {
    p[kParamPyModelId] = model;
    Store().MaterialSets(set).Parameters = p;
    Store().MaterialSets(set).SoilCategory = category;
  }
  std::string Text(int ctl) { return KitTest::FieldText(kDlg, ctl); }
  // Reads the number the field holds, which can carry more digits than Text shows. The read goes
  // to the selected dialog, hence the select first.
  double Value(int ctl) {
    WDialogSelect(kDlg);
    double x = 0.0;
    WDialogGetDouble(ctl, x);
    return x;
  }
};

TEST_F(SoilMaterialDialogTest, ModelFiveInEnglishUnits) {
  UseUnits(2);
  SetModel(2, 5, 3, {18, 50, 0.007, 0.5, 50000, 0, 0, 0});
  Edit(2);
  // The source text is UTF-8 while the field holds code page 1252, where the raised 3 is one byte
  // instead of two; unconverted texts would not match.
  EXPECT_EQ(Text(1377), Utf8ToCp1252("Total Unit Weight (lbf/ft³)"));
  EXPECT_EQ(Text(1369), "114.59");
  EXPECT_EQ(Text(1378), Utf8ToCp1252("Undrained Shear Strength, Su (lbf/ft²)"));
  EXPECT_EQ(Text(1370), "1044.27");
  EXPECT_EQ(Text(1409), Utf8ToCp1252("Subgrade Modulus, Ks (lbf/ft²/ft)"));
  for (int shown : {1369, 1370, 1371, 1398, 1404, 1606, 1607})
    EXPECT_EQ(KitTest::FieldState(kDlg, shown), 1) << shown;
  // State 3 is hidden and 1 is shown. Model 5 has typical values behind 1606 and 1607 only, so the
  // other two buttons go too.
  for (int hidden : {1372, 1375, 1376, 1407, 1408, 1608, 1609, 1384, 1415, 1638})
    EXPECT_EQ(KitTest::FieldState(kDlg, hidden), 3) << hidden;
  EXPECT_EQ(KitTest::MenuItems(kDlg, kSoilMaterialModel).size(), 12u);
  // OK of the unedited dialog keeps every value exactly.
  const PyMaterialParameters before = Store().MaterialSets(2).Parameters;
  // Reading the shown 114.59 lbf/ft^3 back would store about 18.0007 instead of 18, which the
  // exact comparison below would catch.
  Press(kDlg, kSoilMaterialOk);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Store().MaterialSets(2).Parameters, before);
}

TEST_F(SoilMaterialDialogTest, TypeChangeResetsTheSetAndMarksTheLabel) {
  Edit(2);
  ASSERT_TRUE(KitTest::Choose(kDlg, kSoilMaterialType, 4));
  Route();
  // The choice reaches the model at once, without OK: the set gets the first model of the new
  // type, and its old parameters are cleared.
  EXPECT_EQ(PyModelIdOf(Store().MaterialSets(2).Parameters), 14);
  EXPECT_EQ(Store().MaterialSets(2).Parameters[0], 0.0);
  EXPECT_EQ(KitTest::FieldColour(kDlg, kSoilMaterialTypeLabel, 1), 255 * 65536);
  EXPECT_EQ(KitTest::MenuItems(kDlg, kSoilMaterialModel).front(), "1. Weak Rock - Reese (1997)");
}

TEST_F(SoilMaterialDialogTest, ApplyAddsCopyAndRefreshesTheList) {
  Edit(3);
  const std::string other = Store().MaterialSets(2).Name.Trimmed();
  ASSERT_TRUE(KitTest::Type(kDlg, kSoilMaterialName, other));
  Press(kDlg, kSoilMaterialApply);
  // Set 2 already has the typed name, so set 3 gets it with a suffix, in the model, the field and
  // the list.
  EXPECT_EQ(Store().MaterialSets(3).Name.Trimmed(), other + " Copy");
  EXPECT_EQ(Text(kSoilMaterialName), other + " Copy");
  EXPECT_EQ(KitTest::MenuItems(kMaterialSetsDialogId, kMaterialSetsList)[2],
            "3     " + other + " Copy");
}

TEST_F(SoilMaterialDialogTest, FailedCheckWarnsAndCancelRestoresTheSet) {
  Edit(2);
  const PyMaterialParameters before = Store().MaterialSets(2).Parameters;
  ASSERT_TRUE(KitTest::Type(kDlg, 1369, "0"));
  KitTest::AnswerMessageBox(1);
  Press(kDlg, kSoilMaterialOk);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(
      KitTest::MessageBoxes()[0].text,
      "Soil unit weight must be greater than zero\rPress OK to continue or Press Cancel to exit");
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Warning");
  EXPECT_TRUE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(KitTest::FocusField(kDlg), 1369);
  ASSERT_TRUE(KitTest::Type(kDlg, 1370, "77"));
  // The unit weight is still 0, so the second OK warns again. Answer 1 kept the dialog open at the
  // faulty field; answer 0 leaves it, and neither the 0 nor the 77 stays in the set.
  KitTest::AnswerMessageBox(0);
  Press(kDlg, kSoilMaterialOk);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_EQ(Store().MaterialSets(2).Parameters, before);
}

TEST_F(SoilMaterialDialogTest, TypicalValueGoesIntoTheFieldBesideTheButton) {
  UseUnits(2);
  SetModel(2, 5, 3, {18, 50, 0.007, 0.5, 50000, 0, 0, 0});
  Edit(2);
  Press(kDlg, 1606);
  ASSERT_TRUE(KitTest::DialogShown(kTypicalValuesDialogId));
  EXPECT_EQ(KitTest::DialogTitle(kTypicalValuesDialogId), "Typical value for Strain Factor Eps50");
  ASSERT_TRUE(KitTest::ClickCell(kTypicalValuesDialogId, kTypicalValuesGrid, 3, 2));
  Route();
  // A second click moves the mark: row 4 takes the highlight and row 2 must go back to white,
  // 16777215.
  ASSERT_TRUE(KitTest::ClickCell(kTypicalValuesDialogId, kTypicalValuesGrid, 3, 4));
  Route();
  EXPECT_EQ(KitTest::CellColour(kTypicalValuesDialogId, kTypicalValuesGrid, 1, 4, 2), 12615680);
  EXPECT_EQ(KitTest::CellColour(kTypicalValuesDialogId, kTypicalValuesGrid, 1, 2, 2), 16777215);
  EXPECT_EQ(KitTest::FieldText(kTypicalValuesDialogId, kTypicalValuesValue), "0.005");
  Press(kTypicalValuesDialogId, kTypicalValuesOk);
  EXPECT_EQ(Value(1398), 0.005);
  // The clay Ks of the table (kN/m³) lands in the field's display unit.
  Press(kDlg, 1607);
  // No row was clicked, so OK takes the starting value of the table, 135000.
  Press(kTypicalValuesDialogId, kTypicalValuesOk);
  EXPECT_EQ(Value(1404), 135000 * 6.365880354264159);
}

// The pick shows in the field as the dialog shows that field. The table
// opens with no row ticked and its own starting value, whatever the field
// holds: the set's 0.007 (a row's value) first, then the picked 0.005.
// (It used to open on the row of the field's value.)
TEST_F(SoilMaterialDialogTest, TypicalValueShowsInTheFieldsFormatAndOpensWithNoRowTicked) {
  SetModel(2, 5, 3, {18, 50, 0.007, 0.5, 50000, 0, 0, 0});
  Edit(2);
  EXPECT_EQ(Text(1398), "0.0070");
  auto background = [](int row) {
    return KitTest::CellColour(kTypicalValuesDialogId, kTypicalValuesGrid, 1, row, 2);
  };
  // Leaves the table open, so the caller has to close it before pressing 1606 again. The loop
  // covers all five rows of this table.
  auto opensUnticked = [&] {
    Press(kDlg, 1606);
    for (int row = 1; row <= 5; ++row) EXPECT_EQ(background(row), 16777215) << row;
    EXPECT_EQ(KitTest::FieldText(kTypicalValuesDialogId, kTypicalValuesValue), "0.020");
  };
  opensUnticked();
  ASSERT_TRUE(KitTest::ClickCell(kTypicalValuesDialogId, kTypicalValuesGrid, 3, 4));
  Route();
  EXPECT_EQ(background(4), 12615680);
  Press(kTypicalValuesDialogId, kTypicalValuesOk);
  EXPECT_EQ(Text(1398), "0.0050");
  EXPECT_EQ(Value(1398), 0.005);
  // The field now holds 0.005, the value of row 4, and still the table starts at 0.020 with no
  // mark.
  opensUnticked();
  Press(kTypicalValuesDialogId, kTypicalValuesCancel);
  EXPECT_EQ(Value(1398), 0.005);
}

TEST_F(SoilMaterialDialogTest, SandKsTableInEnglishUnits) {
  UseUnits(2);
  SetModel(2, 8, 2, {17, 35, 0, 0, 20373.2, 0, 0, 0});
  Edit(2);
  Press(kDlg, 1606);
  EXPECT_EQ(KitTest::ColumnHeading(kTypicalValuesDialogId, kTypicalValuesGrid, 2), "Ks (lbf/ft^3)");
  EXPECT_EQ(KitTest::CellText(kTypicalValuesDialogId, kTypicalValuesGrid, 2, 1), "34375.754");
  // Grid rows count from 1, so row 16 is the last of the table's sixteen, 45000 kN/m^3 in SI.
  ASSERT_TRUE(KitTest::ClickCell(kTypicalValuesDialogId, kTypicalValuesGrid, 3, 16));
  Route();
  EXPECT_EQ(KitTest::FieldText(kTypicalValuesDialogId, kTypicalValuesValue), "286464.616");
  ASSERT_TRUE(KitTest::CloseBox(kTypicalValuesDialogId));  // the close box applies like OK
  Route();
  // The field gets the full number, not the 286464.616 shown, and it is not converted a second
  // time.
  EXPECT_EQ(Value(1398), 45000 / 0.15708746401362003);
}

TEST_F(SoilMaterialDialogTest, CPhiSumGoesIntoTheModulusCoefficient) {
  SetModel(2, 20, 3, {18, 10, 30, 1000, 0, 0, 0, 0});
  Edit(2);
  Press(kDlg, 1606);
  ASSERT_TRUE(KitTest::DialogShown(kCPhiTypicalDialogId));
  // Untouched, the dialog offers its starting pair: (85 + 5.15) * 1000 = 90150.
  Press(kCPhiTypicalDialogId, kCPhiOk);
  EXPECT_EQ(Value(1398), 90150.0);
  Press(kDlg, 1606);
  ASSERT_TRUE(KitTest::Click(kCPhiTypicalDialogId, kCPhiCyclic));
  Route();
  // The cyclic choice comes first because it decides which rows the kc grid holds; row 5 is then
  // 283. With 76.15 from the last row of the other grid the sum is 359.15 * 1000 = 359150.
  ASSERT_TRUE(KitTest::ClickCell(kCPhiTypicalDialogId, kCPhiKcGrid, 3, 5));
  Route();
  EXPECT_EQ(KitTest::FieldText(kCPhiTypicalDialogId, kCPhiKc), "283.000");
  ASSERT_TRUE(KitTest::ClickCell(kCPhiTypicalDialogId, kCPhiKphiGrid, 3, 12));
  Route();
  EXPECT_EQ(KitTest::FieldText(kCPhiTypicalDialogId, kCPhiKphi), "76.150");
  Press(kCPhiTypicalDialogId, kCPhiOk);
  EXPECT_EQ(Value(1398), 359150.0);
}

// The project file has no place for the Poisson's ratio of massive rock:
// the dialog says so under it, and only there.
TEST_F(SoilMaterialDialogTest, MassiveRockSaysItsPoissonsRatioIsNotSavedWithTheProject) {
  SetModel(2, 16, 4, {24, 5000, 10, 1e6, 50, 0, 0, 0});
  // Model 16 keeps this ratio outside Parameters, so SetModel does not cover it and it is set on
  // its own before Edit.
  Store().MaterialSets(2).UserResistance(2) = 0.35;
  Edit(2);
  EXPECT_EQ(Text(1382), "Poisson's Ratio");
  EXPECT_EQ(Text(1376), "0.35");
  EXPECT_EQ(KitTest::FieldState(kDlg, kSoilMaterialNotKeptNote), 1);
  EXPECT_EQ(Text(kSoilMaterialNotKeptNote),
            "Not saved with the project: type it again after opening the project.");
  // "Weak Calcareous Rock" keeps its Poisson's ratio among the parameters.
  ASSERT_TRUE(KitTest::Choose(kDlg, kSoilMaterialModel, 4));
  Route();
  ASSERT_EQ(PyModelIdOf(Store().MaterialSets(2).Parameters), 17);
  EXPECT_EQ(Text(1382), "Poisson's Ratio");
  EXPECT_EQ(KitTest::FieldState(kDlg, 1376), 1);
  EXPECT_EQ(KitTest::FieldState(kDlg, kSoilMaterialNotKeptNote), 3);
}

TEST_F(SoilMaterialDialogTest, IntactRockModulusGivesEmAndIsKeptPerSet) {
  SetModel(2, 16, 4, {24, 5000, 10, 1e6, 50, 0, 0, 0});
  Store().MaterialSets(2).UserResistance(2) = 0.25;
  Edit(2);
  EXPECT_EQ(Text(1382), "Poisson's Ratio");
  EXPECT_EQ(Text(1376), "0.25");
  Press(kDlg, 1607);
  ASSERT_TRUE(KitTest::DialogShown(kIntactRockDialogId));
  EXPECT_EQ(KitTest::FieldText(kIntactRockDialogId, kIntactRockModulus), "0.000");
  ASSERT_TRUE(KitTest::Type(kIntactRockDialogId, kIntactRockModulus, "1000000"));
  ASSERT_TRUE(KitTest::Type(kIntactRockDialogId, kIntactRockRate, "5000"));
  ASSERT_TRUE(KitTest::Type(kIntactRockDialogId, kIntactRockGsi, "50"));
  // The factor for 50 is 0.10015636. It scales both typed numbers, 1000000 to 100156.36 and 5000
  // to 500.78, and the 50 itself goes to field 1408.
  Press(kIntactRockDialogId, kIntactRockOk);
  EXPECT_EQ(Text(1404), "100156.359");  // 100156.36 to the two decimals of the formula
  EXPECT_EQ(Text(1407), "500.78");
  EXPECT_EQ(Text(1408), "50.000");
  EXPECT_EQ(Store().IntactRockModuli(2).Modulus, 1e6);
  Press(kDlg, 1607);
  // The inputs were stored for set 2 by the OK above, so the dialog opens with them and no longer
  // with zeros.
  EXPECT_EQ(KitTest::FieldText(kIntactRockDialogId, kIntactRockGsi), "50.000");
  Press(kIntactRockDialogId, kIntactRockCancel);
}

}  // namespace
}  // namespace quelmar
