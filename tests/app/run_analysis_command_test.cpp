// "Run Analysis" through the GUI, offscreen: refused for a project without
// a file; a standard run of the default model (one free-head load case)
// fills the "Analyze" dialog, enables the result commands, locks the input
// and saves the project with its results.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "model/program_start.h"
#include "../kit/gui/kit_test_environment.h"
#include "app/app_test_support.h"
#include "app/app_state.h"
#include "app/event_routers.h"
#include "app/program_dialogs.h"
#include "app/kit_preferences.h"
#include "app/load_project.h"
#include "app/project_commands.h"
#include "input/loads/load_case_page.h"
#include "input/pile/section_list_page.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/choosers.h"
#include "kit/gui/windows.h"
#include "kit/base/cp1252.h"
#include "model/kvx_bytes.h"
#include "model/project_file.h"
#include "runs/run_observer.h"
#include "runs/ui/analyze_dialog.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using app_test::RecordingHooks;
using app_test::RunCommand;

constexpr int kRun = 40026, kRunToolbar = 40108, kSaveAs = 40045;

class RunAnalysisCommandTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    dir_ = app_test::MakeTestFolder("quelmar_runcmd_");
    app_test::OpenTestMainWindow(hooks_);
    ResetModelToProgramStart(*App().Store);
    LoadProject(kLoadNewProject, "");
  }
  void TearDown() override {
    SetProjectWindowHooks(nullptr);
    KitGuiTest::TearDown();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  RecordingHooks hooks_;
};

TEST_F(RunAnalysisCommandTest, ProjectWithoutFileIsRefused) {
  for (int command : {kRun, kRunToolbar}) {
    KitTest::AnswerMessageBox(1);
    EXPECT_TRUE(RunCommand(command));
    ASSERT_FALSE(KitTest::MessageBoxes().empty());
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Run Varnholt Analysis");
    EXPECT_FALSE(KitTest::DialogLoaded(kAnalyzeDialog));
    EXPECT_EQ(App().Store->ResultsAvailable, 0);
  }
}

TEST_F(RunAnalysisCommandTest, StandardRunShowsTheSummaryAndEnablesResults) {
  const std::string path = (dir_ / "run.kvx").string();
  KitTest::AnswerFile(path);
  RunCommand(kSaveAs);
  ASSERT_TRUE(fs::exists(path));
  ASSERT_EQ(App().Store->LoadCases.Count, 1);

  RunCommand(kRun);

  // One successful case: the heading, an empty line and the case's line;
  // the final line in blue (65536 x 255).
  EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField),
            " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.");
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeFinalLineField),
            "All analyses are successful. Open the output window to view the results.");
  EXPECT_EQ(KitTest::FieldColour(kAnalyzeDialog, kAnalyzeFinalLineField, 1), 16711680);
  EXPECT_EQ(KitTest::FieldState(kAnalyzeDialog, kAnalyzeOkButton), 1);
  EXPECT_EQ(KitTest::FieldState(kAnalyzeDialog, kAnalyzeProgressBar), 3);
  EXPECT_EQ(KitTest::Beeps(), 1);
  EXPECT_EQ(hooks_.resultsEnabled, 1);
  EXPECT_EQ(hooks_.editing, kInputEditingLockedWithResults);

  // Saved with its results.
  auto reread = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(reread->ResultsAvailable, 1);
  // With the chart levels of those results: a project reopened from the
  // file draws its result charts over them.
  EXPECT_GT(reread->AxisLevels(1)(1, 7), 0.0);
  EXPECT_GT(reread->AxisLevels(0)(3, 7), 0.0);

  // "View Log" names the run's log, which the run does not write, and
  // opens nothing; a log put there is opened.
  const std::string log = (dir_ / "run.DAT").string();
  WindowMessage viewLog;
  viewLog.win = kAnalyzeDialog;
  viewLog.value1 = kAnalyzeViewLogButton;
  KitTest::AnswerMessageBox(1);
  EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, viewLog));
  EXPECT_TRUE(KitTest::Opened().empty());
  EXPECT_NE(KitTest::MessageBoxes().back().text.find(log), std::string::npos);
  std::ofstream(log) << "log\n";
  EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, viewLog));
  ASSERT_EQ(KitTest::Opened().size(), 1u);
  EXPECT_EQ(KitTest::Opened()[0].target, log);

  // "OK" makes the axis levels from the results, hides the dialog and
  // opens the output window.
  App().Store->AxisLevels(1)(1, 7) = 0.0;
  App().Store->AxisLevels(0)(3, 7) = 0.0;
  WindowMessage ok;
  ok.win = kAnalyzeDialog;
  ok.value1 = kAnalyzeOkButton;
  EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, ok));
  EXPECT_FALSE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(hooks_.outputWindows, 1);
  EXPECT_GT(App().Store->AxisLevels(1)(1, 7), 0.0);  // deflection of load case 1, in m
  EXPECT_GT(App().Store->AxisLevels(0)(3, 7), 0.0);  // bending moment of every load case
}

