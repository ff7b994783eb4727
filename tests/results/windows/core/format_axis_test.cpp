/*
 * Checks how a minimum and maximum entered for a plot axis become seven stored levels and how they
 * are shown again. ApplyFormatAxisFields writes the levels of one quantity into entry 0 of the
 * store, and FillFormatAxisFields reads the two ends back in display units. A range that
 * CheckFormatAxisFields refuses must leave the store as it was. ResetPlotStyleLevels instead
 * derives levels from the results and writes them to the entry of one load case.
 */
#include "results/windows/core/format_axis.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "kit/base/number_text.h"
#include "model/model_defaults.h"

namespace quelmar {
namespace {

std::unique_ptr<ModelStore> Project(int unitSystem) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->Options.UnitSystem = unitSystem;
  return store;
}

TEST(FormatAxis, LevelsFromTheEnteredRange) {
  struct Case {
    const char* name;
    int system;
    int quantity;
    double minimum, maximum;
    // The seven levels in the store's own units, before any scaling for display.
    std::array<double, 7> stored;
    const char* shownMin;
    const char* shownMax;
  };
  for (const Case& c : {
           // Six equal steps span the range. For 0 to 10 the plain step of 1.67 becomes 2, so the
           // top level is 12 and not the 10 entered. From -20 to 40 the step is exactly 10, stored
           // as 0.01 because millimetres are divided by 1000.
           Case{"moment 0-10", kUnitsSI, 3, 0, 10, {0, 2, 4, 6, 8, 10, 12}, "0.000", "12.000"},
           Case{"SI deflection in mm",
                kUnitsSI,
                1,
                -20,
                40,
                {-0.02, -0.01, 0, 0.01, 0.02, 0.03, 0.04},
                "-20.000",
                "40.000"},
           Case{"English deflection unscaled",
                kUnitsEnglish,
                1,
                -2,
                4,
                {-2, -1, 0, 1, 2, 3, 4},
                "-2.000",
                "4.000"},
           Case{"rotation x1000 both systems",
                kUnitsEnglish,
                2,
                0,
                6,
                {0, 0.001, 0.002, 0.003, 0.004, 0.005, 0.006},
                "0.000",
                "6.000"},
       }) {
    auto store = Project(c.system);
    ASSERT_TRUE(ApplyFormatAxisFields({c.minimum, c.maximum}, c.quantity, *store)) << c.name;
    for (int k = 0; k < 7; ++k)
      EXPECT_NEAR(store->AxisLevels(0)(c.quantity, k + 1), c.stored[k], 1e-9) << c.name << k;
    const FormatAxisFields shown = FillFormatAxisFields(*store, c.quantity);
    // F15.3 right-aligns the number in 15 characters. Cutting at 15 less the expected length drops
    // the leading blanks: "0.000" is read from position 10.
    EXPECT_EQ(IDoubleToString(shown.Minimum, "(F15.3)").substr(15 - std::string(c.shownMin).size()),
              c.shownMin)
        << c.name;
    EXPECT_EQ(IDoubleToString(shown.Maximum, "(F15.3)").substr(15 - std::string(c.shownMax).size()),
              c.shownMax)
        << c.name;
  }
}

TEST(FormatAxis, MaximumNotAboveMinimumIsRefusedAndLevelsStay) {
  for (const FormatAxisFields f : {FormatAxisFields{5, 5}, FormatAxisFields{10, -3}}) {
    auto store = Project(kUnitsSI);
    // Marker values at both ends of the levels, which show whether a refused range wrote anything.
    store->AxisLevels(0)(3, 1) = -7.0;
    store->AxisLevels(0)(3, 7) = 70.0;
    const FormatAxisCheck check = CheckFormatAxisFields(f);
    EXPECT_FALSE(check.Ok);
    EXPECT_EQ(check.Focus, 1708);
    EXPECT_FALSE(check.Message.empty());
    EXPECT_FALSE(ApplyFormatAxisFields(f, 3, *store));
    EXPECT_EQ(store->AxisLevels(0)(3, 1), -7.0);
    EXPECT_EQ(store->AxisLevels(0)(3, 7), 70.0);
  }
  // A negative maximum above the minimum is a range like any other.
  auto store = Project(kUnitsSI);
  // The range is 30 wide and gives six steps of 5, so both ends are stored exactly as entered.
  EXPECT_TRUE(ApplyFormatAxisFields({-60, -30}, 4, *store));
  EXPECT_EQ(store->AxisLevels(0)(4, 1), -60.0);
  EXPECT_EQ(store->AxisLevels(0)(4, 7), -30.0);
}

TEST(FormatAxis, PlotStyleResetWritesOnlyTheChosenLoadCase) {
  auto store = Project(kUnitsSI);
  store->LoadCases.Count = 2;
  const int n = store->Options.PileElementCount + 1;
  // Only load case 2 gets moments, rising from 0 at node 0 to 10 x (n - 1) at the last node.
  for (int i = 0; i < n; ++i) store->Results.BendingMoment(2)(i) = 10.0 * i;
  const UnitTable units = [] {
    UnitTable u;
    SetUnitTable(kUnitsSI, u);
    return u;
  }();
  std::array<double, 4> before{};
  for (int lc = 0; lc <= 3; ++lc) before[lc] = store->AxisLevels(lc)(3, 7);
  // With two load cases, 0 is the default entry and 3 is past the last, so both are refused. All
  // four entries are then compared, to catch a write to a neighbour.
  for (int none : {0, 3}) {
    EXPECT_FALSE(ResetPlotStyleLevels(*store, units, 3, none)) << none;
    for (int lc = 0; lc <= 3; ++lc) EXPECT_EQ(store->AxisLevels(lc)(3, 7), before[lc]) << lc;
  }
  ASSERT_TRUE(ResetPlotStyleLevels(*store, units, 3, 2));
  EXPECT_EQ(store->AxisLevels(2)(3, 1), 0.0);
  // The top level may be rounded up, so it is only required to reach the largest moment and to
  // stay under a loose ceiling.
  EXPECT_GE(store->AxisLevels(2)(3, 7), 10.0 * (n - 1));
  EXPECT_LT(store->AxisLevels(2)(3, 7), 1e6);
  EXPECT_EQ(store->AxisLevels(0)(3, 7), before[0]);  // the default entry stays
}

TEST(FormatAxis, SymbolsOfTheExtremesCaptions) {
  EXPECT_EQ(QuantitySymbol(1), "Ux");
  EXPECT_EQ(QuantitySymbol(10), "SigmaV'");
  EXPECT_EQ(QuantitySymbol(11), "SigmaW");
  // A number past the last quantity gives an empty text.
  EXPECT_EQ(QuantitySymbol(12), "");
}

}  // namespace
}  // namespace quelmar
