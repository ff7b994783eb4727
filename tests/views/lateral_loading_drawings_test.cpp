// The sketch and the chart of the user-defined distributed lateral loading:
// arrows, arcs and labels at evenly spaced nodes in display units, only the
// rows in use scaling them, white null-category bands that leave the model
// alone, and the chart's ranges.
#include <cmath>
#include <string>

#include "kit/graphics/graphics_records.h"
#include "views/lateral_loading_drawings.h"
#include "views/views_test_support.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-6;

class LateralLoadingTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    UsePicture(kLateralLoadingDialog);
    // A 25 m pile of four elements of 6.25 m; three rows in use, a fourth
    // beyond the count that must not count.
    store->Options.PileElementCount = 4;
    for (int i = 0; i <= 4; ++i) store->NodeDepths(i) = 6.25 * i;
    LegacyModelData& d = store->Legacy;
    d.DistributionType = 2;
    d.DistributedLoadRowCount = 3;
    d.DistributedLoadNode(1) = 2;
    d.DistributedLoadNode(2) = 3;
    d.DistributedLoadNode(3) = 5;
    d.DistributedLoadNode(4) = 4;
    d.DistributedLateralLoad(2) = 100.0;
    d.DistributedLateralLoad(3) = -50.0;
    d.DistributedMoment(3) = 20.0;
    d.DistributedDisplacement(5) = 0.05;
    d.DistributedLateralLoad(4) = 1000.0;
  }
  const DisplayList& List() const {
    return PictureList(kLateralLoadingDialog, kLateralLoadingPicture);
  }
  std::unique_ptr<ModelStore> store = NewProjectModel();
};

// L = 25, N = 4: node k at y = 12.5 - 6.25 (k - 1); arrow heads L / N =
// 6.25 long and L / 4N = 1.5625 half wide. Vmax = 100 (the rows in use),
// Dmax = 0.05.
TEST_F(LateralLoadingTest, SketchInSiUnits) {
  DrawLateralLoadingSketch(*store, UnitsOf(kUnitsSI), LateralLoadingSketchOptions{});
  const DisplayList& list = List();
  // Window +-0.2777778 L by +-0.5263158 L and its border.
  const auto outlines = OfKindAndColour(list, GrKind::kRectangle, KitRgb(60, 60, 60));
  ASSERT_FALSE(outlines.empty());
  EXPECT_NEAR(outlines[0]->user[0].x, -0.2777778 * 25, kTol);
  EXPECT_NEAR(outlines[0]->user[2].y, 0.5263158 * 25, kTol);
  EXPECT_EQ(outlines[0]->style.fillStyle, kFillOutline);
  // Node 2, V = 100: a = 0.15 x 100 x 12.5 / 100 = 1.875 from the left;
  // its label right-aligned at -(1.875 + 1.5625).
  EXPECT_NE(LineBetween(list, -1.875, 6.25, 0.0, 6.25), nullptr);
  const GrPrimitive* v1 = TextNamed(list, "100.0 kN");
  ASSERT_NE(v1, nullptr);
  EXPECT_NEAR(v1->user[0].x, -3.4375, kTol);
  EXPECT_EQ(v1->align, 2);
  // Node 3, V = -50: a = -0.9375, the tail on the right, the head's base at
  // +6.25, the label left-aligned at 0.9375 + 1.5625.
  EXPECT_NE(LineBetween(list, 0.9375, 0.0, 0.0, 0.0), nullptr);
  const GrPrimitive* v2 = TextNamed(list, "-50.0 kN");
  ASSERT_NE(v2, nullptr);
  EXPECT_NEAR(v2->user[0].x, 2.5, kTol);
  EXPECT_EQ(v2->align, 0);
  const auto shearHeads = OfKindAndColour(list, GrKind::kPolygon, KitRgb(0, 0, 131));
  ASSERT_EQ(shearHeads.size(), 2u);
  EXPECT_NEAR(shearHeads[1]->user[1].x, 6.25, kTol);
  EXPECT_NEAR(shearHeads[1]->user[1].y, 1.5625, kTol);
  // Moments at the rows drawn (nodes 2 and 3), labelled at 2.5 L / N.
  const GrPrimitive* m = TextNamed(list, "20.0 kN.m");
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->user[0].x, 15.625, kTol);
  EXPECT_EQ(OfKindAndColour(list, GrKind::kArc, KitRgb(0, 131, 0)).size(), 2u);
  // Node 5, D = 0.05 m: b = 0.3 x 0.05 x 12.5 / 0.05 = 3.75 to the right,
  // shown as 50.0 mm at b + 1.5625.
  EXPECT_NE(LineBetween(list, 0.0, -12.5, 3.75, -12.5), nullptr);
  const GrPrimitive* disp = TextNamed(list, "50.0 mm");
  ASSERT_NE(disp, nullptr);
  EXPECT_NEAR(disp->user[0].x, 5.3125, kTol);
  // Node numbers, padded to three places, at L / 4N.
  const GrPrimitive* five = TextNamed(list, "  5");
  ASSERT_NE(five, nullptr);
  EXPECT_NEAR(five->user[0].x, 1.5625, kTol);
  EXPECT_NEAR(five->user[0].y, -12.5, kTol);
  EXPECT_EQ(OfKindAndColour(list, GrKind::kCircle, KitRgb(251, 0, 0)).size(), 5u);
}

