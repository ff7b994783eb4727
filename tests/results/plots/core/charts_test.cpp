// The other charts' decisions: pile-head titles and ranges, the secant
// stiffness terms and points, special-analysis texts and ranges, the
// multiple-load-case curve set and chart (levels, gaps, marks), the result
// table's cells, the load-settlement ticks, and the plot dialogs' read-back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "solver/run_status.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/unit_table.h"
#include "results/plots/core/head_and_special_charts.h"
#include "results/plots/core/profile_chart_layout.h"
#include "results/plots/core/multiple_load_case_curves.h"
#include "results/plots/core/plot_settings.h"
#include "results/plots/core/table_and_curve_layouts.h"

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(PileHeadChart, TitlesOfEveryKindInBothUnitSystems) {
  struct Case {
    int kind;
    const char* prefix;
    const char *siX, *siY, *enX, *enY;
  };
  const std::vector<Case> cases = {
      {1, "K11 (Head Axial Load/Settlement) - Settlement for ", "Settlement (m)", "K11 (kN/m)",
       "Settlement (ft)", "K11 (kip/ft)"},
      {2, "K22 (Head Shear Force/Deflection) - Deflection for ", "Deflection (m)", "K22 (kN/m)",
       "Deflection (ft)", "K22 (kip/ft)"},
      {3, "K23 (Head Shear Force/Rotation) - Rotation for ", "Rotation (rad)", "K23 (kN/rad)",
       "Rotation (rad)", "K23 (kip/rad)"},
      {4, "K32 (Head Bending Moment/Deflection) - Deflection for ", "Deflection (m)",
       "K32 (kN.m/m)", "Deflection (ft)", "K32 (kip.ft/ft)"},
      {5, "K33 (Head Bending Moment/Rotation) - Rotation for ", "Rotation (rad)", "K33 (kN.m/rad)",
       "Rotation (rad)", "K33 (kip.ft/rad)"},
      {6, "K11 (Head Axial Load/Settlement) - Load for ", "Axial Load (kN)", "K11 (kN/m)",
       "Axial Load (kip)", "K11 (kip/ft)"},
      {7, "K22 (Head Shear Force/Deflection) - Shear Force for ", "Shear Force (kN)", "K22 (kN/m)",
       "Shear Force (kip)", "K22 (kip/ft)"},
      {8, "K23 (Head Shear Force/Rotation) - Shear Force for ", "Shear Force (kN)", "K23 (kN/rad)",
       "Shear Force (kip)", "K23 (kip/rad)"},
      {9, "K32 (Head Bending Moment/Deflection) - Bending Moment for ", "Bending Moment (kN.m)",
       "K32 (kN.m/m)", "Bending Moment (kip.ft)", "K32 (kip.ft/ft)"},
      {10, "K33 (Head Bending Moment/Rotation) - Bending Moment for ", "Bending Moment (kN.m)",
       "K33 (kN.m/rad)", "Bending Moment (kip.ft)", "K33 (kip.ft/rad)"},
      {11, "Head Shear Force - Deflection for ", "Deflection (m)", "Shear Force (kN)",
       "Deflection (ft)", "Shear Force (kip)"},
      {12, "Head Shear Force - Rotation for ", "Rotation (rad)", "Shear Force (kN)",
       "Rotation (rad)", "Shear Force (kip)"},
      {13, "Head Bending Moment - Deflection for ", "Deflection (m)", "Bending Moment (kN.m)",
       "Deflection (ft)", "Bending Moment (kip.ft)"},
      {14, "Head Bending Moment - Rotation for ", "Rotation (rad)", "Bending Moment (kN.m)",
       "Rotation (rad)", "Bending Moment (kip.ft)"},
  };
  const UnitTable si = Units(kUnitsSI), en = Units(kUnitsEnglish);
  for (const Case& c : cases) {
    const ChartTexts s = PileHeadChartTexts(c.kind, 3, si);
    const ChartTexts e = PileHeadChartTexts(c.kind, 3, en);
    EXPECT_EQ(s.Title, std::string(c.prefix) + "Load Case 3");
    EXPECT_EQ(s.XTitle, c.siX);
    EXPECT_EQ(s.YTitle, c.siY);
    EXPECT_EQ(e.XTitle, c.enX);
    EXPECT_EQ(e.YTitle, c.enY);
  }
}

