// CPT input typed in English units, on the bundled sounding imported through
// the CPT Manager: the sounding's depth below the pile head, its options,
// its readings in the editor, and the largest qc the profile shows.
#include <gtest/gtest.h>

#include <vector>

#include "app/english_units_field_list.h"
#include "cpt/ui/cpt_dialogs.h"
#include "views/display_options_dialog.h"

namespace quelmar {
namespace {

using app_test::Quantity;
using app_test::TypedCase;

// Makes sure a sounding is in the store before a CPT dialog opens; the typing, storing and reading
// back stay with the base class's Run.
class EnglishCptFieldsTest : public app_test::EnglishUnitsTest {
 protected:
  void OpenDialog(const TypedCase& c) override {
    // Run opens the dialog twice per case, and one fixture serves all the cases of a test, so the
    // import is done only while the store has no sounding. Importing again on the reopening would
    // change the data between storing a value and reading it back.
    if (App().Store->CptSoundings.Count == 0) {
      ImportSounding();
      HideDialogs();
    }
    if (c.dialog == kDisplayOptionsDialog) {
      // The largest qc is typed only with a sounding chosen and its profile shown.
      App().Store->CptProfile.Selection = 1;
      App().ViewOptions.ShowCptProfile = 1;
      // A failed assertion leaves only this function; Run then looks whether the dialog is shown
      // and ends the case if it is not.
      ASSERT_TRUE(OpenDialogModule(c.dialog));
      Dispatch();
      return;
    }
    EnglishUnitsTest::OpenDialog(c);
  }
};

std::vector<TypedCase> Cases() {
  using Q = Quantity;
  const auto option = [](int control, Q q, const char* typed,
                         std::function<double(const ModelStore&)> stored) {
    // Column 0 marks an edit field, and the button left at 0 makes Run take the storing button
    // from the close-box table.
    return TypedCase{kCptOptionDialog, 0, control, 0, 0, q, "", typed, stored};
  };
  const auto reading = [](int column, Q q, const char* typed,
                          std::function<double(const ModelStore&)> stored) {
    // The row is fixed at 3, so the lambdas passed in must read index 3: "12.5" typed in column 3
    // is expected in Qc(3) as 12.5 times ConeResistanceFromDisplay.
    return TypedCase{kCptEditDialog, 0, kCptEditGrid, column, 3, q, "", typed, stored};
  };
  return {
      {kCptManagerDialog, 0, kCptManagerOffset, 0, 0, Q::kLength, "", "2.5",
       [](const ModelStore& s) { return s.CptProfile.TopDepth; }},
      option(1046, Q::kUnitWeight, "62.5",
             [](const ModelStore& s) { return s.CptSettings(1).WaterUnitWeight; }),
      option(1049, Q::kUnitWeight, "118.5",
             [](const ModelStore& s) { return s.CptSettings(1).SoilUnitWeight; }),
      option(1051, Q::kNone, "0.75",
             [](const ModelStore& s) { return s.CptSettings(1).AreaRatio; }),
      option(1053, Q::kStress, "2125",
             [](const ModelStore& s) { return s.CptSettings(1).AtmosphericPressure; }),
      option(1156, Q::kNone, "15.5", [](const ModelStore& s) { return s.CptSettings(1).Nkt; }),
      reading(3, Q::kConeResistance, "12.5",
              [](const ModelStore& s) { return s.CptSoundings(1).Qc(3); }),
      reading(4, Q::kSleeveFriction, "1.25",
              [](const ModelStore& s) { return s.CptSoundings(1).Fs(3); }),
      reading(5, Q::kPorePressure, "7.5",
              [](const ModelStore& s) { return s.CptSoundings(1).U2(3); }),
      {kDisplayOptionsDialog, 0, kDisplayOptionsMaxQcField, 0, 0, Q::kConeResistance, "", "125.5",
       [](const ModelStore& s) { return s.CptProfile.MaxQc; }},
  };
}

TEST_F(EnglishCptFieldsTest, EveryListedCptFieldIsTyped) {
  // Fails both for a case that the list lacks and for a listed field of these four dialogs that
  // has no case.
  ExpectListedAndTyped(
      Cases(), app_test::EnglishUnitFields(),
      {kCptManagerDialog, kCptOptionDialog, kCptEditDialog, kDisplayOptionsDialog});
}

TEST_F(EnglishCptFieldsTest, ATypedValueIsStoredByTheUnitTableAndShownAgain) {
  for (const TypedCase& c : Cases()) Run(c);
}

}  // namespace
}  // namespace quelmar
