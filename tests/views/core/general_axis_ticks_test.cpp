// The general tick generator of the page utilities: nice steps from a
// mantissa table, the outward first tick, the larger step when the ticks
// fall short, decreasing ranges and the clipping of mode 2.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "views/core/general_axis_ticks.h"

namespace quelmar {
namespace {

const std::array<float, 4> kMantissas = {1.0f, 2.0f, 5.0f, 10.0f};

struct TickCase {
  float a, b;
  int n, mode;
  float first, last, step;
  std::vector<float> ticks;
};

TEST(GeneralAxisTicks, Cases) {
  const TickCase cases[] = {
      // r = 10/5 = 2, g = 1, r/g = 2 <= 2 -> step 2; f = 0; count 1 + 5.
      {0.0f, 10.0f, 5, 1, 0.0f, 10.0f, 2.0f, {0, 2, 4, 6, 8, 10}},
      // r = 2.64 -> 5; f = 5 trunc(-0.64) = 0 lies inside and misses -3.2:
      // one step down to -5; count 1 + ceil(15/5) = 4.
      {-3.2f, 10.0f, 5, 1, -5.0f, 10.0f, 5.0f, {-5, 0, 5, 10}},
      // r = 1.8 -> 2, f = 0 (below a), count 1 + ceil(9.5/2) = 6, last 10:
      // mode 2 reports a and b and lists the four inner ticks.
      {0.5f, 9.5f, 5, 2, 0.5f, 9.5f, 2.0f, {2, 4, 6, 8}},
      // Decreasing: r = 2 -> 2, f = 10 (on a), step -2, count 6.
      {10.0f, 0.0f, 5, 1, 10.0f, 0.0f, -2.0f, {10, 8, 6, 4, 2, 0}},
      // Decreasing from 9: f = 2 trunc(4.5) = 8 lies inside: up to 10.
      {9.0f, 0.0f, 5, 1, 10.0f, 0.0f, -2.0f, {10, 8, 6, 4, 2, 0}},
      // Mode 3 keeps n + 1 ticks: r = 9.5/5 = 1.9 -> 2, f = 0, 0 + 5 x 2 =
      // 10 >= 9.5 reaches b.
      {0.5f, 9.5f, 5, 3, 0.0f, 10.0f, 2.0f, {0, 2, 4, 6, 8, 10}},
      // Mode 3 falling short: r = 2.2 -> 5, f = 0: 0 + 2 x 5 = 10 < 11 ->
      // next mantissa 10: f = 0, 0 + 2 x 10 = 20 reaches 11.
      {1.0f, 11.0f, 2, 3, 0.0f, 20.0f, 10.0f, {0, 10, 20}},
      // Mode 7 counts as 1.
      {0.0f, 10.0f, 5, 7, 0.0f, 10.0f, 2.0f, {0, 2, 4, 6, 8, 10}},
      // log10 r negative: r = 0.02, k = trunc(-1.7) - 1 = -2, g = 0.01,
      // r/g = 2 -> step 0.02.
      {0.0f, 0.1f, 5, 1, 0.0f, 0.1f, 0.02f, {0, 0.02f, 0.04f, 0.06f, 0.08f, 0.1f}},
  };
  for (const TickCase& c : cases) {
    std::vector<float> ticks(12, -99.0f);
    const GeneratedAxisTicks t = GenerateAxisTicks(kMantissas, c.a, c.b, c.n, c.mode, ticks);
    SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " n " << c.n << " mode " << c.mode);
    EXPECT_FLOAT_EQ(t.first, c.first);
    EXPECT_FLOAT_EQ(t.last, c.last);
    EXPECT_FLOAT_EQ(t.step, c.step);
    ASSERT_EQ(t.count, static_cast<int>(c.ticks.size()));
    for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-6f) << i;
    EXPECT_EQ(ticks[c.ticks.size()], -99.0f);
  }
}

TEST(GeneralAxisTicks, DegenerateInputsGiveZerosAndLeaveTheList) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float bad[][3] = {{1, 1, 5}, {0, 10, 0}, {0, 10, -2}, {nan, 1, 5}, {0, inf, 5}};
  for (const auto& b : bad) {
    std::vector<float> ticks(4, 7.0f);
    const GeneratedAxisTicks t =
        GenerateAxisTicks(kMantissas, b[0], b[1], static_cast<int>(b[2]), 1, ticks);
    EXPECT_EQ(t.first, 0.0f);
    EXPECT_EQ(t.last, 0.0f);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(ticks, std::vector<float>(4, 7.0f));
  }
  // A table of no positive mantissa has no step to offer.
  const std::array<float, 2> none = {0.0f, -1.0f};
  std::vector<float> ticks(4, 7.0f);
  EXPECT_EQ(GenerateAxisTicks(none, 0.0f, 10.0f, 5, 1, ticks).count, 0);
  // A list shorter than the count is filled as far as it goes.
  std::vector<float> two(2, 7.0f);
  EXPECT_EQ(GenerateAxisTicks(kMantissas, 0.0f, 10.0f, 5, 1, two).count, 6);
  EXPECT_EQ(two[1], 2.0f);
}

}  // namespace
}  // namespace quelmar