TEST(PileHeadChart, RangesWithFloorsAndNegatives) {
  struct Case {
    std::vector<float> x, y;
    double xlo, xhi, ylo, yhi;
  };
  const std::vector<Case> cases = {
      {{}, {}, 0, 1, 0, 1},                              // n = 0
      {{0.01f, 0.02f}, {5.0f, 10.0f}, 0, 0.021, 0, 12},  // 1.05 x and 1.2 y
      {{0.0f, 0.0f}, {0.08f, 0.0f}, 0, 1, 0, 1},         // both floors
      {{1.0f, 2.0f}, {-5.0f, 2.0f}, 0, 2.1, -6, 2.4},    // negative data reach 1.2 x min
      {{1.0f, 2.0f}, {-5.0f, -1.0f}, 0, 2.1, -6, 0},     // nothing positive: top 0
  };
  for (const Case& c : cases) {
    const ChartRange r = PileHeadChartRange(c.x, c.y, static_cast<int>(c.x.size()));
    EXPECT_NEAR(r.XLow, c.xlo, 1e-6);
    EXPECT_NEAR(r.XHigh, c.xhi, 1e-6);
    EXPECT_NEAR(r.YLow, c.ylo, 1e-5);
    EXPECT_NEAR(r.YHigh, c.yhi, 1e-5);
  }
}

// Three increments of load case 1 (free head) in SI: the first with a
// deflection of exactly 1e-8 and a negative moment, the second failed.
std::unique_ptr<ModelStore> StiffnessRun(int curvePoints) {
  auto s = std::make_unique<ModelStore>();
  s->Options.UnitSystem = kUnitsSI;
  s->LoadCases.Count = 1;
  s->LoadCases(1).Condition = kHeadFree;
  s->Special.PileHeadStiffnessSteps = 3;
  s->Special.PileHeadStiffnessLoadCase = 1;
  PileHeadStiffnessResults& r = s->SpecialResults.PileHeadStiffness;
  // Increment 2 failed: it keeps its loads and no displacement.
  r.Status(1) = kRunStatusSuccessful, r.Status(2) = 106, r.Status(3) = kRunStatusSuccessful;
  r.HeadShear(1) = 100.0, r.HeadMoment(1) = -50.0, r.HeadRotation(1) = 0.001,
  r.HeadDeflection(1) = 1e-8;
  r.HeadShear(2) = 200.0, r.HeadMoment(2) = -100.0;
  r.HeadShear(3) = 300.0, r.HeadMoment(3) = -150.0, r.HeadRotation(3) = 0.004,
  r.HeadDeflection(3) = 0.02;
  s->SettlementCurve.PointCount = curvePoints;
  for (int j = 1; j <= curvePoints; ++j) {
    s->SettlementCurve.Load(j) = 100.0 * (j - 1);
    s->SettlementCurve.Settlement(j) = 0.001 * (j - 1);
  }
  return s;
}

TEST(PileHeadStiffness, TermsAndPoints) {
  auto store = StiffnessRun(41);
  store->SettlementCurve.Settlement(3) = 0.0;  // a zero settlement has no stiffness
  const PileHeadStiffnessTerms t = ComputePileHeadStiffnessTerms(*store);
  ASSERT_EQ(t.K22.size(), 3u);
  EXPECT_DOUBLE_EQ(t.K22[0], 1e10);  // |delta| exactly 1e-8 is computed
  EXPECT_DOUBLE_EQ(t.K32[0], 5e9);   // negative moment, positive term
  EXPECT_DOUBLE_EQ(t.K23[0], 100000.0);
  EXPECT_DOUBLE_EQ(t.K22[1], 0.0);  // failed increment
  EXPECT_DOUBLE_EQ(t.K33[1], 0.0);
  EXPECT_DOUBLE_EQ(t.K22[2], 15000.0);
  EXPECT_DOUBLE_EQ(t.K23[2], 75000.0);
  EXPECT_DOUBLE_EQ(t.K32[2], 7500.0);
  EXPECT_DOUBLE_EQ(t.K33[2], 37500.0);
  ASSERT_EQ(t.K11.size(), 40u);
  EXPECT_DOUBLE_EQ(t.K11[0], 100.0 / 0.001);
  EXPECT_DOUBLE_EQ(t.K11[1], 0.0);

  const UnitTable si = Units(kUnitsSI);
  EXPECT_EQ(PileHeadStiffnessPoints(t, 1, si).N(), 40);
  EXPECT_EQ(PileHeadStiffnessPoints(t, 6, si).N(), 40);
  const ChartPoints p7 = PileHeadStiffnessPoints(t, 7, si);
  ASSERT_EQ(p7.N(), 3);
  EXPECT_FLOAT_EQ(p7.X[1], 200.0f);  // the failed increment on the x axis
  EXPECT_FLOAT_EQ(p7.Y[1], 0.0f);
  const ChartPoints p9 = PileHeadStiffnessPoints(t, 9, si);
  EXPECT_FLOAT_EQ(p9.X[2], 150.0f);  // |M|
  const ChartPoints p6 = PileHeadStiffnessPoints(t, 6, Units(kUnitsEnglish));
  EXPECT_FLOAT_EQ(p6.X[0], 100.0f * static_cast<float>(1.0 / 4.4482216152605));
  EXPECT_EQ(PileHeadStiffnessOptionTexts()[9],
            "10. K33 (Head Bending Moment/Rotation) - Bending Moment");
  EXPECT_EQ(StiffnessGridCell(0.02f, 1), "      0.02000");
  EXPECT_EQ(StiffnessGridCell(15000.0f, 2), "    15000.000");
}

