// Charts: plot geometry, axes with the kit's or the program's ticks, data
// sets with missing values and clipping, legend entries, tables.
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/presentation_graphics.h"
#include "kit/graphics/qt_replay.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-9;

class Charts : public GraphicsTest {
 protected:
  // A plot area from 0.1 to 0.9 across and 0.2 to 0.8 up, x 0..10, y 0..5,
  // on a graphics area with units 0..1: a plot point (x, y) lies at
  // (0.1 + 0.08 x, 0.2 + 0.12 y).
  void SetUp() override {
    GraphicsTest::SetUp();
    UsePicture(1221, 400, 300);
    IGrArea(0, 0, 1, 1);
    IGrUnits(0, 0, 1, 1);
    PgNewPlot(kPgLines, 1, 5);
    PgUnits(0, 0, 10, 5);
    PgArea(0.1, 0.2, 0.9, 0.8);
  }
};

TEST_F(Charts, PlotUnitsMapOntoThePlotAreaAndBack) {
  double x = 0, y = 0;
  PgToArea(5, 2.5, x, y);
  EXPECT_NEAR(x, 0.5, kTol);
  EXPECT_NEAR(y, 0.5, kTol);
  IGrUnits(0, 0, 100, 200);  // the area's own units follow
  PgToArea(10, 5, x, y);
  EXPECT_NEAR(x, 90, kTol);
  EXPECT_NEAR(y, 160, kTol);
  double px = 0, py = 0;
  PgFromArea(90, 160, px, py);
  EXPECT_NEAR(px, 10, kTol);
  EXPECT_NEAR(py, 5, kTol);
  PgCorner(2, x, y);  // bottom right of the plot area
  EXPECT_NEAR(x, 90, kTol);
  EXPECT_NEAR(y, 40, kTol);
  EXPECT_NEAR(PgMargin(4), 160, kTol);
}

TEST_F(Charts, AxesGetNiceTicksOrTheProgramsWithTheirDecimals) {
  PgDecimals(1, -1);
  PgDrawAxis(1, "NT");
  const double userTicks[] = {0, 1.5, 3};
  PgUserTicks(2, userTicks, 3);
  PgDecimals(2, 2);
  PgDrawAxis(2, "NI");

  const PgRecord& r = CurrentPgRecord();
  ASSERT_EQ(r.axes.size(), 2u);
  EXPECT_EQ(r.axes[0].ticks, (std::vector<double>{0, 2, 4, 6, 8, 10}));
  EXPECT_EQ(r.axes[0].decimals, 0);
  EXPECT_EQ(r.axes[0].labels, (std::vector<std::string>{"0", "2", "4", "6", "8", "10"}));
  EXPECT_TRUE(r.axes[0].userTicks == false && r.axes[0].tickMarks);
  EXPECT_EQ(r.axes[1].labels, (std::vector<std::string>{"0.00", "1.50", "3.00"}));
  EXPECT_FALSE(r.axes[1].tickMarks);

  const DisplayList& list = CurrentDisplayList();
  const GrPrimitive* four = TextNamed(list, "4");
  ASSERT_NE(four, nullptr);
  EXPECT_NEAR(four->user[0].x, 0.1 + 0.08 * 4, kTol);  // centred under its tick
  EXPECT_LT(four->user[0].y, 0.2);                     // below the x axis
  EXPECT_EQ(four->align, 1);
  const GrPrimitive* middle = TextNamed(list, "1.50");
  ASSERT_NE(middle, nullptr);
  EXPECT_NEAR(middle->user[0].y, 0.2 + 0.12 * 1.5, kTol);
  EXPECT_LT(middle->user[0].x, 0.1);  // left of the y axis, right-aligned
  EXPECT_EQ(middle->align, 2);
  // "NT": six tick marks on the x axis besides the axis line; "NI": none on y.
  EXPECT_EQ(OfKind(list, GrKind::kPolyline).size(), 1u + 6u + 1u);
}

