// The CPT Manager, option dialog, data editor and data table as forms: what
// they show and what their buttons do to the store.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cpt/cpt_manager_form.h"
#include "cpt/cpt_settings_check.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/cpt_text_import.h"
#include "model/codes.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

// Checks what the CPT forms show and what they write back, without opening a window. The tests
// import soundings into a ModelStore, fill a view or form from it, change some values and apply
// it, then read the store again. Filling converts stored SI values to the display units and
// applying converts them back, so several apply calls also take the values as first shown and can
// tell an edit from a rounding difference. Soundings and readings count from 1, while the vectors
// inside the forms count from 0. The analysis combo has "None" as entry 1, so sounding s is entry
// s + 1.
UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

// The store and working table are rebuilt before each test, so soundings, selection and settings
// never carry over from one test to the next.
class CptManagerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<ModelStore>();
    ResetModelToDefaults(*store);
    working = std::make_unique<CptWorkingTable>();
  }
  // Sounding k of three readings at 1, 2, 3 m with qc = k + i / 10.
  void Add(int k) {
    // Add(2) gives qc 2.1, 2.2, 2.3, fs 21, 22, 23 and u2 2 at all three depths, so a value read
    // back tells which sounding and reading it came from. The sounding's name is the file name
    // without folder and extension, here "CPT-2".
    CptImportedReadings r;
    for (int i = 1; i <= 3; ++i) {
      r.Depth.push_back(i);
      r.Qc.push_back(k + 0.1 * i);
      r.Fs.push_back(10.0 * k + i);
      r.U2.push_back(k);
    }
    // A failed ASSERT here leaves only Add, not the calling test, which then goes on with a
    // sounding too few.
    ASSERT_TRUE(
        AddImportedCptSounding(*store, *working, si, "/data/CPT-" + std::to_string(k) + ".txt", r)
            .Ok());
  }
  std::unique_ptr<ModelStore> store;
  std::unique_ptr<CptWorkingTable> working;
  UnitTable si = Units(kUnitsSI);
};

// The list always has something to show: with no soundings it holds the placeholder as its only
// entry, and HasSoundings is what tells the two states apart.
TEST_F(CptManagerFormTest, AnEmptyManagerShowsThePlaceholder) {
  const CptManagerView v = FillCptManagerView(*store, si);
  EXPECT_EQ(v.List, std::vector<std::string>{kCptPlaceholder});
  EXPECT_EQ(v.PathLabel, kCptPlaceholder);
  EXPECT_EQ(v.Combo, std::vector<std::string>{"None"});
  EXPECT_FALSE(v.HasSoundings);
  EXPECT_TRUE(v.AddOn);
  EXPECT_EQ(Units(kUnitsEnglish).LengthLabel.Trimmed(), "ft");
  EXPECT_EQ(FillCptManagerView(*store, Units(kUnitsEnglish)).OffsetLabel,
            "Distance of CPT testing top from pile head (ft)");
}

// An import makes the new sounding current and selects it in the list, but the choice for the
// analysis changes only through ApplyCptManager.
TEST_F(CptManagerFormTest, ImportsListWithTheStoredSelectionInTheCombo) {
  Add(1);
  Add(2);
  ASSERT_TRUE(ApplyCptManager(*store, si, 2, 0.0, 0.0).Ok());  // sounding 1 for the analysis
  Add(3);
  const CptManagerView v = FillCptManagerView(*store, si);
  EXPECT_EQ(v.List, (std::vector<std::string>{"CPT-1", "CPT-2", "CPT-3"}));
  EXPECT_EQ(v.ListSelected, 3);
  EXPECT_EQ(v.ComboSelected, 2);  // still sounding 1, not the new one
  EXPECT_EQ(v.PathLabel, "/data/CPT-3.txt");
  EXPECT_EQ(store->CurrentCpt.CurrentSounding, 3);
  EXPECT_EQ(working->PointCount, 3);
}

