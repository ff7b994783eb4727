// The script-driven exports, offscreen, with the system's Python
// interpreter on small scripts written here: each script receives one
// argument per path (blanks and quotes included) and writes what it got; a
// failing script, a missing interpreter or script, a cancel and a model
// without results each end with their message and nothing opened.
#include "reports/export/script_exports.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../kit/gui/kit_test_environment.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/child_programs.h"
#include "reports/core/report_checks.h"
#include "reports/core/report_fixture.h"
#include "runs/run_observer.h"
#include "ui/program_settings.h"
#include "views/core/model_view_options.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Runs the two script exports with a real Python interpreter and scripts made here. The set-up
// writes the scripts and a registry file that names the interpreters and the script folder; a test
// then queues answers for the choosers and boxes, calls the export and looks at the written file,
// the commands started, the messages and what was opened. The echo script writes its own arguments
// into the target, so the file itself proves what the script received. The failure cases exchange
// the registry or the script, and put both back for the next case.
constexpr const char* kPython = "/usr/bin/python3";

// Writes every argument it was given, one a line, into the file named last.
constexpr const char* kEchoScript =
    "import sys\n"
    "open(sys.argv[-1], 'w', encoding='utf-8').write('\\n'.join(sys.argv))\n";
// Writes two lines to the error output and ends with status 4, so that both can be found again in
// the message.
constexpr const char* kFailingScript =
    "import sys\n"
    "sys.stderr.write('Traceback (most recent call last):\\nValueError: no table\\n')\n"
    "sys.exit(4)\n";

// Drops the line ends and reads a missing file as no lines, so a comparison with the expected
// arguments fails instead of stopping the test.
std::vector<std::string> FileLines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class ScriptExportsTest : public KitGuiTest {
 protected:
  void SetUp() override {
    // Skipping comes before anything is set up. The folder name is then still empty, and the
    // tear-down uses that to know that there is nothing to undo.
    if (access(kPython, X_OK) != 0) GTEST_SKIP() << "no " << kPython;
    KitGuiTest::SetUp();
    SetKitResourceFolder(QUELMAR_SOURCE_DIR "/src/resources");
    KitTest::RealPrograms(true);
    start_ = fs::current_path();
    dir_ = test::FreshFolder("export_scripts");
    // Blanks and quotes in the folder name put each script's own path to the same test as the
    // paths of the exported files.
    scripts_ = dir_ / "my \"own\" scripts";
    fs::create_directories(scripts_);
    fs::create_directories(dir_ / "out folder");
    std::ofstream(scripts_ / "GetQuelmarResults.PY") << kEchoScript;
    std::ofstream(scripts_ / "GetQuelmarResultsIntoWord.PY") << kEchoScript;
    Registry(std::string("SpreadsheetInterpreter=") + kPython + "\nDocumentInterpreter=" + kPython +
             "\nFolder=" + scripts_.string() + "\n");
    model_ = test::MakeReportModel(1);
    project_ = dir_ / "Wharf job.kvx";
  }
  void TearDown() override {
    if (dir_.empty()) return;
    // Goes back first, because the current folder may lie within the one that is removed next.
    fs::current_path(start_);
    fs::remove_all(dir_);
    unsetenv("KIT_REGISTRY");
    KitGuiTest::TearDown();
  }
  // Replaces the whole file, so a value that is not given is absent afterwards and not left over
  // from before. The failure cases rely on this to take a single setting away.
  void Registry(const std::string& values) {
    std::ofstream(dir_ / "registry.ini")
        << "[HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar\\Scripts]\n"
        << values;
    setenv("KIT_REGISTRY", (dir_ / "registry.ini").c_str(), 1);
  }
  DialogContext Context() {
    return DialogContext{*model_.store, model_.units, view_, settings_, run_, false, project_, 0};
  }
  // The one message box shown after the chooser's own question (whether
  // to replace a file).
  static std::string OnlyMessage(const char* title) {
    // The question about replacing a file belongs to the chooser and is left out by its title;
    // what remains must be exactly one box.
    std::vector<KitTest::MessageBoxRecord> boxes;
    for (const auto& box : KitTest::MessageBoxes())
      if (box.title != "Save file") boxes.push_back(box);
    EXPECT_EQ(boxes.size(), 1u);
    // An EXPECT does not end the function, so the first box may be read only after this check.
    if (boxes.empty()) return {};
    EXPECT_EQ(boxes[0].title, title);
    return boxes[0].text;
  }

  fs::path start_, dir_, scripts_, project_;
  test::ReportModel model_;
  ModelViewDisplayOptions view_;
  ProgramSettings settings_;
  RunState run_;
};

