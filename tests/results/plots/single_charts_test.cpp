// The one-curve charts, the chart against pile length, the table as text
// and the load-settlement chart, read from their display lists; and the
// equivalent-stiffness plot of dialog 199 through options 2, 7 and 6.
#include <algorithm>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "solver/run_status.h"
#include "kit/graphics/bitmaps.h"
#include "kit/gui/grids.h"
#include "plots_test_support.h"
#include "text_ink.h"
#include "results/plots/core/head_and_special_charts.h"
#include "results/plots/result_plot_ids.h"
#include "results/plots/single_curve_charts.h"
#include "results/plots/text_and_curve_charts.h"

namespace quelmar::testing {
namespace {

// Fixture for charts drawn into a bitmap. It owns at most one bitmap at a time, and handle 0 means
// none. A test calls NewBitmap, runs the draw call, then reads what was drawn from the display
// list that Bitmap() returns.
class SingleChartTest : public PlotsTest {
 protected:
  // Looks the list up by the current handle on each call. A reference kept from before a NewBitmap
  // belongs to the destroyed bitmap and must not be read again.
  const DisplayList& Bitmap() { return *GraphicsDisplayList(kTargetBitmap, 0, bitmap); }
  // Destroys the former bitmap, creates one of the given size and selects it as the drawing
  // target. The select has to come last, because the chart calls in these tests take no target and
  // draw into whatever is selected.
  void NewBitmap(int width = 1800, int height = 1250) {
    if (bitmap != 0) WBitmapDestroy(bitmap);
    WBitmapCreate(bitmap, width, height);
    IGrSelect(kTargetBitmap, bitmap);
  }
  // Frees only the last bitmap, since NewBitmap has already freed the earlier ones. This override
  // hides the base version, so it has to call it itself.
  void TearDown() override {
    if (bitmap != 0) WBitmapDestroy(bitmap);
    PlotsTest::TearDown();
  }
  int bitmap = 0;
};

TEST_F(SingleChartTest, PileHeadChartTitlesRangeAndCurve) {
  NewBitmap();
  const std::vector<float> x = {0.01f, 0.02f}, y = {5.0f, 10.0f};
  // Two points, chart kind 4 and load case 3: the kind picks K32 for both the main title and the y
  // title, the load case only ends the main title.
  DrawPileHeadStiffnessChart(x, y, 2, 4, 3, UnitsOf(kUnitsEnglish));
  const DisplayList& list = Bitmap();
  EXPECT_NE(TextNamed(list, "K32 (Head Bending Moment/Deflection) - Deflection for Load Case 3"),
            nullptr);
  EXPECT_NE(TextNamed(list, "Deflection (ft)"), nullptr);
  EXPECT_NE(TextNamed(list, "K32 (kip.ft/ft)"), nullptr);
  const PgRecord& pg = CurrentPgRecord();
  ASSERT_EQ(pg.axes.size(), 2u);
  // The axes end above the data: 0.021 is 5 percent over the largest x of 0.02, and 12 is 20
  // percent over the largest y of 10.
  EXPECT_NEAR(pg.axes[0].hi, 0.021, 1e-7);
  EXPECT_NEAR(pg.axes[1].hi, 12.0, 1e-5);
  ASSERT_EQ(pg.sets.size(), 1u);
  EXPECT_EQ(pg.sets[0].pieces[0].size(), 2u);
  // Frame and axis lines may be polylines too, so the curve is told apart by its pure blue. Each
  // match adds 1 to the count.
  int blue = 0;
  for (const GrPrimitive* p : OfKind(list, GrKind::kPolyline))
    blue += p->style.rgb == KitRgb(0, 0, 255);
  EXPECT_GE(blue, 1);
  // No points: frame, titles and axes 0..1, no curve.
  NewBitmap();
  DrawPileHeadStiffnessChart({}, {}, 0, 11, 1, UnitsOf(kUnitsSI));
  EXPECT_NE(TextNamed(Bitmap(), "Head Shear Force - Deflection for Load Case 1"), nullptr);
  EXPECT_NEAR(CurrentPgRecord().axes[1].hi, 1.0, 1e-12);
  EXPECT_TRUE(CurrentPgRecord().sets.empty());
}

// True for a non-empty text made only of digits, points and minus signs, which is enough to tell
// axis numbers from titles. It does not check that the text parses: a lone "-" passes as well.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789.-") == std::string::npos;
}

// Every text of the equivalent-stiffness chart painted alone at the size of
// the dialog's picture and of the copy: each lies within the picture and
// none runs into another (the y numbers up to 1 500 000 beside the y title,
// the longest titles).
TEST_F(SingleChartTest, StiffnessChartTextsStayInThePicture) {
  // Extra paper on each side of the picture, in pixels. Ink that runs off the picture lands there
  // and gives a coordinate below 0 or past the size, instead of being cut off unseen.
  constexpr int kMargin = 60;
  const std::vector<float> x = {0.00005f, 0.0005f, 0.005f, 0.032f};
  const std::vector<float> big = {1477645.0f, 1341249.0f, 480000.0f, 93000.0f};
  const std::vector<float> small = {5.0f, 4.0f, 3.0f, 2.0f};
  // One chart to paint. The y member points at one of the vectors above, so those have to outlive
  // the table.
  struct Case {
    int kind;
    int loadCase;
    int units;
    const std::vector<float>* y;
    int width;
    int height;
  };
  const Case cases[] = {
      {1, 1, kUnitsSI, &big, 640, 460},       {1, 1, kUnitsSI, &big, 1800, 1250},
      {9, 12, kUnitsEnglish, &big, 640, 460}, {9, 12, kUnitsEnglish, &big, 500, 500},
      {10, 12, kUnitsSI, &small, 640, 460},   {2, 3, kUnitsSI, &small, 1800, 1250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "kind " << c.kind << " at " << c.width << " x " << c.height);
    NewBitmap(c.width, c.height);
    DrawPileHeadStiffnessChart(x, *c.y, 4, c.kind, c.loadCase, UnitsOf(c.units));
    std::vector<std::pair<std::string, InkBox>> texts;
    for (const GrPrimitive* p : OfKind(Bitmap(), GrKind::kText))
      texts.emplace_back(p->text, InkOf(*p, c.width, c.height, kMargin));
    // Main title, two axis titles and at least one number on each axis make five. Without this
    // check a chart that drew no text would pass the loops below.
    ASSERT_GE(texts.size(), 5u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto& [text, box] = texts[i];
      // An empty box has x1 at 2^30 and x2 at -2^30, which would satisfy all the bounds below, so
      // it has to be ruled out first.
      ASSERT_FALSE(box.Empty()) << text;
      EXPECT_GE(box.x1, 0) << text;
      // x2 is the last inked pixel itself, not one past it, so it must stay strictly below the
      // width.
      EXPECT_LT(box.x2, c.width) << text;
      EXPECT_GE(box.y1, 0) << text;
      // The chart layer sets the x title so low that an antialiased
      // parenthesis may reach a pixel or two past the last row.
      EXPECT_LE(box.y2, c.height + 1) << text;
      // Starting at i + 1 compares each pair once and never a text with itself.
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        // The two axes' numbers at the origin meet there, as the chart layer puts them.
        if (IsNumber(text) && IsNumber(texts[j].first)) continue;
        EXPECT_FALSE(Overlap(box, texts[j].second)) << text << " / " << texts[j].first;
      }
    }
  }
  // A chart whose texts fit keeps the design's plot area and title size.
  NewBitmap();
  DrawPileHeadStiffnessChart(x, small, 4, 11, 1, UnitsOf(kUnitsSI));
  const GrPrimitive* title = TextNamed(Bitmap(), "Head Shear Force - Deflection for Load Case 1");
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->font.cellHeight, 0.058275, 1e-12);
  // The title is centred on the plot area: it starts at 0.125 and is 0.85 wide, so the middle is
  // at 0.55.
  EXPECT_NEAR(title->device[0].x, 0.125 + 0.5 * 0.85, 1e-9);
}

