/*
 * Runs the soil material form without a dialog: a set is put into a model store, described as
 * rows, labels and groups, copied into a form, edited, and written back by Apply or by the
 * checking OK path. SetModel and FormOf build the two ends of that trip. The store keeps SI values
 * while the view and the form use the units of the table passed in, so the same table must serve
 * both directions. A form reflects the model it was read from, so it has to be read again once the
 * set gets another model.
 */
#include "input/soil/core/soil_material_form.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/code_tables.h"
#include "model/codes.h"
#include "model/model_defaults.h"

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

std::unique_ptr<ModelStore> NewProject() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  return store;
}

// Puts set `set` on `model` with the parameters given.
void SetModel(ModelStore& store, int set, int model, PyMaterialParameters p) {
  // The model number lives among the parameters, in slot 5, so whatever a caller lists there is
  // overwritten. The zero in the sixth place of the lists below is just a filler.
  p[kParamPyModelId] = model;
  store.MaterialSets(set).Parameters = p;
  // Models 21 and 22 are offered under several soil categories, so the category can't be looked up
  // from the model alone and 3 is picked for them here.
  store.MaterialSets(set).SoilCategory =
      model == 21 || model == 22 ? 3 : GetSoilCategoryOfPyModel(model);
}

// The form the dialog holds right after its fill.
SoilMaterialForm FormOf(const ModelStore& store, int set, const UnitTable& units) {
  // The fields are taken from the view, so they are already in display units, just as a user would
  // see them before typing.
  const SoilMaterialView v = DescribeSoilMaterial(store, set, units);
  SoilMaterialForm f;
  f.Name = v.Name;
  f.Category = v.Category;
  f.ModelPosition = v.ModelPosition;
  for (int r = 0; r < kMaterialRowCount; ++r)
    f.Fields[static_cast<std::size_t>(r)] = v.Rows[static_cast<std::size_t>(r)].Value;
  return f;
}

// Every model: the shown rows, their controls, labels and formats, the
// "..." buttons and groups, and that the list position turns back into the
// model.
TEST(SoilMaterialFormTest, EveryModelShowsItsOwnRows) {
  struct Case {
    int model;
    const char* rows;     // G B1..B5 A1..A4 as 0/1
    const char* buttons;  // A1..A4
    bool basic, advanced, userCurve;
  };
  const Case cases[] = {
      {1, "0000000000", "0000", false, false, false},
      {2, "1110001100", "1100", true, true, false},
      {3, "1110001100", "1000", true, true, false},
      {4, "1110001000", "1000", true, true, false},
      {5, "1110001100", "1100", true, true, false},
      {6, "1110001100", "1100", true, true, false},
      {7, "1111110000", "0000", true, false, false},
      {8, "1100001000", "1000", true, true, false},
      {9, "1100001000", "1000", true, true, false},
      {10, "1000000000", "0000", false, false, false},
      {11, "1101110000", "0000", true, false, false},
      {12, "1110000000", "0000", true, false, false},
      {13, "1110001110", "1110", true, true, false},
      {14, "1111101100", "1100", true, true, false},
      {15, "1110000000", "0000", true, false, false},
      {16, "1110011111", "1101", true, true, false},
      {17, "1111110000", "0000", true, false, false},
      {18, "1111001100", "1100", true, true, false},
      {19, "1111110000", "0000", true, false, false},
      {20, "1110001000", "1000", true, true, false},
      {21, "1110000000", "0000", true, false, false},
      {22, "1000000000", "0000", false, false, true},
      {23, "1110001100", "1100", true, true, false},
      {24, "1111100000", "0000", true, false, false},
      {25, "1111100000", "0000", true, false, false},
      {26, "1111101100", "0000", true, true, false},
      {27, "1100001000", "1000", true, true, false},
      {28, "1100001000", "0000", true, true, false},
      {29, "1110000000", "0000", true, false, false},
      {30, "1100111100", "1100", true, true, false},
      {31, "1000001100", "1100", false, true, false},
      {32, "1110000000", "0000", true, false, false},
      {33, "1110001000", "0000", true, true, false},
  };
  auto store = NewProject();
  const UnitTable si = Units(kUnitsSI);
  for (const Case& c : cases) {
    // Replaces all the parameters of set 1, so nothing from the previous model carries over
    // although the store is shared by the cases.
    SetModel(*store, 1, c.model, {});
    const SoilMaterialView v = DescribeSoilMaterial(*store, 1, si);
    for (int r = 0; r < kMaterialRowCount; ++r)
      EXPECT_EQ(v.Rows[static_cast<std::size_t>(r)].Shown, c.rows[r] == '1')
          << "model " << c.model << " row " << r;
    for (int a = 0; a < 4; ++a)
      EXPECT_EQ(v.Rows[static_cast<std::size_t>(6 + a)].TypicalButton, c.buttons[a] == '1')
          << c.model << " A" << a + 1;
    EXPECT_EQ(v.BasicGroup, c.basic) << c.model;
    EXPECT_EQ(v.AdvancedGroup, c.advanced) << c.model;
    EXPECT_EQ(v.AdvancedCaption.empty(), !c.advanced) << c.model;
    EXPECT_EQ(v.UserCurveButton, c.userCurve) << c.model;
    // Only massive rock shows a value the project file does not keep (its
    // Poisson's ratio, held among the user p-y values).
    EXPECT_EQ(v.NotKeptNote, c.model == 16) << c.model;
    EXPECT_EQ(v.GeneralGroup, c.model != 1) << c.model;
    // A list position means something only within one category, so turning it back into a model
    // needs the set's category as well.
    EXPECT_EQ(GetPyModelIdFromList(v.ModelPosition, store->MaterialSets(1).SoilCategory), c.model)
        << c.model;
    EXPECT_EQ(static_cast<int>(v.ModelItems.size()) >= v.ModelPosition, true) << c.model;
  }
}

