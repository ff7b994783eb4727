// The output window opened offscreen on a six-load-case project: title,
// status texts, tree, list, grid, the refusal of a second opening, the
// clicked chart and its quantity, Exit.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/cp1252.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/windows.h"
#include "results/plots/plots_test_support.h"
#include "results/plots/text_ink.h"
#include "results/windows/results_window_test.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/output_window.h"
#include "results/windows/plot_selection_dialog.h"

namespace quelmar::testing {
namespace {

class OutputWindowTest : public ResultsWindowTest {
 protected:
  void SetUp() override {
    projectPath = "C:\\jobs\\pier.kvx";
    ResultsWindowTest::SetUp();
    for (int k = 1; k <= 6; ++k) store->PlotSelection.Selected(k) = 1;
    store->TitleBlock.JobNumber = "J-7";
    store->TitleBlock.DesignEngineer = "Sturt";
    store->Special.RunPushover = 1;
    OutputWindow(settings).ProgramVersion = "2.6.3";
  }
  void Open() {
    DialogContext ctx = Context();
    ViewAnalysisResultsCommand(ctx, 0);
  }
  int Handle() { return OutputWindow(settings).Handle; }
  // A right click at `fraction` of the plot's width; returns the chart taken.
  int RightClickAt(double fraction) {
    WDialogSelect(kResultPlotPane);
    int x = 0, y = 0, w = 0, h = 0;
    WDialogFieldPos(kResultPlotPicture, x, y, w, h);
    WindowMessage msg;
    msg.win = kResultPlotPane;
    msg.value1 = 3;
    msg.value4 = kResultPlotPicture;
    msg.px = static_cast<int>(fraction * w);
    msg.py = h / 2;
    KitTest::AnswerFloatingMenu(0);
    DialogContext ctx = Context(kEventMouseRelease);
    EXPECT_TRUE(ResultPlotPaneModule().Mouse(ctx, msg).Handled);
    return ResultChart(settings).ClickedChart();
  }
};

TEST_F(OutputWindowTest, OpensWithTitleStatusTreeListAndGrid) {
  Open();
  ASSERT_EQ(OutputWindow(settings).Open, 1);
  const int w = Handle();
  EXPECT_EQ(KitTest::Title(w), "Quelmar Output  -  [C:\\jobs\\pier.kvx]");
  // Saved under another name, the window names the new file.
  RetitleOutputWindow(settings, "C:\\jobs\\pier-b.kvx");
  EXPECT_EQ(KitTest::Title(w), "Quelmar Output  -  [C:\\jobs\\pier-b.kvx]");
  EXPECT_EQ(KitTest::StatusText(w, 1), "Job Number: J-7");
  EXPECT_EQ(KitTest::StatusText(w, 2), "Designed by: Sturt");
  EXPECT_EQ(KitTest::StatusText(w, 3), "Project Name: Bridge pier");
  EXPECT_EQ(KitTest::MenuText(w, 40071), "");  // removed from this window's menu
  EXPECT_EQ(KitTest::MenuState(w, 40155, 1), 1);
  EXPECT_EQ(KitTest::MenuState(w, 40154, 1), 0);
  EXPECT_EQ(KitTest::MenuState(w, 40014, 1), 0);

  const auto tree = KitTest::TreeItems(kResultTreePane, kResultTree);
  ASSERT_EQ(tree.size(), 12u);
  EXPECT_EQ(tree[0].id, 10001);
  EXPECT_EQ(tree[0].text, "Pile Results");
  EXPECT_EQ(tree[3].id, 10004);
  EXPECT_EQ(tree[3].parent, 10001);
  EXPECT_EQ(tree[3].text, "3. Bending Moment, BM");
  EXPECT_TRUE(KitTest::TreeItemExpanded(kResultTreePane, kResultTree, 10001));

  const auto lines = KitTest::MenuItems(kResultLoadCaseListPane, kResultLoadCaseList);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "1     Load Case 1");

  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 5), "BM (kN.m)");
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 0), "Load Case 1");
  // The first plot shows every load case.
  EXPECT_EQ(CountTexts(PictureList(kResultPlotPane, kResultPlotPicture), "Load Case 6"), 1);
  EXPECT_TRUE(KitTest::StrayWindows().empty());
}

