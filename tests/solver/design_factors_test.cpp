#include "solver/design_factors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace quelmar {
namespace {

struct Factors {
  double gamma = 1.0, c = 1.0, phi = 1.0, su = 1.0, ucs = 1.0;
};

void SetFactors(DesignApproachTable& table, int loadCase, const Factors& f) {
  table.DesignApproachEnabled = 1;
  DesignApproach& a = table(loadCase);
  a.MaterialFactors(1) = f.gamma;
  a.MaterialFactors(2) = f.c;
  a.MaterialFactors(3) = f.phi;
  a.MaterialFactors(4) = f.su;
  a.MaterialFactors(5) = f.ucs;
}

// Layers: 1 "API Clay RP2A" (2): gamma 16, Su 30; 2 "API Sand" (8): gamma 19,
// phi 35; 3 a rock (14): gamma 22, UCS 5000; 4 "C-phi Soil" (20): gamma 18,
// c' 10, phi' 30, value 4 = 0.005; 5 a user curve (22); 6 elastic subgrade
// (21). Rates (values 7, 8) are set to show they are never factored.
Table1<PyMaterialParameters, kMaxLayers> Layers() {
  Table1<PyMaterialParameters, kMaxLayers> t;
  t(1) = {16.0, 30.0, 0.01, 0.0, 0.0, 2.0, 1.5, 0.0};
  t(2) = {19.0, 35.0, 0.0, 0.0, 16000.0, 8.0, 0.0, 0.0};
  t(3) = {22.0, 5000.0, 0.0, 0.0, 0.0, 14.0, 100.0, 0.0};
  t(4) = {18.0, 10.0, 30.0, 0.005, 0.0, 20.0, 2.0, 0.0};
  t(5) = {17.0, 33.0, 44.0, 0.0, 0.0, 22.0, 0.0, 0.0};
  t(6) = {17.0, 33.0, 44.0, 0.0, 0.0, 21.0, 5.0, 0.0};
  return t;
}

TEST(DesignFactorsTest, UnitFactorsCopyEveryRecordBitForBit) {
  auto table = std::make_unique<DesignApproachTable>();
  SetFactors(*table, 1, {});
  CaseLayerParameters out;
  const auto layers = Layers();
  ASSERT_TRUE(ApplyDesignApproachFactors(6, 1, layers, *table, out));
  for (int l = 1; l <= 6; ++l)
    for (int v = 0; v < 8; ++v) EXPECT_EQ(out(1, l)[v], layers(l)[v]) << l << " " << v;
}

TEST(DesignFactorsTest, StrengthsAndFrictionAnglesAreDividedByTheirFactors) {
  // Case 1: gamma 1.1, c' 1.25, phi' 1.25, Su 1.4, UCS 1.5.
  //   clay:  value 1 = 16 / 1.1, value 2 = 30 / 1.4;
  //   sand:  phi'd = 35 / 1.25 = 28 deg (the angle itself, not its tangent,
  //          which would give 29.256 deg);
  //   rock:  value 2 = 5000 / 1.5;
  //   c-phi: c' = 10 / 1.25, phi'd = 30 / 1.25 = 24 deg,
  //          value 4 unchanged;
  //   user curve and elastic subgrade unchanged; rates never factored.
  // Case 2: Su factor 1 only changed to 2: a different copy of the clay.
  auto table = std::make_unique<DesignApproachTable>();
  SetFactors(*table, 1, {1.1, 1.25, 1.25, 1.4, 1.5});
  SetFactors(*table, 2, {1.0, 1.0, 1.0, 2.0, 1.0});
  CaseLayerParameters out;
  const auto layers = Layers();
  ASSERT_TRUE(ApplyDesignApproachFactors(6, 2, layers, *table, out));
  EXPECT_NEAR(out(1, 1)[0], 16.0 / 1.1, 1e-12);
  EXPECT_NEAR(out(1, 1)[1], 30.0 / 1.4, 1e-12);
  EXPECT_EQ(out(1, 1)[2], 0.01);
  EXPECT_EQ(out(1, 1)[6], 1.5);
  EXPECT_NEAR(out(1, 2)[0], 19.0 / 1.1, 1e-12);
  EXPECT_NEAR(out(1, 2)[1], 28.0, 1e-12);
  EXPECT_EQ(out(1, 2)[4], 16000.0);
  EXPECT_NEAR(out(1, 3)[1], 5000.0 / 1.5, 1e-9);
  EXPECT_EQ(out(1, 3)[6], 100.0);
  EXPECT_NEAR(out(1, 4)[1], 10.0 / 1.25, 1e-12);
  EXPECT_NEAR(out(1, 4)[2], 24.0, 1e-12);
  EXPECT_EQ(out(1, 4)[3], 0.005);
  for (int l : {5, 6})
    for (int v = 0; v < 8; ++v) EXPECT_EQ(out(1, l)[v], layers(l)[v]);
  EXPECT_NEAR(out(2, 1)[1], 15.0, 1e-12);
  EXPECT_EQ(out(2, 2)[1], 35.0);
}

// Every family from its first code to its last, and the codes on either side
// of a family, which are copied unchanged: clays 2..7 and 23 (Su), sands
// 8..11 (phi'), rocks 14..19 (UCS), c-phi 20; the null layer 1, the
// calcareous soils 12 and 13, 21, 22 and 24 upward take no factor.
TEST(DesignFactorsTest, EveryFamilyIsFactoredToItsLastCodeAndNoFurther) {
  enum Family { kNone, kClay, kSand, kRock, kCPhi };
  const struct {
    int code;
    Family family;
  } codes[] = {{1, kNone},  {2, kClay},  {7, kClay},  {8, kSand},  {11, kSand},
               {12, kNone}, {13, kNone}, {14, kRock}, {19, kRock}, {20, kCPhi},
               {21, kNone}, {22, kNone}, {23, kClay}, {24, kNone}, {33, kNone}};
  // Distinct factors, so a value divided by the wrong one shows.
  auto table = std::make_unique<DesignApproachTable>();
  SetFactors(*table, 1, {1.1, 1.25, 1.3, 1.4, 1.5});
  // The angle itself is divided: phi' of 30 and 25 degrees over 1.3.
  const double phi30 = 30.0 / 1.3, phi25 = 25.0 / 1.3;
  for (const auto& c : codes) {
    SCOPED_TRACE("model " + std::to_string(c.code));
    Table1<PyMaterialParameters, kMaxLayers> layers;
    layers(1) = {20.0, 30.0, 25.0, 0.5, 0.0, static_cast<double>(c.code), 2.0, 3.0};
    CaseLayerParameters out;
    ASSERT_TRUE(ApplyDesignApproachFactors(1, 1, layers, *table, out));
    PyMaterialParameters want = layers(1);
    if (c.family != kNone) want[0] = 20.0 / 1.1;
    if (c.family == kClay) want[1] = 30.0 / 1.4;
    if (c.family == kSand) want[1] = phi30;
    if (c.family == kRock) want[1] = 30.0 / 1.5;
    if (c.family == kCPhi) {
      want[1] = 30.0 / 1.25;
      want[2] = phi25;
    }
    for (int v = 0; v < 8; ++v) EXPECT_NEAR(out(1, 1)[v], want[v], 1e-10) << "value " << v + 1;
  }
}

TEST(DesignFactorsTest, FactorsThatAreNotPositiveAreRefusedBeforeARun) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Factors factors;
    int factor;
    const char* name;
  };
  const Case cases[] = {
      {{0.0, 1, 1, 1, 1}, 1, "unit weight"}, {{1, -1.2, 1, 1, 1}, 2, "c'"},
      {{1, 1, 0.0, 1, 1}, 3, "phi'"},        {{1, 1, 1, nan, 1}, 4, "Su"},
      {{1, 1, 1, 1, -0.0}, 5, "UCS"},
  };
  for (const Case& c : cases) {
    auto table = std::make_unique<DesignApproachTable>();
    SetFactors(*table, 1, {});
    SetFactors(*table, 2, c.factors);
    const MaterialFactorCheck check = CheckMaterialFactors(*table, 2);
    EXPECT_FALSE(check.Valid) << c.name;
    EXPECT_EQ(check.LoadCase, 2) << c.name;
    EXPECT_EQ(check.Factor, c.factor) << c.name;
    EXPECT_NE(DescribeMaterialFactorCheck(check).find(c.name), std::string::npos)
        << DescribeMaterialFactorCheck(check);
    CaseLayerParameters out;
    EXPECT_FALSE(ApplyDesignApproachFactors(6, 2, Layers(), *table, out)) << c.name;
    for (const auto& record : out.Records)
      for (double v : record) EXPECT_EQ(v, 0.0) << c.name;
    // Only the cases of the run count: case 2 is not checked in a one-case run.
    EXPECT_TRUE(CheckMaterialFactors(*table, 1).Valid);
  }
}

}  // namespace
}  // namespace quelmar