TEST_F(CptManagerFormTest, TenSoundingsSwitchAddOffAndAnEleventhIsRefused) {
  for (int k = 1; k <= 10; ++k) Add(k);
  EXPECT_FALSE(FillCptManagerView(*store, si).AddOn);
  CptImportedReadings r;
  // One reading in each column is a valid import, so the refusal below can only come from the full
  // table.
  r.Depth = r.Qc = r.Fs = r.U2 = {1.0};
  const CptStatus s = AddImportedCptSounding(*store, *working, si, "/x/eleven.txt", r);
  EXPECT_EQ(s.Message, kCptTableFullMessage);
  EXPECT_EQ(store->CptSoundings.Count, 10);
  // Deleting any one sounding, not just the last, frees a place and switches Add on again.
  ASSERT_TRUE(DeleteCptSounding(*store, 4).Ok());
  EXPECT_TRUE(FillCptManagerView(*store, si).AddOn);
}

// Three soundings, a cone area ratio of 0.75 for the second, the first
// deleted: the ratio stays with its sounding, now listed first.
TEST_F(CptManagerFormTest, DeleteMovesSettingsAndSelectionWithTheirSoundings) {
  // Settings are held by sounding number beside the soundings, so a delete has to shift both.
  // After sounding 1 goes, 0.75 must move from settings 2 to 1, and settings 2 must read the 0.8
  // of the former sounding 3.
  for (int k = 1; k <= 3; ++k) Add(k);
  store->CptSettings(2).AreaRatio = 0.75;
  ASSERT_TRUE(ApplyCptManager(*store, si, 4, 0.0, 0.0).Ok());  // sounding 3
  ASSERT_TRUE(DeleteCptSounding(*store, 1).Ok());
  EXPECT_EQ(store->CptSoundings(1).FileName.Trimmed(), "CPT-2");
  EXPECT_EQ(store->CptSettings(1).AreaRatio, 0.75);
  EXPECT_EQ(store->CptSettings(2).AreaRatio, 0.8);
  // The arguments are the deleted entry and the number of soundings left. The list stays on the
  // same position, which now holds the next sounding; after the last of three is deleted, entry 3
  // no longer exists and falls back to 2.
  const CptManagerView v = FillCptManagerView(*store, si, CptListEntryAfterDelete(1, 2));
  EXPECT_EQ(v.ListSelected, 1);
  EXPECT_EQ(v.ComboSelected, 3);  // sounding 3 is now number 2
  EXPECT_EQ(CptListEntryAfterDelete(3, 2), 2);
}

// A sounding chosen in the analysis combo and not yet applied names the
// same sounding after another one is deleted; deleting it leaves "None".
TEST_F(CptManagerFormTest, TheComboKeepsItsChosenSoundingThroughADelete) {
  struct Case {
    int shown;    // combo entry before (1 = "None", s + 1 = sounding s)
    int deleted;  // sounding
    int after;    // combo entry after
  } cases[] = {
      {1, 2, 1},               // "None" stays
      {2, 3, 2},               // sounding 1, a later one deleted
      {4, 1, 3},               // sounding 3 becomes sounding 2
      {4, 2, 3},   {3, 2, 1},  // the chosen sounding itself
      {11, 10, 1}, {11, 1, 10},
  };
  // An entry drops by one when an earlier sounding is deleted, stays when a later one is, and
  // becomes 1 when its own is. For {11, 1, 10}, sounding 10 becomes sounding 9, which is entry 10.
  for (const Case& c : cases)
    EXPECT_EQ(CptAnalysisEntryAfterDelete(c.shown, c.deleted), c.after)
        << c.shown << " after deleting " << c.deleted;
}

TEST_F(CptManagerFormTest, ApplySetsSelectionOffsetSourceAndProfile) {
  Add(1);
  Add(2);
  // The last two arguments are the offset as entered and as first shown. 1.5 against 0.0 counts as
  // an edit and is stored. Choosing a sounding also sets the soil data source to 0 and copies the
  // readings into the profile; "None" sets it to 1.
  ASSERT_TRUE(ApplyCptManager(*store, si, 3, 1.5, 0.0).Ok());
  EXPECT_EQ(store->CptProfile.Selection, 2);
  EXPECT_EQ(store->CptProfile.TopDepth, 1.5);
  EXPECT_EQ(store->Options.SoilDataSource, 0);
  EXPECT_EQ(store->CptProfile.PointCount, 3);
  EXPECT_EQ(store->CptProfile.Qc(3), 2.3);
  ASSERT_TRUE(ApplyCptManager(*store, si, 1, 1.5, 1.5).Ok());  // "None"
  EXPECT_EQ(store->CptProfile.Selection, 0);
  EXPECT_EQ(store->Options.SoilDataSource, 1);
  // English: an unedited 10 ft keeps the stored metres exactly.
  const UnitTable en = Units(kUnitsEnglish);
  // 3.048 m shows as 10 ft. Converting it back could change the last digits, so an entry equal to
  // the shown value leaves the stored metres alone. The edited 20 ft is converted: 20 · 0.3048 =
  // 6.096 m.
  store->CptProfile.TopDepth = 3.048;
  const double shown = 3.048 * en.LengthToDisplay;
  ASSERT_TRUE(ApplyCptManager(*store, en, 2, shown, shown).Ok());
  EXPECT_EQ(store->CptProfile.TopDepth, 3.048);
  ASSERT_TRUE(ApplyCptManager(*store, en, 2, 20.0, shown).Ok());
  EXPECT_DOUBLE_EQ(store->CptProfile.TopDepth, 6.096);
}

