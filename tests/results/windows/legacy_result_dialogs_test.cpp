// The result dialogs no command opens, called as a caller would: the output
// dialog of the result tree (192) and the load-deflection chart (143).
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/graphics/graphics_hosts.h"
#include "kit/graphics/graphics_records.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/windows.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/plots_test_support.h"
#include "results/windows/results_window_test.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/core/results_view.h"
#include "results/windows/elevation_profiles_dialog.h"
#include "results/windows/load_deflection_dialog.h"
#include "results/windows/output_tree_dialog.h"
#include "results/windows/output_window.h"
#include "results/windows/results_view.h"

namespace quelmar::testing {
namespace {

using LegacyDialogsTest = ResultsWindowTest;

TEST_F(LegacyDialogsTest, OutputDialogListsAndPlotsTheTreeQuantity) {
  DialogContext ctx = Context();
  // Opens the output window, whose tree the dialog's redraw routes read; Open takes its quantity
  // as an argument.
  ViewAnalysisResultsCommand(ctx, 0);
  OutputTreeDialog().Open(ctx, 3);
  ASSERT_TRUE(KitTest::DialogShown(kOutputDialog));
  EXPECT_EQ(KitTest::DialogTitle(kOutputDialog), "Quelmar Output - 3. Bending Moment, BM");
  EXPECT_EQ(KitTest::FieldText(kOutputDialog, 1018), "Min, BM (kN.m)");
  EXPECT_EQ(KitTest::ColumnHeading(kOutputDialog, 1509, 2), "BM (kN.m)");
  EXPECT_EQ(KitTest::CellText(kOutputDialog, 1509, 2, 1), "100.000");
  // State 3 is hidden: the cursor test below sees it turn to 1 when a field appears.
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1091), 3);
  const DisplayList& chart = PictureList(kOutputDialog, kOutputDialogPicture);
  EXPECT_NE(TextNamed(chart, "Bending Moment (kN.m)"), nullptr);

  // The root item (or none) plots deflection, in millimetres.
  KitTest::ChooseTreeItem(kResultTreePane, kResultTree, 10001);
  // The dialog was opened on quantity 3, so a deflection axis proves that the expose route asks
  // the tree again instead of reusing the opening quantity.
  WindowMessage msg;
  msg.win = kOutputDialog;
  msg.value4 = kOutputDialogPicture;
  DialogContext expose = Context(kEventExpose);
  OutputTreeDialog().Expose(expose, msg);
  EXPECT_NE(TextNamed(PictureList(kOutputDialog, kOutputDialogPicture), "Deflection (mm)"),
            nullptr);
  CloseOutputWindow(ctx);
}

// A move over the chart shows the depth and the value under the cursor in
// the "Results" group; a move outside the chart's ranges hides the group
// and blanks the read-out.
TEST_F(LegacyDialogsTest, OutputDialogReadsThePointUnderTheCursor) {
  DialogContext ctx = Context();
  ViewAnalysisResultsCommand(ctx, 0);
  OutputTreeDialog().Open(ctx, 3);
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1627), 3);
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1564), 3);
  // Values[0] scales the depth, and Values[2] and Values[3] are the right and left ends of the
  // value axis. With ends of 100 and 0 the point below would stand at 0.25 * 100 + 0.75 * 0 = 25,
  // a quarter of the way in and well clear of the edges.
  const std::array<float, 4> range = CursorReadout(settings).Values;
  const double value = 0.25 * range[2] + 0.75 * range[3];
  const double depth = 0.4 * range[0];
  // The chart's picture is selected before PgToArea turns value and depth into the area
  // coordinates that the mouse message carries in gx and gy.
  WDialogSelect(kOutputDialog);
  IGrSelect(kTargetPicture, kOutputDialogPicture);
  double ax = 0.0, ay = 0.0;
  PgToArea(value, depth, ax, ay);
  WindowMessage move;
  move.win = kOutputDialog;
  move.value4 = kOutputDialogPicture;
  move.gx = static_cast<float>(ax);
  move.gy = static_cast<float>(ay);
  DialogContext moved = Context(kEventMouseMove);
  ASSERT_TRUE(OutputTreeDialog().Mouse(moved, move).Handled);
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1627), 1);
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1564), 1);
  const std::string text = KitTest::FieldText(kOutputDialog, 1564);
  // The read-out is two lines, one for the depth and one for the result. The depth starts after
  // the 7 characters of its label, the result after 10, counting the line break.
  const std::size_t lineBreak = text.find("\r\nResult: ");
  ASSERT_EQ(text.rfind("Depth: ", 0), 0u) << text;
  ASSERT_NE(lineBreak, std::string::npos) << text;
  // Compared as numbers: the float coordinates and the rounding of the printed text leave a small
  // difference, which 2e-3 allows for.
  EXPECT_NEAR(std::stod(text.substr(7, lineBreak - 7)), depth, 2e-3) << text;
  EXPECT_NEAR(std::stod(text.substr(lineBreak + 10)), value, 2e-3) << text;
  EXPECT_EQ(KitTest::Cursors().back().second, 2);

  // Left of the value axis: outside.
  PgToArea(range[3] - 0.2 * (range[2] - range[3]), depth, ax, ay);
  // The depth is the one used before, so the value alone is out of range: a fifth of the axis
  // width below its lower end, or -20 on an axis from 0 to 100.
  move.gx = static_cast<float>(ax);
  move.gy = static_cast<float>(ay);
  ASSERT_TRUE(OutputTreeDialog().Mouse(moved, move).Handled);
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1627), 3);
  EXPECT_EQ(KitTest::FieldState(kOutputDialog, 1564), 3);
  EXPECT_EQ(KitTest::FieldText(kOutputDialog, 1564).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(KitTest::Cursors().back().second, 0);
  CloseOutputWindow(ctx);
}

