// Equivalent depths of a three-layer soft clay profile crossed by the water
// table, worked by hand from the cumulative resistance of each layer's own
// soil, under each soil-layering correction option.
#include <gtest/gtest.h>

#include "pycurves/equivalent_depth.h"

namespace quelmar {
namespace {

// D = 1 m, level ground, static, no surcharge; every layer a soft clay of
// γ = 18, ε50 = 0.01, J = 0.5, so Pu = 3c + γ'z + 0.5 c z (below 9c here).
// Water table 3 m below the top of layer 1, so w = 3, 1 and 0 below the
// tops of layers 1, 2 and 3 (M = 0, 2, 5); below w, γ'z = 18z - 10(z - w).
//   Layer 1, c = 20, 2 m, dry: Pu = 60 + 28z, C1 = 120 + 14*2^2 = 176.
//   Layer 2, c = 40, 3 m, w = 1: Pu = 120 + 38z to 1 m, 130 + 28z below,
//     F2(x) = 139 + 130(x - 1) + 14(x^2 - 1) for x >= 1.
//     F2(x2) = 176: 14x^2 + 130x - 181 = 0, x2 = 1.2295098.
//     C2 = F2(x2 + 3) = F2(4.2295098) = 795.27883.
//   Layer 3, c = 30, 4 m, w = 0: Pu = 90 + 23z, F3(x) = 90x + 11.5x^2.
//     F3(x3) = C2: x3 = (-90 + sqrt(8100 + 46 * 795.27883)) / 23 = 5.2775272.
// The integral's trapezoids miss the bend at z = w by at most
// 10 h^2 / 8 < 0.004 kN, a few 1e-5 m in depth.
constexpr double kX2 = 1.2295098;
constexpr double kX3 = 5.2775272;
constexpr double kDepthTolerance = 1e-4;

PySoilProfile Profile(int model2, int model3) {
  const double c[3] = {20.0, 40.0, 30.0};
  const double t[3] = {2.0, 3.0, 4.0};
  const int model[3] = {2, model2, model3};
  PySoilProfile p;
  p.LayerCount = 3;
  for (int k = 1; k <= 3; ++k) {
    p.Parameters(k) = {18.0, c[k - 1], 0.01, 0.5, 0.0, double(model[k - 1]), 0.0, 0.0};
    p.Thickness(k) = t[k - 1];
  }
  return p;
}

TEST(ThreeLayerEquivalentDepth, WorkedByHandUnderEachOption) {
  struct Expected {
    double depth;
    int flag;
  };
  struct Case {
    const char* what;
    int option;
    int model2, model3;  // layer 1 is soft clay (API, 2); 3 is Matlock's
    Expected layers[3];
  };
  const Case cases[] = {
      // Each layer's top from the resistance carried down to it.
      {"all layers", 1, 2, 2, {{0.0, 2}, {kX2, 1}, {kX3, 1}}},
      // Matlock's clay gives the same Pu as API's: layer 2 differs in
      // model and is solved as above; layer 3 repeats layer 2's model and
      // continues its column, x2 + 3.
      {"different types only", 2, 3, 3, {{0.0, 2}, {kX2, 1}, {kX2 + 3.0, 2}}},
      // No correction: the real depths M.
      {"none", 3, 3, 3, {{0.0, 0}, {2.0, 2}, {5.0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EquivalentDepthTable t;
    ComputeEquivalentLayerDepths(Profile(c.model2, c.model3), 1.0, 0.0, 0.0, 1, 3.0, c.option, t);
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(k);
      const Expected& e = c.layers[k - 1];
      EXPECT_NEAR(t(k).PositiveDepth, e.depth, kDepthTolerance);
      EXPECT_NEAR(t(k).NegativeDepth, e.depth, kDepthTolerance);
      EXPECT_EQ(t(k).CorrectionFlag, e.flag);
    }
  }
}

}  // namespace
}  // namespace quelmar
