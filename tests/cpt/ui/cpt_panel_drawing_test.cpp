// The drawing of one CPT plot panel, read back from the kit's display list
// and chart record: plot areas, Ic bands, SBTn bars, left-out points, the
// groundwater line, thousands on the axis and the level mode's top.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/gui/kit_test_environment.h"
#include "cpt/cpt_axis_ticks.h"
#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_working_table.h"
#include "cpt/ui/cpt_panel_drawing.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_records.h"
#include "model/codes.h"
#include "model/model_defaults.h"
#include "model/unit_table.h"

namespace quelmar {
namespace {

constexpr int Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

class CptPanelDrawingTest : public KitGuiTest {
 protected:
  void SetUp() override {
    KitGuiTest::SetUp();
    store = std::make_unique<ModelStore>();
    ResetModelToDefaults(*store);
    store->CptSoundings.Count = 1;
    store->CptSoundings(1).FileName = "CPT-7";
    store->CurrentCpt.CurrentSounding = 1;
    SetUnitTable(kUnitsSI, units);
    WBitmapCreate(bitmap, 1000, 600);
    IGrSelect(2, bitmap);
    IGrArea(0.0, 0.0, 1.0, 1.0);
  }
  void TearDown() override {
    WBitmapDestroy(bitmap);
    KitGuiTest::TearDown();
  }
  void Draw(int code, int p, double minimum, double maximum, const std::vector<float>& values,
            const std::vector<float>& heights) {
    store->CptPlot.Panels(p) = code;
    store->CptPlot.Minimum(p) = minimum;
    store->CptPlot.Maximum(p) = maximum;
    DrawCptPanel(CptPanelSources{*store, working, units}, values, heights, code, p);
  }
  std::vector<const GrPrimitive*> Shaded(int rgb) const {
    std::vector<const GrPrimitive*> out;
    for (const GrPrimitive& g : CurrentDisplayList().items)
      if (g.kind == GrKind::kShadedPolygon && g.cornerRgb[0] == rgb) out.push_back(&g);
    return out;
  }
  const PgAxisRecord& Axis(int axis) const {
    for (const PgAxisRecord& a : CurrentPgRecord().axes)
      if (a.axis == axis) return a;
    static const PgAxisRecord none;
    return none;
  }

  std::unique_ptr<ModelStore> store;
  CptWorkingTable working;
  UnitTable units;
  int bitmap = 0;
};

// The Ic panel in fourth place with the range 0 to 5: six bands across its
// plot area (0.645 to 0.78 of the width) and the yellow curve over them.
TEST_F(CptPanelDrawingTest, IcBandsFillTheirIntervals) {
  Draw(11, 4, 0.0, 5.0, {1.0f, 2.5f, 3.2f}, {1.0f, 2.0f, 3.0f});
  const double edges[7] = {0.0, 1.31f, 2.05f, 2.6f, 2.95f, 3.6f, 5.0};
  const int colours[6] = {Rgb(239, 155, 73), Rgb(192, 162, 100), Rgb(124, 197, 161),
                          Rgb(68, 146, 133), Rgb(73, 87, 120),   Rgb(183, 104, 62)};
  for (int b = 0; b < 6; ++b) {
    const auto band = Shaded(colours[b]);
    ASSERT_EQ(band.size(), 1u) << b;
    EXPECT_NEAR(band[0]->device[0].x, 0.645f + edges[b] / 5.0 * (0.78f - 0.645f), 1e-6) << b;
    EXPECT_NEAR(band[0]->device[1].x, 0.645f + edges[b + 1] / 5.0 * (0.78f - 0.645f), 1e-6) << b;
  }
  ASSERT_EQ(CurrentPgRecord().sets.size(), 1u);
  bool yellow = false;
  for (const GrPrimitive& g : CurrentDisplayList().items)
    yellow |= g.kind == GrKind::kPolyline && g.style.rgb == Rgb(255, 255, 0) && g.style.width == 2;
  EXPECT_TRUE(yellow);
}

// A zone-9 point at 2.4 m between points at 2.0 and 3.0 m fills 2.2 to 2.7 m;
// the panel draws no curve and an unclassified point no bar.
TEST_F(CptPanelDrawingTest, SbtnBarsAndNoCurve) {
  Draw(14, 5, 0.0, 10.0, {3.0f, 9.0f, 0.0f}, {2.0f, 2.4f, 3.0f});
  const auto bar = Shaded(Rgb(218, 218, 218));
  ASSERT_EQ(bar.size(), 1u);
  // Depth grows downward: 3.0 m at 0.075 of the height, 0 m at 0.95.
  const auto y = [](double depth) { return 0.075 + (depth - 3.0) / (0.0 - 3.0) * 0.875; };
  EXPECT_NEAR(bar[0]->device[0].y, y(2.2f), 1e-6);
  EXPECT_NEAR(bar[0]->device[2].y, y(2.7f), 1e-6);
  EXPECT_NEAR(bar[0]->device[1].x, 0.845f + 0.9 * (0.98f - 0.845f), 1e-6);
  EXPECT_EQ(Shaded(Rgb(70, 85, 116)).size(), 1u);  // zone 3
  EXPECT_TRUE(CurrentPgRecord().sets.empty() || CurrentPgRecord().sets[0].pieces.empty());
}

TEST_F(CptPanelDrawingTest, LeftOutPointsBreakTheCurve) {
  Draw(1, 1, 0.0, 20.0, {2.0f, kCptMissingValue, 6.0f, 8.0f}, {1.0f, 2.0f, 3.0f, 4.0f});
  ASSERT_EQ(CurrentPgRecord().sets.size(), 1u);
  const auto& pieces = CurrentPgRecord().sets[0].pieces;
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].size(), 1u);
  EXPECT_EQ(pieces[1].size(), 2u);
  EXPECT_EQ(Axis(1).lo, 0.0);
  EXPECT_EQ(Axis(1).hi, 20.0);
  bool depthTitle = false;
  for (const PgTitleRecord& t : CurrentPgRecord().titles) depthTitle |= t.text == "Depth (m)";
  EXPECT_TRUE(depthTitle);  // panel 1 only
}

