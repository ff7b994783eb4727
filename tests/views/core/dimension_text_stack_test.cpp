// The numbers of a chain of dimensions along one line: each in the middle of
// its stretch when it fits there, else written below it in the first
// stretch that holds it whole, never running into the number above; and a
// text slid along its line clear of the lines that cross it.
#include <gtest/gtest.h>

#include <vector>

#include "views/core/dimension_text_stack.h"

namespace quelmar {
namespace {

// A column from 0 down to -30 in three layers: 0..-0.5, -0.5..-12, -12..-30.
const std::vector<DimensionStretch> kColumn = {{-0.5, 0.0}, {-12.0, -0.5}, {-30.0, -12.0}};

TEST(DimensionTextStack, NumbersTooLongForTheirStretchGoBelowIt) {
  struct Case {
    const char* what;
    std::vector<double> lengths;  // one per layer
    std::vector<double> centres;  // expected
    std::vector<bool> outside;
  };
  const Case cases[] = {
      {"all fit: middles", {0.2, 4.0, 4.0}, {-0.25, -6.25, -21.0}, {false, false, false}},
      // The thin layer's 3 long number just below its stretch (-0.5 - 0.1),
      // the next one keeps its middle (its upper end -4.25 is clear).
      {"thin top layer", {3.0, 4.0, 4.0}, {-2.1, -6.25, -21.0}, {true, false, false}},
      // A longer one pushes its neighbour down (its upper end to -6.6),
      // which still fits its own stretch.
      {"pushes the next", {6.0, 4.0, 4.0}, {-3.6, -8.7, -21.0}, {true, false, false}},
      // Pushed out of its own stretch, the next goes below it in turn, and
      // pushes the last one down a little.
      {"pushes it out", {6.0, 8.0, 4.0}, {-3.6, -16.1, -22.2}, {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DimensionNumber> numbers;
    for (std::size_t i = 0; i < kColumn.size(); ++i)
      numbers.push_back({kColumn[i], 0.5 * (kColumn[i].lo + kColumn[i].hi), c.lengths[i]});
    const auto places = StackDimensionNumbers(numbers, kColumn, 0.1);
    ASSERT_EQ(places.size(), 3u);
    for (std::size_t i = 0; i < places.size(); ++i) {
      EXPECT_NEAR(places[i].centre, c.centres[i], 1e-9) << i;
      EXPECT_EQ(places[i].outside, c.outside[i]) << i;
    }
    // Never two numbers closer than the gap.
    for (std::size_t i = 1; i < places.size(); ++i)
      EXPECT_LE(places[i].centre + 0.5 * c.lengths[i] + 0.1,
                places[i - 1].centre - 0.5 * c.lengths[i - 1] + 1e-9);
  }
}

TEST(DimensionTextStack, NoRoomKeepsItsOwnCentre) {
  const std::vector<DimensionStretch> one = {{-1.0, 0.0}};
  const auto places = StackDimensionNumbers({{one[0], -0.5, 3.0}}, one, 0.1);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].centre, -0.5);
  EXPECT_FALSE(places[0].outside);
}

TEST(DimensionTextStack, ClearSpotAlongALine) {
  // A text 4 long on a line from -30 up to 0, a gap of 0.5.
  EXPECT_EQ(ClearSpotAlong(-30.0, 0.0, -15.0, 4.0, {-3.0, -25.0}, 0.5), -15.0);
  // A boundary through its middle: just below it is nearer than above.
  EXPECT_NEAR(ClearSpotAlong(-30.0, 0.0, -15.0, 4.0, {-14.0}, 0.5), -16.5, 1e-6);
  // Squeezed against the line's top end.
  EXPECT_NEAR(ClearSpotAlong(-30.0, 0.0, -1.0, 4.0, {}, 0.5), -2.5, 1e-9);
  // No room between two crossings and the ends: its own.
  EXPECT_EQ(ClearSpotAlong(-6.0, 0.0, -3.0, 4.0, {-2.0, -4.0}, 0.5), -3.0);
  // The finder tells the two apart: no place there, leaving the centre
  // alone; the spot below the boundary where there is one.
  double centre = 99.0;
  EXPECT_FALSE(FindClearSpotAlong(-6.0, 0.0, -3.0, 4.0, {-2.0, -4.0}, 0.5, centre));
  EXPECT_EQ(centre, 99.0);
  EXPECT_FALSE(FindClearSpotAlong(-4.0, 0.0, -2.0, 4.0, {}, 0.5, centre));
  EXPECT_TRUE(FindClearSpotAlong(-30.0, 0.0, -15.0, 4.0, {-14.0}, 0.5, centre));
  EXPECT_NEAR(centre, -16.5, 1e-6);
}

}  // namespace
}  // namespace quelmar
