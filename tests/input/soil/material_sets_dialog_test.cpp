/*
 * Works the dialog that lists the material sets and checks the model, the list texts, the colour
 * swatch and the refreshes asked for. Each test starts from a new project with five sets. Press
 * also routes the events it raises, while Choose and DoubleClickItem need a Route after them
 * before the dialog module hears of the action. Answers for message boxes and choosers are given
 * before the press that brings them up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "kit/gui/dialogs.h"
#include "soil_dialog_fixture.h"

namespace quelmar {
namespace {

constexpr int kDlg = kMaterialSetsDialogId;

class MaterialSetsDialogTest : public SoilDialogTest {
 protected:
  std::vector<std::string> Items() { return KitTest::MenuItems(kDlg, kMaterialSetsList); }
  int Selected() {
    // WDialogGetMenu takes no dialog id and reads from the selected dialog, so that one is set
    // first. The answer counts from 1.
    WDialogSelect(kDlg);
    int s = 0;
    WDialogGetMenu(kMaterialSetsList, s);
    return s;
  }
};

TEST_F(MaterialSetsDialogTest, NewAddsANamedSetWithItsColour) {
  Open(kDlg);
  // The list hides its "Test" button (it used to show it).
  EXPECT_EQ(KitTest::FieldState(kDlg, kMaterialSetsTest), 3);
  const unsigned r = Press(kDlg, kMaterialSetsNew);
  EXPECT_TRUE(r & kRefreshModelChanged);
  // This has to stop the test on failure, because the next line reads index 5.
  ASSERT_EQ(Items().size(), 6u);
  EXPECT_EQ(Items()[5], "6     New Material  6");
  EXPECT_EQ(Selected(), 6);
  // One byte per colour channel, low byte first: 170, 170 and 255 make 16755370.
  EXPECT_EQ(KitTest::FieldColour(kDlg, kMaterialSetsSwatch, 2), 170 + 256 * 170 + 65536 * 255);
}

TEST_F(MaterialSetsDialogTest, DeleteRenumbersTheLayersOfLaterSets) {
  Store().Layers.Count = 3;
  Store().Layers(1).MaterialSet = 3;
  Store().Layers(2).MaterialSet = 5;
  Store().Layers(3).MaterialSet = 2;
  Open(kDlg);
  ASSERT_TRUE(KitTest::Choose(kDlg, kMaterialSetsList, 3));
  Route();
  const unsigned r = Press(kDlg, kMaterialSetsDelete);
  EXPECT_TRUE(r & kRefreshGroundProfile);
  EXPECT_EQ(Store().MaterialSets.Count, 4);
  // With set 3 gone, the layer that used it falls back to set 2, the former set 5 is now set 4,
  // and set 2 keeps its number.
  EXPECT_EQ(Store().Layers(1).MaterialSet, 2);
  EXPECT_EQ(Store().Layers(2).MaterialSet, 4);
  EXPECT_EQ(Store().Layers(3).MaterialSet, 2);
  // The selection keeps its place in the list, so it now stands on the former set 4 and the swatch
  // has to follow.
  EXPECT_EQ(Selected(), 3);
  EXPECT_EQ(KitTest::FieldColour(kDlg, kMaterialSetsSwatch, 2), Store().MaterialSets(3).Colour);
}

TEST_F(MaterialSetsDialogTest, ColourOnlyWhenTheChooserIsConfirmed) {
  Open(kDlg);
  ASSERT_TRUE(KitTest::Choose(kDlg, kMaterialSetsList, 2));
  Route();
  const int before = Store().MaterialSets(2).Colour;
  KitTest::CancelColour();
  Press(kDlg, kMaterialSetsColour);
  EXPECT_EQ(Store().MaterialSets(2).Colour, before);
  KitTest::AnswerColour(0x123456);
  Press(kDlg, kMaterialSetsColour);
  EXPECT_EQ(Store().MaterialSets(2).Colour, 0x123456);
  EXPECT_EQ(KitTest::ColourChoosers().back(), "Soil Layer Color");
}

TEST_F(MaterialSetsDialogTest, ExportedSetsImportBack) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("soil-sets-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "sets.pym").string();
  // The choosers follow the folder of the file, so the working folder is noted here and put back
  // before the temporary one is deleted.
  const std::filesystem::path folder = std::filesystem::current_path();
  Open(kDlg);
  KitTest::AnswerFile(file);
  Press(kDlg, kMaterialSetsExport);
  ASSERT_TRUE(std::filesystem::exists(file));
  KitTest::AnswerFile(file);
  KitTest::AnswerMessageBox(1);
  Press(kDlg, kMaterialSetsImport);
  ASSERT_EQ(Store().MaterialSets.Count, 10);
  // Imported sets go after the five already there, so set 7 = 5 + 2 is the copy of set 2.
  EXPECT_EQ(Store().MaterialSets(7).Parameters, Store().MaterialSets(2).Parameters);
  EXPECT_EQ(Items().size(), 10u);
  EXPECT_EQ(
      KitTest::MessageBoxes().back().text,
      "Quelmar material database has been successfully imported. Please click the OK button to continue.");
  EXPECT_EQ(KitTest::FileChoosers()[0].title, "Export material database as");
  EXPECT_EQ(KitTest::FileChoosers()[1].title, "Import material database");
  // Save and open choosers that follow the folder, the import offered the
  // file just exported.
  EXPECT_EQ(KitTest::FileChoosers()[0].flags, 43);
  EXPECT_EQ(KitTest::FileChoosers()[1].flags, 40);
  EXPECT_EQ(KitTest::FileChoosers()[1].name, file);
  std::filesystem::current_path(folder);
  std::filesystem::remove_all(dir);
}

// A database holding a set that a project cannot keep (here a model code
// of 99, written by the export of a model made some other way) adds no set:
// the box says which set and value, and the list stays as it was.
TEST_F(MaterialSetsDialogTest, ImportOfASetTheProjectCannotKeepAddsNothing) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("soil-refused-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "odd.pym").string();
  const std::filesystem::path folder = std::filesystem::current_path();
  Open(kDlg);
  const double code = Store().MaterialSets(2).Parameters[kParamPyModelId];
  // The model holds the code 99 only while the export writes the file. It is put back before the
  // import, so that a 99 in the message can only come from the file.
  Store().MaterialSets(2).Parameters[kParamPyModelId] = 99.0;
  KitTest::AnswerFile(file);
  Press(kDlg, kMaterialSetsExport);
  Store().MaterialSets(2).Parameters[kParamPyModelId] = code;
  const std::vector<std::string> before = Items();

  KitTest::AnswerFile(file);
  KitTest::AnswerMessageBox(1);
  const unsigned r = Press(kDlg, kMaterialSetsImport);
  EXPECT_FALSE(r & kRefreshModelChanged);
  // Only one set of the file was altered, yet none of the five is taken: the import is all or
  // nothing.
  EXPECT_EQ(Store().MaterialSets.Count, 5);
  EXPECT_EQ(Items(), before);
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  const auto& box = KitTest::MessageBoxes().back();
  EXPECT_EQ(box.title, "Import Quelmar material database");
  EXPECT_EQ(box.icon, 1);
  EXPECT_EQ(box.text, "The p-y model code of material set 2 (\"" +
                          Store().MaterialSets(2).Name.Trimmed() +
                          "\") of the material database is 99; it must be a whole number "
                          "between 1 and 33. A project cannot hold this value, so no material set "
                          "has been imported.");
  std::filesystem::current_path(folder);
  std::filesystem::remove_all(dir);
}

TEST_F(MaterialSetsDialogTest, EditOpensTheSoilMaterialDialogAndOkRefreshes) {
  Open(kDlg);
  ASSERT_TRUE(KitTest::DoubleClickItem(kDlg, kMaterialSetsList, 2));
  Route();
  EXPECT_TRUE(KitTest::DialogShown(kSoilMaterialDialogId));
  EXPECT_EQ(KitTest::DialogTitle(kSoilMaterialDialogId),
            "P-y Curve Material Input  - Material No 2");
  Press(kSoilMaterialDialogId, kSoilMaterialOk);
  // Press returns the refreshes of its own round only, so these bits come from OK of the list and
  // not from the edit before it.
  const unsigned r = Press(kDlg, kMaterialSetsOk);
  EXPECT_FALSE(KitTest::DialogShown(kDlg));
  EXPECT_TRUE(r & kRefreshInputTree);
  EXPECT_TRUE(r & kRefreshGroundProfile);
}

}  // namespace
}  // namespace quelmar
