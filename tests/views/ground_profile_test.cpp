// The ground-profile view of the default model read from its display list:
// bands, texts, pile, dimensions, loads, water table, ruler and mesh at
// their user coordinates in SI and English units; and the drawing's rules:
// it never writes the model, reads node depths as the store holds them,
// scales arrows by the rows in use, and holds the load case to those that
// exist.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_world.h"
#include "kit/graphics/hardcopy.h"
#include "kit/graphics/text_metrics.h"
#include "views/ground_profile.h"
#include "views/views_test_support.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-4;                       // 1e-6 of the x range of 100
constexpr int kSandColour = KitRgb(236, 232, 156);  // "API Soft Clay" of the library
constexpr int kDarkGrey = KitRgb(60, 60, 60);
constexpr int kDarkRed = KitRgb(131, 0, 0);
constexpr int kBlue = KitRgb(0, 0, 255);
constexpr int kWaterBlue = KitRgb(0, 0, 239);
constexpr int kMeshRed = KitRgb(213, 0, 0);
constexpr int kLoadBlue = KitRgb(0, 128, 255);
constexpr int kLineLoadBlue = KitRgb(0, 102, 204);

class GroundProfileTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    UsePicture(kGroundProfileDialog);
  }
  void Draw(int highlighted = 0) {
    DrawGroundProfile(ModelViewContext{*store, units, options, 10}, highlighted);
  }
  const DisplayList& List() const {
    return PictureList(kGroundProfileDialog, kGroundProfilePicture);
  }

  std::unique_ptr<ModelStore> store = NewProjectModel();
  UnitTable units = UnitsOf(kUnitsSI);
  ModelViewDisplayOptions options;
};

