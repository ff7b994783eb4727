// The kit's own tick choice: about six ticks at 1, 2, 2.5 or 5 times a power
// of ten, and the fewest decimals that write them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/graphics/axis_ticks.h"

namespace quelmar {
namespace {

TEST(AutomaticTicks, NiceStepNearestAFifthOfTheRange) {
  // raw = range / 5 = m 10^k; the candidate nearest m on a log scale (the
  // thresholds are the geometric means 1.414, 2.236, 3.536, 7.071).
  struct Case {
    double lo, hi;
    std::vector<double> ticks;
    int decimals;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1.0}, 1},  // raw 0.2: m 2
      {0, 10, {0, 2, 4, 6, 8, 10}, 0},          // raw 2
      {0, 7, {0, 1, 2, 3, 4, 5, 6, 7}, 0},      // raw 1.4 < 1.414: step 1
      {0, 7.5, {0, 2, 4, 6}, 0},                // raw 1.5: step 2
      {0, 12, {0, 2.5, 5, 7.5, 10}, 1},         // raw 2.4: step 2.5
      {-3, 42, {0, 10, 20, 30, 40}, 0},         // raw 9: step 10
      {0.0012, 0.0047, {0.0015, 0.002, 0.0025, 0.003, 0.0035, 0.004, 0.0045}, 4},  // raw 7e-4: 5e-4
      {100, 0, {0, 20, 40, 60, 80, 100}, 0},  // reversed: the same
      {-1, 1, {-1, -0.5, 0, 0.5, 1}, 1},      // raw 0.4: m 4 -> 5
      {5, 5, {}, 0},                          // no range
      {0, nan, {}, 0},
  };
  for (const Case& c : cases) {
    const auto ticks = LinearTicks(c.lo, c.hi);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo << ".." << c.hi;
    for (std::size_t i = 0; i < ticks.size(); ++i)
      EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]) << c.lo << ".." << c.hi << " tick " << i;
    if (!ticks.empty()) {
      EXPECT_EQ(ShortestTickDecimals(ticks), c.decimals) << c.lo << ".." << c.hi;
    }
  }
  EXPECT_DOUBLE_EQ(NiceTickStep(0, 12), 2.5);
  EXPECT_DOUBLE_EQ(NiceTickStep(0, 1e6), 2e5);
}

// Either side of every boundary of the choice, in two decades: a fifth of
// the range against the geometric means sqrt 2 = 1.41421, sqrt 5 = 2.23607,
// sqrt 12.5 = 3.53553 and sqrt 50 = 7.07107, so ranges of 7.07 / 7.08,
// 11.18 / 11.19, 17.67 / 17.68 and 35.35 / 35.36 step on either side. An
// axis 0..17 (a fifth 3.4) steps by 2.5: 0, 2.5, ..., 15.
TEST(AutomaticTicks, StepOnEitherSideOfEveryBoundary) {
  struct Case {
    double range, step;
  };
  const Case cases[] = {{7.07, 1.0},   {7.08, 2.0},   {11.18, 2.0},  {11.19, 2.5},  {17.0, 2.5},
                        {17.67, 2.5},  {17.68, 5.0},  {35.35, 5.0},  {35.36, 10.0}, {70.7, 10.0},
                        {70.8, 20.0},  {111.8, 20.0}, {111.9, 25.0}, {176.7, 25.0}, {176.8, 50.0},
                        {353.5, 50.0}, {353.6, 100.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(NiceTickStep(0.0, c.range), c.step) << c.range;
    // The same step from another start, and for a falling axis.
    EXPECT_DOUBLE_EQ(NiceTickStep(-3.0 * c.range, -2.0 * c.range), c.step) << c.range;
    EXPECT_DOUBLE_EQ(NiceTickStep(c.range, 0.0), c.step) << c.range;
    EXPECT_DOUBLE_EQ(NiceTickStep(0.0, c.range * 1e-4), c.step * 1e-4) << c.range;
  }
  const std::vector<double> ticks = LinearTicks(0.0, 17.0);
  ASSERT_EQ(ticks.size(), 7u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_DOUBLE_EQ(ticks[i], 2.5 * i);
}

// Labels of fixed decimals name every tick the kit chooses: a depth axis of
// whole numbers over 0..12 m steps by 2, not 2.5 (whose labels would read 3
// and 8); a step finer than the decimals allow becomes their unit.
TEST(AutomaticTicks, FixedDecimalsGetStepsTheyCanWrite) {
  struct Case {
    double lo, hi;
    int decimals;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {0, 12, 0, {0, 2, 4, 6, 8, 10, 12}},
      {0, 12, 1, {0, 2.5, 5, 7.5, 10}},
      {0, 12, -1, {0, 2.5, 5, 7.5, 10}},
      {0, 14, 0, {0, 2, 4, 6, 8, 10, 12, 14}},  // 2.8 nearer 2 than 5 on a log scale
      {0, 16, 0, {0, 5, 10, 15}},               // 3.2 nearer 5
      {0, 125, 0, {0, 25, 50, 75, 100, 125}},
      {0, 1.2, 1, {0, 0.2, 0.4, 0.6, 0.8, 1, 1.2}},
      {0, 0.3, 0, {0}},
  };
  for (const Case& c : cases) {
    const std::vector<double> t = LinearTicks(c.lo, c.hi, c.decimals);
    ASSERT_EQ(t.size(), c.ticks.size()) << c.hi << " with " << c.decimals;
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], c.ticks[i], 1e-12);
  }
}