TEST_F(SingleChartTest, SpecialAnalysisChartsTextsAndDecimals) {
  NewBitmap();
  const std::vector<float> x = {0.1f, 0.2f, 0.3f}, y = {100.0f, 250.0f, 400.0f};
  DrawPushoverChart(x, y, 3, 2, kUnitsSI);
  const DisplayList& list = Bitmap();
  EXPECT_NE(TextNamed(list, "Max Bending Moment, BM - Top Deflection"), nullptr);
  EXPECT_NE(TextNamed(list, "Top Deflection, Ux (m)"), nullptr);
  EXPECT_NE(TextNamed(list, "Max BM (kN.m)"), nullptr);
  const PgRecord& pg = CurrentPgRecord();
  EXPECT_EQ(pg.axes[0].decimals, 2);
  EXPECT_EQ(pg.axes[1].decimals, 0);
  // The lower x end lies 5 percent under the smallest value, 0.1 to 0.095, and the upper y end 20
  // percent over the largest, 400 to 480.
  EXPECT_NEAR(pg.axes[0].lo, 0.095, 1e-7);
  EXPECT_NEAR(pg.axes[1].hi, 480.0, 1e-4);
  // This destroys the bitmap that list was read from, so the checks below fetch the list and the
  // axis record again.
  NewBitmap();
  DrawLengthVariationChart(std::vector<float>{20.0f, 25.0f}, std::vector<float>{-0.02f, -0.01f}, 2,
                           1, kUnitsEnglish);
  EXPECT_NE(TextNamed(Bitmap(), "Pile Length (ft)"), nullptr);
  EXPECT_NEAR(CurrentPgRecord().axes[1].lo, -0.024, 1e-7);  // negatives stay on the chart
  EXPECT_EQ(CurrentPgRecord().axes[0].decimals, 1);
}

