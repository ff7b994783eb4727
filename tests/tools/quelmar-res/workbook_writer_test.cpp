// The helper's workbook: sheet names, the project sheet's labelled header
// lines, and per load case the headings and numeric cells of the file.
#include "workbook_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "results_reader.h"
#include "tools/quelmar-res/results_text_fixture.h"
#include "tools/xlsx_package/xlsx_package.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

class WorkbookWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("quelmar_res_book_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WorkbookWriterTest, SheetsHoldTheHeaderAndEveryNodeAsNumbers) {
  ResultsReadOutcome read = ReadResultsText(SmallResultsText(true));
  ASSERT_TRUE(read.ok);
  fs::path path = dir_ / "Wharf results.xlsx";
  ASSERT_EQ(WriteResultsWorkbook(read.contents, path), "");
  XlsxWorkbook book = ReadXlsxPackage(path);
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.Names(), (std::vector<std::string>{"Project", "Load Case 1", "Load Case 2"}));

  const XlsxSheet& project = book.sheets[0];
  for (int i = 0; i < kResultsHeaderLines; ++i) {
    ASSERT_NE(project.At(i + 1, 1), nullptr);
    EXPECT_EQ(project.At(i + 1, 1)->text, kProjectSheetLabels[i]);
    ASSERT_NE(project.At(i + 1, 2), nullptr);
    EXPECT_EQ(project.At(i + 1, 2)->text, read.contents.header[i]);
  }
  EXPECT_EQ(project.At(1, 2)->text, "Wharf pile \xC3\xA9tude");
  EXPECT_EQ(project.At(6, 2)->text, "Berth 4 & 5 <north>");  // escaped and read back

  for (int n = 1; n <= 2; ++n) {
    const XlsxSheet& sheet = book.sheets[n];
    EXPECT_EQ(sheet.RowCount(), 4);
    EXPECT_EQ(sheet.At(1, 1)->text, "Node");
    EXPECT_EQ(sheet.At(1, 11)->text, "SigmaVe (lbf/ft\xC2\xB2)");
    EXPECT_EQ(sheet.At(1, 13)->text, "Rot (rad)");
    for (int j = 1; j <= 3; ++j) {
      ASSERT_TRUE(sheet.At(j + 1, 1)->isNumber);
      EXPECT_EQ(sheet.At(j + 1, 1)->number, j);
      for (int c = 2; c <= 13; ++c) {
        const XlsxCell* cell = sheet.At(j + 1, c);
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(cell->isNumber);
        EXPECT_DOUBLE_EQ(cell->number, SmallResultsValue(n, j, c));
      }
    }
  }
  // Only the workbook is left: the temporary file became it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(WorkbookWriterTest, AFailedWriteLeavesTheOlderWorkbookWhole) {
  ResultsReadOutcome read = ReadResultsText(NoLoadCaseResultsText());
  ASSERT_TRUE(read.ok);
  // The target is a folder: the rename over it fails after the temporary
  // file was written, which then goes.
  fs::path folder = dir_ / "taken.xlsx";
  fs::create_directories(folder / "inside");
  EXPECT_NE(WriteResultsWorkbook(read.contents, folder), "");
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  // A folder that does not exist: nothing is written.
  EXPECT_NE(WriteResultsWorkbook(read.contents, dir_ / "no folder" / "a.xlsx"), "");

  fs::path path = dir_ / "none.xlsx";
  ASSERT_EQ(WriteResultsWorkbook(read.contents, path), "");
  XlsxWorkbook book = ReadXlsxPackage(path);
  ASSERT_TRUE(book.ok) << book.error;
  EXPECT_EQ(book.Names(), std::vector<std::string>{"Project"});
}

}  // namespace
}  // namespace quelmar
