/*
 * Builds the model's 3D scene from small stores and reads back the geometry, materials and
 * numbering it leaves in the kit. BuildModel3dScene fills the one current scene and returns the
 * tables that picking relies on, so each check must follow the build it is about. Facets come in a
 * fixed order of layer walls, node plates, head symbols and then node loads, and the tests hold
 * that order by working out the expected numbers from the layer and element counts.
 */
#include "views/3d/model_scene_3d.h"

#include <gtest/gtest.h>

#include "kit/scene3d/scene3d.h"
#include "kit/scene3d/scene_data.h"
#include "views/3d/scene_test_models.h"

namespace quelmar {
namespace {

using views3d_test::SmallModel;

// Refers to the kit's shared scene, so what it shows changes with the next build.
const scene3d::Scene& Scene() { return scene3d::CurrentScene(); }

// Vertex, facet and line numbers start at 1 while their vectors start at 0, hence the subtraction
// here and below. Materials are indexed by their number as it stands.
std::array<float, 3> Vertex(int v) { return Scene().vertices[static_cast<std::size_t>(v - 1)]; }

int FacetMaterial(int f) { return Scene().facets[static_cast<std::size_t>(f - 1)].material; }
int LineMaterial(int l) { return Scene().lines[static_cast<std::size_t>(l - 1)].material; }

// With the node loads off, the scene's facets are just the pickable ones, so the facet count can
// be compared with PickableObjectCount.
ModelViewDisplayOptions NoNodeLoads() {
  ModelViewDisplayOptions o;
  o.ShowPointLoad = 0;
  o.ShowLineLoad = 0;
  o.ShowDisplacementLoad = 0;
  return o;
}

TEST(ModelScene3d, NumbersWallsPlatesAndHeadSymbolsForPicking) {
  struct Case {
    const char* name;
    std::vector<double> layers;
    int condition;
    double v, h, m;
    int symbols;
    bool lateral, axial, moment;
  };
  // A head load is drawn from a magnitude of 1e-8 upwards, so 9e-9 gives no symbol and exactly
  // 1e-8 gives one. With the rotation fixed, the moment of 30 is left out although it is not zero.
  const Case cases[] = {
      {"all three", {2, 3}, kHeadFree, 100, 50, 20, 3, true, true, true},
      {"no layers", {}, kHeadFree, 100, 50, 20, 3, true, true, true},
      {"below 1e-8", {2, 3}, kHeadFree, 9e-9, -9e-9, 0, 0, false, false, false},
      {"exactly 1e-8", {4}, kHeadDeflectionAndRotation, 0, 1e-8, 0, 1, true, false, false},
      {"rigid head", {2, 3, 1}, kHeadRotationFixed, 10, 5, 30, 2, true, true, false},
      {"moment only", {2}, kHeadRotationalSpring, 0, 0, 30, 1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = SmallModel(4, 8.0, c.layers);
    store->LoadCases(1) = {c.condition, c.v, c.h, c.m};
    const Model3dPickTables t = BuildModel3dScene(*store, NoNodeLoads(), 1);
    const int l = static_cast<int>(c.layers.size());
    const int n = 4;
    // Walls, then one plate for each of the n + 1 nodes, then symbols: two layers, four elements
    // and three symbols make 2 + 5 + 3 = 10.
    EXPECT_EQ(t.PickableObjectCount, l + n + 1 + c.symbols);
    EXPECT_EQ(W3dCount(kW3dCountFacets), l + n + 1 + c.symbols);
    for (int i = 1; i <= l; ++i) {
      EXPECT_EQ(t.FacetMaterialTable(i), 2 * i + 1);
      EXPECT_EQ(FacetMaterial(i), 2 * i + 1);
    }
    for (int f = l + 1; f <= l + n + 1; ++f) EXPECT_EQ(t.FacetMaterialTable(f), 2 * l + 3);
    for (int f = l + n + 2; f <= t.PickableObjectCount; ++f)
      EXPECT_EQ(t.FacetMaterialTable(f), 2 * l + 4);
    // Lines: the axis, one outline per layer, then the symbols in order.
    int next = l + 2;
    // Hands out the next line number only for a drawn symbol and 0 otherwise, so the three calls
    // must stay in the order lateral, axial, moment. With three layers and a rigid head they give
    // 5, 6 and 0.
    auto line = [&](bool drawn) { return drawn ? next++ : 0; };
    EXPECT_EQ(t.SymbolLines.LateralLoadLine, line(c.lateral));
    EXPECT_EQ(t.SymbolLines.AxialLoadLine, line(c.axial));
    EXPECT_EQ(t.SymbolLines.MomentArcLine, line(c.moment));
    // The scene writes nothing into the model.
    EXPECT_EQ(store->NewLoadCase.ConditionIndex, 0);
  }
}

TEST(ModelScene3d, LayerWallsStandAtTheFarSideAndCornersAreKeptFourthFirst) {
  auto store = SmallModel(2, 5.0, {2.0, 3.0}, 1.5);
  const Model3dPickTables t = BuildModel3dScene(*store, NoNodeLoads(), 1);
  // T = 5: x from -6.75 to 6.75, y from -3.5 to 5.5. Vertices 1..3 are nodes.
  for (int i = 1; i <= 2; ++i) {
    // The last vertex before layer i: three nodes, then eight vertices for each layer above. For
    // layer 2 that is 11, so its fourth corner, kept in row 1, is vertex 15.
    const int v = 3 + 8 * (i - 1);
    EXPECT_EQ(t.LayerTopCornerVertices(1, i), v + 4);
    EXPECT_EQ(t.LayerTopCornerVertices(2, i), v + 3);
    EXPECT_EQ(t.LayerTopCornerVertices(3, i), v + 2);
    EXPECT_EQ(t.LayerTopCornerVertices(4, i), v + 1);
  }
  const std::array<float, 3> fourth = Vertex(t.LayerTopCornerVertices(1, 2));
  EXPECT_FLOAT_EQ(fourth[0], 6.75f);
  EXPECT_FLOAT_EQ(fourth[1], -3.5f);
  EXPECT_FLOAT_EQ(fourth[2], -0.5f);  // 1.5 - 2
  // The wall of layer 1 spans the full width at y = ymax, top to bottom.
  const std::vector<int> wall = Scene().facets[0].vertices;
  ASSERT_EQ(wall.size(), 4u);
  for (int v : wall) EXPECT_FLOAT_EQ(Vertex(v)[1], 5.5f);
  // The wall's outline starts at the bottom edge, 2 m below the head level of 1.5, and then goes
  // up to the top.
  EXPECT_FLOAT_EQ(Vertex(wall[0])[2], -0.5f);
  EXPECT_FLOAT_EQ(Vertex(wall[1])[2], 1.5f);
  EXPECT_EQ(LineMaterial(2), kLayerOutlineMaterial);
  EXPECT_EQ(Scene().materials[3].rgb, 10);  // layer 1's set colour
  EXPECT_EQ(Scene().materials[5].rgb, 20);
  // The pile axis from the head level down.
  EXPECT_FLOAT_EQ(Vertex(1)[2], 1.5f);
  EXPECT_FLOAT_EQ(Vertex(3)[2], -3.5f);
}

TEST(ModelScene3d, MaterialsAndSizesFollowTheMesh) {
  struct Case {
    int mode, density, elements;
    int axisWidth;
    float half;
  };
  // In automatic mode the density sets the sizes; in manual mode the element count does, and the
  // density stays at 1 to show it has no say. The plates shrink past 100 and again past 150
  // elements, so both sides of each limit are tried.
  const Case cases[] = {
      {kMeshAutomatic, 1, 10, 4, 0.0975f}, {kMeshAutomatic, 2, 10, 3, 0.09f},
      {kMeshAutomatic, 3, 10, 2, 0.0825f}, {kMeshAutomatic, 4, 10, 2, 0.06f},
      {kMeshAutomatic, 5, 10, 3, 0.0375f}, {kMeshManual, 1, 100, 3, 0.0375f},
      {kMeshManual, 1, 101, 3, 0.0225f},   {kMeshManual, 1, 150, 3, 0.0225f},
      {kMeshManual, 1, 151, 3, 0.015f},
  };
  for (const Case& c : cases) {
    auto store = SmallModel(c.elements, 10.0, {10.0});
    store->Options.MeshGenerationMode = c.mode;
    store->Options.MeshDensity = c.density;
    BuildModel3dScene(*store, NoNodeLoads(), 1);
    EXPECT_EQ(Scene().materials[1].width, c.axisWidth) << c.mode << "/" << c.density;
    // The first node plate (facet 2) is a square of side 2 h about node 0.
    const std::vector<int> plate = Scene().facets[1].vertices;
    // Corners 0 and 2 lie diagonally opposite, so their x values differ only in sign.
    EXPECT_FLOAT_EQ(Vertex(plate[0])[0], c.half);
    EXPECT_FLOAT_EQ(Vertex(plate[0])[2], c.half);
    EXPECT_FLOAT_EQ(Vertex(plate[2])[0], -c.half);
  }
  // The fixed materials and the counter's colours.
  auto store = SmallModel(2, 4.0, {4.0});
  // One layer makes the node plates' material 2 * 1 + 3 = 5 and the symbols' 6. Default options
  // are used here in place of NoNodeLoads.
  BuildModel3dScene(*store, ModelViewDisplayOptions{}, 1);
  const auto& m = Scene().materials;
  EXPECT_EQ(m[500].rgb, 255);
  EXPECT_EQ(m[499].rgb, 63 + 256 * 63 + 65536 * 63);
  EXPECT_EQ(m[499].width, 2);
  EXPECT_EQ(m[498].rgb, 126 * 256 + 187 * 65536);
  EXPECT_EQ(m[497].rgb, 255);
  EXPECT_EQ(m[5].rgb, 191 + 191 * 65536);  // 2 L + 3
  EXPECT_EQ(m[6].width, 2);
  EXPECT_EQ(m[7].rgb, 255 + 255 * 65536);
  EXPECT_EQ(m[8].rgb, 128 * 256 + 255 * 65536);
  EXPECT_EQ(m[9].rgb, 102 * 256 + 204 * 65536);
}

TEST(ModelScene3d, SymbolsSitAtTheHeadAndGrowWithTheLayers) {
  auto store = SmallModel(2, 4.0, {6.0, 4.0}, 2.0);  // S = 1
  store->LoadCases(1) = {kHeadFree, 10, 10, 10};
  const Model3dPickTables t = BuildModel3dScene(*store, NoNodeLoads(), 1);
  const auto& lines = Scene().lines;
  // The shaft stops 0.35 short of the pile axis and runs 1.5 outwards at the head level; the
  // arrowhead's tip, checked last, reaches the axis itself.
  const std::vector<int> shaft =
      lines[static_cast<std::size_t>(t.SymbolLines.LateralLoadLine - 1)].vertices;
  EXPECT_FLOAT_EQ(Vertex(shaft[0])[0], -0.35f);
  EXPECT_FLOAT_EQ(Vertex(shaft[1])[0], -1.85f);
  EXPECT_FLOAT_EQ(Vertex(shaft[1])[2], 2.0f);
  const std::vector<int> axial =
      lines[static_cast<std::size_t>(t.SymbolLines.AxialLoadLine - 1)].vertices;
  EXPECT_FLOAT_EQ(Vertex(axial[1])[2], 3.5f);
  const std::vector<int> arc =
      lines[static_cast<std::size_t>(t.SymbolLines.MomentArcLine - 1)].vertices;
  ASSERT_EQ(arc.size(), 9u);
  EXPECT_NEAR(Vertex(arc[0])[0], -0.675f, 1e-6);
  // The middle one of the nine arc points is its top: the head level 2, plus 0.3375 up to the
  // centre, plus the radius 0.675.
  EXPECT_NEAR(Vertex(arc[4])[2], 2.0f + 0.3375f + 0.675f, 1e-6);
  // Head of the lateral arrow: its tip on the axis at the head's level.
  const std::vector<int> head = Scene().facets[static_cast<std::size_t>(2 + 3 + 1 - 1)].vertices;
  EXPECT_FLOAT_EQ(Vertex(head[0])[0], 0.0f);
  EXPECT_FLOAT_EQ(Vertex(head[0])[2], 2.0f);
}

TEST(ModelScene3d, NodeLoadsAreDrawnByTheirThresholdsAndFlags) {
  struct Case {
    const char* name;
    double point, displacement;
    std::vector<std::pair<int, double>> lineRows;  // node, intensity
    int extraFacets;
  };
  // The limits differ: a point load must exceed 1e-8, while a displacement of exactly 1e-8 is
  // drawn. A line load gives two facets per loaded element. When the row at node 3 is zero,
  // element 3 has no load at either end and drops out, leaving 2 * 2.
  const Case cases[] = {
      {"point of exactly 1e-8", 1e-8, 0, {}, 0},
      {"point above", 2e-8, 0, {}, 1},
      {"displacement of exactly 1e-8", 0, 1e-8, {}, 1},
      // Nodes 1..5 at depths 0..4: rows at nodes 2 and 3 load elements 1-3.
      {"line load, ends of both signs", 0, 0, {{2, 5.0}, {3, -5.0}}, 3 * 2},
      {"line load ending at zero", 0, 0, {{2, 5.0}, {3, 0.0}}, 2 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = SmallModel(4, 4.0, {4.0});
    // Zero head loads keep the head symbols out, so the pickable objects are one wall and five
    // node plates.
    store->LoadCases(1) = {kHeadFree, 0, 0, 0};
    store->PointLoads.Count = 1;
    store->PointLoads(1) = {3, c.point, 0};
    store->DisplacementLoads.Count = 1;
    store->DisplacementLoads(1) = {2, c.displacement};
    store->LineLoads.Count = static_cast<int>(c.lineRows.size());
    for (int r = 1; r <= store->LineLoads.Count; ++r)
      store->LineLoads(r) = {c.lineRows[static_cast<std::size_t>(r - 1)].first,
                             c.lineRows[static_cast<std::size_t>(r - 1)].second};
    const Model3dPickTables t = BuildModel3dScene(*store, ModelViewDisplayOptions{}, 1);
    EXPECT_EQ(t.PickableObjectCount, 1 + 5);
    // Node loads add facets beyond PickableObjectCount without raising it, which is how a pick on
    // one of them can be told apart and ignored.
    EXPECT_EQ(W3dCount(kW3dCountFacets), t.PickableObjectCount + c.extraFacets);
    // The same loads with their flags off must leave no facets behind, neither new ones nor those
    // of the build before.
    BuildModel3dScene(*store, NoNodeLoads(), 1);
    EXPECT_EQ(W3dCount(kW3dCountFacets), t.PickableObjectCount);
  }
}

}  // namespace
}  // namespace quelmar
