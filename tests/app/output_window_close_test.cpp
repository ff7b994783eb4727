// The output window closed through its File "Exit" and through its close
// box, in the running program offscreen: only the close box writes the
// project file, and only when the project has a file and complete results;
// otherwise the file on disk stays byte for byte as it was and nothing new
// is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/main_program.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"
#include "model/project_file.h"
#include "results/windows/output_window.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr int kRunAnalysis = 40026;
constexpr int kViewAnalysisResults = 40103;
constexpr int kExitOutputWindow = 40088;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files beside the project (the kit's preferences live in a folder of
// their own).
std::set<fs::path> FilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (e.is_regular_file()) files.insert(e.path());
  return files;
}

void DeliverEvents() {
  for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
}

class OutputWindowCloseTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    folder_ = app_test::MakeTestFolder("outclose_");
    KitTest::SetScreenSize(1920, 1080);
    OutputWindow(App().Settings).Open = 0;
  }
  void TearDown() override {
    OutputWindow(App().Settings).Open = 0;
    KitGuiTest::TearDown();
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_F(OutputWindowCloseTest, OnlyTheCloseBoxSavesAndOnlyAProjectWithAFileAndCompleteResults) {
  enum class Route { kExit, kCloseBox };
  enum class Project { kFileAndResults, kNoCompleteResults, kNoFile };
  struct Case {
    Route route;
    Project project;
    bool saves;
  };
  for (const Case& c : {Case{Route::kExit, Project::kFileAndResults, false},
                        Case{Route::kCloseBox, Project::kFileAndResults, true},
                        Case{Route::kExit, Project::kNoCompleteResults, false},
                        Case{Route::kCloseBox, Project::kNoCompleteResults, false},
                        Case{Route::kExit, Project::kNoFile, false},
                        Case{Route::kCloseBox, Project::kNoFile, false}}) {
    SCOPED_TRACE(std::string(c.route == Route::kExit ? "Exit, " : "close box, ") +
                 (c.project == Project::kFileAndResults      ? "file and results"
                  : c.project == Project::kNoCompleteResults ? "no complete results"
                                                             : "no file"));
    const fs::path path = folder_ / "pile.kvx";
    ASSERT_TRUE(app_test::WriteTwoLayerProject(path.string()));
    StartProgram(path);
    ASSERT_TRUE(app_test::RunCommand(kRunAnalysis));
    ASSERT_EQ(App().Store->ResultsAvailable, 1);
    ASSERT_TRUE(app_test::RunCommand(kViewAnalysisResults));
    const OutputWindowState& output = OutputWindow(App().Settings);
    ASSERT_EQ(output.Open, 1);
    const int handle = output.Handle;
    ASSERT_TRUE(KitTest::WindowOpenNow(handle));

    // What the file holds after the run, and a change only a save would
    // put on disk.
    const std::string before = Bytes(path);
    const std::set<fs::path> filesBefore = FilesIn(folder_);
    App().Store->TitleBlock.Title = "Closed with the window";
    if (c.project == Project::kNoCompleteResults) App().Store->ResultsAvailable = 0;
    if (c.project == Project::kNoFile) App().Paths = {};

    SelectWindow(kMainWindow);
    WCursorShape(1);  // as a long run leaves it
    if (c.route == Route::kExit)
      ASSERT_TRUE(KitTest::ChooseMenu(handle, kExitOutputWindow));
    else
      ASSERT_TRUE(KitTest::CloseWindow(handle));
    DeliverEvents();

    EXPECT_EQ(output.Open, 0);
    EXPECT_FALSE(KitTest::WindowOpenNow(handle));
    EXPECT_EQ(KitTest::Cursor(kMainWindow), 0);
    EXPECT_EQ(FilesIn(folder_), filesBefore);
    auto reread = std::make_unique<ModelStore>();
    ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
    if (c.saves) {
      EXPECT_EQ(reread->TitleBlock.Title.Trimmed(), "Closed with the window");
      EXPECT_EQ(reread->ResultsAvailable, 1);
    } else {
      EXPECT_EQ(Bytes(path), before);
    }
    EXPECT_TRUE(KitTest::MessageBoxes().empty());

    // Closed either way: "View Analysis Results" opens it again.
    if (c.project == Project::kFileAndResults) {
      ASSERT_TRUE(app_test::RunCommand(kViewAnalysisResults));
      EXPECT_EQ(output.Open, 1);
      ASSERT_TRUE(app_test::RunCommand(kExitOutputWindow));
      EXPECT_EQ(output.Open, 0);
    }
    KitTest::Reset();
    fs::remove_all(folder_ / "pile.kvx");
  }
}

}  // namespace
}  // namespace quelmar