TEST_F(Charts, AnAxisLiesWhereItCrossesTheOther) {
  PgCrossing(1, 5);  // the x axis at y = 5: the top of the plot
  PgDrawAxis(1, "NT");
  const auto lines = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines[0]->user[0].y, 0.8, kTol);
  EXPECT_NEAR(lines[0]->user[1].y, 0.8, kTol);
  const GrPrimitive* zero = TextNamed(CurrentDisplayList(), "0");
  ASSERT_NE(zero, nullptr);
  EXPECT_GT(zero->user[0].y, 0.8);      // numbers above an axis along the top
  EXPECT_LT(lines[1]->user[1].y, 0.8);  // its ticks point down into the plot
}

TEST_F(Charts, MissingValuesBreakTheLineAndTheLineStopsAtThePlotEdge) {
  PgDataStyle(1, 2, 0, 0, KitRgb(0, 0, 255), 0, 3);
  PgDataStyle(1, 2, 0, 0, KitRgb(0, 0, 255), 0, 0);  // thickness 0 keeps 3
  PgMissingValue(1.0e36, 1);
  // Single precision, as the program's arrays often are: 1.0e36f is not
  // the double 1.0e36, yet it is the missing value.
  const std::array<float, 5> xs{1, 2, 1.0e36f, 4, 5};
  const std::array<float, 5> ys{1, 2, 3, 4, 6};
  PgNextSet(std::span<const float>(xs), std::span<const float>(ys), 5);

  const PgRecord& r = CurrentPgRecord();
  ASSERT_EQ(r.sets.size(), 1u);
  ASSERT_EQ(r.sets[0].pieces.size(), 2u);
  EXPECT_EQ(r.sets[0].pieces[0].size(), 2u);
  EXPECT_NEAR(r.sets[0].pieces[1][1].y, 6.0, kTol);

  const auto lines = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_EQ(lines.size(), 2u);
  // (1, 1) -> (0.18, 0.32), (2, 2) -> (0.26, 0.44).
  EXPECT_NEAR(lines[0]->user[0].x, 0.18, kTol);
  EXPECT_NEAR(lines[0]->user[1].y, 0.44, kTol);
  // (4, 4) -> (0.42, 0.68); (5, 6) -> (0.5, 0.92) lies above the plot: the
  // line stops at y 0.8, half way, x 0.46.
  EXPECT_NEAR(lines[1]->user[0].x, 0.42, kTol);
  EXPECT_NEAR(lines[1]->user[1].x, 0.46, kTol);
  EXPECT_NEAR(lines[1]->user[1].y, 0.8, kTol);
  EXPECT_EQ(lines[1]->style.rgb, KitRgb(0, 0, 255));
  EXPECT_EQ(lines[1]->style.lineType, 2);
  EXPECT_EQ(lines[1]->style.width, 3);
}

TEST_F(Charts, LogarithmicAxesPlaceDecadesEvenlyAndLeaveOutWhatTheyCannotPlace) {
  PgAxisScale(2, "LOG");
  PgUnits(0, 1, 10, 1000);
  PgDrawAxis(2, "NT");
  const PgRecord& r = CurrentPgRecord();
  ASSERT_EQ(r.axes.size(), 1u);
  EXPECT_EQ(r.axes[0].labels, (std::vector<std::string>{"1", "10", "100", "1000"}));
  const GrPrimitive* ten = TextNamed(CurrentDisplayList(), "10");
  ASSERT_NE(ten, nullptr);
  EXPECT_NEAR(ten->user[0].y, 0.2 + 0.6 / 3.0, kTol);  // a third of the decades up

  const double xs[] = {1, 2, 3, 4};
  const double ys[] = {10, 0, 100, 1000};  // 0 has no logarithm
  PgNextSet(xs, ys, 4);
  ASSERT_EQ(CurrentPgRecord().sets.size(), 1u);
  EXPECT_EQ(CurrentPgRecord().sets[0].pieces.size(), 2u);
}