TEST_F(ScriptExportsTest, SpreadsheetScriptGetsTheResultsFileAndTheWorkbook) {
  const fs::path book = dir_ / "out folder" / "My \"best\" book.xlsx";
  KitTest::AnswerFile(book.string());
  DialogContext ctx = Context();
  // The old value shows that the export really sets the output to the chosen path.
  std::string workbook = "stale";
  ExportSpreadsheetViaScript(ctx, project_, workbook);
  EXPECT_EQ(workbook, book.string());
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  EXPECT_TRUE(KitTest::Opened().empty());  // the spreadsheet is left to the user
  // Python's argument list starts with the script and leaves out the interpreter, so these three
  // are both the lines in the file and the command from its second word on.
  const std::vector<std::string> args = {(scripts_ / "GetQuelmarResults.PY").string(),
                                         (dir_ / "Wharf job.Out").string(), book.string()};
  EXPECT_EQ(FileLines(book), args);
  // Exactly one command: the results file is written by the program itself and not by a child.
  ASSERT_EQ(KitTest::Commands().size(), 1u);
  EXPECT_EQ(KitTest::Commands()[0][0], kPython);
  EXPECT_EQ(
      std::vector<std::string>(KitTest::Commands()[0].begin() + 1, KitTest::Commands()[0].end()),
      args);
  EXPECT_TRUE(fs::exists(dir_ / "Wharf job.Out"));  // written first
  ASSERT_EQ(KitTest::FileChoosers().size(), 1u);
  EXPECT_EQ(KitTest::FileChoosers()[0].filter, "Excel file|*.xlsx|");
  EXPECT_EQ(KitTest::FileChoosers()[0].flags, 43);
}

TEST_F(ScriptExportsTest, DocumentIsOpenedOnlyAfterTheScriptWroteIt) {
  const fs::path doc = dir_ / "out folder" / "Pile report";
  KitTest::AnswerFile(doc.string());  // the extension is added
  DialogContext ctx = Context();
  ExportDocumentViaScript(ctx, project_);
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  const fs::path written = dir_ / "out folder" / "Pile report.docx";
  // The script reports the name with .docx, so the extension was added before the script was
  // started and not by a rename afterwards.
  EXPECT_EQ(FileLines(written),
            (std::vector<std::string>{(scripts_ / "GetQuelmarResultsIntoWord.PY").string(),
                                      written.string()}));
  // Unlike the spreadsheet, the document is opened, under the very name that the script was given.
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  EXPECT_EQ(KitTest::Opened()[0].target, written.string());
  EXPECT_EQ(KitTest::FileChoosers()[0].filter, "Word Document (*.docx)|*.docx|");
}

