// The output window's "Table": every heading and every number shows whole
// (the columns are as wide as their longest text), the load case it lists
// is drawn in the corner above the node numbers, and a wider window gives
// the columns more room.
#include <string>

#include "kit/gui/kit_test.h"
#include "kit/gui/windows.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/result_plot_ids.h"
#include "results/windows/output_window.h"
#include "results/windows/results_window_test.h"

namespace quelmar::testing {
namespace {

class OutputTableColumnsTest : public ResultsWindowTest {
 protected:
  void Open() {
    DialogContext ctx = Context();
    ViewAnalysisResultsCommand(ctx, 0);
    EXPECT_TRUE(KitTest::ChooseTab(kResultTabsPane, kResultTabControl, kResultGridPane));
    KitTest::Drain();
  }
  static int Width(int col) { return KitTest::ColumnWidth(kResultGridPane, kResultGrid, col); }
  // A cell draws its text 3 pixels in from each side.
  static bool Fits(int col, const std::string& text, bool heading) {
    return Width(col) >= KitTest::GridTextWidth(kResultGridPane, kResultGrid, text, heading) + 6;
  }
};

TEST_F(OutputTableColumnsTest, EveryTextShowsWholeAndTheLoadCaseIsNamed) {
  Open();
  ASSERT_EQ(KitTest::GridColumnCount(kResultGridPane, kResultGrid), kResultGridColumns);
  const int rows = KitTest::GridRowCount(kResultGridPane, kResultGrid);
  ASSERT_GT(rows, 10);
  for (int c = 1; c <= kResultGridColumns; ++c) {
    const std::string heading = KitTest::ColumnHeading(kResultGridPane, kResultGrid, c);
    EXPECT_TRUE(Fits(c, heading, true)) << heading;
    for (int r = 1; r <= rows; ++r) {
      const std::string cell = KitTest::CellText(kResultGridPane, kResultGrid, c, r);
      ASSERT_FALSE(cell.empty()) << c << "," << r;
      EXPECT_TRUE(Fits(c, cell, false)) << heading << " row " << r << ": " << cell;
    }
  }
  // The row labels' heading names the load case, whole and drawn.
  const std::string corner = KitTest::ColumnHeading(kResultGridPane, kResultGrid, 0);
  EXPECT_EQ(corner, "Load Case 1");
  EXPECT_TRUE(Fits(0, corner, true));
  EXPECT_TRUE(Fits(0, std::to_string(rows), true));
  EXPECT_GT(KitTest::HeadingInk(kResultGridPane, kResultGrid, 0), 0);

  // A maximised window: the columns take the room.
  int before = 0;
  for (int c = 1; c <= kResultGridColumns; ++c) before += Width(c);
  const int window = OutputWindow(settings).Handle;
  ASSERT_TRUE(KitTest::ResizeWindow(window, KitTest::WindowWidth(window) + 600,
                                    KitTest::WindowHeight(window)));
  KitTest::Drain();
  int after = 0;
  for (int c = 1; c <= kResultGridColumns; ++c) after += Width(c);
  EXPECT_GT(after, before + 300);
}

}  // namespace
}  // namespace quelmar::testing
