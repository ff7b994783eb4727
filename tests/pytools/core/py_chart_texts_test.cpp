#include "pytools/core/py_chart_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmar {
namespace {

TEST(PyChartTextsTest, LegendOfTheToolChart) {
  EXPECT_EQ(PyCurveLegendText(5.0, false), "Depth (m) = 5.000");
  EXPECT_EQ(PyCurveLegendText(5.0, true), "Depth (ft) = 16.404");
  EXPECT_EQ(PyCurveLegendText(123456.0, true), "Depth (ft) = 405039.");
}

TEST(PyChartTextsTest, CurveChartRangesAndFloors) {
  struct Case {
    std::vector<float> x, y;
    double xmax, ymax;
  } cases[] = {
      {{0.0f, 0.1f, 0.2f}, {0.0f, 50.0f, 100.0f}, 0.21, 120.0},
      {{0.0f, 0.1f}, {0.0f, 0.0f}, 0.105, 0.1},
      {{0.0f, 0.0f}, {0.0f, 0.05f}, 1.0, 0.1},
      {{0.0f, 1e-8f}, {0.0f, 1.0f}, 1.0, 1.2},
  };
  for (const Case& c : cases) {
    const PyChartRange r = PyCurveChartRange(c.x, c.y);
    EXPECT_NEAR(r.XMax, c.xmax, 1e-6);
    EXPECT_NEAR(r.YMax, c.ymax, 1e-5);
  }
}

TEST(PyChartTextsTest, OutputChartRangesAndFloors) {
  const std::vector<std::vector<float>> x{{0.0f, 0.01f}, {0.0f, 0.02f}};
  const std::vector<std::vector<float>> y{{0.0f, 30.0f}, {0.0f, 10.0f}};
  const std::vector<std::vector<float>> zeros{{0.0f, 0.0f}};
  PyChartRange r = PyOutputChartRange(x, y);
  EXPECT_NEAR(r.XMax, 0.021, 1e-8);
  EXPECT_NEAR(r.YMax, 36.0, 1e-5);
  r = PyOutputChartRange(zeros, zeros);
  EXPECT_EQ(r.XMax, 1.0);
  EXPECT_EQ(r.YMax, 1.0);
  r = PyOutputChartRange({}, {});
  EXPECT_EQ(r.XMax, 1.0);
  EXPECT_EQ(r.YMax, 1.0);
}

TEST(PyChartTextsTest, OutputStylesRepeatEveryTwentyFiveCurves) {
  struct Case {
    int curve, lineType, colour;
  } cases[] = {{1, 0, 160},  {5, 0, 95},  {6, 6, 185},  {11, 2, 220}, {16, 3, 140},
               {21, 4, 180}, {25, 4, 35}, {26, 0, 160}, {51, 0, 160}, {101, 0, 160}};
  for (const Case& c : cases) {
    const PyOutputCurveStyle s = PyOutputCurveStyleOf(c.curve);
    EXPECT_EQ(s.LineType, c.lineType) << c.curve;
    EXPECT_EQ(s.PaletteColour, c.colour) << c.curve;
  }
}

TEST(PyChartTextsTest, LegendEntriesInTwoColumnsUpToEighty) {
  double x = 0.0;
  double y = 0.0;
  ASSERT_TRUE(PyOutputLegendPosition(1, x, y));
  EXPECT_DOUBLE_EQ(x, 0.775);
  EXPECT_DOUBLE_EQ(y, 0.875);
  ASSERT_TRUE(PyOutputLegendPosition(4, x, y));
  EXPECT_DOUBLE_EQ(x, 0.874);
  EXPECT_DOUBLE_EQ(y, 0.875 - 1.0 / 51.0);
  ASSERT_TRUE(PyOutputLegendPosition(80, x, y));
  EXPECT_DOUBLE_EQ(y, 0.875 - 39.0 / 51.0);
  EXPECT_FALSE(PyOutputLegendPosition(81, x, y));
  EXPECT_EQ(PyOutputLegendText(2.5), "2.500          ");
  EXPECT_EQ(PyOutputLegendText(2.5, 10), "2.500     ");
}

TEST(PyChartTextsTest, TableAndReadoutTexts) {
  EXPECT_EQ(PyNodeComboEntry(3, 2.5, "m  "), "Node - 3 (2.5000 m)");
  EXPECT_EQ(PyNodeComboEntry(101, 30.48, "ft"), "Node - 101 (30.4800 ft)");
  EXPECT_EQ(PyNodeComboEntry(101, 12345.678, "ft"), "Node - 101 (12345.6780 ft");
  EXPECT_EQ(PyNodeDetailsTitle(7), "Detailed P-Y Curve Information for Node 7");
  EXPECT_EQ(PyNodeDetailsTitle(301), "Detailed P-Y Curve Information for Node 301");
  EXPECT_EQ(PyCurveReadoutText(0.0125, 12.5, "m", "kN/m"),
            "Point coordinates on p-y curves: [ y = 0.013 (m), p = 12.500 (kN/m) ]");
  const std::vector<std::string> si = PyAllNodesColumnTitles("m", "kN/m");
  ASSERT_EQ(si.size(), 51u);
  EXPECT_EQ(si[0], "Depth (m)");
  EXPECT_EQ(si[1], "Y1 (m)");
  EXPECT_EQ(si[2], "P1 (kN/m)");
  EXPECT_EQ(si[49], "Y25 (m)");
  EXPECT_EQ(si[50], "P25 (kN/m)");
  const std::vector<std::string> english = PyAllNodesColumnTitles("ft ", "kip/ft");
  EXPECT_EQ(english[0], "Depth (ft)");
  EXPECT_EQ(english[2], "P1 (kip/ft)");
}

}  // namespace
}  // namespace quelmar
