// "View Output File" driven offscreen as the user gives it from the results
// output window, in SI and English units; its refusals and failures; the
// print switch; and the report in the editor window.
#include "reports/text/text_report_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/app_state.h"
#include "app/app_test_support.h"
#include "ui/command_ids.h"
#include "app/main_program.h"
#include "kit/base/cp1252.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"
#include "reports/core/editor_report.h"
#include "reports/core/report_checks.h"
#include "reports/core/report_fixture.h"
#include "reports/core/text_report.h"
#include "results/windows/output_window.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Runs the text report commands against a program started offscreen and checks what they leave
// behind: a file, an opened document, a message box, a printed page or an editor window. Start
// writes a project, starts the program on it and puts the fixture's model into the live store. A
// test then picks a command in the output window, or calls the report function directly with a
// Context(). Posted events reach the program through Dispatch. Start must come first, because the
// other helpers read the App() state and the paths it sets.
class TextReportCommandsTest : public KitGuiTest {
 protected:
  // The program on a saved project whose store then holds the report model
  // and its results.
  void Start(int unitSystem, const std::string& name = "Pier 4.kvx") {
    // The process id keeps parallel runs of other checkouts apart.
    folder_ = app_test::MakeTestFolder("reptext_" + std::to_string(::getpid()) + "_");
    // The editor test's expected width of 595 derives from this height of 850, so the two numbers
    // must change together.
    KitTest::SetScreenSize(1400, 850);
    project_ = folder_ / name;
    ASSERT_TRUE(app_test::WriteTwoLayerProject(project_.string()));
    StartProgram(project_);
    Dispatch();
    // The model goes in after the start events are dispatched, so that loading the project cannot
    // overwrite it. Store and Units are replaced together, or values and unit texts would
    // disagree.
    test::ReportModel m = test::MakeReportModel(unitSystem);
    *App().Store = *m.store;
    App().Units = m.units;
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    fs::remove_all(folder_);
  }
  static void Dispatch() {
    // Handling one batch may post further events, which the next round picks up. The limit of four
    // rounds ends the loop even if handlers keep posting.
    for (int round = 0; round < 4; ++round) {
      const std::vector<KitTest::Event> events = KitTest::Drain();
      if (events.empty()) return;
      for (const KitTest::Event& e : events) DispatchEvent(e.kind, e.msg);
    }
  }
  // The command from the output window's menu or its toolbar.
  void ChooseFromOutputWindow(int command) {
    // The handle is tested first, so WindowOpenNow is not asked about a window that was not
    // created.
    if (OutputWindow(App().Settings).Handle <= 0 ||
        !KitTest::WindowOpenNow(OutputWindow(App().Settings).Handle)) {
      ASSERT_TRUE(app_test::RunCommand(kCmdViewResultsTool));
      Dispatch();
    }
    ASSERT_TRUE(KitTest::ChooseMenu(OutputWindow(App().Settings).Handle, command));
    Dispatch();
  }
  // project_ is read here, so a test that needs another path sets it before the call.
  DialogContext Context() {
    return DialogContext{*App().Store, App().Units, App().ViewOptions, App().Settings,
                         App().Run,    false,       project_};
  }
  fs::path folder_;
  fs::path project_;
};

