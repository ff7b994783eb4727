// The page and graphics utilities: page proportions and the centred page
// area, printer margins in points, plot corners, the date stamp, the value
// trace, the centred dialog and the spare sketch.
#include <gtest/gtest.h>

#include <string>

#include "kit/graphics/hardcopy.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "views/page_utilities.h"
#include "views/views_test_support.h"

namespace quelmar::testing {
namespace {

TEST(PageUtilities, PaperProportionsAndThePageArea) {
  EXPECT_FLOAT_EQ(PaperAspect(9), 1.2941176f);
  EXPECT_FLOAT_EQ(PaperAspect(9, 0), 1.0f / 1.2941176f);
  EXPECT_FLOAT_EQ(PaperAspect(5), 1.4142857f);
  EXPECT_FLOAT_EQ(PaperAspect(0), 1.4142857f);
  EXPECT_FLOAT_EQ(PaperAspect(10), 1.5454545f);
  float x1, y1, x2, y2;
  // Code 9 on a square target: a = 1 / 1.2941176 = 0.7727, full width and
  // y from 0.5 - 0.5 a = 0.1136 to 0.8864.
  ASSERT_TRUE(PageAreaOf(400, 400, PaperAspect(9), x1, y1, x2, y2));
  EXPECT_FLOAT_EQ(x1, 0.0f);
  EXPECT_FLOAT_EQ(x2, 1.0f);
  EXPECT_NEAR(y1, 0.11364, 1e-5);
  EXPECT_NEAR(y2, 0.88636, 1e-5);
  ASSERT_TRUE(PageAreaOf(400, 400, PaperAspect(9, 0), x1, y1, x2, y2));
  EXPECT_NEAR(x1, 0.11364, 1e-5);
  EXPECT_FLOAT_EQ(y1, 0.0f);
  // A target without pixels has no page.
  EXPECT_FALSE(PageAreaOf(400, 0, PaperAspect(9), x1, y1, x2, y2));
  EXPECT_FALSE(PageAreaOf(0, 0, PaperAspect(9), x1, y1, x2, y2));
}

TEST(PageUtilities, ConversionsAndMargins) {
  EXPECT_EQ(Per30(30.0f), 30.0f * 0.033333335f);
  EXPECT_EQ(Per75(75.0f), 75.0f * 0.013333334f);
  EXPECT_EQ(MarginInPoints(1, 1.0), 72);     // an inch
  EXPECT_EQ(MarginInPoints(2, 2.54), 72);    // 2.54 cm x 28.346457
  EXPECT_EQ(MarginInPoints(3, 25.4), 72);    // 25.4 mm x 2.8346457
  EXPECT_EQ(MarginInPoints(9, 20.4), 20);    // points, rounded
  EXPECT_EQ(MarginInPoints(1, 1e300), 0);    // no such page
}

class PageUtilitiesDrawing : public DrawingTest {};

TEST_F(PageUtilitiesDrawing, PageSetUpClearsAndBordersTheCentredPage) {
  UsePicture(990);
  IGrSelect(kTargetPicture, 1001);
  SetUpPage(1, 9);
  const DisplayList& list = CurrentDisplayList();
  const auto clears = OfKind(list, GrKind::kClear);
  ASSERT_EQ(clears.size(), 2u);
  EXPECT_EQ(clears[0]->style.rgb, KitRgb(192, 192, 192));
  EXPECT_EQ(clears[1]->style.rgb, KitRgb(255, 255, 255));
  EXPECT_NEAR(clears[1]->device[0].y, 0.11364, 1e-5);
  const auto border = OfKindAndColour(list, GrKind::kRectangle, KitRgb(100, 100, 100));
  ASSERT_EQ(border.size(), 1u);
  EXPECT_NEAR(border[0]->device[2].y, 0.88636, 1e-5);
  EXPECT_NEAR(border[0]->device[2].x, 1.0, 1e-9);
}

TEST_F(PageUtilitiesDrawing, PlotCornersAndTheSpareSketch) {
  UsePicture(990);
  IGrSelect(kTargetPicture, 1001);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 10.0, 10.0);
  PgNewPlot(kPgLines, 1, 2);
  PgArea(0.1, 0.2, 0.9, 0.8);
  PgUnits(0.0, 0.0, 1.0, 1.0);
  PgFrame();
  EXPECT_NEAR(PlotCorner(1), 1.0, 1e-9);
  EXPECT_NEAR(PlotCorner(2), 2.0, 1e-9);
  EXPECT_NEAR(PlotCorner(3), 9.0, 1e-9);
  EXPECT_NEAR(PlotCorner(4), 8.0, 1e-9);
  EXPECT_EQ(PlotCorner(5), 0.0);

  DrawSpareSketch();
  const DisplayList& list = CurrentDisplayList();
  const auto water = OfKindAndColour(list, GrKind::kPolygon, KitRgb(40, 214, 223));
  ASSERT_EQ(water.size(), 1u);
  // (-15, -17.5) of the window -25..25, -23.75..26.25 in the lower left tenth.
  EXPECT_NEAR(water[0]->device[0].x, 0.1 * 10.0 / 50.0, 1e-9);
  EXPECT_NEAR(water[0]->device[0].y, 0.1 * 6.25 / 50.0, 1e-9);
  const auto pile = OfKindAndColour(list, GrKind::kPolygon, KitRgb(127, 127, 127));
  ASSERT_EQ(pile.size(), 1u);
  EXPECT_EQ(pile[0]->user.size(), 8u);
  EXPECT_EQ(OfKindAndColour(list, GrKind::kPolygon, KitRgb(0, 0, 0)).size(), 2u);  // two outlines
}

class PageUtilitiesKit : public KitGuiTest {};

TEST_F(PageUtilitiesKit, StampTraceAndCentredDialog) {
  KitTest::SetClock(2024, 5, 7, 9, 5, 3);
  EXPECT_EQ(DateTimeStamp(24), "7.May.2024 09:05:03     ");
  EXPECT_EQ(DateTimeStamp(5), "7.May");
  TraceValue(1.0e-7);
  ASSERT_FALSE(KitTest::TraceLines().empty());
  EXPECT_EQ(KitTest::TraceLines().back(), "Val=0.10000E-06");

  SetKitResourceFolder(QUELMAR_SOURCE_DIR "/tests/views/data");
  KitTest::SetScreenSize(1600, 1000);
  WDialogLoad(161);
  CentreDialog();
  const int w = WInfoDialog(8), h = WInfoDialog(9);
  EXPECT_EQ(WInfoDialog(6), 800 - w / 2);
  EXPECT_EQ(WInfoDialog(7), 500 - h / 2);
}

}  // namespace
}  // namespace quelmar::testing