// "Apply" (1084), the thickness spin (1066) and a resize of the chart draw
// the quantity of the tree item chosen now; the root item, one below the
// first result item, draws the first quantity. Copy puts that chart on the
// clipboard.
TEST_F(LegacyDialogsTest, TreeRoutesDrawTheChosenItemsQuantity) {
  DialogContext ctx = Context();
  ViewAnalysisResultsCommand(ctx, 0);
  OutputTreeDialog().Open(ctx, 3);
  // Item numbers run one ahead of the quantities: 10001 is the root, and a result item less 10001
  // gives its quantity, so 10004 is quantity 3, bending moment.
  struct Case {
    int item;
    const char* axis;
  };
  enum class Route { kApply, kSpin, kResize };
  for (const Case& c : {Case{10001, "Deflection (mm)"}, Case{10002, "Deflection (mm)"},
                        Case{10004, "Bending Moment (kN.m)"}, Case{10005, "Shear Force (kN)"}}) {
    for (Route route : {Route::kApply, Route::kSpin, Route::kResize}) {
      // The tree control belongs to the result tree pane, so that pane is selected to set it and
      // the output dialog selected again before its handler runs.
      WDialogSelect(kResultTreePane);
      WDialogPutTreeview(kResultTree, c.item);
      WDialogSelect(kOutputDialog);
      // Wipes the chart before each route. The three routes draw the same axis title, so a chart
      // left by the one before would let a route that draws nothing pass.
      IGrSelect(3, kOutputDialogPicture);
      IGrArea(0.0, 0.0, 1.0, 1.0);
      IGrAreaClear();
      WindowMessage msg;
      msg.win = kOutputDialog;
      // Each kind of event names its control in a different member of the message: value1 for a
      // button, value2 for a field, value4 for a picture.
      switch (route) {
        case Route::kApply: {
          msg.value1 = kOutputDialogApplyButton;
          DialogContext press = Context(kEventButton);
          EXPECT_TRUE(OutputTreeDialog().Button(press, msg).Handled);
          break;
        }
        case Route::kSpin: {
          msg.value2 = kOutputDialogSpin;
          DialogContext field = Context(kEventFieldChanged);
          EXPECT_TRUE(OutputTreeDialog().Field(field, msg).Handled);
          break;
        }
        case Route::kResize: {
          msg.value4 = kOutputDialogPicture;
          msg.x = 300;
          msg.y = 200;
          DialogContext resize = Context(kEventResize);
          EXPECT_TRUE(OutputTreeDialog().Expose(resize, msg).Handled);
          break;
        }
      }
      EXPECT_NE(TextNamed(PictureList(kOutputDialog, kOutputDialogPicture), c.axis), nullptr)
          << c.item << " route " << static_cast<int>(route);
    }
  }
  // Chosen anew because the loop ended on 10005; Copy reads the tree too, and the root item is the
  // case where it has to fall back to the first quantity.
  WDialogSelect(kResultTreePane);
  WDialogPutTreeview(kResultTree, 10001);
  CopyOutputTreeChartCommand(ctx, 0);
  EXPECT_EQ(KitTest::ClipboardImages().size(), 1u);
  CloseOutputWindow(ctx);
}

