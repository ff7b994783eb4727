// The default palette and the line-type dash patterns.
#include <gtest/gtest.h>

#include "kit/graphics/display_list.h"
#include "kit/graphics/line_patterns.h"
#include "kit/graphics/page_flatten.h"
#include "kit/graphics/palette.h"

namespace quelmar {
namespace {

TEST(DefaultPalette, SixteenRunsOfSixteenSteppingByFour) {
  // Entry = first value of its run + 4 (index mod 16), or - for the greys.
  struct Case {
    int index, r, g, b;
  };
  const Case cases[] = {
      {0, 255, 255, 255},                        // greys from white: 255 - 0
      {15, 195, 195, 195},                       // 255 - 4 * 15
      {16, 195, 0, 0},                           // reds 195..255
      {31, 255, 0, 0},      {32, 131, 0, 0},     // reds 131..191
      {47, 191, 0, 0},      {48, 195, 195, 0},   // yellows
      {79, 191, 191, 0},    {80, 0, 195, 0},     // greens
      {111, 0, 191, 0},                          // greens, darker run
      {112, 0, 195, 195},                        // cyans
      {143, 0, 191, 191},   {150, 0, 0, 219},    // blues: 195 + 4 * 6
      {155, 0, 0, 239},                          // 195 + 4 * 11
      {160, 0, 0, 131},     {176, 195, 0, 195},  // magentas
      {207, 191, 0, 191},   {208, 60, 60, 60},   // greys 60..0
      {223, 0, 0, 0},       {224, 124, 124, 124}, {239, 64, 64, 64},
      {240, 191, 191, 191}, {255, 131, 131, 131},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultPaletteRgb(c.index), KitRgb(c.r, c.g, c.b)) << "entry " << c.index;
  }
}

TEST(LineTypes, PatternsWidenEveryGapByTheWidthLessOne) {
  struct Case {
    int type;
    double width;
    std::vector<double> dash;
  };
  const Case cases[] = {
      {0, 1, {}},
      {1, 1, {1, 4}},
      {2, 1, {8, 6}},
      {3, 1, {1, 4, 8, 4}},
      {4, 1, {1, 4, 1, 4, 8, 4}},
      {5, 1, {8, 4, 4, 4}},
      {6, 1, {4, 4}},
      {7, 1, {8, 4, 4, 4, 4, 4}},
      {1, 3, {1, 6}},  // gaps + 2
      {4, 3, {1, 6, 1, 6, 8, 6}},
      {7, 2, {8, 5, 4, 5, 4, 5}},  // gaps + 1
      {8, 1, {}},                  // no such type: solid
  };
  for (const Case& c : cases) EXPECT_EQ(DashPattern(c.type, c.width), c.dash) << "type " << c.type;
}

TEST(LineTypes, HardCopyPatternsAreInPointsAndWidthsInTenthsOfAPoint) {
  DisplayList list;
  GrPrimitive p;
  p.kind = GrKind::kPolyline;
  p.device = {{0, 0}, {1, 1}};
  p.style.lineType = 2;
  p.style.width = 5;           // screen pixels: not used on paper
  p.style.hardcopyWidth = 20;  // 2 pt
  list.items.push_back(p);
  FlatDevice page;
  page.width = 5950;
  page.height = 8420;
  page.hardcopy = true;
  page.unitsPerPoint = 10;  // 720 dpi
  const auto items = FlattenDisplayList(list, page);
  ASSERT_EQ(items.size(), 1u);
  // 2 pt = 20 device units; type 2 is (8, 6) pt with the gap widened by
  // 2 - 1 pt: (8, 7) pt = (80, 70) device units.
  EXPECT_DOUBLE_EQ(items[0].path.width, 20.0);
  EXPECT_EQ(items[0].path.dash, (std::vector<double>{80.0, 70.0}));

  FlatDevice screen;
  screen.width = 100;
  screen.height = 100;
  const auto onScreen = FlattenDisplayList(list, screen);
  EXPECT_DOUBLE_EQ(onScreen[0].path.width, 5.0);
  EXPECT_EQ(onScreen[0].path.dash, (std::vector<double>{8.0, 10.0}));
}

}  // namespace
}  // namespace quelmar
