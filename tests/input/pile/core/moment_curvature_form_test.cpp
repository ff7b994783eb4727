// The moment-curvature grid: take-back, refusals, Add Row, Insert Row,
// Delete Row, button states, English units; the stiffness table and charts.
#include <gtest/gtest.h>

#include "input/pile/core/moment_curvature_charts.h"
#include "input/pile/core/moment_curvature_form.h"
#include "input/pile/core/pile_test_models.h"
#include "kit/base/field_states.h"

namespace quelmar::testing {
namespace {

// Checks how a typed grid of curvature and moment pairs gets into a pile section, and what is then
// computed and drawn from it. Typed() builds a grid from plain numbers and Pairs() reads the
// section back, so a test can compare both sides as lists. Taking the grid back sorts it by
// curvature or refuses it; the row buttons write their result to the section as well. The chart
// tests skip the grid and work from the section's pairs.
MomentCurvatureGrid Typed(std::vector<std::array<double, 2>> rows) {
  MomentCurvatureGrid grid;
  for (const auto& r : rows) {
    MomentCurvatureRow row;
    row.Curvature = r[0];
    row.Moment = r[1];
    grid.push_back(row);
  }
  return grid;
}

std::vector<std::array<double, 2>> Pairs(const PileSection& s) {
  std::vector<std::array<double, 2>> out;
  // The section numbers its pairs from 1, and entries past the count do not belong to the set.
  for (int j = 1; j <= s.MomentCurvaturePairCount; ++j)
    out.push_back({s.MomentCurvatureCurvature(j), s.MomentCurvatureMoment(j)});
  return out;
}

TEST(MomentCurvatureFormTest, TakeBackSortsOrRefuses) {
  // One typed grid and its expected outcome. An empty message means that the text is not compared,
  // not that none is given.
  struct Case {
    std::vector<std::array<double, 2>> grid;
    std::vector<std::array<double, 2>> stored;  // empty: refused
    std::string message;
  };
  // The duplicate is named by the rows as typed, 2 and 4, although sorting would bring the two
  // together. In the third case the curvatures differ by 5e-11 and still count as the same.
  const Case cases[] = {
      {{{0, 0}, {0.002, 500}, {0.001, 300}}, {{0, 0}, {0.001, 300}, {0.002, 500}}, ""},
      {{{0, 0}, {0.001, 300}, {0.002, 500}, {0.001, 350}},
       {},
       "Rows 2 and 4 have the same curvature. Please change or delete one of them."},
      {{{0, 0}, {0.001, 300}, {0.001 + 5e-11, 350}}, {}, ""},
      {{{0.1, 100}},
       {},
       "A moment-curvature relationship needs at least two pairs; the grid holds 1. Please add a row."},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    auto store = NewPileProject();
    PileSection& s = store->Sections(1);
    // Kept for the refused cases: a refusal must leave the section's pairs as they were.
    const auto before = Pairs(s);
    const PileFormCheck check = TakeBackMomentCurvature(Typed(c.grid), s, PileUnits(kUnitsSI));
    EXPECT_EQ(check.Ok, !c.stored.empty());
    if (!c.message.empty()) {
      EXPECT_EQ(check.Message, c.message);
    }
    EXPECT_EQ(Pairs(s), c.stored.empty() ? before : c.stored);
  }
}

TEST(MomentCurvatureFormTest, EnglishValuesAndUneditedRows) {
  auto store = NewPileProject();
  PileSection& s = store->Sections(1);
  const UnitTable en = PileUnits(kUnitsEnglish);
  MomentCurvatureGrid grid = FillMomentCurvatureGrid(s, en);
  // The new project's section has two pairs, so this is the moment of its last one, at curvature
  // 0.1.
  const double stored = s.MomentCurvatureMoment(2);
  // The new row goes at the end of the grid although its curvature belongs in the middle, so the
  // take-back has to sort it.
  grid.push_back({});
  grid.back().Curvature = 0.01;  // typed: 1/ft
  grid.back().Moment = 1000.0;   // kip.ft
  ASSERT_TRUE(TakeBackMomentCurvature(grid, s, en).Ok);
  ASSERT_EQ(s.MomentCurvaturePairCount, 3);
  // 0.01 1/ft divided by 0.3048 is 0.0328084 1/m. That lies between 0 and 0.1, so the typed row
  // becomes pair 2 and the old pair 2 moves to 3.
  EXPECT_NEAR(s.MomentCurvatureCurvature(2), 0.032808399, 1e-9);
  // 1000 kip.ft x 1.3558179 = 1355.8179 kN.m.
  EXPECT_NEAR(s.MomentCurvatureMoment(2), 1355.8179, 1e-4);
  EXPECT_EQ(s.MomentCurvatureCurvature(3), 0.1);
  EXPECT_EQ(s.MomentCurvatureMoment(3), stored);  // came back unedited: exact
  EXPECT_EQ(MomentCurvatureHeadings(en)[0], "Curvature, K (1/ft)");
  EXPECT_EQ(MomentCurvatureHeadings(en)[1], "Bending Moment, BM (kip.ft)");
}

TEST(MomentCurvatureFormTest, AddInsertAndDeleteRows) {
  const UnitTable si = PileUnits(kUnitsSI);
  auto store = NewPileProject();
  PileSection& s = store->Sections(1);
  // The slope of the section's one segment, from (0, 0) to curvature 0.1.
  const double ei = s.MomentCurvatureMoment(2) / 0.1;
  MomentCurvatureGrid grid = AddMomentCurvatureRow(FillMomentCurvatureGrid(s, si), s, si);
  ASSERT_EQ(grid.size(), 3u);
  // The added row lies 5 % past the last curvature, 0.1 x 1.05 = 0.105, with its moment on the
  // same straight line.
  EXPECT_NEAR(grid[2].Curvature, 0.105, 1e-15);
  EXPECT_NEAR(grid[2].Moment, 0.105 * ei, 1e-6);

  // Add Row has written its third pair to the section, so the count is put back to two.
  s.MomentCurvaturePairCount = 2;
  const MomentCurvatureGrid two = Typed({{0, 0}, {0.1, 100}});
  // Inserting at row 2 puts the new pair halfway between rows 1 and 2: (0 + 0.1) / 2 = 0.05 and (0
  // + 100) / 2 = 50.
  grid = InsertMomentCurvatureRow(two, 2, s, si);
  EXPECT_EQ(Pairs(s), (std::vector<std::array<double, 2>>{{0, 0}, {0.05, 50}, {0.1, 100}}));
  EXPECT_EQ(grid.size(), 3u);
  // The section still holds three pairs from the insert above, yet the result has three and not
  // four: the pairs come from the grid passed in. Before row 1 the new pair is (0, 0).
  grid = InsertMomentCurvatureRow(two, 1, s, si);
  EXPECT_EQ(Pairs(s), (std::vector<std::array<double, 2>>{{0, 0}, {0, 0}, {0.1, 100}}));
  // The repeated (0, 0) is then refused until the user edits it.
  EXPECT_FALSE(TakeBackMomentCurvature(grid, s, si).Ok);
  // Typed values are kept by Insert Row.
  MomentCurvatureGrid typed = Typed({{0, 0}, {0.2, 300}});
  InsertMomentCurvatureRow(typed, 2, s, si);
  EXPECT_EQ(Pairs(s)[2], (std::array<double, 2>{0.2, 300}));
  // An empty set gets (0, 0).
  s.MomentCurvaturePairCount = 0;
  grid = AddMomentCurvatureRow({}, s, si);
  EXPECT_EQ(Pairs(s), (std::vector<std::array<double, 2>>{{0, 0}}));

  grid = Typed({{0, 0}, {1, 1}, {2, 2}});
  // The count has to match the three grid rows, since the delete lowers both together.
  s.MomentCurvaturePairCount = 3;
  // Row 2 is (1, 1). The grid is changed in place, and the row with curvature 2 moves up to index
  // 1.
  DeleteMomentCurvatureRow(grid, 2, s);
  EXPECT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[1].Curvature, 2.0);
  EXPECT_EQ(s.MomentCurvaturePairCount, 2);
  DeleteMomentCurvatureRow(grid, 1, s);  // two rows stay two
  EXPECT_EQ(grid.size(), 2u);
}

TEST(MomentCurvatureFormTest, ButtonStates) {
  struct Case {
    int n, add, del;
  };
  // A set must keep two pairs, so Delete is blocked at 2, and it can hold 150, so Add and Insert
  // are blocked there. The counts 3 and 149 are the nearest ones where all three buttons work.
  for (const Case& c :
       {Case{2, kFieldEnabled, kFieldReadOnly}, Case{3, kFieldEnabled, kFieldEnabled},
        Case{149, kFieldEnabled, kFieldEnabled}, Case{150, kFieldReadOnly, kFieldEnabled}}) {
    const MomentCurvatureButtonStates b = MomentCurvatureButtons(c.n);
    EXPECT_EQ(b.AddRow, c.add) << c.n;
    EXPECT_EQ(b.InsertRow, c.add) << c.n;
    EXPECT_EQ(b.DeleteRow, c.del) << c.n;
  }
}

TEST(MomentCurvatureChartsTest, StiffnessTableOfABilinearCurve) {
  PileSection s;
  // Pair 1 is not set and stands at (0, 0). The curve then rises to (0.001, 1000) and on, less
  // steeply, to (0.01, 1500).
  s.MomentCurvaturePairCount = 3;
  s.MomentCurvatureCurvature(2) = 0.001;
  s.MomentCurvatureMoment(2) = 1000.0;
  s.MomentCurvatureCurvature(3) = 0.01;
  s.MomentCurvatureMoment(3) = 1500.0;
  const BendingStiffnessTable t = ComputeBendingStiffnessAtCurvature(s);
  // The table takes 200 even steps up to the last curvature, 0.01 / 200 = 0.00005 each, and starts
  // at the first step, so there is no division by a zero curvature. Index i holds (i + 1) x
  // 0.00005.
  ASSERT_EQ(t.Curvature.size(), 200u);
  EXPECT_NEAR(t.Curvature[0], 0.00005, 1e-18);
  EXPECT_NEAR(t.Stiffness[0], 1.0e6, 1e-6);
  EXPECT_NEAR(t.Curvature[19], 0.001, 1e-15);
  // Index 19 is 20 x 0.00005 = 0.001, the bend of the curve. Up to there the stiffness is 1000 /
  // 0.001 = 1.0E+06.
  EXPECT_NEAR(t.Stiffness[19], 1.0e6, 1e-3);
  EXPECT_NEAR(t.Curvature[199], 0.01, 1e-15);
  // Stiffness is the moment over the whole curvature, not the local slope: 1500 / 0.01 = 150000.
  EXPECT_NEAR(t.Stiffness[199], 150000.0, 1e-6);
  // Between the points the secant falls: at k = 0.0055, M = 1250.
  EXPECT_NEAR(t.Moment[109], 1250.0, 1e-9);
  PileSection none;
  // Two pairs, but both at curvature 0, so there is no range to divide into steps and the table
  // stays empty.
  none.MomentCurvaturePairCount = 2;
  EXPECT_TRUE(ComputeBendingStiffnessAtCurvature(none).Curvature.empty());
}

TEST(MomentCurvatureChartsTest, ChartsOfTheNewProjectSection) {
  auto store = NewPileProject();
  const PileSection& s = store->Sections(1);
  const double ei = s.MomentCurvatureMoment(2) / 0.1;
  const UnitTable en = PileUnits(kUnitsEnglish);
  // The 3 goes into the title; the data come from the section passed in, which is section 1 of the
  // store.
  MomentCurvatureChart c1 =
      BuildMomentCurvatureChart(MomentCurvatureChartKind::kMomentCurvature, s, 3, en);
  EXPECT_EQ(c1.Title, "Bending Moment vs Curvature for Pile Section No 3");
  EXPECT_EQ(c1.XLabel, "Curvature (1/ft)");
  EXPECT_EQ(c1.YLabel, "Bending Moment (kip.ft)");
  EXPECT_EQ(c1.LineColour, 255 * 65536);
  EXPECT_TRUE(c1.Markers);
  ASSERT_EQ(c1.X.size(), 2u);
  // A curvature of 0.1 1/m is 0.1 x 0.3048 = 0.03048 1/ft. The axis ends 5 % beyond it.
  EXPECT_NEAR(c1.X[1], 0.03048, 1e-15);
  EXPECT_NEAR(c1.XMax, 1.05 * 0.03048, 1e-15);
  const UnitTable si = PileUnits(kUnitsSI);
  MomentCurvatureChart c2 =
      BuildMomentCurvatureChart(MomentCurvatureChartKind::kStiffnessCurvature, s, 1, si);
  ASSERT_EQ(c2.X.size(), 200u);
  // This chart plots the computed table, so it has 200 points and starts at 0.1 / 200 = 0.0005.
  EXPECT_NEAR(c2.X.front(), 0.0005, 1e-15);
  // The section's curve is one straight line through the origin, so the stiffness is the same at
  // all points. The Y axis leaves 20 % above it.
  for (double y : c2.Y) EXPECT_NEAR(y, ei, 1e-6 * ei);
  EXPECT_NEAR(c2.YMax, 1.2 * ei, 1e-6 * ei);
  EXPECT_EQ(c2.YLabel, "Bending Stiffness (kN.m\xB2)");
  EXPECT_EQ(c2.LineColour, 255 + 255 * 65536);
  EXPECT_FALSE(c2.Markers);
  MomentCurvatureChart c3 =
      BuildMomentCurvatureChart(MomentCurvatureChartKind::kStiffnessMoment, s, 1, si);
  // The X axis is now the moment, curvature times ei, so it runs from 0.0005 x ei to 0.1 x ei.
  EXPECT_NEAR(c3.X.front(), 0.0005 * ei, 1e-6 * ei);
  EXPECT_NEAR(c3.X.back(), 0.1 * ei, 1e-6 * ei);
  EXPECT_EQ(c3.LineColour, 128 + 255 * 65536);
  EXPECT_EQ(c3.XLabel, "Bending Moment (kN.m)");
  // A set without a positive curvature gives nothing to draw.
  PileSection flat;
  flat.MomentCurvaturePairCount = 2;
  EXPECT_FALSE(
      BuildMomentCurvatureChart(MomentCurvatureChartKind::kMomentCurvature, flat, 1, si).Drawable);
  EXPECT_FALSE(
      BuildMomentCurvatureChart(MomentCurvatureChartKind::kStiffnessMoment, flat, 1, si).Drawable);
}

}  // namespace
}  // namespace quelmar::testing