// Escape and the close box of the "Analyze" dialog pressed while the run
// works do not close its summary when it ends: it waits for OK, which opens
// the output window.
TEST_F(RunAnalysisCommandTest, EscapeAndTheCloseBoxDuringTheRunLeaveTheSummary) {
  KitTest::AnswerFile((dir_ / "held.kvx").string());
  RunCommand(kSaveAs);
  WindowMessage closeBox;  // Escape and the close box both give button 2
  closeBox.win = kAnalyzeDialog;
  closeBox.value1 = 2;
  // Queued now, they are taken by the run's first poll.
  KitTest::Post(kEventButton, closeBox);
  KitTest::Post(kEventButton, closeBox);

  RunCommand(kRun);
  for (const KitTest::Event& e : KitTest::Drain())
    RouteDialogEvent(ProgramDialogs(), e.kind, e.msg);

  EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(KitTest::FieldText(kAnalyzeDialog, kAnalyzeMessageField),
            " Analysis Summary:\r\n\r\n Load Case 1: Analysis is successful.");
  EXPECT_EQ(hooks_.outputWindows, 0);
  ASSERT_TRUE(KitTest::Press(kAnalyzeDialog, kAnalyzeOkButton));
  for (const KitTest::Event& e : KitTest::Drain())
    RouteDialogEvent(ProgramDialogs(), e.kind, e.msg);
  EXPECT_FALSE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(hooks_.outputWindows, 1);
}

// "Run" of the pile and load pages is "Run Analysis": the same refusal
// without a file, the same run with one, and off once results lock the input.
TEST_F(RunAnalysisCommandTest, PanesRunButtonsRunTheAnalysis) {
  constexpr int kPilePage = 223, kLoadPage = 228, kRunButton = 1075;
  WDialogLoad(kPilePage);
  FillPileSectionListPage(*App().Store, false);
  for (int page : {kPilePage, kLoadPage}) {
    EXPECT_EQ(KitTest::FieldState(page, kRunButton), 1) << page;
    KitTest::AnswerMessageBox(1);
    WindowMessage press;
    press.win = page;
    press.value1 = kRunButton;
    EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, press));
    ASSERT_FALSE(KitTest::MessageBoxes().empty()) << page;
    EXPECT_EQ(KitTest::MessageBoxes().back().title, "Run Varnholt Analysis");
    EXPECT_EQ(App().Store->ResultsAvailable, 0);
  }

  KitTest::AnswerFile((dir_ / "pane.kvx").string());
  RunCommand(kSaveAs);
  WindowMessage press;
  press.win = kPilePage;
  press.value1 = kRunButton;
  EXPECT_TRUE(RouteDialogEvent(ProgramDialogs(), kEventButton, press));
  EXPECT_TRUE(KitTest::DialogShown(kAnalyzeDialog));
  EXPECT_EQ(App().Store->ResultsAvailable, 1);

  FillPileSectionListPage(*App().Store, true);
  DialogContext ctx = ProgramDialogContext();
  FillLoadCaseListPage(ctx, 1);
  for (int page : {kPilePage, kLoadPage}) EXPECT_EQ(KitTest::FieldState(page, kRunButton), 0);
}