TEST_F(CptPanelDrawingTest, GroundwaterLineAndTriangleOnTheStressPanels) {
  store->CurrentCpt.GroundwaterDepth = 2.0;
  for (int code : {7, 8, 6}) {
    IGrAreaClear();
    Draw(code, 2, 0.0, 100.0, {10.0f, 20.0f, 30.0f}, {1.0f, 2.0f, 4.0f});
    int dashed = 0, solid = 0;
    for (const GrPrimitive& g : CurrentDisplayList().items) {
      if (g.kind != GrKind::kPolyline || g.style.rgb != Rgb(0, 0, 191)) continue;
      (g.style.lineType == 3 ? dashed : solid) += 1;
    }
    EXPECT_EQ(dashed, code == 6 ? 0 : 1) << code;
    EXPECT_EQ(solid, code == 6 ? 0 : 3) << code;
  }
}

// Es above 10000: the title says thousands and the axis numbers are the
// values divided by 1000.
TEST_F(CptPanelDrawingTest, ThousandsOnTheAxisWhenTheTitleSaysSo) {
  Draw(27, 3, 0.0, 12000.0, {5000.0f, 11000.0f}, {1.0f, 2.0f});
  CptAxisTicks t{};
  ComputeCptPanelAxisTicks(27, 12000.0f, t);
  ASSERT_EQ(Axis(1).ticks.size(), 6u);
  EXPECT_NEAR(Axis(1).ticks[5], t[5] / 1000.0, 1e-9);
  bool title = false, name = false;
  for (const PgTitleRecord& r : CurrentPgRecord().titles) {
    title |= r.text == "Es (MPa) x 10\xB3";
    name |= r.text == "CPT-7";  // over the middle panel
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(name);
}

TEST_F(CptPanelDrawingTest, LevelModeRunsUpToTheGroundSurface) {
  SetUnitTable(kUnitsEnglish, units);
  store->CurrentCpt.PlotLevels = 1;
  store->CurrentCpt.GroundLevel = 10.0;
  Draw(1, 1, 0.0, 200.0, {10.0f, 20.0f}, {29.527559f, 20.0f});
  EXPECT_NEAR(Axis(2).hi, 32.808399, 1e-5);
  EXPECT_NEAR(Axis(2).lo, 20.0, 1e-6);
}

}  // namespace
}  // namespace quelmar
