// The range the maximum-deflection field is given: 0.00001 m to 10000 m,
// shown in the display unit of length. In feet that is 3.28084E-05 ft to
// 32808.4 ft (10000 / 0.3048); a factor taken the wrong way round would give
// 3.048E-06 ft to 3048 ft and refuse every deflection above 929 m.
#include <gtest/gtest.h>

#include "input/input_test_model.h"
#include "input/options/core/analysis_setting_form.h"

namespace quelmar {
namespace {

TEST(MaxDeflectionRange, FollowsTheDisplayUnitOfLength) {
  struct Case {
    int system;
    const char* label;
    double low, high;  // display units, worked by hand
    double tolerance;
  };
  const Case cases[] = {
      {kUnitsSI, "Maximum deflection (m)", 0.00001, 10000.0, 1e-12},
      // 0.00001 / 0.3048 = 3.2808399e-05, 10000 / 0.3048 = 32808.39895.
      {kUnitsEnglish, "Maximum deflection (ft)", 3.2808399e-05, 32808.39895, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto store = testing::NewInputModel();
    store->Options.UnitSystem = c.system;
    const AnalysisSettingForm f = FillAnalysisSettingForm(*store, testing::InputUnits(c.system));
    EXPECT_EQ(f.DeflectionLabel, c.label);
    EXPECT_NEAR(f.DeflectionLow, c.low, c.low * c.tolerance);
    EXPECT_NEAR(f.DeflectionHigh, c.high, c.high * c.tolerance);
  }
}

}  // namespace
}  // namespace quelmar
