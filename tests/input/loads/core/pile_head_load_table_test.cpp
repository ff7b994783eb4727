// The pile-head load table: used cells by condition, defaults of a condition
// change in display units, what Apply stores, exact values kept.
#include "input/loads/core/pile_head_load_table.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"

namespace quelmar {
namespace {

const UnitTable kSi = testing::InputUnits(kUnitsSI);
const UnitTable kEnglish = testing::InputUnits(kUnitsEnglish);

TEST(PileHeadLoadTable, UsedCellsByCondition) {
  // One text per condition, one character per column from 2 to 7: axial load, shear, moment,
  // deflection, rotation, rotational spring. Condition 4 uses axial load, moment and deflection.
  // Column 1 holds the condition itself.
  const char* used[5] = {"111000", "110000", "111001", "101100", "100110"};
  for (int k = 1; k <= 5; ++k)
    for (int col = 2; col <= 7; ++col)
      EXPECT_EQ(PileHeadTableCellUsed(k, col), used[k - 1][col - 2] == '1') << k << " " << col;
}

TEST(PileHeadLoadTable, HeadingsCarryUnits) {
  const auto h = PileHeadTableHeadings(kEnglish);
  // Heading 0 belongs to grid column 2, the same shift as for a row's Cells.
  EXPECT_EQ(h[0], "Axial Load (\rkip)");
  EXPECT_EQ(h[3], "Deflection (\rft)");
  EXPECT_EQ(h[4], "Rotation (rad)");
  EXPECT_EQ(h[5], "Rot Spring (\rkip.ft/rad)");
}

TEST(PileHeadLoadTable, ConditionChangeDefaultsAreDisplayValuesOfSi) {
  auto store = testing::NewInputModel();
  auto rows = FillPileHeadTableRows(*store, kEnglish);
  // Fills in the defaults even for condition 1, and they are the table's own: a shear of 100 kN,
  // where the pile-head load form has 1000.
  ChangePileHeadTableRowCondition(rows[0], 1, kEnglish);
  EXPECT_EQ(rows[0].Cells[1], 100.0 * kEnglish.ForceToDisplay);  // 22.48089 kip
  ChangePileHeadTableRowCondition(rows[0], 4, kEnglish);
  // Shear is Cells[1] and deflection Cells[3], but both are stored in ShearOrDeflection; the row's
  // condition decides which cell Apply reads.
  EXPECT_EQ(rows[0].Cells[3], 0.01 * kEnglish.LengthToDisplay);
  ApplyPileHeadTableRows(rows, *store, kEnglish);
  EXPECT_EQ(store->LoadCases(1).Condition, 4);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.01);
  EXPECT_EQ(store->LoadCases(1).AxialLoad, 0.0);
}

TEST(PileHeadLoadTable, ApplyStoresExactValuesAndConditionTwoMomentZero) {
  auto store = testing::NewInputModel();
  store->LoadCases.Count = 2;
  store->LoadCases(1) = LoadCase{3, 1234.56789, 1e-6, 33.3, 12345.678, 4, 1, 0, 1};
  store->LoadCases(2) = LoadCase{1, 10.0, 20.0, 30.0, 40.0, 1, 0, 0, 0};
  auto rows = FillPileHeadTableRows(*store, kEnglish);
  // Set directly, so no defaults are filled in and the shear of 20 must survive.
  rows[1].Condition = 2;
  ApplyPileHeadTableRows(rows, *store, kEnglish);
  const LoadCase& a = store->LoadCases(1);
  EXPECT_EQ(a.AxialLoad, 1234.56789);
  EXPECT_EQ(a.ShearOrDeflection, 1e-6);
  EXPECT_EQ(a.RotationalSpring, 12345.678);
  EXPECT_EQ(a.LoadCycleNumber, 4);
  EXPECT_EQ(a.PointLoadIncluded, 1);
  // The table stores zero for the moment that condition 2 does not use, unlike the form, which
  // keeps the old one.
  EXPECT_EQ(store->LoadCases(2).MomentOrRotation, 0.0);
  EXPECT_EQ(store->LoadCases(2).ShearOrDeflection, 20.0);
  // Filled again so that the edit starts from what the first Apply stored.
  rows = FillPileHeadTableRows(*store, kEnglish);
  // The cell showed 10 kN as about 2.248 kip; 1.0 differs from that, so it is converted instead of
  // the stored value being kept.
  rows[1].Cells[0] = 1.0;  // typed 1 kip
  ApplyPileHeadTableRows(rows, *store, kEnglish);
  EXPECT_EQ(store->LoadCases(2).AxialLoad, 4.4482216152605);
}

}  // namespace
}  // namespace quelmar
