/*
 * Computes p-y curves by three routes. The test curve takes a single material set and works out
 * the model inputs at the depth itself. The tool curve works on the layered soil: the soil is
 * collected, equivalent depths are computed from it, a node set is prepared for one depth, and the
 * curve is evaluated from that set, each step reading what the one before wrote. The third route
 * rebuilds the solver data and gives the curves of all nodes from the stored results of load case
 * 1. The remaining functions supply cone resistances, list entries and summary texts.
 */
#include "pytools/core/py_tool_curves.h"

#include <algorithm>
#include <memory>

#include "kit/base/trim_text.h"
#include "model/section_properties.h"
#include "pycurves/py_curve_evaluation.h"
#include "pytools/core/py_chart_texts.h"
#include "kit/base/edit_descriptor.h"
#include "pycurves/equivalent_depth.h"
#include "pycurves/node_setup.h"
#include "pycurves/py_model_catalogue.h"
#include "pycurves/sample_deflections.h"
#include "pycurves/ultimate_resistance.h"
#include "pycurves/vertical_stresses.h"
#include "runs/load_case_runs.h"
#include "runs/run_node_py_setup.h"
#include "solver/design_factors.h"
#include "solver/solver_model.h"

namespace quelmar {

namespace {

constexpr double kWaterUnitWeight = 10.0;  // kN/m³

std::size_t Size(int n) { return static_cast<std::size_t>(n); }

// Written as a test for v > 0 so that a value that is not a number also becomes 0.
double NotBelowZero(double v) { return v > 0.0 ? v : 0.0; }

}  // namespace

std::string_view PyToolModelName(int pyModelId) {
  // Four models carry a name of their own beside a depth.
  switch (pyModelId) {
    case 2: return "API Clay";
    case 8: return "API Sand (2014)";
    case 22: return "User Defined p-y Curves";
    default: return PyModelNameInText(pyModelId);
  }
}

SoilLayerAtDepth FindSoilLayerAtDepth(double depth, const PySoilProfile& profile) {
  SoilLayerAtDepth found;
  found.Layer = FindPyLayerAtDepth(depth, profile);
  // Layer 0 means a profile without layers; there are no parameters to read then, and the name is
  // not set.
  if (found.Layer >= 1)
    found.ModelName = std::string(PyToolModelName(PyModelIdOf(profile.Parameters(found.Layer))));
  return found;
}

// Interpolates linearly between readings after shifting the depth by the offset into the readings'
// own scale. Above the first reading the result is 0; below the last one its value is held. With
// readings 4 at 1 m and 6 at 2 m and an offset of 0.5, a depth of 2 m gives x = 1.5 and a result
// of 5.
double InterpolateCptQcAtDepth(double depth, double offset, std::span<const double> depths,
                               std::span<const double> values) {
  // The shorter span sets the count, so spans of unequal length are not read past their end.
  const std::size_t n = std::min(depths.size(), values.size());
  if (n < 2) return 0.0;
  const double x = depth - offset;
  if (x < depths[0]) return 0.0;
  if (x > depths[n - 1]) return NotBelowZero(values[n - 1]);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    const double a = depths[k];
    const double b = depths[k + 1];
    if (a <= x && x <= b) {
      // Each reading is limited to 0 before interpolating, so a negative one does not pull its
      // neighbour's share down.
      const double va = NotBelowZero(values[k]);
      const double vb = NotBelowZero(values[k + 1]);
      // Two readings at the same depth would otherwise divide by zero.
      if (b == a) return va;
      return va + (vb - va) * (x - a) / (b - a);
    }
  }
  return 0.0;  // depths not ascending
}

double InterpolateCptQcAtDepth(double depth, const CptAnalysisProfile& cpt) {
  // A stored count outside the table's capacity is clamped, so the spans stay within the arrays.
  const int n = std::clamp(cpt.PointCount, 0, kMaxCptReadings);
  return InterpolateCptQcAtDepth(depth, cpt.TopDepth,
                                 std::span<const double>(cpt.Depth.data.data(), Size(n)),
                                 std::span<const double>(cpt.Qc.data.data(), Size(n)));
}

