#include "views/core/area_text_scale.h"

#include <gtest/gtest.h>

namespace quelmar {
namespace {

TEST(AreaTextScale, FollowsTheAreaAndKeepsItsValueWithoutPixels) {
  struct Row {
    int w0, h0, w, h;
    float growth;
    int previous, expected;
  };
  const Row rows[] = {
      {800, 600, 800, 600, kProfileTextGrowth, 7, 10},      // the reference size
      {800, 600, 1600, 600, kProfileTextGrowth, 7, 9},      // twice as large: 10 x 0.7071 x 1.3
      {800, 600, 400, 600, kProfileTextGrowth, 7, 13},      // half as large: 10 x 1.4142 x 0.95
      {800, 600, 1600, 600, kResultPlotTextGrowth, 7, 8},   // 10 x 0.7071 x 1.15 = 8.13
      {800, 600, 1600, 1200, kResultPlotTextGrowth, 7, 6},  // a = 0.25: 10 x 0.5 x 1.15
      {800, 600, 200, 150, kProfileTextGrowth, 7, 38},      // a = 16: 10 x 4 x 0.95
      {800, 600, 0, 600, kProfileTextGrowth, 7, 7},         // a collapsed pane
      {800, 600, 800, 0, kProfileTextGrowth, 12, 12},
      {800, 600, -5, 600, kProfileTextGrowth, 12, 12},
      {0, 0, 800, 600, kProfileTextGrowth, 11, 11},        // never measured
      {10, 10, 100000, 100000, kProfileTextGrowth, 7, 1},  // never below 1
  };
  for (const Row& r : rows) {
    EXPECT_EQ(AreaTextScale(r.w0, r.h0, r.w, r.h, r.growth, r.previous), r.expected)
        << r.w0 << "x" << r.h0 << " -> " << r.w << "x" << r.h;
  }
}

}  // namespace
}  // namespace quelmar
