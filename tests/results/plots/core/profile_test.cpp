// Result profiles and the depth-profile chart's decisions: extraction by
// quantity, units and precision; the chart's own scaling and its titles;
// ranges and levels; columns and legend rows; soil bands; the results grid;
// the resize text scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/unit_table.h"
#include "results/plots/core/key_columns.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/result_quantity.h"

namespace quelmar {
namespace {

constexpr double kFt = 1.0 / 0.3048;
constexpr double kEiEnglish = 2.4198233244004768;
constexpr double kStressEnglish = 20.88543423315013;
// English display factors from the definitions: 1 ft = 0.3048 m, 1 kip =
// 4.4482216152605 kN (1000 lbf of 4.4482216152605 N).
constexpr double kKip = 4.4482216152605;
constexpr double kForceEnglish = 1.0 / kKip;               // kip per kN
constexpr double kMomentEnglish = 1.0 / (kKip * 0.3048);   // kip.ft per kN.m
constexpr double kLineLoadEnglish = 0.3048 / kKip;         // kip/ft per kN/m
constexpr double kSpringEnglish = 0.3048 * 0.3048 / kKip;  // kip/ft/ft per kN/m/m

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

// Three nodes at 0, 5 and 10 m; load case 2 and the last load case (100)
// filled, load case 1 left zero except what is per node.
std::unique_ptr<ModelStore> ThreeNodePile() {
  auto s = std::make_unique<ModelStore>();
  s->Options.PileElementCount = 2;
  s->NodeDepths(0) = 0.0;
  s->NodeDepths(1) = 5.0;
  s->NodeDepths(2) = 10.0;
  ResultStore& r = s->Results;
  r.Deflection(2)(0) = 0.01;
  r.Deflection(2)(1) = 0.005;
  r.Rotation(2)(0) = -0.002;
  r.BendingStiffness(2)(0) = 2.0e6;
  r.BendingStiffness(2)(1) = 1.0e6;
  r.BendingStiffness(2)(2) = 999.0;  // past the last element: never read
  for (int i = 0; i < 3; ++i) {
    r.TotalVerticalStress(i) = 10.0 * (i + 1);
    r.EffectiveVerticalStress(i) = 4.0 * (i + 1);
    r.PorePressure(i) = 3.0 * i;
    r.Deflection(kMaxLoadCases)(i) = 0.002 * (i + 1);
    r.BendingMoment(kMaxLoadCases)(i) = 100.0 - 50.0 * i;
    r.ShearForce(kMaxLoadCases)(i) = 40.0 - 30.0 * i;
    r.SoilReaction(kMaxLoadCases)(i) = 12.0 * i;
    r.UltimateResistance(kMaxLoadCases)(i) = 30.0 * (i + 1);
    r.SpringStiffness(kMaxLoadCases)(i) = 5000.0 * i;
    r.BendingStiffness(kMaxLoadCases)(i) = 3.0e5;
  }
  return s;
}

struct ExtractCase {
  int quantity;
  int loadCase;
  int units;
  std::vector<double> values;
  double tipDepth;
};

TEST(ExtractResultProfile, ByQuantityUnitsAndPrecision) {
  const auto store = ThreeNodePile();
  const std::vector<ExtractCase> cases = {
      {1, 2, kUnitsSI, {0.01, 0.005, 0.0}, 10.0},
      {1, 2, kUnitsEnglish, {0.01 * kFt, 0.005 * kFt, 0.0}, 10.0 * kFt},
      {2, 2, kUnitsEnglish, {-0.002, 0.0, 0.0}, 10.0 * kFt},  // rotation has no factor
      {8, 2, kUnitsSI, {2.0e6, 1.0e6, 1.0e6}, 10.0},          // the tip repeats element 2
      {8,
       2,
       kUnitsEnglish,
       {2.0e6 * kEiEnglish, 1.0e6 * kEiEnglish, 1.0e6 * kEiEnglish},
       10.0 * kFt},
      {9, 1, kUnitsSI, {10.0, 20.0, 30.0}, 10.0},
      {9, 2, kUnitsSI, {10.0, 20.0, 30.0}, 10.0},  // per node: every load case alike
      {11, 7, kUnitsEnglish, {0.0, 3.0 * kStressEnglish, 6.0 * kStressEnglish}, 10.0 * kFt},
      // Every quantity of the last load case in English units: each with its
      // own factor (a soil reaction in kip/ft, not kip).
      {1, 100, kUnitsEnglish, {0.002 * kFt, 0.004 * kFt, 0.006 * kFt}, 10.0 * kFt},
      {3, 100, kUnitsEnglish, {100.0 * kMomentEnglish, 50.0 * kMomentEnglish, 0.0}, 10.0 * kFt},
      {4,
       100,
       kUnitsEnglish,
       {40.0 * kForceEnglish, 10.0 * kForceEnglish, -20.0 * kForceEnglish},
       10.0 * kFt},
      {5, 100, kUnitsEnglish, {0.0, 12.0 * kLineLoadEnglish, 24.0 * kLineLoadEnglish}, 10.0 * kFt},
      {6,
       100,
       kUnitsEnglish,
       {30.0 * kLineLoadEnglish, 60.0 * kLineLoadEnglish, 90.0 * kLineLoadEnglish},
       10.0 * kFt},
      {7, 100, kUnitsEnglish, {0.0, 5000.0 * kSpringEnglish, 10000.0 * kSpringEnglish}, 10.0 * kFt},
      {8,
       100,
       kUnitsEnglish,
       {3.0e5 * kEiEnglish, 3.0e5 * kEiEnglish, 3.0e5 * kEiEnglish},
       10.0 * kFt},
      {9,
       100,
       kUnitsEnglish,
       {10.0 * kStressEnglish, 20.0 * kStressEnglish, 30.0 * kStressEnglish},
       10.0 * kFt},
      {10,
       100,
       kUnitsEnglish,
       {4.0 * kStressEnglish, 8.0 * kStressEnglish, 12.0 * kStressEnglish},
       10.0 * kFt},
      {5, 100, kUnitsSI, {0.0, 12.0, 24.0}, 10.0},
      {4, 101, kUnitsSI, {0.0, 0.0, 0.0}, 10.0},  // no such load case
      {0, 2, kUnitsSI, {0.0, 0.0, 0.0}, 0.0},     // no quantity: all zero, depths too
      {12, 2, kUnitsSI, {0.0, 0.0, 0.0}, 0.0},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "quantity " << c.quantity << " units " << c.units);
    const UnitTable u = Units(c.units);
    std::vector<double> vd(5, 7.0), dd(5, 7.0);
    std::vector<float> vf(5, 7.0f), df(5, 7.0f);
    ExtractResultProfileDouble(*store, u, vd, dd, 3, c.loadCase, c.quantity);
    ExtractResultProfile(*store, u, vf, df, 3, c.loadCase, c.quantity);
    for (int i = 0; i < 3; ++i) {
      EXPECT_DOUBLE_EQ(vd[i], c.values[i]) << i;
      EXPECT_EQ(vf[i], static_cast<float>(vd[i])) << i;  // the double product narrowed
    }
    EXPECT_DOUBLE_EQ(dd[2], c.tipDepth);
    EXPECT_EQ(df[2], static_cast<float>(dd[2]));
    for (int i = 3; i < 5; ++i) {  // past n: untouched
      EXPECT_EQ(vd[i], 7.0);
      EXPECT_EQ(df[i], 7.0f);
    }
  }
}

TEST(ProfileChart, ScaleFlagsAtTheirThresholds) {
  struct Case {
    std::vector<float> values;
    bool thousands, milli;
    float first;  // first value after scaling
  };
  const std::vector<Case> cases = {
      {{10000.0f, -3.0f}, false, false, 10000.0f},
      {{-10001.0f, 2.0f}, true, false, -10001.0f * 0.001f},
      {{0.005f, 0.0f}, false, false, 0.005f},
      {{0.0049f, -0.001f}, false, true, 0.0049f * 1000.0f},
      {{0.0f, 0.0f}, false, true, 0.0f},
  };
  for (const Case& c : cases) {
    std::vector<float> v = c.values;
    const ProfileScaling s = ScaleProfileValues(v);
    EXPECT_EQ(s.Thousands, c.thousands) << c.values[0];
    EXPECT_EQ(s.Milli, c.milli) << c.values[0];
    EXPECT_FLOAT_EQ(v[0], c.first);
  }
}

TEST(ProfileChart, RangesAndLevels) {
  EXPECT_EQ(MinMaxTitle(0.0f, 0.0f), "[Min: 0.000  Max: 0.000]");
  EXPECT_EQ(MinMaxTitle(-12.345f, 67.89f), "[Min: -12.345  Max: 67.890]");
  struct Case {
    float lo, hi, rangeLo, rangeHi;
    double start, step;
  };
  const std::vector<Case> cases = {
      {5.0f, 5.0f, 4.0f, 6.0f, 4.0, 0.4},  // (6 - 4) / 6 -> step 0.4
      {-5.0f, -5.0f, -6.0f, -4.0f, -6.0, 0.4},
      {0.0f, 0.0f, -1.0f, 1.0f, -1.0, 0.4},  // 2 / 6 -> 0.4, floor(-1 / 0.4) = -3
      {0.0f, 25.0f, 0.0f, 25.0f, 0.0, 5.0},  // 25 / 6 = 4.17 -> 5
  };
  for (const Case& c : cases) {
    const ProfileValueRange r = ProfileRangeOf(c.lo, c.hi);
    EXPECT_FLOAT_EQ(r.Low, c.rangeLo);
    EXPECT_FLOAT_EQ(r.High, c.rangeHi);
    const ProfileValueAxis a = ProfileValueAxisOf(r);
    EXPECT_NEAR(a.Step, c.step, 1e-9) << c.lo;
    EXPECT_NEAR(a.Levels[6], a.Start + 6 * c.step, 1e-9);
    EXPECT_NEAR(a.End, a.Start + 6 * c.step, 1e-9);
  }
  EXPECT_NEAR(ProfileValueAxisOf(ProfileRangeOf(0.0f, 0.0f)).Start, -1.2, 1e-9);
}

TEST(ProfileChart, ValueAxisTitlesNameTheirFactor) {
  const UnitTable si = Units(kUnitsSI), en = Units(kUnitsEnglish);
  const ProfileScaling none, k{true, false}, milli{false, true};
  struct Case {
    int q;
    ProfileScaling s;
    const UnitTable* u;
    const char* title;
  };
  const std::vector<Case> cases = {
      {1, none, &si, "Deflection, Ux (m)"},
      {1, milli, &si, "Deflection, Ux (x10^-3 m)"},
      {1, k, &en, "Deflection, Ux (x10^3 ft)"},
      {2, none, &si, "Rotation x 10^-3, Rot (Rad)"},
      {2, k, &si, "Rotation, Rot (Rad)"},
      {2, milli, &si, "Rotation x 10^-6, Rot (Rad)"},
      {3, k, &si, "BM (x10^3 kN.m)"},
      {3, milli, &en, "BM (x10^-3 kip.ft)"},
      {4, none, &en, "SF (kip)"},
      {5, k, &si, "Soil Reaction, SR (x10^3 kN/m)"},
      {6, k, &si, "Pu (x10^3 kN/m)"},
      {7, none, &si, "Ks (x10^3 kN/m/m)"},
      {7, k, &en, "Ks (x10^6 kip/ft/ft)"},
      {8, milli, &si, "EI (kN.m\u00b2)"},
      {9, none, &en, "SigmaV (lbf/ft\u00b2)"},
      {10, none, &si, "SigmaV' (kPa)"},
      {11, none, &si, "SigmaW (kPa)"},
      {12, none, &si, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProfileValueAxisTitle(c.q, c.s, *c.u), c.title) << c.q;
  EXPECT_EQ(ProfileValueAxisDecimals(1, none), 3);
  EXPECT_EQ(ProfileValueAxisDecimals(1, milli), -1);
  EXPECT_EQ(ProfileValueAxisDecimals(3, none), -1);
}

TEST(ProfileChart, ColumnsForOneToThreeCharts) {
  struct Case {
    int chart, count;
    double x1, x2, legend;
  };
  const std::vector<Case> cases = {
      {1, 1, 0.045, 0.48, 0.5},
      {1, 2, 0.045, 1.0 / 3 - 0.02, 2.0 / 3},
      {2, 2, 1.0 / 3 + 0.045, 2.0 / 3 - 0.02, 2.0 / 3},
      {1, 3, 0.045, 0.23, 0.75},
      {2, 3, 0.295, 0.48, 0.75},
      {3, 3, 0.545, 0.73, 0.75},
  };
  for (const Case& c : cases) {
    const ProfileChartColumn col = ProfileChartColumnOf(c.chart, c.count);
    EXPECT_NEAR(col.X1, c.x1, 1e-12);
    EXPECT_NEAR(col.X2, c.x2, 1e-12);
    EXPECT_NEAR(col.LegendX0, c.legend, 1e-12);
  }
}

TEST(ProfileChart, LegendTakesTwoARowOnlyWhereAnEntryFitsBetweenTheColumns) {
  struct Case {
    int entries;
    double x0;
    int labelChars;
    double s;
    int perRow;  // 0: in columns
    double step;
    double textFactor;  // 0: below 1
  };
  const double std = 1.0 / 51;
  const Case cases[] = {
      // One chart: the legend half of the picture keeps two a row.
      {11, 0.5, 12, 10, 2, std, 1.0},
      {76, 0.5, 12, 10, 2, std, 1.0},
      // 50 rows would close up below a label's height: columns hold them larger.
      {100, 0.5, 13, 10, 0, 0.0, 0.0},
      // Two or three charts: "Load Case 1" would run into the second sample.
      {2, 2.0 / 3.0, 11, 10, 1, std, 1.0},
      {2, 0.75, 11, 10, 1, std, 1.0},
      {38, 0.75, 12, 10, 1, std, 1.0},
      {39, 0.75, 12, 10, 1, 0.735 / 38, 1.0},  // closed up, still no closer than a label is high
      {60, 0.75, 13, 10, 0, 0.0, 0.0},         // two columns hold them larger
      // A short label fits two a row even there.
      {4, 0.75, 2, 10, 2, std, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.entries << " entries from x " << c.x0);
    const ProfileLegendLayout l = LayOutProfileLegend(c.entries, c.x0, c.labelChars, c.s);
    const LegendPosition first = l.Position(1), last = l.Position(c.entries);
    EXPECT_NEAR(first.X, c.x0, 1e-12);
    EXPECT_NEAR(first.Y, 0.925, 1e-12);
    EXPECT_GE(last.Y, 0.19 - 1e-12);
    EXPECT_EQ(l.Listed, c.entries);
    if (c.perRow == 0) {
      // Down each column, then the next; rows a clear line apart, the
      // labels inside the legend's width.
      EXPECT_GT(l.Columns, 1);
      EXPECT_GE(l.Step, kKeyRowSpacing * 0.0025305387 * c.s * l.TextFactor - 1e-12);
      EXPECT_LT(l.TextFactor, 1.0);
      EXPECT_NEAR(l.Position(2).X, c.x0, 1e-12);
      EXPECT_NEAR(l.Position(2).Y, 0.925 - l.Step, 1e-12);
      EXPECT_NEAR(l.Position(l.Rows + 1).X, c.x0 + l.ColumnWidth, 1e-12);
      EXPECT_NEAR(l.Position(l.Rows + 1).Y, 0.925, 1e-12);
      EXPECT_LE(
          last.X + kLegendLabelOffset + l.TextFactor * c.labelChars * 0.0007293577 * c.s * 1.3,
          1.0);
      continue;
    }
    EXPECT_EQ(l.Columns, 0);
    EXPECT_EQ(l.PerRow, c.perRow);
    EXPECT_NEAR(l.Step, c.step, 1e-12);
    if (c.textFactor == 1.0)
      EXPECT_EQ(l.TextFactor, 1.0);  // the design's font, exactly
    else
      EXPECT_LT(l.TextFactor, 1.0);
    if (c.perRow == 2) {
      EXPECT_NEAR(l.Position(2).X, c.x0 + 0.4 * (1.0 - c.x0), 1e-12);
      EXPECT_NEAR(l.Position(2).Y, 0.925, 1e-12);
    } else {
      EXPECT_NEAR(l.Position(2).X, c.x0, 1e-12);
      EXPECT_NEAR(l.Position(2).Y, 0.925 - c.step, 1e-12);
    }
  }
}

// Below the legible floor a legend's labels take columns: at a text factor
// that keeps their cell at the floor or above, every one listed where the
// floor holds them all; where it does not, the first that fit.
TEST(ProfileChart, LegendInColumnsKeepsItsLabelsAtTheFloor) {
  struct Case {
    int entries;
    double x0, floorFactor;
    bool all;
    double widthFloor = 0.0;
  };
  const Case cases[] = {
      {100, 0.75, 0.4, true},    // three charts on a tall picture
      {100, 0.75, 0.75, false},  // three charts on a small one: the first that fit
      {100, 0.5, 0.6, true},     // one chart
      // A narrow picture: the rows' height allows a small text, the width
      // not; the labels are written no narrower than the floor across.
      {100, 0.75, 0.4, false, 0.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.entries << " entries from x " << c.x0 << ", floor " << c.floorFactor);
    const ProfileLegendLayout l =
        LayOutProfileLegend(c.entries, c.x0, 13, 10, c.floorFactor, c.widthFloor);
    EXPECT_GT(l.Columns, 0);
    EXPECT_GE(l.TextFactor, c.floorFactor - 1e-12);
    EXPECT_GE(l.WidthFactor, std::max(l.TextFactor, c.widthFloor) - 1e-12);
    EXPECT_EQ(l.Listed == c.entries, c.all);
    EXPECT_GE(l.Position(l.Listed).Y, 0.19 - 1e-12);
    // The line saying how many stands in the row after the last listed.
    if (!c.all) {
      EXPECT_GE(l.Position(l.Listed + 1).Y, 0.19 - 1e-12);
    }
  }
}

// The output window at 1024 x 616 (text scale 12, the floor at a text
// factor of 0.516 high and 0.521 across): a hundred labels reckoned from
// their characters would take one column of 36; as the window writes them
// ("Load Case 100" 0.128 of the picture at factor 1) two columns hold them.
TEST(ProfileChart, LegendColumnsTakeTheLabelsAsWritten) {
  const ProfileLegendLayout reckoned = LayOutProfileLegend(100, 0.75, 13, 12, 0.516, 0.521);
  EXPECT_EQ(reckoned.Columns, 1);
  const ProfileLegendLayout written = LayOutProfileLegend(100, 0.75, 13, 12, 0.516, 0.521, 0.128);
  ASSERT_EQ(written.Columns, 2);
  EXPECT_GT(written.Listed, 2 * reckoned.Listed - 2);
  // The second column's labels end inside the picture.
  const double end = written.Position(written.Rows + 1).X + kLegendLabelOffset + 0.128 * 0.521;
  EXPECT_LT(end, 1.0);
}

TEST(ProfileChart, SoilBandsStopAtThePileTip) {
  auto store = std::make_unique<ModelStore>();
  store->Layers.Count = 3;
  for (int i = 1; i <= 3; ++i) {
    store->Layers(i).Thickness = 10.0;
    store->Layers(i).MaterialSet = i;
    store->MaterialSets(i).Colour = 1000 * i;
    store->MaterialSets(i).Parameters[kParamPyModelId] =
        i == 1 ? 1.0 : 3.0;  // set 1 "Null Material"
  }
  const std::vector<SoilBand> bands = SoilLayerBands(*store, 15.0, 1.0);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0].Rgb, 0xFFFFFF);
  EXPECT_DOUBLE_EQ(bands[0].Bottom, 10.0);
  EXPECT_EQ(bands[1].Rgb, 2000);
  EXPECT_DOUBLE_EQ(bands[1].Top, 10.0);
  EXPECT_DOUBLE_EQ(bands[1].Bottom, 15.0);  // the tip inside layer 2
  const std::vector<SoilBand> english = SoilLayerBands(*store, 30.0, kFt);
  ASSERT_EQ(english.size(), 3u);
  EXPECT_DOUBLE_EQ(english[2].Bottom, 30.0 * kFt);
}

