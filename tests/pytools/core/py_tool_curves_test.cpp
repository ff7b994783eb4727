/*
 * Checks the p-y curve tools, from looking up a soil layer at a depth to the curves of the nodes
 * of a finished run. Simple lookups and texts are compared with literal values. The curve tests
 * fill a fresh ModelStore, compute a curve through the tool and compare it with a closed formula,
 * with the lower-level curve functions called directly, or with the soil reactions the run stored.
 * Node curves need a store that holds results, so their main test runs an analysis first.
 */
#include "pytools/core/py_tool_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/section_properties.h"
#include "model/unit_table.h"
#include "pycurves/node_setup.h"
#include "pycurves/py_curve_evaluation.h"
#include "pycurves/sample_deflections.h"
#include "pytools/core/py_chart_texts.h"
#include "runs/recording_observer.h"
#include "runs/standard_run.h"
#include "runs/temp_folder.h"

namespace quelmar {
namespace {

UnitTable SiUnits() {
  UnitTable t;
  SetUnitTable(kUnitsSI, t);
  return t;
}

// Layers count from 1 and the vectors from 0, hence the l - 1. The layer count comes from
// thickness alone, so models must have at least as many entries.
PySoilProfile Profile(std::vector<double> thickness, std::vector<int> models) {
  PySoilProfile p;
  p.LayerCount = static_cast<int>(thickness.size());
  for (int l = 1; l <= p.LayerCount; ++l) {
    p.Thickness(l) = thickness[static_cast<std::size_t>(l - 1)];
    p.Parameters(l)[5] = models[static_cast<std::size_t>(l - 1)];
  }
  return p;
}

// The layer tops of the first profile are 0, 3 and 7 m and its bottom is at 12 m. A depth of -1
// still gives layer 1, and 20 m gives layer 3. In the second profile layer 2 has no thickness, so
// the depth of 3 m passes over it to layer 3.
TEST(FindSoilLayerAtDepthTest, BoundaryDepthsBelongToTheLowerLayer) {
  const PySoilProfile three = Profile({3.0, 4.0, 5.0}, {3, 8, 22});
  const PySoilProfile gap = Profile({3.0, 0.0, 5.0}, {3, 9, 21});
  const PySoilProfile one = Profile({10.0}, {8});
  struct Case {
    const PySoilProfile* profile;
    double depth;
    int layer;
    const char* name;
  } cases[] = {
      {&three, -1.0, 1, "Matlock Soft Clay"},       {&three, 0.0, 1, "Matlock Soft Clay"},
      {&three, 2.999, 1, "Matlock Soft Clay"},      {&three, 3.0, 2, "API Sand (2014)"},
      {&three, 3.0001, 2, "API Sand (2014)"},       {&three, 7.0, 3, "User Defined p-y Curves"},
      {&three, 12.0, 3, "User Defined p-y Curves"}, {&three, 20.0, 3, "User Defined p-y Curves"},
      {&gap, 3.0, 3, "Elastic Subgrade"},           {&gap, 3.5, 3, "Elastic Subgrade"},
      {&one, 15.0, 1, "API Sand (2014)"},
  };
  for (const Case& c : cases) {
    const SoilLayerAtDepth found = FindSoilLayerAtDepth(c.depth, *c.profile);
    EXPECT_EQ(found.Layer, c.layer) << c.depth;
    EXPECT_EQ(found.ModelName, c.name) << c.depth;
  }
  const SoilLayerAtDepth none = FindSoilLayerAtDepth(1.0, PySoilProfile{});
  EXPECT_EQ(none.Layer, 0);
  EXPECT_EQ(none.ModelName, "");
}

TEST(FindSoilLayerAtDepthTest, ToolNamesDifferFromTheListsForFourModels) {
  EXPECT_EQ(PyToolModelName(1), "Null Material");
  EXPECT_EQ(PyToolModelName(2), "API Clay");
  EXPECT_EQ(PyToolModelName(8), "API Sand (2014)");
  EXPECT_EQ(PyToolModelName(22), "User Defined p-y Curves");
  EXPECT_EQ(PyToolModelName(33), "Hybrid Liquefied Sand - Franke and Rollins (2013)");
  EXPECT_EQ(PyToolModelName(0), "");
  EXPECT_EQ(PyToolModelName(34), "");
}

// The readings are raised to zero before the interpolation, not after it. At 2.5 m the readings -2
// and 6 count as 0 and 6 and give 3, where the raw values would give 2. The offset is taken off
// the depth first: 2.5 with offset 1 is read at 1.5 and gives (4 + 0) / 2 = 2. Above the first
// reading the result is zero; below the last one the last value holds.
TEST(InterpolateCptQcAtDepthTest, ClampsEveryValueAtZero) {
  const std::vector<double> depths{1.0, 2.0, 3.0};
  const std::vector<double> values{4.0, -2.0, 6.0};
  const std::vector<double> negativeLast{4.0, 2.0, -1.0};
  struct Case {
    double depth, offset;
    const std::vector<double>* values;
    double expected;
  } cases[] = {
      {0.5, 0.0, &values, 0.0},       {1.0, 0.0, &values, 4.0}, {1.5, 0.0, &values, 2.0},
      {2.5, 0.0, &values, 3.0},       {3.0, 0.0, &values, 6.0}, {4.0, 0.0, &values, 6.0},
      {2.5, 1.0, &values, 2.0},       {1.5, 1.0, &values, 0.0}, {9.0, 0.0, &negativeLast, 0.0},
      {2.5, 0.0, &negativeLast, 1.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(InterpolateCptQcAtDepth(c.depth, c.offset, depths, *c.values), c.expected)
        << c.depth << " offset " << c.offset;
  // One reading is not enough for a result: even at its own depth, where the value is 1, the
  // answer is zero.
  const std::vector<double> single{1.0};
  EXPECT_EQ(InterpolateCptQcAtDepth(1.0, 0.0, single, single), 0.0);
}

// The weight is lowered by 10 times the share of the depth that lies under water: 18 - 10 * (5 -
// 2.5) / 5 = 13. At z = 0 that share cannot be formed and the weight stays 18. A result below
// zero, such as 5 - 10, becomes zero.
TEST(PyTestCurveTest, AverageUnitWeightBelowTheWaterTable) {
  struct Case {
    double p0, z, zw, expected;
  } cases[] = {
      {18.0, 5.0, 0.0, 8.0},  {18.0, 5.0, 5.0, 18.0}, {18.0, 5.0, 7.0, 18.0},
      {18.0, 0.0, 0.0, 18.0}, {18.0, 5.0, 2.5, 13.0}, {5.0, 5.0, 0.0, 0.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(TestAverageUnitWeight(c.p0, c.z, c.zw), c.expected) << c.p0 << " " << c.zw;
}

TEST(PyTestCurveTest, ModelInputsPerModelFamily) {
  // P1 100 with rate P6 10, P3 50 with rate P7 3, at z = 2: P1(z) 120,
  // P3(z) 56; cone resistance 1234 kPa; the user curve's Pu(z) 77.
  struct Case {
    int id;
    // 110 is the mean of P1 at the surface and at z, (100 + 120) / 2. The entries 0.12 and 0.11
    // are 120 and 110 divided by 1000, and the 0.5 of model 33 is 50 / 100.
    std::array<double, 4> inputs;
    int changedSlot;  // -1: the record is the set's
    double changedTo;
  } cases[] = {
      {1, {100, 0.02, 50, 7}, -1, 0},     {3, {120, 0.02, 50, 0}, -1, 0},
      {23, {120, 0.02, 50, 0}, -1, 0},    {4, {110, 120, 0.02, 50}, -1, 0},
      {6, {110, 0.02, 120, 0}, -1, 0},    {7, {110, 120, 0.02, 0}, 3, 56},
      {8, {100, 0, 0, 0}, -1, 0},         {10, {0, 0, 0, 0}, -1, 0},
      {11, {100, 0, 0, 0}, 3, 56},        {30, {100, 0, 0, 0}, 3, 56},
      {12, {1234, 0, 0, 0}, 7, 1234},     {32, {1234, 0, 0, 0}, 7, 1234},
      {13, {1234, 0.02, 50, 7}, 7, 1234}, {14, {0.12, 7, 0.02, 0}, -1, 0},
      {15, {0.12, 0, 0, 0}, 3, 56},       {16, {0.12, 0.02, 7, 0}, -1, 0},
      {17, {0.12, 0, 0, 0}, -1, 0},       {18, {0.11, 50, 0.12, 0.02}, -1, 0},
      {20, {100, 0.02, 50, 0}, -1, 0},    {21, {56, 0, 0, 0}, 6, 56},
      {31, {56, 0, 0, 0}, 6, 56},         {22, {77, 0, 0, 0}, -1, 0},
      {24, {120, 0, 0, 0}, 3, 56},        {25, {100, 0.02, 0, 0}, 3, 56},
      {26, {120, 0.02, 0, 0}, 3, 56},     {33, {120, 0.02, 0.5, 0}, -1, 0},
  };
  for (const Case& c : cases) {
    // Slot 5 holds the model id, and slots 6 and 7 the rates of P1 and P3 with depth, so one
    // record serves every row.
    const PyMaterialParameters p{18.0, 100.0, 0.02, 50.0, 7.0, static_cast<double>(c.id),
                                 10.0, 3.0};
    const PyTestModelInputs m = TestModelInputs(p, 2.0, 1234.0, 77.0);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(m.Inputs[static_cast<std::size_t>(i)], c.inputs[static_cast<std::size_t>(i)],
                  1e-12)
          << "model " << c.id << " input " << i + 1;
    PyMaterialParameters expected = p;
    // The whole record is compared, so a model that writes to a slot other than its own fails
    // here, even if its four inputs are right.
    if (c.changedSlot >= 0) expected[static_cast<std::size_t>(c.changedSlot)] = c.changedTo;
    EXPECT_EQ(m.Record, expected) << "model " << c.id;
  }
}

// Gives a store in its program-start state, owned by the caller. The clock is fixed, so a value
// taken from it is the same in each test run.
std::unique_ptr<ModelStore> NewStore() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 3, 5, 10, 0, 0}; };
  ResetModelToProgramStart(*store, services);
  return store;
}

// Dimensions(1) is the diameter. With the elastic option the stiffness follows from the modulus
// and diameter as E * pi * D^4 / 64, which the test of section one relies on.
void SetCircularSection(PileSection& s, double D, double length) {
  s.Kind = kSectionCircular;
  s.ElasticModulus = 3.0e7;
  s.Dimensions(1) = D;
  s.Length = length;
  s.BendingStiffnessOption = kBendingElastic;
}

// For model 21 slot 3 is the subgrade modulus k and the curve is p = k * D * y, here 20000 * 0.9 *
// y = 18000 y. The tolerance grows with P, since the rounding error does too.
TEST(PyTestCurveTest, ElasticSubgradeIsLinearAndNullMaterialIsZero) {
  auto store = NewStore();
  SetCircularSection(store->Sections(1), 0.9, 20.0);
  PyMaterialSet& set = store->MaterialSets(1);
  set.Parameters = {18.0, 0.0, 0.0, 20000.0, 0.0, 21.0, 0.0, 0.0};
  PyTestCurve curve;
  ComputePyTestCurve(*store, 1, PyTestInputs{}, SiUnits(), curve);
  EXPECT_DOUBLE_EQ(curve.Width, 0.9);
  EXPECT_DOUBLE_EQ(curve.Y[0], 0.0);
  EXPECT_GT(curve.Y[24], 0.0);
  for (std::size_t i = 0; i < curve.Y.size(); ++i)
    EXPECT_NEAR(curve.P[i], 20000.0 * 0.9 * curve.Y[i], 1e-9 * (1.0 + curve.P[i])) << i;

  // The set is a reference into the store, so this assignment turns the same material into model 1
  // for the next call.
  set.Parameters = {0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
  ComputePyTestCurve(*store, 1, PyTestInputs{}, SiUnits(), curve);
  std::vector<float> x(curve.Y.begin(), curve.Y.end());
  std::vector<float> y(curve.P.begin(), curve.P.end());
  for (const float p : y) EXPECT_EQ(p, 0.0f);
  // All resistances are zero, so the chart height comes from its floor of 0.1.
  EXPECT_DOUBLE_EQ(PyCurveChartRange(x, y).YMax, 0.1);
}

TEST(PyTestCurveTest, TakesTheWidthAndStiffnessOfSectionOneEachTime) {
  auto store = NewStore();
  SetCircularSection(store->Sections(1), 1.2, 20.0);
  store->MaterialSets(1).Parameters = {18.0, 35.0, 0.0, 0.0, 20000.0, 8.0, 0.0, 0.0};
  // These two stored values are wrong on purpose. A curve that used them instead of working out
  // both from section 1 would show a width of 7 or a stiffness of 1, not 1.2 and about 3.05e6.
  store->ModelPileDiameter = 7.0;
  store->PyPileBendingStiffness = 1.0;
  PyTestCurve curve;
  ComputePyTestCurve(*store, 1, PyTestInputs{}, SiUnits(), curve);
  EXPECT_DOUBLE_EQ(curve.Width, 1.2);
  EXPECT_NEAR(curve.BendingStiffness, 3.0e7 * 3.141592653589793 * std::pow(1.2, 4) / 64.0, 1e-3);
  EXPECT_GT(curve.P[24], 0.0);
  EXPECT_GT(curve.Resistance.PuPlus, 0.0);
  EXPECT_FALSE(curve.Resistance.Trace.IsBlank());
}

// With the flag set the depths come in feet and the surcharge in pounds per square foot: 16.404 *
// 0.3048 is about 5 m and 100 psf about 4.788 kPa. Without it the values pass through unchanged,
// so they are compared exactly.
TEST(PyTestCurveTest, EnglishInputsAreConvertedToSi) {
  const PyTestInputs si = PyTestInputsFromDisplay(16.404, 3.2808, 100.0, 2, true);
  EXPECT_NEAR(si.Depth, 5.0, 1e-4);
  EXPECT_NEAR(si.WaterTableDepth, 1.0, 1e-4);
  EXPECT_NEAR(si.Surcharge, 4.788, 1e-3);
  EXPECT_EQ(si.LoadCycleNumber, 2);
  const PyTestInputs same = PyTestInputsFromDisplay(5.0, 1.0, 4.0, 1, false);
  EXPECT_EQ(same.Depth, 5.0);
  EXPECT_EQ(same.Surcharge, 4.0);
}

// A 20 m pile of two sections (1.0 m over 8 m, then 0.8 m) through sand and
// a clay layer whose group-effect p-multiplier is 0.8, with partial material
// factors on, under a free-head load that bends it both ways.
std::unique_ptr<ModelStore> RunTwoSectionModel(runs_test::TempFolder& folder, RunState& state) {
  auto store = NewStore();
  store->MaterialSets.Count = 2;
  store->MaterialSets(1).Parameters = {19.0, 35.0, 0.0, 0.0, 20000.0, 8.0, 0.0, 0.0};
  // Matlock soft clay with J = 0.5 (a run refuses a J not above zero).
  store->MaterialSets(2).Parameters = {18.0, 60.0, 0.01, 0.5, 0.0, 3.0, 2.0, 0.0};
  // A colour of its own lets the node test tell which layer's material set a node took.
  store->MaterialSets(2).Colour = 255;
  store->Layers.Count = 2;
  // The layers reach 36 m, so the 20 m pile ends inside layer 2 and no node lies below the soil.
  store->Layers(1).Thickness = 6.0;
  store->Layers(1).MaterialSet = 1;
  store->Layers(2).Thickness = 30.0;
  store->Layers(2).MaterialSet = 2;
  // With this option at 0 the p-multiplier of layer 2 takes effect; the node test expects 0.8
  // below 6 m and 1.0 above.
  store->Site.GroupEffectOption = 0;
  store->Layers(2).PMultiplier = 0.8;
  store->Site.WaterTableDepth = 2.0;
  store->Sections.Count = 2;
  SetCircularSection(store->Sections(1), 1.0, 8.0);
  SetCircularSection(store->Sections(2), 0.8, 12.0);
  store->Options.MeshGenerationMode = kMeshManual;
  // 40 elements make the 41 nodes the test counts. The coordinates are made from the store, so the
  // sections and this count must be set before ComputeNodeCoordinates.
  store->Options.PileElementCount = 40;
  ComputeNodeCoordinates(*store);
  store->LoadCases.Count = 2;
  store->LoadCases(1) = {kHeadFree, 0.0, 1500.0, 500.0, 0.0, 1, 0, 0, 0};
  store->LoadCases(2) = {kHeadFree, 0.0, -100.0, 0.0, 0.0, 2, 0, 0, 0};
  store->DesignApproaches.DesignApproachEnabled = 1;
  // Both approaches get the same factors. The load factors of 1.0 leave the loads as entered, and
  // only material factors 3 and 4 differ from 1.
  for (int c = 1; c <= 2; ++c) {
    store->DesignApproaches(c).LoadFactors.Fill(1.0);
    store->DesignApproaches(c).MaterialFactors.Fill(1.0);
    store->DesignApproaches(c).MaterialFactors(3) = 1.25;
    store->DesignApproaches(c).MaterialFactors(4) = 1.4;
  }
  // Both paths lie in the caller's temporary folder, which therefore has to outlive the run.
  state.Project = {folder.path / "two.kvx", folder.path / "two.kvx"};
  runs_test::RecordingObserver observer;
  // The results go into the store. The outcome is not checked here, so a caller has to test
  // ResultsAvailable before using them.
  RunStandardAnalysis(*store, state, observer);
  return store;
}

// Each node's curve, p-multiplier included, passes through the soil reaction
// the run stored at the node's deflection, whether the results were just
// made or read back from the project file; read back, the curves are the
// run's to the last bit.
TEST(NodePyCurvesTest, EveryNodeCurveGivesTheRunsSoilReaction) {
  runs_test::TempFolder folder("node_curves");
  RunState state;
  auto store = RunTwoSectionModel(folder, state);
  ASSERT_EQ(store->ResultsAvailable, 1);
  // The project goes through its file bytes into a second store, in memory, so both cases below
  // hold the same run.
  auto read = NewStore();
  ASSERT_EQ(ReadProjectFileBytes(EncodeProjectFile(*store), *read).Status,
            ProjectReadStatus::kDone);
  ASSERT_EQ(read->ResultsAvailable, 1);
  // The curves from the original store are the reference that both cases must match exactly.
  std::vector<NodePyCurve> run;
  ASSERT_EQ(ComputeNodePyCurves(*store, SiUnits(), run), NodePyCurvesStatus::Computed);
  const struct {
    const char* results;
    const ModelStore* store;
  } cases[] = {{"just made", store.get()}, {"read from the file", read.get()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.results);
    std::vector<NodePyCurve> nodes;
    ASSERT_EQ(ComputeNodePyCurves(*c.store, SiUnits(), nodes), NodePyCurvesStatus::Computed);
    ASSERT_EQ(nodes.size(), 41u);
    int negative = 0;
    int scaled = 0;
    int onCurve = 0;
    for (int k = 1; k <= 41; ++k) {
      const NodePyCurve& node = nodes[static_cast<std::size_t>(k - 1)];
      // Nodes count from 1, but the result arrays are indexed from 0.
      const double y = c.store->Results.Deflection(1)(k - 1);
      const double stored = c.store->Results.SoilReaction(1)(k - 1);
      // The curve is evaluated at the size of the deflection; its sign is kept apart in
      // node.Direction. That is why the stored reaction is compared by its size as well.
      const double p = EvaluateNodePyCurve(node.LoadCycleNumber, node.Width, node.BendingStiffness,
                                           node.Set, node.Multiplier, std::fabs(y));
      // Within its first millimetre the run takes the curve as its chord to
      // 1 mm; beyond, the reaction lies on the curve.
      if (std::fabs(y) > 0.001) {
        EXPECT_NEAR(p, std::fabs(stored), 1e-3 * std::fabs(stored)) << "node " << k;
        ++onCurve;
        if (y < 0.0) ++negative;
        if (node.Multiplier == 0.8) ++scaled;
      }
      // A node with no deflection counts as moving in the positive direction.
      EXPECT_EQ(node.Direction, y >= 0.0 ? 1.0 : -1.0) << "node " << k;
      EXPECT_DOUBLE_EQ(node.Width, node.Depth < 8.0 ? 1.0 : 0.8) << "node " << k;
      // The two limits at 6 m differ: a node exactly there keeps the multiplier 1.0 of the layer
      // above, while its model name is already that of the layer below. At 8 m the width is that
      // of the lower section.
      EXPECT_DOUBLE_EQ(node.Multiplier, node.Depth <= 6.0 ? 1.0 : 0.8) << "node " << k;
      EXPECT_EQ(node.ModelName, node.Depth < 6.0 ? "API Sand (2014)" : "Matlock Soft Clay");
      EXPECT_EQ(node.Colour, node.Layer == 2 ? 255 : c.store->MaterialSets(1).Colour);
      EXPECT_EQ(node.Y[0], 0.0);
      const NodePyCurve& made = run[static_cast<std::size_t>(k - 1)];
      for (std::size_t j = 0; j < node.Y.size(); ++j) {
        // The tabulated points lie on the same curve, the run's.
        EXPECT_DOUBLE_EQ(
            node.P[j], EvaluateNodePyCurve(node.LoadCycleNumber, node.Width, node.BendingStiffness,
                                           node.Set, node.Multiplier, node.Y[j]));
        EXPECT_EQ(node.Y[j], made.Y[j]) << "node " << k;
        EXPECT_EQ(node.P[j], made.P[j]) << "node " << k;
      }
    }
    // These counts keep the test from passing empty: if too few nodes moved more than 1 mm, moved
    // backwards or had the 0.8 multiplier, the comparisons above would prove little.
    EXPECT_GT(onCurve, 15);
    EXPECT_GT(negative, 3);
    EXPECT_GT(scaled, 5);
    // The double carriage return is what JoinNodeCalculationText puts between the trace and the
    // notes, so both parts must have reached the text.
    EXPECT_NE(nodes.back().Text.find("\r\r"), std::string::npos);
  }
}

// The opening entry shows the depth with three decimals, later ones with two. The blanks shrink as
// numbers get longer: a depth of 12.5 has fewer after it than one of 9.5. Entry 100 does not fit
// the two places for the number and shows as two asterisks.
TEST(PyToolCurveTest, ListEntriesKeepTheirColumns) {
  struct Case {
    int entry;
    double shown, metres;
    bool opening;
    const char* expected;
  } cases[] = {
      {1, 3.0, 3.0, true, "1             3.000            API Sand (2014)"},
      {10, 3.0, 3.0, true, "10            3.000            API Sand (2014)"},
      {2, 4.0, 4.0, false, "2             4.00            API Sand (2014)"},
      {9, 9.5, 9.5, false, "9             9.50            API Sand (2014)"},
      {10, 12.5, 12.5, false, "10           12.50          API Sand (2014)"},
      {99, 41.0, 12.5, false, "99           41.00          API Sand (2014)"},
      {100, 3.0, 3.0, false, "**           3.00            API Sand (2014)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PyToolListEntry(c.entry, c.shown, c.metres, "API Sand (2014)", c.opening),
              c.expected);
}

// The expected curve is built step by step from the lower-level functions, and the tool must agree
// with it. The layer tops are 0, 3 and 7 m and the bottom is at 12 m, so the cases take in two
// boundaries, a depth below the last layer, both directions and two unit systems.
TEST(PyToolCurveTest, ToolCurveIsTheSetUpCurveOfTheDepth) {
  auto store = NewStore();
  SetCircularSection(store->Sections(1), 1.0, 20.0);
  store->MaterialSets.Count = 3;
  store->MaterialSets(1).Parameters = {18.0, 40.0, 0.02, 0.5, 0.0, 3.0, 2.0, 0.0};
  store->MaterialSets(2).Parameters = {19.0, 33.0, 0.0, 0.0, 20000.0, 8.0, 0.0, 0.0};
  store->MaterialSets(3).Parameters = {18.0, 0.0, 0.0, 30000.0, 0.0, 21.0, 0.0, 500.0};
  store->Layers.Count = 3;
  const double thickness[] = {3.0, 4.0, 5.0};
  for (int l = 1; l <= 3; ++l) {
    store->Layers(l).Thickness = thickness[l - 1];
    store->Layers(l).MaterialSet = l;
  }
  store->Site.WaterTableDepth = 1.0;
  PyToolSoil soil;
  // The soil is prepared once and serves every depth below; only the units, depth and direction
  // change from case to case.
  ASSERT_TRUE(PreparePyToolSoil(*store, soil));
  struct Case {
    double depth, direction;
    int units;
  } cases[] = {{1.5, 1.0, kUnitsSI}, {3.0, 1.0, kUnitsSI},  {5.0, -1.0, kUnitsSI},
               {7.0, 1.0, 2},        {9.0, -1.0, kUnitsSI}, {15.0, 1.0, 2}};
  for (const Case& c : cases) {
    UnitTable units;
    SetUnitTable(c.units, units);
    PyToolCurve curve;
    ComputePyToolCurve(*store, soil, c.depth, c.direction, units, curve);
    NodePyCurveSet set;
    // This call has to come first: the deflection points below are scaled by the reference
    // deflection it finds, and the resistances and the calculation depth come from it too.
    SetUpNodePyCurve(c.depth, soil.Depths, soil.Profile, 1.0, 0.0, 0.0, 1, 1.0, soil.UserCurves,
                     store->Options.SoilDataSource, c.direction, 0.0, units, set);
    PyCurveDeflections y;
    ComputePyCurveYPoints(PyModelIdOf(set.Parameters), set.ReferenceDeflection, 1, 1.0, c.depth, y);
    // The set holds one value for its direction, so it is given for both the positive and the
    // negative side.
    const PyDirectionResistances r{set.UltimateResistance, set.UltimateResistance,
                                   set.SecondResistance, set.SecondResistance};
    for (int i = 1; i <= kPyCurveOutputPoints; ++i) {
      EXPECT_EQ(curve.Y[static_cast<std::size_t>(i - 1)], y(i)) << c.depth;
      EXPECT_DOUBLE_EQ(
          curve.P[static_cast<std::size_t>(i - 1)],
          EvaluatePyCurve(1, 1.0, set.CalculationDepth, set.Parameters, soil.BendingStiffness,
                          set.AverageUnitWeight, r, set.UserPoints, 1.0, y(i)))
          << c.depth << " point " << i;
    }
    EXPECT_GT(curve.P[24], 0.0) << c.depth;
  }
  // Without layers there is no soil to prepare, and the call reports this by returning false.
  auto empty = NewStore();
  empty->Layers.Count = 0;
  EXPECT_FALSE(PreparePyToolSoil(*empty, soil));
}

// The third value of a row is the option: 1 prints as Considered, 2 as Not Considered. No layers
// give an empty text.
TEST(PyToolCurveTest, EquivalentDepthSummaryListsEveryLayer) {
  EquivalentDepthTable depths;
  depths(1) = {0.0, 0.0, 1};
  depths(2) = {2.5, 3.25, 2};
  EXPECT_EQ(EquivalentDepthSummaryText(depths, 2),
            "\rLayer No: 1\rEquivalent depth of the layer top - positive: 0.000"
            "\rEquivalent depth of the layer top - negative: 0.000"
            "\rEquivalent depth calculation option: Considered\r"
            "\rLayer No: 2\rEquivalent depth of the layer top - positive: 2.500"
            "\rEquivalent depth of the layer top - negative: 3.250"
            "\rEquivalent depth calculation option: Not Considered\r");
  EXPECT_EQ(EquivalentDepthSummaryText(depths, 0), "");
  // Long numbers in every layer push the text past its limit. It is cut at 5000 characters, with
  // the start kept and the last layers lost.
  for (int l = 1; l <= kMaxLayers; ++l) depths(l) = {123456.789, 123456.789, 2};
  const std::string cut = EquivalentDepthSummaryText(depths, kMaxLayers);
  EXPECT_EQ(cut.size(), 5000u);
  EXPECT_EQ(cut.substr(0, 12), "\rLayer No: 1");
}

TEST(NodePyCurvesTest, NothingIsComputedWithoutResults) {
  auto store = NewStore();
  store->ResultsAvailable = 0;
  // The list starts with three old entries, so the test also shows that a call without results
  // empties it rather than leaving stale curves.
  std::vector<NodePyCurve> nodes(3);
  EXPECT_EQ(ComputeNodePyCurves(*store, SiUnits(), nodes), NodePyCurvesStatus::NoResults);
  EXPECT_TRUE(nodes.empty());
}

// Blanks at the end of both parts are dropped before they are joined. For the long trace, 1020 + 2
// + 7 = 1029 characters are cut to 1024, so of the notes only "bc" remains: positions 1018 and
// 1019 are the last of the trace, then come the two carriage returns.
TEST(NodePyCurvesTest, CalculationTextJoinsTraceAndNotesAndCutsAt1024) {
  EXPECT_EQ(JoinNodeCalculationText("Pu = 3   ", "depth 2  "), "Pu = 3\r\rdepth 2");
  const std::string longTrace(1020, 'a');
  const std::string joined = JoinNodeCalculationText(longTrace, "bcdefgh");
  EXPECT_EQ(joined.size(), 1024u);
  EXPECT_EQ(joined.substr(1018), "aa\r\rbc");
}

}  // namespace
}  // namespace quelmar