// The numbers of both axes of a special-analysis chart are written in one
// size (the design gives both the same font): their digits stand equally
// high in the picture, on the dialog's picture as on the clipboard's.
TEST_F(SingleChartTest, SpecialAnalysisAxisNumbersAreOneSize) {
  const std::vector<float> x = {-0.004f, 0.006f, 0.013f, 0.021f};
  const std::vector<float> y = {120.0f, 1900.0f, 2600.0f, 3050.0f};
  for (const auto& [w, h] : {std::pair{900, 560}, std::pair{1800, 1250}}) {
    NewBitmap(w, h);
    DrawPushoverChart(x, y, 4, 2, kUnitsSI);
    const PgRecord& pg = CurrentPgRecord();
    ASSERT_EQ(pg.axes.size(), 2u);
    // Height of the tallest number found on each axis, x first. It stays 0 for an axis none of
    // whose labels is found among the drawn texts.
    int highest[2] = {0, 0};
    for (const GrPrimitive& p : Bitmap().items) {
      if (p.kind != GrKind::kText) continue;
      // A text is matched to an axis by its wording alone. Both axes are tried because the same
      // number, such as a zero, can stand on either.
      for (int axis = 0; axis < 2; ++axis) {
        const PgAxisRecord& a = pg.axes[static_cast<std::size_t>(axis)];
        for (std::size_t i = 0; i < a.labels.size(); ++i)
          if (a.shown[i] && a.labels[i] == p.text) {
            const InkBox ink = InkOf(p, w, h, 4);
            highest[axis] = std::max(highest[axis], ink.y2 - ink.y1);
          }
      }
    }
    // Without this, two axes with no label found would compare 0 with 0 and pass.
    ASSERT_GT(highest[0], 0);
    // One pixel of difference is allowed, as antialiasing can round the same digit height
    // differently at different positions.
    EXPECT_NEAR(highest[0], highest[1], 1) << w << " x " << h;
  }
}

