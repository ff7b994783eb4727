// Recording primitives: areas and user units, target states, clearing,
// colours, sizes as fractions of the area, world <-> pixel conversion,
// point-in-polygon and boxed text.
#include <array>
#include <cmath>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics_test_support.h"
#include "kit/graphics/page_flatten.h"
#include "kit/graphics/plane_geometry.h"
#include "kit/graphics/text_layout.h"

namespace quelmar::testing {
namespace {

constexpr double kTol = 1e-9;

using DisplayListRecording = GraphicsTest;

TEST_F(DisplayListRecording, PrimitivesKeepUserUnitsAndLandInTheArea) {
  UsePicture(1001, 200, 100);
  IGrArea(0.5, 0.0, 1.0, 0.5);
  IGrUnits(-50.0, 10.0, 50.0, 20.0);
  IGrJoin(0.0, 10.0, 50.0, 20.0);
  // x: 0.5 + (0 - -50) / 100 * 0.5 = 0.75 and 0.5 + 100/100 * 0.5 = 1.0;
  // y: 0 + (10 - 10) / 10 * 0.5 = 0 and 0 + 10/10 * 0.5 = 0.5.
  // Units running backwards: x from 10 at the left to 0 at the right, y
  // from 0 at the bottom to -4 at the top. (2.5, -1) is a quarter of the
  // way along each: x 0.5 + 0.75 * 0.5 = 0.875, y 0.25 * 0.5 = 0.125.
  IGrUnits(10.0, 0.0, 0.0, -4.0);
  IGrMoveTo(10.0, 0.0);
  IGrLineTo(2.5, -1.0);

  const auto lines = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0]->user[0].x, 0.0, kTol);
  EXPECT_NEAR(lines[0]->user[1].y, 20.0, kTol);
  EXPECT_NEAR(lines[0]->device[0].x, 0.75, kTol);
  EXPECT_NEAR(lines[0]->device[0].y, 0.0, kTol);
  EXPECT_NEAR(lines[0]->device[1].x, 1.0, kTol);
  EXPECT_NEAR(lines[0]->device[1].y, 0.5, kTol);
  EXPECT_NEAR(lines[1]->device[0].x, 0.5, kTol);
  EXPECT_NEAR(lines[1]->device[0].y, 0.0, kTol);
  EXPECT_NEAR(lines[1]->device[1].x, 0.875, kTol);
  EXPECT_NEAR(lines[1]->device[1].y, 0.125, kTol);
}

TEST_F(DisplayListRecording, EachTargetKeepsItsOwnStateAndStartsWholeWithUnitUnits) {
  UsePicture(7, 100, 100);
  IGrArea(0.0, 0.0, 0.5, 0.5);
  IGrUnits(0.0, 0.0, 10.0, 10.0);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(10, 20, 30));

  int bitmap = 0;
  WBitmapCreate(bitmap, 40, 20);
  ASSERT_EQ(bitmap, 1);
  IGrSelect(kTargetBitmap, bitmap);
  IGrJoin(0.0, 0.0, 1.0, 1.0);  // a new target: the whole of it, units 0..1
  const auto onBitmap = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_EQ(onBitmap.size(), 1u);
  EXPECT_NEAR(onBitmap[0]->device[1].x, 1.0, kTol);
  EXPECT_NEAR(onBitmap[0]->device[1].y, 1.0, kTol);
  EXPECT_EQ(onBitmap[0]->style.rgb, 0);  // the default colour, black

  IGrSelect(kTargetPicture, 7);
  IGrJoin(0.0, 0.0, 10.0, 10.0);  // back on the picture: its area, units and colour
  const auto onPicture = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_EQ(onPicture.size(), 1u);
  EXPECT_NEAR(onPicture[0]->device[1].x, 0.5, kTol);
  EXPECT_NEAR(onPicture[0]->device[1].y, 0.5, kTol);
  EXPECT_EQ(onPicture[0]->style.rgb, KitRgb(10, 20, 30));
  EXPECT_EQ(GraphicsDisplayList(kTargetBitmap, 0, bitmap)->items.size(), 1u);
}

