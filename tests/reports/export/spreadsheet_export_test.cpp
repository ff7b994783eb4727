// "Export to Excel File", offscreen: the results file written beside the
// project, the workbook chosen, the real QuelmarRes followed to its end and
// its workbook read back against the results file; and every way it can go
// wrong, each with its message and nothing opened.
#include "reports/export/spreadsheet_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../kit/gui/kit_test_environment.h"
#include "kit/base/cp1252.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "reports/core/report_checks.h"
#include "reports/core/report_fixture.h"
#include "reports/export/export_wait.h"
#include "results/windows/chart_copy.h"
#include "runs/run_observer.h"
#include "tools/xlsx_package/xlsx_package.h"
#include "ui/chart_picture.h"
#include "ui/program_settings.h"
#include "views/core/model_view_options.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// The results file's lines, without their CR LF.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  for (std::size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
    out.push_back(bytes.substr(at, end - at));
  return out;
}

std::string Column(const std::string& line, int c) {
  std::string field = line.substr(static_cast<std::size_t>(c - 1) * 20, 20);
  return field.substr(0, field.find_last_not_of(' ') + 1);
}

class SpreadsheetExportTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    start_ = fs::current_path();
    dir_ = test::FreshFolder("export_xlsx");
    fs::create_directories(dir_ / "out folder");
    UseModel(1);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(dir_);
    KitGuiTest::TearDown();
  }
  void UseModel(int units) {
    model_ = test::MakeReportModel(units);
    project_ = dir_ / "Wharf \"A\" job.kvx";
  }
  void Export() {
    DialogContext ctx{*model_.store, model_.units, view_, settings_, run_, false, project_, 0};
    ExportToExcelCommand(ctx, project_);
  }
  static void UseRealHelper() {
    KitTest::RealPrograms(true);
    KitTest::SetProgramFolder(QUELMAR_PROGRAM_FOLDER);
  }
  fs::path Results() const { return dir_ / "Wharf \"A\" job.Out"; }
  // The one message box shown after the chooser's own question (whether
  // to replace a file), titled as the export's.
  static std::string OnlyMessage() {
    std::vector<KitTest::MessageBoxRecord> boxes;
    for (const auto& box : KitTest::MessageBoxes())
      if (box.title != "Save file") boxes.push_back(box);
    EXPECT_EQ(boxes.size(), 1u);
    if (boxes.empty()) return {};
    EXPECT_EQ(boxes[0].title, "Creating Excel Spreadsheet");
    return boxes[0].text;
  }

  fs::path start_, dir_, project_;
  test::ReportModel model_;
  ModelViewDisplayOptions view_;
  ProgramSettings settings_;
  RunState run_;
};

TEST_F(SpreadsheetExportTest, TheWorkbookHoldsTheResultsFileInSiAndEnglish) {
  UseRealHelper();
  for (int units : {1, 2}) {
    SCOPED_TRACE(units);
    KitTest::Reset();
    UseRealHelper();
    UseModel(units);
    // A relative project path: the chooser's move of the current folder
    // must not lose the results file.
    fs::current_path(dir_);
    project_ = "Wharf \"A\" job.kvx";
    KitTest::AnswerFile((dir_ / "out folder" / "Pile results").string());  // no extension typed
    const fs::path book = dir_ / "out folder" / "Pile results.xlsx";
    // The second round replaces the first's workbook, after the question.
    const bool replaces = fs::exists(book);
    if (replaces) KitTest::AnswerMessageBox(1);
    Export();
    EXPECT_EQ(KitTest::MessageBoxes().size(), replaces ? 1u : 0u);
    ASSERT_EQ(KitTest::Commands().size(), 1u);
    EXPECT_EQ(KitTest::Commands()[0],
              (std::vector<std::string>{std::string(QUELMAR_PROGRAM_FOLDER) + "/QuelmarRes",
                                        Results().string(), book.string()}));
    ASSERT_EQ(KitTest::Opened().size(), 1u);
    EXPECT_EQ(KitTest::Opened()[0].how, "document");
    EXPECT_EQ(KitTest::Opened()[0].target, book.string());
    EXPECT_EQ(fs::current_path(), dir_ / "out folder");  // the folder follows the workbook
    // The wait dialog was shown with the export's caption, and is hidden.
    EXPECT_EQ(KitTest::DialogTitle(kExportWaitDialog), "Creating Excel Spreadsheet");
    EXPECT_EQ(KitTest::FieldText(kExportWaitDialog, kExportWaitText),
              "Please wait while the Excel spreadsheet is being created...");
    EXPECT_FALSE(KitTest::DialogShown(kExportWaitDialog));
    EXPECT_TRUE(KitTest::ClippedTexts(kExportWaitDialog).empty());  // the text fits

    const std::vector<std::string> lines = Lines(test::ReadBytes(Results()));
    ASSERT_GE(lines.size(), 12u);
    XlsxWorkbook read = ReadXlsxPackage(book);
    ASSERT_TRUE(read.ok) << read.error;
    const int cases = model_.store->LoadCases.Count;
    std::vector<std::string> names = {"Project"};
    for (int n = 1; n <= cases; ++n) names.push_back("Load Case " + std::to_string(n));
    EXPECT_EQ(read.Names(), names);
    // The header lines beside their labels, a material name's Windows-1252
    // byte as UTF-8; an empty line (the folder of a bare name) stays empty.
    for (int i = 1; i <= 9; ++i) {
      const XlsxCell* cell = read.sheets[0].At(i, 2);
      EXPECT_EQ(cell == nullptr ? "" : cell->text, Cp1252ToUtf8(lines[i - 1])) << "line " << i;
    }
    EXPECT_EQ(read.sheets[0].At(1, 2)->text, "Quai \xC3\xA9st pier");
    EXPECT_EQ(read.sheets[0].At(7, 2)->text, "Wharf \"A\" job.kvx");

    std::size_t at = 10 + static_cast<std::size_t>(cases);  // the first count line
    for (int n = 1; n <= cases; ++n) {
      const XlsxSheet& sheet = read.sheets[static_cast<std::size_t>(n)];
      const int nodes = std::atoi(lines[at].substr(4).c_str());
      ASSERT_EQ(sheet.RowCount(), nodes + 1);
      const std::string& headings = lines[at + 1];
      EXPECT_EQ(sheet.At(1, 10)->text, units == 1 ? "SigmaV (kPa)" : "SigmaV (lbf/ft\xC2\xB2)");
      for (int c = 1; c <= 13; ++c) {
        // The file's Windows-1252 superscript two is UTF-8 in the workbook.
        std::string want = Column(headings, c);
        if (std::size_t sup = want.find('\xB2'); sup != std::string::npos)
          want.replace(sup, 1, "\xC2\xB2");
        EXPECT_EQ(sheet.At(1, c)->text, want);
      }
      for (int j = 1; j <= nodes; ++j) {
        const std::string& row = lines[at + 1 + static_cast<std::size_t>(j)];
        for (int c = 1; c <= 13; ++c) {
          const XlsxCell* cell = sheet.At(j + 1, c);
          ASSERT_NE(cell, nullptr);
          ASSERT_TRUE(cell->isNumber);
          EXPECT_DOUBLE_EQ(cell->number, std::strtod(Column(row, c).c_str(), nullptr))
              << "case " << n << " node " << j << " column " << c;
        }
      }
      at += 2 + static_cast<std::size_t>(nodes);
    }
  }
}

