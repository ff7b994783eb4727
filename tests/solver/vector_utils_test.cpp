#include "solver/vector_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quelmar {
namespace {

TEST(VectorUtilsTest, MidDeflectionIsTheHermiteValueAtTheMiddle) {
  // Element 1: a straight line (theta = (y_j - y_i) / L): the average.
  // Element 2: y = z^2 on [1, 3] (y 1 -> 9, theta 2 -> 6): the cubic through
  // it is the parabola itself, y(2) = 4 = (1 + 9)/2 + (2 - 6) 2/8.
  const std::vector<double> z = {0.0, 1.0, 3.0};
  const std::vector<double> u = {-1.0, 2.0, 1.0, 2.0, 9.0, 6.0};
  std::vector<double> mid(2, -7.0);
  ComputeElementMidDeflections(2, z, u, mid);
  EXPECT_DOUBLE_EQ(mid[0], 0.0);
  EXPECT_DOUBLE_EQ(mid[1], 4.0);
}

TEST(VectorUtilsTest, DifferenceSumAndProduct) {
  const std::vector<double> a = {1.0, 2.0, 3.0, 4.0};
  const std::vector<double> b = {1.0, 2.0, 3.0, 4.0};
  std::vector<double> e(4, 9.0);
  double ratio = -1.0;
  ComputeRelativeDifference(a, b, 2, e, ratio);
  EXPECT_EQ(ratio, 0.0);
  for (double v : e) EXPECT_EQ(v, 0.0);
  const std::vector<double> c = {4.0, 2.0, 3.0, 4.0};  // e = (-3, 0, 0, 0), |b| = sqrt(30)
  ComputeRelativeDifference(c, b, 2, e, ratio);
  EXPECT_DOUBLE_EQ(ratio, 3.0 / std::sqrt(30.0));
  std::vector<double> sum(4);
  AddVectors(a, c, sum, 2);
  EXPECT_EQ(sum, (std::vector<double>{5.0, 4.0, 6.0, 8.0}));

  // Identity returns x; a banded matrix multiplies as its dense form, in place.
  GlobalStiffnessMatrix m;
  m.Reset(2);  // order 6
  for (int j = 1; j <= 6; ++j) m.Entry(j, j) = 1.0;
  std::vector<double> x = {1, -2, 3, -4, 5, -6}, y(6);
  MultiplyMatrixVector(m, x, y, 3);
  EXPECT_EQ(y, x);
  m.Entry(1, 4) = 2.0;  // and (4, 1)
  m.Entry(5, 6) = -1.0;
  MultiplyMatrixVector(m, x, x, 3);
  EXPECT_EQ(x, (std::vector<double>{1 + 2 * -4, -2, 3, -4 + 2 * 1, 5 + 6, -6 - 5}));
  std::vector<double> untouched = {7.0};
  MultiplyMatrixVector(m, x, untouched, 0);
  EXPECT_EQ(untouched[0], 7.0);
}

// A change measured against its reference: a zero reference never divides,
// and it gives 0 only when nothing changed; any other change counts as not
// converged (1), however small, so an iteration that starts from nothing is
// never taken as settled at once.
TEST(VectorUtilsTest, RelativeChangeAgainstItsReference) {
  struct Case {
    const char* name;
    std::vector<double> a, b;  // the change is |a - b| against |b|
    double expected;
  };
  const Case cases[] = {
      {"a change against its reference", {3.0, 4.0}, {0.0, 8.0}, 5.0 / 8.0},
      {"nothing changed", {1.0, -2.0}, {1.0, -2.0}, 0.0},
      {"nothing changed against a zero reference", {0.0, 0.0}, {0.0, 0.0}, 0.0},
      {"a change against a zero reference", {3.0, 4.0}, {0.0, 0.0}, 1.0},
      {"a tiny change against a zero reference", {1e-12, 0.0}, {0.0, 0.0}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(RelativeChange(c.a, c.b, 2), c.expected);
    EXPECT_DOUBLE_EQ(RelativeChange(NormOfDifference(c.a, c.b, 2), VectorNorm(c.b, 2)), c.expected);
  }
}

}  // namespace
}  // namespace quelmar