TEST(AutomaticTicks, LogarithmicAxesTickTheDecades) {
  EXPECT_EQ(LogTicks(1, 1000), (std::vector<double>{1, 10, 100, 1000}));
  EXPECT_EQ(LogTicks(0.5, 20), (std::vector<double>{1, 10}));
  // Less than two decades: 1, 2 and 5 times the powers of ten inside.
  EXPECT_EQ(LogTicks(3, 40), (std::vector<double>{5, 10, 20}));
  EXPECT_EQ(LogTicks(2, 9), (std::vector<double>{2, 5}));
  EXPECT_TRUE(LogTicks(-1, 10).empty());
  EXPECT_EQ(ShortestTickDecimals({0.01, 0.1, 1, 10}), 2);
}

TEST(TickLabels, SinglePrecisionNoiseIsNotWritten) {
  // Levels of -3.2e-3 .. 1.6e-3 rad summed in float and shown x 1000: the
  // zero level is left 2.3e-7 off, the others an ulp or two.
  const std::vector<double> ticks = {-3.1999998f, -1.5999999f, 2.3e-7f, 1.5999999f, 3.1999998f};
  const int d = ShortestTickDecimals(ticks);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(TickLabel(ticks[2], d), "0.0");
  EXPECT_EQ(TickLabel(ticks[0], d), "-3.2");
  // The same levels a residue below zero: the zero has no sign, at any
  // number of decimals; a real small negative keeps it.
  const struct {
    double v;
    int decimals;
    const char* written;
  } belowZero[] = {{-2.3e-7, 1, "0.0"}, {-0.04, 1, "0.0"},  {-4e-4, 3, "0.000"},
                   {-0.4, 0, "0"},      {-0.05, 1, "-0.1"}, {-6e-4, 3, "-0.001"}};
  for (const auto& row : belowZero)
    EXPECT_EQ(TickLabel(row.v, row.decimals), row.written) << row.v << " at " << row.decimals;
  // A real step of a millionth is still written.
  EXPECT_EQ(ShortestTickDecimals({1.000001, 1.000002, 1.000003}), 6);
}

TEST(TickLabels, WholeNumbersHaveNoPointAndDecimalsArePadded) {
  EXPECT_EQ(TickLabel(10, 0), "10");
  EXPECT_EQ(TickLabel(2.5, 1), "2.5");
  EXPECT_EQ(TickLabel(0, 1), "0.0");
  EXPECT_EQ(TickLabel(-0.5, 1), "-0.5");
  EXPECT_EQ(TickLabel(1.5, 2), "1.50");
  EXPECT_EQ(TickLabel(0.0015, 4), "0.0015");
  EXPECT_EQ(TickLabel(2.5, 0), "3");  // ties away from zero
  EXPECT_EQ(ShortestTickDecimals({0, 0.25, 0.5}), 2);
}

}  // namespace
}  // namespace quelmar
