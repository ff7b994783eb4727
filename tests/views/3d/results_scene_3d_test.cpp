#include "views/3d/results_scene_3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "kit/scene3d/scene3d.h"
#include "kit/scene3d/scene_data.h"
#include "views/3d/results_labels_3d.h"
#include "views/3d/scene_test_models.h"
#include "views/3d/view3d_camera.h"

namespace quelmar {
namespace {

using views3d_test::SmallModel;
using views3d_test::Units;

const scene3d::Scene& Scene() { return scene3d::CurrentScene(); }
std::array<float, 3> Vertex(int v) { return Scene().vertices[static_cast<std::size_t>(v - 1)]; }

TEST(FindResultExtremes, FirstLargestAndSmallestNeverNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<double> values;
    double max;
    int maxNode;
    double min;
    int minNode;
  };
  const Case cases[] = {
      {"plain", {1, 5, -2, 3}, 5, 2, -2, 3},
      {"ties keep the upper node", {4, 1, 4, 1}, 4, 1, 1, 2},
      {"NaN is skipped", {nan, 2, nan, -1}, 2, 2, -1, 4},
      {"all NaN", {nan, nan}, -DBL_MAX, 1, DBL_MAX, 1},
      {"one entry", {7}, 7, 1, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.values.size()) - 1;
    std::vector<double> depths;
    for (int i = 0; i <= n; ++i) depths.push_back(0.5 * i);
    const ResultExtremes e = FindResultExtremes(n, depths, c.values);
    EXPECT_EQ(e.Max, c.max);
    EXPECT_EQ(e.MaxNode, c.maxNode);
    EXPECT_EQ(e.DepthAtMax, 0.5 * (c.maxNode - 1));
    EXPECT_EQ(e.Min, c.min);
    EXPECT_EQ(e.MinNode, c.minNode);
    EXPECT_EQ(e.DepthAtMin, 0.5 * (c.minNode - 1));
  }
  const std::vector<double> depths = {3.0};
  const ResultExtremes none = FindResultExtremes(-1, depths, {});
  EXPECT_EQ(none.Max, -DBL_MAX);
  EXPECT_EQ(none.Min, DBL_MAX);
  EXPECT_EQ(none.MaxNode, 1);
  EXPECT_EQ(none.DepthAtMin, 3.0);
}

// 60 elements of 0.2 m; the bending moment of load case 2 peaks at node 23.
std::unique_ptr<ModelStore> MomentModel() {
  auto store = SmallModel(60, 12.0, {4.0, 8.0});
  store->LoadCases.Count = 2;
  for (int i = 0; i <= 60; ++i) store->Results.BendingMoment(2)(i) = 10.0 * std::sin(0.1 * i);
  store->Results.BendingMoment(2)(22) = 245.318;
  store->Results.BendingMoment(2)(60) = -37.906;
  store->TitleBlock.CreationTime = "10:20:30";
  store->TitleBlock.Date = "14/12/2026";
  return store;
}

TEST(Results3dSummary, ReadsAsTheWindowShowsIt) {
  auto store = MomentModel();
  const std::string summary = Results3dSummaryText(*store, Units(1), 3, 2);
  EXPECT_EQ(summary,
            "Bending Moment for Load Combination 2\r\n\r\n"
            "Max = 245.318 (kN.m)\r\n"
            "Node 23 - [4.40 m below Pile Top]    \r\n\r\n"
            "Min = -37.906 (kN.m)\r\n"
            "Node 61 - [12.00 m below Pile Top]");
  EXPECT_EQ(Results3dSummaryField(store->TitleBlock, summary),
            "10:20:30 14/12/2026\r\n\r\n\r\n" + summary);
  // Rotation: radians in both systems; bending stiffness with its "²".
  store->Options.UnitSystem = kUnitsEnglish;
  const std::string rotation = Results3dSummaryText(*store, Units(2), 2, 2);
  EXPECT_EQ(rotation.substr(0, 38), "Rotation for Load Combination 2\r\n\r\nMax");
  EXPECT_NE(rotation.find("(Rad)\r\nNode 1 - [0.00 ft below Pile Top]"), std::string::npos);
  EXPECT_NE(Results3dSummaryText(*store, Units(2), 8, 2).find("(kip.ft\xB2)"), std::string::npos);
}

// A deflection whose extremes three decimals would write as zeros: each is
// written with its value; a true zero stays "0.000".
TEST(Results3dSummary, WritesSmallExtremesWithTheirValues) {
  auto store = MomentModel();
  for (int i = 0; i <= 60; ++i) store->Results.Deflection(2)(i) = 0.0;
  store->Results.Deflection(2)(0) = 4.2e-4;
  store->Results.Deflection(2)(30) = -1.5e-4;
  const std::string summary = Results3dSummaryText(*store, Units(1), 1, 2);
  EXPECT_NE(summary.find("Max = 4.20E-04 (m)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Min = -1.50E-04 (m)"), std::string::npos) << summary;
  for (int i = 0; i <= 60; ++i) store->Results.Deflection(2)(i) = 0.0;
  EXPECT_NE(Results3dSummaryText(*store, Units(1), 1, 2).find("Min = 0.000 (m)"),
            std::string::npos);
}

// A value below 1 keeps three significant digits: where three decimals
// would keep fewer it is written as the 3D view's labels write it, in
// exponent form. Each rotation is held at every node, so it is both the
// largest and the smallest.
TEST(Results3dSummary, SmallValuesKeepThreeSignificantDigits) {
  struct Case {
    double rotation;
    const char* written;
  };
  const Case cases[] = {
      {-0.002697, "-2.70E-03"}, {1.234e-5, "1.23E-05"}, {0.0512, "5.12E-02"},
      {-0.0987, "-9.87E-02"},   {0.1234, "0.123"},      {0.5, "0.500"},
      {123.4, "123.400"},       {-0.9996, "-1.000"},    {0.0, "0.000"},
  };
  auto store = MomentModel();
  for (const Case& c : cases) {
    for (int i = 0; i <= 60; ++i) store->Results.Rotation(2)(i) = c.rotation;
    const std::string summary = Results3dSummaryText(*store, Units(1), 2, 2);
    const std::string unit = std::string(" ") + c.written + " (Rad)\r\n";
    EXPECT_NE(summary.find("Max =" + unit), std::string::npos) << c.rotation << "\n" << summary;
    EXPECT_NE(summary.find("Min =" + unit), std::string::npos) << c.rotation << "\n" << summary;
  }
}

TEST(Results3dScene, DiagramIsNormalisedToTheScalingFactor) {
  struct Case {
    int quantity;
    int factor;
    int system;
    std::vector<double> values;
    std::vector<float> x;
  };
  const Case cases[] = {
      {1, 5, 1, {0.01, -0.02, 0.005}, {5.0f, -10.0f, 2.5f}},
      {1, 5, 2, {0.01, -0.02, 0.005}, {5.0f, -10.0f, 2.5f}},  // the same width in feet
      {3, 1, 1, {100, 50, 25}, {2.0f, 1.0f, 0.5f}},
      {3, 50, 1, {-100, -50, 0}, {-100.0f, -50.0f, 0.0f}},
      {4, 5, 1, {0, 0, 0}, {0.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    auto store = SmallModel(2, 4.0, {});
    store->Options.UnitSystem = c.system;
    for (int i = 0; i <= 2; ++i) {
      store->Results.Deflection(1)(i) = c.values[static_cast<std::size_t>(i)];
      store->Results.BendingMoment(1)(i) = c.values[static_cast<std::size_t>(i)];
      store->Results.ShearForce(1)(i) = c.values[static_cast<std::size_t>(i)];
    }
    Plot3dSettings s;
    s.DiagramScalingFactor = c.factor;
    const Results3dScene r = BuildResults3dScene(*store, Units(c.system), s, c.quantity, 1);
    for (int i = 0; i <= 2; ++i) {
      const std::array<float, 3> p = Vertex(r.Anchors.ValueVertex[static_cast<std::size_t>(i)]);
      EXPECT_FLOAT_EQ(p[0], c.x[static_cast<std::size_t>(i)]) << c.quantity << " node " << i;
      EXPECT_FLOAT_EQ(p[2], -2.0f * i);
      EXPECT_EQ(r.Anchors.NodeValue[static_cast<std::size_t>(i)],
                c.values[static_cast<std::size_t>(i)]);
    }
  }
}

TEST(Results3dScene, AxesConesAndLayerBoxes) {
  auto store = SmallModel(4, 8.0, {3.0, 2.0, 4.0}, 1.0);
  Plot3dSettings s;
  s.ShowSoilLayers = 1;
  s.SoilLayerLineThickness = 3;
  const Results3dScene r = BuildResults3dScene(*store, Units(1), s, 1, 1);
  const Results3dLabelAnchors& a = r.Anchors;
  EXPECT_EQ(Vertex(a.AxisTipZ), (std::array<float, 3>{0, 0, 4}));
  EXPECT_EQ(Vertex(a.AxisTipX), (std::array<float, 3>{3, 0, 1}));
  EXPECT_EQ(Vertex(a.AxisTipY), (std::array<float, 3>{0, 3, 1}));
  // Cones: two rings of 8 facets each, the Z cone closed at its base.
  const int layerFacets = 2 * 3;
  EXPECT_EQ(W3dCount(kW3dCountFacets), 17 + 16 + 16 + layerFacets);
  // Lines: pile, diagram, 5 node-to-value lines, 3 axes, then per layer
  // the top outline and four edges, the last layer also its bottom.
  EXPECT_EQ(W3dCount(kW3dCountLines), 1 + 1 + 5 + 3 + 5 + 5 + 6);
  const float half = 0.5f * 8.0f + 2.0f;
  EXPECT_EQ(Vertex(r.LayerTopCornerVertices(1, 3)), (std::array<float, 3>{half, -half, -4.0f}));
  EXPECT_EQ(Vertex(r.LayerTopCornerVertices(4, 3)), (std::array<float, 3>{-half, -half, -4.0f}));
  EXPECT_EQ(Scene().materials[9].width, 3);  // the first layer after the axes' 3..8
  EXPECT_EQ(Scene().materials[9].rgb, 10);
  // Without the axes the boxes stand where they stood.
  s.ShowGlobalAxes = 0;
  const Results3dScene bare = BuildResults3dScene(*store, Units(1), s, 1, 1);
  EXPECT_EQ(bare.Anchors.AxisTipX, 0);
  EXPECT_EQ(Vertex(bare.LayerTopCornerVertices(1, 3)), (std::array<float, 3>{half, -half, -4.0f}));
  EXPECT_EQ(Scene().materials[3].rgb, 10);
  EXPECT_EQ(W3dCount(kW3dCountFacets), layerFacets);
}

TEST(Results3dScene, BendingStiffnessOfTheLastNodeIsTheLastElements) {
  auto store = SmallModel(3, 3.0, {});
  for (int i = 0; i <= 3; ++i) store->Results.BendingStiffness(1)(i) = 1000.0 * (i + 1);
  EXPECT_EQ(Results3dStoredValue(*store, 8, 1, 2), 3000.0);
  EXPECT_EQ(Results3dStoredValue(*store, 8, 1, 3), 3000.0);
}

TEST(Results3dLabels, NumbersByQuantityAndDecimals) {
  struct Case {
    const char* name;
    int quantity, system, decimals;
    double stored;
    const char* text;
  };
  const Case cases[] = {
      {"moment", 3, 1, 3, 245.318, "  245.318"},
      {"large moment", 3, 1, 3, 1234.5, "  1.23E+03"},
      {"zero moment", 3, 1, 3, 0.0, "  0.000"},
      {"tiny deflection", 1, 1, 3, 0.0004, "  4.00E-04"},
      // Three decimals would leave two significant digits, one or none.
      {"deflection", 1, 1, 3, 0.0123, "  1.23E-02"},
      {"small moment", 3, 1, 3, -0.002697, "  -2.70E-03"},
      {"moment of one decimal", 3, 1, 1, 0.5, "  5.00E-01"},
      {"moment below 1", 3, 1, 3, 0.5, "  0.500"},
      {"moment of one decimal over 1", 3, 1, 1, 123.4, "  123.4"},
      {"zero deflection", 1, 1, 3, 0.0, "  0.00E+00"},
      {"rotation", 2, 1, 3, 0.0021, "  2.10E-03"},
      {"English moment of 1200 kN.m", 3, 2, 3, 1200.0, "  8.85E+02"},
      {"English shear in kip", 4, 2, 2, 44.482216, "  10.00"},
      {"five decimals", 3, 1, 5, 1.5, "  1.50000"},
      {"decimals held to nine", 3, 1, 12, 1.5, "  1.500000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NodeValueLabel(c.quantity, c.stored, Units(c.system), LabelNumberFormat(c.decimals)),
              c.text)
        << c.name;
  }
  EXPECT_EQ(LabelNumberFormat(4), "(F10.4)");
  EXPECT_EQ(LabelNumberFormat(5), "(F15.5)");
  EXPECT_EQ(LabelNumberFormat(0), "(F10.1)");
  EXPECT_EQ(NodeDepthLabel(12345.678, Units(1), LabelNumberFormat(5)), "  12345.67800");
  EXPECT_EQ(LayerLevelLabel(-3.5, Units(1), true, LabelNumberFormat(2)), " -3.50  RL(m)");
  EXPECT_EQ(LayerLevelLabel(-3.048, Units(2), false, LabelNumberFormat(2)), " -10.00  RL(ft)");
}

TEST(Results3dLabels, StandAtTheirVerticesInDrawingOrder) {
  auto store = SmallModel(2, 4.0, {1.5, 2.5}, 0.5);
  Plot3dSettings s;
  s.ShowSoilLayers = 1;
  s.ShowNodeDepths = 1;
  s.LabelFontSize = 9;
  const Results3dScene r = BuildResults3dScene(*store, Units(1), s, 3, 1);
  const std::vector<Label3d> labels = Results3dLabels(*store, Units(1), s, 3, r);
  ASSERT_EQ(labels.size(), 3u + 3u + 2u + 3u);
  EXPECT_EQ(labels[0].Vertex, r.Anchors.ValueVertex[0]);
  EXPECT_EQ(labels[3].Vertex, r.Anchors.NodeVertex[0]);
  EXPECT_EQ(labels[4].Text, "  2.000");
  EXPECT_EQ(labels[7].Text, " -1.000  RL(m)");
  EXPECT_EQ(labels[7].Vertex, r.LayerTopCornerVertices(1, 2));
  EXPECT_NEAR(labels[0].Width, 0.0073331, 1e-6);
  EXPECT_NEAR(labels[0].Height, 0.0183333, 1e-6);
  EXPECT_EQ(labels[0].Colour, 65536 * 64);
  EXPECT_EQ(labels[8].Text, "   X");
  EXPECT_EQ(labels[9].Text, "   Z");
  EXPECT_EQ(labels[10].Text, "   Y");
  EXPECT_EQ(labels[10].Colour, 191 * 256);
  EXPECT_TRUE(labels[10].Bold);
  EXPECT_EQ(labels[10].Align, 1);
}

// Labels a character cell apart stacked along a line: each node label that
// would cover one kept before it is left out; the extremes and the labels
// that are no node's are always kept.
TEST(Results3dLabels, ThinningKeepsExtremesAndOthersAndNoOverlap) {
  std::vector<Label3d> labels;
  std::vector<double> xs, ys;
  for (int i = 0; i < 10; ++i) {
    labels.push_back({i + 1, "  12.345", 0, 0, false, 0.01f, 0.02f, i, i == 6 || i == 9});
    xs.push_back(0.5);
    ys.push_back(0.9 - 0.008 * i);  // far closer than the 0.02 cell height
  }
  labels.push_back({20, "   X", 0, 1, true, 0.01f, 0.02f});
  xs.push_back(0.55);
  ys.push_back(0.9);
  const std::vector<bool> shown = VisibleLabels3d(labels, xs, ys);
  ASSERT_EQ(shown.size(), labels.size());
  EXPECT_TRUE(shown[6]);
  EXPECT_TRUE(shown[9]);
  EXPECT_TRUE(shown[10]);  // the axis name
  EXPECT_FALSE(shown[0]);  // under the axis name
  EXPECT_FALSE(shown[5]);  // under the extreme below it
  for (std::size_t i = 0; i < 10; ++i)
    for (std::size_t j = i + 1; j < 10; ++j)
      if (shown[i] && shown[j])
        EXPECT_FALSE(
            BoxesOverlap(Label3dBox(labels[i], xs[i], ys[i]), Label3dBox(labels[j], xs[j], ys[j])))
            << i << " " << j;
  EXPECT_GE(std::count(shown.begin(), shown.end(), true), 4);
  // Spread out, every label is drawn.
  for (int i = 0; i < 10; ++i) ys[static_cast<std::size_t>(i)] = 0.8 - 0.05 * i;
  const std::vector<bool> spread = VisibleLabels3d(labels, xs, ys);
  EXPECT_EQ(std::count(spread.begin(), spread.end(), true), 11);
}

// A box spans the characters, not the leading blanks, a cell high.
TEST(Results3dLabels, BoxFollowsTheTextAndItsAlignment) {
  const Label3d left{1, "  12.5", 0, 0, false, 0.01f, 0.02f, 0};
  const LabelBox a = Label3dBox(left, 0.5, 0.5);
  EXPECT_GT(a.Left, 0.5);
  EXPECT_GE(a.Right - a.Left, 4 * 0.01);
  EXPECT_NEAR(a.Top - a.Bottom, 0.02, 1e-7);
  Label3d centred = left;
  centred.Align = 1;
  const LabelBox c = Label3dBox(centred, 0.5, 0.5);
  EXPECT_LT(c.Left, 0.5);
  EXPECT_GT(c.Right, 0.5);
  EXPECT_FALSE(BoxesOverlap(a, {a.Right, a.Bottom, a.Right + 0.1, a.Top}));  // touching
  EXPECT_TRUE(BoxesOverlap(a, {a.Left + 0.001, a.Top - 0.001, a.Right, a.Top + 0.02}));
}

// A value and a depth in one spot: the value is drawn whatever the depth
// (the tip's, kept first among the depths); a depth written before its
// node stands left of it, and a node's depth goes across the pile from
// its value (a negative value stands before its point).
TEST(Results3dLabels, ADepthGivesWayToEveryValueAndStandsAcrossThePile) {
  const Label3d value{1, "  0.125", 0, 0, false, 0.01f, 0.02f, 4};
  Label3d tip{2, "  12.000", 0, 0, false, 0.01f, 0.02f, 4, true};
  tip.Depth = true;
  Label3d other = tip;
  other.Extreme = false;
  other.Node = 3;
  const std::vector<double> xs = {0.5, 0.5, 0.5}, ys = {0.5, 0.5, 0.7};
  for (const std::vector<Label3d>& labels :
       {std::vector<Label3d>{value, tip, other}, std::vector<Label3d>{tip, value, other}}) {
    const std::vector<bool> shown = VisibleLabels3d(labels, xs, ys);
    EXPECT_EQ(shown[0], !labels[0].Depth);
    EXPECT_EQ(shown[1], !labels[1].Depth);
    EXPECT_TRUE(shown[2]);  // clear of both
  }
  Label3d before = tip;
  before.BeforeAnchor = true;
  const LabelBox b = Label3dBox(before, 0.5, 0.5);
  EXPECT_LT(b.Right, 0.5);
  EXPECT_GE(b.Right - b.Left, 6 * 0.01);
  const std::vector<bool> apart = VisibleLabels3d({value, before}, xs, ys);
  EXPECT_TRUE(apart[0] && apart[1]);

  auto store = SmallModel(2, 4.0, {4.0});
  store->Results.Deflection(1)(0) = 0.012;
  store->Results.Deflection(1)(1) = -0.004;
  store->Results.Deflection(1)(2) = 0.0;
  Plot3dSettings s;
  s.ShowNodeDepths = 1;
  const Results3dScene r = BuildResults3dScene(*store, Units(1), s, 1, 1);
  const std::vector<Label3d> labels = Results3dLabels(*store, Units(1), s, 1, r);
  ASSERT_GE(labels.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Label3d& v = labels[static_cast<std::size_t>(i)];
    const Label3d& d = labels[static_cast<std::size_t>(3 + i)];
    EXPECT_FALSE(v.Depth);
    EXPECT_TRUE(d.Depth);
    EXPECT_EQ(d.Node, i);
    EXPECT_EQ(v.BeforeAnchor, i == 1);  // -4.00E-03
    EXPECT_EQ(d.BeforeAnchor, i != 1);
  }
}

// Node rows closer than a label's height, the values before their points
// on one side of the pile and the depths on the other, node 1's value and
// the head's and tip's depths always kept: the values drawn are every other
// row from node 1, and so are the depths; no depth is drawn level with
// (its height meeting that of) another node's value, where it would be read
// as that value's depth, and each value drawn has its own depth beside it.
// The tip's value is one of those always drawn.
TEST(Results3dLabels, ADepthNeverStandsLevelWithAnotherNodesValue) {
  std::vector<Label3d> labels;
  std::vector<double> xs, ys;
  for (int depth = 0; depth <= 1; ++depth)
    for (int i = 0; i < 10; ++i) {
      Label3d l{i + 1, depth ? "  12.000" : "  -1.00E-03", 0, 0, false, 0.01f, 0.02f, i};
      l.Depth = depth == 1;
      l.Extreme = depth ? i == 0 || i == 9 : i == 1;
      l.BeforeAnchor = !l.Depth;
      labels.push_back(l);
      xs.push_back(depth ? 0.5 : 0.45);
      ys.push_back(0.9 - 0.012 * i);  // rows closer than the 0.02 cell height
    }
  const std::vector<bool> shown = VisibleLabels3d(labels, xs, ys);
  int values = 0;
  for (std::size_t v = 0; v < 10; ++v) {
    if (!shown[v]) continue;
    ++values;
    EXPECT_TRUE(shown[10 + v]) << "the depth of value " << v;
    for (std::size_t d = 10; d < 20; ++d)
      if (shown[d] && d != 10 + v)
        EXPECT_GE(std::fabs(ys[d] - ys[v]), 0.02) << "depth " << d - 10 << " by value " << v;
  }
  EXPECT_EQ(values, 5);

  auto store = SmallModel(4, 4.0, {4.0});
  const double deflection[] = {0.01, 0.004, -0.002, -0.004, -0.001};
  for (int i = 0; i <= 4; ++i) store->Results.Deflection(1)(i) = deflection[i];
  Plot3dSettings s;
  const Results3dScene r = BuildResults3dScene(*store, Units(1), s, 1, 1);
  const std::vector<Label3d> nodes = Results3dLabels(*store, Units(1), s, 1, r);
  ASSERT_GE(nodes.size(), 5u);
  EXPECT_EQ(nodes[4].Node, 4);
  EXPECT_TRUE(nodes[4].Extreme);   // the tip's, neither the largest nor the smallest
  EXPECT_TRUE(nodes[3].Extreme);   // the smallest
  EXPECT_FALSE(nodes[2].Extreme);  // neither head, tip nor extreme
}

// The front view of a 60-element pile: the value labels drawn cover none
// of one another, the largest and smallest values and the head's are among
// them, and the column along the pile is thinned.
TEST(Results3dLabels, ALongPilesValuesAreThinnedAndTheExtremesLabelled) {
  auto store = SmallModel(60, 30.0, {30.0});
  for (int i = 0; i <= 60; ++i)
    store->Results.BendingMoment(1)(i) = 750.0 * std::sin(3.14159 * i / 40.0);
  Plot3dSettings s;
  s.ShowNodeDepths = 1;
  const Results3dScene r = BuildResults3dScene(*store, Units(1), s, 3, 1);
  View3dCamera camera;
  ScaleView3dToScene(camera);
  SetResults3dCamera(camera, 0.0);
  ApplyCameraToKit(camera);
  W3dViewport(900, 600);
  const std::vector<Label3d> labels = Results3dLabels(*store, Units(1), s, 3, r);
  std::vector<double> xs(labels.size()), ys(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i)
    W3dProjectP(labels[i].Vertex, labels[i].Vertex, xs[i], ys[i]);
  const std::vector<bool> shown = VisibleLabels3d(labels, xs, ys);
  int values = 0;
  bool max = false, min = false, head = false, tip = false, headValue = false;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (!shown[i] || labels[i].Node < 0) continue;
    const bool value = i < 61;
    values += value;
    max = max || (value && labels[i].Text == "  750.000");
    min = min || (value && labels[i].Text == "  -750.000");
    headValue = headValue || (value && labels[i].Node == 0);
    head = head || (!value && labels[i].Node == 0);
    tip = tip || (!value && labels[i].Node == 60);
    // Two that are always drawn (the head's value 0 and its depth share a
    // spot) are moved apart where they are drawn, as the window's tests hold.
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      if (shown[j] && labels[j].Node >= 0 && !(labels[i].Extreme && labels[j].Extreme))
        EXPECT_FALSE(
            BoxesOverlap(Label3dBox(labels[i], xs[i], ys[i]), Label3dBox(labels[j], xs[j], ys[j])))
            << labels[i].Text << " / " << labels[j].Text;
  }
  EXPECT_TRUE(max);
  EXPECT_TRUE(min);
  EXPECT_TRUE(headValue);
  EXPECT_TRUE(head);
  EXPECT_TRUE(tip);
  EXPECT_LT(values, 61);
  EXPECT_GT(values, 5);
}

}  // namespace
}  // namespace quelmar
