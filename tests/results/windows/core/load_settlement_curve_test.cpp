/*
 * Checks how a load-settlement chart is built from plain SI arrays, and how the curve held in a
 * ModelStore is put into display units. The chart tests pass loads, settlements, a point count,
 * two capacities and a unit table, then read back scaled points, titles and capacity texts. The
 * store test fills the curve by one-based index and reads the result from zero-based vectors.
 */
#include "results/windows/core/load_settlement_curve.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(LoadSettlementCurve, ThousandsFromExactlyTenThousand) {
  struct Case {
    double largest;
    bool thousands;
    const char* title;
  };
  // At 10000 the loads are divided by 1000, so the last X is 10; at 9999.99 they stay as given.
  for (const Case& c : {Case{10000.0, true, "Axial Load at Pile Head (x 10^3 kN)"},
                        Case{9999.99, false, "Axial Load at Pile Head (kN)"}}) {
    const std::vector<double> loads = {0.0, c.largest / 2, c.largest};
    const std::vector<double> settlements = {0.0, -0.01, -0.05};
    const LoadSettlementCurveChart chart =
        LoadSettlementCurveChartOf(loads, settlements, 3, 0.0, 0.0, Units(1));
    EXPECT_EQ(chart.Thousands, c.thousands) << c.largest;
    EXPECT_EQ(chart.LoadTitle, c.title);
    EXPECT_FLOAT_EQ(chart.X[2], static_cast<float>(c.thousands ? 10.0 : 9999.99));
    EXPECT_FLOAT_EQ(chart.Y[2], 0.05f);  // settlements by their magnitude
    EXPECT_FLOAT_EQ(chart.YLow, 1.2f * 0.05f);
  }
}

TEST(LoadSettlementCurve, CapacityLinesAreGoldenTexts) {
  // The capacity texts need no curve points. The third line is the sum of the two inputs, 1000 +
  // 234.5 = 1234.5.
  const LoadSettlementCurveChart si =
      LoadSettlementCurveChartOf({}, {}, 0, 1000.0, 234.5, Units(1));
  EXPECT_EQ(si.Capacity[0], "Ultimate Shaft Resistance (kN)             =         1000.00");
  EXPECT_EQ(si.Capacity[1], "Ultimate End Bearing Resistance (kN)  =          234.50");
  EXPECT_EQ(si.Capacity[2], "Ultimate Axial Pile Capacity (kN)           =         1234.50");
  EXPECT_EQ(si.SettlementTitle, "Settlement (m)");
  // 444.82216152605 kN at 4.4482216152605 kN per kip is 100 kip.
  const LoadSettlementCurveChart english =
      LoadSettlementCurveChartOf({}, {}, 0, 444.82216152605, 0.0, Units(2));
  EXPECT_EQ(english.Capacity[0], "Ultimate Shaft Resistance (kip)             =          100.00");
  EXPECT_EQ(english.SettlementTitle, "Settlement (ft)");
  EXPECT_TRUE(english.X.empty());
}

TEST(LoadSettlementCurve, TheStoredCurveInDisplayUnits) {
  auto owner = std::make_unique<ModelStore>();
  ModelStore& store = *owner;
  store.SettlementCurve.PointCount = 2;
  // 4448.2216152605 kN is 1000 kip, and 0.3048 m is 1 ft.
  store.SettlementCurve.Load(2) = 4448.2216152605;
  store.SettlementCurve.Settlement(2) = 0.3048;
  const DisplayLoadSettlement d = DisplayLoadSettlementOf(store, Units(2));
  ASSERT_EQ(d.N(), 2);
  EXPECT_NEAR(d.Loads[1], 1000.0, 1e-9);
  EXPECT_NEAR(d.Settlements[1], 1.0, 1e-12);
}

}  // namespace
}  // namespace quelmar