TEST_F(DisplayListRecording, AreaClearFillsWithTheClearColourAndDropsWhatLayInside) {
  UsePicture(3, 100, 100);
  IGrJoin(0.1, 0.1, 0.2, 0.2);  // inside the left half
  IGrJoin(0.6, 0.6, 0.9, 0.9);  // inside the right half
  IGrJoin(0.1, 0.5, 0.9, 0.5);  // across both
  IGrArea(0.0, 0.0, 0.5, 1.0);
  IGrClearColour(KitRgb(1, 2, 3));
  IGrAreaClear();

  const DisplayList& list = CurrentDisplayList();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_NEAR(list.items[0].device[0].x, 0.6, kTol);
  EXPECT_NEAR(list.items[1].device[0].y, 0.5, kTol);
  const GrPrimitive& clear = list.items[2];
  EXPECT_EQ(clear.kind, GrKind::kClear);
  EXPECT_EQ(clear.style.rgb, KitRgb(1, 2, 3));
  EXPECT_NEAR(clear.device[0].x, 0.0, kTol);
  EXPECT_NEAR(clear.device[1].x, 0.5, kTol);
  EXPECT_NEAR(clear.device[1].y, 1.0, kTol);
}

TEST_F(DisplayListRecording, ColoursComeFromThePaletteOrAsRgb) {
  UsePicture(3, 100, 100);
  IGrColourModel(kColourModelPalette);
  IGrColourN(150);  // the first blue run, 6 steps of 4 above 195
  IGrJoin(0, 0, 1, 1);
  IGrColourModel(kColourModelRgb);
  IGrColourN(KitRgb(10, 20, 30));
  IGrJoin(0, 0, 1, 1);
  IGrPaletteRGB(150, 1, 2, 3);
  IGrColourModel(kColourModelPalette);
  IGrColourN(150);
  IGrJoin(0, 0, 1, 1);
  IGrColourN(256);  // no such entry: refused, the colour stays
  EXPECT_NE(InfoError(), 0);
  IGrJoin(0, 0, 1, 1);

  const auto lines = OfKind(CurrentDisplayList(), GrKind::kPolyline);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->style.rgb, KitRgb(0, 0, 219));
  EXPECT_EQ(lines[1]->style.rgb, KitRgb(10, 20, 30));
  EXPECT_EQ(lines[2]->style.rgb, KitRgb(1, 2, 3));
  EXPECT_EQ(lines[3]->style.rgb, KitRgb(1, 2, 3));
}

TEST_F(DisplayListRecording, SizesAreFractionsOfTheArea) {
  UsePicture(3, 400, 300);
  IGrArea(0.2, 0.1, 0.7, 0.6);  // half the target each way
  IGrUnits(0.0, 0.0, 100.0, 10.0);
  IGrCircle(50.0, 5.0, 10.0);              // 10 of 100 units across half the width: 0.05
  IGrMarker(50.0, 5.0, 14);                // 1.2 % of an area half the height: 0.006
  WGrTextFont(kFontArial, 1, 0.02, 0.04);  // cell 0.02 x 0.04 of the area: 0.01 x 0.02
  IGrTextAlign(1);
  IGrTextAngle(90.0);
  IGrText(50.0, 5.0, "Pile Length = 12.0 m   ");
  IGrNumber(50.0, 2.0, 12.345, "(F8.1)");

  const DisplayList& list = CurrentDisplayList();
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_NEAR(list.items[0].radiusDevice, 0.05, kTol);
  EXPECT_NEAR(list.items[0].radius, 10.0, kTol);
  EXPECT_NEAR(list.items[1].markerSize, 0.006, kTol);
  const GrPrimitive& text = list.items[2];
  EXPECT_EQ(text.text, "Pile Length = 12.0 m");
  EXPECT_NEAR(text.font.cellWidth, 0.01, kTol);
  EXPECT_NEAR(text.font.cellHeight, 0.02, kTol);
  EXPECT_EQ(text.font.family, kFontArial);
  EXPECT_EQ(text.font.style, 1);
  EXPECT_EQ(text.align, 1);
  EXPECT_EQ(text.angleDegrees, 90.0);
  EXPECT_NEAR(text.device[0].x, 0.45, kTol);
  EXPECT_NEAR(text.device[0].y, 0.35, kTol);
  EXPECT_EQ(list.items[3].text, "12.3");  // the field's blanks dropped
}