TEST(ResultsPlot, TextScaleFollowsThePane) {
  EXPECT_EQ(ResizeTextScale(400, 300, 400, 300, 7), 10);
  EXPECT_EQ(ResizeTextScale(100, 100, 200, 200, 10), 6);   // 11.5 x 0.5 = 5.75
  EXPECT_EQ(ResizeTextScale(200, 200, 100, 100, 10), 19);  // 9.5 x 2
  EXPECT_EQ(ResizeTextScale(400, 300, 0, 300, 7), 7);      // an empty pane keeps the scale
  EXPECT_EQ(ResizeTextScale(1, 1, 10000, 10000, 7), 1);    // never below 1
  // Empty panes and sizes never saved keep the scale (no division by zero).
  EXPECT_EQ(ResizeTextScale(400, 300, 400, 0, 7), 7);
  EXPECT_EQ(ResizeTextScale(0, 0, 400, 300, 7), 7);
  EXPECT_EQ(ResizeTextScale(400, 0, 400, 300, 7), 7);
  EXPECT_EQ(ResizeTextScale(400, 300, -5, -5, 0), 1);
  EXPECT_EQ(LoadCaseLegendLabel(12), "Load Case 12" + std::string(23, ' '));
  EXPECT_EQ(LoadCaseLabel(100), "Load Case 100");
}