TEST_F(LateralLoadingTest, EnglishLabelsNameTheUnitsShown) {
  LateralLoadingSketchOptions options;
  options.NodeNumbers = false;
  DrawLateralLoadingSketch(*store, UnitsOf(kUnitsEnglish), options);
  const DisplayList& list = List();
  // 100 kN / 4.4482216 = 22.48 kip; 20 kN.m / 1.3558180 = 14.75 kip.ft;
  // 0.05 m / 0.0254 = 1.97 in.
  EXPECT_NE(TextNamed(list, "22.5 kip"), nullptr);
  EXPECT_NE(TextNamed(list, "14.8 kip.ft"), nullptr);
  EXPECT_NE(TextNamed(list, "2.0 in"), nullptr);
  EXPECT_EQ(TextNamed(list, "  5"), nullptr);
  // The geometry does not change with the units.
  EXPECT_NE(LineBetween(list, -1.875, 6.25, 0.0, 6.25), nullptr);
}

TEST_F(LateralLoadingTest, TheDialogsCheckBoxesChooseWhatIsDrawn) {
  // All four boxes start ticked; untick the node numbers and the moments.
  WDialogSelect(kLateralLoadingDialog);
  WDialogPutCheckBox(kLateralLoadingNodeNumbersBox, 0);
  WDialogPutCheckBox(kLateralLoadingMomentBox, 0);
  const LateralLoadingSketchOptions read = ReadLateralLoadingSketchOptions();
  EXPECT_FALSE(read.NodeNumbers);
  EXPECT_TRUE(read.ShearForce);
  EXPECT_FALSE(read.BendingMoment);
  EXPECT_TRUE(read.Displacement);
  DrawLateralLoadingSketch(*store, UnitsOf(kUnitsSI));
  const DisplayList& list = List();
  EXPECT_NE(TextNamed(list, "100.0 kN"), nullptr);
  EXPECT_NE(TextNamed(list, "50.0 mm"), nullptr);
  EXPECT_EQ(TextNamed(list, "20.0 kN.m"), nullptr);
  EXPECT_EQ(TextNamed(list, "  5"), nullptr);
}

TEST_F(LateralLoadingTest, NullCategoryBandsAreWhiteAndTheModelStaysAsItWas) {
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 10.0;
  store->Layers(1).MaterialSet = 3;
  store->MaterialSets(3).SoilCategory = kSoilNull;
  store->Layers(2).Thickness = 20.0;
  store->Layers(2).MaterialSet = 2;
  const auto before = Snapshot(*store);
  DrawLateralLoadingSketch(*store, UnitsOf(kUnitsSI), LateralLoadingSketchOptions{});
  EXPECT_TRUE(Unchanged(*store, before));
  const DisplayList& list = List();
  const auto white = OfKindAndColour(list, GrKind::kRectangle, KitRgb(255, 255, 255));
  ASSERT_EQ(white.size(), 1u);
  // The first band from 0.5125 L down to L/2 - 10; the last down to -0.5125 L.
  EXPECT_NEAR(white[0]->user[2].y, 0.5125 * 25, kTol);
  EXPECT_NEAR(white[0]->user[0].y, 2.5, kTol);
  const auto clay = OfKindAndColour(list, GrKind::kRectangle, store->MaterialSets(2).Colour);
  ASSERT_EQ(clay.size(), 1u);
  EXPECT_NEAR(clay[0]->user[0].y, -0.5125 * 25, kTol);
}

