// The input summaries driven offscreen as the user reaches them: the
// Structures, Soils and Loads menu commands show their grids; Save to CSV
// File writes the grid and opens it; Print prints landscape pages; the close
// box hides the summary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ui/command_ids.h"
#include "app/main_program.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/hardcopy.h"
#include "kit/gui/choosers.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "kit/gui/windows.h"
#include "model/model_defaults.h"
#include "model/project_file.h"
#include "reports/summaries/core/input_summaries.h"
#include "reports/summaries/summary_dialogs.h"

namespace quelmar {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A missing file gives an empty string, so where that could hide a
// failure the caller checks that the file exists first.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path kGolden = fs::path(QUELMAR_SOURCE_DIR) / "tests/reports/summaries/data";

// Runs the whole program offscreen on a project file. Each test calls Start itself, since the unit
// system differs between tests, then sends menu commands and button presses and dispatches the
// events they raise. Effects are read back from the kit's records of dialogs, message boxes,
// choosers and opened files.
class SummaryDialogsTest : public KitGuiTest {
 protected:
  // A small model: two sections (elastic and plastic), two layers, two load
  // cases, in the unit system given.
  void Start(int unitSystem) {
    folder_ = fs::path(::testing::TempDir()) /
              ("summaries_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "appdata");
    // Set before StartProgram so that the program finds the test's own application data folder.
    // The 1 replaces a value already in the environment.
    setenv("KIT_APPDATA", (folder_ / "appdata").c_str(), 1);
    KitTest::SetScreenSize(1920, 1080);
    auto store = std::make_unique<ModelStore>();
    ResetModelToDefaults(*store);
    store->Options.UnitSystem = unitSystem;
    store->Sections.Count = 2;
    // Section 2 starts as a copy, so it differs from section 1 in the stiffness option and the
    // plastic moment alone. The layers and load cases below are built the same way.
    store->Sections(2) = store->Sections(1);
    store->Sections(2).BendingStiffnessOption = 2;
    store->Sections(2).PlasticMoment = 2500.0;
    store->Layers.Count = 2;
    store->Layers(1).Thickness = 10.0;
    store->Layers(2) = store->Layers(1);
    store->Layers(2).Thickness = 20.0;
    store->Layers(2).MaterialSet = 3;
    store->LoadCases.Count = 2;
    store->LoadCases(2) = store->LoadCases(1);
    store->LoadCases(2).Condition = 4;
    store->LoadCases(2).ShearOrDeflection = 0.01;
    const std::string path = (folder_ / "summary.kvx").string();
    // The model reaches the program through this file and not through the store, which is gone
    // when Start returns. A failed assertion leaves only Start; the test that called it goes on.
    ASSERT_EQ(WriteProjectFile(path, *store), ProjectWriteStatus::kDone);
    StartProgram(path);
  }
  void TearDown() override {
    KitGuiTest::TearDown();
    fs::remove_all(folder_);
  }
  // Handling an event can post further events, so the queue is drained again until it is empty.
  // The limit of four rounds keeps handlers that go on posting from looping for ever; what the
  // fourth round posts waits for the next call.
  static void Dispatch() {
    for (int round = 0; round < 4; ++round) {
      const std::vector<KitTest::Event> events = KitTest::Drain();
      if (events.empty()) return;
      for (const KitTest::Event& e : events) DispatchEvent(e.kind, e.msg);
    }
  }
  static void Menu(int command) {
    // Choosing the command only queues its event; the summary appears when Dispatch hands that
    // event to the program.
    ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, command));
    Dispatch();
  }
  fs::path folder_;
};

