/*
 * Checks two ways of turning a list of loads and a list of movements into chart data with titles
 * and axis ranges. LoadDeflectionChartOf converts by a unit table, while LoadDeflectionCurvesOf
 * takes no unit system and gives SI titles. In both, the option decides whether the movement is a
 * length or a rotation.
 */
#include "results/windows/core/load_deflection_curves.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(LoadDeflectionCurves, EnglishLoadsUseTheUnitTableFactors) {
  struct Case {
    int option;
    int system;
    float x;
    float y;
    const char* xTitle;
    const char* yTitle;
  };
  const std::vector<double> loads = {0.0, 4.4482216152605};
  const std::vector<double> moves = {0.0, -0.0254};
  // The movement -0.0254 m is charted without its sign as 25.4 mm or 1 in, while a rotation keeps
  // its number. The load 4.448 is 1 kip as a force, or 3.28 ft-kips as a moment.
  for (const Case& c : {
           Case{1, 1, 25.4f, 4.4482216f, "Displacement (mm)", "Shear Force (kN)"},
           Case{1, 2, 1.0f, 1.0f, "Displacement (in)", "Shear Force (kips)"},
           Case{2, 2, 0.0254f, 3.2808399f, "Rotation (rad)", "Bending Moment (ft-kips)"},
           Case{3, 2, 1.0f, 3.2808399f, "Displacement (in)", "Maximum Bending Moment (ft-kips)"},
       }) {
    const LoadDeflectionChart chart =
        LoadDeflectionChartOf(loads, moves, 2, c.option, c.system, Units(c.system));
    ASSERT_EQ(chart.X.size(), 2u);
    EXPECT_NEAR(chart.X[1], c.x, 1e-4) << c.option << c.system;
    EXPECT_NEAR(chart.Y[1], c.y, 1e-4) << c.option << c.system;
    EXPECT_EQ(chart.XTitle, c.xTitle);
    EXPECT_EQ(chart.YTitle, c.yTitle);
    EXPECT_NEAR(chart.XHigh, 1.05 * c.x, 1e-4);
    EXPECT_NEAR(chart.YHigh, 1.2 * c.y, 1e-4);
  }
}

TEST(LoadDeflectionCurves, SiCurvesScaleAndFloorTheirRange) {
  const LoadDeflectionCurves flat = LoadDeflectionCurvesOf(std::vector<double>{0.0, 0.005},
                                                           std::vector<double>{0.0, 0.002}, 2, 2);
  // The largest load is far below 50, so 50 is taken as the top, and the margin of 12.12 percent
  // makes it 56.06.
  EXPECT_NEAR(flat.YHigh, 50.0 + 0.1212 * (50.0 - 0.0), 1e-9);
  EXPECT_FLOAT_EQ(flat.X[1], 2.0f);
  EXPECT_EQ(flat.XTitle, "Rotation (Rad x 10^-3)");
  EXPECT_EQ(flat.Title, "Top Bending Moment vs Top Rotation");
  // A single point spans no range, so the x axis falls back to 0 to 1.
  const LoadDeflectionCurves one =
      LoadDeflectionCurvesOf(std::vector<double>{10.0}, std::vector<double>{0.01}, 1, 1);
  EXPECT_EQ(one.XLow, 0.0);
  EXPECT_EQ(one.XHigh, 1.0);
  EXPECT_EQ(one.YTitle, "Horizontal Force at Pile Head (kN)");
}

}  // namespace
}  // namespace quelmar