// Three increments of load case 1; a curve of 41 points.
void StiffnessResults(ModelStore& s) {
  s.Special.PileHeadStiffnessSteps = 3;
  s.Special.PileHeadStiffnessLoadCase = 1;
  // Shear and deflection both grow with k, so their ratio is the same at each step: 100 / 0.01 =
  // 200 / 0.02 = 10000. The tests can therefore tell a wrong row from a wrong quotient.
  for (int k = 1; k <= 3; ++k) {
    s.SpecialResults.PileHeadStiffness.Status(k) = kRunStatusSuccessful;
    s.SpecialResults.PileHeadStiffness.HeadShear(k) = 100.0 * k;
    s.SpecialResults.PileHeadStiffness.HeadMoment(k) = -20.0 * k;
    s.SpecialResults.PileHeadStiffness.HeadDeflection(k) = 0.01 * k;
    s.SpecialResults.PileHeadStiffness.HeadRotation(k) = 0.001 * k;
  }
  s.SettlementCurve.PointCount = 41;
  // Loads run from 0 to 2000 and settlements from 0 to 0.02, with a quotient of 100000 at each
  // point but the first, where both are zero and no stiffness can be formed.
  for (int j = 1; j <= 41; ++j) {
    s.SettlementCurve.Load(j) = 50.0 * (j - 1);
    s.SettlementCurve.Settlement(j) = 0.0005 * (j - 1);
  }
}

TEST_F(SingleChartTest, EquivalentStiffnessOptionsTwoSevenSix) {
  auto store = SixCaseProject();
  StiffnessResults(*store);
  const UnitTable units = UnitsOf(kUnitsSI);
  WDialogLoad(kEquivalentStiffnessDialog);
  // The option reaches the plot only through this menu: the last argument is the chosen entry, and
  // DrawEquivalentStiffnessPlot gets just the store and the units.
  WDialogPutMenu(kEquivalentStiffnessCombo, PileHeadStiffnessOptionTexts(), 10, 2);
  DrawEquivalentStiffnessPlot(*store, units);
  const auto& picture = PictureList(kEquivalentStiffnessDialog, kEquivalentStiffnessPicture);
  EXPECT_NE(TextNamed(picture, "K22 (Head Shear Force/Deflection) - Deflection for Load Case 1"),
            nullptr);
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 0), "No");
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1),
            "Deflection (m)");
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2),
            "K22 (kN/m)");
  // The cell arguments are column, then row. Row 2 is the second increment: deflection 0.02, and
  // in the next column 200 / 0.02 = 10000.
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1, 2),
            "0.02000");
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2, 2),
            "10000.000");

  // WDialogPutMenu names a field but no dialog, so the dialog has to be the current one before the
  // menu is changed.
  WDialogSelect(kEquivalentStiffnessDialog);
  WDialogPutMenu(kEquivalentStiffnessCombo, PileHeadStiffnessOptionTexts(), 10, 7);
  DrawEquivalentStiffnessPlot(*store, units);
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1),
            "Shear Force (kN)");
  EXPECT_EQ(KitTest::RowLabel(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 3), "3");
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1, 3),
            "300.00000");

  WDialogSelect(kEquivalentStiffnessDialog);
  WDialogPutMenu(kEquivalentStiffnessCombo, PileHeadStiffnessOptionTexts(), 10, 6);
  DrawEquivalentStiffnessPlot(*store, units);
  EXPECT_EQ(KitTest::ColumnHeading(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1),
            "Axial Load (kN)");
  // Row 40 holds point 41 of the curve, load 50 x 40 = 2000: the first point, with zero load and
  // zero settlement, gets no row. The stiffness beside it is 2000 / 0.02 = 100000.
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 1, 40),
            "2000.00000");
  EXPECT_EQ(KitTest::CellText(kEquivalentStiffnessDialog, kEquivalentStiffnessGrid, 2, 40),
            "100000.000");

  // The copy draws the same chart into the bitmap and leaves the grid alone.
  NewBitmap();
  // The menu still stands at option 6 from above, hence the K11 title in the bitmap.
  CopyEquivalentStiffnessPlot(*store, units);
  EXPECT_NE(TextNamed(Bitmap(), "K11 (Head Axial Load/Settlement) - Load for Load Case 1"),
            nullptr);
}

