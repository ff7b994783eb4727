// "Export to Excel File" (menu) and "Export to Excel" (toolbar) through the
// program's router: the saved project's last run goes into the workbook
// that the real helper writes, which is then opened.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../kit/gui/kit_test_environment.h"
#include "app/app_state.h"
#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/windows.h"
#include "model/program_start.h"
#include "reports/core/report_fixture.h"
#include "tools/xlsx_package/xlsx_package.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Drives the two export commands through the program's router, from a saved project to the
// finished workbook. A test queues its answers for the file chooser and message boxes first, then
// runs a command and reads back what was started, shown and opened. The first test lets the helper
// really run and reads the workbook it wrote. The program's state is global, so the set-up brings
// the model back to its start values and loads a new project for each test.
class ExportRouteTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    start_ = fs::current_path();
    dir_ = test::FreshFolder("export_route");
    fs::create_directories(dir_ / "appdata");
    // Points the program's data folder into the test's own folder. It is set before the window
    // opens and a project is loaded, so that these do not use the user's settings.
    setenv("KIT_APPDATA", (dir_ / "appdata").c_str(), 1);
    ProgramRecentProjects() = RecentProjects{};
    WindowOpen(kWindowStatusBar, -1, -1, 1366, 768, 30001, 30101, "Quelmar", -1);
    SetProjectWindowHooks(&hooks_);
    ResetModelToProgramStart(*App().Store);
    LoadProject(kLoadNewProject, "");
  }
  void TearDown() override {
    // The hooks are a member of this fixture, so the program must let go of them before the object
    // is destroyed.
    SetProjectWindowHooks(nullptr);
    // Leaves the test folder before it is removed, as it may be the current one.
    fs::current_path(start_);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  fs::path start_, dir_;
  app_test::RecordingHooks hooks_;
};

TEST_F(ExportRouteTest, MenuAndToolbarExportTheLastRun) {
  struct Case {
    int command;
    int units;
    const char* stressHeading;
  };
  // Each command is paired with its own unit system, so two runs cover both commands and both
  // headings. \xC2\xB2 is the superscript two in UTF-8, unlike the text report, which uses single
  // bytes.
  const Case cases[] = {{kCmdExportToExcel, 1, "SigmaV (kPa)"},
                        {kCmdExportToExcelTool, 2, "SigmaV (lbf/ft\xC2\xB2)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    test::ReportModel model = test::MakeReportModel(c.units);
    *App().Store = *model.store;
    // The units have to go with the model: the workbook's headings are checked against them.
    App().Units = model.units;
    const fs::path project = dir_ / ("job " + std::to_string(c.units) + ".kvx");
    // The answer is queued before the command, because the chooser is answered while the command
    // runs.
    KitTest::AnswerFile(project.string());
    app_test::RunCommand(kCmdSaveAs);
    ASSERT_EQ(CurrentProjectFilePath(), project);
    // Saving must keep the results; without them the export below would end with a message.
    ASSERT_EQ(App().Store->ResultsAvailable, 1);

    // Real programs are switched on only after saving and off again at the end of the round, so
    // just the export starts one.
    KitTest::RealPrograms(true);
    KitTest::SetProgramFolder(QUELMAR_PROGRAM_FOLDER);
    const fs::path book = dir_ / ("book " + std::to_string(c.units) + ".xlsx");
    KitTest::AnswerFile(book.string());
    EXPECT_TRUE(app_test::RunCommand(c.command));
    EXPECT_TRUE(KitTest::MessageBoxes().empty());
    ASSERT_FALSE(KitTest::Commands().empty());
    // Word 0 is the helper and word 1 the results file, which has the project's folder and name
    // with the extension .Out.
    EXPECT_EQ(KitTest::Commands().back()[1],
              (dir_ / ("job " + std::to_string(c.units) + ".Out")).string());
    ASSERT_FALSE(KitTest::Opened().empty());
    EXPECT_EQ(KitTest::Opened().back().target, book.string());
    XlsxWorkbook read = ReadXlsxPackage(book);
    ASSERT_TRUE(read.ok) << read.error;
    // One sheet comes first, followed by one for each load case.
    ASSERT_EQ(read.sheets.size(), 1u + static_cast<std::size_t>(model.store->LoadCases.Count));
    EXPECT_EQ(read.sheets[1].At(1, 10)->text, c.stressHeading);
    KitTest::RealPrograms(false);
  }
}

// The new project from the set-up has no results. The message must come before the file chooser,
// so that the user does not pick a name for nothing.
TEST_F(ExportRouteTest, WithoutResultsTheCommandOnlySaysSo) {
  KitTest::AnswerMessageBox(1);
  EXPECT_TRUE(app_test::RunCommand(kCmdExportToExcel));
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "No analysis results are available. Please run the analysis first.");
  EXPECT_TRUE(KitTest::FileChoosers().empty());
  EXPECT_TRUE(KitTest::Commands().empty());
}

}  // namespace
}  // namespace quelmar
