// The CPT plots without drawing: ranges, heights, which points show, titles,
// bands, zone bars, the panel under a click and the layout items.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cpt/cpt_axis_ticks.h"
#include "cpt/cpt_interpretation.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_quantity.h"
#include "cpt_test_support.h"
#include "model/codes.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

using cpt_test::MakeWorkingTable;
using cpt_test::TestCptSettings;

// Checks the numbers and texts behind the CPT plots without drawing anything. The fixture
// interprets a four-reading sounding once per test, and the range and layout tests compare against
// ticks computed from the same data. Tests that need no sounding pass codes, maxima, heights or
// click positions straight to the helpers. Panels count from 1 to 5 and each holds a quantity
// code, which decides its title, curve colour and range. Plotted values and heights are floats,
// with kCptMissingValue marking a point that is not drawn.
UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

class CptPlotRangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each row is depth, qc, fs and u2. The first reading lies at the surface to exercise the
    // depth 0 rule, and qc peaks at 17 in the third row, inside the sounding. The interpretation
    // has to run before derived quantities such as qt or Ic are read.
    working = MakeWorkingTable({{0.0, 2.0, 20.0, 5.0},
                                {1.0, 8.0, 40.0, 10.0},
                                {2.0, 17.0, 60.0, 20.0},
                                {3.0, 4.0, 0.0, 30.0}});
    current = TestCptSettings();
    ComputeCptInterpretation(*working, current);
  }
  std::unique_ptr<CptWorkingTable> working;
  CurrentCptSettings current;
  UnitTable si = Units(kUnitsSI);
};

TEST_F(CptPlotRangesTest, RangesAreTheFirstAndLastTickOfEachMaximum) {
  CptPlotLayout layout;
  const int codes[5] = {1, 2, 4, 11, 14};
  for (int p = 1; p <= 5; ++p) layout.Panels(p) = codes[p - 1];
  PrepareCptPlotRanges(layout, *working, current, si);
  // Only panels 1 to 4 take their range from the data. Panel 5 shows code 14, whose range is fixed
  // at 0 to 10 whatever the zones are.
  for (int p = 1; p <= 4; ++p) {
    std::vector<float> v(4);
    GetCptQuantityForPlot(*working, current, si, v, 4, codes[p - 1]);
    CptAxisTicks t{};
    ComputeCptAxisTicks(codes[p - 1], *std::max_element(v.begin(), v.end()), t);
    EXPECT_EQ(layout.Minimum(p), t[0]) << p;
    EXPECT_EQ(layout.Maximum(p), t[5]) << p;
    EXPECT_GE(layout.Maximum(p), *std::max_element(v.begin(), v.end())) << p;
  }
  EXPECT_EQ(layout.Minimum(5), 0.0);
  EXPECT_EQ(layout.Maximum(5), 10.0);  // SBTn

  // The layout's OK: each maximum to its top tick, SBTn 0 to 9.
  layout.Maximum(1) = 17.0;
  // The typed minimum of 5 is replaced as well: both ends come from the ticks for the maximum of
  // 17.
  layout.Minimum(1) = 5.0;
  AlignCptPlotRangesToTicks(layout);
  CptAxisTicks t{};
  ComputeCptAxisTicks(1, 17.0f, t);
  EXPECT_EQ(layout.Minimum(1), t[0]);
  EXPECT_EQ(layout.Maximum(1), t[5]);
  EXPECT_EQ(layout.Maximum(5), 9.0);
}

TEST_F(CptPlotRangesTest, PointsShowInsideTheirRangeBelowTheSurface) {
  struct Case {
    double value, depth;
    bool shown;
  } cases[] = {
      {5.0, 1.0, true},   {0.0, 1.0, true},   {20.0, 1.0, true},  // range ends included
      {20.5, 1.0, false}, {-0.1, 1.0, false}, {5.0, 0.0, false},  // depth 0 left out
      {5.0, 0.01, true},
  };
  // The range includes both its ends, but the depth must be greater than 0, so 0.01 m shows and 0
  // does not.
  for (const Case& c : cases)
    EXPECT_EQ(CptPointShown(c.value, 0.0, 20.0, c.depth), c.shown) << c.value << " " << c.depth;

  CptPlotLayout layout;
  layout.Panels(1) = 1;
  layout.Minimum(1) = 0.0;
  layout.Maximum(1) = 10.0;
  // Points left out keep their place in the vector, so values and heights still match by index.
  // The first reading's 2 MPa would fit the range 0 to 10 and is dropped for its depth alone.
  const std::vector<float> v = CptPanelValues(layout, 1, *working, current, si);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], kCptMissingValue);  // at depth 0
  EXPECT_EQ(v[1], 8.0f);
  EXPECT_EQ(v[2], kCptMissingValue);  // 17 past the maximum
  EXPECT_EQ(v[3], 4.0f);
}