TEST_F(SingleChartTest, ChartAgainstPileLengthLeavesItsRangeForTheCursor) {
  auto store = SixCaseProject();
  NewBitmap();
  const std::vector<float> x = {0.0f, 5.0f, 12.0f}, y = {0.0f, 10.0f, 25.0f};
  OutputDialogLineStyle line;
  CursorReadoutRange readout;
  DrawResultVsPileLength(x, y, 3, 7, 2, *store, UnitsOf(kUnitsSI), line, readout);
  EXPECT_NE(TextNamed(Bitmap(), "Load Case 2"), nullptr);
  EXPECT_NE(TextNamed(Bitmap(), "Spring Stiffness (MN/m/m)"), nullptr);
  EXPECT_NE(TextNamed(Bitmap(), "Length (m)"), nullptr);
  // The readout holds the upper end before the lower one: 25 and 0 for the y values, then 12 and 0
  // for the x values.
  EXPECT_FLOAT_EQ(readout.Values[0], 25.0f);
  EXPECT_FLOAT_EQ(readout.Values[1], 0.0f);
  EXPECT_FLOAT_EQ(readout.Values[2], 12.0f);  // 0 .. 12 in steps of 2
  EXPECT_FLOAT_EQ(readout.Values[3], 0.0f);
  // Counts the shaded polygons that carry one colour per corner, four in all; exactly one is
  // expected.
  int bands = 0;
  for (const GrPrimitive* p : OfKind(Bitmap(), GrKind::kShadedPolygon))
    bands += p->cornerRgb.size() == 4;
  EXPECT_EQ(bands, 1);
}

TEST_F(SingleChartTest, ResultTableAsText) {
  auto store = SixCaseProject();
  NewBitmap();
  DrawResultTableText(*store, 2, 1, 25);
  const DisplayList& list = Bitmap();
  EXPECT_NE(TextNamed(list, "Ks (kN/m/m)"), nullptr);
  // \xB2 is the superscript two as a single Latin-1 byte, not UTF-8. The escape ends at the
  // bracket, which is no hex digit.
  EXPECT_NE(TextNamed(list, "EI (kN.m\xB2)"), nullptr);
  EXPECT_NE(TextNamed(list, "25"), nullptr);
  const auto frames = OfKind(list, GrKind::kRectangle);
  ASSERT_FALSE(frames.empty());
  // The first rectangle in the list is the first one drawn, so this check depends on the drawing
  // order.
  EXPECT_EQ(frames[0]->style.rgb, KitRgb(0, 0, 160));
}

TEST_F(SingleChartTest, LoadSettlementChartIntoItsPicture) {
  auto store = SixCaseProject();
  StiffnessResults(*store);
  std::vector<double> loads, settlements;
  // The curve arrays count from 1 and the vectors from 0, so point j lands at index j - 1.
  for (int j = 1; j <= 41; ++j) {
    loads.push_back(store->SettlementCurve.Load(j));
    settlements.push_back(store->SettlementCurve.Settlement(j));
  }
  DrawAxialLoadSettlementChart(loads, settlements, 41, 1500.0, 500.0);
  const DisplayList& list = PictureList(kLoadSettlementDialog, kLoadSettlementPicture);
  // One marker for each curve point; the two extra loads passed, 1500 and 500, add none.
  EXPECT_EQ(OfKind(list, GrKind::kMarker).size(), 41u);
  EXPECT_NE(TextNamed(list, "Axial Force vs Settlement for Pile Head"), nullptr);
  EXPECT_NE(TextNamed(list, "Settlement (mm)"), nullptr);
  EXPECT_NE(TextNamed(list, "5.0"), nullptr);  // 20 mm over 40 steps: t 0.25, large ticks every 2.5
}

}  // namespace
}  // namespace quelmar::testing
