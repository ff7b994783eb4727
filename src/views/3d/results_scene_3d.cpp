/*
 * Draws one result quantity of one load case into the kit's scene and writes a text naming its
 * extremes. The builder reads stored values through one accessor and draws the pile, then the
 * diagram scaled to the largest size found, then the optional axes and layer boxes. As it goes it
 * records vertex numbers and line pairs in the returned struct, for labels to be placed by. The
 * scene is global state of the kit, so those numbers hold just as long as that scene stays.
 */
#include "views/3d/results_scene_3d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "kit/scene3d/scene3d.h"
#include "views/core/written_numbers.h"

namespace quelmar {

namespace {

constexpr int kSceneVertexCapacity = 750000;
constexpr int kSceneLineCapacity = 50000;
constexpr int kSceneFacetCapacity = 5000;
constexpr float kAxisLength = 3.0f;
const std::string kCrLf = "\r\n";

const std::array<Results3dQuantityInfo, kResults3dQuantityCount> kQuantities = {{
    {"Lateral Displacement", "(m)", "(ft)"},
    {"Rotation", "(Rad)", "(Rad)"},
    {"Bending Moment", "(kN.m)", "(kip.ft)"},
    {"Shear Force", "(kN)", "(kip)"},
    {"Soil Reaction", "(kN/m)", "(kip/ft)"},
    {"Ultimate Lateral Resistance", "(kN/m)", "(kip/ft)"},
    {"Spring Stiffness", "(kN/m/m)", "(kip/ft/ft)"},
    {"Bending Stiffness", "(kN.m\xB2)", "(kip.ft\xB2)"},
}};

// Codes outside 1..8 go to the nearest end, so 0 reads as 1 and 12 as 8; the default branches
// below therefore stand for quantity 8.
int HeldQuantity(int q) { return std::clamp(q, 1, kResults3dQuantityCount); }

int ElementCountOf(const ModelStore& store) {
  return std::clamp(store.Options.PileElementCount, 0, kMaxElements);
}

std::string Trimmed(const std::string& s) { return std::string(TrimBlanks(s)); }

// A cone along the current y axis from 2.4 to the tip at 3.0.
void AddAxisCone(int option) {
  // The rim radius for a half angle of 15 degrees over a length of 0.6, about 0.161. The radii 0,
  // rim, 0 give a flat base at 2.4 and then the taper.
  const float rim = 0.6f * static_cast<float>(std::tan(15.0 * 3.14159265358979323846 / 180.0));
  const std::array<float, 3> radii = {0.0f, rim, 0.0f};
  const std::array<float, 3> axial = {2.4f, 2.4f, kAxisLength};
  W3dRevolve(radii, axial, 3, 8, option);
}

}  // namespace

const Results3dQuantityInfo& Results3dQuantityOf(int quantity) {
  return kQuantities[static_cast<std::size_t>(HeldQuantity(quantity) - 1)];
}

double Results3dStoredValue(const ModelStore& store, int quantity, int c, int node) {
  const ResultStore& r = store.Results;
  if (c < 1 || c > kMaxLoadCases || node < 0 || node > kMaxElements) return 0.0;
  switch (HeldQuantity(quantity)) {
    case 1: return r.Deflection(c)(node);
    case 2: return r.Rotation(c)(node);
    case 3: return r.BendingMoment(c)(node);
    case 4: return r.ShearForce(c)(node);
    case 5: return r.SoilReaction(c)(node);
    case 6: return r.UltimateResistance(c)(node);
    case 7: return r.SpringStiffness(c)(node);
    default: {
      const int n = ElementCountOf(store);
      // With 20 elements the stiffness entries are 0..19, so node 20 reads entry 19. With no
      // elements n - 1 would be -1, hence the test for n >= 1.
      return r.BendingStiffness(c)(n >= 1 && node >= n ? n - 1 : node);
    }
  }
}

double Results3dDisplayFactor(const UnitTable& units, int quantity) {
  switch (HeldQuantity(quantity)) {
    case 1: return units.LengthToDisplay;
    case 2: return 1.0;
    case 3: return units.MomentToDisplay;
    case 4: return units.ForceToDisplay;
    case 5:
    case 6: return units.LineLoadToDisplay;
    case 7: return units.SpringModulusToDisplay;
    default: return units.BendingStiffnessToDisplay;
  }
}

ResultExtremes FindResultExtremes(int n, std::span<const double> depths,
                                  std::span<const double> values) {
  ResultExtremes e;
  e.Max = -DBL_MAX;
  e.Min = DBL_MAX;
  const int count = std::min<int>(n + 1, static_cast<int>(std::min(depths.size(), values.size())));
  for (int i = 1; i <= count; ++i) {
    const double v = values[static_cast<std::size_t>(i - 1)];
    // Strict comparisons keep the first of equal values and are false for NaN, which is how a NaN
    // is passed over. With 2, 5, 5 the largest is at node 2.
    if (v > e.Max) {
      e.Max = v;
      e.MaxNode = i;
    }
    if (v < e.Min) {
      e.Min = v;
      e.MinNode = i;
    }
  }
  const double first = depths.empty() ? 0.0 : depths[0];
  e.DepthAtMax = e.MaxNode <= count ? depths[static_cast<std::size_t>(e.MaxNode - 1)] : first;
  e.DepthAtMin = e.MinNode <= count ? depths[static_cast<std::size_t>(e.MinNode - 1)] : first;
  return e;
}

std::string Results3dNumber(double value, std::string_view fixed, std::string_view exponent) {
  const std::string text = WrittenNumber(value, fixed);
  if (value == 0.0 || !(std::fabs(value) < 1.0)) return text;
  // The digits from the first one that is not a zero.
  int significant = 0;
  // With three decimals 0.125 counts 3 and stays fixed, while 0.05 is written 0.050, counts 2 and
  // goes to the exponent form. Zeros count once a nonzero digit has come; the exponent's own
  // digits are left out.
  for (char ch : text) {
    if (ch == 'E' || ch == 'e') break;
    if (ch >= '1' && ch <= '9')
      ++significant;
    else if (ch == '0' && significant > 0)
      ++significant;
  }
  return significant >= 3 ? text : WrittenNumber(value, exponent);
}

float Results3dDiagramScale(int scalingFactor) {
  // The scene is in metres in both unit systems, so the width is too.
  return (static_cast<float>(scalingFactor) * 0.2f) * 10.0f;
}

std::string Results3dSummaryText(const ModelStore& store, const UnitTable& units, int quantity,
                                 int c) {
  const int n = ElementCountOf(store);
  const Results3dQuantityInfo& info = Results3dQuantityOf(quantity);
  const double factor = Results3dDisplayFactor(units, quantity);
  std::vector<double> depths(n + 1), shown(n + 1);
  // Values are converted before the search and depths after it, in `where`, so the extremes found
  // are already in the shown unit. Entry i holds node i of the store, which the text calls node i
  // + 1.
  for (int i = 0; i <= n; ++i) {
    depths[i] = store.NodeDepths(i);
    shown[i] = Results3dStoredValue(store, quantity, c, i) * factor;
  }
  const ResultExtremes e = FindResultExtremes(n, depths, shown);
  const std::string unit = store.Options.UnitSystem == kUnitsSI ? info.UnitSi : info.UnitEnglish;
  const std::string length = units.LengthLabel.Trimmed();
  auto where = [&](int node, double depth) {
    return "Node " + Trimmed(IntegerToString(node, "(I3)")) + " - [" +
           WrittenNumber(depth * units.LengthToDisplay, "(F13.2)") + " " + length +
           " below Pile Top]";
  };
  return std::string(TrimBlanks(info.Title)) + " for Load Combination " +
         Trimmed(IntegerToString(c, "(I3)")) + kCrLf + kCrLf +
         "Max = " + Results3dNumber(e.Max, "(F15.3)", "(ES15.2)") + " " + unit + kCrLf +
         where(e.MaxNode, e.DepthAtMax) + "    " + kCrLf + kCrLf +
         "Min = " + Results3dNumber(e.Min, "(F15.3)", "(ES15.2)") + " " + unit + kCrLf +
         where(e.MinNode, e.DepthAtMin);
}

std::string Results3dSummaryField(const ProjectTitleBlock& title, const std::string& summary) {
  return std::string(TrimTrailingBlanks(title.CreationTime.View())) + " " +
         std::string(TrimTrailingBlanks(title.Date.View())) + kCrLf + kCrLf + kCrLf +
         std::string(TrimTrailingBlanks(summary));
}

Results3dScene BuildResults3dScene(const ModelStore& store, const UnitTable& units,
                                   const Plot3dSettings& settings, int quantity, int c) {
  Results3dScene out;
  // Every line also kept as vertex pairs, for the labels to keep clear of.
  const auto line = [&out](std::span<const int> vertices) {
    for (std::size_t k = 1; k < vertices.size(); ++k)
      out.Lines.push_back({vertices[k - 1], vertices[k]});
    return AddLine3d(vertices);
  };
  const auto line2 = [&line](std::initializer_list<int> vertices) {
    return line(std::span<const int>(vertices.begin(), vertices.size()));
  };
  const int n = ElementCountOf(store);
  const double top = store.Site.PileHeadElevation;
  const float p = static_cast<float>(top);

  std::vector<double> xd(n + 1), yd(n + 1), zd(n + 1);
  ComputeNodeElevations(n, store.NodeDepths, top, xd, yd, zd);
  std::vector<float> x(n + 1), y(n + 1), z(n + 1);
  double largest = 0.0;
  Results3dLabelAnchors& a = out.Anchors;
  for (int i = 0; i <= n; ++i) {
    x[i] = static_cast<float>(xd[i]);
    y[i] = static_cast<float>(yd[i]);
    z[i] = static_cast<float>(zd[i]);
    const double v = Results3dStoredValue(store, quantity, c, i);
    a.NodeValue.push_back(v);
    if (std::fabs(v) > largest) largest = std::fabs(v);
  }
  out.SummaryText = Results3dSummaryText(store, units, quantity, c);

  // This must come before any vertex is added: numbers handed out for the former scene mean
  // nothing afterwards. The identity matrix then keeps the coordinates below as given.
  W3dNewScene(kSceneVertexCapacity, kMaxSceneMaterials, kSceneLineCapacity, kSceneFacetCapacity);
  W3dMatrixIdentity();

  // The pile.
  W3dMaterial(1, Rgb(0, 0, 255), 2);
  W3dMaterialN(1);
  const int firstNode = AddVertices3d(x, y, z);
  std::vector<int> list(n + 1);
  for (int i = 0; i <= n; ++i) {
    list[i] = firstNode + i;
    a.NodeVertex.push_back(firstNode + i);
  }
  line(list);

  // The diagram: the largest value S from the pile, on the side of its sign.
  out.DiagramScale = Results3dDiagramScale(settings.DiagramScalingFactor);
  // Keeps the division defined when every value is zero, which puts the whole diagram on the pile.
  // With a scale of 10 and a largest size of 50, a value of -25 lands at x = -5.
  const double divisor = largest > 1e-8 ? largest : 1e-8;
  W3dMaterial(2, settings.ResultLineColour, settings.ResultLineThickness);
  W3dMaterialN(2);
  std::vector<float> dx(n + 1), dy(n + 1, 0.0f);
  for (int i = 0; i <= n; ++i)
    dx[i] = static_cast<float>(a.NodeValue[i] * out.DiagramScale / divisor);
  const int firstValue = AddVertices3d(dx, dy, z);
  for (int i = 0; i <= n; ++i) {
    list[i] = firstValue + i;
    a.ValueVertex.push_back(firstValue + i);
  }
  line(list);
  for (int i = 0; i <= n; ++i) line2({a.NodeVertex[i], a.ValueVertex[i]});

  // The global axes from the pile top, each ending in a cone.
  int m = 3;
  if (settings.ShowGlobalAxes == 1) {
    std::array<float, 16> kept{};
    // Each cone moves and turns the current matrix; putting this copy back afterwards keeps one
    // axis from tilting the next, and the layer boxes too.
    W3dMatrixGet(kept);
    struct Axis {
      int Colour;
      Point3f Tip;
      float Turn;  // about `TurnAxis`, bringing the cone's y axis onto this axis
      int TurnAxis;
      int Option;
      int* TipVertex;
    };
    // The cone is made along y: 90 degrees about x carries y to z, -90 about z carries y to x, and
    // the y axis itself needs no turn.
    const std::array<Axis, 3> axes = {{
        {Rgb(0, 0, 255), {0.0f, 0.0f, p + kAxisLength}, 90.0f, 1, 8, &a.AxisTipZ},
        {Rgb(255, 0, 0), {kAxisLength, 0.0f, p}, -90.0f, 3, 9, &a.AxisTipX},
        {Rgb(0, 191, 0), {0.0f, kAxisLength, p}, 0.0f, 2, 9, &a.AxisTipY},
    }};
    for (const Axis& axis : axes) {
      W3dMaterial(m, axis.Colour, 2);
      W3dMaterialN(m);
      // The line's ends already contain the pile head elevation, so they are added before the
      // translation; after it they would be raised by p twice.
      const int origin = AddVertex3d({0.0f, 0.0f, p});
      *axis.TipVertex = AddVertex3d(axis.Tip);
      line2({origin, *axis.TipVertex});
      W3dMaterial(m + 1, axis.Colour, 1);
      W3dMaterialN(m + 1);
      W3dTranslate(0.0f, 0.0f, p);
      if (axis.Turn != 0.0f) W3dRotate(axis.Turn, axis.TurnAxis);
      AddAxisCone(axis.Option);
      W3dMatrixSet(kept);
      m += 2;
    }
  }

  // The soil layers as boxes around the pile.
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  if (settings.ShowSoilLayers == 1 && layers >= 1) {
    // Half the box side: half the last node's depth plus 2 m, so a 20 m pile gets a box 24 m wide.
    const float half = static_cast<float>(0.5 * store.NodeDepths(n) + 2.0);
    double above = 0.0;
    for (int i = 1; i <= layers; ++i) {
      // Thicknesses add up in double and are narrowed to float once per face. From a head at 100,
      // thicknesses of 3 and 5 give boxes 100 to 97 and 97 to 92.
      const SoilLayer& layer = store.Layers(i);
      const float layerTop = static_cast<float>(top - above);
      const float layerBottom = static_cast<float>(top - above - layer.Thickness);
      above += layer.Thickness;
      const int set = layer.MaterialSet;
      const int colour = store.MaterialSets.Rows.Holds(set) ? store.MaterialSets(set).Colour : 0;
      W3dMaterial(m, colour, settings.SoilLayerLineThickness);
      W3dMaterialN(m);
      const int t1 = AddVertex3d({-half, -half, layerTop});
      const int t2 = AddVertex3d({-half, half, layerTop});
      const int t3 = AddVertex3d({half, half, layerTop});
      const int t4 = AddVertex3d({half, -half, layerTop});
      const int b1 = AddVertex3d({-half, -half, layerBottom});
      const int b2 = AddVertex3d({-half, half, layerBottom});
      const int b3 = AddVertex3d({half, half, layerBottom});
      const int b4 = AddVertex3d({half, -half, layerBottom});
      // Corners are kept as (+,-), (+,+), (-,+), (-,-) in x and y, the reverse of the order in
      // which they were added; whoever reads the table depends on it.
      out.LayerTopCornerVertices(1, i) = t4;
      out.LayerTopCornerVertices(2, i) = t3;
      out.LayerTopCornerVertices(3, i) = t2;
      out.LayerTopCornerVertices(4, i) = t1;
      line2({t1, t2, t3, t4, t1});
      line2({t1, b1});
      line2({t2, b2});
      line2({t3, b3});
      line2({t4, b4});
      // Every other layer's bottom is the next layer's top.
      if (i == layers) line2({b1, b2, b3, b4, b1});
      W3dMaterial(m + 1, colour, settings.SoilLayerLineThickness);
      W3dMaterialN(m + 1);
      // Just the walls at y = half and x = -half are filled; the other two, the top and the bottom
      // are outlines, which leaves the pile in view from those sides.
      AddFacet3d({b3, t3, t2, b2});
      AddFacet3d({b2, t2, t1, b1});
      m += 2;
    }
    out.LayerBoxCount = layers;
  }
  return out;
}

}  // namespace quelmar
