// Files the program hands over: the save choosers of Save As, "Save to CSV
// File" and Export to Excel ask before replacing a file whose name was typed
// without its extension (No leaves it as it was, Yes replaces it), a dot
// inside a typed name is no extension, the file of Print Current Graph asks
// the same and never replaces the open project, and View Output File says
// so, naming the report, when nothing can open it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "app/load_project.h"
#include "app/main_program.h"
#include "cpt/ui/cpt_dialogs.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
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

// The project's extension is added unless the name already ends with it:
// a dot inside the name is part of the name.
TEST_F(FileHandoverTest, SaveAsAddsTheProjectsExtensionToANameWithADot) {
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {
      {"pier 1.5m", "pier 1.5m.kvx"},
      {"results.v2", "results.v2.kvx"},
      {"Pier 2.KVX", "Pier 2.KVX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    KitTest::AnswerFile((dir_ / c.typed).string());
    app_test::RunCommand(kCmdSaveAs);
    EXPECT_TRUE(KitTest::MessageBoxes().empty());
    const fs::path file = dir_ / c.file;
    EXPECT_EQ(CurrentProjectFilePath(), file);
    auto back = std::make_unique<ModelStore>();
    EXPECT_EQ(ReadProjectFile(file, *back).Status, ProjectReadStatus::kDone);
    if (file.filename() != c.typed) EXPECT_FALSE(fs::exists(dir_ / c.typed));
    KitTest::Reset();
  }
}

// Print Current Graph: the typed file gets the driver's extension; an
// existing one is replaced only after Yes (No keeps it byte for byte); the
// open project is refused, under any name, and stays as it was.
TEST_F(FileHandoverTest, PrintCurrentGraphAsksBeforeReplacingAndNeverWritesOverTheProject) {
  const fs::path plot = Kept("keepp.pdf");
  KitTest::AnswerHardcopyOptions(kDriverPrinter, (dir_ / "keepp").string());
  KitTest::AnswerMessageBox(2);
  KitTest::CancelHardcopyOptions();
  app_test::RunCommand(kCmdPrintGraph);
  ExpectQuestionOn("keepp.pdf");
  EXPECT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(test::ReadBytes(plot), kKept);
  KitTest::Reset();

  KitTest::AnswerHardcopyOptions(kDriverPrinter, (dir_ / "newplot").string());
  app_test::RunCommand(kCmdPrintGraph);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  EXPECT_EQ(LastHardcopy().file, (dir_ / "newplot.pdf").string());
  EXPECT_EQ(test::ReadBytes(dir_ / "newplot.pdf").substr(0, 5), "%PDF-");
  EXPECT_FALSE(fs::exists(dir_ / "newplot"));
  KitTest::Reset();

  // The open project, reached through a link with a plot's name.
  KitTest::AnswerFile((dir_ / "pier").string());
  app_test::RunCommand(kCmdSaveAs);
  const fs::path project = dir_ / "pier.kvx";
  ASSERT_EQ(CurrentProjectFilePath(), project);
  const std::string saved = test::ReadBytes(project);
  fs::create_symlink(project, dir_ / "view.pdf");
  KitTest::Reset();
  KitTest::AnswerHardcopyOptions(kDriverPrinter, (dir_ / "view").string());
  KitTest::AnswerMessageBox(1);
  KitTest::CancelHardcopyOptions();
  app_test::RunCommand(kCmdPrintGraph);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "view.pdf is the open project and cannot be replaced.\r\nPlease choose another file "
            "name.");
  EXPECT_EQ(test::ReadBytes(project), saved);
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