TEST_F(CptManagerFormTest, WithNoSoundingsApplyClearsTheSelectionOnly) {
  // The entered 9.0 differs from the shown 0.0 and would count as an edit, yet without soundings
  // the stored 2.5 stays.
  store->CptProfile.TopDepth = 2.5;
  ASSERT_TRUE(ApplyCptManager(*store, si, 1, 9.0, 0.0).Ok());
  EXPECT_EQ(store->CptProfile.Selection, 0);
  EXPECT_EQ(store->CptProfile.TopDepth, 2.5);
}

TEST_F(CptManagerFormTest, OptionsApplyToTheirSoundingOrAreRefused) {
  Add(1);
  Add(2);
  // The form carries the number of the sounding it was filled from. Apply writes to that one and
  // makes it current again, whatever was selected in the meantime.
  CptOptionForm f = FillCptOptionForm(*store, 1);
  EXPECT_EQ(f.Nkt, 14.0);
  f.Nkt = 16.0;
  f.Averaging = 3;
  store->CurrentCpt.CurrentSounding = 2;  // changed while the dialog was up
  ASSERT_TRUE(ApplyCptOptionForm(*store, *working, si, f).Ok());
  EXPECT_EQ(store->CptSettings(1).Nkt, 16.0);
  EXPECT_EQ(store->CptSettings(2).Nkt, 14.0);
  EXPECT_EQ(store->CurrentCpt.CurrentSounding, 1);
  EXPECT_EQ(store->CurrentCpt.Averaging, 3);

  struct Case {
    // A member pointer lets the loop spoil one field at a time in an otherwise valid form, so each
    // message can be tied to its own field.
    double CptOptionForm::*field;
    double value;
    const char* message;
  } cases[] = {
      {&CptOptionForm::AtmosphericPressure, 0.0, kCptPressureMessage},
      {&CptOptionForm::Nkt, -1.0, kCptNktMessage},
      {&CptOptionForm::WaterUnitWeight, 0.0, kCptWaterWeightMessage},
  };
  for (const Case& c : cases) {
    CptOptionForm bad = FillCptOptionForm(*store, 2);
    bad.*c.field = c.value;
    // A copy, not a reference: the checks below need the values from before the refused apply. A
    // form with one bad field must be refused as a whole, and must not make sounding 2 current
    // either.
    const CptSoundingSetting before = store->CptSettings(2);
    const CptStatus s = ApplyCptOptionForm(*store, *working, si, bad);
    EXPECT_EQ(s.Message, c.message);
    EXPECT_EQ(store->CptSettings(2).Nkt, before.Nkt);
    EXPECT_EQ(store->CptSettings(2).AtmosphericPressure, before.AtmosphericPressure);
    EXPECT_EQ(store->CurrentCpt.CurrentSounding, 1);  // the current CPT is untouched
  }
  EXPECT_EQ(CptOptionLabel(1052, Units(kUnitsEnglish)), "Atmosphere Pressure, Pa (lbf/ft\xC2\xB2)");
}