TEST(SoilMaterialFormTest, EnglishUnitsConvertLabelsAndValues) {
  auto store = NewProject();
  SetModel(*store, 2, 5, {18, 50, 0.007, 0.5, 50000, 0, 2, 0});
  const UnitTable en = Units(2);
  const SoilMaterialView v = DescribeSoilMaterial(*store, 2, en);
  EXPECT_EQ(v.Title, "P-y Curve Material Input  - Material No 2");
  EXPECT_EQ(v.Rows[0].Label, "Total Unit Weight (lbf/ft³)");
  // The comparison is exact: 18 kN/m³ is shown as 18 times the full factor, about 114.59, with no
  // rounding for display.
  EXPECT_EQ(v.Rows[0].Value, 18 * 6.365880354264159);
  EXPECT_EQ(v.Rows[1].Label, "Undrained Shear Strength, Su (lbf/ft²)");
  EXPECT_EQ(v.Rows[7].Label, "Subgrade Modulus, Ks (lbf/ft²/ft)");
  // A row's index is not its parameter slot: row 7 shows slot 4 here. The unit weight factor
  // applies again, because a pressure per length has the same dimension as a weight per volume.
  EXPECT_EQ(v.Rows[7].Value, 50000 * 6.365880354264159);
  EXPECT_EQ(v.Rows[7].Format, "(ES15.3)");
  EXPECT_EQ(v.AdvancedCaption, "Advanced properties for Modified Stiff Clay without Water");
  // Apply of the unedited fill stores exactly what was there, and the constant.
  const PyMaterialParameters before = store->MaterialSets(2).Parameters;
  ApplySoilMaterialForm(*store, 2, FormOf(*store, 2, en), en);
  PyMaterialParameters expected = before;
  // Model 5 shows no row for slot 3's field B3, and Apply writes the fixed 0.5 there.
  expected[3] = 0.5;
  // Equality is exact on purpose: converting a value to English units and back through two rounded
  // factors could change its last digits, and an unedited field must not drift.
  EXPECT_EQ(store->MaterialSets(2).Parameters, expected);
  // A typed value comes back through the reverse factor.
  SoilMaterialForm f = FormOf(*store, 2, en);
  f.Fields[1] = 1000.0;
  ApplySoilMaterialForm(*store, 2, f, en);
  // 1000 lbf/ft² is stored as about 47.88 kPa.
  EXPECT_EQ(store->MaterialSets(2).Parameters[1], 1000.0 * 0.04788025898033584);
}