TEST_F(CptPlotRangesTest, HeightsAreDepthsOrLevels) {
  // With levels on, the height is ground level minus depth: 12 − 3 = 9 m, or 9 / 0.3048 = 29.5276
  // ft. With levels off it is the depth itself, 3 m or 9.8425 ft.
  current.GroundLevel = 12.0;
  current.PlotLevels = 1;
  EXPECT_EQ(CptPlotHeights(*working, current, si)[3], 9.0f);
  const UnitTable english = Units(kUnitsEnglish);
  EXPECT_FLOAT_EQ(CptPlotHeights(*working, current, english)[3], 29.527559f);
  current.PlotLevels = 0;
  EXPECT_FLOAT_EQ(CptPlotHeights(*working, current, english)[3], 9.8425197f);
}

TEST(CptPlotTextsTest, TitlesByCodeAndUnitSystem) {
  const UnitTable si = Units(kUnitsSI);
  const UnitTable en = Units(kUnitsEnglish);
  // The factor 10³ in a title depends on the code and the maximum: code 27 has it at 12000 but not
  // at 9999, while code 60 has it even at 1. A code without a title gives an empty text.
  struct Case {
    int code;
    double maximum;
    const char* siTitle;
    const char* enTitle;
  } cases[] = {
      {1, 20, "qc (MPa)", "qc (tsf)"},
      {2, 100, "fs (kPa)", "fs (psi)"},
      {8, 100, "Sve (kPa)", "Sve (lbf/ft\xC2\xB2)"},
      {11, 5, "Ic", "Ic"},
      {15, 100, "Vs (m/s)", "Vs (ft/s)"},
      {17, 20, "Gamma (kN/m\xC2\xB3)", "Gamma (lbf/ft\xC2\xB3)"},
      {18, 100, "G0 (MPa)", "G0 (ksi)"},
      {27, 12000, "Es (MPa) x 10\xC2\xB3", "Es (ksi) x 10\xC2\xB3"},
      {27, 9999, "Es (MPa)", "Es (ksi)"},
      {60, 1, "Ks (kN/m\xC2\xB3) x 10\xC2\xB3", "Ks (lbf/ft\xC2\xB3) x 10\xC2\xB3"},
      {56, 1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CptPanelXTitle(c.code, c.maximum, si), c.siTitle) << c.code;
    EXPECT_EQ(CptPanelXTitle(c.code, c.maximum, en), c.enTitle) << c.code;
  }
  EXPECT_EQ(CptPanelYTitle(0, si), "Depth (m)");
  EXPECT_EQ(CptPanelYTitle(1, en), "Level (ft)");
  // The limit itself counts as large for code 28, whereas qc is not scaled even at 20000.
  EXPECT_TRUE(CptPanelIsLarge(28, 10000.0));
  EXPECT_FALSE(CptPanelIsLarge(1, 20000.0));
}