double FirstSectionWidth(const ModelStore& store) {
  return store.Sections.Count >= 1 ? store.Sections(1).Dimensions(1) : 0.0;
}

// Elastic modulus times the second moment of area of section 1. The other section properties are
// computed along with it and dropped. Without a section the result is 0.
double FirstSectionBendingStiffness(const ModelStore& store) {
  if (store.Sections.Count < 1) return 0.0;
  const PileSection& s = store.Sections(1);
  double perimeter = 0.0;
  double gross = 0.0;
  double material = 0.0;
  double secondMoment = 0.0;
  ComputeSectionProperties(s.Kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3),
                           s.Dimensions(4), perimeter, gross, material, secondMoment);
  return s.ElasticModulus * secondMoment;
}

PyTestInputs PyTestInputsFromDisplay(double depth, double waterTableDepth, double surcharge,
                                     int loadCycleNumber, bool english) {
  // Converts both depths and the surcharge for English input, so everything after this point works
  // in metres and kPa: 10 ft becomes 3.048 m.
  const double length = english ? kPyFootInMetres : 1.0;
  return {depth * length, waterTableDepth * length, surcharge * (english ? kPyPsfInKpa : 1.0),
          loadCycleNumber};
}

double TestAverageUnitWeight(double p0, double z, double zw) {
  // With the water table at or below z there is no water to deduct. A depth near zero also takes
  // this way out, which keeps the division below from running on z = 0.
  if (zw >= z || z < 1e-8) return NotBelowZero(p0);
  // Averages the weight over z after deducting the water below zw. For p0 = 18, z = 10 and zw = 4
  // this is (180 - 60) / 10 = 12 kN/m³.
  return NotBelowZero((p0 * z - kWaterUnitWeight * (z - zw)) / z);
}

// Prepares two things for one material set. Inputs holds the four values in the order
// StoreModelInputs expects for the id. Record is a copy of the parameters for the curve
// evaluation, in which some ids replace an entry by its value at the depth; the material set
// itself is not changed.
PyTestModelInputs TestModelInputs(const PyMaterialParameters& p, double z, double q,
                                  double puAtDepth) {
  // Entries 6 and 7 are the growth per metre of entries 1 and 3. With p[1] = 20, p[6] = 2 and z =
  // 10, p1z is 40 and the average from the top down to z is 30.
  const double p1z = p[1] + p[6] * z;
  const double p3z = p[3] + p[7] * z;
  const double p1avg = (p[1] + p1z) / 2.0;
  PyTestModelInputs m;
  m.Record = p;
  auto set = [&m](double a, double b, double c, double d) { m.Inputs = {a, b, c, d}; };
  switch (PyModelIdOf(p)) {
    case 1: set(p[1], p[2], p[3], p[4]); break;
    case 2:
    case 3:
    case 23: set(p1z, p[2], p[3], 0.0); break;
    case 4:
    // The average goes first and the value at depth second, because StoreModelInputs reads them as
    // ca and c.
    case 5: set(p1avg, p1z, p[2], p[3]); break;
    // Here the value at depth is third, since this id reads ca, Eps50 and c in that order.
    case 6: set(p1avg, p[2], p1z, 0.0); break;
    case 7:
      set(p1avg, p1z, p[2], 0.0);
      m.Record[3] = p3z;
      break;
    case 8:
    case 9:
    case 27:
    case 28: set(p[1], 0.0, 0.0, 0.0); break;
    case 10: set(0.0, 0.0, 0.0, 0.0); break;
    case 11:
    case 30:
      set(p[1], 0.0, 0.0, 0.0);
      m.Record[3] = p3z;
      break;
    case 12:
    case 29:
    case 32:
      set(q, 0.0, 0.0, 0.0);
      // The record must carry the same cone resistance as the first input, whether it came from
      // the layers or from the CPT profile.
      m.Record[7] = q;
      break;
    case 13:
      set(q, p[2], p[3], p[4]);
      m.Record[7] = q;
      break;
    // StoreModelInputs reads these as Qu, Rqd, Krm and Eir, so record entry 4 comes before entry 2
    // and Eir is 0.
    case 14: set(p1z / 1000.0, p[4], p[2], 0.0); break;
    case 15:
    case 19:
      set(p1z / 1000.0, 0.0, 0.0, 0.0);
      m.Record[3] = p3z;
      break;
    case 16: set(p1z / 1000.0, p[2], p[4], 0.0); break;
    case 17: set(p1z / 1000.0, 0.0, 0.0, 0.0); break;
    // Dividing the sum by 2000 averages and converts in one step: 3000 and 5000 kPa give 4 MPa,
    // which StoreModelInputs turns into ca = 2000 kPa. Entries 3 and 2 change places because Eps50
    // is expected before the angle.
    case 18: set((p[1] + p1z) / 2000.0, p[3], p1z / 1000.0, p[2]); break;
    case 20: set(p[1], p[2], p[3], 0.0); break;
    case 21:
    case 31:
      set(p3z, 0.0, 0.0, 0.0);
      m.Record[6] = p3z;
      break;
    case 22: set(puAtDepth, 0.0, 0.0, 0.0); break;
    case 24:
      set(p1z, 0.0, 0.0, 0.0);
      m.Record[3] = p3z;
      break;
    case 25:
      set(p[1], p[2], 0.0, 0.0);
      m.Record[3] = p3z;
      break;
    case 26:
      set(p1z, p[2], 0.0, 0.0);
      m.Record[3] = p3z;
      break;
    case 33: set(p1z, p[2], 0.5, 0.0); break;
    default: set(0.0, 0.0, 0.0, 0.0); break;
  }
  return m;
}

