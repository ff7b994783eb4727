/*
 * Copies pile, soil, load cases and restraints out of the model store into one fixed-size record,
 * turning user tables keyed by node number into values per node, element and layer. The build
 * clears the record, bounds the counts, then fills node depths, elements, layers, soil values at
 * the nodes, loads per case and finally the restraint springs. That order matters, because the
 * soil values read the depths, the layer thicknesses and the width of element 1, and distributed
 * loads are added on top of point loads already stored. Row loops are held to table capacity, and
 * rows that name no mesh node are passed over.
 */
#include "solver/solver_model.h"

#include <array>

#include "cpt/cpt_analysis_profile.h"
#include "model/boundary_lookup.h"
#include "model/interpolation.h"
#include "model/pile_mesh.h"
#include "model/section_properties.h"
#include "pycurves/vertical_stresses.h"

namespace quelmar {

namespace {

// Clamps a stored count to 0..bound, so that a loop from 1 to the result stays inside a fixed-size
// table: with a bound of 150, a count of -3 gives 0 and 200 gives 150.
int Bounded(int count, int bound) {
  if (count < 0) return 0;
  return count > bound ? bound : count;
}

// The H cases divide by the material area, so as must not be zero there. For d1 = d2 = 0.3, d3 =
// 0.01 and d4 = 0.015 the material area is 0.009 + 0.0027 = 0.0117, which gives 0.0027 / 0.0117 =
// 0.23 about the strong axis and 0.009 / 0.01404 = 0.64 about the weak one.
double ShearCoefficient(int kind, double d1, double d2, double d3, double d4, double as) {
  switch (kind) {
    case kSectionCircular:
    case kSectionOctagonal: return 0.9;
    case kSectionRectangular: return 0.8333333333333334;
    case kSectionHStrongAxis: return (d2 - 2.0 * d4) * d3 / as;  // web area over material area
    case kSectionHWeakAxis:
      return 2.0 * d4 * d1 / (1.2 * as);  // two flanges over 1.2 x material area
    default: return 1.0;
  }
}

// The material record of a layer's set; a set number outside the table
// gives an empty record rather than reading beyond it.
const PyMaterialSet* MaterialSetOf(const ModelStore& store, const SoilLayer& layer) {
  const int set = layer.MaterialSet;
  if (set < 1 || set > Bounded(store.MaterialSets.Count, kMaxMaterialSets)) return nullptr;
  return &store.MaterialSets(set);
}

// The depths of the first and the last row of the line-load table (rows
// naming a node of the mesh); false with fewer than two such rows.
bool LineLoadExtent(const ModelStore& store, int n, double& top, double& bottom) {
  // Rows may stand in any order, since the first usable row seeds both limits and later ones widen
  // them: depths 4, 1, 3 give top 1 and bottom 4. With a single usable row the outputs are already
  // written although the result is false, so the caller must go by the result.
  int rows = 0;
  for (int r = 1; r <= Bounded(store.LineLoads.Count, kMaxNodeLoadRows); ++r) {
    const int node = store.LineLoads(r).Node;
    if (node < 1 || node > n + 1) continue;
    const double z = store.NodeDepths(node - 1);
    if (rows == 0 || z < top) top = z;
    if (rows == 0 || z > bottom) bottom = z;
    ++rows;
  }
  return rows >= 2;
}

}  // namespace

// The fill steps write only the entries in use, and line loads are added to what a node already
// holds, so a reused record would otherwise mix in values of the previous build. A table added to
// the record has to be reset here as well.
void ClearSolverModelData(SolverModelData& data) {
  data.ElementCount = 0;
  data.LayerCount = 0;
  data.LoadCaseCount = 0;
  SolverNodeData& nd = data.Nodes;
  // The pointers in such a list must share one type, so a table of another element type or size
  // needs its own list or its own Fill.
  for (auto* t :
       {&nd.NodeDepth, &nd.NodePMultiplier, &nd.NodeQc, &nd.NodeSigmaV, &nd.NodeSigmaVE,
        &nd.NodeSigmaW, &nd.NodeUnitWeight, &nd.NodeLateralSpring, &nd.NodeRotationalSpring})
    t->Fill(0.0);
  SolverElementData& el = data.Elements;
  for (auto* t : {&el.ElementDiameter, &el.ElementEA, &el.ElementEI, &el.ElementE, &el.ElementArea,
                  &el.ElementPerimeter, &el.ElementPoisson, &el.ElementAs,
                  &el.ElementShearCoefficient, &el.ElementPlasticMoment})
    t->Fill(0.0);
  el.ElementBendingOption.Fill(0);
  el.ElementMkCount.Fill(0);
  el.ElementCurvature.Fill(0.0);
  el.ElementMoment.Fill(0.0);
  data.LayerThickness.Fill(0.0);
  data.LayerSurcharge.Fill(0.0);
  data.LayerParameters.Fill(PyMaterialParameters{});
  data.LayerUserPyCount.Fill(0);
  data.LayerUserPyY.Fill(0.0);
  data.LayerUserPyP.Fill(0.0);
  data.LayerUserPuTop.Fill(0.0);
  data.LayerUserPuRate.Fill(0.0);
  data.WaterTableDepth = 0.0;
  data.PileBatter = 0.0;
  data.GroundSlope = 0.0;
  for (auto* t : {&data.CaseHeadCondition, &data.CaseLoadCycle, &data.CasePointLoadFlag,
                  &data.CaseLineLoadFlag, &data.CaseDisplacementLoadFlag})
    t->Fill(0);
  for (auto* t : {&data.CaseVerticalLoad, &data.CaseHeadValue1, &data.CaseHeadValue2,
                  &data.CaseHeadRotationalSpring})
    t->Fill(0.0);
  data.CaseNodeForce.Fill(0.0);
  data.CaseNodeMoment.Fill(0.0);
  data.CaseNodeDisplacement.Fill(0.0);
}

void FillElementFromSection(const PileSection& section, int element, SolverElementData& el) {
  const int e = element;
  const double d1 = section.Dimensions(1), d2 = section.Dimensions(2);
  const double d3 = section.Dimensions(3), d4 = section.Dimensions(4);
  double perimeter = 0.0, gross = 0.0, material = 0.0, secondMoment = 0.0;
  ComputeSectionProperties(section.Kind, d1, d2, d3, d4, perimeter, gross, material, secondMoment);
  const double e0 = section.ElasticModulus;
  el.ElementE(e) = e0;
  el.ElementPoisson(e) = section.PoissonsRatio;
  el.ElementPerimeter(e) = perimeter;
  el.ElementArea(e) = gross;
  el.ElementAs(e) = material;
  el.ElementEI(e) = e0 * secondMoment;
  el.ElementEA(e) = e0 * gross;
  // Bending about the weak axis turns the H section sideways to the soil, so the section depth d2
  // is the width that bears on it; otherwise d1 is.
  el.ElementDiameter(e) = section.Kind == kSectionHWeakAxis ? d2 : d1;
  el.ElementShearCoefficient(e) = ShearCoefficient(section.Kind, d1, d2, d3, d4, material);
  el.ElementBendingOption(e) = section.BendingStiffnessOption;
  el.ElementPlasticMoment(e) = section.PlasticMoment;
  // Points beyond the bounded count are not written and keep what the record held, so a reader
  // must stop at ElementMkCount.
  const int count = Bounded(section.MomentCurvaturePairCount, kMomentCurvatureRowLength);
  el.ElementMkCount(e) = count;
  for (int j = 1; j <= count; ++j) {
    el.ElementCurvature(e, j) = section.MomentCurvatureCurvature(j);
    el.ElementMoment(e, j) = section.MomentCurvatureMoment(j);
  }
}

// Entries of the profile above LayerCount are left as they were. The thicknesses are copied, so a
// later change to the record does not reach a profile already filled.
void FillPySoilProfile(const SolverModelData& data, PySoilProfile& profile) {
  profile.LayerCount = data.LayerCount;
  for (int l = 1; l <= data.LayerCount; ++l) {
    profile.Parameters(l) = data.LayerParameters(l);
    profile.Thickness(l) = data.LayerThickness(l);
    profile.Surcharge(l) = data.LayerSurcharge(l);
  }
}

void FillLayersAndSite(const ModelStore& store, SolverModelData& data) {
  for (int l = 1; l <= data.LayerCount; ++l) {
    const SoilLayer& layer = store.Layers(l);
    data.LayerThickness(l) = layer.Thickness;
    data.LayerSurcharge(l) = layer.Surcharge;
    const PyMaterialSet* set = MaterialSetOf(store, layer);
    // A layer without a valid set still has its thickness and surcharge, while its parameters and
    // user curve stay as ClearSolverModelData left them. That holds only if the record was cleared
    // beforehand.
    if (set == nullptr) continue;
    data.LayerParameters(l) = set->Parameters;
    data.LayerUserPyCount(l) = set->UserPointCount;
    // The whole row is copied whatever the point count says, so entries past LayerUserPyCount may
    // hold numbers that are not part of the curve.
    for (int j = 1; j <= kMaxUserPyPoints; ++j) {
      data.LayerUserPyY(l, j) = set->UserDeflection(j);
      data.LayerUserPyP(l, j) = set->UserResistance(j);
    }
    data.LayerUserPuTop(l) = set->UserUltimateResistanceTop;
    data.LayerUserPuRate(l) = set->UserUltimateResistanceRate;
  }
  data.WaterTableDepth = store.Site.WaterTableDepth;
  data.PileBatter = store.Site.PileBatter;
  data.GroundSlope = store.Site.GroundSlope;
}

// Besides the layers, this needs ElementCount, the node depths and the diameter of element 1 to be
// in place, as the cone resistance is averaged by that width.
void FillNodeSoilData(const ModelStore& store, SolverModelData& data) {
  PySoilProfile profile;
  FillPySoilProfile(data, profile);
  const int nodes = data.ElementCount + 1;
  for (int i = 1; i <= nodes; ++i) {
    const VerticalStresses s =
        ComputeVerticalStresses(data.Nodes.NodeDepth(i), profile, data.WaterTableDepth);
    data.Nodes.NodeSigmaV(i) = s.Total;
    data.Nodes.NodeSigmaVE(i) = s.Effective;
    data.Nodes.NodeSigmaW(i) = s.PorePressure;
    data.Nodes.NodeUnitWeight(i) = s.AverageUnitWeight;
  }
  // P-multipliers: layer 1's top is at the pile head; a node on a boundary
  // takes the upper layer, a node below the last layer 1.
  for (int i = 1; i <= nodes; ++i) {
    // Thicknesses come from the record and not from the store, so the multiplier follows the same
    // boundaries as the stresses above. With layers of 3 m and 5 m, a node at 3.0 m belongs to
    // layer 1, and one at 8.5 m finds no layer (0) and gets 1.0.
    const int l = FindLayerHoldingDepthFromAbove(
        data.LayerCount, [&](int k) { return data.LayerThickness(k); }, data.Nodes.NodeDepth(i));
    data.Nodes.NodePMultiplier(i) = l != 0 ? store.Layers(l).PMultiplier : 1.0;
  }
  // Equivalent cone resistance of the CPT profile chosen for the analysis,
  // averaged over windows set by the width of the head element.
  const CptAnalysisProfile& cpt = store.CptProfile;
  const int points = Bounded(cpt.PointCount, kMaxCptReadings);
  MapCptToPileNodes(data.ElementCount, data.Elements.ElementDiameter(1),
                    Leading(data.Nodes.NodeDepth, nodes), cpt.TopDepth, points,
                    Leading(cpt.Depth, points), Leading(cpt.Qc, points),
                    Leading(data.Nodes.NodeQc, nodes));
}

// The intensity span must hold at least n+1 entries, with the pile head at index 0. The values
// carry no load factor; the caller applies it per case.
void ComputeNodeLineLoads(const ModelStore& store, int elementCount, std::span<double> intensity) {
  const int n = Bounded(elementCount, kMaxElements);
  for (int i = 0; i <= n; ++i) intensity[static_cast<std::size_t>(i)] = 0.0;
  std::array<double, kMaxNodeLoadRows> depth{};
  std::array<double, kMaxNodeLoadRows> value{};
  int rows = 0;
  const int count = Bounded(store.LineLoads.Count, kMaxNodeLoadRows);
  for (int r = 1; r <= count; ++r) {
    const LineLoad& row = store.LineLoads(r);
    // A row naming no node of the mesh has no depth: it cannot take part.
    if (row.Node < 1 || row.Node > n + 1) continue;
    // Usable rows are packed together in table order, so a skipped row leaves no gap: rows naming
    // nodes 2, 0 and 5 become two pairs, at NodeDepths(1) and NodeDepths(4).
    depth[static_cast<std::size_t>(rows)] = store.NodeDepths(row.Node - 1);
    value[static_cast<std::size_t>(rows)] = row.Intensity;
    ++rows;
  }
  const std::span<const double> x(depth.data(), static_cast<std::size_t>(rows));
  const std::span<const double> y(value.data(), static_cast<std::size_t>(rows));
  for (int i = 0; i <= n; ++i)
    intensity[static_cast<std::size_t>(i)] = InterpolateLinear(rows, x, y, store.NodeDepths(i));
}

void BuildSolverModelData(const ModelStore& store, int elementCount, int layerCount,
                          int loadCaseCount, SolverModelData& data) {
  ClearSolverModelData(data);
  const int n = Bounded(elementCount, kMaxElements);
  data.ElementCount = n;
  data.LayerCount = Bounded(layerCount, kMaxLayers);
  data.LoadCaseCount = Bounded(loadCaseCount, kMaxLoadCases);
  for (int i = 1; i <= n + 1; ++i) data.Nodes.NodeDepth(i) = store.NodeDepths(i - 1);

  // Elements: the section at the mid-depth; a mid-depth on a section
  // boundary takes the section above, one below the tip keeps the section
  // of the element above.
  Table1<int, kMaxElements> sectionOf;
  // If the assignment fails, the element tables keep their cleared zeros and the build goes on.
  if (AssignElementSections(store.Sections, store.NodeDepths, n, sectionOf)) {
    for (int e = 1; e <= n; ++e)
      FillElementFromSection(store.Sections(sectionOf(e)), e, data.Elements);
  }

  FillLayersAndSite(store, data);
  // The soil's boundaries where the mesh merged them with the pile's.
  Table1<double, kMaxLayers> thickness;
  // These replace the thicknesses just copied from the store, and must do so before
  // FillNodeSoilData, which derives stresses and multipliers from them.
  ComputeMeshLayerThicknesses(store, thickness);
  for (int l = 1; l <= data.LayerCount; ++l) data.LayerThickness(l) = thickness(l);
  FillNodeSoilData(store, data);

  std::array<double, kMaxNodes> lineLoad{};
  for (int c = 1; c <= data.LoadCaseCount; ++c) {
    const LoadCase& lc = store.LoadCases(c);
    const double f = CaseLoadFactor(store, c);
    data.CaseHeadCondition(c) = lc.Condition;
    data.CaseLoadCycle(c) = lc.LoadCycleNumber;
    data.CasePointLoadFlag(c) = lc.PointLoadIncluded;
    data.CaseLineLoadFlag(c) = lc.LineLoadIncluded;
    data.CaseDisplacementLoadFlag(c) = lc.DisplacementLoadIncluded;
    data.CaseHeadRotationalSpring(c) = lc.RotationalSpring;
    data.CaseVerticalLoad(c) = lc.AxialLoad * f;
    // The factor applies whatever the head condition makes of these two values, so a prescribed
    // deflection or rotation is scaled like a shear or a moment. An entered moment of 100 with f =
    // 1.35 is stored as -135.
    data.CaseHeadValue1(c) = lc.ShearOrDeflection * f;
    data.CaseHeadValue2(c) = lc.MomentOrRotation * -f;

    // Node loads: of several rows naming one node the first counts.
    if (lc.DisplacementLoadIncluded == 1) {
      // Walking backwards lets the first row be written last and win: if rows 1 and 3 both name
      // node 4 with 10 and 25, 25 is stored first and then replaced by 10.
      for (int r = Bounded(store.DisplacementLoads.Count, kMaxNodeLoadRows); r >= 1; --r) {
        const DisplacementLoad& row = store.DisplacementLoads(r);
        if (row.Node >= 1 && row.Node <= n + 1)
          data.CaseNodeDisplacement(c, row.Node) = row.Displacement * f;
      }
    }
    if (lc.PointLoadIncluded == 1) {
      // These are plain assignments, so they have to come before the line loads; run afterwards,
      // they would wipe out the distributed share at the same node.
      for (int r = Bounded(store.PointLoads.Count, kMaxNodeLoadRows); r >= 1; --r) {
        const PointLoad& row = store.PointLoads(r);
        if (row.Node >= 1 && row.Node <= n + 1) {
          data.CaseNodeForce(c, row.Node) = row.Force * f;
          data.CaseNodeMoment(c, row.Node) = row.Moment * -f;
        }
      }
    }
    double loadTop = 0.0, loadBottom = 0.0;
    if (lc.LineLoadIncluded == 1 && n >= 1 && LineLoadExtent(store, n, loadTop, loadBottom)) {
      ComputeNodeLineLoads(store, n, lineLoad);
      // Both limits are depths of mesh nodes, so with depths increasing down the pile no element
      // straddles one. With nodes at 0, 1, 2 and 3 m and rows at 1 m and 2 m, only element 2 is
      // loaded.
      for (int e = 1; e <= n; ++e) {
        // The load acts between its first and its last row only: an element
        // outside that stretch, though its end node carries the intensity
        // of a row, carries none of it.
        if (data.Nodes.NodeDepth(e) < loadTop || data.Nodes.NodeDepth(e + 1) > loadBottom) continue;
        const double h = data.Nodes.NodeDepth(e + 1) - data.Nodes.NodeDepth(e);
        const double w1 = lineLoad[static_cast<std::size_t>(e - 1)];
        const double w2 = lineLoad[static_cast<std::size_t>(e)];
        // Consistent nodal loads of a load varying linearly from w1 to w2.
        const double fi = 0.35 * (w1 - w2) * h + 0.5 * h * w2;
        // For w1 = 10, w2 = 20 and h = 2 the forces are fi = 13 and fj = 17, together the full
        // load of 15 x 2 = 30, and the moments are mi = 4.67 and mj = -5.33.
        const double mi = (0.05 * (w1 - w2) + w2 / 12.0) * (h * h);
        const double fj = 0.15 * (w1 - w2) * h + 0.5 * h * w2;
        const double mj = (-(w1 - w2) / 30.0 - w2 / 12.0) * (h * h);
        // Adding rather than assigning lets a node between two loaded elements collect a share
        // from both, on top of any point load there.
        data.CaseNodeForce(c, e) = data.CaseNodeForce(c, e) + fi * f;
        data.CaseNodeMoment(c, e) = data.CaseNodeMoment(c, e) + mi * f;
        data.CaseNodeForce(c, e + 1) = data.CaseNodeForce(c, e + 1) + fj * f;
        data.CaseNodeMoment(c, e + 1) = data.CaseNodeMoment(c, e + 1) + mj * f;
      }
    }
  }

  // The springs belong to the pile and not to a case, so they are set once and without a load
  // factor. The backward walk again makes the first row for a node count, with both stiffnesses
  // taken from that one row.
  for (int r = Bounded(store.Restraints.Count, kMaxNodeLoadRows); r >= 1; --r) {
    const PileRestraint& row = store.Restraints(r);
    if (row.Node >= 1 && row.Node <= n + 1) {
      data.Nodes.NodeLateralSpring(row.Node) = row.StrutStiffness;
      data.Nodes.NodeRotationalSpring(row.Node) = row.RotationalStiffness;
    }
  }
}

}  // namespace quelmar