TEST_F(SummaryDialogsTest, EachMenuCommandShowsItsSummary) {
  Start(kUnitsSI);
  struct Route {
    int command;
    int dialog;
    int grid;
    const char* title;
    const char* heading1;  // of column 1
    const char* heading2;  // of the first item column
    const char* label1;    // cell (1, 1)
    int columns;
  };
  // Each grid has three columns: the labels and one for each of the two sections, layers or load
  // cases that Start sets up. Column 0, headed "No", is not in that count.
  const Route routes[] = {
      {kCmdPileInputSummary, kSummaryGridDialog, kSummaryGrid, "Pile Input Summary",
       "Pile Parameters", "Pile Segment No 1", "Pile Type", 3},
      {kCmdSoilLayerSummary, kSummaryGridDialog, kSummaryGrid, "Soil Layer Input Summary",
       "Layer Parameters", "Layer No 1", "Layer Type Parameter", 3},
      {kCmdPileHeadLoadSummary, kLoadSummaryDialog, kLoadSummaryGrid, "Pile Head Load Summary",
       "Load Case", "1", "Axial Load (kN)", 3},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.title);
    Menu(r.command);
    ASSERT_TRUE(KitTest::DialogShown(r.dialog));
    EXPECT_EQ(KitTest::DialogTitle(r.dialog), r.title);
    EXPECT_FALSE(KitTest::WindowEnabled(kMainWindow));  // semi-modeless
    EXPECT_EQ(KitTest::GridColumnCount(r.dialog, r.grid), r.columns);
    EXPECT_EQ(KitTest::ColumnHeading(r.dialog, r.grid, 0), "No");
    EXPECT_EQ(KitTest::ColumnHeading(r.dialog, r.grid, 1), r.heading1);
    EXPECT_EQ(KitTest::ColumnHeading(r.dialog, r.grid, 2), r.heading2);
    EXPECT_EQ(KitTest::CellText(r.dialog, r.grid, 1, 1), r.label1);
    if (r.dialog == kLoadSummaryDialog) {
      // Item columns start at column 2, so item n stands in column n + 1 and takes palette entry
      // n.
      EXPECT_EQ(KitTest::CellColour(r.dialog, r.grid, 2, 1, 2), SummaryColumnPalette(1));
    }
    ASSERT_TRUE(KitTest::CloseBox(r.dialog));
    // The close box only posts an event. The dialog is hidden, and the main window enabled again,
    // when that event is dispatched.
    Dispatch();
    EXPECT_FALSE(KitTest::DialogShown(r.dialog));
    EXPECT_TRUE(KitTest::WindowEnabled(kMainWindow));
  }
  // The pile summary's cells as computed for the model.
  Menu(kCmdPileInputSummary);
  EXPECT_EQ(KitTest::CellText(kSummaryGridDialog, kSummaryGrid, 3, 19), "Plastic Moment");
  // Column 3 is the second section, the plastic one, and shows the 2500 that Start gave it, with
  // three decimals.
  EXPECT_EQ(KitTest::CellText(kSummaryGridDialog, kSummaryGrid, 3, 21), "2500.000");
  EXPECT_EQ(KitTest::CellColour(kSummaryGridDialog, kSummaryGrid, 3, 1, 2),
            SummaryColumnPalette(2));
}

// The output window's Project menu and toolbar reach the same summaries.
TEST_F(SummaryDialogsTest, OutputWindowCommandsShowTheSummaries) {
  Start(kUnitsSI);
  const struct {
    int command, dialog;
    const char* title;
  } routes[] = {
      {kCmdPileInformation, kSummaryGridDialog, "Pile Input Summary"},
      {kCmdPileInformationTool, kSummaryGridDialog, "Pile Input Summary"},
      {kCmdSoilLayerInformation, kSummaryGridDialog, "Soil Layer Input Summary"},
      {kCmdSoilLayerInformationTool, kSummaryGridDialog, "Soil Layer Input Summary"},
      {kCmdPileHeadLoadInformation, kLoadSummaryDialog, "Pile Head Load Summary"},
      {kCmdPileHeadLoadInformationTool, kLoadSummaryDialog, "Pile Head Load Summary"},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.command);
    // The menu event is posted by hand with the command in value1, so the route is tested without
    // opening the output window.
    WindowMessage m;
    m.value1 = r.command;
    KitTest::Post(kEventMenu, m);
    Dispatch();
    ASSERT_TRUE(KitTest::DialogShown(r.dialog));
    EXPECT_EQ(KitTest::DialogTitle(r.dialog), r.title);
    ASSERT_TRUE(KitTest::CloseBox(r.dialog));
    Dispatch();
  }
}