TEST_F(Charts, GridLinesFrameTitlesAndLegend) {
  PgGridLines(1, KitRgb(192, 192, 192), 1, 4);
  const auto grid = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_EQ(grid.size(), 6u);  // at 0, 2, ..., 10
  EXPECT_NEAR(grid[1]->user[0].x, 0.26, kTol);
  EXPECT_NEAR(grid[1]->user[0].y, 0.2, kTol);
  EXPECT_NEAR(grid[1]->user[1].y, 0.8, kTol);
  EXPECT_EQ(grid[1]->style.rgb, KitRgb(192, 192, 192));
  EXPECT_EQ(grid[1]->style.lineType, 4);

  PgFrame();
  const auto frame = OfKind(CurrentDisplayList(), GrKind::kRectangle);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_NEAR(frame[0]->user[2].x, 0.9, kTol);
  EXPECT_NEAR(frame[0]->user[2].y, 0.8, kTol);

  PgTitle(3, "Depth (m)", "C9", 0.5);
  const GrPrimitive* title = TextNamed(CurrentDisplayList(), "Depth (m)");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->angleDegrees, 90.0);
  EXPECT_NEAR(title->user[0].y, 0.5, kTol);
  EXPECT_LT(title->user[0].x, 0.1);

  PgDataStyle(1, 0, 0, 0, KitRgb(255, 0, 0), 0, 2);
  PgLegendEntry(1, 0.05, 0.95, "Load Case 1");
  const PgRecord& r = CurrentPgRecord();
  ASSERT_EQ(r.legends.size(), 1u);
  EXPECT_EQ(r.legends[0].label, "Load Case 1");
  const auto lines = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  const GrPrimitive* sample = lines.back();
  EXPECT_EQ(sample->style.rgb, KitRgb(255, 0, 0));
  EXPECT_NEAR(sample->user[0].x, 0.05, kTol);
  EXPECT_NEAR(sample->user[0].y, 0.95, kTol);
  const GrPrimitive* label = TextNamed(CurrentDisplayList(), "Load Case 1");
  ASSERT_NE(label, nullptr);
  EXPECT_GT(label->user[0].x, sample->user[1].x);
}

TEST_F(Charts, EqualUnitEndsBecomeZeroToOneWithARangeError) {
  PgUnits(3, 0, 3, 5);
  EXPECT_NE(InfoError(), 0);
  double x = 0, y = 0;
  PgToArea(1, 5, x, y);  // x now 0..1
  EXPECT_NEAR(x, 0.9, kTol);
}

TEST_F(Charts, TablesHaveEqualColumnsWithHeadingsOnTop) {
  PgNewPlot(kPgTable, 2, 3);
  PgArea(0, 0, 1, 1);
  PgDataStyle(2, 0, 1, 0, 0, 0, 1);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(255, 255, 255));
  const std::vector<std::string> cells{"a", "b", "c"};
  PgTableTexts(2, cells, 3);
  IGrColourN(KitRgb(0, 0, 255));
  const std::vector<std::string> headings{"Node", "Depth"};
  PgTableHeadings(headings, 2);
  // Two columns 0.5 wide; four rows 0.25 high, the headings in the top one.
  const DisplayList& list = CurrentDisplayList();
  const GrPrimitive* b = TextNamed(list, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_NEAR(b->user[0].x, 0.75, kTol);
  EXPECT_NEAR(b->user[0].y, 1.0 - 2 * 0.25 - 0.125, kTol);
  EXPECT_EQ(b->style.rgb, 0);  // in the set's line colour
  const GrPrimitive* node = TextNamed(list, "Node");
  ASSERT_NE(node, nullptr);
  EXPECT_NEAR(node->user[0].x, 0.25, kTol);
  EXPECT_NEAR(node->user[0].y, 0.875, kTol);
  EXPECT_EQ(node->style.rgb, KitRgb(0, 0, 255));
}

// A text as painted: its ink in pixels and the width of a blank in the font
// it is painted in.
struct PaintedText {
  std::string text;
  int x1 = INT_MAX, y1 = INT_MAX, x2 = -1, y2 = -1;
  double blank = 0.0;
};

PaintedText Painted(const GrPrimitive& item, int width, int height) {
  PaintedText t;
  t.text = item.text;
  DisplayList one;
  one.items.push_back(item);
  const QImage image = RenderDisplayList(one, width, height);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 200) continue;
      t.x1 = std::min(t.x1, x);
      t.x2 = std::max(t.x2, x);
      t.y1 = std::min(t.y1, y);
      t.y2 = std::max(t.y2, y);
    }
  QImage probe(1, 1, QImage::Format_RGB32);
  const QFontMetricsF fm(
      KitQFont(item.font, item.font.cellWidth * width, item.font.cellHeight * height, &probe),
      &probe);
  t.blank = fm.horizontalAdvance(QLatin1Char(' '));
  return t;
}

