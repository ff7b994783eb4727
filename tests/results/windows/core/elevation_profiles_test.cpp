/*
 * Checks the numbers behind result profiles drawn along a pile: the steps of the value and
 * elevation scales, the elevation ticks, and the values, titles and ranges of single quantities.
 * The step and tick tests pass plain numbers in. The profile test fills a default model and a
 * separate set of per-node results, then asks ElevationProfileOf for one quantity at a time. Both
 * sources hold different numbers for the same quantity, so reading from the wrong one shows up as
 * a wrong value.
 */
#include "results/windows/core/elevation_profiles.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/model_defaults.h"

namespace quelmar {
namespace {

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

TEST(ElevationProfiles, ValueStepIsTheNearestTableEntry) {
  struct Case {
    double width;
    double step;
  };
  // Three cases fit width / 70 exactly: 70 gives 1, 175 gives 2.5 and 0.0035 gives 0.00005. For
  // 52.5 the quotient 0.75 lies halfway between 0.5 and 1 and the smaller step wins. A huge width
  // stops at 45000.
  for (const Case& c :
       {Case{70, 1}, Case{175, 2.5}, Case{0.0035, 0.00005}, Case{1e9, 45000}, Case{52.5, 0.5}}) {
    EXPECT_DOUBLE_EQ(ElevationValueStep(c.width), c.step) << c.width;
  }
  // These steps divide the height into 120 to 160 parts: 4 / 0.025 = 160, 30 / 0.2 = 150, 60 / 0.5
  // = 120 and 600 / 5 = 120.
  EXPECT_DOUBLE_EQ(ElevationScaleStep(4.0), 0.025);
  EXPECT_DOUBLE_EQ(ElevationScaleStep(30.0), 0.2);
  EXPECT_DOUBLE_EQ(ElevationScaleStep(60.0), 0.5);
  EXPECT_DOUBLE_EQ(ElevationScaleStep(600.0), 5.0);
}

TEST(ElevationProfiles, TicksCountOneMoreOnAWholeNonNegativeTop) {
  struct Case {
    double top;
    double height;
    double step;
    std::size_t count;
    double first;
  };
  // Ticks go down from the top. From 10 over a height of 5 they are 10 to 5, six in all; from 10.5
  // they are 10 to 6, five. A negative top is not a tick itself, even when whole: -2 over a height
  // of 4 gives -3 to -6.
  for (const Case& c : {Case{10.0, 5.0, 1.0, 6, 10.0}, Case{10.5, 5.0, 1.0, 5, 10.0},
                        Case{-2.5, 5.0, 1.0, 5, -3.0}, Case{-2.0, 4.0, 1.0, 4, -3.0}}) {
    const std::vector<double> t = ElevationTicks(c.top, c.height, c.step);
    ASSERT_EQ(t.size(), c.count) << c.top;
    EXPECT_DOUBLE_EQ(t.front(), c.first) << c.top;
  }
}

// Deflection to soil reaction come from load case 1 of the result store;
// ultimate resistance, effective stress, bending stiffness and axial force
// from the "Run" dialog's per-node results, never from the result store.
TEST(ElevationProfiles, ValuesTitlesAndRanges) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->Options.UnitSystem = kUnitsSI;
  auto nodes = std::make_unique<RunDialogNodeResults>();
  // A pile of so many elements has one node more; node 0 is the head and node n - 1 the tip.
  const int n = store->Options.PileElementCount + 1;
  // Nothing computed: all zero spans -1 .. 1.
  ElevationProfile zero = ElevationProfileOf(*store, *nodes, Units(kUnitsSI), 3);
  EXPECT_NEAR(1.5 * zero.M, 1.0, 1e-12);
  ASSERT_EQ(static_cast<int>(zero.Values.size()), n);

