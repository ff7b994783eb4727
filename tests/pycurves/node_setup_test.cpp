#include "pycurves/node_setup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

#include "model/unit_table.h"

namespace quelmar {
namespace {

struct LayerRow {
  int model;
  double gamma, thickness;
  double p1 = 0, p2 = 0, p3 = 0, p4 = 0, rate1 = 0, rate3 = 0;
  double surcharge = 0;
};

PySoilProfile Profile(std::initializer_list<LayerRow> rows) {
  PySoilProfile p;
  for (const LayerRow& s : rows) {
    const int k = ++p.LayerCount;
    p.Parameters(k) = {s.gamma, s.p1, s.p2, s.p3, s.p4, double(s.model), s.rate1, s.rate3};
    p.Thickness(k) = s.thickness;
    p.Surcharge(k) = s.surcharge;
  }
  return p;
}

UnitTable Units(int system) {
  UnitTable u;
  SetUnitTable(system, u);
  return u;
}

// Everything a set-up call takes beyond the profile, with plain defaults.
struct Call {
  double z = 0.0;
  EquivalentDepthTable equivalent;
  double D = 1.0;
  double batter = 0.0;
  double slope = 0.0;
  int N = 1;
  double waterTable = 100.0;
  LayerUserPyCurveTable user;
  int source = 1;
  double direction = 1.0;
  double qcMPa = 0.0;
  int unitSystem = kUnitsSI;