// Each of N charts takes 1/(N + 1) of the width, the last one also the
// legend strip; the limits are single-precision values.
TEST(ResultsPlot, RightClickFindsTheChartUnderIt) {
  struct Case {
    int charts;
    double x;
    int chart;
  };
  const double limit333 = static_cast<double>(0.333f);
  const double limit02 = static_cast<double>(0.2f);
  const double limit06 = static_cast<double>(0.6f);
  for (const Case& c : {Case{0, 0.9, 1},
                        Case{1, 0.9, 1},
                        Case{2, limit333, 1},
                        Case{2, std::nextafter(limit333, 1.0), 2},
                        Case{2, 0.34, 2},
                        Case{3, 0.25, 1},
                        Case{3, 0.26, 2},
                        Case{3, 0.5, 2},
                        Case{3, 0.51, 3},
                        Case{3, 0.99, 3},
                        Case{4, limit02, 1},
                        Case{4, std::nextafter(limit02, 1.0), 2},
                        Case{4, 0.45, 3},
                        Case{4, limit06, 3},
                        Case{4, 0.61, 4},
                        Case{5, 0.1, 1},
                        Case{5, 0.2, 2},
                        Case{5, 0.4, 3},
                        Case{5, 0.6, 4},
                        Case{5, 0.7, 5},
                        Case{5, 0.95, 5},
                        Case{6, 1.0 / 7.0 + 0.01, 2},
                        Case{6, 5.0 / 7.0 - 0.01, 5},
                        Case{6, 5.0 / 7.0 + 0.01, 6},
                        Case{6, 0.0, 1}}) {
    EXPECT_EQ(ChartUnderClick(c.x, c.charts), c.chart) << c.charts << " charts at " << c.x;
  }
}