  // The store gets resistance, stress and stiffness values that quantities 6 to 8 must not pick
  // up. The resistance of 40 is still used, for the limit curves of the soil reaction.
  for (int i = 0; i < n; ++i) {
    store->Results.Deflection(1)(i) = -0.002;
    store->Results.SoilReaction(1)(i) = 3.0;
    store->Results.UltimateResistance(1)(i) = 40.0;
    store->Results.BendingStiffness(1)(i) = 9.0e8;
    store->Results.EffectiveVerticalStress(i) = 55.0;
    store->Results.Deflection(2)(i) = 0.5;  // only load case 1 is shown
  }
  const ElevationProfile d = ElevationProfileOf(*store, *nodes, Units(kUnitsSI), 1);
  EXPECT_FLOAT_EQ(d.Values[0], -2.0f);  // millimetres
  EXPECT_EQ(d.Title, "Deflection (mm)");
  EXPECT_DOUBLE_EQ(d.M, 2.0);
  EXPECT_DOUBLE_EQ(d.X0, -3.0 + 0.75);
  const ElevationProfile sr = ElevationProfileOf(*store, *nodes, Units(kUnitsSI), 5);
  EXPECT_DOUBLE_EQ(sr.M, 40.0);  // the limit curves widen the range
  EXPECT_FLOAT_EQ(sr.LimitLow[0], -40.0f);

  // The run dialog's arrays are still zero: so are quantities 6 to 9.
  for (int q = 6; q <= 9; ++q) {
    const ElevationProfile p = ElevationProfileOf(*store, *nodes, Units(kUnitsSI), q);
    for (float v : p.Values) EXPECT_EQ(v, 0.0f) << q;
  }
  // With all stiffnesses zero the title carries no power of ten; the cases below get "x 10^3" once
  // large values are present.
  EXPECT_EQ(ElevationProfileOf(*store, *nodes, Units(kUnitsSI), 8).Title,
            "Bending Stiffness (MN.m^2)");

  struct Case {
    int quantity, units;
    float head;  // node 0, from the per-node arrays below
    const char* title;
  };
  for (int i = 0; i < n; ++i) {
    nodes->UltimateResistance(i) = 20.0;
    nodes->EffectiveStress(i) = 10.0;
    nodes->BendingStiffness(i) = 2.0e6;
    nodes->AxialForce(i) = -150.0;
  }
  nodes->BendingStiffness(kMaxElements) = -9.0e8;  // past the pile: still counted
  // Stiffness traced: 2.0e6 kN.m^2 is 2000 MN.m^2, shown as 2.0 under the factor 10^3. In English
  // units it is multiplied by 348.45456 to give kip.in^2, then by 0.001 for the same factor.
  const Case cases[] = {
      {6, kUnitsSI, 20.0f, "Ultimate Lateral Resistance (kN/m)"},
      // kN/m in lbf/in: 1000 / 4.4482216 lbf per 39.370079 in.
      {6, kUnitsEnglish, static_cast<float>(20.0 * 5.7101474),
       "Ultimate Lateral Resistance (lbf/in)"},
      {7, kUnitsSI, 10.0f, "Effective Vertical Stress (kPa)"},
      {7, kUnitsEnglish, static_cast<float>(10.0 * 20.885435),
       "Effective Vertical Stress (lbf/ft^2)"},
      {8, kUnitsSI, 2.0f, "Bending Stiffness (MN.m^2 x 10^3)"},  // |-9e8| decides
      {8, kUnitsEnglish, static_cast<float>(2.0e6 * 348.45456 * 0.001),
       "Bending Stiffness (kip.in^2 x 10^3)"},
      {9, kUnitsSI, -150.0f, "Axial Force (kN)"},
      {9, kUnitsEnglish, -150.0f, "Axial Force (kips)"},  // as held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.quantity << " units " << c.units);
    // The system is held in the store and also passed as a unit table, so both are switched
    // together for each case.
    store->Options.UnitSystem = c.units;
    const ElevationProfile p = ElevationProfileOf(*store, *nodes, Units(c.units), c.quantity);
    EXPECT_FLOAT_EQ(p.Values[0], c.head);
    EXPECT_FLOAT_EQ(p.Values[static_cast<std::size_t>(n - 1)], c.head);  // the tip too
    EXPECT_EQ(p.Title, c.title);
  }
  // Set again although the last case leaves it English, so this check does not hang on the order
  // of the table.
  store->Options.UnitSystem = kUnitsEnglish;
  const ElevationProfile english = ElevationProfileOf(*store, *nodes, Units(kUnitsEnglish), 5);
  EXPECT_EQ(english.Title, "Soil Reaction (lbf/in)");
  EXPECT_EQ(english.ElevationTitle, "Elevation (ft)");
}

}  // namespace
}  // namespace quelmar