void ComputePyTestCurve(const ModelStore& store, int set, const PyTestInputs& in,
                        const UnitTable& units, PyTestCurve& curve) {
  // Cleared before the check, so an invalid set number returns an empty curve rather than the
  // previous one.
  curve = PyTestCurve{};
  if (set < 1 || set > store.MaterialSets.Count) return;
  const PyMaterialSet& s = store.MaterialSets(set);
  const PyMaterialParameters& p = s.Parameters;
  const int id = PyModelIdOf(p);
  const double D = FirstSectionWidth(store);
  const double EI = FirstSectionBendingStiffness(store);
  const double z = in.Depth;
  curve.Width = D;
  curve.BendingStiffness = EI;
  curve.GammaAvg = TestAverageUnitWeight(p[0], z, in.WaterTableDepth);

  const double qc = InterpolateCptQcAtDepth(z, store.CptProfile);
  // The factor of 1000 brings the CPT reading to the unit of the layer value it stands in for.
  const double q =
      store.Options.SoilDataSource != kSoilDataFromLayers ? qc * 1000.0 : p[1] + p[6] * z;
  const double puAtDepth = s.UserUltimateResistanceTop + s.UserUltimateResistanceRate * z;
  curve.Model = TestModelInputs(p, z, q, puAtDepth);
  const std::array<double, 4>& I = curve.Model.Inputs;
  ComputeUltimateResistance(D, id == 1 ? p[0] : curve.GammaAvg, I[0], I[1], I[2], I[3], id,
                            in.Surcharge, in.LoadCycleNumber, store.Site.GroundSlope,
                            store.Site.PileBatter, z, curve.Resistance, units);

  UserPyPoints user;
  user.Count = std::clamp(s.UserPointCount, 0, kMaxUserPyPoints);
  for (int j = 1; j <= user.Count; ++j) {
    // User deflections are stored as fractions of the width: 0.02 with D = 0.5 m becomes 0.01 m.
    // For id 22 the resistances are likewise fractions, of the ultimate resistance at this depth.
    user.Deflection(j) = s.UserDeflection(j) * D;
    user.Resistance(j) = id == 22 ? s.UserResistance(j) * puAtDepth : s.UserResistance(j);
  }

  PyCurveDeflections y;
  // Needs the Yref that ComputeUltimateResistance has just written, so it cannot move above that
  // call.
  ComputePyCurveYPoints(id, curve.Resistance.Yref, in.LoadCycleNumber, D, z, y);
  const UltimateResistanceResult& r = curve.Resistance;
  const PyDirectionResistances both{r.PuPlus, r.PuMinus, r.SPlus, r.SMinus};
  for (int i = 1; i <= kPyCurveOutputPoints; ++i) {
    curve.Y[Size(i - 1)] = y(i);
    curve.P[Size(i - 1)] = EvaluatePyCurve(in.LoadCycleNumber, D, z, curve.Model.Record, EI,
                                           curve.GammaAvg, both, user, 1.0, y(i));
  }
}

