/*
 * Builds the 3D scene from the model in a fixed order and records what picking needs to undo a
 * highlight. Walls, node plates and pile-head symbols each add one facet per object, so that order
 * alone gives the facet numbers PickModelObject decodes. Loads along the pile come last, after the
 * pickable count is set. The symbol helpers draw with whichever material is current, so
 * BuildModel3dScene selects one before calling them. A single counter, `m`, hands out the material
 * numbers between the pile axis and the reserved ones near the top.
 */
#include "views/3d/model_scene_3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/scene3d/scene3d.h"
#include "solver/solver_model.h"

namespace quelmar {

namespace {

// Pile-head, displacement and point loads smaller than this in magnitude get no symbol.
constexpr double kLoadThreshold = 1e-8;
// Half the width of an arrowhead per unit of its length: each side opens 15 degrees from the axis.
const float kTan15 = static_cast<float>(std::tan(15.0 * 3.14159265358979323846 / 180.0));

constexpr int kSceneVertexCapacity = 750000;
constexpr int kSceneLineCapacity = 50000;
constexpr int kSceneFacetCapacity = 5000;

void DefineMaterial(int m, int rgb, int width) { W3dMaterial(m, rgb, width); }

void RecordFacet(Model3dPickTables& t, int facet, int material) {
  // Facets beyond the table are still drawn but not recorded.
  if (t.FacetMaterialTable.Holds(facet)) t.FacetMaterialTable(facet) = material;
}

}  // namespace

void ComputeNodeElevations(int n, const NodeTable& depths, double topLevel, std::span<double> x,
                           std::span<double> y, std::span<double> z) {
  // Runs to n inclusive, so each span needs n + 1 entries. A top level of 10 and a depth of 2.5
  // give z = 7.5.
  for (int i = 0; i <= n; ++i) {
    x[i] = 0.0;
    y[i] = 0.0;
    z[i] = topLevel - depths(i);
  }
}

int PileAxisLineWidth(const AnalysisOptions& options) {
  // Indexed by density - 1, so density 1 gives width 4. A mesh that is not automatic, or a density
  // outside 1 to 5, falls through to 3.
  static constexpr std::array<int, 5> kByDensity = {4, 3, 2, 2, 3};
  if (options.MeshGenerationMode == kMeshAutomatic && options.MeshDensity >= 1 &&
      options.MeshDensity <= 5)
    return kByDensity[options.MeshDensity - 1];
  return 3;
}

float NodeMarkerHalfSize(const AnalysisOptions& options) {
  static constexpr std::array<float, 5> kByDensity = {0.0975f, 0.09f, 0.0825f, 0.06f, 0.0375f};
  if (options.MeshGenerationMode == kMeshAutomatic && options.MeshDensity >= 1 &&
      options.MeshDensity <= 5)
    return kByDensity[options.MeshDensity - 1];
  // Without a usable density the plates shrink as nodes crowd: 100 elements give 0.0375, 101 give
  // 0.0225 and 151 give 0.015.
  if (options.PileElementCount <= 100) return 0.0375f;
  if (options.PileElementCount <= 150) return 0.0225f;
  return 0.015f;
}

void AddNodeMarker3d(Point3f p, float h) {
  W3dTranslate(p.X, p.Y, p.Z);
  const int v = AddVertex3d({h, 0.0f, h});
  AddVertex3d({-h, 0.0f, h});
  AddVertex3d({-h, 0.0f, -h});
  AddVertex3d({h, 0.0f, -h});
  // Undoes the shift, since the vertices added after this marker are given in world coordinates.
  // The facet refers to vertex numbers, so it can follow the reset.
  W3dTranslate(-p.X, -p.Y, -p.Z);
  AddFacet3d({v, v + 1, v + 2, v + 3});
}

int AddLateralLoadArrow3d(Point3f p, float s) {
  const float h = 0.35f * s;
  const int a = AddVertex3d({p.X - h, p.Y, p.Z});
  // The tail must stay the second of exactly five vertices, because AddLineLoadSegment3d finds it
  // by counting back from the last. With s = 2 the shaft runs from x = -0.7 to -3.7.
  const int b = AddVertex3d({p.X - 1.85f * s, p.Y, p.Z});
  const int line = AddLine3d({a, b});
  // The head takes only its height from `p`; it meets the shaft because ComputeNodeElevations puts
  // every node at x = y = 0.
  const int tip = AddVertex3d({0.0f, 0.0f, p.Z});
  AddVertex3d({-h, 0.0f, p.Z + kTan15 * h});
  AddVertex3d({-h, 0.0f, p.Z - kTan15 * h});
  AddFacet3d({tip, tip + 1, tip + 2});
  return line;
}

int AddAxialLoadArrow3d(Point3f p, float s) {
  const float h = 0.35f * s;
  const int a = AddVertex3d({p.X, p.Y, p.Z});
  const int b = AddVertex3d({p.X, p.Y, p.Z + 1.5f * s});
  const int line = AddLine3d({a, b});
  const int tip = AddVertex3d({0.0f, 0.0f, p.Z});
  // The base lies above the tip, so the arrow points down at the node.
  AddVertex3d({kTan15 * h, 0.0f, p.Z + h});
  AddVertex3d({-kTan15 * h, 0.0f, p.Z + h});
  AddFacet3d({tip, tip + 1, tip + 2});
  return line;
}

int AddLineLoadSegment3d(Point3f a, Point3f b, float s) {
  AddLateralLoadArrow3d(a, s);
  // Five vertices were just added, the tail second, so three follow it. This has to be read before
  // the next arrow adds its own.
  const int tailA = SceneVertexCount() - 3;  // the shaft's far end
  AddLateralLoadArrow3d(b, s);
  const int tailB = SceneVertexCount() - 3;
  return AddLine3d({tailA, tailB});
}

int AddMomentArc3d(Point3f p, float s) {
  const float r = 0.675f * s;
  const float g = 0.3375f * s;
  const float cz = p.Z + 0.3375f * s;
  std::array<float, 9> x{}, y{}, z{};
  // Nine points in steps of 22.5 degrees run from 180 over the top to 0, a half circle that ends
  // at x = p.X + r.
  for (int k = 0; k < 9; ++k) {
    const double a = (180.0 - 22.5 * k) * 3.14159265358979323846 / 180.0;
    x[k] = p.X + r * static_cast<float>(std::cos(a));
    y[k] = p.Y;
    z[k] = cz + r * static_cast<float>(std::sin(a));
  }
  const int first = AddVertices3d(x, y, z);
  std::array<int, 9> list{};
  for (int k = 0; k < 9; ++k) list[k] = first + k;
  const int line = AddLine3d(std::span<const int>(list));
  // The arrowhead hangs from the arc's end, its base at the arc's centre height and its tip level
  // with the node.
  const int tip = AddVertex3d({r, 0.0f, p.Z});
  AddVertex3d({r + kTan15 * g, 0.0f, cz});
  AddVertex3d({r - kTan15 * g, 0.0f, cz});
  AddFacet3d({tip, tip + 1, tip + 2});
  return line;
}

Model3dPickTables BuildModel3dScene(const ModelStore& store, const ModelViewDisplayOptions& options,
                                    int loadCase) {
  Model3dPickTables t;
  const int n = std::clamp(store.Options.PileElementCount, 0, kMaxElements);
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  t.LayerCount = layers;
  t.ElementCount = n;
  const double top = store.Site.PileHeadElevation;

  // 1. Node points, kept in single precision.
  std::vector<double> xd(n + 1), yd(n + 1), zd(n + 1);
  ComputeNodeElevations(n, store.NodeDepths, top, xd, yd, zd);
  std::vector<float> x(n + 1), y(n + 1), z(n + 1);
  for (int i = 0; i <= n; ++i) {
    x[i] = static_cast<float>(xd[i]);
    y[i] = static_cast<float>(yd[i]);
    z[i] = static_cast<float>(zd[i]);
  }
  auto node = [&](int i) { return Point3f{x[i], y[i], z[i]}; };

  // 2.-3. A new scene in world coordinates and the fixed materials.
  W3dNewScene(kSceneVertexCapacity, kMaxSceneMaterials, kSceneLineCapacity, kSceneFacetCapacity);
  W3dMatrixIdentity();
  DefineMaterial(kHighlightMaterial, Rgb(255, 0, 0), 1);
  DefineMaterial(kLayerOutlineMaterial, Rgb(63, 63, 63), 2);
  DefineMaterial(kHeadLoadMaterial, Rgb(0, 126, 187), 2);
  DefineMaterial(kHeadLoadHighlightMaterial, Rgb(255, 0, 0), 2);
  // Material 1 is the axis and layer i takes 2i and 2i + 1. With 2 layers the walls use 3 and 5,
  // the plates 7, the head symbols 8 and the node loads 9 to 11.
  DefineMaterial(1, Rgb(0, 0, 255), PileAxisLineWidth(store.Options));
  W3dMaterialN(1);

  // 4. The pile axis.
  const int firstNode = AddVertices3d(x, y, z);
  std::vector<int> axis(n + 1);
  for (int i = 0; i <= n; ++i) axis[i] = firstNode + i;
  AddLine3d(std::span<const int>(axis));

  // 5. One wall per layer, at the far side of a box that grows with the
  // total layer thickness.
  double total = 0.0;
  for (int i = 1; i <= layers; ++i) total += store.Layers(i).Thickness;
  const float tf = static_cast<float>(total);
  // A total thickness of 20 gives x from -18 to 18 and y from -11 to 13.
  const float xmax = 3.0f + 0.75f * tf;
  const float xmin = -xmax;
  const float ymin = -(1.0f + 0.5f * tf);
  const float ymax = 3.0f + 0.5f * tf;
  int m = 2;
  double above = 0.0;
  for (int i = 1; i <= layers; ++i) {
    const SoilLayer& layer = store.Layers(i);
    const float layerTop = static_cast<float>(top - above);
    const float layerBottom = layerTop - static_cast<float>(layer.Thickness);
    above += layer.Thickness;
    const int set = layer.MaterialSet;
    // A layer whose material set is not in the table is drawn with colour 0.
    const int colour = store.MaterialSets.Rows.Holds(set) ? store.MaterialSets(set).Colour : 0;
    DefineMaterial(m, colour, 1);
    W3dMaterialN(m);
    // One less than the first corner's number, so v + 1 to v + 4 are the top corners and v + 5 to
    // v + 8 the bottom ones in the same order.
    const int v = AddVertex3d({xmin, ymin, layerTop}) - 1;
    AddVertex3d({xmin, ymax, layerTop});
    AddVertex3d({xmax, ymax, layerTop});
    AddVertex3d({xmax, ymin, layerTop});
    AddVertex3d({xmin, ymin, layerBottom});
    AddVertex3d({xmin, ymax, layerBottom});
    AddVertex3d({xmax, ymax, layerBottom});
    AddVertex3d({xmax, ymin, layerBottom});
    for (int c = 1; c <= 4; ++c) t.LayerTopCornerVertices(c, i) = v + 5 - c;
    ++m;
    DefineMaterial(m, colour, 1);
    W3dMaterialN(m);
    // These four corners share y = ymax. Walls are the scene's first facets, which makes wall i
    // facet i.
    const int wall = AddFacet3d({v + 7, v + 3, v + 2, v + 6});
    W3dMaterialN(kLayerOutlineMaterial);
    AddLine3d({v + 7, v + 3, v + 2, v + 6, v + 7});
    ++m;
    // `m` has already moved on to the next layer, so the wall's own material is m - 1.
    RecordFacet(t, wall, m - 1);
  }

  // 6. A plate at every node.
  m = 2 * layers + 3;
  DefineMaterial(m, Rgb(191, 0, 191), 1);
  W3dMaterialN(m);
  const float half = NodeMarkerHalfSize(store.Options);
  for (int i = 0; i <= n; ++i) {
    AddNodeMarker3d(node(i), half);
    // The marker's plate is the newest facet, so the facet count is its number.
    RecordFacet(t, SceneFacetCount(), m);
  }

  // 7. The pile-head loads of the load case: a symbol says a value is
  // given, not its sign or size.
  const float s = 0.1f * tf;
  ++m;
  DefineMaterial(m, Rgb(0, 126, 187), 2);
  W3dMaterialN(m);
  int symbols = 0;
  if (loadCase >= 1 && loadCase <= std::min(store.LoadCases.Count, kMaxLoadCases)) {
    const LoadCase& c = store.LoadCases(loadCase);
    const bool known = c.Condition >= kHeadFree && c.Condition <= kHeadDeflectionAndRotation;
    auto draw = [&](double value, int (*symbol)(Point3f, float), int& line) {
      // A skipped symbol keeps its line at 0, which picking reads as not drawn. An unknown head
      // condition draws none.
      if (!known || std::fabs(value) < kLoadThreshold) return;
      line = symbol(node(0), s);
      RecordFacet(t, SceneFacetCount(), m);
      ++symbols;
    };
    // The order lateral, axial, moment must match the tests in PickModelObject. Each symbol may
    // add only one facet, as `symbols` counts one per call.
    draw(c.ShearOrDeflection, AddLateralLoadArrow3d, t.SymbolLines.LateralLoadLine);
    draw(c.AxialLoad, AddAxialLoadArrow3d, t.SymbolLines.AxialLoadLine);
    if (c.Condition != kHeadRotationFixed)
      draw(c.MomentOrRotation, AddMomentArc3d, t.SymbolLines.MomentArcLine);
  }

  // 8.
  t.PickableObjectCount = layers + n + 1 + symbols;

  // 9.-11. Loads along the pile (node numbers count from 1 at the head).
  auto atNode = [&](int number, auto draw) {
    // Rows naming a node outside 1 to n + 1 are passed over; number 1 is the head, point 0.
    if (number >= 1 && number <= n + 1) draw(node(number - 1));
  };
  // The number advances and the material is defined even when the option is off, so later material
  // numbers do not depend on the display options.
  ++m;
  DefineMaterial(m, Rgb(255, 0, 255), 2);
  W3dMaterialN(m);
  if (FlagOn(options.ShowDisplacementLoad)) {
    const int rows = std::clamp(store.DisplacementLoads.Count, 0, kMaxNodeLoadRows);
    for (int r = 1; r <= rows; ++r) {
      const DisplacementLoad& d = store.DisplacementLoads(r);
      if (std::fabs(d.Displacement) >= kLoadThreshold)
        atNode(d.Node, [&](Point3f p) { AddLateralLoadArrow3d(p, s); });
    }
  }
  ++m;
  DefineMaterial(m, Rgb(0, 128, 255), 2);
  W3dMaterialN(m);
  if (FlagOn(options.ShowPointLoad)) {
    const int rows = std::clamp(store.PointLoads.Count, 0, kMaxNodeLoadRows);
    for (int r = 1; r <= rows; ++r) {
      const PointLoad& p = store.PointLoads(r);
      if (std::fabs(p.Force) > kLoadThreshold)
        atNode(p.Node, [&](Point3f q) { AddLateralLoadArrow3d(q, s); });
    }
  }
  ++m;
  DefineMaterial(m, Rgb(0, 102, 204), 2);
  W3dMaterialN(m);
  if (FlagOn(options.ShowLineLoad) && n >= 1) {
    std::vector<double> w(n + 1, 0.0);
    ComputeNodeLineLoads(store, n, w);
    // Element k joins nodes k - 1 and k, so `w` needs n + 1 entries. Two loaded neighbours both
    // draw the arrow at their shared node.
    for (int k = 1; k <= n; ++k) {
      // An element loaded at either end carries load.
      if (static_cast<float>(w[k - 1]) != 0.0f || static_cast<float>(w[k]) != 0.0f)
        AddLineLoadSegment3d(node(k - 1), node(k), s);
    }
  }
  return t;
}

}  // namespace quelmar