// The dialog outlives the output window it was opened from: with the
// window closed (or never opened) its routes find no tree and no load-case
// list to read, so they leave the chart as it is and touch no control the
// dialog does not have.
TEST_F(LegacyDialogsTest, OutputDialogWithoutTheOutputWindowKeepsItsChart) {
  for (bool windowOpened : {false, true}) {
    SCOPED_TRACE(windowOpened ? "window closed" : "window never opened");
    DialogContext ctx = Context();
    if (windowOpened) ViewAnalysisResultsCommand(ctx, 0);
    OutputTreeDialog().Open(ctx, 3);
    ASSERT_TRUE(KitTest::DialogShown(kOutputDialog));
    // Closed only after Open has drawn, so the chart to be kept is the same in both passes.
    if (windowOpened) CloseOutputWindow(ctx);
    ASSERT_NE(TextNamed(PictureList(kOutputDialog, kOutputDialogPicture), "Bending Moment (kN.m)"),
              nullptr);
    // The item count catches a redraw that leaves the axis title in place, such as a second chart
    // drawn over the first.
    const std::size_t drawn = PictureList(kOutputDialog, kOutputDialogPicture).items.size();
    WindowMessage press;
    press.win = kOutputDialog;
    press.value1 = kOutputDialogApplyButton;
    DialogContext button = Context(kEventButton);
    EXPECT_TRUE(OutputTreeDialog().Button(button, press).Handled);
    WindowMessage spin;
    spin.win = kOutputDialog;
    spin.value2 = kOutputDialogSpin;
    DialogContext field = Context(kEventFieldChanged);
    EXPECT_TRUE(OutputTreeDialog().Field(field, spin).Handled);
    EXPECT_NE(TextNamed(PictureList(kOutputDialog, kOutputDialogPicture), "Bending Moment (kN.m)"),
              nullptr);
    EXPECT_EQ(PictureList(kOutputDialog, kOutputDialogPicture).items.size(), drawn);
    CopyOutputTreeChartCommand(ctx, 0);
    EXPECT_TRUE(KitTest::ClipboardImages().empty());
    // Closing the output window does not take this dialog with it, so the test unloads it itself
    // and the next pass starts without one.
    WDialogSelect(kOutputDialog);
    WDialogUnload();
  }
}

TEST_F(LegacyDialogsTest, LoadDeflectionChartAndItsIdleEvents) {
  // Three points; the displacements are in metres and the chart's axis is in millimetres, so 0.01
  // is plotted as 10.
  const std::vector<double> loads = {0.0, 50.0, 80.0};
  const std::vector<double> moves = {0.0, 0.004, 0.01};
  // The arguments after the two tables are the point count and the curve: 1 gives shear force
  // here, 3 gives maximum bending moment in the last call.
  DrawLoadDeflectionChart(loads, moves, 3, 1, kUnitsSI, units);
  const DisplayList& chart = PictureList(kLoadDeflectionDialog, kLoadDeflectionPicture);
  EXPECT_NE(TextNamed(chart, "Shear Force vs Deflection - Pile Head"), nullptr);
  EXPECT_NE(TextNamed(chart, "Displacement (mm)"), nullptr);
  const std::size_t drawn = chart.items.size();

  DialogContext ctx = Context();
  WindowMessage msg;
  msg.win = kLoadDeflectionDialog;
  msg.value2 = 1228;
  EXPECT_TRUE(LoadDeflectionDialog().Field(ctx, msg).Handled);
  msg.value1 = 1230;
  EXPECT_TRUE(LoadDeflectionDialog().Button(ctx, msg).Handled);
  EXPECT_EQ(PictureList(kLoadDeflectionDialog, kLoadDeflectionPicture).items.size(), drawn);

  DrawLoadDeflectionCurves(loads, moves, 3, 3);
  EXPECT_NE(TextNamed(PictureList(kLoadDeflectionDialog, kLoadDeflectionPicture),
                      "Maximum Bending Moment Vs Top Deflection"),
            nullptr);
}

TEST_F(LegacyDialogsTest, ElevationProfileDrawsIntoItsPictureAndWritesTheExtremes) {
  DialogContext ctx = Context();
  DrawElevationProfiles(ctx, 3);
  const DisplayList& chart = PictureList(kAnalysisResultsDialog, kElevationPicture);
  EXPECT_NE(TextNamed(chart, "Bending Moment (kN.m)"), nullptr);
  EXPECT_NE(TextNamed(chart, "Elevation (m)"), nullptr);
  EXPECT_EQ(KitTest::FieldText(kAnalysisResultsDialog, kElevationMaxField), "100.000");
}