// The default model: one 30 m layer of "API Soft Clay" (set 2), one 25 m
// circular pile section of 1.2 m, load case 1 free-headed with V 1500 kN,
// H 1000 kN, M 50 kN.m, water table at the head, ground level 0.
// Frame: y0 = 0; soil 30 >= pile 25, so D = 30; window top 0.2 D = 6,
// bottom -1.05 D = -31.5, span 37.5.
TEST_F(GroundProfileTest, DefaultModelInSiUnits) {
  options.ShowPileMesh = 1;
  Draw();
  const DisplayList& list = List();
  ASSERT_FALSE(list.items.empty());
  EXPECT_EQ(list.items.front().kind, GrKind::kClear);

  // The band: x -H + W = -42.5 to H - 0.1 H = 45, the only layer down to y0 - D.
  const auto bands = OfKindAndColour(list, GrKind::kRectangle, kSandColour);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_NEAR(bands[0]->user[0].x, -42.5, kTol);
  EXPECT_NEAR(bands[0]->user[0].y, -30.0, kTol);
  EXPECT_NEAR(bands[0]->user[2].x, 45.0, kTol);
  EXPECT_NEAR(bands[0]->user[2].y, 0.0, kTol);
  EXPECT_EQ(bands[0]->style.fillStyle, kFillSolid);
  EXPECT_NE(LineBetween(list, -42.5, -30.0, 45.0, -30.0), nullptr);  // outline, bottom side

  // The layer's text block from x = 0.75 (-H), top edge 0.005 span below the layer top.
  EXPECT_EQ(
      BlockTextAt(list, -37.5, -0.005 * 37.5),
      "Name: API Soft Clay Undrained Shear Strength, Su = 30.000 kPa P-Y Model: API Soft Clay");
  EXPECT_EQ(BlockTextAt(list, 33.75, -0.005 * 37.5), "Layer No 1 #");

  // The pile: a line of width 3 along the axis and a rectangle of half
  // width 0.1 x 3, both in the section colour.
  const auto pileLines = OfKindAndColour(list, GrKind::kPolyline, kBlue);
  ASSERT_FALSE(pileLines.empty());
  EXPECT_NEAR(pileLines[0]->user[0].y, 0.0, kTol);
  EXPECT_NEAR(pileLines[0]->user[1].y, -25.0, kTol);
  EXPECT_EQ(pileLines[0]->style.width, 3);
  const auto pileBody = OfKindAndColour(list, GrKind::kRectangle, kBlue);
  ASSERT_EQ(pileBody.size(), 1u);
  EXPECT_NEAR(pileBody[0]->user[0].x, -0.3, kTol);
  EXPECT_NEAR(pileBody[0]->user[2].x, 0.3, kTol);
  EXPECT_NEAR(pileBody[0]->user[2].y, -25.0, kTol);

  // Section dimension: ticks at x -6.75 .. -8.25, the length text turned 90
  // degrees at (-0.127 H, middle), the section text at x = 0.05 H.
  EXPECT_NE(LineBetween(list, -6.75, 0.0, -8.25, 0.0), nullptr);
  EXPECT_NE(LineBetween(list, -6.75, -25.0, -8.25, -25.0), nullptr);
  const GrPrimitive* length = TextNamed(list, "25.00 m");
  ASSERT_NE(length, nullptr);
  EXPECT_NEAR(length->user[0].x, -6.35, kTol);
  EXPECT_NEAR(length->user[0].y, -12.5, kTol);
  EXPECT_EQ(length->angleDegrees, 90.0);
  EXPECT_EQ(length->align, 1);
  EXPECT_EQ(BlockTextAt(list, 2.5, -12.5), "Section: Circular Section Pile Diameter: 1.200 m");

  // Toe level -25 from -0.065 H, blue, just under the pile's end (written
  // on the toe, the pile ran through it).
  const GrPrimitive* toe = TextNamed(list, "-25.00");
  ASSERT_NE(toe, nullptr);
  EXPECT_NEAR(toe->user[0].x, -3.25, kTol);
  EXPECT_LT(toe->user[0].y, -25.0 - 0.25);
  EXPECT_GT(toe->user[0].y, -25.0 - 1.5);
  EXPECT_EQ(toe->style.rgb, kBlue);

  // Layer thickness: the only layer holds the toe, so it shows the 25 m of
  // pile inside it, halfway between its top and the toe.
  const GrPrimitive* inside = TextNamed(list, "25.00");
  ASSERT_NE(inside, nullptr);
  // Left of the dimension line by 0.015 H, or by more where half the
  // number's height and two pixels need it.
  EXPECT_LE(inside->user[0].x, 31.75 + kTol);
  EXPECT_GT(inside->user[0].x, 30.5);
  EXPECT_NEAR(inside->user[0].y, -12.5, kTol);
  EXPECT_EQ(inside->style.rgb, kDarkRed);
  EXPECT_NE(LineBetween(list, 32.5, -25.0, 32.5, 0.0), nullptr);

  // Head loads of load case 1.
  const GrPrimitive* axial = TextNamed(list, "Axial Force = 1500.00 kN");
  ASSERT_NE(axial, nullptr);
  EXPECT_NEAR(axial->user[0].x, 0.0, kTol);
  EXPECT_NEAR(axial->user[0].y, 0.135 * 37.5, kTol);
  const GrPrimitive* shear = TextNamed(list, "Shear Force = 1000.000 kN");
  ASSERT_NE(shear, nullptr);
  EXPECT_NEAR(shear->user[0].x, 5.625, kTol);
  // Beside the arrow's head, or as much higher as keeps its ink off the
  // ground's line and the water's, which stands at the ground here.
  EXPECT_GE(shear->user[0].y, 0.015 * 37.5 - kTol);
  EXPECT_LT(shear->user[0].y, 0.035 * 37.5);
  const GrPrimitive* moment = TextNamed(list, "Bending Moment = 50.00 kN.m");
  ASSERT_NE(moment, nullptr);
  EXPECT_NEAR(moment->user[0].x, 3.25, kTol);
  EXPECT_NEAR(moment->user[0].y, 0.06 * 37.5, kTol);
  EXPECT_EQ(axial->style.rgb, kDarkGrey);
  const auto arcs = OfKindAndColour(list, GrKind::kArc, kDarkGrey);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->radius, 3.0, kTol);
  EXPECT_EQ(arcs[0]->sweepDegrees, 180.0);

  // Model summary from x = -42.5, its top edge at 0.135 span or, where
  // the room above the ruler's title is short, higher up to the window's
  // top (0.2 D above the ground).
  const std::string summary = BlockTextAt(list, -42.5, 0.2 * 30.0);
  EXPECT_NE(summary.find("Load Name: Load Case"), std::string::npos) << summary;
  EXPECT_NE(TextNamed(list, "Static"), nullptr);
  EXPECT_NE(TextNamed(list, "Free Pile Head"), nullptr);

  // Water table at the head: dashed (type 2), width 2, from -42.5 to 45.
  const GrPrimitive* water = LineBetween(list, -42.5, 0.0, 45.0, 0.0);
  ASSERT_NE(water, nullptr);
  const auto waterLines = OfKindAndColour(list, GrKind::kPolyline, kWaterBlue);
  ASSERT_FALSE(waterLines.empty());
  EXPECT_EQ(waterLines[0]->style.lineType, 2);
  EXPECT_EQ(waterLines[0]->style.width, 2);

  // Ruler: 0.01 D = 0.3, minor step 0.2, labels every 2 from 0 to -30 (16),
  // ending left of the ticks (the short ones start at -45.5), at least two
  // minor steps above their ticks (more where the number is taller) and
  // below the next label's tick.
  for (int k = 0; k <= 15; ++k) {
    const double y = -2.0 * k;
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", y == 0.0 ? 0.0 : y);
    const GrPrimitive* label = TextNamed(list, text);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->align, 2) << text;
    EXPECT_LT(label->user[0].x, -45.5) << text;
    EXPECT_GT(label->user[0].x, -47.0) << text;
    EXPECT_GE(label->user[0].y, y + 0.4 - kTol) << text;
    EXPECT_LT(label->user[0].y, y + 1.0) << text;
  }
  EXPECT_EQ(TextNamed(list, "-32.00"), nullptr);
  const GrPrimitive* title = TextNamed(list, "Elevation (m)");
  ASSERT_NE(title, nullptr);
  EXPECT_NEAR(title->user[0].x, -42.5, kTol);
  // Two minor steps up, or higher to keep its ink off the ground's line.
  EXPECT_GE(title->user[0].y, 0.4 - kTol);
  EXPECT_LT(title->user[0].y, 1.2);

  // Mesh: a marker 14 at every node, node k at NodeDepths(k - 1) below y0,
  // and a dotted line through them.
  const int nodes = store->Options.PileElementCount + 1;
  ASSERT_GT(nodes, 2);
  const auto markers = OfKindAndColour(list, GrKind::kMarker, kMeshRed);
  ASSERT_EQ(static_cast<int>(markers.size()), nodes);
  for (int k = 1; k <= nodes; ++k) {
    EXPECT_NEAR(markers[k - 1]->user[0].x, 0.0, kTol);
    EXPECT_NEAR(markers[k - 1]->user[0].y, -store->NodeDepths(k - 1), kTol);
    EXPECT_EQ(markers[k - 1]->marker, 14);
  }
  EXPECT_NEAR(markers.back()->user[0].y, -25.0, kTol);
  const auto meshLine = OfKindAndColour(list, GrKind::kPolyline, kMeshRed);
  ASSERT_EQ(meshLine.size(), 1u);
  EXPECT_EQ(static_cast<int>(meshLine[0]->user.size()), nodes);
  EXPECT_EQ(meshLine[0]->style.lineType, 1);
}

