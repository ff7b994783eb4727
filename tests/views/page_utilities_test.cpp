// The page and graphics utilities: page proportions and the centred page
// area, printer margins in points, plot corners, the area in pixels, the
// plot aspect, margins and text sizes, the date stamp, the value trace, the
// centred dialog and the spare sketch.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "kit/gui/kit_test_environment.h"
#include "views/page_utilities.h"
#include "views/views_test_support.h"
#include "process_temp_path.h"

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
  EXPECT_EQ(MarginInPoints(1, 1.0), 72);   // an inch
  EXPECT_EQ(MarginInPoints(2, 2.54), 72);  // 2.54 cm x 28.346457
  EXPECT_EQ(MarginInPoints(3, 25.4), 72);  // 25.4 mm x 2.8346457
  EXPECT_EQ(MarginInPoints(9, 20.4), 20);  // points, rounded
  EXPECT_EQ(MarginInPoints(1, 1e300), 0);  // no such page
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

TEST_F(PageUtilitiesDrawing, PageSetUpRestoresTheLineStyleAndPassesTheOrientation) {
  UsePicture(990);
  IGrSelect(kTargetPicture, 1001);
  IGrHardcopyOption(kHardcopyOrientation, 0);
  IGrColourModel(kColourModelPalette);
  IGrColourN(40);
  IGrLineType(4);
  IGrLineWidth(3, 12);
  // Code 0 without a hard copy is code 5 (99/70) and leaves the printer as
  // it was: a = 1 / 1.4142857 = 0.70707, y from 0.14646 to 0.85354.
  SetUpPage(1, 0);
  double x1, y1, x2, y2;
  IGrAreaInfo(x1, y1, x2, y2);
  EXPECT_NEAR(y1, 0.5 - 0.5 / 1.4142857, 1e-6);
  EXPECT_NEAR(y2, 0.5 + 0.5 / 1.4142857, 1e-6);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 595.0);
  // The border is grey and solid; what was in use before is back.
  const auto border =
      OfKindAndColour(CurrentDisplayList(), GrKind::kRectangle, KitRgb(100, 100, 100));
  ASSERT_EQ(border.size(), 1u);
  EXPECT_EQ(border[0]->style.lineType, 0);
  EXPECT_EQ(IGrLineTypeInfo(), 4);
  EXPECT_EQ(IGrLineWidthInfo(), 3);
  EXPECT_EQ(IGrLineWidthHardcopyInfo(), 12);
  EXPECT_EQ(IGrColourModelInfo(), kColourModelPalette);
  EXPECT_EQ(IGrColourNInfo(), 40);
  // A paper of its own code hands the orientation to the printer: long side
  // horizontal turns the A4 page.
  SetUpPage(0, 9, KitRgb(192, 192, 192), 1);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 842.0);
  SetUpPage(0, 9, KitRgb(192, 192, 192), 0);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 595.0);
}

TEST_F(PageUtilitiesDrawing, PageSetUpOnTheHardCopysOwnPaper) {
  UsePicture(990);
  IGrSelect(kTargetPicture, 1001);
  IGrHardcopyOption(kHardcopyOrientation, 0);
  const auto file = quelmar::ProcessTempPath("quelmar_page_setup", ".svg");
  KitTest::AnswerHardcopyOptions(kDriverSvg, file.string());
  ASSERT_EQ(WHardcopyOptions(), 1);
  IGrInit("HP");
  IGrHardcopy("Page");
  // The A4 page upright, 595 x 842 pt: proportion 842/595; with the long
  // side horizontal a = (595/842) / (842/595) = 0.49936, so the page runs
  // across the full width and y from 0.5 - 0.5 a = 0.25032 to 0.74968.
  SetUpPage(0, 0);
  double x1, y1, x2, y2;
  IGrAreaInfo(x1, y1, x2, y2);
  EXPECT_NEAR(x1, 0.0, 1e-9);
  EXPECT_NEAR(x2, 1.0, 1e-9);
  EXPECT_NEAR(y1, 0.25032, 1e-5);
  EXPECT_NEAR(y2, 0.74968, 1e-5);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 595.0);  // the open page stays
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  EXPECT_EQ(IGrHardcopyPage().widthPt, 842.0);  // the orientation was handed on
  std::filesystem::remove(file);
}

