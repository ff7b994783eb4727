// Read-back of the graphics state, the chart's own text sizes and the
// printer's orientation option.
#include <deque>

#include "kit/graphics/graphics_queries.h"
#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/presentation_graphics.h"

namespace quelmar::testing {
namespace {

class GraphicsQueries : public GraphicsTest {};

// A text's room in user units, as the picture draws it: glyphs stretched to
// the cell's average width (digits run wider than the average), the height
// the cell's; twice the text, twice the length.
TEST_F(GraphicsQueries, TextExtentInUserUnits) {
  UsePicture(1101, 400, 300);
  IGrArea(0.0, 0.0, 1.0, 1.0);
  IGrUnits(0.0, 0.0, 100.0, 30.0);
  WGrTextFont(102, 0, 0.02, 0.05);  // 8 x 15 px
  double one = 0.0, two = 0.0, h = 0.0, h2 = 0.0;
  IGrTextExtent("0", one, h);
  IGrTextExtent("00", two, h2);
  EXPECT_GT(one, 2.0);  // wider than the 8 px (2 units) average
  EXPECT_LT(one, 3.5);
  EXPECT_NEAR(two, 2.0 * one, 0.05 * one);
  EXPECT_NEAR(h, 0.05 * 30.0, 1e-9);
  // The units follow: twice as many across, twice the length.
  IGrUnits(0.0, 0.0, 200.0, 30.0);
  double wide = 0.0;
  IGrTextExtent("0", wide, h);
  EXPECT_NEAR(wide, 2.0 * one, 1e-9);
  IGrTextExtent("", wide, h);
  EXPECT_EQ(wide, 0.0);
}

TEST_F(GraphicsQueries, AreaUnitsAndLineStyleReadBackAsSetAndPerTarget) {
  UsePicture(1101, 400, 300);
  IGrArea(0.1, 0.2, 0.7, 0.9);
  IGrUnits(5.0, -2.0, -5.0, 8.0);  // x runs backwards
  IGrLineType(3);
  IGrLineWidth(2, 7);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(10, 20, 30));
  double a[4], u[4];
  IGrAreaInfo(a[0], a[1], a[2], a[3]);
  IGrUnitsInfo(u[0], u[1], u[2], u[3]);
  EXPECT_EQ(a[0], 0.1);
  EXPECT_EQ(a[1], 0.2);
  EXPECT_EQ(a[2], 0.7);
  EXPECT_EQ(a[3], 0.9);
  EXPECT_EQ(u[0], 5.0);
  EXPECT_EQ(u[1], -2.0);
  EXPECT_EQ(u[2], -5.0);
  EXPECT_EQ(u[3], 8.0);
  EXPECT_EQ(IGrLineTypeInfo(), 3);
  EXPECT_EQ(IGrLineWidthInfo(), 2);
  EXPECT_EQ(IGrLineWidthHardcopyInfo(), 7);
  EXPECT_EQ(IGrColourModelInfo(), kColourModelRgb);
  EXPECT_EQ(IGrColourNInfo(), 10 + 256 * 20 + 65536 * 30);
  // A refused setting leaves the state as it was.
  IGrLineType(9);
  EXPECT_NE(InfoError(), 0);
  EXPECT_EQ(IGrLineTypeInfo(), 3);

