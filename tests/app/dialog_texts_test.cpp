// Every dialog the program opens shows its texts whole at the default font
// in SI and in English units: the labels it writes while open (units, head
// conditions, model parameters) included, not only the template's, and its
// title beside the title bar's buttons.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "../kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "app/event_routers.h"
#include "app/main_program.h"
#include "app/program_dialogs.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/kit_test.h"
#include "model/pym_file.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class DialogTextsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    // A short folder: a label that shows the project's path then holds it
    // whole, as it would a user's usual path.
    folder_ = fs::temp_directory_path() / ("qdt" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "appdata");
    setenv("KIT_APPDATA", (folder_ / "appdata").c_str(), 1);
    KitTest::SetScreenSize(1920, 1080);
  }
  void TearDown() override {
    KitTest::SetFailureHandler([](const std::string& what) { ADD_FAILURE() << what; });
    KitGuiTest::TearDown();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(DialogTextsTest, EveryDialogShowsItsTextsWholeInBothUnitSystems) {
  const fs::path project = folder_ / "example.kvx";
  fs::copy_file(fs::path(QUELMAR_SOURCE_DIR) / "examples/example.kvx", project);
  StartProgram(project);
  // A dialog may ask a question or want a file on opening; unanswered, it
  // goes on as if cancelled, which is all this test needs.
  KitTest::SetFailureHandler([](const std::string&) {});
  std::set<std::string> cut;
  std::set<int> checked;
  for (int command : {kCmdSiUnits, kCmdEnglishUnits}) {
    app_test::RunCommand(command);
    const std::string units = command == kCmdSiUnits ? "SI" : "English";
    for (const DialogModule* m : ProgramDialogs()) {
      if (m->Open == nullptr) continue;
      OpenDialogModule(m->Dialog, 1);
      for (int id = 100; id < 1000; ++id) {
        if (!KitTest::DialogShown(id)) continue;
        checked.insert(id);
        for (const std::string& c : KitTest::CutTexts(id))
          cut.insert("dialog " + std::to_string(id) + " (" + units + "): " + c);
        for (int label : KitTest::LabelsOfHiddenFields(id))
          cut.insert("dialog " + std::to_string(id) + ": label " + std::to_string(label) +
                     " shown beside a hidden field");
      }
      if (KitTest::DialogShown(m->Dialog)) {
        WDialogSelect(m->Dialog);
        WDialogHide();
      }
    }
  }
  // Among them the dialogs whose long titles need a wide window: the load
  // cycle option, the CPT file type and the pile-head stiffness option.
  for (int id : {268, 207, 266}) EXPECT_EQ(checked.count(id), 1u) << "dialog " << id;
  // The message boxes the dialogs showed on the way.
  for (const KitTest::MessageBoxRecord& box : KitTest::MessageBoxes())
    for (const std::string& c : KitTest::CutMessageBoxTexts(box.text, box.title))
      cut.insert("message box \"" + box.title + "\": " + c);
  for (const std::string& c : cut) ADD_FAILURE() << c;
}

// The material-import box: a long title over a short text.
TEST_F(DialogTextsTest, TheMaterialImportBoxShowsItsTitleWhole) {
  EXPECT_EQ(KitTest::CutMessageBoxTexts(kMaterialImportDoneText, kMaterialImportTitle),
            std::vector<std::string>{});
  EXPECT_EQ(KitTest::CutMessageBoxTexts("No sets.", kMaterialImportTitle),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace quelmar
