// The pile-head load dialog's form: fields by condition, formats by the SI
// magnitude, condition defaults, what Apply stores and the status line.
#include "input/loads/core/pile_head_load_form.h"

#include <gtest/gtest.h>

#include "input/input_test_model.h"

namespace quelmar {
namespace {

const UnitTable kSi = testing::InputUnits(kUnitsSI);
const UnitTable kEnglish = testing::InputUnits(kUnitsEnglish);

TEST(PileHeadLoadForm, LayoutByCondition) {
  struct Case {
    int k;
    const char* second;
    const char* third;
    bool moment, spring;
  };
  // The second field is a shear under conditions 1 to 3 and a prescribed deflection under 4 and 5;
  // the third becomes a rotation only under 5. Condition 2 hides the third field but still labels
  // it, and only condition 3 shows the spring.
  const Case cases[] = {{1, "Shear Force (kN)", "Moment (kN.m)", true, false},
                        {2, "Shear Force (kN)", "Moment (kN.m)", false, false},
                        {3, "Shear Force (kN)", "Moment (kN.m)", true, true},
                        {4, "Deflection (m)", "Moment (kN.m)", true, false},
                        {5, "Deflection (m)", "Rotation (rad)", true, false}};
  for (const Case& c : cases) {
    const PileHeadLoadFieldLayout l = PileHeadLoadLayout(c.k, kSi);
    EXPECT_EQ(l.Labels[0], "Axial Load (kN)");
    EXPECT_EQ(l.Labels[1], c.second) << c.k;
    EXPECT_EQ(l.Labels[2], c.third) << c.k;
    EXPECT_EQ(l.Labels[3], "Rot Spring (kN.m/rad)");
    // The axial load and the second field are shown under all five conditions.
    EXPECT_TRUE(l.Shown[0] && l.Shown[1]);
    EXPECT_EQ(l.Shown[2], c.moment) << c.k;
    EXPECT_EQ(l.Shown[3], c.spring) << c.k;
  }
  EXPECT_EQ(PileHeadLoadLayout(4, kEnglish).Labels[1], "Deflection (ft)");
  EXPECT_EQ(PileHeadLoadLayout(3, kEnglish).Labels[3], "Rot Spring (kip.ft/rad)");
}

TEST(PileHeadLoadForm, FormatsFollowTheStoredSiMagnitude) {
  auto store = testing::NewInputModel();
  // 100000 exactly still takes the fixed format, and anything larger in size takes the exponent
  // one. The negative moment shows that the sign plays no part.
  store->LoadCases(1).AxialLoad = 100000.0;
  store->LoadCases(1).ShearOrDeflection = 100000.5;
  store->LoadCases(1).MomentOrRotation = -200000.0;
  // 100000.5 kN is only about 22481 kip. Both unit systems must still give the exponent format, so
  // the choice cannot rest on the value displayed.
  for (const UnitTable* units : {&kSi, &kEnglish}) {
    const PileHeadLoadForm f = FillPileHeadLoadForm(*store, *units, 1);
    EXPECT_EQ(f.Formats[0], "(F15.5)");
    EXPECT_EQ(f.Formats[1], "(ES15.5)");
    EXPECT_EQ(f.Formats[2], "(ES15.5)");
    // The spring field takes the moment's format.
    EXPECT_EQ(f.Formats[3], f.Formats[2]);
  }
  // With the last argument set, the spring's format comes back empty.
  EXPECT_EQ(FillPileHeadLoadForm(*store, kSi, 1, true).Formats[3], "");
}

TEST(PileHeadLoadForm, ConditionChangePutsDefaultsInDisplayUnits) {
  auto store = testing::NewInputModel();
  PileHeadLoadForm f = FillPileHeadLoadForm(*store, kEnglish, 1);
  // Moved off their defaults, so that the reset after the condition change can be seen.
  f.LoadCycle = 5;
  f.LineLoad = 1;
  // Old and new condition are the same here, which must be reported as no change.
  EXPECT_FALSE(ChangePileHeadCondition(f, store->LoadCases(1).Condition,
                                       store->LoadCases(1).Condition, kEnglish));
  ASSERT_TRUE(ChangePileHeadCondition(f, 1, 3, kEnglish));
  EXPECT_EQ(f.Values[0], 1500.0 * kEnglish.ForceToDisplay);
  EXPECT_EQ(f.Values[1], 1000.0 * kEnglish.ForceToDisplay);
  EXPECT_EQ(f.Values[2], 500.0 * kEnglish.MomentToDisplay);
  // The spring is a moment per radian and radians are the same in both systems, so it uses the
  // moment factor.
  EXPECT_EQ(f.Values[3], 10000.0 * kEnglish.MomentToDisplay);
  EXPECT_EQ(f.LoadCycle, 1);
  EXPECT_EQ(f.LineLoad, 0);
  // Under condition 5 the second value is a length, so its default of 0.01 m is shown as about
  // 0.0328 ft.
  ASSERT_TRUE(ChangePileHeadCondition(f, 1, 5, kEnglish));
  EXPECT_EQ(f.Values[1], 0.01 * kEnglish.LengthToDisplay);
  EXPECT_EQ(f.Values[2], 0.0);
  // Untouched defaults store their SI values exactly.
  ApplyPileHeadLoadForm(f, *store, kEnglish);
  EXPECT_EQ(store->LoadCases(1).Condition, 5);
  EXPECT_EQ(store->LoadCases(1).AxialLoad, 1500.0);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.01);
}

TEST(PileHeadLoadForm, ApplyStoresByCondition) {
  auto store = testing::NewInputModel();
  // A reference into the store, so each Apply below is seen through c without fetching the case
  // again.
  LoadCase& c = store->LoadCases(1);
  c.MomentOrRotation = 77.0;
  c.RotationalSpring = 88.0;
  PileHeadLoadForm f = FillPileHeadLoadForm(*store, kEnglish, 1);
  // Set directly, not through ChangePileHeadCondition, which would put defaults in place of the
  // values.
  f.Condition = 2;
  // Condition 2 uses only the first two values; the 3.0 and 4.0 must not reach the store.
  f.Values = {1.0, 2.0, 3.0, 4.0};
  ApplyPileHeadLoadForm(f, *store, kEnglish);
  EXPECT_EQ(c.AxialLoad, 4.4482216152605);
  EXPECT_EQ(c.ShearOrDeflection, 2.0 * 4.4482216152605);
  EXPECT_EQ(c.MomentOrRotation, 77.0);  // kept under condition 2
  EXPECT_EQ(c.RotationalSpring, 88.0);
  f.Condition = 5;
  // The second value is now a length, 10 ft or 3.048 m, and the third a rotation, which takes no
  // unit factor.
  f.Values = {1.0, 10.0, 1e-6, 4.0};
  ApplyPileHeadLoadForm(f, *store, kEnglish);
  EXPECT_DOUBLE_EQ(c.ShearOrDeflection, 3.048);
  EXPECT_EQ(c.MomentOrRotation, 1e-6);  // radians as entered
  f.Condition = 3;
  f.Values = {1.0, 1.0, 1.0, 1.0};
  ApplyPileHeadLoadForm(f, *store, kEnglish);
  // 1 kip.ft/rad: 4.4482216152605 times 0.3048.
  EXPECT_EQ(c.RotationalSpring, 1.3558179483314003);
}

TEST(PileHeadLoadForm, UntouchedFieldsKeepTheStoredValueInEnglishUnits) {
  auto store = testing::NewInputModel();
  // Has more digits than the five decimals shown, so reading the value back from its display text
  // would lose some.
  store->LoadCases(1).AxialLoad = 1234.5678901234;
  store->LoadCases(1).ShearOrDeflection = 0.1;
  const PileHeadLoadForm f = FillPileHeadLoadForm(*store, kEnglish, 1);
  ApplyPileHeadLoadForm(f, *store, kEnglish);
  // Compared exactly: an untouched field must give back the stored number itself, since kN to kip
  // and back may not return the same bits.
  EXPECT_EQ(store->LoadCases(1).AxialLoad, 1234.5678901234);
  EXPECT_EQ(store->LoadCases(1).ShearOrDeflection, 0.1);
}

TEST(PileHeadLoadForm, StatusLineAndCaption) {
  auto store = testing::NewInputModel();
  store->LoadCases.Count = 2;
  // The values are condition, axial load, shear or deflection, moment or rotation, rotational
  // spring and load cycle number, then the three flags for included loads.
  store->LoadCases(2) = LoadCase{1, 1500.0, 1000.0, 500.0, 10000.0, 1, 0, 0, 0};
  // Filled once and passed on unchanged while the stored case is replaced below, so the later
  // lines show that condition and values are read from the store.
  const PileHeadLoadForm f = FillPileHeadLoadForm(*store, kSi, 2);
  EXPECT_EQ(PileHeadLoadStatusLine(*store, kSi, 2, f),
            "Load Case 2 | Axial Force = 1500.00000 (kN) | Shear Force = 1000.00000 (kN) | "
            "Bending Moment = 500.00000 (kN.m)");
  store->LoadCases(2) = LoadCase{3, 1.0, 2.0, 3.0, 4.0, 1, 0, 0, 0};
  EXPECT_EQ(PileHeadLoadStatusLine(*store, kSi, 2, f),
            "Load Case 2 | Axial Force = 1.00000 (kN) | Shear Force = 2.00000 (kN) | "
            "Bending Moment = 3.00000 (kN.m) | Rot Spring = 4.00000 (kN.m/rad)");
  store->LoadCases(2) = LoadCase{5, 1.0, 0.5, 0.25, 4.0, 1, 0, 0, 0};
  EXPECT_EQ(
      PileHeadLoadStatusLine(*store, kSi, 2, f),
      "Load Case 2 | Axial Force = 1.00000 (kN) | Deflection = 0.50000 (m) | Rotation = 0.25000 (rad)");
  store->LoadCases(2) = LoadCase{2, 1.0, 2.0, 3.0, 4.0, 1, 0, 0, 0};
  // The stored moment of 3 is left out, as condition 2 has no moment field.
  EXPECT_EQ(PileHeadLoadStatusLine(*store, kSi, 2, f),
            "Load Case 2 | Axial Force = 1.00000 (kN) | Shear Force = 2.00000 (kN)");
  EXPECT_EQ(PileHeadLoadCaption(100), "View/Edit Pile Head Load - 100");
}

TEST(PileHeadLoadForm, PileHeadLoadIsTheObjectAfterLayersAndNodes) {
  auto store = testing::NewInputModel();
  // Picked objects are numbered layers first, then the nodes, one more than the elements. With 10
  // elements and 3 layers the last node is 14 and the pile-head load 15, which is e + l + 2.
  const int e = store->Options.PileElementCount, l = store->Layers.Count;
  EXPECT_FALSE(PileHeadLoadPicked(*store, e + l + 1));
  EXPECT_TRUE(PileHeadLoadPicked(*store, e + l + 2));
}

}  // namespace
}  // namespace quelmar