// Picture 1001 is 400 x 400 pixels.
TEST_F(PageUtilitiesDrawing, AreaSpanPlotAspectAndPlotFractions) {
  UsePicture(990);
  IGrSelect(kTargetPicture, 1001);
  IGrArea(0.1, 0.25, 0.6, 1.0);
  IGrUnits(5.0, 0.0, -5.0, 3.0);        // reversed x changes nothing
  EXPECT_EQ(AreaSpanInPixels(1), 200);  // 0.5 x 400
  EXPECT_EQ(AreaSpanInPixels(2), 300);  // 0.75 x 400

  // Area 400 x 200 px, plot 0.8 x 0.6 of it: 320 x 120 px, aspect 8/3.
  IGrArea(0.0, 0.0, 1.0, 0.5);
  IGrUnits(0.0, 0.0, 1.0, 1.0);
  PgNewPlot(kPgLines, 1, 2);
  PgArea(0.1, 0.2, 0.9, 0.8);
  PgUnits(0.0, 0.0, 1.0, 1.0);
  PgFrame();
  EXPECT_NEAR(PlotAspect(), 8.0 / 3.0, 1e-12);
  EXPECT_NEAR(Per30OfPlotHeight(30.0f), 0.6, 1e-6);  // 30/30 x 0.6
  EXPECT_NEAR(Per75OfPlotWidth(15.0f), 0.16, 1e-6);  // 15/75 x 0.8
}

// Axis numbers of equal device height whatever the plot's shape: the axis
// along the longer side gets the size, the other the size over the aspect.
TEST_F(PageUtilitiesDrawing, AxisTextKeepsItsProportions) {
  struct Case {
    double areaX2, areaY2;  // area from (0, 0)
    double xSize, ySize;    // expected sizes for 0.05
    double heightPx;        // of every number
  };
  // Wide: area 400 x 200 px, plot 320 x 120 px, a = 8/3: x 0.05 x 120 = 6 px,
  // y 0.05 x 3/8 = 0.01875 of 320 px = 6 px. Tall: area 200 x 400 px, plot
  // 160 x 240 px, a = 2/3: y 0.05 x 160 = 8 px, x 0.05 x 2/3 of 240 = 8 px.
  const Case cases[] = {{1.0, 0.5, 0.05, 0.01875, 6.0}, {0.5, 1.0, 0.05 * 2.0 / 3.0, 0.05, 8.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.areaX2);
    CleanKit();
    UsePicture(990);
    IGrSelect(kTargetPicture, 1001);
    IGrArea(0.0, 0.0, c.areaX2, c.areaY2);
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    PgNewPlot(kPgLines, 1, 2);
    PgArea(0.1, 0.2, 0.9, 0.8);
    PgUnits(0.0, 0.0, 1.0, 1.0);
    PgFrame();
    KeepAxisTextProportions(0.05);
    EXPECT_NEAR(PgNumberSizeInfo(1), c.xSize, 1e-12);
    EXPECT_NEAR(PgNumberSizeInfo(2), c.ySize, 1e-12);
    const std::vector<double> ticks = {0.0, 1.0};
    PgUserTicks(1, ticks, 2);
    PgUserTicks(2, ticks, 2);
    PgDrawAxis(1, "NT");
    PgDrawAxis(2, "NT");
    int numbers = 0;
    for (const GrPrimitive* p : OfKind(CurrentDisplayList(), GrKind::kText)) {
      EXPECT_NEAR(p->font.cellHeight * 400.0, c.heightPx, 1e-9) << p->text;
      ++numbers;
    }
    EXPECT_EQ(numbers, 4);
  }
}

