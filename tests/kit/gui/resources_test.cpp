// The program's own resources: every dialog template under src/resources
// builds, its settings name real controls, menus.json reads, and the
// resources are compiled into the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"
#include "resources/resources.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

TEST_F(KitGuiTest, EveryProgramTemplateBuilds) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  std::regex name(R"(dlg(\d+)\.ui)");
  int count = 0;
  fs::path dir = fs::path(QUELMAR_SOURCE_DIR) / "src/resources/dialogs";
  if (fs::exists(dir)) {
    for (const auto& e : fs::directory_iterator(dir)) {
      std::smatch m;
      std::string file = e.path().filename().string();
      if (!std::regex_match(file, m, name)) continue;
      ++count;
      for (const std::string& p : KitTest::TemplateProblems(std::stoi(m[1])))
        ADD_FAILURE() << file << ": " << p;
    }
  }
  for (const std::string& p : KitTest::MenuResourceProblems()) ADD_FAILURE() << p;
  SetKitResourceFolder("");
  RecordProperty("templates", count);
}

// Labels and check boxes show their whole text at the default font (the
// display options once cut "Sturt and Rotational Spring" and "(MPa)").
TEST_F(KitGuiTest, DisplayOptionsTextsFitTheirControls) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  WDialogLoad(161);
  EXPECT_EQ(KitTest::ClippedTexts(161), std::vector<int>{});
  WDialogUnload();
  SetKitResourceFolder("");
}

// Every label, button, check box, group box, combo item and grid heading
// of every template shows its whole text at the default font, as the
// template gives it (the texts dialogs write while open are held to the
// same rule by the program's tests in both unit systems).
TEST_F(KitGuiTest, EveryTemplateTextShowsWhole) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
  std::regex name(R"(dlg(\d+)\.ui)");
  int count = 0;
  for (const auto& e :
       fs::directory_iterator(fs::path(QUELMAR_SOURCE_DIR) / "src/resources/dialogs")) {
    std::smatch m;
    const std::string file = e.path().filename().string();
    if (!std::regex_match(file, m, name)) continue;
    const int id = std::stoi(m[1]);
    WDialogLoad(id);
    ++count;
    for (const std::string& cut : KitTest::CutTexts(id)) ADD_FAILURE() << file << ": " << cut;
    CloseAllWindows();
  }
  EXPECT_GT(count, 100);
  SetKitResourceFolder("");
}

// The checks themselves find what is cut.
TEST_F(KitGuiTest, CutTextsAreFound) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  WDialogLoad(901);
  WDialogPutString(1001, "A label far too long for its eighty pixels");
  const std::vector<std::string> cut = KitTest::CutTexts(901);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rfind("1001 label", 0), 0u) << cut[0];
  EXPECT_EQ(KitTest::ClippedTexts(901), std::vector<int>{1001});
  EXPECT_TRUE(KitTest::CutMessageBoxTexts("Done.", "Quelmar").empty());
  EXPECT_TRUE(
      KitTest::CutMessageBoxTexts("2 sets imported.", "Import Quelmar material database").empty());
  SetKitResourceFolder("");
}

// A text the template gives no id is checked as well; a title only on a
// dialog shown as a window of its own, against the title bar's buttons.
TEST_F(KitGuiTest, CutTitlesAndTextsWithoutAnIdAreFound) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  WDialogLoad(911);
  const auto titleCut = [] {
    for (const std::string& c : KitTest::CutTexts(911))
      if (c.rfind("0 title", 0) == 0) return true;
    return false;
  };
  std::vector<std::string> cut = KitTest::CutTexts(911);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].rfind("cx_0 label \"A static text with no id, cut\" needs", 0), 0u) << cut[0];
  EXPECT_FALSE(titleCut()) << "not shown: no title bar";
  WDialogSelect(911);
  WDialogShow(2);
  EXPECT_TRUE(titleCut());
  EXPECT_EQ(KitTest::CutTexts(911).size(), 2u);
  WDialogSizePos(700, 80);
  EXPECT_FALSE(titleCut()) << "wide enough for the title and the buttons";
  WDialogHide();
  SetKitResourceFolder("");
}

TEST_F(KitGuiTest, TheTestTemplatesAreSoundAndFaultsAreFound) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  for (int id : {901, 902, 903, 904, 905, 906, 907, 908, 909, 911})
    EXPECT_TRUE(KitTest::TemplateProblems(id).empty()) << id;
  EXPECT_TRUE(KitTest::MenuResourceProblems().empty());
  std::vector<std::string> missing = KitTest::TemplateProblems(998);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_NE(missing[0].find("dlg998.ui"), std::string::npos);
  SetKitResourceFolder("");
}

TEST_F(KitGuiTest, ResourcesAreCompiledIn) {
  InitResources();
  SetKitResourceFolder("");
  // No folder: what is found comes from the program itself.
  EXPECT_TRUE(KitTest::ResourceExists("menus.json"));
  EXPECT_FALSE(KitTest::ResourceExists("dialogs/dlg998.ui"));
  EXPECT_TRUE(KitTest::MenuResourceProblems().empty());
}

}  // namespace
}  // namespace quelmar
