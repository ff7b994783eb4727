// The helper program as the export starts it: its exit statuses, its one
// line of error output, and an older workbook replaced only by a whole one.
#include <gtest/gtest.h>

#include "spawned_program.h"
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/quelmar-res/results_text_fixture.h"
#include "tools/xlsx_package/xlsx_package.h"

// Starts the helper as a separate process in a scratch folder and judges it from outside: by exit
// status, by the exact bytes of its error output and by the files it leaves. The fixture makes the
// folder before each test and deletes it afterwards; its methods write the input files and run the
// helper. Failing runs must leave the target path as it was, missing or with its old bytes, and a
// good run is then read back as a workbook.
extern char** environ;

namespace quelmar {
namespace {

namespace fs = std::filesystem;

struct Ended {
  int status = -1;
  std::string errorOutput;
};

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class QuelmarResProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time in separate folders; clearing
    // the folder first removes what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() / ("quelmar_res_program_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the helper with these arguments, its error output into a file.
  Ended Run(const std::vector<std::string>& args) {
    std::vector<std::string> words = {QUELMAR_RES_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    const fs::path err = dir_ / "stderr.txt";
    Ended e;
    e.status = spawned_program::Run(std::move(words), err, {2});
    e.errorOutput = Bytes(err);
    // Deleted once read, so that a listing of the folder shows only the test's own files and
    // whatever the helper left.
    fs::remove(err);
    return e;
  }
  fs::path Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before a helper is started on them.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  fs::path dir_;
};

TEST_F(QuelmarResProgramTest, ExitStatusesAndMessages) {
  fs::path good = Write("Wharf job.Out", SmallResultsText(false));
  fs::path bad = Write("bad.Out", "Title only\r\n");
  std::string book = (dir_ / "book.xlsx").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // the one line of error output
  };
  const Case cases[] = {
      {{}, 1, "QuelmarRes: usage: QuelmarRes RESULTS.Out WORKBOOK.xlsx\n"},
      {{good.string()}, 1, "QuelmarRes: usage: QuelmarRes RESULTS.Out WORKBOOK.xlsx\n"},
      {{good.string(), book, "extra"},
       1,
       "QuelmarRes: usage: QuelmarRes RESULTS.Out WORKBOOK.xlsx\n"},
      {{(dir_ / "none.Out").string(), book},
       2,
       "QuelmarRes: " + (dir_ / "none.Out").string() + ": no such file\n"},
      {{dir_.string(), book}, 2, "QuelmarRes: " + dir_.string() + ": no such file\n"},
      {{bad.string(), book}, 2, "QuelmarRes: " + bad.string() + ": line 2: the file ends early\n"},
      {{good.string(), (dir_ / "no folder" / "b.xlsx").string()}, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "no arguments" : c.args.back());
    Ended e = Run(c.args);
    EXPECT_EQ(e.status, c.status);
    if (c.message.empty()) {
      // With no fixed message, only the start is compared: rfind from position 0 can match nowhere
      // else. The wording after the path is left open.
      EXPECT_EQ(e.errorOutput.rfind("QuelmarRes: " + c.args.back() + ": ", 0), 0u) << e.errorOutput;
      EXPECT_EQ(std::count(e.errorOutput.begin(), e.errorOutput.end(), '\n'), 1);
    } else {
      EXPECT_EQ(e.errorOutput, c.message);
    }
    EXPECT_FALSE(fs::exists(book));  // no failure writes anything
  }
  // The good run comes last because the loop requires that the workbook does not exist after each
  // failure.
  Ended done = Run({good.string(), book});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.errorOutput, "");
  XlsxWorkbook read = ReadXlsxPackage(book);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.Names(), (std::vector<std::string>{"Project", "Load Case 1", "Load Case 2"}));
}

TEST_F(QuelmarResProgramTest, AnOlderWorkbookIsReplacedOnlyByAWholeOne) {
  fs::path book = Write("My results.xlsx", "an older workbook");
  // A heading or node row takes 13 columns of 20 characters, so the first load case's four rows
  // alone need 1040 bytes and a cut at 900 cannot hold them.
  fs::path bad = Write("bad.Out", SmallResultsText(true).substr(0, 900));
  EXPECT_EQ(Run({bad.string(), book.string()}).status, 2);
  EXPECT_EQ(Bytes(book), "an older workbook");

  fs::path good = Write("good.Out", SmallResultsText(true));
  EXPECT_EQ(Run({good.string(), book.string()}).status, 0);
  XlsxWorkbook read = ReadXlsxPackage(book);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.sheets[2].At(1, 12)->text, "SigmaW (lbf/ft\xC2\xB2)");
  // Nothing else is left beside it.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting by bytes puts the capital M before the small letters.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"My results.xlsx", "bad.Out", "good.Out"}));
}

}  // namespace
}  // namespace quelmar