// Print to a file that cannot be written: a stop box names the file and
// the system's reason, for each of the three summaries.
TEST_F(SummaryDialogsTest, PrintToAFileThatCannotBeWrittenSaysWhy) {
  Start(kUnitsSI);
  const struct {
    int command, dialog, button;
  } routes[] = {
      {kCmdPileInputSummary, kSummaryGridDialog, kSummaryPrintButton},
      {kCmdSoilLayerSummary, kSummaryGridDialog, kSummaryPrintButton},
      {kCmdPileHeadLoadSummary, kLoadSummaryDialog, kLoadSummaryPrintButton},
  };
  const fs::path pdf = folder_ / "no such folder" / "summary.pdf";
  for (const auto& r : routes) {
    SCOPED_TRACE(r.command);
    Menu(r.command);
    // Message box records add up over the three summaries, so the test compares with the count
    // taken before the print.
    const std::size_t boxes = KitTest::MessageBoxes().size();
    // Both answers are queued before the button is pressed, first for the print options and then
    // for the stop box that reports the failure.
    KitTest::AnswerPrintOptions(kDriverPrinter, pdf.string());
    KitTest::AnswerMessageBox(1);
    ASSERT_TRUE(KitTest::Press(r.dialog, r.button));
    Dispatch();
    ASSERT_EQ(KitTest::MessageBoxes().size(), boxes + 1);
    const KitTest::MessageBoxRecord& box = KitTest::MessageBoxes().back();
    EXPECT_EQ(box.icon, kMessageStop);
    EXPECT_EQ(box.text, "The table could not be printed to the file:\r\n" + pdf.string() +
                            "\r\n \r\nNo such file or directory.");
    // A failed print must not create the missing folder either.
    EXPECT_FALSE(fs::exists(pdf.parent_path()));
    ASSERT_TRUE(KitTest::CloseBox(r.dialog));
    Dispatch();
  }
}