// The same model with English units: lengths x 1/0.3048 (ft), the pile
// diameter x 1/0.0254 (in), forces / 4.4482216152605 (kip), moments
// / (4.4482216152605 x 0.3048) (kip.ft), Su x 20.88543423315013 (lbf/ft2).
// D = 30 / 0.3048 = 98.4252, so 0.01 D = 0.984 gives the minor step 0.5 and
// labels every 5 from 0 to -95 (trunc(98.43 / 5) + 1 = 20 of them).
TEST_F(GroundProfileTest, DefaultModelInEnglishUnits) {
  store->Options.UnitSystem = kUnitsEnglish;
  units = UnitsOf(kUnitsEnglish);
  options.ShowPileMesh = 1;
  Draw();
  const DisplayList& list = List();
  const double D = 30.0 / 0.3048;
  const double pile = 25.0 / 0.3048;  // 82.021
  const double span = 1.25 * D;

  const auto bands = OfKindAndColour(list, GrKind::kRectangle, kSandColour);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_NEAR(bands[0]->user[0].y, -D, kTol);
  EXPECT_EQ(
      BlockTextAt(list, -37.5, -0.005 * span),
      "Name: API Soft Clay Undrained Shear Strength, Su = 626.563 lbf/ft\xB2 P-Y Model: API Soft Clay");
  const GrPrimitive* length = TextNamed(list, "82.02 ft");
  ASSERT_NE(length, nullptr);
  EXPECT_NEAR(length->user[0].y, -pile / 2, kTol);
  EXPECT_EQ(BlockTextAt(list, 2.5, -pile / 2),
            "Section: Circular Section Pile Diameter: 47.244 in");
  ASSERT_NE(TextNamed(list, "-82.02"), nullptr);                         // toe level
  ASSERT_NE(TextNamed(list, "Axial Force = 337.21 kip"), nullptr);       // 1500 / 4.44822
  ASSERT_NE(TextNamed(list, "Shear Force = 224.809 kip"), nullptr);      // 1000 / 4.44822
  ASSERT_NE(TextNamed(list, "Bending Moment = 36.88 kip.ft"), nullptr);  // 50 / 1.355818
  const GrPrimitive* axial = TextNamed(list, "Axial Force = 337.21 kip");
  EXPECT_NEAR(axial->user[0].y, 0.135 * span, kTol);
  ASSERT_NE(TextNamed(list, "Elevation (ft)"), nullptr);
  for (int k = 0; k <= 19; ++k) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", k == 0 ? 0.0 : -5.0 * k);
    const GrPrimitive* label = TextNamed(list, text);
    ASSERT_NE(label, nullptr) << text;
    // Two minor steps of 0.5 above the tick, or more for a taller number.
    EXPECT_GE(label->user[0].y, -5.0 * k + 1.0 - kTol);
    EXPECT_LT(label->user[0].y, -5.0 * k + 2.5);
  }
  EXPECT_EQ(TextNamed(list, "-100.00"), nullptr);
  const auto markers = OfKindAndColour(list, GrKind::kMarker, kMeshRed);
  ASSERT_EQ(static_cast<int>(markers.size()), store->Options.PileElementCount + 1);
  for (std::size_t k = 0; k < markers.size(); ++k)
    EXPECT_NEAR(markers[k]->user[0].y, -store->NodeDepths(static_cast<int>(k)) / 0.3048, kTol);
  EXPECT_NEAR(OfKindAndColour(list, GrKind::kPolyline, kWaterBlue)[0]->user[1].x, 45.0, kTol);
}