TEST_F(DisplayListRecording, WorldAndPixelConvertBothWays) {
  UsePicture(3, 200, 100);
  IGrArea(0.5, 0.0, 1.0, 0.5);
  IGrUnits(-50.0, 10.0, 50.0, 20.0);
  EXPECT_EQ(IGrInfo(4), 200);
  EXPECT_EQ(IGrInfo(5), 100);
  int px = -1, py = -1;
  // (-25, 12.5) is a quarter of the way along each axis: device x
  // 0.5 + 0.125 = 0.625 -> 125 px; device y 0.125 -> 100 (1 - 0.125) = 87.5
  // pixels from the top, rounded down to 87.
  IGrToPixel(-25.0, 12.5, px, py);
  EXPECT_EQ(px, 125);
  EXPECT_EQ(py, 87);
  IGrToPixel(50.0, 20.0, px, py);  // the area's top right: (200, 50)
  EXPECT_EQ(px, 200);
  EXPECT_EQ(py, 50);
  double x = 0, y = 0;
  IGrFromPixel(125, 87, x, y);  // device (0.625, 0.13): y a fraction 0.26 of 10 above 10
  EXPECT_NEAR(x, -25.0, 1e-9);
  EXPECT_NEAR(y, 12.6, 1e-9);
  for (int p : {100, 101, 137, 199}) {
    for (int q : {51, 77, 99}) {
      IGrFromPixel(p, q, x, y);
      IGrToPixel(x, y, px, py);
      EXPECT_EQ(px, p);
      EXPECT_EQ(py, q);
    }
  }
  float gx = 0, gy = 0;
  ASSERT_TRUE(GraphicsPixelToUser(kTargetPicture, 0, 3, 125, 87, gx, gy));
  EXPECT_FLOAT_EQ(gx, -25.0f);
  EXPECT_FLOAT_EQ(gy, 12.6f);
}

TEST_F(DisplayListRecording, RefusedArgumentsRecordAnErrorAndDrawNothing) {
  UsePicture(3, 100, 100);
  IGrUnits(1.0, 0.0, 1.0, 1.0);  // no x range
  EXPECT_NE(InfoError(), 0);
  IGrArea(0.3, 0.0, 0.3, 1.0);  // a zero-size area
  EXPECT_NE(InfoError(), 0);
  IGrJoin(0.0, 0.0, 1.0, 1.0);  // still the whole target with units 0..1
  IGrCircle(0.5, 0.5, 0.0);     // a zero radius draws nothing
  IGrSelect(kTargetBitmap, 5);  // no such bitmap: the picture stays current
  EXPECT_NE(InfoError(), 0);
  IGrMarker(0.5, 0.5, 42);
  EXPECT_NE(InfoError(), 0);
  const DisplayList& list = CurrentDisplayList();
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_NEAR(list.items[0].device[1].x, 1.0, kTol);
}

TEST(PointInPolygon, EdgesAndCornersAreInsideInSinglePrecision) {
  const std::array<float, 4> sx{0, 2, 2, 0}, sy{0, 0, 2, 2};
  // An L: the square 0..4 without its top-right quarter.
  const std::array<float, 6> lx{0, 4, 4, 2, 2, 0}, ly{0, 0, 2, 2, 4, 4};
  const std::array<float, 3> tx{0, 4, 0}, ty{0, 0, 4};
  struct Case {
    const char* what;
    int shape;  // 0 square, 1 L, 2 triangle
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {"centre", 0, 1.0, 1.0, true},
      {"on an edge", 0, 2.0, 1.0, true},
      {"on a corner", 0, 0.0, 0.0, true},
      {"outside", 0, 3.0, 1.0, false},
      {"1e-9 outside rounds onto the edge in float", 0, 2.0 + 1e-9, 1.0, true},
      {"1e-6 outside stays outside in float", 0, 2.0 + 1e-6, 1.0, false},
      {"in the L's foot", 1, 3.0, 1.0, true},
      {"in the L's notch", 1, 3.0, 3.0, false},
      {"on the notch's inner corner", 1, 2.0, 2.0, true},
      {"on the slanted edge", 2, 2.0, 2.0, true},
      {"just beyond the slanted edge", 2, 2.0, 2.0000005, false},
  };
  for (const Case& c : cases) {
    bool got = false;
    if (c.shape == 0)
      got = IGrInsidePolygon(std::span<const float>(sx), std::span<const float>(sy), 4, c.x, c.y);
    if (c.shape == 1)
      got = IGrInsidePolygon(std::span<const float>(lx), std::span<const float>(ly), 6, c.x, c.y);
    if (c.shape == 2)
      got = IGrInsidePolygon(std::span<const float>(tx), std::span<const float>(ty), 3, c.x, c.y);
    EXPECT_EQ(got, c.inside) << c.what;
  }
  EXPECT_FALSE(
      IGrInsidePolygon(std::span<const float>(sx), std::span<const float>(sy), 2, 1.0, 0.0))
      << "two corners enclose nothing";
}