TEST_F(ScriptExportsTest, FailuresAreNamedAndNothingIsOpened) {
  const fs::path doc = dir_ / "Pile report.docx";
  struct Case {
    const char* what;
    std::string registry;  // the registry's values; empty keeps the set-up's
    const char* script;    // the document script's text; null: none there
    bool olderDocument;
    std::string message;
    bool started;
  };
  // The place where the script is sought when the registry names no folder. The startup folder is
  // asked at run time, as it depends on where the test runs.
  const std::string startupScript =
      (fs::path(IOsStartupFolder()) / "scripts" / "GetQuelmarResultsIntoWord.PY").string();
  // The cases with started true fail after the script ran, the others before it. For "no
  // interpreter set" the registry names an interpreter for the spreadsheet only, which must not
  // serve for the document.
  const Case cases[] = {
      {"failing script", "", kFailingScript, false,
       std::string("The program ended with exit status 4:\r\n") + kPython +
           "\r\n\r\nTraceback (most recent call last):\r\nValueError: no table",
       true},
      {"no interpreter set", "SpreadsheetInterpreter=/usr/bin/python3\n", kEchoScript, false,
       "No script interpreter is set: the registry file has no value DocumentInterpreter under "
       "HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar\\Scripts.",
       false},
      {"interpreter missing", "DocumentInterpreter=/no/python3\n", kEchoScript, false,
       "The script interpreter was not found:\r\n/no/python3", false},
      {"script missing", "", nullptr, false,
       "The export script was not found:\r\n" +
           (scripts_ / "GetQuelmarResultsIntoWord.PY").string(),
       false},
      {"default folder", std::string("DocumentInterpreter=") + kPython + "\n", kEchoScript, false,
       "The export script was not found:\r\n" + startupScript, false},
      {"older document kept", "", "import sys\n", true,
       "The program ended without writing the document:\r\n" + doc.string(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The messages and commands are counted per case below, so the records of the case before must
    // be gone.
    KitTest::Reset();
    KitTest::RealPrograms(true);
    // An empty text keeps the full set of values, which the end of the round before has written
    // again.
    if (!c.registry.empty()) Registry(c.registry);
    fs::path script = scripts_ / "GetQuelmarResultsIntoWord.PY";
    // The script is removed in each round, so a null entry really leaves none behind from the case
    // before.
    fs::remove(script);
    if (c.script != nullptr) std::ofstream(script) << c.script;
    fs::remove(doc);
    if (c.olderDocument) std::ofstream(doc) << "an older document";
    KitTest::AnswerFile(doc.string());
    // Where a document exists, the chooser asks about replacing it before the export shows its own
    // message. The answers are used in order, so this one must be queued ahead of the other.
    if (c.olderDocument) KitTest::AnswerMessageBox(1);  // Yes: replace it
    KitTest::AnswerMessageBox(1);
    DialogContext ctx = Context();
    ExportDocumentViaScript(ctx, project_);
    EXPECT_EQ(OnlyMessage("Creating Word Document"), c.message);
    // The older document still exists after its script did nothing. Opening it would pass it off
    // as the new report.
    EXPECT_TRUE(KitTest::Opened().empty());
    EXPECT_EQ(KitTest::Commands().size(), c.started ? 1u : 0u);
    if (c.olderDocument) {
      // Agreeing to replace the file does not delete it: it stays until a script writes a new one.
      EXPECT_EQ(test::ReadBytes(doc), "an older document");
    }
    // Undoes the change for the next case, as an empty registry entry there counts on these
    // values.
    Registry(std::string("SpreadsheetInterpreter=") + kPython + "\nDocumentInterpreter=" + kPython +
             "\nFolder=" + scripts_.string() + "\n");
  }
}

TEST_F(ScriptExportsTest, CancelOrNoResultsStartsNothing) {
  // One cancel for each of the two exports.
  KitTest::CancelFile();
  KitTest::CancelFile();
  DialogContext ctx = Context();
  std::string workbook;
  ExportSpreadsheetViaScript(ctx, project_, workbook);
  ExportDocumentViaScript(ctx, project_);
  // After a cancel the output stays as it was, here empty, and a cancel is not worth a message.
  EXPECT_TRUE(workbook.empty());
  EXPECT_TRUE(KitTest::Commands().empty());
  EXPECT_TRUE(KitTest::MessageBoxes().empty());
  EXPECT_TRUE(KitTest::Opened().empty());

  // With no results both exports must stop at their message. No answer for a chooser is queued,
  // and the count below shows that none was opened.
  model_.store->ResultsAvailable = 0;
  KitTest::AnswerMessageBox(1);
  KitTest::AnswerMessageBox(1);
  ExportSpreadsheetViaScript(ctx, project_, workbook);
  ExportDocumentViaScript(ctx, project_);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, kNoResultsText);
  EXPECT_EQ(KitTest::MessageBoxes()[1].text, kNoResultsText);
  EXPECT_EQ(KitTest::FileChoosers().size(), 2u);  // only the two cancelled
  EXPECT_TRUE(KitTest::Commands().empty());
}

}  // namespace
}  // namespace quelmar
