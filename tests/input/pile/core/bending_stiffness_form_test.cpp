// The bending-stiffness rows, the option change, EI, the plastic moment.
#include <gtest/gtest.h>

#include "input/pile/core/bending_stiffness_form.h"
#include "input/pile/core/pile_test_models.h"
#include "input/pile/core/section_list.h"

namespace quelmar::testing {
namespace {

// Checks the rules behind the bending stiffness grid on a plain project store, with no dialog
// open: row depths, captions, the option change, EI and the plastic moment. The helper extends a
// new project to three sections of 10, 5 and 8 m and gives them different kinds and options, so
// that rows can be told apart. The store stays in SI units, and a unit table converts on the way
// in and out.
std::unique_ptr<ModelStore> ThreeSections() {
  auto store = NewPileProject();
  AddPileSection(*store);
  AddPileSection(*store);
  store->Sections(1).Length = 10.0;
  store->Sections(2).Length = 5.0;
  store->Sections(3).Length = 8.0;
  store->Sections(2).Kind = 4;
  store->Sections(3).Kind = 5;
  store->Sections(3).BendingStiffnessOption = 2;
  return store;
}

TEST(BendingStiffnessFormTest, RowsFromToInBothUnits) {
  auto store = ThreeSections();
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    const UnitTable units = PileUnits(system);
    // Metres to display length: 1 in SI, 1 / 0.3048 = 3.28084 in English units.
    const double f = system == kUnitsSI ? 1.0 : 1.0 / 0.3048;
    const auto rows = FillBendingStiffnessRows(*store, units);
    ASSERT_EQ(rows.size(), 3u);
    // Expected depths in metres, each row starting where the one above ends. The last To, 23 m, is
    // 75.459 ft.
    const double from[] = {0, 10, 15}, to[] = {10, 15, 23}, length[] = {10, 5, 8};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(rows[i].From, from[i] * f, 1e-9);
      EXPECT_NEAR(rows[i].To, to[i] * f, 1e-9);
      EXPECT_NEAR(rows[i].Length, length[i] * f, 1e-9);
    }
    EXPECT_EQ(rows[1].KindName, "H Section (Strong)");
    EXPECT_EQ(rows[2].KindName, "H Section (Weak)");
    // Row 1 keeps the option of a new section and can just be viewed; row 3 was given option 2,
    // which has a value to edit.
    EXPECT_EQ(rows[0].Action, "View");
    EXPECT_EQ(rows[2].Action, "EditView");
    const auto headings = BendingStiffnessHeadings(units);
    EXPECT_EQ(headings[2], system == kUnitsSI ? "Section Length (m)" : "Section Length (ft)");
  }
}

TEST(BendingStiffnessFormTest, OptionChangeAndCaptions) {
  auto store = ThreeSections();
  EXPECT_TRUE(SetBendingStiffnessOption(*store, 1, 3));
  EXPECT_EQ(store->Sections(1).BendingStiffnessOption, 3);
  // Refused because the store has three sections. The next call names a real section but an option
  // past 3, and is refused as well.
  EXPECT_FALSE(SetBendingStiffnessOption(*store, 4, 2));
  EXPECT_FALSE(SetBendingStiffnessOption(*store, 1, 4));
  EXPECT_EQ(BendingActionCaption(3), "EditView");
  EXPECT_EQ(BendingActionCaption(0), "");
  EXPECT_EQ(PlasticMomentCaption(7), "Plastic Moment for Section No - 7");
  EXPECT_EQ(MomentCurvatureCaption(12), "Nonlinear Moment Curvature Input for Section No - 12");
  EXPECT_EQ(ElasticStiffnessLabel(PileUnits(kUnitsEnglish)),
            "Elastic Bending Stiffness, EI (kip.ft\xB2)");
}

TEST(BendingStiffnessFormTest, ElasticStiffnessOfTheDefaultSection) {
  auto store = NewPileProject();
  // 3.5E+07 kPa x 0.1017876020 m4 = 3.56257E+06 kN.m2.
  EXPECT_NEAR(SectionElasticBendingStiffness(store->Sections(1)), 3.5e7 * 0.10178760197630929,
              1e-6);
}

TEST(BendingStiffnessFormTest, PlasticMomentStoredInBothUnitsAndRefusedAtZero) {
  auto store = NewPileProject();
  // The third argument is the field's value and the fourth is what the field was filled with. They
  // differ here, so the typed value is stored.
  ApplyPlasticMoment(*store, 1, 7500.0, 10000.0, PileUnits(kUnitsSI));
  EXPECT_EQ(store->Sections(1).PlasticMoment, 7500.0);
  const UnitTable en = PileUnits(kUnitsEnglish);
  ApplyPlasticMoment(*store, 1, 7500.0, 0.0, en);
  // One kip.ft is 4.4482216 x 0.3048 = 1.3558179 kN.m, so 7500 becomes about 10168.63.
  EXPECT_NEAR(store->Sections(1).PlasticMoment, 7500.0 * 4.4482216152605 * 0.3048, 1e-8);
  // Shown as filled: stays exactly.
  const double stored = store->Sections(1).PlasticMoment;
  // Value and filled value are equal, so the stored number has to survive bit for bit. Converting
  // it out and back could change its last digits.
  ApplyPlasticMoment(*store, 1, stored * en.MomentToDisplay, stored * en.MomentToDisplay, en);
  EXPECT_EQ(store->Sections(1).PlasticMoment, stored);
  EXPECT_TRUE(CheckPlasticMoment(1.0).Ok);
  EXPECT_FALSE(CheckPlasticMoment(0.0).Ok);
  EXPECT_FALSE(CheckPlasticMoment(-5.0).Ok);
}

}  // namespace
}  // namespace quelmar::testing