TEST(TextBlockLayout, SplitsAtCrSetsTabStopsAndWrapsAtBlanks) {
  // "Strength:" takes 9 cells, so the tab moves on to cell 16.
  auto lines = LayoutTextBlock("Name: Sand\r\nStrength:\tPhi = 30.0", 40);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].size(), 1u);
  EXPECT_EQ(lines[0][0].text, "Name: Sand");
  ASSERT_EQ(lines[1].size(), 2u);
  EXPECT_EQ(lines[1][0].text, "Strength:");
  EXPECT_EQ(lines[1][1].column, 16);
  EXPECT_EQ(lines[1][1].text, "Phi = 30.0");
  // Eight cells: "one two" (7) fits, "three" goes to the next line; a word
  // longer than the width keeps a line of its own.
  lines = LayoutTextBlock("one two three extraordinary", 8);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][0].text, "one two");
  EXPECT_EQ(lines[1][0].text, "three");
  EXPECT_EQ(lines[2][0].text, "extraordinary");
}

TEST_F(DisplayListRecording, TextBlockWritesLinesDownFromTheBoxTopIncludingBelowIt) {
  UsePicture(3, 100, 100);
  WGrTextFont(kFontArial, 0, 0.02, 0.1);
  // The box is 0.8 wide: 40 cells; 0.1 high: the second line lies below it.
  IGrTextBlock(0.1, 0.8, 0.9, 0.9, "Pile Type:\tDriven Pile\rSection: Circular Section", 2);
  const DisplayList& list = CurrentDisplayList();
  ASSERT_EQ(list.items.size(), 3u);
  const GrPrimitive* a = TextNamed(list, "Pile Type:");
  const GrPrimitive* b = TextNamed(list, "Driven Pile");
  const GrPrimitive* c = TextNamed(list, "Section: Circular Section");
  ASSERT_TRUE(a && b && c);
  EXPECT_NEAR(a->user[0].x, 0.1, kTol);
  EXPECT_NEAR(a->user[0].y, 0.85, kTol);  // half a cell below the top
  EXPECT_NEAR(b->user[0].x, 0.1 + 16 * 0.02, kTol);
  EXPECT_NEAR(c->user[0].y, 0.75, kTol);
  EXPECT_EQ(a->align, 0);
}

TEST(HatchLines, AreParallelCutsAtTheSpacing) {
  const std::vector<GrPoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // Horizontal lines at the multiples of 2 that cross the inside: an edge
  // on a line counts once (y = 10 but not y = 0).
  auto segments = HatchSegments(square, 2.0, 0.0);
  ASSERT_EQ(segments.size(), 5u);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    EXPECT_NEAR(segments[i].a.y, 2.0 * (i + 1), 1e-9);
    EXPECT_NEAR(std::fabs(segments[i].b.x - segments[i].a.x), 10.0, 1e-9);
  }
  // At 45 degrees the lines are x - y = const: the projections of the
  // corners across the lines run from -7.07 to 7.07, so 7 lines
  // (-6 .. 6 in steps of 2); the middle one is the diagonal, 10 sqrt 2 long.
  segments = HatchSegments(square, 2.0, 45.0);
  ASSERT_EQ(segments.size(), 7u);
  const GrSegment& mid = segments[3];
  EXPECT_NEAR(std::hypot(mid.b.x - mid.a.x, mid.b.y - mid.a.y), 10.0 * std::sqrt(2.0), 1e-9);
}

TEST(MarkerSymbols, FourteenIsAFilledCircleOfTheMarkerSize) {
  DisplayList list;
  GrPrimitive p;
  p.kind = GrKind::kMarker;
  p.marker = 14;
  p.markerSize = 0.1;
  p.device = {{0.5, 0.5}};
  list.items.push_back(p);
  FlatDevice device;
  device.width = 200;
  device.height = 100;
  const auto items = FlattenDisplayList(list, device);
  ASSERT_FALSE(items.empty());
  const FlatPath& fill = items[0].path;
  EXPECT_TRUE(fill.fill);
  // Centre (100, 50); the marker is 10 px high, so its radius is 5 px.
  for (const GrPoint& q : fill.points) EXPECT_NEAR(std::hypot(q.x - 100.0, q.y - 50.0), 5.0, 1e-9);
}

}  // namespace
}  // namespace quelmar::testing
