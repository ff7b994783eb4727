/*
 * Checks the text tables, the tabulated numeric results and the dialog read-out made from stored
 * SI results. Project fills a default ModelStore with simple values per load case and node, Units
 * supplies the conversion factors, and each table function is then compared with hand-worked
 * cells. Load cases in the store count from 1 and nodes from 0, while the tables label nodes from
 * 1. One test floods the tables with tiny and negative zeros to check that no zero is printed with
 * a minus sign.
 */
#include "results/windows/core/result_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/model_defaults.h"
#include "reports/core/negative_zero_scan.h"

namespace quelmar {
namespace {

// Default project with `cases` load cases; deflection 0.0012345 c m at every
// node, moment 10 c kN.m, bending stiffness 1000 (element + 1).
std::unique_ptr<ModelStore> Project(int unitSystem, int cases) {
  // The defaults go in first, so that the unit system, case count and results set below are laid
  // over them.
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->Options.UnitSystem = unitSystem;
  store->LoadCases.Count = cases;
  // A pile of N elements has N + 1 nodes, the last being the tip.
  const int n = store->Options.PileElementCount + 1;
  // Load case 1 is filled even when the project has none, so results are present in the store
  // although no case is counted.
  for (int c = 1; c <= std::max(cases, 1); ++c)
    for (int i = 0; i < n; ++i) {
      store->Results.Deflection(c)(i) = 0.0012345 * c;
      store->Results.Rotation(c)(i) = 0.0012345;
      store->Results.BendingMoment(c)(i) = 10.0 * c;
      // A different stiffness at every node lets a test tell a repeated element value from the
      // node's own.
      store->Results.BendingStiffness(c)(i) = 1000.0 * (i + 1);
    }
  return store;
}

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(ResultTables, MultipleLoadCaseTableHasAUnitRowAndEveryLoadCase) {
  auto store = Project(kUnitsSI, 3);
  const int n = store->Options.PileElementCount + 1;
  const TextTable t = MultipleLoadCaseTable(*store, Units(kUnitsSI), 1);
  EXPECT_EQ(t.Caption, "Tabulated results for multiple load cases");
  ASSERT_EQ(t.Titles,
            (std::vector<std::string>{"Depth", "Load Case 1", "Load Case 2", "Load Case 3"}));
  // The unit row takes Cells[0], so node k is in Cells[k] and the table has one row more than the
  // pile has nodes.
  ASSERT_EQ(static_cast<int>(t.Cells.size()), n + 1);
  EXPECT_EQ(t.Cells[0], (std::vector<std::string>{"(m)", "Ux (m)", "Ux (m)", "Ux (m)"}));
  EXPECT_EQ(t.RowLabels[0], "");
  EXPECT_EQ(t.RowLabels[1], "1");
  EXPECT_EQ(t.RowLabels[n], std::to_string(n));
  // Deflection in metres, exponent form: not the plots' millimetres.
  EXPECT_EQ(t.Cells[1][2], "2.4690E-03");
  EXPECT_EQ(t.Cells[1][0], "0.000");

  // The store is still set to SI here; the values follow the unit table passed in. 10 / 1.35582 =
  // 7.376.
  const TextTable moments = MultipleLoadCaseTable(*store, Units(kUnitsEnglish), 3);
  EXPECT_EQ(moments.Cells[1][1], "7.376");  // 10 kN.m in kip.ft, three decimals
  // The fixture stores 1000 n at the tip and 1000 (n - 1) at the node above it. Equal cells
  // therefore show that the tip's own stored value is not the one printed.
  const TextTable stiffness = MultipleLoadCaseTable(*store, Units(kUnitsSI), 8);
  // The pile tip repeats the last element's stiffness.
  EXPECT_EQ(stiffness.Cells[n][1], stiffness.Cells[n - 1][1]);
}

TEST(ResultTables, WithoutLoadCasesTheDepthsAreStillTheNodeDepths) {
  auto store = Project(kUnitsSI, 0);
  const TextTable t = MultipleLoadCaseTable(*store, Units(kUnitsSI), 3);
  ASSERT_EQ(t.Titles.size(), 1u);
  const int n = store->Options.PileElementCount + 1;
  // The last row is node n, held at zero-based index n - 1 in NodeDepths.
  EXPECT_EQ(t.Cells[n][0], [&] {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", store->NodeDepths(n - 1));
    return std::string(b);
  }());
  // Without this, a project whose depths were all zero would pass the comparison above.
  EXPECT_NE(t.Cells[n][0], "0.000");
}

TEST(ResultTables, LoadSettlementTableInDisplayUnits) {
  auto store = Project(kUnitsEnglish, 1);
  // A default project has no settlement points, and the table then has no rows at all.
  EXPECT_TRUE(LoadSettlementTable(*store, Units(kUnitsEnglish)).Cells.empty());
  store->SettlementCurve.PointCount = 2;
  // 444.82216152605 kN is 100 kip and 0.03048 m is 0.1 ft. The first point keeps its default
  // values.
  store->SettlementCurve.Load(2) = 444.82216152605;
  store->SettlementCurve.Settlement(2) = 0.03048;
  const TextTable t = LoadSettlementTable(*store, Units(kUnitsEnglish));
  EXPECT_EQ(t.Caption, "Pile load settlement result table");
  EXPECT_EQ(t.Titles, (std::vector<std::string>{"Settlement (ft)", "Load (kip)"}));
  ASSERT_EQ(t.Cells.size(), 2u);
  EXPECT_EQ(t.Cells[1], (std::vector<std::string>{"1.0000E-01", "1.0000E+02"}));
  EXPECT_EQ(t.RowLabels[1], "2");
}

TEST(ResultTables, MomentCurvatureTableAlwaysHasSixtyOneRows) {
  std::vector<double> k(60, 0.0), m(60, 0.0);
  k[0] = 0.001;
  m[0] = 125.5;
  const TextTable t = MomentCurvatureTable(k, m, kUnitsEnglish);
  // Row 0 is the origin, added ahead of the 60 given points, so the point at index 0 appears in
  // row 1.
  ASSERT_EQ(t.Cells.size(), 61u);
  EXPECT_EQ(t.Cells[0], (std::vector<std::string>{"0.00000", "0.00000"}));
  // The numbers are printed as given; the unit system shows in the headings, so callers pass
  // values already in display units.
  EXPECT_EQ(t.Cells[1], (std::vector<std::string>{"0.00100", "125.50000"}));
  EXPECT_EQ(t.Titles, (std::vector<std::string>{"K (1/ft)", "BM (kip.ft)"}));
  // Empty input still gives the full 61 rows.
  EXPECT_EQ(MomentCurvatureTable({}, {}, kUnitsSI).Cells.size(), 61u);
}

TEST(ResultTables, TabulatedResultsHaveFourteenColumns) {
  struct Case {
    int system;
    const char* depth;
    const char* ei;
    const char* stress;
  };
  for (const Case& c : {Case{kUnitsSI, "Depth (m)", "EI (kN.m²)", "SigmaW (kPa)"},
                        Case{kUnitsEnglish, "Depth (ft)", "EI (kip.ft²)", "SigmaW (lbf/ft²)"}}) {
    auto store = Project(c.system, 3);
    const TabulatedResults t = TabulatedResultsOf(*store, Units(c.system), 2);
    EXPECT_EQ(t.Corner, "Load Case 2");
    EXPECT_EQ(t.Headings[0], "Node");
    EXPECT_EQ(t.Headings[1], c.depth);
    EXPECT_EQ(t.Headings[10], c.ei);
    EXPECT_EQ(t.Headings[13], c.stress);
    EXPECT_EQ(std::string(t.Formats[3]), "(ES13.4)");
    EXPECT_EQ(std::string(t.Formats[5]), "(F13.4)");
    const int n = store->Options.PileElementCount + 1;
    ASSERT_EQ(static_cast<int>(t.Rows.size()), n);
    // The first column is the node number, counted from 1.
    EXPECT_EQ(t.Rows[0][0], 1);
    EXPECT_EQ(t.Rows[n - 1][0], n);
    const double length = Units(c.system).LengthToDisplay;
    // Column 3 is the deflection of load case 2, converted to display length but not rounded; the
    // formats are kept beside the numbers.
    EXPECT_DOUBLE_EQ(t.Rows[0][3], 0.0012345 * 2 * length);
    EXPECT_DOUBLE_EQ(t.Rows[n - 1][10], t.Rows[n - 2][10]);  // the tip repeats the last element
  }
}

// Results that round to zero, negative zeros among them, are written
// unsigned in every cell of every table of the result table dialog.
TEST(ResultTables, CellsThatRoundToZeroCarryNoSign) {
  for (int system : {kUnitsSI, kUnitsEnglish}) {
    auto store = Project(system, 2);
    const int n = store->Options.PileElementCount + 1;
    ResultStore& r = store->Results;
    for (int c = 1; c <= 2; ++c)
      for (int i = 0; i < n; ++i) {
        // Neighbouring nodes alternate between a true negative zero and a tiny negative value.
        // Fixed decimals would give both a minus sign, for example -0.000.
        const double v = (i + c) % 2 == 0 ? -0.0 : -1.0e-9;
        for (CaseNodeTable* t :
             {&r.Deflection, &r.Rotation, &r.BendingMoment, &r.ShearForce, &r.SoilReaction,
              &r.UltimateResistance, &r.SpringStiffness, &r.BendingStiffness})
          (*t)(c)(i) = v;
        // The stresses and pore pressure are held per node, not per load case, so the second pass
        // overwrites the first.
        r.TotalVerticalStress(i) = r.EffectiveVerticalStress(i) = r.PorePressure(i) = v;
      }
    store->SettlementCurve.PointCount = 2;
    store->SettlementCurve.Settlement(2) = -0.0;
    store->SettlementCurve.Load(2) = -0.0;
    std::vector<TextTable> tables;
    for (int quantity = 1; quantity <= 11; ++quantity)
      tables.push_back(MultipleLoadCaseTable(*store, Units(system), quantity));
    tables.push_back(LoadSettlementTable(*store, Units(system)));
    tables.push_back(MomentCurvatureTable(std::vector<double>{-0.0, -1.0e-9},
                                          std::vector<double>{-1.0e-9, -0.0}, system));
    int zeros = 0;
    for (const TextTable& t : tables)
      for (const auto& row : t.Cells)
        for (const std::string& cell : row) {
          EXPECT_EQ(test::NegativeZero(cell), "") << t.Caption << ": " << cell;
          // Counts the zeros in each format the tables use: three decimals, exponent form and five
          // decimals.
          zeros += cell == "0.000" || cell == "0.0000E+00" || cell == "0.00000";
        }
    // Empty or missing cells would also pass the sign check, so a good number of real zeros is
    // required.
    EXPECT_GT(zeros, 11 * n);  // the zeros are there, unsigned
  }
  // The result is the first argument and the depth the second, though the text puts depth first.
  EXPECT_EQ(OutputDialogReadoutText(-1.0e-9, 2.5), "Depth: 2.500\r\nResult: 0.000");
}

}  // namespace
// The output dialog's read-out: depth over result, three decimals; a point
// counts as inside from either end of each range, the ends included.
TEST(ResultTables, OutputDialogReadoutTextAndRange) {
  EXPECT_EQ(OutputDialogReadoutText(-12.3456, 2.5), "Depth: 2.500\r\nResult: -12.346");
  EXPECT_EQ(OutputDialogReadoutText(0.0, 31.25), "Depth: 31.250\r\nResult: 0.000");
  // The first pair bounds the depth and the second the result, each here with its larger end
  // first. The calls below pass the result before the depth.
  const std::array<float, 4> range = {30.0f, 0.0f, 150.0f, -50.0f};
  EXPECT_TRUE(InsideReadoutRange(range, 0.0, 12.0));
  EXPECT_TRUE(InsideReadoutRange(range, -50.0, 30.0));
  EXPECT_TRUE(InsideReadoutRange(range, 150.0, 0.0));
  EXPECT_FALSE(InsideReadoutRange(range, 150.5, 10.0));
  EXPECT_FALSE(InsideReadoutRange(range, -51.0, 10.0));
  EXPECT_FALSE(InsideReadoutRange(range, 10.0, 30.5));
  EXPECT_FALSE(InsideReadoutRange(range, 10.0, -0.1));
}

}  // namespace quelmar