// The chart size setting keeps the x axis's numbers at size x 0.01299714 x
// 0.345 of the area's height on the device, whatever the plot's height:
// size 10 on a 400 px area is 17.936 px high.
TEST_F(PageUtilitiesDrawing, ChartSizeKeepsTheNumbersHeight) {
  struct Case {
    double plotY1, plotY2;
    double units;  // the area's units run 0..units both ways
    double expected;
  };
  const double px = 10.0 * 0.01299714 * 0.345 * 400.0;
  const Case cases[] = {
      {0.2, 0.7, 1.0, 10.0 * 0.01299714 * 0.345 / 0.5},
      {0.1, 0.9, 1.0, 10.0 * 0.01299714 * 0.345 / 0.8},
      {0.1, 0.9, 50.0, 10.0 * 0.01299714 * 0.345 / 0.8},  // units change nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.plotY1 << ".." << c.plotY2 << " units " << c.units);
    CleanKit();
    UsePicture(990);
    IGrSelect(kTargetPicture, 1001);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrUnits(0.0, 0.0, c.units, c.units);
    PgNewPlot(kPgLines, 1, 2);
    PgArea(0.1, c.plotY1, 0.9, c.plotY2);
    PgUnits(0.0, 0.0, 1.0, 1.0);
    PgFrame();
    SetChartSize(10.0);
    EXPECT_NEAR(PgNumberSizeInfo(1), c.expected, 1e-12);
    const std::vector<double> ticks = {0.0, 1.0};
    PgUserTicks(1, ticks, 2);
    PgDrawAxis(1, "NT");
    int numbers = 0;
    for (const GrPrimitive* p : OfKind(CurrentDisplayList(), GrKind::kText)) {
      EXPECT_NEAR(p->font.cellHeight * 400.0, px, 1e-6) << p->text;
      ++numbers;
    }
    EXPECT_EQ(numbers, 2);
  }
}

// Area the whole picture with units 0..10 both ways, plot area 0.1..0.9 by
// 0.2..0.7: margins 1 (left, right), 2 (bottom) and 3 (top).
TEST_F(PageUtilitiesDrawing, PlotMarginsAndCappedTitleSizes) {
  UsePicture(990);
  IGrSelect(kTargetPicture, 1001);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 10.0, 10.0);
  PgNewPlot(kPgLines, 1, 2);
  PgArea(0.1, 0.2, 0.9, 0.7);
  PgUnits(0.0, 0.0, 1.0, 1.0);
  PgFrame();
  EXPECT_NEAR(PlotMargin(1), 1.0, 1e-9);
  EXPECT_NEAR(PlotMargin(2), 2.0, 1e-9);
  EXPECT_NEAR(PlotMargin(3), 1.0, 1e-9);
  EXPECT_NEAR(PlotMargin(4), 3.0, 1e-9);
  EXPECT_EQ(PlotMargin(5), 0.0);

  // size x (extent / 30) / margin, capped: a character scale of 10/30.
  struct Case {
    int which;
    double size, expected;
  };
  const Case cases[] = {
      {2, 3.0, 3.0 / 3.0 / 2.0},  // bottom margin 2: 0.5
      {2, 9.0, 1.0},              // 1.5 capped at 1
      {1, 3.0, 3.0 / 3.0 / 3.0},  // top margin 3: 0.3333
      {1, 12.0, 1.0},             // 1.3333 capped
      {3, 2.0, 2.0 / 3.0 / 1.0},  // left margin 1: 0.6667
      {3, 3.0, 0.92},             // 1 capped at 0.92
  };
  for (const Case& c : cases) {
    SetCappedTitleSize(c.which, c.size);
    EXPECT_NEAR(PgTitleSizeInfo(c.which), c.expected, 1e-6) << c.which << " " << c.size;
  }
  // The x title at 0.5 of its 2-unit margin is one unit high: 40 px.
  SetCappedTitleSize(2, 3.0);
  PgTitle(2, "Depth", "C", 0.5);
  const GrPrimitive* title = nullptr;
  for (const GrPrimitive* p : OfKind(CurrentDisplayList(), GrKind::kText))
    if (p->text == "Depth") title = p;
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->font.cellHeight * 400.0, 40.0, 1e-4);

  // Reversed units measure the same margins; a plot on the area's edge
  // leaves no margin, and its title takes the cap.
  IGrUnits(10.0, 10.0, 0.0, 0.0);
  EXPECT_NEAR(PlotMargin(1), 1.0, 1e-9);
  EXPECT_NEAR(PlotMargin(4), 3.0, 1e-9);
  PgNewPlot(kPgLines, 1, 2);
  PgArea(0.1, 0.0, 0.9, 0.7);
  PgFrame();
  EXPECT_EQ(PlotMargin(2), 0.0);
  SetCappedTitleSize(2, 1.0);
  EXPECT_EQ(PgTitleSizeInfo(2), 1.0);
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