TEST(SoilMaterialFormTest, ModelsTwentyOneAndTwentyTwoStandInEveryList) {
  auto store = NewProject();
  struct Case {
    int category, model, position;
  };
  for (const Case& c : {Case{2, 21, 15}, Case{2, 22, 16}, Case{3, 21, 11}, Case{3, 22, 12},
                        Case{4, 21, 7}, Case{4, 22, 8}}) {
    SetModel(*store, 1, c.model, {});
    // Must follow SetModel, which puts models 21 and 22 in category 3 and would undo the choice.
    store->MaterialSets(1).SoilCategory = c.category;
    EXPECT_EQ(DescribeSoilMaterial(*store, 1, Units(1)).ModelPosition, c.position);
  }
}

TEST(SoilMaterialFormTest, OkStopsAtTheFirstFailingCheck) {
  struct Case {
    int model;
    std::vector<std::pair<int, double>> typed;  // row index, value
    int focus;
    const char* message;
  };
  // Rows left out of a case keep the 0 that comes from the empty parameters, so later checks would
  // fail too and the expected focus proves which one comes first. The strengths 5e-9 and 1e-8
  // bracket the limit: the first still counts as zero, the second passes.
  const Case cases[] = {
      {2, {{0, 0.0}}, 1369, "Soil unit weight must be greater than zero"},
      {2, {{0, 18}, {1, 5e-9}}, 1370, "Undrained shear strength must be greater than zero"},
      {2, {{0, 18}, {1, 1e-8}, {6, 0.02}}, 1404, "J for APT Clay must be greater than zero"},
      {20, {{0, 18}}, 1371, "Effective cohesion and friction angle cannot be both zero"},
      {30, {{0, 18}, {1, 30}}, 1375, "Maximum shear modulus, Gmax, must be greater than zero"},
      {17, {{0, 18}, {1, 1000}, {3, 1e5}}, 1376, "Rock Poisson Ratio must be greater than zero"},
      {16,
       {{0, 18}, {1, 1000}, {5, 0.0}, {6, 10}, {7, 1e5}},
       1376,
       "Poisson's Ratio must be greater than zero"},
      {31, {{0, 18}}, 1398, "Initial soil modulus Esi must be greater than zero"},
  };
  const UnitTable si = Units(1);
  for (const Case& c : cases) {
    // A new store for each case, because even a failed check writes to it.
    auto store = NewProject();
    SetModel(*store, 3, c.model, {});
    SoilMaterialForm f = FormOf(*store, 3, si);
    f.Name = "Checked";
    for (auto [row, value] : c.typed) f.Fields[static_cast<std::size_t>(row)] = value;
    const SoilMaterialCheck check = ValidateAndApplySoilMaterialForm(*store, 3, f, si);
    EXPECT_FALSE(check.Ok) << c.model;
    EXPECT_EQ(check.Focus, c.focus) << c.model;
    EXPECT_EQ(check.Message, c.message) << c.model;
    // The name and the model are stored even though the check failed, so a refused OK is not free
    // of side effects.
    EXPECT_EQ(store->MaterialSets(3).Name.Trimmed(), "Checked");
    EXPECT_EQ(PyModelIdOf(store->MaterialSets(3).Parameters), c.model);
    // What passed before the failing field is stored, nothing after it.
    EXPECT_EQ(store->MaterialSets(3).Parameters[0], c.typed.front().second > 0 ? 18.0 : 0.0)
        << c.model;
  }
}

