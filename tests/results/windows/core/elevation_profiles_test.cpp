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
  for (const Case& c :
       {Case{70, 1}, Case{175, 2.5}, Case{0.0035, 0.00005}, Case{1e9, 45000}, Case{52.5, 0.5}}) {
    EXPECT_DOUBLE_EQ(ElevationValueStep(c.width), c.step) << c.width;
  }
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
  for (const Case& c : {Case{10.0, 5.0, 1.0, 6, 10.0}, Case{10.5, 5.0, 1.0, 5, 10.0},
                        Case{-2.5, 5.0, 1.0, 5, -3.0}, Case{-2.0, 4.0, 1.0, 4, -3.0}}) {
    const std::vector<double> t = ElevationTicks(c.top, c.height, c.step);
    ASSERT_EQ(t.size(), c.count) << c.top;
    EXPECT_DOUBLE_EQ(t.front(), c.first) << c.top;
  }
}

TEST(ElevationProfiles, LoadCaseOneValuesTitlesAndRanges) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store, NewProjectServices{});
  store->Options.UnitSystem = kUnitsSI;
  const int n = store->Options.PileElementCount + 1;
  // Nothing computed: all zero spans -1 .. 1.
  ElevationProfile zero = ElevationProfileOf(*store, Units(kUnitsSI), 3);
  EXPECT_NEAR(1.5 * zero.M, 1.0, 1e-12);
  ASSERT_EQ(static_cast<int>(zero.Values.size()), n);

  for (int i = 0; i < n; ++i) {
    store->Results.Deflection(1)(i) = -0.002;
    store->Results.SoilReaction(1)(i) = 3.0;
    store->Results.UltimateResistance(1)(i) = 40.0;
    store->Results.BendingStiffness(1)(i) = 9.0e8;
  }
  const ElevationProfile d = ElevationProfileOf(*store, Units(kUnitsSI), 1);
  EXPECT_FLOAT_EQ(d.Values[0], -2.0f);  // millimetres
  EXPECT_EQ(d.Title, "Deflection (mm)");
  EXPECT_DOUBLE_EQ(d.M, 2.0);
  EXPECT_DOUBLE_EQ(d.X0, -3.0 + 0.75);
  const ElevationProfile sr = ElevationProfileOf(*store, Units(kUnitsSI), 5);
  EXPECT_DOUBLE_EQ(sr.M, 40.0);  // the limit curves widen the range
  EXPECT_FLOAT_EQ(sr.LimitLow[0], -40.0f);
  const ElevationProfile ei = ElevationProfileOf(*store, Units(kUnitsSI), 8);
  EXPECT_EQ(ei.Title, "Bending Stiffness (MN.m^2 x 10^3)");  // 900000000 itself
  EXPECT_FLOAT_EQ(ei.Values[0], 900.0f);
  store->Options.UnitSystem = kUnitsEnglish;
  const ElevationProfile english = ElevationProfileOf(*store, Units(kUnitsEnglish), 5);
  EXPECT_EQ(english.Title, "Soil Reaction (lbf/in)");
  EXPECT_EQ(english.ElevationTitle, "Elevation (ft)");
}

}  // namespace
}  // namespace quelmar