// Each summary's grid takes the room its window is given: maximised on a
// 1366 x 768 screen, the example project's summaries grow with the window
// and show every column whole without scrolling sideways.
TEST_F(SummaryDialogsTest, MaximisedSummariesGrowAndShowEveryCell) {
  Start(kUnitsSI);
  const fs::path project = folder_ / "example.kvx";
  // The program opens a copy, so nothing it writes beside the project lands in the source tree.
  fs::copy_file(fs::path(QUELMAR_SOURCE_DIR) / "examples/example.kvx", project);
  // Start has already run the program on the small model at 1920 x 1080. The kit is reset and the
  // smaller screen set before the program starts again with the example.
  KitTest::Reset();
  KitTest::SetScreenSize(1366, 768);
  StartProgram(project.string());
  const struct {
    int command, dialog, grid;
  } routes[] = {
      {kCmdPileInputSummary, kSummaryGridDialog, kSummaryGrid},
      {kCmdSoilLayerSummary, kSummaryGridDialog, kSummaryGrid},
      {kCmdPileHeadLoadSummary, kLoadSummaryDialog, kLoadSummaryGrid},
  };
  for (const auto& r : routes) {
    SCOPED_TRACE(r.command);
    Menu(r.command);
    ASSERT_TRUE(KitTest::DialogShown(r.dialog));
    // From a size below the screen's (the dialog keeps its size when shown
    // again) to the screen's.
    ASSERT_TRUE(KitTest::ResizeDialog(r.dialog, 800, 500));
    // WDialogFieldPos and WInfoDialog act on the selected dialog and take no dialog argument, so
    // it is selected before measuring, and again after the resize.
    WDialogSelect(r.dialog);
    int x = 0, y = 0, w0 = 0, h0 = 0, w = 0, h = 0;
    WDialogFieldPos(r.grid, x, y, w0, h0);
    const int dialogW = WInfoDialog(8), dialogH = WInfoDialog(9);
    ASSERT_TRUE(KitTest::ResizeDialog(r.dialog, 1366, 740));
    // The grid takes all the width and height the window gained.
    WDialogSelect(r.dialog);
    WDialogFieldPos(r.grid, x, y, w, h);
    // The gain is compared with the dialog's own gain, so the width of the frame does not enter
    // into it. In height the grid may fall short by one unit.
    EXPECT_EQ(w - w0, WInfoDialog(8) - dialogW);
    EXPECT_GT(h, h0);
    EXPECT_GE(h - h0, WInfoDialog(9) - dialogH - 1);
    // The window goes from 800 to 1366 wide, a gain of 566, so a grid that kept its size or grew
    // by only part of the gain fails here.
    EXPECT_GT(w - w0, 500);  // 1366 - 800 less the frame
    // A range of 0 means that there is nothing to scroll to sideways, so all columns fit.
    EXPECT_EQ(KitTest::GridScrollRange(r.dialog, r.grid, true), 0);
    ASSERT_TRUE(KitTest::CloseBox(r.dialog));
    Dispatch();
  }
}

// The CSV saves of each summary against golden files.
void SummaryDialogsTest_SaveAll(const fs::path& folder, int system) {
  struct Save {
    int command, dialog, button;
    const char* name;
  };
  const Save saves[] = {
      {kCmdPileInputSummary, kSummaryGridDialog, kSummarySaveCsvButton, "pile"},
      {kCmdSoilLayerSummary, kSummaryGridDialog, kSummarySaveCsvButton, "soil"},
      {kCmdPileHeadLoadSummary, kLoadSummaryDialog, kLoadSummarySaveCsvButton, "load"},
  };
  for (const Save& s : saves) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(KitTest::ChooseMenu(kMainWindow, s.command));
    // Unlike Dispatch this makes a single pass: events posted while these are handled stay queued
    // for the next drain.
    for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
    const std::string stem = std::string(s.name) + (system == 1 ? "_si" : "_english") + ".csv";
    const fs::path file = folder / stem;
    // The file chooser's answer has to be waiting before the button is pressed, since the chooser
    // is answered while the press is handled.
    KitTest::AnswerFile(file.string());
    ASSERT_TRUE(KitTest::Press(s.dialog, s.button));
    for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
    // Checked before the comparison because ReadAll gives an empty string for a missing file.
    ASSERT_TRUE(fs::exists(file));
    // With the variable set, the new file replaces the golden one before the comparison, which
    // then passes; such a run only renews the golden files.
    if (std::getenv("QUELMAR_WRITE_GOLDEN") != nullptr)
      fs::copy_file(file, kGolden / stem, fs::copy_options::overwrite_existing);
    EXPECT_EQ(ReadAll(file), ReadAll(kGolden / stem));
    ASSERT_FALSE(KitTest::Opened().empty());
    // The saved file is then opened as a document; the kit records the request.
    EXPECT_EQ(KitTest::Opened().back().how, "document");
    EXPECT_EQ(KitTest::Opened().back().target, file.string());
    ASSERT_TRUE(KitTest::CloseBox(s.dialog));
    for (const KitTest::Event& e : KitTest::Drain()) DispatchEvent(e.kind, e.msg);
  }
}

TEST_F(SummaryDialogsTest, SaveToCsvInSiUnits) {
  Start(kUnitsSI);
  SummaryDialogsTest_SaveAll(folder_, 1);
}