  NodePyCurveSet Run(const PySoilProfile& layers, NodeSetUpTexts* texts = nullptr) const {
    NodePyCurveSet set;
    SetUpNodePyCurve(z, equivalent, layers, D, batter, slope, N, waterTable, user, source,
                     direction, qcMPa, Units(unitSystem), set, texts);
    return set;
  }
};

// Two API clay layers over an elastic subgrade (Pu = 0.1 Kh D²), water deep.
// Layer 1: γ 18, 2 m, Su 20 + 5/m, ε50 0.01, J 0.5; layer 2: γ 19, 3 m, Su
// 30; layer 3: γ 20, 5 m, Kh 1000 + 100/m.
PySoilProfile ClayOverSubgrade() {
  return Profile({{2, 18.0, 2.0, 20.0, 0.01, 0.5, 0.0, 5.0, 0.0},
                  {2, 19.0, 3.0, 30.0, 0.01, 0.5, 0.0, 0.0, 0.0},
                  {21, 20.0, 5.0, 0.0, 0.0, 1000.0, 0.0, 0.0, 100.0}});
}

TEST(NodeSetUp, NodeOnABoundaryBelongsToTheLowerLayer) {
  // z = 5 is the top of layer 3: dz = 0, and with the correction applied the
  // calculation depth is layer 3's equivalent depth of the direction.
  Call c;
  c.z = 5.0;
  c.equivalent(3) = {4.2, 3.7, 1};
  NodePyCurveSet set = c.Run(ClayOverSubgrade());
  EXPECT_EQ(set.CalculationDepth, 4.2);
  EXPECT_EQ(set.Parameters[5], 21.0);
  EXPECT_DOUBLE_EQ(set.UltimateResistance, 100.0);  // 0.1 * 1000 * 1²
  EXPECT_EQ(set.Parameters[6], 1000.0);
  c.direction = -1.0;
  set = c.Run(ClayOverSubgrade());
  EXPECT_EQ(set.CalculationDepth, 3.7);
}

TEST(NodeSetUp, DepthDependentValuesAndCalculationDepth) {
  Call c;
  c.equivalent(3) = {4.2, 3.7, 1};
  // 2 m into layer 3: Kh = 1000 + 100*2 = 1200, Pu = 120, zc = 4.2 + 2.
  c.z = 7.0;
  NodePyCurveSet set = c.Run(ClayOverSubgrade());
  EXPECT_DOUBLE_EQ(set.CalculationDepth, 6.2);
  EXPECT_DOUBLE_EQ(set.Parameters[6], 1200.0);
  EXPECT_DOUBLE_EQ(set.UltimateResistance, 120.0);
  EXPECT_DOUBLE_EQ(set.SecondResistance, 120.0);
  // Below the last layer: still layer 3, dz = 7.
  c.z = 12.0;
  set = c.Run(ClayOverSubgrade());
  EXPECT_DOUBLE_EQ(set.Parameters[6], 1700.0);
  EXPECT_DOUBLE_EQ(set.CalculationDepth, 4.2 + 7.0);
  // Layer 1 uncorrected at z = 1: zc = 1, c = 20 + 5 = 25, γ' = 18,
  // Pu = (3 + 18*1/25 + 0.5*1/1) * 25 * 1 = 105.5 (below 9 c D = 225);
  // yref = 2.5 * 0.01 * 1.
  c.z = 1.0;
  set = c.Run(ClayOverSubgrade());
  EXPECT_EQ(set.CalculationDepth, 1.0);
  EXPECT_DOUBLE_EQ(set.AverageUnitWeight, 18.0);
  EXPECT_NEAR(set.UltimateResistance, 105.5, 1e-12);
  EXPECT_DOUBLE_EQ(set.ReferenceDeflection, 0.025);
  EXPECT_EQ(set.Parameters[1], 20.0);  // the clay's record is left as the layer's
}

TEST(NodeSetUp, NullLayersAreSubtractedWithoutCorrection) {
  // 2 m of null material over clay (γ 18, Su 40, ε50 0.01, J 0.5), water
  // deep. At z = 5: zc = 5 - 2 = 3; γ' = 18*3 / (5 - 2) = 18;
  // Pu = (3 + 18*3/40 + 0.5*3) * 40 = 234 (9 c D = 360).
  const PySoilProfile p = Profile({{1, 0.0, 2.0}, {2, 18.0, 8.0, 40.0, 0.01, 0.5}});
  Call c;
  c.equivalent(2) = {0.0, 0.0, 2};
  c.z = 5.0;
  NodeSetUpTexts texts;
  NodePyCurveSet set = c.Run(p, &texts);
  EXPECT_DOUBLE_EQ(set.CalculationDepth, 3.0);
  EXPECT_DOUBLE_EQ(set.AverageUnitWeight, 18.0);
  EXPECT_NEAR(set.UltimateResistance, 234.0, 1e-12);
  EXPECT_FALSE(texts.UltimateResistanceTrace.IsBlank());
  // Inside the null layer: calculation depth 0, no resistance, blank trace.
  c.z = 1.0;
  set = c.Run(p, &texts);
  EXPECT_EQ(set.CalculationDepth, 0.0);
  EXPECT_EQ(set.UltimateResistance, 0.0);
  EXPECT_EQ(set.ReferenceDeflection, 0.0);
  EXPECT_TRUE(texts.UltimateResistanceTrace.IsBlank());
}

TEST(NodeSetUp, WeakRockIsMeasuredFromTheFirstWeakRockLayer) {
  const PySoilProfile p = Profile({{2, 18.0, 2.0, 40.0, 0.01, 0.5},
                                   {14, 22.0, 3.0, 5000.0, 0.0005, 1.0e5, 50.0},
                                   {14, 23.0, 5.0, 6000.0, 0.0005, 1.0e5, 50.0}});
  Call c;
  c.z = 7.0;
  c.equivalent(3) = {0.3, 0.3, 1};
  NodePyCurveSet set = c.Run(p);
  EXPECT_DOUBLE_EQ(set.CalculationDepth, 5.0);  // 7 - 2, whatever the flag
  c.equivalent(3) = {0.0, 0.0, 2};
  set = c.Run(p);
  EXPECT_DOUBLE_EQ(set.CalculationDepth, 5.0);
  EXPECT_EQ(set.Parameters[3], 1.0e5);  // the rock mass modulus keeps its top value
}

TEST(NodeSetUp, ConeResistanceFromLayerOrCpt) {
  // Model 12, qc 5000 kPa + 100 kPa/m, 2 m below the layer top.
  const PySoilProfile p = Profile({{12, 19.0, 10.0, 5000.0, 0, 0, 0, 100.0, 0.0}});
  Call c;
  c.z = 2.0;
  EXPECT_DOUBLE_EQ(c.Run(p).Parameters[7], 5200.0);
  c.source = 0;
  c.qcMPa = 2.5;
  EXPECT_DOUBLE_EQ(c.Run(p).Parameters[7], 2500.0);
}

TEST(NodeSetUp, UserCurveScaledToTheNode) {
  // Points (0, 0), (0.01, 0.5), (0.05, 1) of y/D and p/Pu; D = 1, Pu at the
  // top 100 + 10/m, dz = 2: Pu = 120, deflections 0, 0.01, 0.05 m and
  // resistances 0, 60, 120 kN/m.
  const PySoilProfile p = Profile({{8, 19.0, 3.0, 30.0}, {22, 19.0, 10.0}});
  Call c;
  c.z = 5.0;
  LayerUserPyCurve& u = c.user(2);
  u.Points.Count = 3;
  u.Points.Deflection(2) = 0.01;
  u.Points.Resistance(2) = 0.5;
  u.Points.Deflection(3) = 0.05;
  u.Points.Resistance(3) = 1.0;
  u.Points.Deflection(4) = 9.0;  // beyond the count: not copied
  u.PuTop = 100.0;
  u.PuRate = 10.0;
  const NodePyCurveSet set = c.Run(p);
  EXPECT_DOUBLE_EQ(set.UltimateResistance, 120.0);
  EXPECT_EQ(set.UserPoints.Count, 3);
  const double y[] = {0.0, 0.01, 0.05};
  const double pr[] = {0.0, 60.0, 120.0};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_DOUBLE_EQ(set.UserPoints.Deflection(k), y[k - 1]);
    EXPECT_DOUBLE_EQ(set.UserPoints.Resistance(k), pr[k - 1]);
  }
  for (int k = 4; k <= 10; ++k) {
    EXPECT_EQ(set.UserPoints.Deflection(k), 0.0);
    EXPECT_EQ(set.UserPoints.Resistance(k), 0.0);
  }
}

TEST(NodeSetUp, MassiveRockCarriesItsPoissonsRatio) {
  // The material input keeps the ratio in the second stored resistance of a
  // set whose point count is 1: it reaches the node set all the same.
  const PySoilProfile p = Profile({{16, 24.0, 10.0, 20000.0, 10.0, 1.0e6, 50.0}});
  Call c;
  c.z = 2.0;
  c.user(1).Points.Count = 1;
  c.user(1).Points.Resistance(2) = 0.3;
  const NodePyCurveSet set = c.Run(p);
  EXPECT_EQ(set.UserPoints.Resistance(2), 0.3);
  EXPECT_EQ(set.UserPoints.Count, 1);
}

TEST(NodeSetUp, SlotsReplacedAtTheNode) {
  // Elastic-plastic clay: slot 3 (E) takes its value at the node, 2 m down.
  const PySoilProfile p = Profile({{7, 18.0, 10.0, 40.0, 0.5, 1.0e4, 0.3, 2.0, 500.0}});
  Call c;
  c.z = 2.0;
  const NodePyCurveSet set = c.Run(p);
  EXPECT_DOUBLE_EQ(set.Parameters[3], 1.0e4 + 500.0 * 2.0);
  EXPECT_EQ(set.Parameters[1], 40.0);
  EXPECT_DOUBLE_EQ(set.ReferenceDeflection, 0.025);
}

TEST(NodeSetUp, DirectionChoosesTheResistances) {
  // API clay on a 10 degree slope, shallow: Pus = (3 + γ'z/c + J z/D) c D
  // with z = 1, c = 40, γ' = 18, J = 0.5: (3 + 0.45 + 0.5) * 40 = 158.
  // b = 10° in radians; Fdown = 1/(1 + tan b), Fup = cos b / (√2 cos(π/4 + b)):
  //   python: 1/(1+tan(radians(10))) = 0.8501037691048549,
  //           cos(radians(10))/(sqrt(2)*cos(pi/4+radians(10))) = 1.214074003371057
  // A positive slope lowers the resistance to positive movement.
  const PySoilProfile p = Profile({{2, 18.0, 10.0, 40.0, 0.01, 0.5}});
  Call c;
  c.z = 1.0;
  c.slope = 10.0;
  EXPECT_NEAR(c.Run(p).UltimateResistance, 158.0 * 0.8501037691048549, 1e-9);
  c.direction = 0.0;
  EXPECT_NEAR(c.Run(p).UltimateResistance, 158.0 * 0.8501037691048549, 1e-9);
  c.direction = -1.0;
  EXPECT_NEAR(c.Run(p).UltimateResistance, 158.0 * 1.214074003371057, 1e-9);
}

TEST(NodeSetUp, LoadCycleNumberBelowOneIsStatic) {
  // Cyclic soft clay reduces Pu by 0.72; N = 0 must not.
  const PySoilProfile p = Profile({{2, 18.0, 10.0, 40.0, 0.01, 0.5}});
  Call c;
  c.z = 1.0;
  c.N = 0;
  const NodePyCurveSet set = c.Run(p);
  EXPECT_NEAR(set.UltimateResistance, 158.0, 1e-12);
  EXPECT_EQ(set.SecondResistance, set.UltimateResistance);
}

TEST(NodeSetUp, NodeAboveTheFirstLayerTakesItsTop) {
  Call c;
  c.z = -0.5;
  const NodePyCurveSet set = c.Run(ClayOverSubgrade());
  EXPECT_EQ(set.Parameters[5], 2.0);
  EXPECT_EQ(set.CalculationDepth, 0.0);
  // At zc = 0 the API clay gives 3 c D with c = Su at the top, 20.
  EXPECT_NEAR(set.UltimateResistance, 60.0, 1e-12);
}

TEST(NodeSetUp, NoLayersGiveAnEmptySet) {
  Call c;
  c.z = 3.0;
  const NodePyCurveSet set = c.Run(PySoilProfile{});
  EXPECT_EQ(set.UltimateResistance, 0.0);
  EXPECT_EQ(set.CalculationDepth, 0.0);
}

std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  bool first = true;
  for (const char* l : lines) {
    if (!first) s += '\r';
    s += l;
    first = false;
  }
  return s;
}

