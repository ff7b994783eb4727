/*
 * Checks the fixed-size containers and the two-value comparisons. Tables turn indexes counted from
 * their lower bound into positions in data and stop the program on an index out of range. Fixed
 * texts keep their length by padding or cutting.
 */
#include "kit/base/fixed_text.h"
#include "kit/base/table.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

TEST(Table, IndexesFromItsLowerBound) {
  Table1<int, 3> one;
  one(1) = 10;
  one(3) = 30;
  EXPECT_EQ(one.data[0], 10);
  EXPECT_EQ(one.data[2], 30);
  // Both bounds count, so 0..300 holds 301 values.
  Table<double, 0, 300> depths;
  depths(0) = 1.5;
  depths(300) = 2.5;
  EXPECT_EQ(depths.data.front(), 1.5);
  EXPECT_EQ(depths.data.back(), 2.5);
  Table2<int, 2, 3> grid;
  grid(2, 3) = 7;
  // The last of 2 x 3 elements, position 5.
  EXPECT_EQ(grid.data[5], 7);
}

TEST(TableDeathTest, AccessOutsideTheBoundsStops) {
  Table1<int, 3> one;
  EXPECT_DEATH(one(0) = 1, "outside 1..3");
  EXPECT_DEATH(one(4) = 1, "outside 1..3");
  Table2<int, 2, 3> grid;
  // Each index has its own bound: 1 is a valid row, 4 is no valid column.
  EXPECT_DEATH(grid(1, 4) = 1, "outside 1..3");
}

TEST(FixedText, PadsCutsAndTrims) {
  FixedText<5> t("ab");
  EXPECT_EQ(t.View(), "ab   ");
  EXPECT_EQ(t.Trimmed(), "ab");
  t = "abcdefg";
  EXPECT_EQ(t.View(), "abcde");
  EXPECT_TRUE(FixedText<4>().IsBlank());
}

}  // namespace
}  // namespace quelmar

#include "kit/base/min_max.h"

#include <cmath>
#include <limits>

namespace quelmar {
namespace {

TEST(TakeSmaller, NanFirstYieldsTheSecondValue) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(TakeSmaller(nan, 2.0), 2.0);
  EXPECT_EQ(TakeLarger(nan, 2.0), 2.0);
  EXPECT_EQ(TakeSmaller(1.0, 2.0), 1.0);
  EXPECT_EQ(TakeSmaller(3.0, 2.0), 2.0);
  EXPECT_EQ(TakeLarger(3.0, 2.0), 3.0);
  EXPECT_TRUE(std::isnan(TakeSmaller(1.0, nan)));  // a <= NaN is false, so the second value
}

}  // namespace
}  // namespace quelmar
