// How an export program's end is judged: a file written anew, the first
// lines of error output, the failure texts and the scripts' checks.
#include "reports/export/core/export_outcome.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Checks how the end of an export is judged, on small files in a temporary folder. A stamp of the
// target is taken before and after a write, and comparing the two tells whether the file is new;
// that answer and the record of the program's run then decide the failure text, which is empty on
// success. The checks made before a start look at the interpreter and the script on disk. Each
// test gets an empty folder, which is removed afterwards.
class ExportOutcomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test processes that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("export_outcome_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    fs::path p = dir_ / name;
    // The unnamed stream is closed at the end of this statement, so the bytes are on disk when the
    // path is returned and a stamp may be taken at once.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(ExportOutcomeTest, OnlyAFileWrittenSinceTheStampCounts) {
  // The stamps follow one path through its states: missing, empty, filled, replaced and rewritten.
  // An empty file does not count as written, even where there was none before.
  std::string book = (dir_ / "book.xlsx").string();
  FileStamp none = TakeFileStamp(book);
  EXPECT_FALSE(none.exists);
  EXPECT_FALSE(WrittenSince(none, TakeFileStamp(book)));  // never written
  Write("book.xlsx", "");
  EXPECT_FALSE(WrittenSince(none, TakeFileStamp(book)));  // empty
  Write("book.xlsx", "old");
  FileStamp old = TakeFileStamp(book);
  EXPECT_TRUE(WrittenSince(none, old));
  EXPECT_FALSE(WrittenSince(old, TakeFileStamp(book)));  // the older one, untouched

  // Replaced by a renamed file of the same size and time.
  std::string other = Write("other", "new");
  struct stat st;
  ASSERT_EQ(stat(book.c_str(), &st), 0);
  // "new" is as long as "old", and now has the same time as well. The replacement can then be told
  // only by something other than size and time.
  fs::last_write_time(other, fs::last_write_time(book));
  fs::rename(other, book);
  EXPECT_TRUE(WrittenSince(old, TakeFileStamp(book)));

  // Rewritten in place.
  FileStamp renamed = TakeFileStamp(book);
  // Five bytes instead of three: the size differs even if both writes fall within one tick of the
  // file clock.
  Write("book.xlsx", "newer");
  EXPECT_TRUE(WrittenSince(renamed, TakeFileStamp(book)));

  EXPECT_FALSE(TakeFileStamp(dir_.string()).exists);  // a folder is no file
  EXPECT_FALSE(TakeFileStamp("  ").exists);
}

TEST_F(ExportOutcomeTest, FailureTexts) {
  // The values in braces are, in order: started, the reason for not starting, timed out, exit
  // status and error output. A status of -1 stands for an end without an exit status.
  ProgramRun notStarted;
  notStarted.whyNotStarted = "no such file";
  ProgramRun timedOut{true, "", true, -1, ""};
  ProgramRun failed{true, "", false, 2, "QuelmarRes: /j/W.Out: line 2: the file ends early\n"};
  ProgramRun crashed{true, "", false, -1, ""};
  // Blank lines are dropped, leading blanks and the CR are removed, and five lines are kept, so
  // "six" is missing from the expected text.
  ProgramRun chatty{true, "", false, 1, "\n  one\r\ntwo\n\nthree\nfour\nfive\nsix\n"};
  ProgramRun done{true, "", false, 0, "a warning"};
  struct Case {
    ProgramRun run;
    bool written;
    std::string text;
  };
  // The order of judgement matters: a run that timed out also has status -1, yet is reported as
  // stopped and not as an abnormal end. With status 0 the written flag decides, and error output
  // alone is no failure.
  const Case cases[] = {
      {notStarted, false, "The program could not be started:\r\n/opt/QuelmarRes\r\nno such file"},
      {timedOut, false,
       "The program did not finish within 50 seconds and was stopped:\r\n/opt/QuelmarRes"},
      {failed, false,
       "The program ended with exit status 2:\r\n/opt/QuelmarRes\r\n\r\nQuelmarRes: /j/W.Out: "
       "line 2: the file ends early"},
      {crashed, false, "The program ended abnormally:\r\n/opt/QuelmarRes"},
      {chatty, false,
       "The program ended with exit status 1:\r\n/opt/QuelmarRes\r\n\r\none\r\ntwo\r\nthree\r\n"
       "four\r\nfive"},
      {done, false, "The program ended without writing the workbook:\r\n/j/W.xlsx"},
      {done, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExportRunProblem(c.run, "/opt/QuelmarRes", "workbook", "/j/W.xlsx", c.written),
              c.text);
}

TEST_F(ExportOutcomeTest, TheInterpreterAndTheScriptAreCheckedBeforeTheStart) {
  std::string interpreter = Write("python", "#");
  // The execute bit is what sets this file apart from the plain one below; its content is never
  // run here.
  ASSERT_EQ(chmod(interpreter.c_str(), 0755), 0);
  std::string plain = Write("plain", "#");
  ASSERT_EQ(chmod(plain.c_str(), 0644), 0);
  std::string script = Write("GetQuelmarResults.PY", "print(1)");
  const std::string missingScript = (dir_ / "none.PY").string();
  struct Case {
    std::string interpreter;
    std::string script;
    std::string text;
  };
  // The interpreter must be a path to a file: the bare name "python3" is not looked up in the
  // search path, and a folder is refused although it carries execute bits. The interpreter is
  // checked before the script.
  const Case cases[] = {
      {"", script,
       "No script interpreter is set: the registry file has no value SpreadsheetInterpreter under "
       "HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar\\Scripts."},
      {"python3", script, "The script interpreter was not found:\r\npython3"},
      {(dir_ / "nothing").string(), script,
       "The script interpreter was not found:\r\n" + (dir_ / "nothing").string()},
      {dir_.string(), script, "The script interpreter was not found:\r\n" + dir_.string()},
      {interpreter, missingScript, "The export script was not found:\r\n" + missingScript},
      {interpreter, script, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScriptSetupProblem(c.interpreter, "SpreadsheetInterpreter", c.script), c.text);
  // A file that may not be run is no interpreter.
  EXPECT_EQ(ScriptSetupProblem(plain, "SpreadsheetInterpreter", script),
            "The script interpreter was not found:\r\n" + plain);
}

}  // namespace
}  // namespace quelmar