// Every value of the pile-head grids shows four significant digits at
// least: its column's fixed decimals where they give them, else the
// exponent form; a value a row shows twice reads the same both times, as
// the first column writes it. The values are the grids' own, single
// precision.
TEST(PileHeadChart, GridCellsShowFourSignificantDigitsAndOneValueOneWay) {
  struct Row {
    float x, y;
    const char* shownX;
    const char* shownY;
  };
  const Row rows[] = {
      // A rotation of 0.0006 rad (the 0.00060 of the decimals has two).
      {0.0006f, 12.5f, "6.0000E-04", "12.500"},
      {0.0002f, 0.0006f, "2.0000E-04", "6.0000E-04"},
      {5.55e-6f, -3.7f, "5.5500E-06", "-3.700"},
      {1.48e-5f, 1234.5678f, "1.4800E-05", "1234.568"},
      // A specified deflection beside the deflection it gave.
      {0.0017637f, 0.0017637f, "1.7637E-03", "1.7637E-03"},
      {0.0017637f, -0.0017637f, "1.7637E-03", "-1.7637E-03"},
      {0.0123456f, 0.0123456f, "0.01235", "0.01235"},
      {0.25f, 0.0123456f, "0.25000", "1.2346E-02"},
      {0.001f, 0.999f, "1.0000E-03", "9.9900E-01"},
      {0.0f, 0.0f, "0.00000", "0.000"},
      {0.0f, 1.0e9f, "0.00000", "1.0000E+09"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shownX);
    const PileHeadRowFormats f = PileHeadRowFormatsOf(row.x, row.y);
    EXPECT_EQ(TrimBlanks(IDoubleToString(row.x, f.X)), row.shownX);
    EXPECT_EQ(TrimBlanks(IDoubleToString(row.y, f.Y)), row.shownY);
  }
}

