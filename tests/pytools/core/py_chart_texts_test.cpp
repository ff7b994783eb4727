/*
 * Pins the wording, axis ranges, curve styles, legend places and tick steps of the p-y charts to
 * literal values. The tests share no state and follow no order; most walk a small table of inputs
 * and expected results, with extra rows at the limits where a floor, a cut or a repeat sets in.
 */
#include "pytools/core/py_chart_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace quelmar {
namespace {

// 5 m / 0.3048 is 16.404 ft. 123456 m is 405039.370 ft, and the text ends after seven characters
// of it, at the decimal point.
TEST(PyChartTextsTest, LegendOfTheToolChart) {
  EXPECT_EQ(PyCurveLegendText(5.0, false), "Depth (m) = 5.000");
  EXPECT_EQ(PyCurveLegendText(5.0, true), "Depth (ft) = 16.404");
  EXPECT_EQ(PyCurveLegendText(123456.0, true), "Depth (ft) = 405039.");
}

// The axes end at 1.05 times the largest x and 1.2 times the largest y: 0.2 gives 0.21, 100 gives
// 120. Small values meet a floor: a largest y of 0.05 would give 0.06 but ends at 0.1, and an x of
// 1e-8 ends at 1.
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

// One range serves all curves: x comes from the second (0.02 * 1.05), y from the first (30 * 1.2).
// All-zero curves and no curves both give a 1 by 1 chart.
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

// Entries fill two columns row by row, with row (n - 1) / 2 in whole numbers: entry 4 is in row 1,
// entry 80 in row 39, each row 1/51 lower. Entry 81 has no place and the call returns false.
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

// Blanks after a unit name are dropped. A combo entry ends at 25 characters, so 12345.6780 ft
// loses its closing bracket.
TEST(PyChartTextsTest, TableAndReadoutTexts) {
  EXPECT_EQ(PyNodeComboEntry(3, 2.5, "m  "), "Node - 3 (2.5000 m)");
  EXPECT_EQ(PyNodeComboEntry(101, 30.48, "ft"), "Node - 101 (30.4800 ft)");
  EXPECT_EQ(PyNodeComboEntry(101, 12345.678, "ft"), "Node - 101 (12345.6780 ft");
  EXPECT_EQ(PyNodeDetailsTitle(7), "Detailed P-Y Curve Information for Node 7");
  EXPECT_EQ(PyNodeDetailsTitle(301), "Detailed P-Y Curve Information for Node 301");
  EXPECT_EQ(PyCurveReadoutText(0.0125, 12.5, "m", "kN/m"),
            "Point coordinates on p-y curves: [ y = 0.013 (m), p = 12.500 (kN/m) ]");
  const std::vector<std::string> si = PyAllNodesColumnTitles("m", "kN/m");
  // One depth column and 25 pairs: Yk stands at index 2k - 1 and Pk at 2k.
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

// The x step stops growing at 5.0, while the y step starts at 0.1 and keeps growing. For 123456 it
// is 2465, the multiple of 5 just below 123456 / 50 = 2469.12.
TEST(PyChartTextsTest, HandDrawnTickLadders) {
  struct Case {
    double range, xStep, yStep;
  } cases[] = {
      {0.004, 0.00005, 0.1},   {0.0049, 0.00005, 0.1}, {0.006, 0.00025, 0.1},
      {0.04, 0.00075, 0.1},    {0.2, 0.0025, 0.1},     {0.4, 0.0075, 0.1},
      {2.0, 0.025, 0.1},       {4.0, 0.075, 0.1},      {6.0, 0.25, 0.25},
      {20.0, 0.25, 0.25},      {30.0, 0.75, 0.75},     {60.0, 1.0, 2.5},
      {110.0, 2.0, 2.5},       {160.0, 3.0, 2.5},      {210.0, 4.0, 2.5},
      {260.0, 5.0, 7.5},       {400.0, 5.0, 7.5},      {2000.0, 5.0, 25.0},
      {4000.0, 5.0, 75.0},     {9000.0, 5.0, 150.0},   {14000.0, 5.0, 250.0},
      {19000.0, 5.0, 350.0},   {24000.0, 5.0, 450.0},  {29000.0, 5.0, 550.0},
      {39000.0, 5.0, 750.0},   {49000.0, 5.0, 900.0},  {60000.0, 5.0, 1200.0},
      {123456.0, 5.0, 2465.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(PyHandDrawnXStep(c.range), c.xStep) << c.range;
    EXPECT_DOUBLE_EQ(PyHandDrawnYStep(c.range), c.yStep) << c.range;
  }
}

TEST(PyChartTextsTest, HandDrawnColoursMarkersAndRanges) {
  struct Style {
    int curve, colour, marker;
  } styles[] = {{1, 16, 3}, {15, 240, 17}, {16, 17, 18}, {38, 18, 40}, {39, 18, 3}, {60, 19, 4}};
  for (const Style& s : styles) {
    EXPECT_EQ(PyHandDrawnColour(s.curve), s.colour) << s.curve;
    EXPECT_EQ(PyHandDrawnMarker(s.curve), s.marker) << s.curve;
  }
  // Ranges are taken from absolute values: -5 gives XMax 5 and -200 gives YMax 200 * 1.1 = 220.
  // The lower ends are the smallest values, not zero, as the second case shows.
  struct Case {
    std::vector<std::vector<float>> x, p;
    PyHandDrawnRange want;
  } cases[] = {
      {{{0.0f, 2.0f}, {-5.0f, 1.0f}}, {{0.0f, 100.0f}, {-200.0f, 50.0f}}, {0.0, 5.0, 0.0, 220.0}},
      {{{1.0f, 3.0f}}, {{20.0f, 40.0f}}, {1.0, 3.0, 20.0, 44.0}},
      // Zero resistances: up to 50; no spread of deflections: one more.
      {{{0.0f, 0.0f}}, {{0.0f, 0.005f}}, {0.0, 1.0, 0.0, 50.0}},
  };
  for (const Case& c : cases) {
    const PyHandDrawnRange r = PyHandDrawnRangeOf(c.x, c.p);
    EXPECT_DOUBLE_EQ(r.XMin, c.want.XMin);
    EXPECT_DOUBLE_EQ(r.XMax, c.want.XMax);
    EXPECT_DOUBLE_EQ(r.YMin, c.want.YMin);
    EXPECT_NEAR(r.YMax, c.want.YMax, 1e-9);
  }
}

}  // namespace
}  // namespace quelmar