  // Another target has its own state: a new one is the whole area, 0..1.
  UsePicture(1102, 100, 100);
  IGrAreaInfo(a[0], a[1], a[2], a[3]);
  IGrUnitsInfo(u[0], u[1], u[2], u[3]);
  EXPECT_EQ(a[2], 1.0);
  EXPECT_EQ(u[0], 0.0);
  EXPECT_EQ(IGrLineTypeInfo(), 0);
  IGrSelect(kTargetPicture, 1101);
  EXPECT_EQ(IGrLineTypeInfo(), 3);
}

TEST_F(GraphicsQueries, PlotAreaOfTheLastPlotDrawn) {
  UsePicture(1103, 400, 300);
  PgNewPlot(kPgLines, 1, 2);
  PgArea(0.1, 0.2, 0.9, 0.8);
  double p[4];
  PgAreaInfo(p[0], p[1], p[2], p[3]);  // nothing drawn yet: the plot being set up
  EXPECT_EQ(p[0], 0.1);
  EXPECT_EQ(p[3], 0.8);
  PgFrame();
  PgArea(0.3, 0.3, 0.6, 0.6);  // set, not yet drawn: the last plot drawn counts
  PgAreaInfo(p[0], p[1], p[2], p[3]);
  EXPECT_EQ(p[0], 0.1);
  EXPECT_EQ(p[1], 0.2);
  EXPECT_EQ(p[2], 0.9);
  EXPECT_EQ(p[3], 0.8);
  PgFrame();
  PgAreaInfo(p[0], p[1], p[2], p[3]);
  EXPECT_EQ(p[0], 0.3);
}

// A 400 x 300 picture, the whole area, plot area 0.1..0.9 by 0.2..0.8: the
// plot is 320 x 180 pixels, the margins are 40 px (left), 60 px (bottom and
// top). The default cell is 0.015 x 0.035 of the area.
TEST_F(GraphicsQueries, ChartTextSizesScaleTheNumbersAndTitles) {
  UsePicture(1104, 400, 300);
  PgNewPlot(kPgLines, 1, 2);
  PgArea(0.1, 0.2, 0.9, 0.8);
  PgUnits(0.0, 0.0, 1.0, 1.0);
  PgUserTicks(1, std::vector<double>{0.0, 1.0}, 2);
  PgUserTicks(2, std::vector<double>{0.0, 1.0}, 2);
  PgNumberSize(1, 0.05);
  PgNumberSize(2, 0.05);
  PgTitleSize(1, 0.5);
  PgTitleSize(2, 0.5);
  PgTitleSize(3, 0.4);
  PgDrawAxis(1, "NT");
  PgDrawAxis(2, "NT");
  PgTitle(1, "Main", "C", 0.5);
  PgTitle(2, "Along", "C", 0.5);
  PgTitle(3, "Up", "C9", 0.5);
  IGrText(0.5, 0.5, "Plain");
  const DisplayList& list = CurrentDisplayList();
  auto heightPx = [&](const char* text) {
    const GrPrimitive* p = TextNamed(list, text);
    return p == nullptr ? -1.0 : p->font.cellHeight * 300.0;
  };
  // x numbers: 0.05 of the plot's height, 0.05 x 180 = 9 px; y numbers:
  // 0.05 of its width, 0.05 x 320 = 16 px. Both axes write "0" and "1".
  std::vector<double> numbers;
  for (const GrPrimitive* p : OfKind(list, GrKind::kText))
    if (p->text == "0") numbers.push_back(p->font.cellHeight * 300.0);
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_NEAR(numbers[0], 9.0, 1e-9);
  EXPECT_NEAR(numbers[1], 16.0, 1e-9);
  // The cell keeps its proportions: its height went from 0.035 to 0.03 of
  // the area, so its width from 0.015 to 0.015 x 0.03 / 0.035.
  EXPECT_NEAR(TextNamed(list, "0")->font.cellWidth, 0.015 * 0.03 / 0.035, 1e-12);
  // Titles: half their margin: top and bottom 0.5 x 60 = 30 px; left 0.4 x
  // 40 = 16 px (turned, its height runs across; beside the numbers 16 px
  // high, a blank of their font from them, it leaves no gap to the
  // picture's edge and is made smaller, so that a frame round the edge
  // does not touch it: about 12 px).
  EXPECT_NEAR(heightPx("Main"), 30.0, 1e-9);
  EXPECT_NEAR(heightPx("Along"), 30.0, 1e-9);
  EXPECT_LT(heightPx("Up"), 13.0);
  EXPECT_GT(heightPx("Up"), 11.5);
  // The current font is untouched: 0.035 x 300 = 10.5 px.
  EXPECT_NEAR(heightPx("Plain"), 10.5, 1e-9);

  // A new plot writes in the current font again.
  PgNewPlot(kPgLines, 1, 2);
  EXPECT_EQ(PgNumberSizeInfo(1), 0.0);
  EXPECT_EQ(PgTitleSizeInfo(3), 0.0);
  PgTitle(1, "Again", "C", 0.5);
  EXPECT_NEAR(heightPx("Again"), 10.5, 1e-9);
  // Refused arguments.
  PgNumberSize(3, 0.1);
  EXPECT_NE(InfoError(), 0);
  PgTitleSize(0, 0.1);
  EXPECT_NE(InfoError(), 0);
}

class ScriptedChooser : public GraphicsChooser {
 public:
  std::deque<HardcopyChoice> answers;
  bool HardcopyOptions(const std::vector<int>&, HardcopyChoice& choice) override {
    return Take(choice);
  }
  bool PrintImageOptions(HardcopyChoice& choice) override { return Take(choice); }