// The equivalent-stiffness terms and their columns follow what the head
// values are under the table's condition: with a specified deflection
// (condition 4) K22 is a deflection over a deflection, with a specified
// rotation (5) K33 a rotation over a rotation; a table whose condition is
// not known (0, read from a file) divides a shear force and a moment. Held
// in SI: head value 0.01 (kN, or m), moment -0.002 (kN.m, or rad),
// rotation 0.004 rad, deflection 0.01 m.
TEST(PileHeadStiffness, TermsAndHeadingsFollowTheTablesCondition) {
  constexpr double kKip = 4.4482216152605, kKipFoot = 1.3558179483314003, kFoot = 0.3048;
  struct Case {
    int condition, units;
    double k22, k33;  // display units
    const char *k22Title, *shearTitle, *k23Title, *k32Title, *k33Title, *momentTitle;
  };
  const Case cases[] = {
      {0, kUnitsEnglish, (0.01 / kKip) / (0.01 / kFoot), (0.002 / kKipFoot) / 0.004, "K22 (kip/ft)",
       "Shear Force (kip)", "K23 (kip/rad)", "K32 (kip.ft/ft)", "K33 (kip.ft/rad)",
       "Bending Moment (kip.ft)"},
      {kHeadFree, kUnitsSI, 1.0, 0.5, "K22 (kN/m)", "Shear Force (kN)", "K23 (kN/rad)",
       "K32 (kN.m/m)", "K33 (kN.m/rad)", "Bending Moment (kN.m)"},
      {kHeadDeflectionAndMoment, kUnitsEnglish, 1.0, (0.002 / kKipFoot) / 0.004, "K22 (ft/ft)",
       "Specified Ux (ft)", "K23 (ft/rad)", "K32 (kip.ft/ft)", "K33 (kip.ft/rad)",
       "Bending Moment (kip.ft)"},
      {kHeadDeflectionAndRotation, kUnitsEnglish, 1.0, 0.5, "K22 (ft/ft)", "Specified Ux (ft)",
       "K23 (ft/rad)", "K32 (rad/ft)", "K33 (rad/rad)", "Specified Rot (rad)"},
      {kHeadDeflectionAndRotation, kUnitsSI, 1.0, 0.5, "K22 (m/m)", "Specified Ux (m)",
       "K23 (m/rad)", "K32 (rad/m)", "K33 (rad/rad)", "Specified Rot (rad)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("condition " + std::to_string(c.condition) + ", units " + std::to_string(c.units));
    auto store = StiffnessRun(0);
    store->Options.UnitSystem = c.units;
    store->Special.PileHeadStiffnessSteps = 1;
    PileHeadStiffnessResults& r = store->SpecialResults.PileHeadStiffness;
    r.Condition = c.condition;
    r.HeadShear(1) = 0.01, r.HeadMoment(1) = -0.002, r.HeadRotation(1) = 0.004,
    r.HeadDeflection(1) = 0.01;
    const UnitTable units = Units(c.units);
    const PileHeadStiffnessTerms t = ComputePileHeadStiffnessTerms(*store);
    ASSERT_EQ(t.K22.size(), 1u);
    EXPECT_NEAR(t.K22[0], c.k22, 1e-12);
    EXPECT_NEAR(t.K33[0], c.k33, 1e-12);
    const ChartPoints p7 = PileHeadStiffnessPoints(t, 7, units);
    EXPECT_FLOAT_EQ(p7.Y[0], static_cast<float>(c.k22));
    const ChartTexts o7 = PileHeadChartTexts(7, 1, units, c.condition);
    EXPECT_EQ(o7.XTitle, c.shearTitle);
    EXPECT_EQ(o7.YTitle, c.k22Title);
    EXPECT_EQ(PileHeadChartTexts(2, 1, units, c.condition).YTitle, c.k22Title);
    EXPECT_EQ(PileHeadChartTexts(3, 1, units, c.condition).YTitle, c.k23Title);
    EXPECT_EQ(PileHeadChartTexts(4, 1, units, c.condition).YTitle, c.k32Title);
    const ChartTexts o10 = PileHeadChartTexts(10, 1, units, c.condition);
    EXPECT_EQ(o10.XTitle, c.momentTitle);
    EXPECT_EQ(o10.YTitle, c.k33Title);
    // The head curves of the pile-head results chart name them alike.
    EXPECT_EQ(PileHeadChartTexts(11, 1, units, c.condition).YTitle, c.shearTitle);
    EXPECT_EQ(PileHeadChartTexts(14, 1, units, c.condition).YTitle, c.momentTitle);
    // The settlement terms are the axial load's whatever the condition.
    EXPECT_EQ(PileHeadChartTexts(6, 1, units, c.condition).YTitle,
              c.units == kUnitsSI ? "K11 (kN/m)" : "K11 (kip/ft)");
  }
}

TEST(PileHeadStiffness, FewerThanTwoCurvePointsGiveNoK11) {
  EXPECT_TRUE(ComputePileHeadStiffnessTerms(*StiffnessRun(1)).K11.empty());
  EXPECT_TRUE(ComputePileHeadStiffnessTerms(*StiffnessRun(0)).K11.empty());
}

TEST(SpecialAnalysisChart, TextsDecimalsAndRanges) {
  struct Case {
    int chart, choice, units;
    const char *title, *x, *y;
    int xd, yd;
  };
  const std::vector<Case> cases = {
      {1, 1, kUnitsSI, "Max Deflection, Ux - Reduction Factor", "Reduction Factor", "Max Ux (m)", 2,
       3},
      {2, 1, kUnitsEnglish, "Top Deflection - Load Factor", "Load Factor",
       "Top Deflection, Ux (ft)", 2, 3},
      {2, 2, kUnitsSI, "Max Bending Moment, BM - Top Deflection", "Top Deflection, Ux (m)",
       "Max BM (kN.m)", 2, 0},
      {2, 3, kUnitsEnglish, "Max Shear Force, SF - Top Deflection", "Top Deflection, Ux (ft)",
       "Max SF (kip)", 2, 0},
      {3, 1, kUnitsEnglish, "Max Deflection, Ux - Pile Length", "Pile Length (ft)", "Max Ux (ft)",
       1, 3},
  };
  for (const Case& c : cases) {
    const SpecialChartTexts t = SpecialAnalysisChartTexts(c.chart, c.choice, c.units);
    EXPECT_EQ(t.Title, c.title);
    EXPECT_EQ(t.XTitle, c.x);
    EXPECT_EQ(t.YTitle, c.y);
    EXPECT_EQ(t.XDecimals, c.xd);
    EXPECT_EQ(t.YDecimals, c.yd);
  }
  struct RangeCase {
    std::vector<float> x, y;
    double xlo, xhi, ylo, yhi;
  };
  const std::vector<RangeCase> ranges = {
      {{2.0f}, {3.0f}, 1.9, 2.1, 0, 3.6},                  // one point
      {{-2.0f, 4.0f}, {1.0f, 2.0f}, -2.1, 4.2, 0, 2.4},    // min - 5 % |min|
      {{1.0f, 2.0f}, {-1.0f, -2.0f}, 0.95, 2.1, -2.4, 0},  // all negative y
  };
  for (const RangeCase& c : ranges) {
    const ChartRange r = SpecialAnalysisChartRange(c.x, c.y, static_cast<int>(c.x.size()));
    EXPECT_NEAR(r.XLow, c.xlo, 1e-6);
    EXPECT_NEAR(r.XHigh, c.xhi, 1e-6);
    EXPECT_NEAR(r.YLow, c.ylo, 1e-6);
    EXPECT_NEAR(r.YHigh, c.yhi, 1e-6);
  }
}

TEST(MultipleLoadCaseChart, LevelsTitlesGapsAndMarks) {
  auto levels = std::make_unique<ResultAxisLevelTable>();
  for (int k = 1; k <= 7; ++k) {
    (*levels)(0)(1, k) = 0.002 * (k - 1);  // deflection 0 .. 0.012 m
    (*levels)(0)(2, k) = 0.001 * (k - 1);
  }
  const auto si = MultipleChartLevels(*levels, 1, kUnitsSI);
  EXPECT_FLOAT_EQ(si[0], 0.0f);
  EXPECT_FLOAT_EQ(si[6], 12.0f);
  EXPECT_FLOAT_EQ(MultipleChartLevels(*levels, 1, kUnitsEnglish)[6], 0.012f);
  EXPECT_FLOAT_EQ(MultipleChartLevels(*levels, 2, kUnitsSI)[6], 6.0f);
  EXPECT_FLOAT_EQ(MultipleChartLevels(*levels, 2, kUnitsEnglish)[6], 6.0f);
  EXPECT_EQ(MultipleChartValueTitle(1, kUnitsSI), "Deflection (mm)");
  EXPECT_EQ(MultipleChartValueTitle(1, kUnitsEnglish), "Deflection (ft)");
  EXPECT_EQ(MultipleChartValueTitle(8, kUnitsSI), "Bending Stiffness (x10^3 kN.m\u00b2)");
  EXPECT_EQ(MultipleChartTitle(-1.5f, 12.25f), "[Min: -1.500  Max: 12.250]");

  const std::vector<float> v = {0.0f, 12.0f, 12.0001f, -0.0001f, 6.0f};
  const std::vector<float> clipped = ClipToLevels(v, 5, 0.0f, 12.0f);
  EXPECT_EQ(clipped, (std::vector<float>{0.0f, 12.0f, 1e36f, 1e36f, 6.0f}));

  const std::vector<float> w = {3.0f, 7.0f, 7.0f, 20.0f, 1.0f, 1.0f};
  const auto marks = CurveExtremes(w, 6, 0.0f, 12.0f);
  ASSERT_TRUE(marks.has_value());
  EXPECT_EQ(marks->MaxIndex, 1);  // first of the equal largest; 20 is off the axis
  EXPECT_EQ(marks->MinIndex, 4);
  EXPECT_FALSE(CurveExtremes(w, 6, 30.0f, 40.0f).has_value());
  EXPECT_EQ(ExtremeMarkText(7.0f), "7.0000");
}

// Six load cases on a three-node pile; Pu of load case 1 is 40, 50, 60.
std::unique_ptr<ModelStore> SixCases(int units) {
  auto s = std::make_unique<ModelStore>();
  s->Options.UnitSystem = units;
  s->Options.PileElementCount = 2;
  s->NodeDepths(1) = 1.0;
  s->NodeDepths(2) = 2.0;
  s->LoadCases.Count = 6;
  for (int c = 1; c <= 6; ++c) {
    s->LineStyles.Colour(c) = c;
    s->LineStyles.Thickness(c) = 2;
    for (int i = 0; i < 3; ++i) {
      s->Results.SoilReaction(c)(i) = c * 1.0 + i;
      s->Results.Deflection(c)(i) = 0.001 * c;
    }
  }
  for (int i = 0; i < 3; ++i) s->Results.UltimateResistance(1)(i) = 40.0 + 10.0 * i;
  return s;
}

TEST(MultipleLoadCaseCurves, SevenCurvesInOrder) {
  const auto store = SixCases(kUnitsSI);
  std::vector<MultipleLoadCaseRow> rows(6);
  for (int r = 0; r < 6; ++r) rows[r] = {"Load Case " + std::to_string(r + 1), r % 2 == 0 ? 1 : 0};
  UserDataSeries user;
  user.Sets[0].Name = "User Data 1";
  user.Sets[1].Name = "User Data 2";
  for (UserDataSet& s : user.Sets) {
    s.Include = 1;
    s.PointCount = 500;  // only the pile's three rows are taken
    for (int i = 0; i < 500; ++i) s.Value[i] = 0.5, s.Depth[i] = i;
  }
  const MultipleLoadCaseCurveSet set =
      BuildMultipleLoadCaseCurves(*store, Units(kUnitsSI), rows, 5, user);
  ASSERT_EQ(set.Curves.size(), 7u);
  const std::vector<std::string> labels = {"Load Case 1",  "Load Case 3",  "Load Case 5",
                                           "Pu Limit (+)", "Pu Limit (-)", "User Data 1",
                                           "User Data 2"};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(set.Curves[i].Label, labels[i] + std::string(35 - labels[i].size(), ' '));
    EXPECT_EQ(set.Curves[i].Label.size(), 35u);
  }
  EXPECT_EQ(set.LoadCaseCurves, 3);
  EXPECT_EQ(set.BaseCurves, 5);
  EXPECT_FLOAT_EQ(set.Curves[3].Values[2], -60.0f);  // "(+)" is -Pu
  EXPECT_FLOAT_EQ(set.Curves[4].Values[2], 60.0f);
  EXPECT_EQ(set.Curves[3].Colour, 255 + 65536 * 255);
  EXPECT_EQ(set.Curves[5].PointCount, 3);
  // The extremes are those of the results, not of the +-Pu bounds: the user
  // data's 0.5 and load case 5's 7 at the tip.
  EXPECT_FLOAT_EQ(set.Minimum, 0.5f);
  EXPECT_FLOAT_EQ(set.Maximum, 7.0f);
  // With no load case ticked the limit curves are all there is to measure.
  for (MultipleLoadCaseRow& r : rows) r.Ticked = 0;
  const MultipleLoadCaseCurveSet bounds =
      BuildMultipleLoadCaseCurves(*store, Units(kUnitsSI), rows, 5, UserDataSeries{});
  ASSERT_EQ(bounds.Curves.size(), 2u);
  EXPECT_FLOAT_EQ(bounds.Minimum, -60.0f);
  EXPECT_FLOAT_EQ(bounds.Maximum, 60.0f);
}