// The project's name in the status bar's last part: whole where it fits,
// else cut with "…" at the part's edge (the whole name kept as its text).
TEST_F(OutputWindowTest, ALongProjectNameEndsWithAMarkInTheStatusBar) {
  const std::string ellipsis = Utf8ToKitText("\xE2\x80\xA6");
  const std::string title(
      "Harbour extension stage 2, berth 7 north: 1.2 m steel tube piles in soft clay over dense "
      "sand, the storm case.");
  ASSERT_EQ(title.size(), 110u);
  const struct {
    std::string title;
    bool cut;
  } cases[] = {{"Bridge pier", false}, {title, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    store->TitleBlock.Title = c.title;
    Open();
    ASSERT_EQ(OutputWindow(settings).Open, 1);
    const std::string whole = "Project Name: " + c.title;
    EXPECT_EQ(KitTest::StatusText(Handle(), 3), whole);
    const std::string shown = KitTest::ShownStatusText(Handle(), 3);
    if (c.cut) {
      ASSERT_TRUE(shown.ends_with(ellipsis)) << shown;
      const std::string start = shown.substr(0, shown.size() - ellipsis.size());
      EXPECT_GE(start.size(), std::string("Project Name: ").size()) << shown;
      EXPECT_TRUE(whole.starts_with(start)) << shown;
    } else {
      EXPECT_EQ(shown, whole);
    }
    DialogContext ctx = Context();
    CloseOutputWindow(ctx);
  }
}

// The plot's title and its foot (the project's path) end before the
// picture's right margin, measured as the picture draws them: a longer
// title is cut with "…" at its end, a longer path with "…" at its start so
// that the file's name stays; short ones stay whole. On two screens (two
// window sizes).
TEST_F(OutputWindowTest, ALongTitleAndPathEndWithAMarkInsideThePlot) {
  const std::string ellipsis = Utf8ToKitText("\xE2\x80\xA6");
  const std::string longTitle(
      "Harbour extension stage 2, berth 7 north: 1.2 m steel tube piles in soft clay over dense "
      "sand, the storm case.");
  ASSERT_EQ(longTitle.size(), 110u);
  std::string folder =
      "/home/engineer/Projects/Harbour extension stage 2/Berth 7 north/Geotechnical design/"
      "Lateral pile analyses/Storm and berthing cases";
  folder += "/" + std::string(163 - folder.size(), 'x');
  ASSERT_EQ(folder.size(), 164u);
  const struct {
    std::string title, path;
    int screenW, screenH;
    bool cut;
  } cases[] = {{"Bridge pier", "/home/engineer/pier.kvx", 1920, 1080, false},
               {longTitle, folder + "/pier.kvx", 1920, 1080, true},
               {longTitle, folder + "/pier.kvx", 1280, 1024, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.title << " at " << c.screenW << " x " << c.screenH);
    KitTest::SetScreenSize(c.screenW, c.screenH);
    store->TitleBlock.Title = c.title;
    projectPath = c.path;
    Open();
    ASSERT_EQ(OutputWindow(settings).Open, 1);
    WDialogSelect(kResultPlotPane);
    int x = 0, y = 0, w = 0, h = 0;
    WDialogFieldPos(kResultPlotPicture, x, y, w, h);
    ASSERT_GT(w, 100);
    const DisplayList& list = PictureList(kResultPlotPane, kResultPlotPicture);
    const std::string wholeTitle = "Quelmar Analysis Results for " + c.title;
    const GrPrimitive* title = nullptr;
    const GrPrimitive* foot = nullptr;
    for (const GrPrimitive& p : list.items) {
      if (p.kind != GrKind::kText) continue;
      if (p.text.starts_with("Quelmar Analysis Results for ")) title = &p;
      if (p.text.ends_with("/pier.kvx")) foot = &p;
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(foot, nullptr);
    if (c.cut) {
      ASSERT_TRUE(title->text.ends_with(ellipsis)) << title->text;
      EXPECT_TRUE(
          wholeTitle.starts_with(title->text.substr(0, title->text.size() - ellipsis.size())));
      ASSERT_TRUE(foot->text.starts_with(ellipsis)) << foot->text;
      EXPECT_TRUE(c.path.ends_with(foot->text.substr(ellipsis.size()))) << foot->text;
      EXPECT_GT(foot->text.size(), std::string("/pier.kvx").size() + ellipsis.size()) << foot->text;
    } else {
      EXPECT_EQ(title->text, wholeTitle);
      EXPECT_EQ(foot->text, c.path);
    }
    // Inside the picture, short of its right edge.
    for (const GrPrimitive* t : {title, foot}) {
      const InkBox ink = InkOf(*t, w, h, w);
      ASSERT_FALSE(ink.Empty()) << t->text;
      EXPECT_GE(ink.x1, 0) << t->text;
      EXPECT_LT(ink.x2, w) << t->text;
    }
    DialogContext ctx = Context();
    CloseOutputWindow(ctx);
  }
}

// A window made smaller writes its texts at a larger scale (13 for a pane
// shrunk from full screen to 1000 x 620): the legend column's headings
// then end with "…" at the picture's edge, and no text runs off it.
TEST_F(OutputWindowTest, AShrunkWindowsLegendHeadingsEndWithAMarkInsideThePlot) {
  const std::string ellipsis = Utf8ToKitText("\xE2\x80\xA6");
  KitTest::SetScreenSize(1280, 1024);
  Open();
  ASSERT_EQ(OutputWindow(settings).Open, 1);
  ResultChart(settings).ResultPlotTextScale = 13;
  DialogContext ctx = Context();
  RedrawResultsPlot(ctx);
  WDialogSelect(kResultPlotPane);
  int x = 0, y = 0, w = 0, h = 0;
  WDialogFieldPos(kResultPlotPicture, x, y, w, h);
  ASSERT_GT(w, 100);
  const std::string heading = "Load Case for Tabulated Results";
  int cut = 0;
  for (const GrPrimitive& p : PictureList(kResultPlotPane, kResultPlotPicture).items) {
    if (p.kind != GrKind::kText) continue;
    const InkBox ink = InkOf(p, w, h, w);
    EXPECT_GE(ink.x1, 0) << p.text;
    EXPECT_LT(ink.x2, w) << p.text;
    if (p.text.ends_with(ellipsis) && p.text.starts_with("Load Case for ")) {
      ++cut;
      EXPECT_TRUE(heading.starts_with(p.text.substr(0, p.text.size() - ellipsis.size())));
    }
  }
  EXPECT_EQ(cut, 1);
  CloseOutputWindow(ctx);
}

// The whole window, menus, toolbars and status bar included, is sized as
// the main window is, so it fits the screen it is made for: 1366 x 768 on a
// screen 1366 pixels wide or wider, else 80 % of the screen each way.
TEST_F(OutputWindowTest, WindowFitsTheScreenAsTheMainWindowDoes) {
  // A 1366 x 768 screen cannot hold 1366 x 768 and the frame: the window
  // gives way so that its whole frame fits (0: smaller than the design's).
  const struct {
    int screenW, screenH, w, h;
  } cases[] = {{1366, 768, 0, 0}, {1920, 1080, 1366, 768}, {1280, 1024, 1024, 819}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screenW << " x " << c.screenH);
    KitTest::SetScreenSize(c.screenW, c.screenH);
    Open();
    ASSERT_EQ(OutputWindow(settings).Open, 1);
    const std::array<int, 4> frame = KitTest::WindowFrame(Handle());
    EXPECT_TRUE(frame[0] >= 0 && frame[1] >= 0 && frame[0] + frame[2] <= c.screenW &&
                frame[1] + frame[3] <= c.screenH);
    if (c.w == 0) {
      EXPECT_LT(KitTest::WindowHeight(Handle()), 768);
    } else {
      EXPECT_EQ(KitTest::WindowWidth(Handle()), c.w);
      EXPECT_EQ(KitTest::WindowHeight(Handle()), c.h);
    }
    DialogContext ctx = Context();
    CloseOutputWindow(ctx);
  }
}

TEST_F(OutputWindowTest, SecondOpeningIsRefusedAndExitClosesWithoutSaving) {
  Open();
  const int first = Handle();
  KitTest::AnswerMessageBox(1);
  Open();
  ASSERT_EQ(KitTest::MessageBoxes().size(), 1u);
  EXPECT_EQ(KitTest::MessageBoxes()[0].text,
            "Quelmar Output Window is already open. Please close the output window first.");
  EXPECT_EQ(KitTest::MessageBoxes()[0].title, "Information");
  EXPECT_EQ(Handle(), first);

  DialogContext ctx = Context();
  ExitOutputWindowCommand(ctx, 0);
  EXPECT_EQ(OutputWindow(settings).Open, 0);
  EXPECT_FALSE(KitTest::WindowOpenNow(first));
  Open();  // a new window after Exit
  EXPECT_EQ(OutputWindow(settings).Open, 1);
  EXPECT_TRUE(KitTest::WindowOpenNow(Handle()));
}

// "Print Current Results Table": landscape pages headed by the project's
// name as opened; a cancelled options dialog prints nothing.
TEST_F(OutputWindowTest, ResultsTablePrintsLandscapeUnderTheProjectName) {
  Open();
  const std::filesystem::path svg = std::filesystem::temp_directory_path() /
                                    ("quelmar_table_" + std::to_string(getpid()) + ".svg");
  KitTest::AnswerPrintOptions(kDriverSvg, svg.string());
  PrintResultTableCommand("pier.kvx");
  const HardcopyRecord& printed = LastHardcopy();
  EXPECT_EQ(printed.title, "pier.kvx");
  EXPECT_GT(printed.page.widthPt, printed.page.heightPt);
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_EQ(CountTexts(printed.pages.front(), "Tabulated results for the selected load case"), 1);
  const std::size_t pages = printed.pages.size();
  KitTest::CancelPrintOptions();
  PrintResultTableCommand("other.kvx");
  EXPECT_EQ(LastHardcopy().title, "pier.kvx");
  EXPECT_EQ(LastHardcopy().pages.size(), pages);
  for (const std::string& f : printed.filesWritten) std::filesystem::remove(f);
}

TEST_F(OutputWindowTest, RightClickPicksTheChartAndItsQuantityChanges) {
  Open();
  ResultChart(settings).ChartCount = 3;
  EXPECT_EQ(RightClickAt(0.25), 1);
  EXPECT_EQ(RightClickAt(0.30), 2);
  EXPECT_EQ(RightClickAt(0.90), 3);
  DialogContext ctx = Context();
  PlotQuantityCommand(ctx, 3);
  EXPECT_EQ(ResultChart(settings).Quantity(3), 3);
  EXPECT_EQ(CountTexts(PictureList(kResultPlotPane, kResultPlotPicture), "BM (kN.m)"), 1);
  PlotQuantityCommand(ctx, 40);  // past the last quantity
  EXPECT_EQ(ResultChart(settings).Quantity(3), 11);
}

TEST_F(OutputWindowTest, TreeButtonOpensTheMultiplePlotsWithTheChosenQuantity) {
  Open();
  WDialogSelect(kResultTreePane);
  WDialogPutTreeview(kResultTree, 10004);
  WindowMessage msg;
  msg.win = kResultTreePane;
  msg.value1 = kOpenSelectedResultsButton;
  DialogContext ctx = Context();
  const DialogOutcome out = ResultTreeModule().Button(ctx, msg);
  EXPECT_EQ(out.OpenDialog, kMultipleLoadCaseDialog);
  EXPECT_EQ(settings.Get<MultipleLoadCasePlotChoice>().Quantity, 3);
}

TEST_F(OutputWindowTest, PlotOptionFillsAndOkStoresAndRedraws) {
  Open();
  ResultChartSettings& chart = ResultChart(settings);
  chart.ChartCount = 2;
  chart.CurrentChart = 2;
  chart.ChartQuantity = {1, 4, 5, 1, 1};
  store->LineStyles.LineType(1) = 1;
  DialogContext ctx = Context();
  ASSERT_TRUE(PlotSelectionDialog().Open(ctx, 0).Handled);
  EXPECT_EQ(KitTest::MenuItems(kPlotSelectionDialog, kPlotChartList),
            (std::vector<std::string>{"Chart 1", "Chart 2"}));
  EXPECT_EQ(KitTest::MenuItems(kPlotSelectionDialog, kPlotLoadCaseList).back(), "Load Case 6");
  EXPECT_EQ(KitTest::FieldText(kPlotSelectionDialog, kPlotLineTypeCombo), "- - - - - -  Dash Line");
  int quantity = 0;
  WDialogSelect(kPlotSelectionDialog);
  WDialogGetMenu(kPlotQuantityList, quantity);
  EXPECT_EQ(quantity, 4);

  EnableEventKind(kEventFieldChanged, 1);
  ASSERT_TRUE(KitTest::Choose(kPlotSelectionDialog, kPlotQuantityList, 3));
  for (const auto& e : KitTest::Drain()) {
    DialogContext c = Context(e.kind);
    if (e.kind == kEventFieldChanged) PlotSelectionDialog().Field(c, e.msg);
  }
  WDialogSelect(kPlotSelectionDialog);
  WDialogPutInteger(kPlotChartCountSpin, 3);
  WindowMessage ok;
  ok.win = kPlotSelectionDialog;
  ok.value1 = kPlotOkButton;
  ASSERT_TRUE(PlotSelectionDialog().Button(ctx, ok).Handled);
  EXPECT_EQ(chart.Quantity(2), 3);
  EXPECT_EQ(chart.ChartCount, 3);
  EXPECT_FALSE(KitTest::DialogShown(kPlotSelectionDialog));
  EXPECT_EQ(CountTexts(PictureList(kResultPlotPane, kResultPlotPicture), "BM (kN.m)"), 1);
}

// The foot of the results plot names the project as it was opened, on
// screen and on the printed page.
TEST_F(OutputWindowTest, PlotFootNamesTheProjectOnScreenAndInPrint) {
  Open();
  const GrPrimitive* foot =
      TextNamed(PictureList(kResultPlotPane, kResultPlotPicture), "C:\\jobs\\pier.kvx");
  ASSERT_NE(foot, nullptr);
  EXPECT_NEAR(foot->user[0].x, 0.025, 1e-9);
  EXPECT_NEAR(foot->user[0].y, 0.015, 1e-9);

  const std::filesystem::path svg = std::filesystem::temp_directory_path() /
                                    ("quelmar_plot_" + std::to_string(getpid()) + ".svg");
  KitTest::AnswerHardcopyOptions(kDriverSvg, svg.string());
  DialogContext ctx = Context();
  PrintResultPlotCommand(ctx, 0);
  const HardcopyRecord& printed = LastHardcopy();
  ASSERT_FALSE(printed.pages.empty());
  EXPECT_EQ(CountTexts(printed.pages.front(), "C:\\jobs\\pier.kvx"), 1);
  for (const std::string& f : printed.filesWritten) std::filesystem::remove(f);
}

// A project made with New and saved with Save As keeps only its file's name
// for the headers; the foot still names its whole path.
TEST_F(OutputWindowTest, PlotFootNamesTheWholePathAfterSaveAs) {
  openedPath = "pier.kvx";
  Open();
  const DisplayList& list = PictureList(kResultPlotPane, kResultPlotPicture);
  EXPECT_NE(TextNamed(list, "C:\\jobs\\pier.kvx"), nullptr);
  EXPECT_EQ(TextNamed(list, "pier.kvx"), nullptr);
}

// "Plot Option" opens on the tabulated load case with its style; OK
// without a change keeps the table on that load case.
TEST_F(OutputWindowTest, PlotOptionKeepsTheTabulatedLoadCase) {
  Open();
  store->LineStyles.LineType(2) = 1;
  store->LineStyles.Thickness(2) = 4;
  DialogContext ctx = Context();
  WindowMessage ok;
  ok.win = kPlotSelectionDialog;
  ok.value1 = kPlotOkButton;
  ASSERT_TRUE(PlotSelectionDialog().Open(ctx, 0).Handled);
  EnableEventKind(kEventFieldChanged, 1);
  ASSERT_TRUE(KitTest::Choose(kPlotSelectionDialog, kPlotLoadCaseList, 2));
  for (const auto& e : KitTest::Drain()) {
    DialogContext c = Context(e.kind);
    if (e.kind == kEventFieldChanged) PlotSelectionDialog().Field(c, e.msg);
  }
  ASSERT_TRUE(PlotSelectionDialog().Button(ctx, ok).Handled);
  EXPECT_EQ(ResultChart(settings).TabulatedLoadCase, 2);
  EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 0), "Load Case 2");

  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(PlotSelectionDialog().Open(ctx, 0).Handled);
    int chosen = 0;
    WDialogSelect(kPlotSelectionDialog);
    WDialogGetMenu(kPlotLoadCaseList, chosen);
    EXPECT_EQ(chosen, 2) << round;
    EXPECT_EQ(KitTest::FieldText(kPlotSelectionDialog, kPlotLineTypeCombo),
              "- - - - - -  Dash Line")
        << round;
    int thickness = 0;
    WDialogGetInteger(kPlotThicknessSpin, thickness);
    EXPECT_EQ(thickness, 4) << round;
    ASSERT_TRUE(PlotSelectionDialog().Button(ctx, ok).Handled);
    EXPECT_EQ(ResultChart(settings).TabulatedLoadCase, 2) << round;
    EXPECT_EQ(KitTest::ColumnHeading(kResultGridPane, kResultGrid, 0), "Load Case 2") << round;
    EXPECT_EQ(store->LineStyles.LineType(2), 1) << round;
    EXPECT_EQ(store->LineStyles.Thickness(2), 4) << round;
  }
}

}  // namespace
}  // namespace quelmar::testing