// Opening a project fills the pile page before the load-case page: when
// the pile page is filled, the load page still lists the earlier project.
TEST_F(RunAnalysisCommandTest, OpeningFillsThePilePageBeforeTheLoadCases) {
  struct OrderHooks : RecordingHooks {
    std::size_t loadCasesListed = 0;
    void FillInputListPages() override { loadCasesListed = KitTest::MenuItems(228, 1578).size(); }
  } order;
  const std::string path = (dir_ / "two.kvx").string();
  ASSERT_TRUE(app_test::WriteTwoLayerProject(path));
  SetProjectWindowHooks(&order);
  LoadProject(kLoadProjectFile, path);
  EXPECT_EQ(order.loadCasesListed, 1u);
  EXPECT_EQ(KitTest::MenuItems(228, 1578).size(), 2u);
  SetProjectWindowHooks(&hooks_);
}

// Files of version 2.4 hold no axis levels: opening one makes them.
TEST_F(RunAnalysisCommandTest, AnOlderFileGetsItsAxisLevelsOnOpening) {
  const std::string path = (dir_ / "older.kvx").string();
  {
    const kvx::Bytes bytes = kvx::LaterFile(kvx::RichModel(), kvx::kV24);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data.data()),
              static_cast<std::streamsize>(bytes.data.size()));
  }
  App().Store->AxisLevels(0)(1, 7) = 0.0;
  App().Store->AxisLevels(1)(3, 7) = 0.0;
  ASSERT_TRUE(LoadProject(kLoadProjectFile, path));
  ASSERT_EQ(App().Store->ResultsAvailable, 1);
  EXPECT_NE(App().Store->AxisLevels(0)(1, 7), 0.0);
  EXPECT_NE(App().Store->AxisLevels(1)(3, 7), 0.0);
}

// A project at a path of 300 characters is saved, run (which saves it with
// its results and writes the interim input beside it) and saved again at
// exactly that path; nothing is written at the path cut to 256 characters.
TEST_F(RunAnalysisCommandTest, AProjectAtALongPathIsSavedRunAndSavedAgainWhole) {
  const std::string head = dir_.string() + "/";
  const std::string name = "project.kvx";
  const std::size_t filler = 300 - head.size() - name.size() - 2;  // two separators
  const fs::path folder =
      dir_ / std::string(filler / 2, 'a') / std::string(filler - filler / 2, 'b');
  fs::create_directories(folder);
  const fs::path path = folder / name;
  ASSERT_EQ(path.string().size(), 300u);
  const fs::path cut = path.string().substr(0, 256);

  KitTest::AnswerFile(path.string());
  RunCommand(kSaveAs);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(KitTest::Title(kMainWindow), "Quelmar  -  " + path.string());

  RunCommand(kRun);
  EXPECT_TRUE(fs::exists(folder / "project.INP"));
  auto reread = std::make_unique<ModelStore>();
  ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(reread->ResultsAvailable, 1);

  constexpr int kSave = 40040;
  App().Store->TitleBlock.Title = "saved again";
  RunCommand(kSave);
  ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
  EXPECT_EQ(reread->TitleBlock.Title.Trimmed(), "saved again");
  EXPECT_EQ(ProjectFilePath(), path);
  EXPECT_FALSE(fs::exists(cut));
}

