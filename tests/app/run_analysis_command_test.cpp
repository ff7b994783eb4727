// "Run Analysis" through the GUI, offscreen: refused for a project without
// a file; a standard run of the default model (one free-head load case)
// fills the "Analyze" dialog, enables the result commands, locks the input
// and saves the project with its results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "model/program_start.h"
#include "../kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/program_dialogs.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/gui/choosers.h"
#include "kit/gui/windows.h"
#include "model/project_file.h"
#include "runs/run_observer.h"
#include "runs/ui/analyze_dialog.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using app_test::RecordingHooks;
using app_test::RunCommand;

constexpr int kRun = 40026, kRunToolbar = 40108, kSaveAs = 40045;

class RunAnalysisCommandTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = fs::temp_directory_path() / ("quelmar_runcmd_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "appdata");
    setenv("KIT_APPDATA", (dir_ / "appdata").c_str(), 1);
    ProgramRecentProjects() = RecentProjects{};
    WindowOpen(kWindowStatusBar, -1, -1, 1366, 768, 30001, 30101, "Quelmar", -1);
    SetProjectWindowHooks(&hooks_);
    ResetModelToProgramStart(*App().Store);
    LoadProject(kLoadNewProject, "");
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  RecordingHooks hooks_;
};

TEST_F(RunAnalysisCommandTest, ProjectWithoutFileIsRefused) {
  for (int command : {kRun, kRunToolbar}) {
    KitTest::AnswerMessageBox(1);
    EXPECT_TRUE(RunCommand(command));
    ASSERT_FALSE(KitTest::MessageBoxes().empty());
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Run Varnholt Analysis");
    EXPECT_FALSE(KitTest::DialogLoaded(kAnalyzeDialog));
    EXPECT_EQ(App().Store->ResultsAvailable, 0);
  }
}

TEST_F(RunAnalysisCommandTest, StandardRunShowsTheSummaryAndEnablesResults) {
  const std::string path = (dir_ / "run.kvx").string();
  KitTest::AnswerFile(path);
  RunCommand(kSaveAs);
  ASSERT_TRUE(fs::exists(path));
  ASSERT_EQ(App().Store->LoadCases.Count, 1);

  RunCommand(kRun);

  // One successful case: the heading, an empty line and the case's line;
  // the final line in blue (65536 x 255).
  EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField),
            " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.");
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField),
            "All analyses are successful. Open the output window to view the results.");
  EXPECT_EQ(KitTest::FieldColour(kAnalyzeDialog, kAnalyzeFinalLineField, 1), 16711680);
  EXPECT_EQ(KitTest::FieldState(kAnalyzeDialog, kAnalyzeOkButton), 1);
  EXPECT_EQ(KitTest::FieldState(kAnalyzeDialog, kAnalyzeProgressBar), 3);
  EXPECT_EQ(KitTest::Beeps(), 1);
  EXPECT_EQ(hooks_.resultsEnabled, 1);
  EXPECT_EQ(hooks_.editing, kInputEditingLockedWithResults);

  // Saved with its results.
  auto reread = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(reread->ResultsAvailable, 1);

  // "OK" hides the dialog and opens the output window.
  WindowMessage ok;
  ok.win = kAnalyzeDialog;
  ok.value1 = kAnalyzeOkButton;
  EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, ok));
  EXPECT_FALSE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(hooks_.outputWindows, 1);
}

}  // namespace
}  // namespace quelmar