TEST(MultipleLoadCaseCurves, ScalingUserDataAndExtremes) {
  UserDataSeries user;
  user.Sets[0].Include = 1;
  user.Sets[0].PointCount = 2;
  user.Sets[0].Value[0] = 5.0, user.Sets[0].Value[1] = 7.0;
  std::vector<MultipleLoadCaseRow> rows(6);
  rows[1].Ticked = 1;
  // Deflection in SI: millimetres; user data as typed; the user curve's third
  // (padding) row does not pull the minimum to 0.
  const auto si = SixCases(kUnitsSI);
  const MultipleLoadCaseCurveSet a =
      BuildMultipleLoadCaseCurves(*si, Units(kUnitsSI), rows, 1, user);
  ASSERT_EQ(a.Curves.size(), 2u);
  EXPECT_FLOAT_EQ(a.Curves[0].Values[0], 2.0f);
  EXPECT_FLOAT_EQ(a.Curves[1].Values[1], 7.0f);
  EXPECT_FLOAT_EQ(a.Minimum, 2.0f);
  EXPECT_FLOAT_EQ(a.Maximum, 7.0f);
  const auto en = SixCases(kUnitsEnglish);
  const MultipleLoadCaseCurveSet b =
      BuildMultipleLoadCaseCurves(*en, Units(kUnitsEnglish), rows, 1, user);
  EXPECT_FLOAT_EQ(b.Curves[0].Values[0], static_cast<float>(0.002 / 0.3048));
  // Nothing ticked: no curve at all, whatever user data are included.
  std::vector<MultipleLoadCaseRow> none(6);
  EXPECT_EQ(BuildMultipleLoadCaseCurves(*si, Units(kUnitsSI), none, 1, user).Curves.size(), 0u);
  // ... but the soil reaction still has its two limit curves.
  EXPECT_EQ(BuildMultipleLoadCaseCurves(*si, Units(kUnitsSI), none, 5, user).BaseCurves, 2);
}