TEST_F(LateralLoadingTest, NoElementsOrNoPileDrawNoLoads) {
  store->Options.PileElementCount = 0;
  DrawLateralLoadingSketch(*store, UnitsOf(kUnitsSI), LateralLoadingSketchOptions{});
  EXPECT_TRUE(TextsStartingWith(List(), "100.0").empty());
  EXPECT_FALSE(OfKindAndColour(List(), GrKind::kPolyline, KitRgb(0, 0, 131)).empty());  // the pile
  CleanKit();
  UsePicture(kLateralLoadingDialog);
  store->Sections.Count = 0;
  DrawLateralLoadingSketch(*store, UnitsOf(kUnitsSI), LateralLoadingSketchOptions{});
  ASSERT_EQ(List().items.size(), 1u);
  EXPECT_EQ(List().items[0].kind, GrKind::kClear);
}

TEST_F(LateralLoadingTest, ChartOfTheValuesAgainstDepth) {
  DrawUserLateralLoadProfile(*store, UnitsOf(kUnitsSI));
  IGrSelect(kTargetPicture, kLateralLoadingPicture);
  const PgRecord& chart = CurrentPgRecord();
  // Values 100, -50, 0: x from 1.25 x -50 = -62.5 to 1.25 x 100 = 125;
  // depth from 0 at the top to the last node, 25 m.
  ASSERT_EQ(chart.axes.size(), 2u);
  EXPECT_NEAR(chart.axes[0].lo, -62.5, kTol);
  EXPECT_NEAR(chart.axes[0].hi, 125.0, kTol);
  EXPECT_NEAR(chart.axes[1].lo, 0.0, kTol);
  EXPECT_NEAR(chart.axes[1].hi, 25.0, kTol);
  ASSERT_EQ(chart.sets.size(), 1u);
  ASSERT_EQ(chart.sets[0].pieces.size(), 1u);
  ASSERT_EQ(chart.sets[0].pieces[0].size(), 3u);
  EXPECT_NEAR(chart.sets[0].pieces[0][1].x, -50.0, kTol);
  EXPECT_NEAR(chart.sets[0].pieces[0][1].y, 12.5, kTol);
  std::string titles;
  for (const PgTitleRecord& t : chart.titles) titles += t.text + "|";
  EXPECT_EQ(
      titles,
      "Distribution of user-defined lateral loads along the pile length|Lateral forces (kN/m)|"
      "Pile Length (m)|");
}

TEST_F(LateralLoadingTest, ChartOfZerosGetsARangeAndEnglishTitles) {
  LegacyModelData& d = store->Legacy;
  d.DistributionType = 1;
  d.DistributedLateralLoad(2) = 0.0;
  d.DistributedLateralLoad(3) = 0.0;
  DrawUserLateralLoadProfile(*store, UnitsOf(kUnitsEnglish));
  IGrSelect(kTargetPicture, kLateralLoadingPicture);
  const PgRecord& chart = CurrentPgRecord();
  ASSERT_EQ(chart.axes.size(), 2u);
  EXPECT_EQ(chart.axes[0].lo, -1.0);
  EXPECT_EQ(chart.axes[0].hi, 1.0);
  EXPECT_NEAR(chart.axes[1].hi, 25.0 / 0.3048, 1e-9);
  std::string titles;
  for (const PgTitleRecord& t : chart.titles) titles += t.text + "|";
  EXPECT_EQ(titles,
            "Distribution of user-defined lateral displacement along the pile length|"
            "Lateral displacement (ft)|Pile Length (ft)|");
}

}  // namespace
}  // namespace quelmar::testing