TEST_F(GroundProfileTest, TheDrawingWritesNothingIntoTheModel) {
  store->LoadCases.Count = 2;
  store->LoadCases(2) = store->LoadCases(1);
  store->LoadCases(2).AxialLoad = 77.0;
  store->LoadCases(2).Condition = kHeadRotationFixed;
  store->Site.PileHeadElevation = 3.0;
  store->MaterialSets(1).SoilCategory = kSoilNull;
  store->Layers(1).MaterialSet = 1;  // a null-material layer
  options.ViewLoadCase = 2;
  const auto before = Snapshot(*store);
  Draw();
  DrawGroundProfileForClipboard(ModelViewContext{*store, units, options, 10}, 1);
  EXPECT_TRUE(Unchanged(*store, before));
  units = UnitsOf(kUnitsEnglish);
  Draw();
  EXPECT_TRUE(Unchanged(*store, before));
}

TEST_F(GroundProfileTest, LoadSymbolsAtTheirNodesScaledByTheRowsInUse) {
  const int n = store->Options.PileElementCount;
  // Point loads 100 and 50 at the head (node 1) and the toe (node n + 1);
  // a third row beyond the count holds 1000 and must not set the scale;
  // a row naming a node past the mesh is left out.
  store->PointLoads.Count = 3;
  store->PointLoads(1) = {1, 100.0, 0.0};
  store->PointLoads(2) = {n + 1, -50.0, 10.0};
  store->PointLoads(3) = {n + 2, 80.0, 0.0};
  store->PointLoads(4) = {2, 1000.0, 0.0};
  Draw();
  const DisplayList& list = List();
  // L = 0.1 H x value / largest = 5 x 100 / 100 = 5 and 5 x -50 / 100 = -2.5;
  // the shaft runs from -0.3 L to -1.3 L.
  EXPECT_NE(LineBetween(list, -1.5, 0.0, -6.5, 0.0), nullptr);
  const double toeDepth = store->NodeDepths(n);
  EXPECT_NE(LineBetween(list, 0.75, -toeDepth, 3.25, -toeDepth), nullptr);
  const auto heads = OfKindAndColour(list, GrKind::kPolygon, kLoadBlue);
  ASSERT_EQ(heads.size(), 3u);  // two force heads and the moment's
  // The moment at the toe: an arc of radius 0.15 W = 1.125 sweeping 225 degrees.
  const auto arcs = OfKindAndColour(list, GrKind::kArc, kLoadBlue);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->user[0].y, -toeDepth, kTol);
  EXPECT_EQ(arcs[0]->sweepDegrees, 225.0);
}

TEST_F(GroundProfileTest, ALineLoadOnOneEndOfAnElementIsDrawn) {
  const int n = store->Options.PileElementCount;
  ASSERT_GE(n, 4);
  // Rows at nodes 2 and 3 with 0 and 20 kN/m: the element of nodes 1-2 has
  // q = (0, 0) and is skipped; 2-3 has (0, 20) and is drawn with one arrow;
  // 3-4 has (20, 0) as the load ends at the last row, drawn too.
  store->LineLoads.Count = 2;
  store->LineLoads(1) = {2, 0.0};
  store->LineLoads(2) = {3, 20.0};
  Draw();
  const DisplayList& list = List();
  const double y2 = -store->NodeDepths(1), y3 = -store->NodeDepths(2), y4 = -store->NodeDepths(3);
  // L = 5 x 20 / 20 = 5: the arrow at node 3 from -0.2 L = -1 to -1.2 L = -6.
  EXPECT_NE(LineBetween(list, -1.0, y3, -6.0, y3), nullptr);
  // The tails joined to the unloaded ends on the axis.
  EXPECT_NE(LineBetween(list, 0.0, y2, -6.0, y3), nullptr);
  EXPECT_NE(LineBetween(list, -6.0, y3, 0.0, y4), nullptr);
  EXPECT_EQ(OfKindAndColour(list, GrKind::kPolygon, kLineLoadBlue).size(), 2u);
}

TEST_F(GroundProfileTest, SupportsAndSpringsAtTheirNodes) {
  const int n = store->Options.PileElementCount;
  options.ShowSoilSpring = 1;
  store->Restraints.Count = 2;
  store->Restraints(1) = {1, 500.0, 800.0};
  store->Restraints(2) = {3, 0.0, 0.0};  // both 0: no symbol
  Draw();
  const DisplayList& list = List();
  constexpr int kGreen = KitRgb(0, 128, 0);
  // The strut at the head: 0.1 H = 5 long, width 2, and its end bar.
  const GrPrimitive* strut = LineBetween(list, 0.0, 0.0, 5.0, 0.0);
  ASSERT_NE(strut, nullptr);
  EXPECT_EQ(strut->style.rgb, kGreen);
  EXPECT_EQ(strut->style.width, 2);
  EXPECT_NE(LineBetween(list, 5.0, 0.015 * 37.5, 5.0, -0.015 * 37.5), nullptr);
  // The rotational spring: four half circles, radii 0.75, 0.5625, 0.421875,
  // 0.31640625, centres -1.5, -1.6875, -1.546875, -1.65234375, alternately
  // from 180 and from 0 degrees.
  const auto arcs = OfKindAndColour(list, GrKind::kArc, kGreen);
  ASSERT_EQ(arcs.size(), 4u);
  const double cx[] = {-1.5, -1.6875, -1.546875, -1.65234375};
  const double r[] = {0.75, 0.5625, 0.421875, 0.31640625};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(arcs[i]->user[0].x, cx[i], 1e-6);
    EXPECT_NEAR(arcs[i]->radius, r[i], 1e-6);
    EXPECT_EQ(arcs[i]->startDegrees, i % 2 == 0 ? 180.0 : 0.0);
    EXPECT_EQ(arcs[i]->sweepDegrees, 180.0);
  }
  EXPECT_NE(LineBetween(list, -0.75, 0.0, 0.0, 0.0), nullptr);
  // A soil spring at every node, ending at x = 3.5 with a bar of +-0.125.
  int bars = 0;
  for (int k = 1; k <= n + 1; ++k) {
    const double y = -store->NodeDepths(k - 1);
    if (LineBetween(list, 3.0, y, 3.5, y) != nullptr &&
        LineBetween(list, 3.5, y + 0.125, 3.5, y - 0.125) != nullptr)
      ++bars;
  }
  EXPECT_EQ(bars, n + 1);
}

