// Axis scaling of the results charts: nice intervals, the seven levels, the
// running-sum fill, the scale-step ladder and the default line styles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "model/model_store.h"
#include "views/core/axis_scaling.h"
#include "views/core/load_case_line_styles.h"

namespace quelmar {
namespace {

struct IntervalCase {
  double min, max;
  double lower, upper, step;
};

TEST(NiceAxisInterval, WorkedValues) {
  // Derivations (d = range / 6, g = 10^floor(log10 |d|), step = first of
  // 1, 2, 2.5, 4, 5, 8 g not below d, else 10 g; lower = floor(min/step) step):
  const IntervalCase cases[] = {
      // d = 1 -> step 1, lower 0.
      {0.0, 6.0, 0.0, 6.0, 1.0},
      // d = 1.667 -> 2; upper 12.
      {0.0, 10.0, 0.0, 12.0, 2.0},
      // d = 2 exactly: the >= test keeps 2, not 2.5.
      {0.0, 12.0, 0.0, 12.0, 2.0},
      // d = 8.517 > 8 -> 10; floor(-0.32) = -1 -> -10; upper 50.
      {-3.2, 47.9, -10.0, 50.0, 10.0},
      // d = 1.917 -> 2, lower 0, upper 12 < 12.5; second pass d = 12.5/6 =
      // 2.083 -> 2.5, upper 15.
      {1.0, 12.5, 0.0, 15.0, 2.5},
      // d = 9.67e-4 -> 1e-3, lower 1e-3, upper 7e-3 < 7.1e-3; second pass
      // d = 6.1e-3/6 = 1.017e-3 -> 2e-3, lower floor(0.65) = 0.
      {0.0013, 0.0071, 0.0, 0.012, 0.002},
      // d = 330 -> 400; floor(-0.625) = -1 -> -400; upper 2000.
      {-250.0, 1730.0, -400.0, 2000.0, 400.0},
      // d = 4 -> 4, lower 36, upper 60 < 61; second pass d = 25/6 -> 5, lower 35.
      {37.0, 61.0, 35.0, 65.0, 5.0},
      // Equal ends.
      {5.0, 5.0, 4.0, 6.0, 1.0},
      // A constant that is no whole number: the axis starts on a whole one.
      {1315.4623, 1315.4623, 1314.0, 1316.0, 1.0},
      {-0.25, -0.25, -2.0, 0.0, 1.0},
      // d = 1.983 -> 2, lower -14, upper -2 >= -0.4? yes -> but -12.3/2 =
      // -6.15 -> floor -7 -> -14, upper -2 < -0.4: second pass d = 13.6/6 =
      // 2.267 -> 2.5, floor(-4.92) = -5 -> -12.5, upper 2.5.
      {-12.3, -0.4, -12.5, 2.5, 2.5},
      // Reversed: d = -1.33, the first candidate 1 already passes; no second pass.
      {10.0, 2.0, 10.0, 16.0, 1.0},
  };
  for (const IntervalCase& c : cases) {
    double lower = 0, upper = 0, step = 0;
    ComputeNiceAxisInterval(c.min, c.max, lower, upper, step);
    const double tol = 1e-12 * (std::fabs(c.upper) + std::fabs(c.lower) + 1.0);
    EXPECT_NEAR(lower, c.lower, tol) << c.min << ".." << c.max;
    EXPECT_NEAR(upper, c.upper, tol) << c.min << ".." << c.max;
    EXPECT_NEAR(step, c.step, tol) << c.min << ".." << c.max;
  }
}

// Either side of every candidate: a sixth of the range just below or just
// above 1, 2, 2.5, 4, 5, 8 and 10 (times a power of ten) takes that
// candidate or the next. From 0, six steps always reach the top.
TEST(NiceAxisInterval, StepOnEitherSideOfEveryCandidate) {
  struct Case {
    double range, step;
  };
  const Case cases[] = {{5.99, 1.0},   {6.01, 2.0},   {11.99, 2.0},  {12.01, 2.5},  {14.99, 2.5},
                        {15.01, 4.0},  {23.99, 4.0},  {24.01, 5.0},  {29.99, 5.0},  {30.01, 8.0},
                        {47.99, 8.0},  {48.01, 10.0}, {59.99, 10.0}, {60.01, 20.0}, {119.9, 20.0},
                        {120.1, 25.0}, {149.9, 25.0}, {150.1, 40.0}, {239.9, 40.0}, {240.1, 50.0},
                        {299.9, 50.0}, {300.1, 80.0}, {479.9, 80.0}, {480.1, 100.0}};
  for (const Case& c : cases) {
    for (double scale : {1.0, 1e-3}) {
      double lower = 1, upper = 1, step = 1;
      ComputeNiceAxisInterval(0.0, c.range * scale, lower, upper, step);
      EXPECT_NEAR(step, c.step * scale, 1e-12 * c.step * scale) << c.range * scale;
      EXPECT_EQ(lower, 0.0) << c.range * scale;
      EXPECT_NEAR(upper, 6.0 * c.step * scale, 1e-12 * c.step * scale) << c.range * scale;
    }
  }
}

TEST(NiceAxisInterval, NonFiniteAndExtremeRangesGiveADefinedAxis) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double bad[][2] = {{nan, 1.0}, {0.0, nan}, {-inf, 1.0}, {0.0, inf}, {-1e308, 1e308}};
  for (const auto& r : bad) {
    double lower = 9, upper = 9, step = 9;
    ComputeNiceAxisInterval(r[0], r[1], lower, upper, step);
    EXPECT_EQ(lower, 0.0);
    EXPECT_EQ(upper, 6.0);
    EXPECT_EQ(step, 1.0);
  }
  // Huge but representable ranges still cover the data with six finite steps.
  const double wide[][2] = {{0.0, 1e300}, {1e300, 1e300 * (1.0 + 1e-15)}, {-5e306, 4e306}};
  for (const auto& r : wide) {
    double lower = 0, upper = 0, step = 0;
    ComputeNiceAxisInterval(r[0], r[1], lower, upper, step);
    ASSERT_TRUE(std::isfinite(lower) && std::isfinite(upper) && std::isfinite(step));
    EXPECT_LE(lower, r[0]);
    EXPECT_GE(upper, r[1]);
    EXPECT_GT(step, 0.0);
  }
}

TEST(AxisTickLevels, SevenLevelsInSinglePrecision) {
  // (5, 5): lower 4, step 1.
  const AxisLevels flat = ComputeAxisTickLevels(5.0f, 5.0f);
  const float flatExpected[7] = {4, 5, 6, 7, 8, 9, 10};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(flat[k], flatExpected[k]);
  // (0, 12): step 2.
  const AxisLevels twelve = ComputeAxisTickLevels(0.0f, 12.0f);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(twelve[k], 2.0f * k);
  // (0.0013, 0.0071): lower 0, step 0.002 narrowed to single, k x step in single.
  const AxisLevels small = ComputeAxisTickLevels(0.0013f, 0.0071f);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(small[k], 0.0f + static_cast<float>(k) * 0.002f);
}

TEST(ArithmeticSequence, RunningSumAfterClearing) {
  std::vector<double> x(5, 7.0);
  FillArithmeticSequence(1.0, 0.1, 0, x);
  EXPECT_EQ(x, std::vector<double>(5, 7.0));  // n = 0 writes nothing
  FillArithmeticSequence(3.0, 2.0, 1, x);
  EXPECT_EQ(x[0], 3.0);
  EXPECT_EQ(x[1], 7.0);
  FillArithmeticSequence(5.0, 2.0, 4, x);
  EXPECT_EQ(x[3], 11.0);
  EXPECT_EQ(x[4], 7.0);
  // A running sum: ten additions of 0.1 give 0.9999999999999999, not 10 x 0.1.
  std::vector<double> y(11);
  FillArithmeticSequence(0.0, 0.1, 11, y);
  double sum = 0.0;
  for (int i = 0; i < 10; ++i) sum += 0.1;
  EXPECT_EQ(y[10], sum);
  EXPECT_NE(y[10], 10 * 0.1);
  FillArithmeticSequence(1.0, 1.0, -3, x);  // negative n counts as 0: nothing written
  EXPECT_EQ(x[0], 5.0);
  FillArithmeticSequence(1.0, 1.0, 9, x);  // held to the length of the array
  EXPECT_EQ(x[4], 5.0);
}

TEST(ScaleStepLadder, RoundsUpAlongTheLadder) {
  const float cases[][2] = {{0.0001f, 0.0001f}, {0.00011f, 0.0005f}, {0.06f, 0.1f},
                            {0.55f, 1.0f},      {10.5f, 15.0f},      {5000.0f, 5000.0f},
                            {5000.5f, 7500.0f}, {0.0f, 0.0001f},     {-3.0f, 0.0001f},
                            {7500.0f, 7500.0f}, {3001.0f, 3500.0f}};
  for (const auto& c : cases) EXPECT_EQ(RoundUpToScaleStep(c[0]), c[1]) << c[0];
}

TEST(ScaleStepLadder, NeverBelowItsInputAndDefinedForEveryInput) {
  // Past 7500 the ladder goes on with 1, 1.5, 2, 2.5, 3, 3.5, 4, 5, 7.5 x 10^k.
  EXPECT_EQ(RoundUpToScaleStep(7500.5f), 10000.0f);
  EXPECT_EQ(RoundUpToScaleStep(1.0e6f), 1.0e6f);
  EXPECT_EQ(RoundUpToScaleStep(1.1e6f), 1.5e6f);
  EXPECT_EQ(RoundUpToScaleStep(8.0e6f), 1.0e7f);
  for (float v = 0.00005f; v < 3.0e38f; v *= 1.37f) EXPECT_GE(RoundUpToScaleStep(v), v) << v;
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(RoundUpToScaleStep(inf), inf);
  EXPECT_EQ(RoundUpToScaleStep(std::numeric_limits<float>::max()),
            std::numeric_limits<float>::max());
  EXPECT_EQ(RoundUpToScaleStep(std::numeric_limits<float>::quiet_NaN()), 0.0001f);
  EXPECT_EQ(RoundUpToScaleStep(-inf), 0.0001f);
}

TEST(LoadCaseLineStyles, BlocksAndColours) {
  auto store = std::make_unique<ModelStore>();
  InitLoadCaseLineStyles(store->LineStyles);
  const LoadCaseLineStyleTable& s = store->LineStyles;
  auto rgb = [](int r, int g, int b) { return r + 256 * g + 65536 * b; };
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(s.Thickness(i), 2);
  // Line types by block: 1-15 0, 16-30 1, 31-45 2, 46-60 3, 61-75 4,
  // 76-80 5, 81-95 6, 96-100 7.
  const int types[][2] = {{1, 0},  {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3}, {60, 3},
                          {61, 4}, {75, 4}, {76, 5}, {80, 5}, {81, 6}, {95, 6}, {96, 7}, {100, 7}};
  for (const auto& t : types) EXPECT_EQ(s.LineType(t[0]), t[1]) << t[0];
  // Colours, by position (i mod 15) + 1 of the cycle list.
  const int cycle[16] = {0,
                         rgb(0, 0, 0),
                         rgb(0, 0, 255),
                         rgb(128, 64, 64),
                         rgb(0, 128, 0),
                         rgb(0, 255, 64),
                         rgb(64, 128, 128),
                         rgb(128, 128, 255),
                         rgb(0, 128, 255),
                         rgb(128, 0, 128),
                         rgb(255, 83, 169),
                         rgb(255, 0, 255),
                         rgb(128, 0, 255),
                         rgb(0, 191, 0),
                         rgb(191, 191, 0),
                         rgb(0, 145, 145)};
  EXPECT_EQ(s.Colour(1), rgb(0, 0, 0));
  EXPECT_EQ(s.Colour(12), rgb(0, 128, 255));
  EXPECT_EQ(s.Colour(14), rgb(0, 128, 255));
  EXPECT_EQ(s.Colour(15), rgb(255, 0, 255));
  EXPECT_EQ(s.Colour(16), cycle[2]);
  EXPECT_EQ(s.Colour(29), cycle[15]);
  EXPECT_EQ(s.Colour(30), cycle[1]);
  EXPECT_EQ(s.Colour(45), cycle[1]);
  EXPECT_EQ(s.Colour(80), cycle[6]);  // 80 = 5 x 15 + 5
  EXPECT_EQ(s.Colour(81), cycle[7]);
  EXPECT_EQ(s.Colour(90), cycle[1]);
  EXPECT_EQ(s.Colour(100), cycle[11]);  // (255, 0, 255)
  EXPECT_EQ(s.Colour(100), rgb(255, 0, 255));
}

}  // namespace
}  // namespace quelmar