TEST(SoilMaterialFormTest, CPhiPassesWithEitherValue) {
  const UnitTable si = Units(1);
  for (auto [c, phi, ok] :
       {std::tuple{0.0, 30.0, true}, std::tuple{10.0, 0.0, true}, std::tuple{0.0, 0.0, false}}) {
    auto store = NewProject();
    SetModel(*store, 2, 20, {});
    SoilMaterialForm f = FormOf(*store, 2, si);
    f.Fields[0] = 18;
    f.Fields[1] = c;
    f.Fields[2] = phi;
    // Model 20 shows rows 0, 1, 2 and 6. With a valid weight and modulus in place, only c and phi
    // decide the result.
    f.Fields[6] = 90150;
    EXPECT_EQ(ValidateAndApplySoilMaterialForm(*store, 2, f, si).Ok, ok) << c << " " << phi;
  }
}

TEST(SoilMaterialFormTest, ConstantsAndTheHiddenFieldOfModelEleven) {
  const UnitTable si = Units(1);
  auto store = NewProject();
  SetModel(*store, 2, 11, {18, 30, 0, 1e4, 0.3, 0, 7.5, 0});
  SoilMaterialForm f = FormOf(*store, 2, si);
  ASSERT_TRUE(ValidateAndApplySoilMaterialForm(*store, 2, f, si).Ok);
  EXPECT_EQ(store->MaterialSets(2).Parameters[6], 7.5);  // no row shows it
  SetModel(*store, 2, 25, {18, 30, 2, 1e4, 9, 0, 0, 5});
  f = FormOf(*store, 2, si);
  ASSERT_TRUE(ValidateAndApplySoilMaterialForm(*store, 2, f, si).Ok);
  EXPECT_EQ(store->MaterialSets(2).Parameters[4], 9.0);  // OK leaves it
  // Comes after the OK path, because Apply clears slot 4 and the 9 that OK must leave alone would
  // be gone.
  ApplySoilMaterialForm(*store, 2, f, si);
  EXPECT_EQ(store->MaterialSets(2).Parameters[4], 0.0);  // Apply clears it
  SetModel(*store, 2, 1, {18, 30, 2, 1e4, 9, 0, 4, 5});
  f = FormOf(*store, 2, si);
  ApplySoilMaterialForm(*store, 2, f, si);
  // Model 1 shows no rows, so Apply drops all the old values and leaves only the model number in
  // slot 5.
  EXPECT_EQ(store->MaterialSets(2).Parameters, (PyMaterialParameters{0, 0, 0, 0, 0, 1, 0, 0}));
}

TEST(SoilMaterialFormTest, ConeModelsGiveWayToASelectedSounding) {
  const UnitTable si = Units(1);
  auto store = NewProject();
  store->CptSoundings.Count = 1;
  store->CptSoundings(1).FileName = "  site-a.cpt ";
  // Selects sounding 1, which takes the place of the typed cone values. Without it, model 12 shows
  // its basic group, as in the table of all models.
  store->CptProfile.Selection = 1;
  SetModel(*store, 2, 12, {18, 5000, 0, 0, 0, 0, 100, 0});
  const SoilMaterialView v = DescribeSoilMaterial(*store, 2, si);
  EXPECT_FALSE(v.BasicGroup);
  EXPECT_FALSE(v.Rows[1].Shown);
  EXPECT_TRUE(v.CptText);
  // The blanks around the stored file name are trimmed before it goes into the text.
  EXPECT_EQ(v.CptTextValue, "Use CPT File: site-a.cpt");
  SoilMaterialForm f = FormOf(*store, 2, si);
  f.Fields[0] = 0.0;
  // The unit weight is still required with a sounding selected, so 0 is refused although the cone
  // rows are hidden.
  EXPECT_EQ(ValidateAndApplySoilMaterialForm(*store, 2, f, si).Focus, 1369);
  f.Fields[0] = 18.0;
  ASSERT_TRUE(ValidateAndApplySoilMaterialForm(*store, 2, f, si).Ok);
  // OK clears the typed cone values, 5000 in slot 1 and 100 in slot 6, once the sounding replaces
  // them.
  EXPECT_EQ(store->MaterialSets(2).Parameters[1], 0.0);
  EXPECT_EQ(store->MaterialSets(2).Parameters[6], 0.0);
}