TEST_F(GroundProfileTest, TheLoadCaseShownIsHeldToThoseThatExist) {
  store->LoadCases.Count = 2;
  store->LoadCases(2) = store->LoadCases(1);
  store->LoadCases(2).AxialLoad = 200.0;
  store->LoadCases(2).ShearOrDeflection = 0.02;
  store->LoadCases(2).MomentOrRotation = 0.001;
  store->LoadCases(2).Condition = kHeadDeflectionAndRotation;
  store->LoadCases(2).LoadCycleNumber = 2;
  options.ViewLoadCase = 7;
  Draw();
  const DisplayList& list = List();
  EXPECT_NE(TextNamed(list, "Axial Force = 200.00 kN"), nullptr);
  EXPECT_NE(TextNamed(list, "Deflection = 0.0200 m"), nullptr);
  EXPECT_NE(TextNamed(list, "Rotation = 0.00100 rad"), nullptr);
  EXPECT_NE(TextNamed(list, "Cyclic Number = 2"), nullptr);
  EXPECT_NE(AllTexts(list).find("Top Boundary: Specified Deflection and Rotation"),
            std::string::npos);

  CleanKit();
  UsePicture(kGroundProfileDialog);
  store->LoadCases(1).Condition = kHeadRotationFixed;
  options.ViewLoadCase = 0;
  Draw();
  // A rigid head shows no moment, whatever its value.
  EXPECT_NE(TextNamed(List(), "Axial Force = 1500.00 kN"), nullptr);
  EXPECT_EQ(TextsStartingWith(List(), "Bending Moment").size(), 0u);
  EXPECT_EQ(OfKindAndColour(List(), GrKind::kArc, kDarkGrey).size(), 0u);

  CleanKit();
  UsePicture(kGroundProfileDialog);
  store->LoadCases.Count = 0;
  Draw();
  EXPECT_EQ(TextsStartingWith(List(), "Axial Force").size(), 0u);
  EXPECT_EQ(TextsStartingWith(List(), "Load Name").size(), 0u);
  EXPECT_NE(TextsStartingWith(List(), "Surface slope").size(), 0u);
}

TEST_F(GroundProfileTest, AModelWithNothingToDrawKeepsAWindow) {
  store->Layers.Count = 0;
  store->Sections.Count = 0;
  store->Options.PileElementCount = 0;
  Draw();
  EXPECT_EQ(InfoError() == 61, false);  // no refused user window
  const DisplayList& list = List();
  // D = 1: the water table and the summary still find their places.
  const GrPrimitive* water = LineBetween(list, -42.5, 0.0, 45.0, 0.0);
  EXPECT_NE(water, nullptr);
  for (const GrPrimitive& p : list.items)
    for (const GrPoint& d : p.device) ASSERT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
}