// Titles that the dialogs now refuse or put on one line, held by projects
// saved before: the real helper makes a workbook whose texts read as typed.
TEST_F(SpreadsheetExportTest, TitlesOfOlderProjectsReadAsTyped) {
  struct Case {
    const char* title;   // as the model holds it
    const char* client;  // likewise
    const char* titleShown;
    const char* clientShown;
  };
  const Case cases[] = {
      // A character Windows-1252 lacks: the text was kept as UTF-8.
      {"Caf\xC3\xA9 \xD9\xA3", "Quai \xE9st", "Caf\xC3\xA9 \xD9\xA3", "Quai \xC3\xA9st"},
      // A pasted line break, which shifted every line after it.
      {"Wharf\r\nBerth 4", "Port\nAuthority", "Wharf Berth 4", "Port Authority"},
  };
  const fs::path book = dir_ / "out folder" / "Pile results.xlsx";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleShown);
    KitTest::Reset();
    UseRealHelper();
    fs::remove(book);
    model_.store->TitleBlock.Title = c.title;
    model_.store->TitleBlock.Client = c.client;
    KitTest::AnswerFile(book.string());
    Export();
    EXPECT_TRUE(KitTest::MessageBoxes().empty());
    XlsxWorkbook read = ReadXlsxPackage(book);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_NE(read.sheets[0].At(1, 2), nullptr);
    EXPECT_EQ(read.sheets[0].At(1, 2)->text, c.titleShown);
    ASSERT_NE(read.sheets[0].At(4, 2), nullptr);
    EXPECT_EQ(read.sheets[0].At(4, 2)->text, c.clientShown);
    EXPECT_EQ(read.sheets[0].At(9, 2)->text, "Quelmar Analysis Results");  // nothing shifted
  }
}