// Builds the profile and user curves through a temporary solver model. It does not fill
// soil.Depths; ComputePyToolEquivalentDepths does so from the profile, width and cycle number set
// here. Without layers it returns false and leaves soil as it was.
bool CollectPyToolSoil(const ModelStore& store, PyToolSoil& soil) {
  const int L = std::clamp(store.Layers.Count, 0, kMaxLayers);
  if (L < 1) return false;
  auto data = std::make_unique<SolverModelData>();
  data->LayerCount = L;
  FillLayersAndSite(store, *data);
  FillPySoilProfile(*data, soil.Profile);
  FillLayerUserPyCurves(*data, soil.UserCurves);
  soil.Width = FirstSectionWidth(store);
  soil.BendingStiffness = FirstSectionBendingStiffness(store);
  // Load case 1 decides the cycle number; without load cases the loading counts as static.
  soil.LoadCycleNumber = store.LoadCases.Count >= 1 ? store.LoadCases(1).LoadCycleNumber : 1;
  return true;
}

void ComputePyToolEquivalentDepths(const ModelStore& store, PyToolSoil& soil) {
  ComputeEquivalentLayerDepths(
      soil.Profile, soil.Width, store.Site.PileBatter, store.Site.GroundSlope, soil.LoadCycleNumber,
      store.Site.WaterTableDepth, store.Site.SoilLayeringCorrection, soil.Depths);
}

bool PreparePyToolSoil(const ModelStore& store, PyToolSoil& soil) {
  // On failure the equivalent depths are not computed, so the caller must not go on to a curve.
  if (!CollectPyToolSoil(store, soil)) return false;
  ComputePyToolEquivalentDepths(store, soil);
  return true;
}

void SetUpPyToolCurve(const ModelStore& store, const PyToolSoil& soil, double z, double direction,
                      double qc, const UnitTable& units, NodePyCurveSet& set, PyToolCurve& curve) {
  // Both outputs are reset before the layer check, so nothing of an earlier depth remains. This
  // step fills the set and the trace; the points come from EvaluatePyToolCurve.
  curve = PyToolCurve{};
  set = NodePyCurveSet{};
  if (soil.Profile.LayerCount < 1) return;
  NodeSetUpTexts texts;
  SetUpNodePyCurve(z, soil.Depths, soil.Profile, soil.Width, store.Site.PileBatter,
                   store.Site.GroundSlope, soil.LoadCycleNumber, store.Site.WaterTableDepth,
                   soil.UserCurves, store.Options.SoilDataSource, direction, qc, units, set,
                   &texts);
  curve.Trace = texts.UltimateResistanceTrace;
}