TEST(ResultTableText, CellsOfARunOfNodes) {
  auto store = std::make_unique<ModelStore>();
  store->Results.Deflection(1)(0) = 0.0;
  store->Results.Deflection(1)(1) = 0.00002;
  store->NodeDepths(1) = 0.5;
  const ResultTableText full = ResultTableTextCells(*store, 1, 1, 25);
  EXPECT_EQ(full.Cells[0][24], "             25");
  EXPECT_EQ(full.Cells[2][0], "       0.00E+00");
  EXPECT_EQ(full.Cells[2][1], "        0.00002");
  EXPECT_EQ(full.Cells[1][1], "        0.50000");
  EXPECT_EQ(full.Headings[0], "Node     ");
  EXPECT_EQ(full.Headings[8], "Ks (kN/m/m)");
  EXPECT_EQ(full.Headings[9], "EI (kN.m\u00b2)");
  const ResultTableText tooMany = ResultTableTextCells(*store, 1, 1, 26);
  EXPECT_EQ(tooMany.Cells[0][0], std::string(15, ' '));
  const ResultTableText part = ResultTableTextCells(*store, 1, 20, 30);
  EXPECT_EQ(part.Cells[0][18], std::string(15, ' '));
  EXPECT_EQ(part.Cells[0][19], "             20");
  EXPECT_EQ(part.Cells[0][29], "             30");
  const ResultTableText past = ResultTableTextCells(*store, 1, 45, 60);
  EXPECT_EQ(past.Cells[0][49], "             50");  // nodes past 50 are left out
}

