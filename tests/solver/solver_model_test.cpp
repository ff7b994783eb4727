#include "solver/solver_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "model/section_properties.h"

namespace quelmar {
namespace {

// A model of one or more sections on a uniform mesh, layers of one material
// set each, one load case per entry of `factors`, every factor 1 unless set.
struct TestModel {
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  std::unique_ptr<SolverModelData> data = std::make_unique<SolverModelData>();

  void Mesh(int n, double length) {
    store->Options.PileElementCount = n;
    for (int i = 0; i <= n; ++i) store->NodeDepths(i) = length * i / n;
  }
  void AddSection(int kind, double e, double d1, double d2, double d3, double d4, double length) {
    PileSection& s = store->Sections(++store->Sections.Count);
    s.Kind = kind;
    s.ElasticModulus = e;
    s.Dimensions(1) = d1;
    s.Dimensions(2) = d2;
    s.Dimensions(3) = d3;
    s.Dimensions(4) = d4;
    s.Length = length;
    s.PoissonsRatio = 0.25;
    s.BendingStiffnessOption = 1;
  }
  void AddLayer(double thickness, double unitWeight, int model, double pMultiplier) {
    PyMaterialSet& set = store->MaterialSets(++store->MaterialSets.Count);
    set.Parameters = {unitWeight, 30.0, 0.01, 0.0, 0.0, static_cast<double>(model), 0.0, 0.0};
    SoilLayer& layer = store->Layers(++store->Layers.Count);
    layer.Thickness = thickness;
    layer.MaterialSet = store->MaterialSets.Count;
    layer.PMultiplier = pMultiplier;
  }
  LoadCase& AddLoadCase() {
    const int c = ++store->LoadCases.Count;
    DesignApproach& a = store->DesignApproaches(c);
    for (int f = 1; f <= 4; ++f) a.LoadFactors(f) = 1.0;
    for (int f = 1; f <= 5; ++f) a.MaterialFactors(f) = 1.0;
    a.LoadType = 1;
    LoadCase& lc = store->LoadCases(c);
    lc.Condition = 1;
    lc.LoadCycleNumber = 1;
    return lc;
  }
  void Build() {
    BuildSolverModelData(*store, store->Options.PileElementCount, store->Layers.Count,
                         store->LoadCases.Count, *data);
  }
};

TEST(SolverModelTest, OneCircularSection) {
  // D = 1.2 m, E = 3e7 kPa: every element kind 1, shear coefficient 0.9,
  // EA = E pi D^2 / 4 = 3e7 x 1.1309733552923256, As the same area,
  // EI = E pi D^4 / 64.
  TestModel m;
  m.Mesh(10, 20.0);
  m.AddSection(kSectionCircular, 3.0e7, 1.2, 0.0, 0.0, 0.0, 20.0);
  m.AddLayer(30.0, 18.0, 2, 1.0);
  m.AddLoadCase();
  // A CPT of constant qc 5 MPa, readings every metre from 0 to 30 m, its top
  // 3 m below the pile head: nodes down to 3 m lie at or above the first
  // reading (0), the deeper ones get the smoothed value of a constant, 5.
  CptAnalysisProfile& cpt = m.store->CptProfile;
  cpt.PointCount = 31;
  for (int i = 1; i <= 31; ++i) {
    cpt.Depth(i) = i - 1.0;
    cpt.Qc(i) = 5.0;
  }
  cpt.TopDepth = 3.0;
  m.Build();
  EXPECT_EQ(m.data->Nodes.NodeQc(1), 0.0);
  EXPECT_EQ(m.data->Nodes.NodeQc(2), 0.0);  // 2 m: 1 m above the CPT top
  EXPECT_NEAR(m.data->Nodes.NodeQc(3), 5.0, 1e-12);
  EXPECT_NEAR(m.data->Nodes.NodeQc(11), 5.0, 1e-12);
  const SolverElementData& el = m.data->Elements;
  const double area = std::numbers::pi * 1.2 * 1.2 / 4;
  for (int e = 1; e <= 10; ++e) {
    EXPECT_EQ(el.ElementShearCoefficient(e), 0.9);
    EXPECT_NEAR(el.ElementEA(e), 3.0e7 * area, 1e-6);
    EXPECT_NEAR(el.ElementAs(e), area, 1e-14);
    EXPECT_NEAR(el.ElementEI(e), 3.0e7 * std::numbers::pi * std::pow(1.2, 4) / 64, 1e-6);
    EXPECT_EQ(el.ElementDiameter(e), 1.2);
    EXPECT_EQ(el.ElementPoisson(e), 0.25);
  }
  EXPECT_EQ(el.ElementEA(11), 0.0);  // beyond n: cleared
  EXPECT_EQ(m.data->ElementCount, 10);
  EXPECT_EQ(m.data->Nodes.NodeDepth(11), 20.0);
  // One 18 kN/m3 layer, water table at 0 (the store's zero): sigma_v = 18 z,
  // u = 10 z, sigma'_v = 8 z, average effective unit weight 8.
  EXPECT_NEAR(m.data->Nodes.NodeSigmaV(3), 18.0 * 4.0, 1e-9);
  EXPECT_NEAR(m.data->Nodes.NodeSigmaW(3), 10.0 * 4.0, 1e-9);
  EXPECT_NEAR(m.data->Nodes.NodeSigmaVE(3), 8.0 * 4.0, 1e-9);
  EXPECT_NEAR(m.data->Nodes.NodeUnitWeight(3), 8.0, 1e-9);
}

TEST(SolverModelTest, ElementsTakeTheSectionAtTheirMidDepth) {
  // 12 m pile of a 5 m and a 7 m section, 6 elements of 2 m: element 3
  // (4..6 m) has its mid-depth exactly on the 5 m boundary and takes the
  // section above; elements 4..6 the second. An H section bent about its
  // weak axis faces the soil with its overall depth, and its shear
  // coefficient is two flanges over 1.2 x the material area:
  //   B = 0.3, H = 0.4, t = 0.012, T = 0.02:
  //   As = 2 B T + (H - 2 T) t = 0.012 + 0.00432 = 0.01632,
  //   kappa = 2 T B / (1.2 As) = 0.012 / 0.019584.
  TestModel m;
  m.Mesh(6, 12.0);
  m.AddSection(kSectionPipe, 2.0e8, 0.9, 0.85, 0.0, 0.0, 5.0);
  m.AddSection(kSectionHWeakAxis, 2.0e8, 0.3, 0.4, 0.012, 0.02, 7.0);
  m.AddLayer(20.0, 18.0, 2, 1.0);
  m.AddLoadCase();
  m.Build();
  const SolverElementData& el = m.data->Elements;
  for (int e = 1; e <= 3; ++e) {
    EXPECT_EQ(el.ElementDiameter(e), 0.9) << e;
    EXPECT_EQ(el.ElementShearCoefficient(e), 1.0) << e;
  }
  for (int e = 4; e <= 6; ++e) {
    EXPECT_EQ(el.ElementDiameter(e), 0.4) << e;
    EXPECT_NEAR(el.ElementAs(e), 0.01632, 1e-15);
    EXPECT_NEAR(el.ElementShearCoefficient(e), 0.012 / 0.019584, 1e-12) << e;
  }
}

TEST(SolverModelTest, LoadsAreFactoredOnceAndMomentsReversed) {
  // Load type 3 selects F = 1.35 (the third load factor); a second case of
  // type 0 selects the first factor, 0.9.
  TestModel m;
  m.Mesh(6, 6.0);  // 1 m elements
  m.AddSection(kSectionCircular, 3.0e7, 0.6, 0.0, 0.0, 0.0, 6.0);
  m.AddLayer(10.0, 18.0, 2, 1.0);
  LoadCase& lc = m.AddLoadCase();
  lc.AxialLoad = 100.0;
  lc.ShearOrDeflection = 50.0;
  lc.MomentOrRotation = 20.0;
  lc.RotationalSpring = 777.0;
  lc.PointLoadIncluded = 1;
  lc.LineLoadIncluded = 1;
  lc.DisplacementLoadIncluded = 1;
  m.store->DesignApproaches.DesignApproachEnabled = 1;
  DesignApproach& a = m.store->DesignApproaches(1);
  a.LoadFactors(1) = 0.9;
  a.LoadFactors(3) = 1.35;
  a.LoadType = 3;
  LoadCase& second = m.AddLoadCase();
  second.ShearOrDeflection = 10.0;
  m.store->DesignApproaches(2).LoadFactors(1) = 0.9;
  m.store->DesignApproaches(2).LoadType = 0;
  // Point loads: node 3 twice (the first row counts), node 4 once.
  m.store->PointLoads.Count = 3;
  m.store->PointLoads(1) = {3, 4.0, 2.0};
  m.store->PointLoads(2) = {3, 99.0, 99.0};
  m.store->PointLoads(3) = {4, -1.0, 0.0};
  // Line load: 10 kN/m at node 3, 0 at node 5 (5 kN/m at node 4 between).
  m.store->LineLoads.Count = 2;
  m.store->LineLoads(1) = {3, 10.0};
  m.store->LineLoads(2) = {5, 0.0};
  m.store->DisplacementLoads.Count = 1;
  m.store->DisplacementLoads(1) = {7, 0.05};
  m.store->Restraints.Count = 1;
  m.store->Restraints(1) = {2, 500.0, 60.0};
  m.Build();
  const SolverModelData& d = *m.data;
  const double f = 1.35;
  EXPECT_DOUBLE_EQ(d.CaseVerticalLoad(1), 135.0);
  EXPECT_DOUBLE_EQ(d.CaseHeadValue1(1), 50.0 * f);
  EXPECT_DOUBLE_EQ(d.CaseHeadValue2(1), -20.0 * f);
  EXPECT_EQ(d.CaseHeadRotationalSpring(1), 777.0);
  EXPECT_DOUBLE_EQ(d.CaseHeadValue1(2), 9.0);
  EXPECT_EQ(d.Nodes.NodeLateralSpring(2), 500.0);
  EXPECT_EQ(d.Nodes.NodeRotationalSpring(2), 60.0);
  EXPECT_DOUBLE_EQ(d.CaseNodeDisplacement(1, 7), 0.05 * f);
  // Consistent nodal loads of a linear load w1 -> w2 over h (= 1 m):
  //   node e: h (7 w1 + 3 w2)/20, h^2 (3 w1 + 2 w2)/60;
  //   node e+1: h (3 w1 + 7 w2)/20, -h^2 (2 w1 + 3 w2)/60.
  // Element 3: w 10 -> 5; element 4: w 5 -> 0. The load spans 2..4 m (its
  // two rows): element 2 (1..2 m), whose lower node has the intensity 10,
  // carries none of it, so the total stays 10 kN/m x 2 m / 2 = 10 kN x F.
  const double f3 = (7 * 10.0 + 3 * 5.0) / 20, m3 = (3 * 10.0 + 2 * 5.0) / 60;
  const double f4a = (3 * 10.0 + 7 * 5.0) / 20, m4a = -(2 * 10.0 + 3 * 5.0) / 60;
  const double f4b = (7 * 5.0) / 20, m4b = (3 * 5.0) / 60;
  const double f5 = (3 * 5.0) / 20, m5 = -(2 * 5.0) / 60;
  EXPECT_NEAR(d.CaseNodeForce(1, 3), 4.0 * f + f3 * f, 1e-12);
  EXPECT_NEAR(d.CaseNodeMoment(1, 3), 2.0 * -f + m3 * f, 1e-12);
  EXPECT_NEAR(d.CaseNodeForce(1, 4), -1.0 * f + (f4a + f4b) * f, 1e-12);
  EXPECT_NEAR(d.CaseNodeMoment(1, 4), (m4a + m4b) * f, 1e-12);
  EXPECT_NEAR(d.CaseNodeForce(1, 5), f5 * f, 1e-12);
  EXPECT_NEAR(d.CaseNodeMoment(1, 5), m5 * f, 1e-12);
  EXPECT_EQ(d.CaseNodeForce(1, 2), 0.0);
  EXPECT_EQ(d.CaseNodeMoment(1, 2), 0.0);
  EXPECT_NEAR(f3 + f4a + f4b + f5, 10.0, 1e-12);
  // Case 2 includes no node loads.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(d.CaseNodeForce(2, i), 0.0);
    EXPECT_EQ(d.CaseNodeDisplacement(2, i), 0.0);
  }
}

TEST(SolverModelTest, LineLoadsAtNodesAndPMultipliersByLayer) {
  TestModel m;
  m.Mesh(8, 8.0);
  m.AddSection(kSectionCircular, 3.0e7, 0.6, 0.0, 0.0, 0.0, 8.0);
  m.AddLayer(2.0, 18.0, 2, 0.8);  // 0..2 m
  m.AddLayer(1.0, 18.0, 2, 0.6);  // 2..3 m
  m.AddLayer(2.0, 18.0, 2, 0.4);  // 3..5 m
  m.AddLoadCase();
  m.Build();
  // Node 4 (3 m) lies on the boundary of layers 2 and 3: layer 2's value.
  // Nodes 7..9 (6..8 m) lie below the last layer: 1.
  const double expected[9] = {0.8, 0.8, 0.8, 0.6, 0.4, 0.4, 1.0, 1.0, 1.0};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(m.data->Nodes.NodePMultiplier(i), expected[i - 1]) << i;

  std::vector<double> q(9, -1.0);
  m.store->LineLoads.Count = 1;  // a single row is no line load
  m.store->LineLoads(1) = {2, 7.0};
  ComputeNodeLineLoads(*m.store, 8, q);
  for (double v : q) EXPECT_EQ(v, 0.0);
  m.store->LineLoads.Count = 2;  // 4 kN/m at node 2 (1 m) to 8 kN/m at node 4 (3 m)
  m.store->LineLoads(2) = {4, 8.0};
  m.store->LineLoads(1) = {2, 4.0};
  ComputeNodeLineLoads(*m.store, 8, q);
  const double line[9] = {0.0, 4.0, 6.0, 8.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(q[i], line[i]) << i + 1;
}

// A line load whose last row names the tip node loads the pile down to its
// tip. On a 20 m pile of 2 m elements, the consistent nodal loads of a
// linear load w1 -> w2 over an element add up to its whole (w1 + w2) h / 2:
//   10 kN/m from the head to the tip: 10 x 20 = 200 kN, 10 kN at the head
//     and the tip, 20 kN at every node between; the end moments of a
//     uniform load, w h^2 / 12 = 10/3 kN.m, cancel at the nodes between;
//   10 kN/m from 10 m (node 6) to the tip: 100 kN;
//   0 at the head rising to 20 kN/m at the tip: 20 x 20 / 2 = 200 kN.
TEST(SolverModelTest, ALineLoadDownToTheTipLoadsTheWholeStretch) {
  struct Row {
    const char* what;
    std::vector<LineLoad> rows;
    double total;
  };
  const Row cases[] = {
      {"10 kN/m from the head to the tip", {{1, 10.0}, {11, 10.0}}, 200.0},
      {"10 kN/m from 10 m to the tip", {{6, 10.0}, {11, 10.0}}, 100.0},
      {"0 at the head to 20 kN/m at the tip", {{1, 0.0}, {11, 20.0}}, 200.0},
  };
  for (const Row& c : cases) {
    SCOPED_TRACE(c.what);
    TestModel m;
    m.Mesh(10, 20.0);
    m.AddSection(kSectionCircular, 3.0e7, 1.2, 0.0, 0.0, 0.0, 20.0);
    m.AddLayer(30.0, 18.0, 2, 1.0);
    m.AddLoadCase().LineLoadIncluded = 1;
    m.store->LineLoads.Count = static_cast<int>(c.rows.size());
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      m.store->LineLoads(static_cast<int>(r) + 1) = c.rows[r];
    m.Build();
    double total = 0.0;
    for (int i = 1; i <= 11; ++i) total += m.data->CaseNodeForce(1, i);
    EXPECT_NEAR(total, c.total, 1e-9);
  }
  // The uniform load node by node.
  TestModel m;
  m.Mesh(10, 20.0);
  m.AddSection(kSectionCircular, 3.0e7, 1.2, 0.0, 0.0, 0.0, 20.0);
  m.AddLayer(30.0, 18.0, 2, 1.0);
  m.AddLoadCase().LineLoadIncluded = 1;
  m.store->LineLoads.Count = 2;
  m.store->LineLoads(1) = {1, 10.0};
  m.store->LineLoads(2) = {11, 10.0};
  m.Build();
  for (int i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(m.data->CaseNodeForce(1, i), (i == 1 || i == 11) ? 10.0 : 20.0, 1e-12);
    EXPECT_NEAR(m.data->CaseNodeMoment(1, i),
                i == 1    ? 10.0 / 3.0
                : i == 11 ? -10.0 / 3.0
                          : 0.0,
                1e-12);
  }
}

}  // namespace
}  // namespace quelmar