TEST_F(GroundProfileTest, LayersTheirTextsAndThicknesses) {
  // Layers of 6, 3, 1 and 10 m over a 12 m pile: D = 20, span 25.
  store->Sections(1).Length = 12.0;
  store->Layers.Count = 4;
  store->MaterialSets.Count = 22;
  store->Layers(1).Thickness = 6.0;
  store->Layers(1).MaterialSet = 20;  // c-phi soil: two strength lines
  store->Layers(2) = store->Layers(1);
  store->Layers(2).Thickness = 3.0;
  store->Layers(2).MaterialSet = 1;  // null material: no band, texts drawn
  store->Layers(2).Surcharge = 12.0;
  store->Layers(3) = store->Layers(1);
  store->Layers(3).Thickness = 1.0;
  store->Layers(3).MaterialSet = 3;  // Matlock Soft Clay
  store->Layers(4) = store->Layers(1);
  store->Layers(4).Thickness = 10.0;
  store->Layers(4).MaterialSet = 8;  // API Sand
  Draw(4);
  const DisplayList& list = List();
  const double span = 1.25 * 20.0;
  EXPECT_EQ(
      BlockTextAt(list, -37.5, -0.005 * span, 1e-3).substr(0, 128),
      std::string("Name: c-phi soil Effective Cohesion, c' = 5.000 kPa Effective Friction Angle, "
                  "Phi' = 35.000 (deg) P-Y Model: C-phi Soil Name: Null Material No Strength "
                  "P-Y Model: Null Material Name: API Sand Effective Friction Angle, Phi = 35.000 "
                  "(deg) P-Y Model: API Sand")
          .substr(0, 128));
  // No band for the null layer; the highlighted last band is cross-hatched
  // and reaches y0 - D.
  EXPECT_EQ(OfKindAndColour(list, GrKind::kRectangle, KitRgb(255, 255, 255)).size(), 0u);
  const auto sand = OfKindAndColour(list, GrKind::kRectangle, KitRgb(224, 244, 246));
  ASSERT_EQ(sand.size(), 1u);
  EXPECT_EQ(sand[0]->style.fillStyle, kFillCrossHatch);
  EXPECT_NEAR(sand[0]->user[0].y, -20.0, kTol);
  // Thicknesses: 6 in the standard size at the middle of its band; 1 (not
  // above 1) in the small size; the last holds the toe: 12 - 10 = 2 of
  // pile, halfway between its top (-10) and the toe (-12).
  const GrPrimitive* six = TextNamed(list, "6.00");
  ASSERT_NE(six, nullptr);
  EXPECT_NEAR(six->user[0].y, -3.0, kTol);
  ASSERT_NE(TextNamed(list, "1.00"), nullptr);
  EXPECT_NEAR(six->font.cellHeight / TextNamed(list, "1.00")->font.cellHeight, 0.02267 / 0.0170025,
              1e-6);
  const GrPrimitive* inside = TextNamed(list, "2.00");
  ASSERT_NE(inside, nullptr);
  EXPECT_NEAR(inside->user[0].y, -11.0, kTol);
  // The surcharge on layer 2's top (depth 6): eleven arrows and the line
  // joining their tails at y = -6 + 0.025 span.
  EXPECT_EQ(OfKindAndColour(list, GrKind::kPolygon, kLoadBlue).size(), 11u);
  EXPECT_NE(LineBetween(list, -42.5, -6.0 + 0.025 * span, 45.0, -6.0 + 0.025 * span), nullptr);
}

// The texts just above the ground (the ruler's title, the pile-head shear
// and moment) stand clear above the bar of a surcharge drawn on the ground,
// and only there: a surcharge on a lower layer is drawn at that layer's
// top and leaves them where they stand without one.
TEST_F(GroundProfileTest, TextsAboveTheGroundClearOnlyASurchargeOnTheGround) {
  struct Case {
    const char* name;
    double onLayer1, onLayer2;  // kPa
    bool lifted;
  };
  const Case cases[] = {
      {"no surcharge", 0.0, 0.0, false},
      {"a surcharge on the ground", 12.0, 0.0, true},
      {"a surcharge on layer 2 only", 0.0, 12.0, false},
      {"a surcharge on both layers", 12.0, 12.0, true},
  };
  // Layers of 6 and 14 m over the 25 m pile: D = 25, span 31.25.
  store->Layers.Count = 2;
  store->Layers(1).Thickness = 6.0;
  store->Layers(2) = store->Layers(1);
  store->Layers(2).Thickness = 14.0;
  const double span = 1.25 * 25.0;
  const double bar = 0.025 * span;
  const char* const texts[] = {"Elevation (m)", "Shear Force = 1000.000 kN",
                               "Bending Moment = 50.00 kN.m"};
  std::vector<double> without;  // where they stand without a surcharge
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->Layers(1).Surcharge = c.onLayer1;
    store->Layers(2).Surcharge = c.onLayer2;
    Draw();
    const DisplayList& list = List();
    for (std::size_t k = 0; k < std::size(texts); ++k) {
      SCOPED_TRACE(texts[k]);
      const GrPrimitive* text = TextNamed(list, texts[k]);
      ASSERT_NE(text, nullptr);
      const double y = text->user[0].y;
      if (without.size() < std::size(texts)) {
        without.push_back(y);
        continue;
      }
      if (c.lifted) {
        EXPECT_GT(y, without[k]);
        EXPECT_GT(y, bar);
      } else {
        EXPECT_EQ(y, without[k]);
      }
    }
  }
}

// A box on the picture in pixels, y up.
struct PixelBox {
  double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
};

// The layer texts (the blocks at x = -37.5 and 33.75) as measured by the
// kit's text metrics where the picture draws them.
std::vector<std::pair<std::string, PixelBox>> LayerTextBoxes(const DisplayList& list) {
  const graphics::Target& target = graphics::Current();
  int width = 0, height = 0;
  graphics::DeviceSize(target, width, height);
  std::vector<std::pair<std::string, PixelBox>> out;
  for (const GrPrimitive& p : list.items) {
    if (p.kind != GrKind::kText || p.user.empty()) continue;
    if (std::fabs(p.user[0].x + 37.5) > 1e-3 && std::fabs(p.user[0].x - 33.75) > 1e-3) continue;
    const graphics::TextExtent e = graphics::MeasureText(target, p.font, p.text);
    const double x = p.device[0].x * width, y = p.device[0].y * height;
    out.push_back({p.text, {x, x + e.width, y - 0.5 * e.height, y + 0.5 * e.height}});
  }
  return out;
}

double PixelY(const GrPoint& device) {
  int width = 0, height = 0;
  graphics::DeviceSize(graphics::Current(), width, height);
  return device.y * height;
}

