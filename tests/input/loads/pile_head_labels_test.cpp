// The value fields of "Define Pile Head Loads" by head condition: a hidden
// field takes its label with it, and every text shows whole, in SI and
// English units.
#include <gtest/gtest.h>

#include "input/dialog_test_fixture.h"
#include "input/loads/load_case_page.h"
#include "input/loads/pile_head_load_dialog.h"

namespace quelmar {
namespace {

using testing::InputDialogTest;

class PileHeadLabelsTest : public InputDialogTest {};

TEST_F(PileHeadLabelsTest, AHiddenFieldHidesItsLabelUnderEveryCondition) {
  struct Case {
    int condition;
    bool shown[4];  // fields 1571..1574
  };
  const Case cases[] = {{1, {true, true, true, false}},
                        {2, {true, true, false, false}},
                        {3, {true, true, true, true}},
                        {4, {true, true, true, false}},
                        {5, {true, true, true, false}}};
  for (int units : {kUnitsSI, kUnitsEnglish}) {
    UseUnits(units);
    for (const Case& c : cases) {
      store->LoadCases(1).Condition = c.condition;
      Open(LoadCasePage());
      Open(PileHeadLoadDialog());
      for (int i = 0; i < 4; ++i) {
        const int expected = c.shown[i] ? 1 : 3;
        EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1571 + i), expected)
            << "condition " << c.condition << " field " << 1571 + i;
        EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1567 + i), expected)
            << "condition " << c.condition << " label " << 1567 + i;
      }
      EXPECT_EQ(KitTest::CutTexts(kPileHeadLoadDialog), std::vector<std::string>{})
          << "condition " << c.condition << " units " << units;
      Press(PileHeadLoadDialog(), kPileHeadOkButton);
    }
  }
  // A change of condition in the open dialog hides and shows the labels too.
  UseUnits(kUnitsSI);
  store->LoadCases(1).Condition = 3;
  Open(LoadCasePage());
  Open(PileHeadLoadDialog());
  KitTest::Choose(kPileHeadLoadDialog, kPileHeadConditionCombo, 2);
  Changed(PileHeadLoadDialog(), kPileHeadConditionCombo);
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1569), 3);
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1570), 3);
  KitTest::Choose(kPileHeadLoadDialog, kPileHeadConditionCombo, 3);
  Changed(PileHeadLoadDialog(), kPileHeadConditionCombo);
  EXPECT_EQ(KitTest::FieldState(kPileHeadLoadDialog, 1570), 1);
  EXPECT_EQ(KitTest::FieldText(kPileHeadLoadDialog, 1570), "Rot Spring (kN.m/rad)");
}

}  // namespace
}  // namespace quelmar