TEST(LoadSettlementChart, TickStepsAndRanges) {
  EXPECT_FLOAT_EQ(SettlementTickStep(0.6f), 0.75f);  // 30 mm
  EXPECT_FLOAT_EQ(SettlementTickStep(0.00009f), 0.00005f);
  EXPECT_FLOAT_EQ(SettlementTickStep(7.0f), 5.0f);
  EXPECT_FLOAT_EQ(LoadTickStep(4.0f), 2.5f);
  EXPECT_FLOAT_EQ(LoadTickStep(850.0f), 900.0f);
  EXPECT_FLOAT_EQ(LoadTickStep(1234.0f), 1230.0f);
  const std::vector<double> loads = {0.0, 0.0, 0.0}, s = {0.0, 0.01, 0.03};
  const LoadSettlementLayout l = LoadSettlementLayoutOf(loads, s, 3);
  EXPECT_FLOAT_EQ(l.PMin, 0.0f);
  EXPECT_FLOAT_EQ(l.PMax, 50.0f);  // zero loads
  EXPECT_FLOAT_EQ(l.DS, 30.0f);
  EXPECT_FLOAT_EQ(l.SettlementStep, 0.75f);
  EXPECT_EQ(LoadSettlementValueBlock(1000.0f, 250.5f),
            "Ultimate Shaft Resistance (kN)             =     1000.0\r"
            "Ultimate End Bearing Resistance (kN)  =      250.5\r"
            "Ultimate Axial Pile Capacity (kN)           =     1250.5");
}

TEST(PlotDialogs, PlotSelectionReadBack) {
  struct Case {
    int chart, count, storedType, item;
    int currentChart, type;
  };
  const std::vector<Case> cases = {
      {3, 2, 0, 1, 2, 0},  // fewer charts: the current one is pulled back
      {1, 3, 5, 2, 1, 5},  // a broken type shows as item 2 and stays
      {2, 3, 5, 1, 2, 0},  // the user picked "Solid"
      {2, 3, 0, 2, 2, 1},
  };
  for (const Case& c : cases) {
    ResultChartSettings chart;
    LoadCaseLineStyleTable styles;
    styles.LineType(4) = c.storedType;
    ApplyPlotSelection({c.chart, 4, c.item, 5, c.count}, 6, chart, styles);
    EXPECT_EQ(chart.CurrentChart, c.currentChart);
    EXPECT_EQ(chart.ChartCount, c.count);
    EXPECT_EQ(chart.TabulatedLoadCase, 4);
    EXPECT_EQ(styles.LineType(4), c.type);
    EXPECT_EQ(styles.Thickness(4), 5);
  }
  EXPECT_EQ(LineTypeComboItem(0), 1);
  EXPECT_EQ(LineTypeComboItem(6), 2);
  ResultChartSettings chart;
  chart.TabulatedLoadCase = 5;
  HoldTabulatedLoadCase(chart, 3);
  EXPECT_EQ(chart.TabulatedLoadCase, 1);
}

TEST(PlotDialogs, PlotStyleStoresLevelsOfTheChartsQuantity) {
  ResultChartSettings chart;
  chart.ChartQuantity = {1, 3, 4, 5, 1};
  PlotStyleSettings style;
  auto levels = std::make_unique<ResultAxisLevelTable>();
  ApplyPlotStyle({2, 4, -10.0, 99.0, 2.5}, 0, 3, chart, style, *levels);  // 0 is chart 1
  EXPECT_EQ(style.LineType[0], 7);
  EXPECT_EQ(style.Thickness[0], 4);
  EXPECT_DOUBLE_EQ((*levels)(3)(1, 1), -10.0);
  EXPECT_DOUBLE_EQ((*levels)(3)(1, 7), 5.0);
  ApplyPlotStyle({1, 2, 0.0, 0.0, 1.0}, 2, 0, chart, style, *levels);
  EXPECT_EQ(style.LineType[1], 0);
  EXPECT_DOUBLE_EQ((*levels)(0)(3, 7), 6.0);
}