void EvaluatePyToolCurve(const PyToolSoil& soil, double z, const NodePyCurveSet& set,
                         PyToolCurve& curve) {
  // Clears only the points, so the trace written during set-up is kept.
  curve.Y = {};
  curve.P = {};
  if (soil.Profile.LayerCount < 1) return;
  PyCurveDeflections y;
  ComputePyCurveYPoints(PyModelIdOf(set.Parameters), set.ReferenceDeflection, soil.LoadCycleNumber,
                        soil.Width, z, y);
  for (int i = 1; i <= kPyCurveOutputPoints; ++i) {
    curve.Y[Size(i - 1)] = y(i);
    // The 1.0 stands where ComputeNodePyCurves passes a node's p multiplier, so the tool curve is
    // not scaled.
    curve.P[Size(i - 1)] = EvaluateNodePyCurve(soil.LoadCycleNumber, soil.Width,
                                               soil.BendingStiffness, set, 1.0, y(i));
  }
}

void ComputePyToolCurve(const ModelStore& store, const PyToolSoil& soil, double z, double direction,
                        const UnitTable& units, PyToolCurve& curve) {
  NodePyCurveSet set;
  SetUpPyToolCurve(store, soil, z, direction, InterpolateCptQcAtDepth(z, store.CptProfile), units,
                   set, curve);
  EvaluatePyToolCurve(soil, z, set, curve);
}

std::vector<int> PyToolCptReadingSteps(int n) {
  std::vector<int> steps;
  // Integer division picks the stride, with at least 1 for short profiles. For 100 readings every
  // fifth one gives a step, 20 in all, with values from 31 to 50. With no readings the loop does
  // not run and the list is empty.
  const int every = std::max(n / 20, 1);
  const int m = n < 2 ? 1 : n;
  for (int i = every; i <= n; i += every) steps.push_back(30 + (20 * i) / m);
  return steps;
}

std::string PyToolListEntry(int entry, double depthShown, double depthMetres,
                            std::string_view modelName, bool opening) {
  std::string text(TrimBlanks(FormatIntegerField(entry, "(I2)")));
  // The gap shrinks for two-digit numbers; in the opening list this keeps the depth in the same
  // column, as 1 + 13 and 2 + 12 are both 14.
  int afterNumber = 13;
  if (entry >= 10) afterNumber = opening ? 12 : 11;
  text.append(static_cast<std::size_t>(afterNumber), ' ');
  text += TrimBlanks(FormatRealField(depthShown, opening ? "(F13.3)" : "(F13.2)"));
  // The limit is tested on the depth in metres even when another unit is shown.
  const int afterDepth = opening || depthMetres < 10.0 ? 12 : 10;
  text.append(static_cast<std::size_t>(afterDepth), ' ');
  text += TrimBlanks(modelName);
  return text;
}

std::string EquivalentDepthSummaryText(const EquivalentDepthTable& depths, int layerCount) {
  constexpr std::size_t kLimit = 5000;
  std::string text;
  for (int l = 1; l <= std::clamp(layerCount, 0, kMaxLayers); ++l) {
    const EquivalentDepthEntry& e = depths(l);
    // Removes the 37 blanks the previous layer ended with, so they do not pile up between the
    // blocks.
    text.resize(TrimTrailingBlanks(text).size());
    text += "\rLayer No: ";
    text += TrimBlanks(FormatIntegerField(l, "(I3)"));
    text += "\rEquivalent depth of the layer top - positive: ";
    text += TrimBlanks(FormatRealField(e.PositiveDepth, "(F15.3)"));
    text += "\rEquivalent depth of the layer top - negative: ";
    text += TrimBlanks(FormatRealField(e.NegativeDepth, "(F15.3)"));
    text += "\rEquivalent depth calculation option: ";
    text += e.CorrectionFlag == 1 ? "Considered" : "Not Considered";
    text += "\r";
    text.append(37, ' ');
    // Applied after every layer, so a long column loses its end and the first layers stay
    // complete.
    if (text.size() > kLimit) text.resize(kLimit);
  }
  text.resize(TrimTrailingBlanks(text).size());
  return text;
}

std::string JoinNodeCalculationText(std::string_view trace, std::string_view notes) {
  std::string text(TrimTrailingBlanks(trace));
  text += "\r\r";
  text += TrimTrailingBlanks(notes);
  // The trace comes first, so the cut takes the end of the notes before it reaches the trace.
  if (text.size() > 1024) text.resize(1024);
  return text;
}

