// The listings in the kit's editor: the formatted listing's text and formats
// read back at its highlights, and the listing file written beside the
// project (or refused, with the user told why) and shown.
#include "reports/summaries/listing_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "reports/summaries/core/editor_listing.h"
#include "reports/summaries/core/listing_file.h"
#include "resources/resources.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Each test gets a default model with a few fields filled in, and a folder of its own for the
// files it writes. The model goes to the windows directly; the project path only decides where the
// listing file is put.
class ListingWindowsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    InitResources();
    ResetModelToDefaults(*store);
    store->TitleBlock.Title = "Quay";
    store->TitleBlock.Description = "Two\nlines";
    store->Legacy.BendingStiffnessSegmentCount = 1;
    store->Legacy.BendingStiffnessSegmentLength(1) = 25.0;
    // One folder per test: ctest runs the tests of this file side by side.
    folder = fs::path(::testing::TempDir()) /
             ("listing_windows_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, so that a file found later was written
    // by this test.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The base class is torn down first, and the folder is removed after it.
    KitGuiTest::TearDown();
    fs::remove_all(folder);
  }
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  fs::path folder;
};

TEST_F(ListingWindowsTest, EditorListingShowsItsTextAndFormats) {
  const EditorListing listing = InputModelEditorListing(*store);
  const int w = ListInputModelInEditor(*store);
  EXPECT_EQ(KitTest::Title(w), "Nuvex Input File Viewer");
  // An assertion that stops the test, because the positions probed below come from the listing and
  // mean nothing in the editor if the two texts differ.
  ASSERT_EQ(KitTest::EditorText(w), listing.Text());
  int values = 0, headings = 0;
  for (const ListingFormat& f : listing.Formats()) {
    // The last argument of EditorColour picks the colour: 2 is compared with the background of a
    // value here, and 1 with the text colour of a heading below. In EditorFormat bit 1 is bold and
    // bit 2 underline.
    if (f.Bg == kListingValueColour && f.End > f.Start) {
      EXPECT_EQ(KitTest::EditorColour(w, f.Start, 2), kListingValueColour) << f.Start;
      EXPECT_EQ(KitTest::EditorFormat(w, f.Start) & 1, 0) << f.Start;
      ++values;
    }
    if (f.Bold == 1) {
      EXPECT_EQ(KitTest::EditorFormat(w, f.Start) & 1, 1) << f.Start;
      EXPECT_EQ(KitTest::EditorColour(w, f.Start, 1), kListingHeadingColour) << f.Start;
      // The line after the heading's blank line is plain black text.
      EXPECT_EQ(KitTest::EditorFormat(w, f.End + 4) & 1, 0);
      ++headings;
    }
    if (f.Underline == 1) EXPECT_EQ(KitTest::EditorFormat(w, f.Start) & 2, 2);
  }
  // The counts keep the loop from passing on a listing with few or no highlights.
  EXPECT_GT(values, 30);
  EXPECT_EQ(headings, 5);
  // The label field stays plain.
  EXPECT_EQ(KitTest::EditorColour(w, listing.Formats()[2].Start - 10, 2), -1);
  WindowCloseChild(w);
}

TEST_F(ListingWindowsTest, ListingFileIsWrittenBesideTheProjectAndShown) {
  const fs::path project = folder / "quay.kvx";
  const int w = WriteInputListing(*store, project.string());
  ASSERT_NE(w, 0);
  const fs::path file = folder / "quay.TXT";
  std::ifstream in(file, std::ios::binary);
  // Read in binary so that the CR LF line ends are compared as they stand on disk.
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, InputListingFileText(*store));
  EXPECT_EQ(KitTest::Title(w), "Quelmar 2014 Input File Viewer");
  EXPECT_EQ(KitTest::EditorText(w), bytes);
  WindowCloseChild(w);
}

TEST_F(ListingWindowsTest, ListingFileRefusedWithoutAProjectOrAFolder) {
  // The answer is queued before the call because the message box is answered while the call runs.
  KitTest::AnswerMessageBox(1);
  EXPECT_EQ(WriteInputListing(*store, ""), 0);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_NE(KitTest::MessageBoxes()[0].text.find("save the project first"), std::string::npos);

  // This folder is never created, so the file cannot be opened for writing.
  const fs::path project = folder / "no such folder" / "quay.kvx";
  KitTest::AnswerMessageBox(1);
  EXPECT_EQ(WriteInputListing(*store, project.string()), 0);
  // Message box records add up over the test, so the second refusal is entry 1.
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  EXPECT_NE(KitTest::MessageBoxes()[1].text.find((folder / "no such folder" / "quay.TXT").string()),
            std::string::npos);
}

}  // namespace
}  // namespace quelmar