TEST(PlotSettings, NewProjectResetsOnlyItsFields) {
  ProgramSettings settings;
  ResultChart(settings).ChartQuantity = {6, 7, 8, 9, 10};
  ResultChart(settings).ChartCount = 2;
  UserData(settings).Sets[0].PointCount = 9;
  ResetResultsPlotSettings(settings);
  EXPECT_EQ(ResultChart(settings).ChartQuantity, (std::array<int, 5>{1, 3, 4, 5, 10}));
  EXPECT_EQ(ResultChart(settings).ChartCount, 2);
  EXPECT_EQ(UserData(settings).Sets[1].Name.Trimmed(), "User Data 2");
  EXPECT_EQ(UserData(settings).Sets[0].PointCount, 9);
  EXPECT_EQ(PlotStyle(settings).LineType[2], 0);
  EXPECT_EQ(OutputDialogLine(settings).OutputDialogLineThickness, 3);
}

// Numbers the program composes: a value that rounds to zero is written
// without a sign, and the min/max marks write five digits plainly below 0.1
// too, so that marks side by side read alike; below 0.0001 a mark takes the
// headings' exponent form, and no mark but a zero's reads as zero.
TEST(ProgramNumbers, NoNegativeZeroAndNoExponentBesidePlainMarks) {
  struct Case {
    std::string written, expected;
  };
  const Case cases[] = {
      {MinMaxTitle(-0.0004f, 2.0f), "[Min: 0.000  Max: 2.000]"},
      {MultipleChartTitle(-0.0002f, -0.00001f), "[Min: 0.000  Max: 0.000]"},
      {MultipleChartTitle(-0.0006f, 0.0f), "[Min: -0.001  Max: 0.000]"},
      {ExtremeMarkText(0.099773f), "0.099773"},
      {ExtremeMarkText(0.19061f), "0.19061"},
      {ExtremeMarkText(-0.0012346f), "-0.0012346"},
      {ExtremeMarkText(-0.0f), "0.0000"},
      {ExtremeMarkText(81.0f), "81.000"},
      // A mark of a result is its value, also where the tabulated results
      // of multiple load cases write zero ("(F15.3)"): the free tip's
      // residue, a spring stiffness charted in thousands.
      {ExtremeMarkText(-6.3665e-11f), "-6.37E-11"},
      {ExtremeMarkText(-0.0004f), "-0.00040000"},
      {ExtremeMarkText(-0.0006f), "-0.00060000"},
      {ExtremeMarkText(-4.0e-7f), "-4.00E-07"},
      {ExtremeMarkText(-6.0e-7f), "-6.00E-07"},
      // A bending moment of -6.60E-05 kN.m, as the heading writes it.
      {ExtremeMarkText(-6.6e-5f), "-6.60E-05"},
      // Minima from 1e-5 down to 1e-9 of either sign, and zero.
      {ExtremeMarkText(1.0e-5f), "1.00E-05"},
      {ExtremeMarkText(-1.0e-5f), "-1.00E-05"},
      {ExtremeMarkText(2.5e-6f), "2.50E-06"},
      {ExtremeMarkText(-2.5e-6f), "-2.50E-06"},
      {ExtremeMarkText(1.0e-7f), "1.00E-07"},
      {ExtremeMarkText(-1.0e-7f), "-1.00E-07"},
      {ExtremeMarkText(4.4e-8f), "4.40E-08"},
      {ExtremeMarkText(-4.4e-8f), "-4.40E-08"},
      {ExtremeMarkText(1.0e-9f), "1.00E-09"},
      {ExtremeMarkText(-1.0e-9f), "-1.00E-09"},
      {ExtremeMarkText(9.9994e-5f), "1.00E-04"},
      {ExtremeMarkText(0.0f), "0.0000"},
      {StiffnessGridCell(-0.0001f, 2), "        0.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
  // The result table drawn as text: a soil reaction of -1e-7 kN/m.
  auto store = std::make_unique<ModelStore>();
  store->Results.SoilReaction(1)(0) = -1.0e-7;
  const ResultTableText t = ResultTableTextCells(*store, 1, 1, 1);
  EXPECT_EQ(t.Cells[6][0], "        0.00000");
}

}  // namespace
}  // namespace quelmar