NodePyCurvesStatus ComputeNodePyCurves(const ModelStore& store, const UnitTable& units,
                                       std::vector<NodePyCurve>& nodes) {
  // Cleared first, so the list is empty whenever a status other than Computed is returned.
  nodes.clear();
  if (store.ResultsAvailable != 1) return NodePyCurvesStatus::NoResults;
  const int n = store.Options.PileElementCount;
  if (n < 1) return NodePyCurvesStatus::NoElements;
  const int L = store.Layers.Count;
  const int C = std::max(store.LoadCases.Count, 1);
  auto data = std::make_unique<SolverModelData>();
  BuildSolverModelData(store, n, L, C, *data);
  CaseLayerParameters factored;
  // Needs the layer parameters that BuildSolverModelData has filled; the profile below is then
  // built from the factored values.
  if (!ApplyDesignApproachFactors(L, C, data->LayerParameters, store.DesignApproaches, factored))
    return NodePyCurvesStatus::BadMaterialFactors;
  auto profile = std::make_unique<PySoilProfile>();
  auto userCurves = std::make_unique<LayerUserPyCurveTable>();
  auto depths = std::make_unique<EquivalentDepthTable>();
  FillCaseSoilProfile(*data, factored, 1, *profile);
  FillLayerUserPyCurves(*data, *userCurves);
  // The depths the run stored for load case 1.
  for (int l = 1; l <= L; ++l) (*depths)(l) = store.EquivalentDepths(1, l);
  const int soilDataSource = NumericalOptionsOf(store).SoilDataSource;
  const int cycle = data->CaseLoadCycle(1);

  nodes.resize(Size(n + 1));
  NodeSetUpTexts texts;
  // n elements have n + 1 nodes. Nodes count from 1 here, while the stored results and the output
  // list count from 0, hence the k - 1.
  for (int k = 1; k <= n + 1; ++k) {
    NodePyCurve& node = nodes[Size(k - 1)];
    node.Depth = data->Nodes.NodeDepth(k);
    const SoilLayerAtDepth layer = FindSoilLayerAtDepth(node.Depth, *profile);
    node.Layer = layer.Layer;
    node.ModelName = layer.ModelName;
    if (layer.Layer >= 1) {
      const int m = store.Layers(layer.Layer).MaterialSet;
      // A material set number out of range leaves the node's colour at its default.
      if (m >= 1 && m <= store.MaterialSets.Count) node.Colour = store.MaterialSets(m).Colour;
    }
    // A deflection of exactly 0 counts as positive.
    node.Direction = store.Results.Deflection(1)(k - 1) >= 0.0 ? 1.0 : -1.0;
    node.Width = RunNodeWidth(*data, k);
    node.BendingStiffness = store.Results.BendingStiffness(1)(k - 1);
    node.Multiplier = RunNodePMultiplier(*data, k);
    node.LoadCycleNumber = cycle;
    // Reset for each node, so no text of the node before can remain.
    texts = NodeSetUpTexts{};
    SetUpRunNodePyCurve(*data, 1, soilDataSource, *profile, *userCurves, *depths, k, node.Direction,
                        units, node.Set, &texts);
    node.Text =
        JoinNodeCalculationText(texts.UltimateResistanceTrace.View(), texts.DepthTrace.View());
    PyCurveDeflections y;
    // Must follow the set-up, which writes the parameters and the reference deflection read here.
    ComputePyCurveYPoints(PyModelIdOf(node.Set.Parameters), node.Set.ReferenceDeflection, cycle,
                          node.Width, node.Depth, y);
    for (int j = 1; j <= kPyCurveOutputPoints; ++j) {
      node.Y[Size(j - 1)] = y(j);
      node.P[Size(j - 1)] = EvaluateNodePyCurve(cycle, node.Width, node.BendingStiffness, node.Set,
                                                node.Multiplier, y(j));
    }
  }
  return NodePyCurvesStatus::Computed;
}

}  // namespace quelmar