TEST(ResultsPlot, GridRowInDisplayUnits) {
  auto store = ThreeNodePile();
  store->Site.PileTopLevel = 2.0;
  const UnitTable en = Units(kUnitsEnglish);
  EXPECT_EQ(ResultGridCornerHeading(7), "Load Case 7");
  const auto h = ResultGridHeadings(en);
  EXPECT_EQ(h[0], "Depth (ft)");
  EXPECT_EQ(h[3], "Rot (rad)");
  EXPECT_EQ(h[9], "EI (kip.ft\u00b2)");
  EXPECT_EQ(h[12], "SigmaW (lbf/ft\u00b2)");
  const auto tip = ResultGridRow(*store, en, 2, 2);
  EXPECT_DOUBLE_EQ(tip[0], 10.0 * kFt);
  EXPECT_DOUBLE_EQ(tip[1], (2.0 - 10.0) * kFt);
  EXPECT_DOUBLE_EQ(tip[9], 1.0e6 * kEiEnglish);  // the tip shows the last element
  const auto head = ResultGridRow(*store, Units(kUnitsSI), 2, 0);
  EXPECT_DOUBLE_EQ(head[2], 0.01);
  EXPECT_DOUBLE_EQ(head[3], -0.002);
  EXPECT_DOUBLE_EQ(head[10], 10.0);
}

}  // namespace
}  // namespace quelmar