// Names outside the Windows code page (Danish letters and an en dash, which
// it has; Japanese, which it has not) are opened, saved, run and reopened
// under their own names, and the recent list and its file keep them whole.
TEST_F(RunAnalysisCommandTest, ProjectsNamedOutsideTheWindowsCodePageKeepTheirNames) {
  constexpr int kOpen = 40039, kRecent1 = 40010;
  for (const char* name :
       {"\xC3\x98rsund\xE2\x80\x93p\xC3\xA6l.kvx", "\xE8\xA9\xA6\xE9\xA8\x93.kvx"}) {
    SCOPED_TRACE(name);
    const std::u8string u8name(name, name + std::char_traits<char>::length(name));
    const fs::path path = dir_ / fs::path(u8name);
    const std::u8string u8path = path.u8string();
    const std::string utf8(u8path.begin(), u8path.end());
    LoadProject(kLoadNewProject, "");
    App().Store->TitleBlock.Title = "named";
    KitTest::AnswerFile(Utf8ToKitText(utf8));
    RunCommand(kSaveAs);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(ProjectFilePath(), path);
    EXPECT_EQ(KitTextToUtf8(KitTest::Title(kMainWindow)), "Quelmar  -  " + utf8);

    RunCommand(kRun);
    auto reread = std::make_unique<ModelStore>();
    ASSERT_EQ(ReadProjectFile(path, *reread).Status, ProjectReadStatus::kDone);
    EXPECT_EQ(reread->ResultsAvailable, 1);
    EXPECT_EQ(reread->TitleBlock.Title.Trimmed(), "named");

    LoadProject(kLoadNewProject, "");
    KitTest::AnswerFile(Utf8ToKitText(utf8));
    RunCommand(kOpen);
    EXPECT_EQ(ProjectFilePath(), path);
    EXPECT_EQ(App().Store->ResultsAvailable, 1);
    EXPECT_EQ(KitTextToUtf8(KitTest::StatusText(kMainWindow, 3)), utf8);
    EXPECT_EQ(KitTextToUtf8(KitTest::MenuText(kMainWindow, kRecent1)), "&1 " + utf8);
  }
  // The recent list's file holds both names whole, and a fresh read of it
  // gives them back.
  std::ifstream in(dir_ / "appdata" / "Quelmar" / "RecentFiles.cfg", std::ios::binary);
  std::string line1, line2;
  std::getline(in, line1);
  std::getline(in, line2);
  EXPECT_NE(KitTextToUtf8(line1).find("\xE8\xA9\xA6\xE9\xA8\x93.kvx"), std::string::npos);
  EXPECT_NE(KitTextToUtf8(line2).find("\xC3\x98rsund\xE2\x80\x93p\xC3\xA6l.kvx"),
            std::string::npos);
  ProgramRecentProjects() = RecentProjects{};
  UpdateRecentFilesMenu();
  EXPECT_TRUE(fs::exists(PathFromKitText(ProgramRecentProjects().RecentFileList(2).View())));
}

// Results that never reached the disk are not dropped without a question:
// when the save at the end of a run fails, Exit (and so New, Open and the
// close box, which ask the same) asks first.
TEST_F(RunAnalysisCommandTest, ResultsThatCouldNotBeSavedAreAskedAbout) {
  constexpr int kExit = 40001;
  const fs::path path = dir_ / "results.kvx";
  KitTest::AnswerFile(path.string());
  RunCommand(kSaveAs);
  RunCommand(kRun);
  ASSERT_FALSE(App().ModelChanged);  // saved with its results
  ASSERT_EQ(KitTest::MessageBoxes().size(), 0u);

  // Files may now grow to 1000 bytes only, as on a full disk: the interim
  // input and the save at the end of the run fail, each with its box.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  KitTest::AnswerMessageBox(1);
  KitTest::AnswerMessageBox(1);
  RunCommand(kRun);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_EQ(KitTest::MessageBoxes().size(), 2u);
  EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
  EXPECT_GT(fs::file_size(path), 1000u);  // the saved project is still the one before the run

  KitTest::AnswerMessageBox(0);  // Cancel: the program stays
  RunCommand(kExit);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Saving File Confirm");
  EXPECT_EQ(hooks_.ends, 0);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A model the run refuses (here a pile-head condition no run knows, as a
// file may bring one) is neither run nor saved: the refusal comes first, the
// file keeps every byte, results included, and so does the model.
TEST_F(RunAnalysisCommandTest, ARefusedRunLeavesTheFileByteForByte) {
  const fs::path path = dir_ / "refused.kvx";
  KitTest::AnswerFile(path.string());
  RunCommand(kSaveAs);
  RunCommand(kRun);
  ASSERT_EQ(App().Store->ResultsAvailable, 1);
  const std::string before = FileBytes(path);
  ASSERT_GT(before.size(), 1000u);

  App().Store->LoadCases(1).Condition = 9;
  const std::size_t boxes = KitTest::MessageBoxes().size();
  KitTest::AnswerMessageBox(1);
  RunCommand(kRun);
  ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitTest::MessageBoxes().back().title, "Run Analysis");
  EXPECT_EQ(KitTest::MessageBoxes().back().icon, kMessageStop);
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(App().Store->ResultsAvailable, 1);
}

}  // namespace
}  // namespace quelmar