TEST(CptPlotTextsTest, ColoursBandsAndClickedPanel) {
  // A colour is packed as red + 256 · green + 65536 · blue, so the first is pure blue and 255 +
  // 256 · 255 is yellow.
  EXPECT_EQ(CptPanelCurveColour(2, 1), 255 * 65536);
  EXPECT_EQ(CptPanelCurveColour(5, 11), 255 + 256 * 255);  // Ic is yellow anywhere
  const std::vector<CptBand> bands = CptIcBands(0.0f, 5.0f);
  ASSERT_EQ(bands.size(), 6u);
  // Seven edges make six bands that meet without gaps; the outer two edges are the axis ends
  // passed in.
  const float edges[7] = {0.0f, 1.31f, 2.05f, 2.6f, 2.95f, 3.6f, 5.0f};
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(bands[b].From, edges[b]);
    EXPECT_EQ(bands[b].To, edges[b + 1]);
  }
  struct Case {
    // Each panel takes a fifth of the width, and a click exactly on a boundary belongs to the
    // panel on its left: 0.2 gives 1, 0.21 gives 2.
    float fraction;
    int panel;
  } cases[] = {{0.0f, 1}, {0.2f, 1}, {0.21f, 2}, {0.4f, 2}, {0.6f, 3}, {0.8f, 4}, {0.81f, 5}};
  for (const Case& c : cases) EXPECT_EQ(CptPanelAtFraction(c.fraction), c.panel) << c.fraction;
}

TEST(CptPlotTextsTest, ZoneBarsReachHalfwayToTheirNeighbours) {
  // The bar at 2.4 runs from (2.0 + 2.4) / 2 = 2.2 to (2.4 + 3.0) / 2 = 2.7. Values and heights
  // are paired by index, so a skipped point still needs its height.
  const std::vector<float> values = {3.0f, 9.0f, 5.0f, 0.0f, kCptMissingValue, 2.0f};
  const std::vector<float> heights = {2.0f, 2.4f, 3.0f, 3.2f, 3.4f, 3.6f};
  const std::vector<CptZoneBar> bars = CptZoneBars(values, heights);
  ASSERT_EQ(bars.size(), 4u);  // zone 0 and the left-out point give no bar
  EXPECT_EQ(bars[0].A, 2.0f);  // the first bar starts at its own height
  EXPECT_EQ(bars[1].Zone, 9);
  EXPECT_FLOAT_EQ(bars[1].A, 2.2f);  // the 2.2-2.7 m case
  EXPECT_FLOAT_EQ(bars[1].B, 2.7f);
  EXPECT_EQ(bars[1].Colour, 218 + 256 * 218 + 65536 * 218);
  EXPECT_EQ(bars[3].B, 3.6f);  // the last bar ends at its own height
  const std::vector<CptZoneBar> single =
      CptZoneBars(std::vector<float>{4.0f}, std::vector<float>{1.5f});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].A, single[0].B);  // no height
}

TEST_F(CptPlotRangesTest, LayoutItemsAndTheirRanges) {
  const UnitTable en = Units(kUnitsEnglish);
  EXPECT_EQ(CptPlotItemText(1, true, si), "1. Tip resistance, qc (MPa)");
  EXPECT_EQ(CptPlotItemText(1, false, en), "Tip resistance, qc (tsf)");
  EXPECT_EQ(CptPlotItemText(28, true, si), "28. Constrained Modulus, M (MPa)");
  EXPECT_EQ(CptPlotItemTexts(si).size(), 28u);
  // Item numbers and quantity codes agree at 28 but not at 44, which stands for code 60, so the
  // two must be converted and not used for each other.
  EXPECT_EQ(CptCodeOfPlotItem(28), 28);
  EXPECT_EQ(CptCodeOfPlotItem(44), 60);
  EXPECT_EQ(CptPlotItemOfCode(60), 44);

  // Ic, code 14 and the lower end of code 19 have set limits, while qc gives the smallest and
  // largest reading, 2 and 17. The automatic range instead widens qc to the first and last tick.
  const CptItemRange ic = CptPlotItemRange(11, *working, current, si);
  EXPECT_EQ(ic.Low, 1.0);
  EXPECT_EQ(ic.High, 4.0);
  EXPECT_EQ(CptPlotItemRange(19, *working, current, si).Low, 1e-10);
  EXPECT_EQ(CptPlotItemRange(14, *working, current, si).High, 8.0);
  const CptItemRange qc = CptPlotItemRange(1, *working, current, si);
  EXPECT_EQ(qc.Low, 2.0);
  EXPECT_EQ(qc.High, 17.0);
  CptAxisTicks t{};
  ComputeCptAxisTicks(1, 17.0f, t);
  const CptItemRange automatic = CptAutomaticItemRange(1, *working, current, si);
  EXPECT_EQ(automatic.Low, t[0]);
  EXPECT_EQ(automatic.High, t[5]);
}

}  // namespace
}  // namespace quelmar