TEST_F(TextReportCommandsTest, ViewOutputFileWritesTheReportBesideTheProjectAndOpensIt) {
  struct Case {
    int system;
    int command;
    const char* golden;
  } cases[] = {
      {kUnitsSI, kCmdViewOutputFile, "report_si.txt"},
      {kUnitsEnglish, kCmdViewOutputFileTool, "report_english.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Start(c.system);
    ChooseFromOutputWindow(c.command);
    const fs::path report = folder_ / "Pier 4.txt";
    EXPECT_TRUE(test::MatchesGolden(c.golden, test::ReadBytes(report)));
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(KitTest::Opened().empty());
    EXPECT_EQ(KitTest::Opened().back().how, "document");
    EXPECT_EQ(KitTest::Opened().back().target, report.string());
    EXPECT_TRUE(KitTest::MessageBoxes().empty());
    // Clears the recorded documents and boxes, so that the next case sees its own.
    KitTest::Reset();
  }
}

TEST_F(TextReportCommandsTest, RefusalsAndFailuresShowABoxAndOpenNothing) {
  struct Case {
    const char* name;
    int resultsAvailable;
    const char* project;  // relative to the test folder
    std::string text;     // the start of the message
  } cases[] = {
      {"no results", 0, "Pier 4.kvx", kNoResultsText},
      {"folder gone", 1, "gone/Pier 4.kvx",
       "You have no right to create a new file in the current path of "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(kUnitsSI);
    App().Store->ResultsAvailable = c.resultsAvailable;
    // Changed after Start: the program has loaded a real project, and just the context points into
    // a folder that does not exist.
    project_ = folder_ / c.project;
    DialogContext ctx = Context();
    // The answer is set beforehand because the box comes up inside the call.
    KitTest::AnswerMessageBox(1);
    ViewOutputFile(ctx, "Quelmar");
    ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
    EXPECT_EQ(KitTest::MessageBoxes()[0].title, kTextReportTitle);
    EXPECT_EQ(KitTest::MessageBoxes()[0].text.substr(0, c.text.size()), c.text);
    EXPECT_TRUE(KitTest::Opened().empty());
    EXPECT_FALSE(fs::exists(folder_ / "Pier 4.txt"));
    KitTest::Reset();
  }
}

TEST_F(TextReportCommandsTest, ThePrintSwitchPrintsTheWrittenReport) {
  Start(kUnitsSI);
  DialogContext ctx = Context();
  ctx.Settings.Get<TextReportSettings>().PrintFlag = 1;
  const fs::path svg = folder_ / "report.svg";
  KitTest::AnswerHardcopyOptions(kDriverSvg, svg.string());
  // With PrintFlag at 1 the report is written and printed, but not opened as a document.
  WriteAndShowTextReport(ctx, "Quelmar");
  EXPECT_TRUE(KitTest::Opened().empty());
  const HardcopyRecord& printed = LastHardcopy();
  EXPECT_TRUE(printed.written);
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_TRUE(fs::exists(svg));
  EXPECT_TRUE(fs::exists(folder_ / "Pier 4.txt"));

  // A cancelled choice prints nothing; the command itself always opens.
  KitTest::CancelHardcopyOptions();
  // PrintFlag is still 1, so a cancelled print must not fall back to opening the report.
  WriteAndShowTextReport(ctx, "Quelmar");
  EXPECT_TRUE(KitTest::Opened().empty());
  ViewOutputFile(ctx, "Quelmar");
  // ViewOutputFile clears the switch left at 1 above, which is why it opens the document.
  EXPECT_EQ(ctx.Settings.Get<TextReportSettings>().PrintFlag, 0);
  ASSERT_EQ(KitTest::Opened().size(), 1u);
}

TEST_F(TextReportCommandsTest, EditorWindowHoldsTheReportWithItsFormats) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    SCOPED_TRACE(system);
    Start(system);
    DialogContext ctx = Context();
    const int window = ShowTextReportInEditor(ctx);
    ASSERT_GT(window, 0);
    EXPECT_EQ(KitTest::Title(window), kEditorReportTitle);
    EXPECT_EQ(KitTest::WindowWidth(window), 595);  // 70 % of 850
    // The client area is square; the window's own bars come on top.
    EXPECT_GE(KitTest::WindowHeight(window), 595);
    EXPECT_LT(KitTest::WindowHeight(window), 595 + 60);
    const std::vector<EditorReportLine> lines = BuildEditorReport(*App().Store);
    std::string want;
    for (const EditorReportLine& l : lines) want += l.text + "\r\n";
    const std::string text = KitTest::EditorText(window);
    // The positions below are counted from the report lines, so they mean nothing unless the
    // window's text is identical.
    ASSERT_EQ(text, want);
    // Every range as the report gives it; the text around it plain.
    int start = 1;
    int checked = 0;
    for (const EditorReportLine& l : lines) {
      for (const EditorFormatRange& f : l.formats) {
        // Editor positions count from 1 and f.first from 0. In a line starting at 13, a range with
        // first 4 and length 3 covers 17 to 19.
        const int first = start + f.first;
        const int last = first + f.length - 1;
        // Bold is bit 1 and the other formats bit 2; the mask lets further bits be set.
        const int bits = f.format == EditorTextFormat::kBold ? 1 : 2;
        EXPECT_EQ(KitTest::EditorFormat(window, first) & bits, bits) << l.text;
        EXPECT_EQ(KitTest::EditorFormat(window, last) & bits, bits) << l.text;
        if (f.format == EditorTextFormat::kValue) {
          EXPECT_EQ(KitTest::EditorColour(window, first, 1), kEditorValueColour) << l.text;
          // This also requires that a value does not begin its line, since the first character
          // would then carry bit 2.
          EXPECT_EQ(KitTest::EditorFormat(window, start), 0) << l.text;  // the label plain
        }
        ++checked;
      }
      // The 2 is for "\r\n": after a first line of 10 characters the next starts at 13. size()
      // counts bytes, so each character must take one byte.
      start += static_cast<int>(l.text.size()) + 2;
    }
    // Without this floor, a report with no format ranges would pass unchecked.
    EXPECT_GT(checked, 50);
    KitTest::Reset();
  }
}

TEST_F(TextReportCommandsTest, EditorReportRefusesWithoutResults) {
  Start(kUnitsSI);
  App().Store->ResultsAvailable = 0;
  DialogContext ctx = Context();
  KitTest::AnswerMessageBox(1);
  // A refusal returns 0, where success gives a window handle above 0.
  EXPECT_EQ(ShowTextReportInEditor(ctx), 0);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text, kNoResultsText);
}

}  // namespace
}  // namespace quelmar
