// The single special analyses, whose menu items are removed at start-up,
// sent as commands: each runs its one analysis on a project never saved,
// without the refusal of "Run Analysis", without the standard run and
// without a save; a close request made while it steps is still there for
// the event loop when it is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../kit/gui/kit_test_environment.h"
#include "app/app_state.h"
#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "model/program_start.h"
#include "runs/standard_run.h"
#include "runs/ui/analyze_dialog.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using app_test::RecordingHooks;
using app_test::RunCommand;

class SpecialRunCommandsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = fs::temp_directory_path() / ("quelmar_special_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "appdata");
    setenv("KIT_APPDATA", (dir_ / "appdata").c_str(), 1);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    WindowOpen(kWindowStatusBar, -1, -1, 1366, 768, 30001, 30101, "Quelmar", -1);
    SetProjectWindowHooks(&hooks_);
    ResetModelToProgramStart(*App().Store);
    LoadProject(kLoadNewProject, "");
    SpecialAnalysisSettings& s = App().Store->Special;
    s.StrengthReductionSteps = 2;
    s.PushoverSteps = 2;
    s.LengthVariationSteps = 2;
    s.LengthVariationMinimum = 8.0;
    s.LengthVariationMaximum = 12.0;
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }
  fs::path dir_, previous_;
  RecordingHooks hooks_;
};

TEST_F(SpecialRunCommandsTest, EachRunsItsAnalysisAloneOnAProjectNeverSaved) {
  struct Case {
    int command;
    int kind;
    const SpecialRunRange& (*range)(const ModelStore&);
  } cases[] = {
      {kCmdRunSra, kSpecialAloneStrengthReduction,
       [](const ModelStore& m) -> const SpecialRunRange& {
         return m.SpecialResults.StrengthReduction.Range;
       }},
      {kCmdRunPushover, kSpecialAlonePushover,
       [](const ModelStore& m) -> const SpecialRunRange& {
         return m.SpecialResults.Pushover.Range;
       }},
      {kCmdRunLengthVariation, kSpecialAloneLengthVariation,
       [](const ModelStore& m) -> const SpecialRunRange& {
         return m.SpecialResults.LengthVariation.Range;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    App().Run.SpecialRunKind = 0;
    ASSERT_TRUE(RunCommand(c.command));
    EXPECT_EQ(App().Run.SpecialRunKind, c.kind);
    EXPECT_EQ(c.range(*App().Store).Steps, 2);
    EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
    EXPECT_TRUE(KitTest::MessageBoxes().empty());  // no "Save As first"
    EXPECT_EQ(App().Store->ResultsAvailable, 0);   // no standard run
    EXPECT_EQ(hooks_.resultsEnabled, 0);
    EXPECT_TRUE(App().ModelChanged);  // its table is not saved
  }
  // Nothing was written: no project, no interim file in the current folder.
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename(), "appdata") << e.path();
}

TEST_F(SpecialRunCommandsTest, ACloseRequestDuringTheRunWaitsForItsEnd) {
  KitTest::Drain();  // what opening the window left
  WindowMessage close;
  close.win = kMainWindow;
  KitTest::Post(kEventClose, close);
  ASSERT_TRUE(RunCommand(kCmdRunPushover));
  EXPECT_EQ(App().Store->SpecialResults.Pushover.Range.Steps, 2);
  // Repaints may come with it; the request itself is there, once.
  int closes = 0;
  for (const KitTest::Event& e : KitTest::Drain())
    closes += e.kind == kEventClose && e.msg.win == kMainWindow ? 1 : 0;
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace quelmar