TEST_F(SummaryDialogsTest, SaveToCsvInEnglishUnits) {
  Start(2);
  SummaryDialogsTest_SaveAll(folder_, 2);
}

TEST_F(SummaryDialogsTest, SecondSaveOffersTheLastNameAndCancelWritesNothing) {
  Start(kUnitsSI);
  Menu(kCmdPileInputSummary);
  const fs::path first = folder_ / "first.csv";
  KitTest::AnswerFile(first.string());
  ASSERT_TRUE(KitTest::Press(kSummaryGridDialog, kSummarySaveCsvButton));
  Dispatch();
  // Taken after the first save, which opened its file. Neither the cancelled save nor the failed
  // one below may raise this count.
  const std::size_t opened = KitTest::Opened().size();
  KitTest::CancelFile();
  ASSERT_TRUE(KitTest::Press(kSummaryGridDialog, kSummarySaveCsvButton));
  Dispatch();
  ASSERT_EQ(KitTest::FileChoosers().size(), 2u);
  EXPECT_EQ(KitTest::FileChoosers()[0].filter, "CSV file|*.CSV|");
  EXPECT_EQ(KitTest::FileChoosers()[0].title, "Save file");
  // Only the leading part is compared, as long as the first path, so anything after the path in
  // the offered name is ignored.
  EXPECT_EQ(KitTest::FileChoosers()[1].name.substr(0, first.string().size()), first.string());
  EXPECT_EQ(KitTest::Opened().size(), opened);
  EXPECT_TRUE(KitTest::DialogShown(kSummaryGridDialog));

  // A file that cannot be written is reported and not opened.
  const fs::path bad = folder_ / "no such folder" / "x.csv";
  // The folder does not exist, so the save fails after a name was chosen, unlike the cancel above.
  // It must give a message that names the file.
  KitTest::AnswerFile(bad.string());
  KitTest::AnswerMessageBox(1);
  ASSERT_TRUE(KitTest::Press(kSummaryGridDialog, kSummarySaveCsvButton));
  Dispatch();
  ASSERT_FALSE(KitTest::MessageBoxes().empty());
  EXPECT_NE(KitTest::MessageBoxes().back().text.find(bad.string()), std::string::npos);
  EXPECT_EQ(KitTest::Opened().size(), opened);
}

TEST_F(SummaryDialogsTest, PrintGivesLandscapePagesUnderTheTitle) {
  Start(kUnitsSI);
  struct Print {
    int command, dialog, button;
    const char* title;
  };
  const Print prints[] = {
      {kCmdPileInputSummary, kSummaryGridDialog, kSummaryPrintButton,
       "Tabulated results for pile input parameters"},
      {kCmdSoilLayerSummary, kSummaryGridDialog, kSummaryPrintButton,
       "Tabulated results for soil input parameters"},
      {kCmdPileHeadLoadSummary, kLoadSummaryDialog, kLoadSummaryPrintButton,
       "Tabulated results for load input parameters"},
  };
  for (const Print& p : prints) {
    SCOPED_TRACE(p.title);
    Menu(p.command);
    const fs::path svg = folder_ / "print.svg";
    fs::remove(svg);  // the last summary's print: no question to replace it
    KitTest::AnswerPrintOptions(kDriverSvg, svg.string());
    ASSERT_TRUE(KitTest::Press(p.dialog, p.button));
    Dispatch();
    // The record of the latest print, read after Dispatch because the button's event does the
    // printing.
    const HardcopyRecord& doc = LastHardcopy();
    EXPECT_EQ(doc.title, p.title);
    // Landscape shows as a page wider than it is high.
    EXPECT_GT(doc.page.widthPt, doc.page.heightPt);
    EXPECT_FALSE(doc.pages.empty());
    ASSERT_TRUE(KitTest::CloseBox(p.dialog));
    Dispatch();
  }
}

}  // namespace
}  // namespace quelmar
