#include "model/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quelmar {
namespace {

using Fn = double (*)(int, std::span<const double>, std::span<const double>, double);

// Three points on y = 10 x^2. Linear pieces: 10 x on [0, 1], 30 x - 20 on
// [1, 2]; the quadratic reproduces the parabola.
TEST(InterpolationTest, ThreePointTable) {
  const std::vector<double> x = {0, 1, 2};
  const std::vector<double> y = {0, 10, 40};
  struct Case {
    double xq, linear, holdLast, quadratic;
  };
  const Case cases[] = {
      {-0.1, 0, 0, 0},     {0.0, 0, 0, 0},    {0.5, 5, 5, 2.5}, {1.0, 10, 10, 10},
      {1.5, 25, 25, 22.5}, {2.0, 40, 40, 40}, {2.5, 0, 40, 0},  {1e9, 0, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xq);
    EXPECT_NEAR(InterpolateLinear(3, x, y, c.xq), c.linear, 1e-12);
    EXPECT_NEAR(InterpolateLinearHoldLast(3, x, y, c.xq), c.holdLast, 1e-12);
    EXPECT_NEAR(InterpolateQuadratic(3, x, y, c.xq), c.quadratic, 1e-12);
  }
}

// Four points on y = x^3, so each triple has its own parabola:
//   points 1-3 (0,0) (1,1) (2,8):  p = 3x^2 - 2x,       p(0.5) = -0.25
//   points 2-4 (1,1) (2,8) (3,27): p = 6x^2 - 11x + 6,  p(1.5) = 3, p(2.5) = 16
// (points 1-3 at 2.5 would give 13.75).
TEST(InterpolationTest, QuadraticPicksTheTriple) {
  const std::vector<double> x = {0, 1, 2, 3};
  const std::vector<double> y = {0, 1, 8, 27};
  EXPECT_NEAR(InterpolateQuadratic(4, x, y, 0.5), -0.25, 1e-12);
  EXPECT_NEAR(InterpolateQuadratic(4, x, y, 1.5), 3.0, 1e-12);
  EXPECT_NEAR(InterpolateQuadratic(4, x, y, 2.5), 16.0, 1e-12);
  // x = 1 ends interval 1, so points 1-3 apply: p(1) = 1.
  EXPECT_NEAR(InterpolateQuadratic(4, x, y, 1.0), 1.0, 1e-12);
  // n = 2 is the straight line: 0.5 of the way from 0 to 1.
  EXPECT_NEAR(InterpolateQuadratic(2, x, y, 0.5), 0.5, 1e-12);
}

TEST(InterpolationTest, TooFewPointsGiveZero) {
  const std::vector<double> x = {1, 2};
  const std::vector<double> y = {5, 6};
  for (Fn f : {&InterpolateLinear, &InterpolateLinearHoldLast, &InterpolateQuadratic}) {
    for (int n : {0, 1, -3}) {
      for (double xq : {0.0, 1.0, 1.5, 3.0}) EXPECT_EQ(f(n, x, y, xq), 0.0) << n << " " << xq;
    }
  }
}

// Repeated x values make zero-width intervals: the value must stay finite.
// x = 1, 1, 2 with y = 5, 7, 9: at xq = 1 the first interval (zero width)
// holds xq and gives its first value 5; at 1.5 the second interval gives
// 7 + 0.5 * 2 = 8, the quadratic falling back to it (no parabola through two
// points on one x).
TEST(InterpolationTest, ZeroWidthIntervalsStayFinite) {
  const std::vector<double> x = {1, 1, 2};
  const std::vector<double> y = {5, 7, 9};
  for (Fn f : {&InterpolateLinear, &InterpolateLinearHoldLast, &InterpolateQuadratic}) {
    EXPECT_EQ(f(3, x, y, 1.0), 5.0);
    EXPECT_NEAR(f(3, x, y, 1.5), 8.0, 1e-12);
  }
  // A step inside the table: 0, 1, 1, 2 -> 0, 10, 20, 30. At the step the
  // interval ending there wins (10); beyond it the upper branch (25 at 1.5).
  const std::vector<double> xs = {0, 1, 1, 2};
  const std::vector<double> ys = {0, 10, 20, 30};
  EXPECT_EQ(InterpolateLinear(4, xs, ys, 1.0), 10.0);
  EXPECT_NEAR(InterpolateLinear(4, xs, ys, 1.5), 25.0, 1e-12);
  EXPECT_NEAR(InterpolateQuadratic(4, xs, ys, 1.5), 25.0, 1e-12);
  EXPECT_TRUE(std::isfinite(InterpolateQuadratic(4, xs, ys, 0.5)));
}

TEST(InterpolationTest, NotANumberAndShortArrays) {
  const std::vector<double> x = {0, 1, 2};
  const std::vector<double> y = {0, 10, 40};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (Fn f : {&InterpolateLinear, &InterpolateLinearHoldLast, &InterpolateQuadratic}) {
    EXPECT_EQ(f(3, x, y, nan), 0.0);
  }
  // A count larger than the arrays is held to them: above the last point
  // the hold-last value is the arrays' last y.
  EXPECT_EQ(InterpolateLinearHoldLast(50, x, y, 7.0), 40.0);
  EXPECT_NEAR(InterpolateLinear(50, x, y, 1.5), 25.0, 1e-12);
}

}  // namespace
}  // namespace quelmar