TEST_F(CptManagerFormTest, TheEditorWritesBackOnlyEditedValues) {
  Add(1);
  const UnitTable en = Units(kUnitsEnglish);
  // 0.1 + 0.2 is stored as 0.30000000000000004, a value that a trip to tsf and back may not
  // reproduce to the last bit.
  store->CptSoundings(1).Qc(1) = 0.1 + 0.2;  // not a round number in tsf
  const CptSounding before = store->CptSoundings(1);
  const CptEditForm filled = FillCptEditForm(*store, en, 1);
  ASSERT_EQ(filled.Qc.size(), 3u);
  // The same form given as filled and as edited means nothing was changed, so no reading may be
  // written.
  ASSERT_TRUE(ApplyCptEditForm(*store, en, filled, filled).Ok());
  for (int i = 1; i <= 3; ++i) {
    // Compares the stored bytes, which is stricter than == and shows that the reading was left
    // alone and not converted back to nearly the same number.
    EXPECT_EQ(std::memcmp(&store->CptSoundings(1).Qc(i), &before.Qc(i), sizeof(double)), 0);
    EXPECT_EQ(store->CptSoundings(1).Fs(i), before.Fs(i));
  }
  CptEditForm edited = filled;
  edited.Name = "Quay CPT";
  // Index 1 in the form is reading 2 in the store: 100 tsf · 0.09576 = 9.576 MPa. Reading 1 was
  // not edited and must keep its odd value.
  edited.Qc[1] = 100.0;  // tsf
  ASSERT_TRUE(ApplyCptEditForm(*store, en, filled, edited).Ok());
  EXPECT_NEAR(store->CptSoundings(1).Qc(2), 9.576, 1e-12);
  EXPECT_EQ(store->CptSoundings(1).Qc(1), before.Qc(1));
  EXPECT_EQ(store->CptSoundings(1).FileName.Trimmed(), "Quay CPT");
  EXPECT_EQ(CptEditHeadings(en)[3], "fs (psi)");
}

TEST_F(CptManagerFormTest, TheDataTableShowsTheCurrentSounding) {
  Add(1);
  Add(2);  // current
  // The table takes its title from the current sounding and its values from the working table that
  // the last import filled. Row 0 here is reading 1 there.
  const CptDataTable t = MakeCptDataTable(*store, *working, si);
  EXPECT_EQ(t.Title, "CPT Data Table - CPT-2");
  ASSERT_EQ(t.Rows.size(), 3u);
  EXPECT_EQ(t.Rows[0][0], 1.0);
  EXPECT_EQ(t.Rows[0][2], 2.1);  // qc as measured
  EXPECT_EQ(t.Rows[0][6], working->Ic(1));
  EXPECT_EQ(t.Headings[4], "u (kPa)");
  const CptDataTable en = MakeCptDataTable(*store, *working, Units(kUnitsEnglish));
  EXPECT_EQ(en.Headings[0], "Depth (ft)");
  EXPECT_EQ(en.Rows[0][8], t.Rows[0][8]);  // σv in kPa in both systems
}

TEST_F(CptManagerFormTest, RemoveLastRecordDeletesTheLastSounding) {
  Add(1);
  Add(2);
  // Sounding 2 is both the last one and the one chosen for the analysis, so removing it must also
  // clear the selection.
  ASSERT_TRUE(ApplyCptManager(*store, si, 3, 0.0, 0.0).Ok());
  ASSERT_TRUE(RemoveLastCptRecord(*store).Ok());
  EXPECT_EQ(store->CptSoundings.Count, 1);
  // The freed place is reset to a single reading of 0, so no old readings remain behind the count.
  EXPECT_EQ(store->CptSoundings(2).ReadingCount, 1);
  EXPECT_EQ(store->CptSoundings(2).Qc(1), 0.0);
  EXPECT_EQ(store->CptProfile.Selection, 0);
  const auto rows = CptFileManagerRows(*store);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][1], "Click to View Plot");
  // One sounding is left, so at most one further removal can succeed and the pair must not both
  // report Ok.
  EXPECT_FALSE(RemoveLastCptRecord(*store).Ok() && RemoveLastCptRecord(*store).Ok());
}

TEST_F(CptManagerFormTest, SaveAndReopenKeepsTheNames) {
  Add(1);
  Add(2);
  // A name given by the user differs from the one in the source path, so reading it back shows
  // that the name itself is saved. The path is not kept and comes back blank.
  store->CptSoundings(2).FileName = "Quay CPT";
  const std::vector<unsigned char> bytes = EncodeProjectFile(*store);
  auto reopened = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFileBytes(bytes, *reopened).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(reopened->CptSoundings(1).FileName.Trimmed(), "CPT-1");
  EXPECT_EQ(reopened->CptSoundings(2).FileName.Trimmed(), "Quay CPT");
  EXPECT_TRUE(reopened->CptSoundings(1).SourcePath.IsBlank());
}

}  // namespace
}  // namespace quelmar