TEST(NodeSetUp, NodeDepthTraceWholeText) {
  Call c;
  c.z = 7.0;
  c.equivalent(3) = {4.2, 3.7, 1};
  NodeSetUpTexts texts;
  c.Run(ClayOverSubgrade(), &texts);
  const std::string expected = Lines(
      {"Additional Calculation Information:", " ", "Soil Layer Number = 3",
       "Soil Layering Consideration = Yes", "Node Depth (m) = 7.0000",
       "Equivalent Depth for the Layer Top (m) = 4.2000", "Depth for the Layer Top (m) = 5.0000",
       "Node Depth below the Layer Top (m) = 2.0000", "",
       "Notes: Calculation Depth = Node Depth below the Layer Top + Equivalent Depth for the "
       "Layer"});
  EXPECT_EQ(texts.DepthTrace.Trimmed(), expected);
  EXPECT_EQ(texts.DepthTrace.View().size(), 1024u);

  // English units: lengths in feet (7 m = 22.96588 ft), labels in feet;
  // the negative direction prints its own equivalent depth (3.7 m = 12.13911 ft).
  c.unitSystem = kUnitsEnglish;
  c.direction = -1.0;
  c.equivalent(3).CorrectionFlag = 2;
  c.Run(ClayOverSubgrade(), &texts);
  const std::string english = Lines(
      {"Additional Calculation Information:", " ", "Soil Layer Number = 3",
       "Soil Layering Consideration = No", "Node Depth (ft) = 22.9659",
       "Equivalent Depth for the Layer Top (ft) = 12.1391",
       "Depth for the Layer Top (ft) = 16.4042", "Node Depth below the Layer Top (ft) = 6.5617", "",
       "Notes: Calculation Depth = Node Depth below the Layer Top + Equivalent Depth for the "
       "Layer"});
  EXPECT_EQ(texts.DepthTrace.Trimmed(), english);
}

}  // namespace
}  // namespace quelmar