// A top band too short for its texts gives up the strength first, then the
// model, then the name, each text made smaller before a line is given up;
// whatever it keeps stands inside it, and nothing of it is written into
// the band below.
TEST_F(GroundProfileTest, AShortBandKeepsItsNameAndModelLongest) {
  struct Case {
    double thickness;  // of the soft clay over 30 m of sand
    bool name, strength, model;
  };
  const Case cases[] = {
      {6.0, true, true, true},
      {2.6, true, false, true},
      {1.5, true, false, false},
      {0.3, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("top layer " + std::to_string(c.thickness));
    CleanKit();
    UsePicture(kGroundProfileDialog);
    store = NewProjectModel();
    store->MaterialSets.Count = 22;
    store->Layers.Count = 2;
    store->Layers(2) = store->Layers(1);
    store->Layers(1).Thickness = c.thickness;
    store->Layers(2).Thickness = 30.0 - c.thickness;
    store->Layers(2).MaterialSet = 8;  // API Sand
    store->Site.WaterTableDepth = 20.0;
    Draw();
    const DisplayList& list = List();
    bool name = false, strength = false, model = false;
    const double bottom =
        PixelY(LineBetween(list, -42.5, -c.thickness, 45.0, -c.thickness)->device[0]);
    for (const auto& [text, box] : LayerTextBoxes(list)) {
      const bool clay = text.find("Soft Clay") != std::string::npos ||
                        text.find("Undrained") != std::string::npos ||
                        text.find("kPa") != std::string::npos;
      if (!clay) continue;
      name = name || text.rfind("Name:", 0) == 0;
      model = model || text.rfind("P-Y Model:", 0) == 0;
      strength = strength || text.find("Undrained") != std::string::npos;
      EXPECT_GT(box.bottom, bottom) << "\"" << text << "\" below its band";
    }
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(strength, c.strength);
    EXPECT_EQ(model, c.model);
    // The sand's own texts are all there, at the top of its band.
    EXPECT_NE(TextNamed(list, "Name: API Sand"), nullptr);
  }
}

// The water table inside a layer's text block (as the example project's 2 m
// in its 6 m sand): no text line of the layer may be crossed by the dashed
// line or the symbol, and none leaves its band; where the mark misses the
// texts, they stay where the view draws them without a water table.
TEST_F(GroundProfileTest, LayerTextsMakeWayForTheWaterTable) {
  struct Case {
    double layerThickness;  // 0: the single 30 m layer
    double waterDepth;
    int moved;  // 1 the texts must leave their places, 0 must keep them, -1 either
  };
  const Case cases[] = {
      {0.0, 2.0, 1},   // through "Su = 30.000 kPa"
      {0.0, 1.2, 1},   // through the second lines of both blocks
      {0.0, 0.0, -1},  // at the layer top: the symbol's bars by the name
      {0.0, 10.0, 0},  // below the texts
      {6.0, 2.0, 1},   // the example's layers
      {1.5, 1.2, 1},   // too thin to move them below the mark: smaller or fewer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layerThickness) + " water " +
                 std::to_string(c.waterDepth));
    CleanKit();
    UsePicture(kGroundProfileDialog);
    store = NewProjectModel();
    if (c.layerThickness > 0.0) {
      store->Layers.Count = 2;
      store->Layers(2) = store->Layers(1);
      store->Layers(1).Thickness = c.layerThickness;
      store->Layers(2).Thickness = 30.0 - c.layerThickness;
    }
    store->Site.WaterTableDepth = c.waterDepth;

    options.ShowWaterTable = 0;
    Draw();
    const auto design = LayerTextBoxes(List());
    options.ShowWaterTable = 1;
    Draw();
    const DisplayList& list = List();
    const auto boxes = LayerTextBoxes(list);
    ASSERT_GE(design.size(), 5u);
    // Where the band has room, every word is still written (the lines may
    // wrap otherwise when they are made smaller to fit).
    const auto words = [](const std::vector<std::pair<std::string, PixelBox>>& b) {
      std::string all;
      for (const auto& [text, box] : b) all += (all.empty() ? "" : " ") + text;
      return all;
    };
    if (c.layerThickness == 0.0 || c.layerThickness >= 6.0) {
      EXPECT_EQ(words(boxes), words(design));
    }

    bool same = boxes.size() == design.size();
    for (std::size_t i = 0; same && i < boxes.size(); ++i)
      if (boxes[i].first != design[i].first ||
          std::fabs(boxes[i].second.bottom - design[i].second.bottom) > 1e-6)
        same = false;
    if (c.moved >= 0) {
      EXPECT_EQ(!same, c.moved == 1);
    }
    if (c.moved == 0) continue;

    // The dashed line is the first water-blue line; the symbol the rest.
    const auto lines = OfKindAndColour(list, GrKind::kPolyline, kWaterBlue);
    const auto triangles = OfKindAndColour(list, GrKind::kPolygon, kWaterBlue);
    ASSERT_EQ(lines.size(), 3u);
    ASSERT_EQ(triangles.size(), 1u);
    const double level = PixelY(lines[0]->device[0]);
    int width = 0, height = 0;
    graphics::DeviceSize(graphics::Current(), width, height);
    PixelBox symbol{1e9, -1e9, 1e9, -1e9};
    for (const GrPrimitive* p : {lines[1], lines[2], triangles[0]})
      for (const GrPoint& d : p->device) {
        symbol.left = std::min(symbol.left, d.x * width);
        symbol.right = std::max(symbol.right, d.x * width);
        symbol.bottom = std::min(symbol.bottom, d.y * height);
        symbol.top = std::max(symbol.top, d.y * height);
      }
    // The bottom of the first layer's band.
    const double layerBottom = PixelY(
        LineBetween(list, -42.5, -store->Layers(1).Thickness, 45.0, -store->Layers(1).Thickness)
            ->device[0]);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const PixelBox& box = boxes[i].second;
      SCOPED_TRACE(boxes[i].first);
      ASSERT_GT(box.top - box.bottom, 0.0);
      ASSERT_GT(box.right - box.left, 0.0);
      EXPECT_FALSE(box.bottom <= level && level <= box.top);
      const bool besideSymbol = box.right < symbol.left || box.left > symbol.right;
      const bool clearOfSymbol = box.top < symbol.bottom || box.bottom > symbol.top;
      EXPECT_TRUE(besideSymbol || clearOfSymbol);
      // A text that starts in the first layer stays inside it.
      if (box.top > layerBottom) {
        EXPECT_GE(box.bottom, layerBottom);
      }
    }
  }
}

