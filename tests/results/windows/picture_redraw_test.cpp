// Exposes and resizes of the results windows' pictures: each picture is
// redrawn while it has pixels; a resize to an empty size, or any event
// while the picture is empty (its dialog shrunk to nothing), draws nothing,
// and an empty picture is not copied.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/plots_test_support.h"
#include "results/windows/results_window_test.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/elevation_profiles_dialog.h"
#include "results/windows/more_results_dialogs.h"
#include "results/windows/multiple_load_case_dialog.h"
#include "results/windows/output_tree_dialog.h"
#include "results/windows/output_window.h"

namespace quelmar::testing {
namespace {

// Sets up a project with enough result data for each results window to have something to plot,
// then counts the text items in a picture's recorded drawing to tell whether an event redrew it.
// Each check follows the same order: open the window, clear its picture, hand an expose or resize
// message straight to the module, and count again. Clearing first matters, because text left by
// the opening draw would otherwise pass for a redraw.
class PictureRedrawTest : public ResultsWindowTest {
 protected:
  void SetUp() override {
    ResultsWindowTest::SetUp();
    // Indices are 1-based here and in the arrays filled below.
    for (int k = 1; k <= 6; ++k) store->PlotSelection.Selected(k) = 1;
    store->Special.RunPileHeadStiffness = 1;
    store->Special.PileHeadStiffnessSteps = 4;
    // Four entries to match the step count set above; all values grow linearly with k, so head
    // shear runs 10, 20, 30, 40.
    for (int k = 1; k <= 4; ++k) {
      store->SpecialResults.PileHeadStiffness.HeadShear(k) = 10.0 * k;
      store->SpecialResults.PileHeadStiffness.HeadMoment(k) = 5.0 * k;
      store->SpecialResults.PileHeadStiffness.HeadDeflection(k) = 0.001 * k;
      store->SpecialResults.PileHeadStiffness.HeadRotation(k) = 0.0001 * k;
    }
    store->SettlementCurve.PointCount = 3;
    for (int i = 1; i <= 3; ++i) {
      // The (i - 1) factor starts the curve at the origin: loads 0, 500, 1000 with settlements 0,
      // 0.002, 0.004.
      store->SettlementCurve.Load(i) = 500.0 * (i - 1);
      store->SettlementCurve.Settlement(i) = 0.002 * (i - 1);
    }
  }
  void TearDown() override {
    DialogContext ctx = Context();
    // The output window is closed before the base fixture tears down, so it does not stay open
    // into the next test.
    CloseOutputWindow(ctx);
    ResultsWindowTest::TearDown();
  }
};

// The graphics calls act on the current selection, so the dialog and then the picture must be
// selected before the area is set to the full unit square and cleared.
void ClearPicture(int dialog, int picture) {
  WDialogSelect(dialog);
  IGrSelect(3, picture);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrAreaClear();
}

void PictureSize(int dialog, int picture, int& width, int& height) {
  int x = 0, y = 0;
  // Starting from -1 keeps an unwritten size from passing either as a real size (> 0) or as an
  // empty one (== 0).
  width = height = -1;
  WDialogSelect(dialog);
  WDialogFieldPos(picture, x, y, width, height);
}

TEST_F(PictureRedrawTest, PicturesRedrawOnlyWhileTheyHavePixels) {
  struct Window {
    const char* name;
    std::function<void(DialogContext&)> open;
    // A function rather than a reference, so the module is looked up only when a message is sent.
    const DialogModule& (*module)();
    int dialog;
    int picture;
    bool redrawsOnResize;
    bool followsDialogSize;  // the picture grows and shrinks with its dialog
  };
  const std::vector<Window> windows = {
      {"output tree result",
       [](DialogContext& ctx) {
         ViewAnalysisResultsCommand(ctx, 0);
         OutputTreeDialog().Open(ctx, 3);
       },
       OutputTreeDialog, kOutputDialog, kOutputDialogPicture, true, false},
      {"multiple load cases", [](DialogContext& ctx) { MultipleLoadCaseDialog().Open(ctx, 0); },
       MultipleLoadCaseDialog, kMultipleLoadCaseDialog, kMultiplePicture, false, true},
      {"equivalent stiffness", [](DialogContext& ctx) { ShowEquivalentStiffnessCommand(ctx, 0); },
       EquivalentStiffnessDialog, kEquivalentStiffnessDialog, kEquivalentStiffnessPicture, true,
       true},
      {"pile-head results", [](DialogContext& ctx) { ShowPileHeadResultsCommand(ctx, 0); },
       PileHeadResultsDialog, kPileHeadResultsDialog, kPileHeadResultsPicture, true, true},
      {"load settlement", [](DialogContext& ctx) { ShowLoadSettlementCurveCommand(ctx, 0); },
       LoadSettlementDialog, kLoadSettlementDialog, kLoadSettlementPicture, true, true},
      {"elevation profiles",
       [](DialogContext& ctx) {
         DrawElevationProfiles(ctx, 3);
         WDialogSelect(kAnalysisResultsDialog);
         WDialogShow(kDialogModeless);
       },
       AnalysisResultsDialog, kAnalysisResultsDialog, kElevationPicture, true, false},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    const auto texts = [&w] {
      // Text stands in for the whole drawing: a redrawn plot has labels, so a count of zero is
      // read as nothing drawn.
      return OfKind(PictureList(w.dialog, w.picture), GrKind::kText).size();
    };
    const auto send = [&](int kind, int x, int y) {
      WindowMessage msg;
      msg.win = w.dialog;
      msg.value4 = w.picture;
      msg.x = x;
      msg.y = y;
      DialogContext ctx = Context(kind);
      // Handled is expected even when the picture is empty: the module still takes the event and
      // merely skips the drawing.
      EXPECT_TRUE(w.module().Expose(ctx, msg).Handled);
    };
    DialogContext ctx = Context();
    w.open(ctx);
    int width = 0, height = 0;
    PictureSize(w.dialog, w.picture, width, height);
    ASSERT_GT(width, 0);
    ASSERT_GT(height, 0);

    ClearPicture(w.dialog, w.picture);
    // An expose carries 0, 0 and must still redraw, so those values must not be read as an empty
    // size.
    send(kEventExpose, 0, 0);
    EXPECT_GT(texts(), 0u) << "an expose redraws";

    ClearPicture(w.dialog, w.picture);
    // One dimension is zero in each message, so a check of width alone or height alone would let
    // one of them draw.
    send(kEventResize, 0, height);
    send(kEventResize, width, 0);
    EXPECT_EQ(texts(), 0u) << "a resize to an empty size";
    send(kEventResize, width, height);
    // Compared both ways: a window with redrawsOnResize false must stay blank even for a real
    // size.
    EXPECT_EQ(texts() > 0, w.redrawsOnResize);

    if (!w.followsDialogSize) {
      WDialogSelect(w.dialog);
      WDialogHide();
      continue;
    }
    // The dialog shrunk to nothing takes the picture with it.
    WDialogSelect(w.dialog);
    WDialogSizePos(1, 1);
    PictureSize(w.dialog, w.picture, width, height);
    // One zero dimension is enough to make the picture empty.
    ASSERT_TRUE(width == 0 || height == 0) << width << " x " << height;
    ClearPicture(w.dialog, w.picture);
    send(kEventExpose, 0, 0);
    send(kEventResize, 40, 40);  // a late resize that still names a size
    EXPECT_EQ(texts(), 0u) << "an empty picture";

    WDialogSelect(w.dialog);
    WDialogHide();
  }
}

// The results plot of the output window: its text scale keeps its value
// when the plot is resized to nothing, and nothing is drawn.
TEST_F(PictureRedrawTest, AnEmptyResultsPlotKeepsItsTextScale) {
  DialogContext ctx = Context();
  ViewAnalysisResultsCommand(ctx, 0);
  ResultChartSettings& chart = ResultChart(settings);
  // Set after the window opens, as a marker value that any rescale to an empty size would disturb;
  // chart refers into the fixture's settings, so the handler's changes show here.
  chart.ResultPlotTextScale = 13;
  const auto texts = [] {
    return OfKind(PictureList(kResultPlotPane, kResultPlotPicture), GrKind::kText).size();
  };
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 400}, std::pair{600, 0}}) {
    ClearPicture(kResultPlotPane, kResultPlotPicture);
    WindowMessage msg;
    msg.win = kResultPlotPane;
    msg.value4 = kResultPlotPicture;
    msg.x = w;
    msg.y = h;
    DialogContext resize = Context(kEventResize);
    EXPECT_TRUE(ResultPlotPaneModule().Expose(resize, msg).Handled);
    EXPECT_EQ(chart.ResultPlotTextScale, 13) << w << " x " << h;
    EXPECT_EQ(texts(), 0u) << w << " x " << h;
  }
  // A real size rescales and redraws.
  int width = 0, height = 0;
  // The pane's actual size is used, so the message agrees with the picture it names.
  PictureSize(kResultPlotPane, kResultPlotPicture, width, height);
  ASSERT_GT(width, 0);
  ClearPicture(kResultPlotPane, kResultPlotPicture);
  WindowMessage msg;
  msg.win = kResultPlotPane;
  msg.value4 = kResultPlotPicture;
  msg.x = width;
  msg.y = height;
  DialogContext resize = Context(kEventResize);
  ResultPlotPaneModule().Expose(resize, msg);
  EXPECT_GT(texts(), 0u);
}

// Copy of a picture's image: an empty picture leaves the clipboard alone.
TEST_F(PictureRedrawTest, AnEmptyPictureIsNotCopied) {
  DialogContext ctx = Context();
  ShowLoadSettlementCurveCommand(ctx, 0);
  CopyLoadSettlementCommand(ctx, 0);
  // Proves that copying works while the picture has pixels; without it, an unchanged count below
  // would mean nothing.
  ASSERT_EQ(KitTest::ClipboardImages().size(), 1u);
  WDialogSelect(kLoadSettlementDialog);
  // This picture follows its dialog's size, so shrinking the dialog empties it.
  WDialogSizePos(1, 1);
  CopyLoadSettlementCommand(ctx, 0);
  EXPECT_EQ(KitTest::ClipboardImages().size(), 1u);
}

}  // namespace
}  // namespace quelmar::testing
