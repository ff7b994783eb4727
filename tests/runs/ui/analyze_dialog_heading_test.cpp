// The "File Name: " line the standard run puts at the top of the "Analyze"
// dialog ends inside its box. A project in a long folder loses the start of
// its path, marked with "…", and keeps the file's name; a short path stays
// whole. The step texts of the special analyses, several lines in the same
// field, are measured line by line. Whether a text fits is judged by the kit's own check of the
// dialog's cut texts, at the dialog's font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/base/cp1252.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "model/program_start.h"
#include "process_temp_path.h"
#include "runs/standard_run.h"
#include "runs/ui/analyze_dialog.h"
#include "runs/ui/analyze_dialog_observer.h"

namespace quelmar {
namespace {

bool HeadingCut() {
  const std::vector<int> cut = KitTest::ClippedTexts(kAnalyzeDialog);
  return std::find(cut.begin(), cut.end(), kAnalyzeFileNameField) != cut.end();
}

TEST_F(KitGuiTest, TheFileNameLineEndsInsideItsBoxWithTheFileNameKept) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  const std::string lead = "File Name: ";
  const std::string mark = Utf8ToKitText("\xE2\x80\xA6");
  const std::filesystem::path base = ProcessTempPath("h");
  struct Case {
    std::size_t folderLength;  // 0: the base folder itself
    std::string name;
    bool cut;
  };
  // The short path is short under any temporary folder a test run is given.
  for (const Case& c : {Case{164, "pile-foundation.kvx", true}, Case{0, "p.kvx", false}}) {
    const std::string& name = c.name;
    std::filesystem::path folder = base;
    if (c.folderLength > 0) {
      const std::string start = (base / "f").string();
      ASSERT_LT(start.size(), c.folderLength);
      folder = start + std::string(c.folderLength - start.size(), 'x');
    }
    SCOPED_TRACE(folder.string());
    ASSERT_TRUE(c.folderLength == 0 || folder.string().size() == c.folderLength);
    std::filesystem::create_directories(folder);
    auto store = std::make_unique<ModelStore>();
    ResetModelToProgramStart(*store);
    RunState state;
    state.Project = {folder / name, folder / name};
    {
      AnalyzeDialogObserver observer(store->Options.UnitSystem);
      EXPECT_EQ(RunStandardAnalysis(*store, state, observer), StandardRunOutcome::AllSucceeded);
    }
    const std::string whole = lead + KitTextFromPath(folder / name);
    const std::string shown = KitTest::FieldText(kAnalyzeDialog, kAnalyzeFileNameField);
    EXPECT_FALSE(HeadingCut()) << shown;
    if (!c.cut) {
      EXPECT_EQ(shown, whole);
    } else {
      // "File Name: …" and then the path's end, the file's name whole.
      ASSERT_EQ(shown.rfind(lead + mark, 0), 0u) << shown;
      const std::string tail = shown.substr(lead.size() + mark.size());
      ASSERT_LT(tail.size(), whole.size() - lead.size());
      EXPECT_EQ(whole.substr(whole.size() - tail.size()), tail);
      EXPECT_GE(tail.size(), name.size() + 1);
      // As much of the path as fits: one character more would not.
      WDialogSelect(kAnalyzeDialog);
      WDialogPutString(kAnalyzeFileNameField,
                       lead + mark + whole.substr(whole.size() - tail.size() - 1));
      EXPECT_TRUE(HeadingCut());
    }
    std::filesystem::remove_all(base);
    KitTest::Reset();
  }
  SetKitResourceFolder("");
}

TEST_F(KitGuiTest, AStepTextIsMeasuredLineByLine) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  const std::string first = "Calculating.....Strength Reduction Analysis";
  const std::string second = "Calculation step of 12";
  const std::string third = "Strength reduction factor of the soil layers, step value = 1.2500";
  const std::string words = "Calculating.....Pile Head Stiffness Matrix Analysis";
  const std::string mark = Utf8ToKitText("\xE2\x80\xA6");
  AnalyzeDialogObserver observer(0);
  RunProgressStart start;
  start.Title = "Strength Reduction Analysis";
  start.Heading = "File Name: p.kvx";
  observer.StartProgress(start);
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFileNameField), "File Name: p.kvx");

  // The lines together would not fit on one line; each fits.
  WDialogSelect(kAnalyzeDialog);
  WDialogPutString(kAnalyzeFileNameField, first + " " + second + " " + third);
  ASSERT_TRUE(HeadingCut());
  const std::string step = first + "\r\n" + second + "\r\n" + third;
  observer.ShowHeading(step);
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFileNameField), step);
  EXPECT_FALSE(HeadingCut());

  // A line too long for the box keeps its start, cut with "…" at its end;
  // the other lines stay as they are.
  std::string longLine = words;
  while (longLine.size() < 400) longLine += " " + words;
  observer.ShowHeading(second + "\r\n" + longLine);
  const std::string shown = KitTest::FieldText(kAnalyzeDialog, kAnalyzeFileNameField);
  EXPECT_FALSE(HeadingCut()) << shown;
  ASSERT_EQ(shown.rfind(second + "\r\n", 0), 0u) << shown;
  const std::string cutLine = shown.substr(second.size() + 2);
  ASSERT_GT(cutLine.size(), mark.size());
  ASSERT_EQ(cutLine.substr(cutLine.size() - mark.size()), mark);
  const std::string kept = cutLine.substr(0, cutLine.size() - mark.size());
  EXPECT_GE(kept.size(), words.size());
  EXPECT_EQ(longLine.rfind(kept, 0), 0u);
  SetKitResourceFolder("");
}

}  // namespace
}  // namespace quelmar
