#include "solver/node_curve_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quelmar {
namespace {

PyMaterialParameters Record(int code, double col4 = 0.0, double col5 = 0.0, double col8 = 0.0) {
  PyMaterialParameters r{};
  r[0] = 18.0;
  r[3] = col4;
  r[4] = col5;
  r[5] = code;
  r[7] = col8;
  return r;
}

// A pile of 4 elements and 8 m has nodes at 0, 2, 4, 6, 8 m. Layers: sand
// (code 31) 0..4 m, weak rock (code 41, E = 1000 growing 500 per m) 4..7 m.
// The node at 4 m takes the lower layer; the rock's E grows with the depth
// below its top; the node at 8 m, below the last layer, takes that layer
// with its depth counted from the layer's top (4 m).
TEST(NodeCurveTablesTest, LayerRecordsOfTheNodes) {
  const std::vector<int> type = {3, 4}, wet = {0, 1};
  const std::vector<double> thickness = {4.0, 3.0};
  std::vector<PyMaterialParameters> layers = {Record(31, 0.0, 2000.0),
                                              Record(41, 1000.0, 0.25, 500.0)};
  std::vector<PyMaterialParameters> nodes(5);
  AssignLayerRecordsToNodes(4, 8.0, 2, type, wet, thickness, layers, nodes);
  EXPECT_EQ(SoilModelCodeOf(nodes[0]), 31);
  EXPECT_EQ(SoilModelCodeOf(nodes[1]), 31);
  EXPECT_EQ(nodes[1][4], 2000.0);
  EXPECT_EQ(SoilModelCodeOf(nodes[2]), 41);
  EXPECT_EQ(nodes[2][3], 1000.0);
  EXPECT_EQ(nodes[3][3], 2000.0);
  EXPECT_EQ(nodes[4][3], 3000.0);

  layers[1][7] = -1000.0;  // E would fall below zero: held at 0.001
  AssignLayerRecordsToNodes(4, 8.0, 2, type, wet, thickness, layers, nodes);
  EXPECT_EQ(nodes[3][3], 0.001);
  // Sand keeps its values whatever the depth.
  EXPECT_EQ(nodes[0][3], 0.0);
}

// Each listed node gets its code's 25 deflections and the curve there, in
// list order; a node whose code has no curve gets rows of zeros.
TEST(NodeCurveTablesTest, TablesOfListedNodes) {
  const int n = 2;
  std::vector<PyMaterialParameters> table = {Record(52, 300.0), Record(13),
                                             Record(51, 1000.0, 0.0)};
  const std::vector<double> depth = {0.0, 1.0, 2.0}, pu = {100.0, 100.0, 100.0}, pc(3, 0.0),
                            yref = {0.01, 0.01, 0.01}, ei(3, 1e6);
  const std::vector<int> list = {3, 2, 1};
  NodeCurveTableInputs in;
  in.ElementCount = n;
  in.Depth = depth;
  in.NodeTable = table;
  in.Ultimate = pu;
  in.Second = pc;
  in.Reference = yref;
  in.Diameter = 1.0;
  in.BendingStiffness = ei;
  in.Nodes = list;
  std::vector<SoilModelCurveDeflections> y(3), p(3);
  for (auto& row : y) row.fill(7.0);
  for (auto& row : p) row.fill(7.0);
  TabulateNodeSoilModelCurves(in, y, p);
  // Node 3, code 51 (E = 1000, nu = 0): k = 650, the reference deflection
  // Pu / k; points k x 0.05 of it, Pu from the 20th on.
  const double w = 100.0 / 650.0;
  EXPECT_NEAR(y[0][10], 0.5 * w, 1e-15);
  EXPECT_NEAR(p[0][10], 50.0, 1e-12);
  EXPECT_NEAR(p[0][24], 100.0, 1e-12);
  // Node 2, code 13: nothing.
  for (int k = 0; k < kSoilModelCurvePoints; ++k) {
    EXPECT_EQ(y[1][k], 0.0);
    EXPECT_EQ(p[1][k], 0.0);
  }
  // Node 1, code 52: p = 300 y at y = k x 0.005 D.
  EXPECT_NEAR(y[2][24], 0.12, 1e-15);
  EXPECT_NEAR(p[2][24], 36.0, 1e-12);
}

// The build reads the store, SI as it always is: with English display units
// chosen nothing is converted again. Two elements over 4 m in one layer of
// code 52 (300 kN/m per m): every node's row is p = 300 y at y = 0 ..
// 0.12 D, the rows beyond the nodes are cleared.
TEST(NodeCurveTablesTest, BuildFromTheStore) {
  auto store = std::make_unique<ModelStore>();
  store->Options.PileElementCount = 2;
  store->Options.UnitSystem = 2;
  store->PileLength = 4.0;
  store->NewSection.Dimensions(1) = 0.5;
  store->NewSection.ElasticModulus = 2.0e8;
  store->NewSection.SecondMomentOfArea = 0.003;
  store->Layers.Count = 1;
  store->Layers(1).Thickness = 10.0;
  store->Layers(1).MaterialSet = 1;
  store->Layers(1).SoilLayerType = 3;
  store->MaterialSets.Count = 1;
  store->MaterialSets(1).Parameters = Record(52, 300.0, 0.3);
  for (int i = 0; i <= 2; ++i) store->Results.UltimateResistance(1)(i) = 100.0;
  store->PyOutput.Deflection.Fill(9.0);
  store->PyOutput.Resistance.Fill(9.0);
  BuildSoilModelCurveTables(*store);
  for (int i = 1; i <= 3; ++i) {
    for (int t = 1; t <= kSoilModelCurvePoints; ++t) {
      const double y = (t - 1) * 0.005 * 0.5;
      EXPECT_NEAR(store->PyOutput.Deflection(i, t), y, 1e-15);
      EXPECT_NEAR(store->PyOutput.Resistance(i, t), 300.0 * y, 1e-12);
    }
  }
  EXPECT_EQ(store->PyOutput.Deflection(4, 2), 0.0);
  EXPECT_EQ(store->PyOutput.Resistance(301, 25), 0.0);
}

// English input to SI. Sand's unit weight of 120 lbf/ft3 is
// 18.850495681634403 kN/m3. A rock's rate of its strength (lbf/in2 per ft,
// the strength going to MPa) becomes MPa per m: 0.0068947573 / 0.3048 =
// 0.0226206; its modulus rate, to kPa per m, 22.6206.
TEST(NodeCurveTablesTest, EnglishRecordsToSi) {
  PyMaterialParameters sand = Record(31, 0.0, 1.0);
  sand[0] = 120.0;
  ConvertSoilModelRecordToSi(3, sand);
  EXPECT_DOUBLE_EQ(sand[0], 18.850495681634403);
  EXPECT_DOUBLE_EQ(sand[4], 271.4471378155355);

  PyMaterialParameters rock = Record(41, 1.0, 0.2, 1.0);
  rock[0] = 1.0;
  rock[1] = 1.0;
  rock[6] = 1.0;
  ConvertSoilModelRecordToSi(4, rock);
  EXPECT_NEAR(rock[1], 0.0068947573, 1e-10);
  EXPECT_NEAR(rock[3], 6.8947573, 1e-7);
  EXPECT_NEAR(rock[6], 0.0068947573 / 0.3048, 1e-10);
  EXPECT_NEAR(rock[7], 6.8947573 / 0.3048, 1e-7);
  EXPECT_EQ(rock[4], 0.2);  // Poisson's ratio has no unit

  // Code 51 converts by its layer's type; in a null layer not at all.
  PyMaterialParameters plastic = Record(51, 1.0, 0.3, 1.0);
  ConvertSoilModelRecordToSi(2, plastic);
  EXPECT_NEAR(plastic[3], 6.8947573, 1e-7);
  PyMaterialParameters untouched = Record(51, 1.0, 0.3, 1.0);
  ConvertSoilModelRecordToSi(1, untouched);
  EXPECT_EQ(untouched, Record(51, 1.0, 0.3, 1.0));
}

}  // namespace
}  // namespace quelmar
