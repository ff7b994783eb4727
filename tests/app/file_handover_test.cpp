// Files the program hands over: the save choosers of Save As, "Save to CSV
// File" and Export to Excel ask before replacing a file whose name was typed
// without its extension (No leaves it as it was, Yes replaces it), and View
// Output File says so, naming the report, when nothing can open it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/load_project.h"
#include "app/main_program.h"
#include "cpt/ui/cpt_dialogs.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/grids.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/event_loop.h"
#include "reports/core/report_fixture.h"
#include "reports/export/spreadsheet_export.h"
#include "reports/text/text_report_commands.h"
#include "ui/command_ids.h"
#include "ui/grid_csv_save.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKept = "kept by the user\n";
constexpr const char* kReplaceQuestion = " already exists.\r\nDo you want to replace it?";

class FileHandoverTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    start_ = fs::current_path();
    dir_ = app_test::MakeTestFolder("handover_" + std::to_string(getpid()) + "_");
    app_test::OpenTestMainWindow(hooks_);
    LoadProject(kLoadNewProject, "");
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    fs::current_path(start_);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  fs::path Kept(const char* name) const {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << kKept;
    return file;
  }
  // The typed name answered, and the question answered `answer`; No is
  // followed by the chooser again, cancelled.
  void TypeAndAnswer(const char* typed, int answer) const {
    KitTest::AnswerFile((dir_ / typed).string());
    KitTest::AnswerMessageBox(answer);
    if (answer == 2) KitTest::CancelFile();
  }
  static void ExpectQuestionOn(const char* file) {
    ASSERT_FALSE(KitTest::MessageBoxes().empty());
    EXPECT_EQ(KitTest::MessageBoxes().front().text, std::string(file) + kReplaceQuestion);
  }

  fs::path start_, dir_;
  app_test::RecordingHooks hooks_;
};

TEST_F(FileHandoverTest, SaveAsAsksBeforeReplacingAProjectTypedWithoutItsExtension) {
  const fs::path keep = Kept("keep.kvx");
  TypeAndAnswer("keep", 2);
  app_test::RunCommand(kCmdSaveAs);
  ExpectQuestionOn("keep.kvx");
  EXPECT_EQ(test::ReadBytes(keep), kKept);
  EXPECT_NE(CurrentProjectFilePath(), keep);
  KitTest::Reset();

  TypeAndAnswer("keep", 1);
  app_test::RunCommand(kCmdSaveAs);
  ExpectQuestionOn("keep.kvx");
  EXPECT_EQ(CurrentProjectFilePath(), keep);
  auto back = std::make_unique<ModelStore>();
  EXPECT_EQ(ReadProjectFile(keep, *back).Status, ProjectReadStatus::kDone);
}

TEST_F(FileHandoverTest, SaveToCsvAsksBeforeReplacingAFileTypedWithoutItsExtension) {
  const fs::path keep = Kept("keep.CSV");
  WDialogLoad(kCptEditDialog);
  WDialogSelect(kCptEditDialog);
  WGridRows(kCptEditGrid, 1);
  WGridPutCellDouble(kCptEditGrid, 2, 1, 1.5);
  std::string last;
  TypeAndAnswer("keep", 2);
  EXPECT_FALSE(SaveGridAsCsv(kCptEditDialog, kCptEditGrid, last));
  ExpectQuestionOn("keep.CSV");
  EXPECT_EQ(test::ReadBytes(keep), kKept);
  EXPECT_TRUE(KitTest::Opened().empty());
  KitTest::Reset();

  WDialogLoad(kCptEditDialog);
  WDialogSelect(kCptEditDialog);
  WGridRows(kCptEditGrid, 1);
  WGridPutCellDouble(kCptEditGrid, 2, 1, 1.5);
  TypeAndAnswer("keep", 1);
  EXPECT_TRUE(SaveGridAsCsv(kCptEditDialog, kCptEditGrid, last));
  ExpectQuestionOn("keep.CSV");
  EXPECT_EQ(last, keep.string());
  EXPECT_NE(test::ReadBytes(keep), kKept);
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  EXPECT_EQ(KitTest::Opened()[0].target, keep.string());
}

TEST_F(FileHandoverTest, ExportToExcelAsksBeforeReplacingAWorkbookTypedWithoutItsExtension) {
  const fs::path book = Kept("eng.xlsx");
  const std::string results = (dir_ / "job.Out").string();
  TypeAndAnswer("eng", 2);
  ExportResultsToSpreadsheet(results);
  ExpectQuestionOn("eng.xlsx");
  EXPECT_EQ(test::ReadBytes(book), kKept);
  EXPECT_TRUE(KitTest::Commands().empty());  // no helper started
  KitTest::Reset();

  // Yes hands the workbook's name to the helper that writes it; here the
  // helper cannot start, which is said.
  TypeAndAnswer("eng", 1);
  KitTest::ScriptProgram({false, "not installed", 0, 0, ""});
  KitTest::AnswerMessageBox(1);
  ExportResultsToSpreadsheet(results);
  ExpectQuestionOn("eng.xlsx");
  ASSERT_EQ(KitTest::Commands().size(), 1u);
  ASSERT_EQ(KitTest::Commands()[0].size(), 3u);
  EXPECT_EQ(KitTest::Commands()[0][2], book.string());
}

TEST_F(FileHandoverTest, ViewOutputFileSaysSoWhenNothingOpensTheReport) {
  const fs::path project = dir_ / "Pier 4.kvx";
  ASSERT_TRUE(app_test::WriteTwoLayerProject(project.string()));
  test::ReportModel m = test::MakeReportModel(kUnitsSI);
  *App().Store = *m.store;
  App().Units = m.units;
  DialogContext ctx{*App().Store, App().Units, App().ViewOptions, App().Settings, App().Run,
                    false,        project};
  KitTest::FailOpening(true);
  KitTest::AnswerMessageBox(1);
  ViewOutputFile(ctx, "Quelmar");
  const fs::path report = dir_ / "Pier 4.txt";
  EXPECT_TRUE(fs::exists(report));
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Open File");
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "The file was written:\r\n" + report.string() +
                "\r\n \r\nbut it could not be opened: the desktop has no program for this kind "
                "of file. Please open it with a program of your choice.");
}

}  // namespace
}  // namespace quelmar