TEST_F(GroundProfileTest, TheClipboardCopyDrawsIntoTheCurrentBitmap) {
  int bitmap = 0;
  WBitmapCreate(bitmap, 1800, 1250);
  ASSERT_GT(bitmap, 0);
  IGrSelect(kTargetBitmap, bitmap);
  DrawGroundProfileForClipboard(ModelViewContext{*store, units, options, 10}, 0);
  const DisplayList* list = GraphicsDisplayList(kTargetBitmap, 0, bitmap);
  ASSERT_NE(list, nullptr);
  EXPECT_NE(TextNamed(*list, "Axial Force = 1500.00 kN"), nullptr);
  EXPECT_EQ(GraphicsDisplayList(kTargetPicture, kGroundProfileDialog, kGroundProfilePicture),
            nullptr);
  // The background over the whole bitmap, the picture within 0.025..0.975.
  EXPECT_NEAR(list->items.front().device[1].x, 1.0, 1e-9);
  const auto bands = OfKindAndColour(*list, GrKind::kRectangle, kSandColour);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0]->style.fillStyle, kFillSolid);
  // x -42.5 of -50..50 lies at 0.025 + 0.95 x 7.5 / 100.
  EXPECT_NEAR(bands[0]->device[0].x, 0.025 + 0.95 * 0.075, 1e-9);
  WBitmapDestroy(bitmap);
}

}  // namespace
}  // namespace quelmar::testing

namespace quelmar::testing {
namespace {

// Every text of a picture with where it stands and its size.
std::string TextsOf(const DisplayList& list) {
  std::string all;
  for (const GrPrimitive& p : list.items)
    if (p.kind == GrKind::kText && !p.user.empty())
      all += p.text + " @" + std::to_string(p.user[0].x) + "," + std::to_string(p.user[0].y) +
             " h" + std::to_string(p.font.cellHeight) + "\n";
  return all;
}

// A repaint takes the section texts' places from the drawing before only
// where nothing they follow from has changed: after each change the
// picture is the one a layout made anew draws.
TEST_F(GroundProfileTest, ARepaintKeepsTheLayoutOnlyWhileWhatItFollowsFromStays) {
  store->Sections.Count = 2;
  store->Sections(2) = store->Sections(1);
  store->Sections(1).Length = 10.0;
  store->Sections(2).Length = 15.0;
  int width = 700, height = 500;
  const auto drawn = [&](bool anew) {
    if (anew) ForgetKeptGroundProfileLayouts();
    int bitmap = 0;
    WBitmapCreate(bitmap, width, height);
    IGrSelect(kTargetBitmap, bitmap);
    DrawGroundProfileForClipboard(ModelViewContext{*store, units, options, 10}, 0);
    const std::string texts = TextsOf(CurrentDisplayList());
    WBitmapDestroy(bitmap);
    return texts;
  };
  const std::string first = drawn(true);
  ASSERT_NE(first.find("Pile Diameter"), std::string::npos) << first;
  EXPECT_EQ(drawn(false), first);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a dimension", [&] { store->Sections(1).Dimensions(1) = 2.345; }},
      {"a section's length", [&] { store->Sections(1).Length = 4.0; }},
      {"a layer boundary",
       [&] {
         store->Layers.Count = 2;
         store->Layers(2) = store->Layers(1);
         store->Layers(1).Thickness = 3.2;
       }},
      {"the units", [&] { units = UnitsOf(kUnitsEnglish); }},
      {"the picture's size", [&] { width = 500, height = 650; }},
  };
  std::string before = first;
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    const std::string repainted = drawn(false);
    EXPECT_NE(repainted, before);
    EXPECT_EQ(repainted, drawn(true));
    before = repainted;
  }
}

}  // namespace
}  // namespace quelmar::testing