TEST(SoilMaterialFormTest, CopyIsAddedOnceToANameThatAnotherSetHas) {
  PyMaterialSetTable sets;
  sets.Count = 3;
  sets(1).Name = "Clay";
  sets(2).Name = "Sand";
  sets(3).Name = "Clay Copy";
  // The second argument is the set being named, which is left out of the comparison. Set 1 already
  // has "Clay", so set 2 gets the suffix.
  EXPECT_EQ(UniqueSetName(sets, 2, "Clay"), "Clay Copy");  // equals set 3 now; not compared again
  EXPECT_EQ(UniqueSetName(sets, 1, "Clay"), "Clay");       // its own name
  EXPECT_EQ(UniqueSetName(sets, 2, "clay"), "clay");       // case counts
  EXPECT_EQ(UniqueSetName(sets, 2, "  Clay"), "  Clay");   // leading blanks differ
}

TEST(SoilMaterialFormTest, TypeAndModelChangesResetTheSet) {
  auto store = NewProject();
  SetModel(*store, 2, 5, {18, 50, 0.007, 0.5, 50000, 0, 0, 0});
  // Model 5 already belongs to category 3, so choosing that type again changes nothing and returns
  // false.
  EXPECT_FALSE(ChangeSoilMaterialType(*store, 2, 3));
  EXPECT_TRUE(ChangeSoilMaterialType(*store, 2, 4));
  // A new type starts at the first model of its list, 14 for category 4, with all other parameters
  // at zero.
  EXPECT_EQ(store->MaterialSets(2).Parameters, (PyMaterialParameters{0, 0, 0, 0, 0, 14, 0, 0}));
  EXPECT_EQ(store->MaterialSets(2).SoilCategory, 4);
  // A marker value: it survives when the same model is chosen again, which shows that no reset
  // took place.
  store->MaterialSets(2).Parameters[1] = 700;
  EXPECT_FALSE(ChangeSoilMaterialModel(*store, 2, 4, 1, "Rock A"));
  EXPECT_EQ(store->MaterialSets(2).Parameters[1], 700.0);
  // The name is stored even when the model stays the same and the call returns false.
  EXPECT_EQ(store->MaterialSets(2).Name.Trimmed(), "Rock A");
  EXPECT_TRUE(ChangeSoilMaterialModel(*store, 2, 4, 3, "Rock A"));
  // Position 3 in the list of category 4 is model 16, while position 1 was model 14.
  EXPECT_EQ(PyModelIdOf(store->MaterialSets(2).Parameters), 16);
  EXPECT_TRUE(ChangeSoilMaterialType(*store, 2, 1));
  EXPECT_EQ(PyModelIdOf(store->MaterialSets(2).Parameters), 1);
}

TEST(SoilMaterialFormTest, OkSendsAnUnusableUserCurveBackToItsDialog) {
  const UnitTable si = Units(1);
  auto store = NewProject();
  SetModel(*store, 2, 22, {18, 0, 0, 0, 0, 0, 0, 0});
  // The weight of 18 passes its check, so the curve with a single point is what stops OK.
  store->MaterialSets(2).UserPointCount = 1;
  const SoilMaterialCheck check =
      ValidateAndApplySoilMaterialForm(*store, 2, FormOf(*store, 2, si), si);
  EXPECT_FALSE(check.Ok);
  EXPECT_EQ(check.Focus, 1384);
  store->MaterialSets(2).UserPointCount = 7;  // the default curve
  EXPECT_TRUE(ValidateAndApplySoilMaterialForm(*store, 2, FormOf(*store, 2, si), si).Ok);
}

TEST(SoilMaterialFormTest, WarningText) {
  // The message is trimmed at both ends, and a carriage return, not a line feed, separates it from
  // the fixed second line.
  EXPECT_EQ(
      SoilMaterialWarningText("  Soil unit weight must be greater than zero "),
      "Soil unit weight must be greater than zero\rPress OK to continue or Press Cancel to exit");
}

}  // namespace
}  // namespace quelmar
