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

TEST_F(KitGuiTest, TheTestTemplatesAreSoundAndFaultsAreFound) {
  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/kit/gui/data");
  for (int id : {901, 902, 903, 904, 905, 906, 907, 908, 909})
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