TEST_F(SpreadsheetExportTest, FailuresAreReportedAndNothingIsOpened) {
  const fs::path book = dir_ / "out folder" / "Pile results.xlsx";
  struct Case {
    const char* what;
    bool real;  // the real helper, from `folder`
    fs::path folder;
    KitTest::ProgramOutcome outcome;  // else this scripted one
    bool olderBook;
    std::string message;
    long long waited;  // hundredths of a second of waiting
  };
  const fs::path empty = dir_ / "no helper here";
  fs::create_directories(empty);
  const Case cases[] = {
      {"missing helper",
       true,
       empty,
       {},
       false,
       "The program could not be started:\r\n" + (empty / "QuelmarRes").string() +
           "\r\nno such file",
       0},
      {"error exit",
       false,
       {},
       {true, "", 120, 2, "QuelmarRes: R.Out: line 2: the file ends early\n"},
       false,
       "The program ended with exit status 2:\r\n/opt/quelmar/QuelmarRes\r\n\r\nQuelmarRes: R.Out: "
       "line 2: the file ends early",
       150},
      {"time-out",
       false,
       {},
       {true, "", -1, 0, ""},
       false,
       "The program did not finish within 50 seconds and was stopped:\r\n/opt/quelmar/QuelmarRes",
       5000},
      {"older workbook",
       false,
       {},
       {true, "", 50, 0, ""},
       true,
       "The program ended without writing the workbook:\r\n" + book.string(),
       50},
      {"nothing written",
       false,
       {},
       {true, "", 0, 0, ""},
       false,
       "The program ended without writing the workbook:\r\n" + book.string(),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitTest::Reset();
    fs::remove(book);
    if (c.olderBook) std::ofstream(book) << "an older workbook";
    if (c.real) {
      KitTest::RealPrograms(true);
      KitTest::SetProgramFolder(c.folder.string());
    } else {
      KitTest::SetProgramFolder("/opt/quelmar");
      KitTest::ScriptProgram(c.outcome);
    }
    KitTest::AnswerFile(book.string());
    if (c.olderBook) KitTest::AnswerMessageBox(1);  // Yes: replace it
    KitTest::AnswerMessageBox(1);
    Export();
    EXPECT_EQ(OnlyMessage(), c.message);
    EXPECT_TRUE(KitTest::Opened().empty());
    EXPECT_EQ(KitTest::WaitedCentiseconds(), c.waited);
    EXPECT_EQ(KitTest::StoppedPrograms(), c.outcome.runsFor < 0 ? 1 : 0);
    EXPECT_FALSE(KitTest::DialogShown(kExportWaitDialog));
    if (c.olderBook) {
      EXPECT_EQ(test::ReadBytes(book), "an older workbook");
    }
  }
}

// The export's wait note is the chart copies' note too: each shows its own
// title and text, whichever came before (a copy from the output window's
// charts, which sets the note's icon, and one from a dialog's picture).
TEST_F(SpreadsheetExportTest, EachWaitNoteReadsItsOwnTitleAndText) {
  const fs::path book = dir_ / "out folder" / "Pile results.xlsx";
  const std::vector<std::function<void()>> copies = {
      [] { CopyChartToClipboard(1250, [] { return true; }); },
      [] { ShowCopyingNotice(); },
  };
  for (std::size_t k = 0; k < copies.size(); ++k) {
    SCOPED_TRACE(k);
    UseRealHelper();
    fs::remove(book);
    KitTest::AnswerFile(book.string());
    Export();
    ASSERT_TRUE(fs::exists(book));
    EXPECT_EQ(KitTest::DialogTitle(kExportWaitDialog), "Creating Excel Spreadsheet");
    EXPECT_EQ(KitTest::FieldText(kExportWaitDialog, kExportWaitText),
              "Please wait while the Excel spreadsheet is being created...");
    copies[k]();
    EXPECT_EQ(KitTest::DialogTitle(kExportWaitDialog), "Copying");
    EXPECT_EQ(KitTest::FieldText(kExportWaitDialog, kExportWaitText),
              "Please wait. It is copying ...................");
    EXPECT_FALSE(KitTest::DialogShown(kExportWaitDialog));
    EXPECT_TRUE(KitTest::ClippedTexts(kExportWaitDialog).empty());
  }
}

TEST_F(SpreadsheetExportTest, CancelStartsNothing) {
  KitTest::CancelFile();
  Export();
  EXPECT_TRUE(fs::exists(Results()));  // written before the chooser
  EXPECT_TRUE(KitTest::Commands().empty());
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  EXPECT_TRUE(KitTest::Opened().empty());
  EXPECT_FALSE(KitTest::DialogLoaded(kExportWaitDialog));
  ASSERT_EQ(KitTest::FileChoosers().size(), 1u);
  EXPECT_EQ(KitTest::FileChoosers()[0].filter, "Excel Workbook (*.xlsx)|*.xlsx|");
  EXPECT_EQ(KitTest::FileChoosers()[0].flags, 43);
  EXPECT_EQ(KitTest::FileChoosers()[0].title, "Save file");
  EXPECT_EQ(KitTest::FileChoosers()[0].name, "");
}

TEST_F(SpreadsheetExportTest, NoExportWithoutResultsFileOrResults) {
  struct Case {
    const char* what;
    int results;
    fs::path project;
    std::string message;
  };
  const Case cases[] = {
      {"no results", 0, dir_ / "a.kvx", kNoResultsText},
      {"no project file", 1, {}, kNoProjectFileText},
      {"folder missing", 1, dir_ / "gone" / "a.kvx", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitTest::Reset();
    model_.store->ResultsAvailable = c.results;
    project_ = c.project;
    KitTest::AnswerMessageBox(1);
    Export();
    ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
    EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Warning");
    if (!c.message.empty()) {
      EXPECT_EQ(KitTest::MessageBoxes()[0].text, c.message);
    }
    EXPECT_TRUE(KitTest::FileChoosers().empty());  // stopped before the chooser
    EXPECT_TRUE(KitTest::Commands().empty());
  }
}

}  // namespace
}  // namespace quelmar