 private:
  bool Take(HardcopyChoice& choice) {
    if (answers.empty()) return false;
    choice = answers.front();
    answers.pop_front();
    return true;
  }
};

// Text on a printed page is measured as the page will draw it, at the
// page's resolution: a proportional Arial 9.45 pt high takes the same room
// on the PDF page as the SVG writer gives it (Arial's own advance at 9.45
// pt). Measured at the screen's one pixel a point it would be a 9 px font,
// some 5 % short.
TEST_F(GraphicsQueries, PrintedPagesMeasureTextAtThePageResolution) {
  ScriptedChooser chooser;
  SetGraphicsChooser(&chooser);
  UsePicture(1105, 400, 300);
  const std::string text = "Pile head deflection 12.345 mm";
  auto measure = [&](int driver, const std::string& name) {
    chooser.answers.push_back({driver, (ScratchFolder() / name).string()});
    EXPECT_EQ(WHardcopyOptions(), 1);
    IGrInit("HP");
    IGrHardcopy("Measured");
    const double w = IGrInfo(4), h = IGrInfo(5);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrUnits(0.0, 0.0, w, h);  // points
    IGrTextProportion(1);
    WGrTextFont(kFontArial, 0, 12.0 / w, 9.45 / h);
    double length = 0.0, height = 0.0;
    IGrTextExtent(text, length, height);
    IGrText(10.0, 10.0, text);
    IGrEndPage();
    IGrHardcopy("S");
    IGrInit("P");
    return length;
  };
  const double pdf = measure(kDriverPrinter, "measured.pdf");
  const double svg = measure(kDriverSvg, "measured.svg");
  EXPECT_GT(svg, 100.0);  // about 30 characters of half an em
  EXPECT_NEAR(pdf, svg, 0.01 * svg);
  SetGraphicsChooser(nullptr);
}

TEST_F(GraphicsQueries, HardcopyOpenItsPageAndTheOrientationOption) {
  ScriptedChooser chooser;
  SetGraphicsChooser(&chooser);
  UsePicture(1105, 400, 300);
  EXPECT_FALSE(IGrHardcopyIsOpen());
  EXPECT_EQ(IGrHardcopyPage().widthPt, 595.0);  // A4 upright
  EXPECT_EQ(IGrHardcopyPage().heightPt, 842.0);
  IGrHardcopyOption(kHardcopyOrientation, 1);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 842.0);
  EXPECT_EQ(IGrHardcopyPage().heightPt, 595.0);

  const auto file = ScratchFolder() / "turned.svg";
  chooser.answers.push_back({kDriverSvg, file.string()});
  ASSERT_EQ(WHardcopyOptions(), 1);
  IGrInit("HP");
  IGrHardcopy("Turned");
  EXPECT_TRUE(IGrHardcopyIsOpen());
  // The open page keeps its orientation; the option now applies to the next.
  IGrHardcopyOption(kHardcopyOrientation, 0);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 842.0);
  EXPECT_EQ(IGrInfo(4), 842);  // the page is what the area maps onto
  EXPECT_EQ(IGrInfo(5), 595);
  IGrJoin(0, 0, 1, 1);
  IGrEndPage();
  IGrHardcopy("S");
  IGrInit("P");
  EXPECT_FALSE(IGrHardcopyIsOpen());
  EXPECT_EQ(LastHardcopy().page.widthPt, 842.0);
  EXPECT_EQ(IGrHardcopyPage().widthPt, 595.0);
  SetGraphicsChooser(nullptr);
}

}  // namespace
}  // namespace quelmar::testing