// Print, Copy and "Display Results >>" of the elevation profiles: the
// chart's image printed under its title and copied; the dialog widened and
// the button renamed.
TEST_F(LegacyDialogsTest, ElevationProfileButtonsPrintCopyAndWiden) {
  DialogContext ctx = Context();
  DrawElevationProfiles(ctx, 1);
  WindowMessage msg;
  msg.win = kAnalysisResultsDialog;
  // The process id keeps test processes that run at the same time from writing to the same file.
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                     ("quelmar_elevation_" + std::to_string(::getpid()) + ".png");
  // The answers are set before the press because the button's handler asks for them while it runs.
  KitTest::AnswerPrintOptions(kDriverPng, file.string());
  msg.value1 = 1184;
  EXPECT_TRUE(AnalysisResultsDialog().Button(ctx, msg).Handled);
  EXPECT_EQ(LastHardcopy().title, "Quelmar Analysis Results");
  ASSERT_EQ(LastHardcopy().pages.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);

  const std::size_t copies = KitTest::ClipboardImages().size();
  msg.value1 = 1190;
  EXPECT_TRUE(AnalysisResultsDialog().Button(ctx, msg).Handled);
  EXPECT_EQ(KitTest::ClipboardImages().size(), copies + 1);

  msg.value1 = 1189;
  EXPECT_TRUE(AnalysisResultsDialog().Button(ctx, msg).Handled);
  EXPECT_EQ(KitTest::FieldText(kAnalysisResultsDialog, 1189), "&Hide Results <<");
}

TEST_F(LegacyDialogsTest, ResultsViewDrawsTheDrawnLoadCaseDiagrams) {
  options.ViewLoadCase = 4;
  store->Results.BendingMoment(4)(5) = 437.0;
  // DrawResultsView is given no picture; it draws into the one selected here, so the dialog is
  // loaded and its picture selected first.
  WDialogLoad(kLoadSettlementDialog);
  WDialogSelect(kLoadSettlementDialog);
  IGrSelect(3, kLoadSettlementPicture);
  DialogContext ctx = Context();
  DrawResultsView(ctx, 0);
  const DisplayList& view = PictureList(kLoadSettlementDialog, kLoadSettlementPicture);
  EXPECT_NE(TextNamed(view, "Deflection (mm)"), nullptr);
  EXPECT_NE(TextNamed(view, "BM (kN.m)"), nullptr);
  EXPECT_NE(TextNamed(view, "Elevation"), nullptr);
  // The maximum of load case 4's moments stands at x = 5 v / step, in the
  // row of extremes L / n above the pile top.
  const GrPrimitive* maximum = nullptr;
  for (const GrPrimitive& p : view.items)
    if (p.kind == GrKind::kText && p.text.find("437.0") != std::string::npos) maximum = &p;
  ASSERT_NE(maximum, nullptr);
  const ResultsViewFrame frame = ResultsViewFrameOf(*store);
  EXPECT_NEAR(maximum->user[0].y, frame.Top + frame.Length / store->Options.PileElementCount, 1e-6);
  // The step for these moments is 200, so the label stands at 5 * 437 / 200 = 10.925.
  EXPECT_NEAR(maximum->user[0].x, 5.0 * 437.0 / 200.0, 1e-6);
}

// The status bar reports the deflection extremes of the whole table, not
// those of the drawn load case.
TEST_F(LegacyDialogsTest, ResultsViewStatusLineSpansEveryLoadCase) {
  // The status line needs the main window's status bar, and the text checked is read from part 2
  // of the three made here.
  WindowOpen(kWindowStatusBar, -1, -1, 1000, 700, 0, 0, "Quelmar", -1);
  const int parts[] = {3000, 3000, -1};
  WindowStatusBarParts(3, parts);
  options.ViewLoadCase = 1;
  // Clears the fixture's own deflections from every load case, so the three values set next hold
  // both extremes.
  for (int c = 1; c <= kMaxLoadCases; ++c)
    for (int i = 0; i < kMaxNodes; ++i) store->Results.Deflection(c)(i) = 0.0;
  // Load case 1, the drawn one, reaches 4 mm only; the maximum of 12 mm is in load case 3 and the
  // minimum of -2 mm in load case 5. The table is in metres, the texts in millimetres.
  store->Results.Deflection(1)(2) = 0.004;
  store->Results.Deflection(3)(4) = 0.012;
  store->Results.Deflection(5)(1) = -0.002;
  WDialogLoad(kLoadSettlementDialog);
  WDialogSelect(kLoadSettlementDialog);
  IGrSelect(3, kLoadSettlementPicture);
  DialogContext ctx = Context();
  DrawResultsView(ctx, 0);
  EXPECT_EQ(KitTest::StatusText(kMainWindow, 2),
            "Horizontal displacement - Maximum value =   12.00000 (mm) and Minimum value =   "
            "-2.00000 (mm)");
  EXPECT_NE(TextNamed(PictureList(kLoadSettlementDialog, kLoadSettlementPicture), "12.00"),
            nullptr);
}

}  // namespace
}  // namespace quelmar::testing