class ChartTexts : public GraphicsTest {};

// Charts drawn in a low window with large texts, as the result plots draw
// them: the depth axis's numbers down the left meet the value axis's
// numbers at a corner, and the value title has a narrow band under them
// (or the main title stands above the values, written after them). Every
// two texts stand at least a blank of the larger font apart, across or
// down, inside the picture; each axis keeps numbers enough to be read.
// Also on pictures three and four times as wide as high, where a blank is
// that many times more of the height than of the width: the room kept
// above and below a text is reckoned in the height's scale.
TEST_F(ChartTexts, AxisNumbersAndTitlesStandABlankApart) {
  struct Case {
    const char* name;
    bool valuesOnTop;  // the value axis along the top, the main title above it
    int width, height;
    double bottom, top;  // of the plot area
  };
  const std::array<Case, 4> cases = {{
      {"values under the plot", false, 900, 560, 0.075, 0.95},
      {"values on top", true, 900, 560, 0.075, 0.85},
      // The main title low over the plot, above the depth axis's first
      // number at the corner.
      {"values under the plot, three times as wide as high", false, 1800, 560, 0.2, 0.85},
      {"values under the plot, four times as wide as high", false, 2400, 600, 0.2, 0.86},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGraphics();
    const int kW = c.width, kH = c.height;
    UsePicture(1301, kW, kH);
    IGrArea(0, 0, 1, 1);
    IGrUnits(0, 0, 1, 1);
    PgNewPlot(kPgLines, 1, 2);
    PgArea(0.10, c.bottom, 0.65, c.top);
    PgUnits(-2400.0, 80.0, 2400.0, 0.0);
    WGrTextFont(kFontArial, 1, 0.018333, 0.050417);
    if (!c.valuesOnTop) PgTitle(1, "[Min: -2996.865  Max: 2999.393]", "C", 0.5);
    PgTitle(2, "Bending Moment (kN.m)", "C", 0.5);
    PgTitle(3, "Depth (ft)", "C9", 0.5);
    WGrTextFont(kFontArial, 0, 0.018333, 0.050417);
    const std::array<double, 5> xs = {-2400.0, -1200.0, 0.0, 1200.0, 2400.0};
    PgCrossing(1, c.valuesOnTop ? 0.0 : 80.0);
    PgUserTicks(1, std::span<const double>(xs), 5);
    PgDrawAxis(1, "NT");
    if (c.valuesOnTop) {
      WGrTextFont(kFontArial, 1, 0.018333, 0.050417);
      PgTitle(1, "[Min: -2996.865  Max: 2999.393]", "C", 0.5);
      WGrTextFont(kFontArial, 0, 0.018333, 0.050417);
    }
    const std::array<double, 5> depths = {0.0, 20.0, 40.0, 60.0, 80.0};
    PgCrossing(2, -2400.0);
    PgUserTicks(2, std::span<const double>(depths), 5);
    PgDrawAxis(2, "NT");
    const DisplayList& list = CurrentDisplayList();
    std::vector<PaintedText> texts;
    for (const GrPrimitive* p : OfKind(list, GrKind::kText)) texts.push_back(Painted(*p, kW, kH));
    ASSERT_GE(texts.size(), 10u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const PaintedText& a = texts[i];
      ASSERT_GE(a.x2, 0) << a.text;
      EXPECT_TRUE(a.x1 >= 0 && a.y1 >= 0 && a.x2 < kW && a.y2 < kH) << a.text;
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const PaintedText& b = texts[j];
        const double blank = std::max(a.blank, b.blank);
        const int dx = std::max(b.x1 - a.x2, a.x1 - b.x2), dy = std::max(b.y1 - a.y2, a.y1 - b.y2);
        EXPECT_TRUE(dx >= blank || dy >= blank)
            << "\"" << a.text << "\" / \"" << b.text << "\": " << dx << " px across, " << dy
            << " px down, a blank is " << blank << " px";
      }
    }
    for (const PgAxisRecord& r : CurrentPgRecord().axes) {
      EXPECT_GE(std::count(r.shown.begin(), r.shown.end(), true), 3) << "axis " << r.axis;
    }
  }
}

}  // namespace
}  // namespace quelmar::testing
