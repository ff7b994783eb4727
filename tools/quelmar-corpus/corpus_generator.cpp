/*
 * Builds the numbered projects of a regression corpus from a seed, checks that the program's own
 * open and input checks accept each one, and writes it as a project file. BuildCorpusProject
 * resets a ModelStore, seeds one random stream from the seed and index, and hands both to the
 * mixed or the spread builder. Each builder fills pile, soil, mesh, node loads and load cases in
 * that order, because loads are placed on mesh nodes and scaled by the pile's strength. The
 * helpers share that one stream, so adding, removing or reordering a draw changes the values drawn
 * after it. Feature labels are read from the finished store at the end.
 */
#include "corpus_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "corpus_random.h"
#include "model/code_tables.h"
#include "model/codes.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/section_properties.h"
#include "model/unit_table.h"
#include "pycurves/py_model_catalogue.h"
#include "runs/run_checks.h"

namespace quelmar::corpus {

namespace {

// ---------------------------------------------------------------- soil

// The parameters of model `model` within the ranges of real soils and
// rocks (kPa, kN/m3, degrees), each a round number a user would type.
void SetMaterial(PyMaterialSet& set, int model, CorpusRandom& r) {
  PyMaterialParameters p{};
  p[kParamPyModelId] = model;
  // Drawn before the switch, so a model with its own weight range draws twice and keeps the second
  // value. Moving this draw into the cases would shift the random stream for the parameters,
  // layers and loads that follow.
  p[kParamUnitWeight] = r.Rounded(16.0, 20.0, 0.5);
  const auto phi = [&] { return r.Rounded(28.0, 40.0, 1.0); };
  const auto su = [&](double low, double high) { return r.Rounded(low, high, 5.0); };
  const double eps50[] = {0.005, 0.007, 0.01, 0.02};
  switch (model) {
    // The literal replaces the whole array, so the unit weight drawn above is dropped and the
    // model id set above is overwritten.
    case 1: p = PyMaterialParameters{0, 0, 0, 0, 0, 1, 0, 0}; break;
    case 2:
    case 3:
    case 23:
      p[kParamUnitWeight] = r.Rounded(15.0, 18.0, 0.5);
      p[1] = su(10.0, 60.0);
      p[2] = r.Pick(eps50);
      p[3] = r.Chance(0.5) ? 0.25 : 0.5;
      p[6] = r.Rounded(0.0, 2.0, 0.25);
      break;
    case 4:
    case 5:
    case 6: {
      const double stiff[] = {0.004, 0.005, 0.007, 0.01};
      p[kParamUnitWeight] = r.Rounded(18.0, 20.0, 0.5);
      p[1] = su(50.0, 200.0);
      p[2] = r.Pick(stiff);
      p[3] = 0.5;  // J, which the dialog stores for the stiff clays
      // Model 4 skips this draw and keeps the 0 that p started with; models 5 and 6 get a value
      // here.
      if (model != 4) p[4] = r.Rounded(50000.0, 500000.0, 10000.0);
      p[6] = r.Rounded(0.0, 5.0, 0.5);
      break;
    }
    case 7:
      p[1] = su(20.0, 150.0);
      p[2] = 0.5;
      p[3] = r.Rounded(5000.0, 60000.0, 1000.0);
      p[4] = r.Rounded(0.3, 0.45, 0.05);
      p[6] = r.Rounded(0.0, 3.0, 0.5);
      p[7] = r.Rounded(0.0, 500.0, 50.0);
      break;
    case 8:
    case 9:
    case 27:
      p[kParamUnitWeight] = r.Rounded(17.0, 20.0, 0.5);
      p[1] = phi();
      p[4] = r.Rounded(5000.0, 40000.0, 1000.0);
      break;
    case 28:
      p[1] = phi();
      p[4] = r.Rounded(20000.0, 80000.0, 5000.0);
      break;
    case 10: p[1] = 35.0; break;
    case 11:
      p[1] = phi();
      p[3] = r.Rounded(10000.0, 80000.0, 5000.0);
      p[4] = r.Rounded(0.25, 0.4, 0.05);
      p[7] = r.Rounded(0.0, 500.0, 50.0);
      break;
    case 12:
    case 29:
    case 32:
      p[1] = r.Rounded(2000.0, 15000.0, 500.0);
      p[6] = r.Rounded(0.0, 500.0, 50.0);
      break;
    case 13:
      p[1] = r.Rounded(2000.0, 15000.0, 500.0);
      p[6] = r.Rounded(0.0, 500.0, 50.0);
      p[2] = r.Rounded(2.0, 3.0, 0.1);
      p[3] = r.Rounded(0.6, 0.8, 0.02);
      p[4] = r.Rounded(0.5, 0.65, 0.01);
      break;
    case 14: {
      const double krm[] = {0.00005, 0.0001, 0.0005};
      p[kParamUnitWeight] = r.Rounded(20.0, 24.0, 0.5);
      p[1] = r.Rounded(1000.0, 10000.0, 500.0);
      p[2] = r.Pick(krm);
      p[3] = r.Rounded(50000.0, 500000.0, 10000.0);
      p[4] = r.Rounded(20.0, 90.0, 5.0);
      p[6] = r.Rounded(0.0, 100.0, 10.0);
      p[7] = r.Rounded(0.0, 1000.0, 100.0);
      break;
    }
    case 15:
      p[kParamUnitWeight] = r.Rounded(22.0, 25.0, 0.5);
      p[1] = r.Rounded(5000.0, 50000.0, 1000.0);
      p[6] = r.Rounded(0.0, 200.0, 50.0);
      break;
    case 16:
      p[kParamUnitWeight] = r.Rounded(22.0, 25.0, 0.5);
      p[1] = r.Rounded(10000.0, 50000.0, 1000.0);
      p[2] = r.Rounded(5.0, 25.0, 1.0);
      p[3] = r.Rounded(1.0e6, 1.0e7, 1.0e5);
      p[4] = r.Rounded(40.0, 90.0, 5.0);
      p[6] = r.Rounded(0.0, 200.0, 50.0);
      p[7] = r.Rounded(0.0, 1000.0, 100.0);
      // The massive rock's Poisson's ratio lives in the user curve's
      // second p value.
      set.UserResistance(2) = r.Rounded(0.2, 0.3, 0.01);
      break;
    case 17:
      p[kParamUnitWeight] = r.Rounded(20.0, 23.0, 0.5);
      p[1] = r.Rounded(1000.0, 5000.0, 250.0);
      p[3] = r.Rounded(50000.0, 500000.0, 10000.0);
      p[4] = r.Rounded(0.2, 0.45, 0.05);
      p[6] = r.Rounded(0.0, 100.0, 10.0);
      p[7] = r.Rounded(0.0, 1000.0, 100.0);
      break;
    case 18: {
      const double strain[] = {0.01, 0.02, 0.05};
      p[kParamUnitWeight] = r.Rounded(20.0, 23.0, 0.5);
      p[1] = r.Rounded(1000.0, 5000.0, 250.0);
      p[2] = r.Rounded(25.0, 35.0, 1.0);
      p[3] = r.Pick(strain);
      p[4] = r.Rounded(5000.0, 20000.0, 1000.0);
      p[6] = r.Rounded(0.0, 100.0, 10.0);
      break;
    }
    case 19:
      p[kParamUnitWeight] = r.Rounded(20.0, 24.0, 0.5);
      p[1] = r.Rounded(1000.0, 10000.0, 500.0);
      p[3] = r.Rounded(5.0e5, 2.0e6, 1.0e5);
      p[4] = r.Rounded(0.2, 0.3, 0.05);
      p[6] = r.Rounded(0.0, 100.0, 10.0);
      p[7] = r.Rounded(0.0, 1000.0, 100.0);
      break;
    case 20:
      p[kParamUnitWeight] = r.Rounded(18.0, 20.0, 0.5);
      p[1] = r.Rounded(0.0, 20.0, 1.0);
      p[2] = r.Rounded(25.0, 38.0, 1.0);
      p[3] = r.Rounded(5000.0, 30000.0, 1000.0);
      p[4] = 0.0;
      break;
    case 21:
      p[3] = r.Rounded(5000.0, 50000.0, 1000.0);
      p[7] = r.Rounded(0.0, 500.0, 50.0);
      break;
    case 22: {
      p[3] = 10000.0;
      p[7] = 100.0;
      // User p-y points: y/D from 0 to 0.25, p/Pu rising to 1 and holding.
      const int n = r.Integer(5, 8);
      // With n = 5 the inner points have t = 1/3, 2/3 and 1. That gives deflections 0.0222, 0.0889
      // and 0.2 and resistances 0.58, 0.82 and 1.0, and the last point then holds 1.0 out to 0.25.
      // The divisor n - 2 is at least 3 for the counts drawn here.
      set.UserPointCount = n;
      // Clears the full capacity, not just n rows, so nothing of the default curve remains past
      // the last point. Row 1 is not written again and stays the origin.
      for (int k = 1; k <= kMaxUserPyPoints; ++k) {
        set.UserDeflection(k) = 0.0;
        set.UserResistance(k) = 0.0;
      }
      for (int k = 2; k < n; ++k) {
        const double t = static_cast<double>(k - 1) / static_cast<double>(n - 2);
        set.UserDeflection(k) = std::round(2000.0 * t * t) / 10000.0;
        set.UserResistance(k) = std::round(100.0 * std::sqrt(t)) / 100.0;
      }
      set.UserDeflection(n) = 0.25;
      set.UserResistance(n) = 1.0;
      set.UserUltimateResistanceTop = r.Rounded(20.0, 100.0, 5.0);
      set.UserUltimateResistanceRate = r.Rounded(2.0, 10.0, 1.0);
      break;
    }
    case 24:
      p[1] = su(20.0, 100.0);
      p[6] = r.Rounded(0.0, 2.0, 0.25);
      p[3] = r.Rounded(5000.0, 30000.0, 1000.0);
      p[7] = r.Rounded(0.0, 500.0, 50.0);
      break;
    case 25:
      p[1] = phi();
      p[3] = r.Rounded(5000.0, 30000.0, 1000.0);
      p[7] = r.Rounded(0.0, 500.0, 50.0);
      p[2] = r.Rounded(0.5, 1.0, 0.05);
      break;
    case 26:
      p[1] = r.Rounded(5.0, 30.0, 1.0);
      p[6] = r.Rounded(0.0, 2.0, 0.25);
      p[3] = r.Rounded(500.0, 5000.0, 100.0);
      p[7] = r.Rounded(0.0, 50.0, 5.0);
      p[2] = r.Rounded(0.5, 1.0, 0.05);
      p[4] = r.Rounded(0.05, 0.5, 0.05);
      break;
    case 30:
      p[1] = phi();
      p[3] = r.Rounded(30000.0, 100000.0, 5000.0);
      p[7] = r.Rounded(0.0, 5000.0, 500.0);
      p[2] = r.Rounded(0.5, 2.0, 0.1);
      p[4] = r.Rounded(0.5, 2.0, 0.1);
      break;
    case 31:
      p[3] = r.Rounded(10000.0, 80000.0, 5000.0);
      p[7] = r.Rounded(0.0, 2000.0, 100.0);
      break;
    case 33:
      p[1] = r.Rounded(5.0, 30.0, 1.0);
      p[6] = r.Rounded(0.0, 2.0, 0.25);
      p[2] = r.Rounded(0.01, 0.05, 0.005);
      break;
    default: break;
  }
  set.Parameters = p;
  // The lookup result is used directly, so `model` has to be one the catalogue knows. The builders
  // pass 1 to 33.
  set.Name = std::string(FindPyModel(model)->Name);
  set.SoilCategory = GetSoilCategoryOfPyModel(model);
  // Keeps the low 24 bits of one draw, a value from 0 to 0xffffff.
  set.Colour = static_cast<int>(r.Next() & 0xffffff);
}

// Used as the sort key that puts rock layers under the soil layers in BuildMixedProject.
bool IsRock(int model) { return GetSoilCategoryOfPyModel(model) == kSoilRock; }

// Layer `l` gets a material set of its own.
void SetLayer(ModelStore& store, int l, double thickness, int model, CorpusRandom& r) {
  PyMaterialSet& set = store.MaterialSets(l);
  // Has to come before SetMaterial, which writes into the user curve for models 16 and 22; in the
  // other order the defaults would overwrite those values.
  SetDefaultUserPyCurve(set);
  SetMaterial(set, model, r);
  SoilLayer& layer = store.Layers(l);
  layer.Thickness = thickness;
  // Layer l refers to set l, so no two layers share a set and changing one layer's soil leaves the
  // others alone. The caller sets both table counts.
  layer.MaterialSet = l;
  // Plain defaults. A caller that wants a multiplier or a surcharge has to set it after this call,
  // as BuildMixedProject does.
  layer.PMultiplier = 1.0;
  layer.Surcharge = 0.0;
}

// ---------------------------------------------------------------- pile

struct PileShape {
  double Width = 0.0;        // m, what the soil sees
  double Depth = 0.0;        // m, in the direction of bending
  double Bending = 0.0;      // E I, kN.m2
  double YieldMoment = 0.0;  // kN.m, of the section's material at a working stress
  double Area = 0.0;         // m2 of material
};

// A section of kind `kind` with dimensions of real piles of about `size`
// metres; its shape in the return value.
PileShape SetSectionGeometry(PileSection& s, int kind, double size, CorpusRandom& r) {
  s.Kind = kind;
  // Clears all four dimensions because most kinds fill only some of them; a circular section sets
  // just the first.
  for (int d = 1; d <= 4; ++d) s.Dimensions(d) = 0.0;
  bool steel = false;
  double depth = size;
  switch (kind) {
    case kSectionCircular:
    case kSectionOctagonal: s.Dimensions(1) = size; break;
    case kSectionRectangular:
      s.Dimensions(1) = size;
      depth = r.Rounded(size, 1.5 * size, 0.05);
      s.Dimensions(2) = depth;
      break;
    case kSectionPipe: {
      steel = true;
      const double wall = r.Rounded(0.012, 0.05, 0.002);
      s.Dimensions(1) = size;
      // The second dimension is the inner diameter. The thickest wall, 0.05 m, still leaves a 0.2
      // m bore in the smallest lower section of 0.3 m.
      s.Dimensions(2) = size - 2.0 * wall;
      break;
    }
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      steel = true;
      // H sections draw their own dimensions and ignore `size`, so for them a lower section is not
      // necessarily smaller than the one above.
      s.Dimensions(1) = r.Rounded(0.3, 0.4, 0.01);
      depth = r.Rounded(0.3, 0.45, 0.01);
      s.Dimensions(2) = depth;
      s.Dimensions(3) = r.Rounded(0.012, 0.02, 0.001);
      s.Dimensions(4) = r.Rounded(0.015, 0.03, 0.001);
      // Bending about the weak axis takes place across the flange width, so the depth used for the
      // yield moment is the first dimension, not the second.
      if (kind == kSectionHWeakAxis) depth = s.Dimensions(1);
      break;
    case kSectionUserDefined: {
      // A solid square of side `size`, described by its own numbers.
      s.Dimensions(1) = size;
      // The second moment of area of a square, a^4 / 12, followed by its area and perimeter. A
      // side of 0.6 m gives 0.0108 m4, 0.36 m2 and 2.4 m.
      s.Dimensions(2) = size * size * size * size / 12.0;
      s.Dimensions(3) = size * size;
      s.Dimensions(4) = 4.0 * size;
      break;
    }
    default: break;
  }
  // Moduli are in kPa: 200 or 210 GPa for steel, 25 to 35 GPa for concrete. Kinds that do not set
  // `steel`, the user-defined one included, count as concrete.
  s.ElasticModulus = steel ? r.Rounded(2.0e8, 2.1e8, 1.0e7) : r.Rounded(2.5e7, 3.5e7, 1.0e6);
  s.PoissonsRatio = steel ? 0.3 : 0.2;
  double perimeter = 0.0, gross = 0.0, material = 0.0, second = 0.0;
  ComputeSectionProperties(kind, s.Dimensions(1), s.Dimensions(2), s.Dimensions(3), s.Dimensions(4),
                           perimeter, gross, material, second);
  PileShape shape;
  shape.Width = s.Dimensions(1);
  shape.Depth = depth;
  shape.Bending = s.ElasticModulus * second;
  shape.Area = material;
  // A working stress of 15 MPa in concrete, 350 MPa in steel.
  shape.YieldMoment = (steel ? 350000.0 : 15000.0) * second / (0.5 * depth);
  return shape;
}

// The plastic moment, or a moment-curvature table that rises to `ceiling`
// and holds it from four times the elastic curvature there.
void SetPlasticMoment(PileSection& s, double moment) {
  s.BendingStiffnessOption = kBendingPlasticMoment;
  s.PlasticMoment = moment;
}
// Five points whose first segment has the slope `bending`, so the table starts out elastic. With
// bending 324000 and ceiling 540 the yield curvature is 0.001667, and the points are (0, 0),
// (0.001, 324), (0.002, 486), (0.00667, 540) and (0.025, 540). With `holds` false the last moment
// is 594, so the curve keeps hardening. `bending` must not be zero.
void SetMomentCurvature(PileSection& s, double bending, double ceiling, bool holds) {
  s.BendingStiffnessOption = kBendingMomentCurvature;
  const double yield = ceiling / bending;
  const double curvature[] = {0.0, 0.6 * yield, 1.2 * yield, 4.0 * yield, 15.0 * yield};
  const double moment[] = {0.0, 0.6 * ceiling, 0.9 * ceiling, ceiling,
                           holds ? ceiling : 1.1 * ceiling};
  s.MomentCurvaturePairCount = 5;
  for (int k = 1; k <= 5; ++k) {
    s.MomentCurvatureCurvature(k) = curvature[k - 1];
    s.MomentCurvatureMoment(k) = std::round(moment[k - 1] * 1000.0) / 1000.0;
  }
}

// ---------------------------------------------------------------- loads

// Distinct nodes in [first, last], sorted.
std::vector<int> SomeNodes(int first, int last, int count, CorpusRandom& r) {
  std::vector<int> nodes;
  // Duplicates are thrown away and the loop stops after 50 tries, so a short range cannot hang it.
  // The result can therefore hold fewer than `count` nodes, and callers loop over what they get.
  for (int tries = 0; tries < 50 && static_cast<int>(nodes.size()) < count; ++tries) {
    const int n = r.Integer(first, last);
    if (std::find(nodes.begin(), nodes.end(), n) == nodes.end()) nodes.push_back(n);
  }
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

enum class MovementShape { kLinear, kBlock, kUniform };

// A lateral soil movement of `surface` metres at the ground falling to 0 at
// depth `base`: linearly, held over the top `held` metres then falling, or
// held all the way (a block). One row per node down to `base`.
void SetSoilMovement(ModelStore& store, double surface, double base, double held,
                     MovementShape shape) {
  // Replaces any rows already in the table. It reads the node depths, so the mesh must be computed
  // before the call.
  DisplacementLoadTable& rows = store.DisplacementLoads;
  rows.Count = 0;
  const int elements = store.Options.PileElementCount;
  // The 1e-9 lets a node that lies on `base` apart from rounding still get its row.
  for (int i = 0; i <= elements && store.NodeDepths(i) <= base + 1e-9; ++i) {
    const double z = store.NodeDepths(i);
    double value = 0.0;
    // With surface 0.3 and base 6, the linear shape gives 0.3 * (1 - 2/6) = 0.2 at 2 m. The block
    // shape with held 3 gives 0.3 until 3 m and 0.3 * 1.5 / 3 = 0.15 at 4.5 m. The uniform shape
    // drops from the full value to 0 at the base node itself.
    switch (shape) {
      case MovementShape::kLinear: value = surface * (1.0 - z / base); break;
      case MovementShape::kBlock:
        value = z <= held ? surface : surface * (base - z) / (base - held);
        break;
      case MovementShape::kUniform: value = z < base - 1e-9 ? surface : 0.0; break;
    }
    ++rows.Count;
    // Depths are indexed from 0 but node numbers start at 1, hence i + 1.
    rows(rows.Count).Node = i + 1;
    rows(rows.Count).Displacement = std::round(value * 1.0e6) / 1.0e6;
  }
}

// The third and fourth arguments change meaning with the condition: shear or deflection, moment or
// rotation. Cycles, spring stiffness and the load-included flags keep LoadCase's defaults until
// the caller sets them.
LoadCase HeadLoad(int condition, double axial, double shear, double moment) {
  LoadCase lc;
  lc.Condition = condition;
  lc.AxialLoad = axial;
  lc.ShearOrDeflection = shear;
  lc.MomentOrRotation = moment;
  return lc;
}

// Setting the counts to zero empties the tables. It has to run before rows are appended, since the
// builders append by incrementing Count.
void ClearNodeLoads(ModelStore& store) {
  store.PointLoads.Count = 0;
  store.LineLoads.Count = 0;
  store.DisplacementLoads.Count = 0;
  store.Restraints.Count = 0;
}

void AddFeature(CorpusProject& project, const std::string& feature) {
  // Keeps the labels unique and in the order they were first seen, so three layers of one model
  // yield one label.
  if (std::find(project.Features.begin(), project.Features.end(), feature) ==
      project.Features.end())
    project.Features.push_back(feature);
}

// Reads the finished store rather than the draws, so the labels describe what the project really
// holds. It must run after the last change to the store.
void NoteCommonFeatures(const ModelStore& store, CorpusProject& project) {
  for (int l = 1; l <= store.Layers.Count; ++l)
    AddFeature(project, "py:" + std::to_string(PyModelIdOf(
                                    store.MaterialSets(store.Layers(l).MaterialSet).Parameters)));
  // Indexed by the section's stiffness option, so the order has to match the constants and the
  // option has to lie in 1 to 3. The empty first entry only fills slot 0.
  const char* bending[] = {"", "section:elastic", "section:plastic-moment",
                           "section:moment-curvature"};
  for (int s = 1; s <= store.Sections.Count; ++s)
    AddFeature(project, bending[store.Sections(s).BendingStiffnessOption]);
  for (int c = 1; c <= store.LoadCases.Count; ++c) {
    const LoadCase& lc = store.LoadCases(c);
    AddFeature(project, "head:" + std::to_string(lc.Condition));
    // Holds for the two conditions that prescribe a deflection, and relies on their numbers being
    // the highest. A prescribed deflection of exactly zero gets a label of its own.
    if (lc.Condition >= kHeadDeflectionAndMoment && lc.ShearOrDeflection == 0.0)
      AddFeature(project, "head" + std::to_string(lc.Condition) + "-zero");
    if (lc.LoadCycleNumber > 1) AddFeature(project, "cyclic");
    if (lc.PointLoadIncluded) AddFeature(project, "point-load");
    if (lc.LineLoadIncluded) AddFeature(project, "line-load");
    if (lc.DisplacementLoadIncluded) AddFeature(project, "movement");
    // Exact comparison works because BuildSpreadProject assigns these literals. A mixed case whose
    // rounded axial load lands on one of them is labelled too.
    if (lc.AxialLoad == 800.0 || lc.AxialLoad == 8000.0)
      AddFeature(project, "axial:" + std::to_string(static_cast<int>(lc.AxialLoad)));
  }
  if (store.Special.RunStrengthReduction) AddFeature(project, "special:strength-reduction");
  if (store.Special.RunPushover) AddFeature(project, "special:pushover");
  if (store.Special.RunLengthVariation) AddFeature(project, "special:length-variation");
  if (store.Special.RunPileHeadStiffness) AddFeature(project, "special:pile-head-stiffness");
  AddFeature(project, store.Options.UnitSystem == kUnitsSI ? "units:SI" : "units:English");
}

// Splits `total` metres into `count` layers of at least 1 m, in steps of
// 0.5 m.
std::vector<double> LayerThicknesses(double total, int count, CorpusRandom& r) {
  // Each layer starts at 1 m and all but the last take up to 60 % of what is left, then the last
  // takes the remainder, so the sum is `total`. For 20 m in 3 layers, 17 m are left over; drawing
  // 6 and 4 gives 7, 5 and 8. `total` must be at least `count`, and `count` at least 1.
  std::vector<double> t(static_cast<std::size_t>(count), 1.0);
  double left = total - count;
  for (int k = 0; k + 1 < count; ++k) {
    const double part = r.Rounded(0.0, left * 0.6, 0.5);
    t[static_cast<std::size_t>(k)] += part;
    left -= part;
  }
  t.back() += left;
  return t;
}

// Switches one analysis on without clearing the others, so repeated calls can combine. Any kind
// other than 0 to 2 selects pile head stiffness.
void TurnOnSpecialAnalysis(ModelStore& store, int kind, CorpusRandom& r) {
  SpecialAnalysisSettings& s = store.Special;
  switch (kind) {
    case 0:
      s.RunStrengthReduction = 1;
      s.StrengthReductionSteps = r.Integer(3, 5);
      s.StrengthReductionMinimum = r.Rounded(0.3, 0.8, 0.05);
      s.StrengthReductionMaximum = r.Rounded(1.0, 1.5, 0.1);
      break;
    case 1:
      s.RunPushover = 1;
      s.PushoverSteps = r.Integer(3, 5);
      s.PushoverMinimum = r.Rounded(1.0, 1.2, 0.1);
      s.PushoverMaximum = r.Rounded(1.5, 2.5, 0.25);
      break;
    case 2: {
      s.RunLengthVariation = 1;
      s.LengthVariationSteps = r.Integer(2, 4);
      const double length = store.PileLength;
      s.LengthVariationMaximum = length;
      // Rounds to half metres: 23 m * 0.65 = 14.95 becomes 15.0. PileLength must already be set,
      // as the range runs up to the actual length.
      s.LengthVariationMinimum = std::round(length * r.Uniform(0.5, 0.8) * 2.0) / 2.0;
      break;
    }
    default:
      s.RunPileHeadStiffness = 1;
      s.PileHeadStiffnessSteps = r.Integer(3, 5);
      break;
  }
}

// ---------------------------------------------------------------- projects

// A project of everything at random.
void BuildMixedProject(ModelStore& store, int index, CorpusRandom& r) {
  // Drawn first because it decides how the layers are split further down, long before the movement
  // itself is placed.
  const bool movement = r.Chance(0.3);
  // The pile: one to three sections.
  const double length = r.Rounded(10.0, 35.0, 0.5);
  // Repeated entries act as weights: three of the ten are circular and two are pipes.
  const int kinds[] = {kSectionCircular,   kSectionCircular,    kSectionCircular,
                       kSectionPipe,       kSectionPipe,        kSectionRectangular,
                       kSectionOctagonal,  kSectionHStrongAxis, kSectionHWeakAxis,
                       kSectionUserDefined};
  const int kind = r.Pick(kinds);
  const double size = kind == kSectionPipe ? r.Rounded(0.5, 2.0, 0.1) : r.Rounded(0.4, 1.8, 0.1);
  const int sectionCount = r.Chance(0.7) ? 1 : r.Integer(2, 3);
  store.Sections.Count = sectionCount;
  double left = length;
  PileShape head{};
  const int option = r.Integer(1, 3);
  for (int s = 1; s <= sectionCount; ++s) {
    PileSection& section = store.Sections(s);
    // Lower sections of the same kind, a little smaller.
    const double sectionSize =
        s == 1 ? size : std::max(0.3, std::round(size * r.Uniform(0.7, 1.0) * 20.0) / 20.0);
    const PileShape shape = SetSectionGeometry(section, kind, sectionSize, r);
    // The top section's shape is kept to scale the head and node loads later.
    if (s == 1) head = shape;
    // The last section takes whatever is left, so the lengths add up to the pile length. The
    // others take at most half of the remainder: a 10 m pile in three sections keeps at least 2.5
    // m for the last.
    section.Length = s == sectionCount ? left : r.Rounded(2.0, std::max(2.0, left * 0.5), 0.5);
    left -= section.Length;
    section.BendingStiffnessOption = kBendingElastic;
    // Drawn for elastic sections too, though only the two yielding options use it.
    const double yield = std::round(shape.YieldMoment * r.Uniform(0.5, 2.0));
    if (option == kBendingPlasticMoment) SetPlasticMoment(section, yield);
    if (option == kBendingMomentCurvature)
      SetMomentCurvature(section, shape.Bending, yield, r.Chance(0.5));
  }
  store.PileLength = length;
  store.PileType = r.Chance(0.5) ? kPileDriven : kPileBored;

  // The soil: one to four layers below the tip, the rocks lowest; a null
  // layer of scour on top in some.
  const bool scour = r.Chance(0.08);
  const int layerCount = r.Integer(1, 4);
  std::vector<int> models;
  // Covers models 2 to 33. As 5 and 32 share no factor, 32 consecutive indexes put each model
  // first once, and the steps of 11 keep the models within one project distinct. Index 3 with four
  // layers gives 17, 28, 7 and 18.
  for (int l = 0; l < layerCount; ++l) models.push_back(2 + (index * 5 + l * 11) % 32);
  // The stable sort moves rocks below soils and otherwise keeps the computed order.
  std::stable_sort(models.begin(), models.end(),
                   [](int a, int b) { return !IsRock(a) && IsRock(b); });
  // Inserted after the sort so that the null layer stays on top. `count` below includes it.
  if (scour) models.insert(models.begin(), 1);
  const int count = static_cast<int>(models.size());
  const double total = length + r.Rounded(1.0, 5.0, 0.5);
  std::vector<double> thickness;
  if (scour) {
    thickness.push_back(r.Rounded(0.5, 2.0, 0.5));
    const std::vector<double> rest = LayerThicknesses(total - thickness[0], count - 1, r);
    thickness.insert(thickness.end(), rest.begin(), rest.end());
  } else if (movement) {
    // Moving layers of 2 to 5 m at the top.
    for (int l = 0; l + 1 < count; ++l) thickness.push_back(r.Rounded(2.0, 5.0, 0.5));
    double used = 0.0;
    for (double t : thickness) used += t;
    // The upper layers can already exceed the total: three of 5 m make 15 m against a total of 11
    // m. The lower limit of 2 m keeps the last thickness positive.
    thickness.push_back(std::max(2.0, total - used));
  } else {
    thickness = LayerThicknesses(total, count, r);
  }
  store.MaterialSets.Count = count;
  store.Layers.Count = count;
  for (int l = 1; l <= count; ++l)
    SetLayer(store, l, thickness[static_cast<std::size_t>(l - 1)],
             models[static_cast<std::size_t>(l - 1)], r);
  store.Site.WaterTableDepth = r.Rounded(0.0, 5.0, 0.5);
  if (r.Chance(0.15)) store.Site.GroundSlope = r.Rounded(-15.0, 15.0, 1.0);
  if (r.Chance(0.1)) store.Site.PileBatter = r.Rounded(-10.0, 10.0, 1.0);
  if (r.Chance(0.1)) {
    store.Site.GroupEffectOption = 0;
    // Has to follow the SetLayer loop, which resets each multiplier to 1.
    for (int l = 1; l <= count; ++l) store.Layers(l).PMultiplier = r.Rounded(0.5, 1.0, 0.05);
  }
  if (r.Chance(0.1)) store.Layers(1).Surcharge = r.Rounded(10.0, 50.0, 5.0);

  // The mesh.
  if (r.Chance(0.1)) {
    store.Options.MeshGenerationMode = kMeshManual;
    store.Options.PileElementCount = r.Integer(40, 150);
  } else {
    const int densities[] = {kMeshCoarse, kMeshMedium, kMeshMedium, kMeshMedium, kMeshFine};
    store.Options.MeshDensity = r.Pick(densities);
  }
  // Needs the pile length and mesh options set above. The node count and depths used for all loads
  // below are read after it.
  ComputeNodeCoordinates(store);
  const int nodes = store.Options.PileElementCount + 1;

  // Node loads.
  ClearNodeLoads(store);
  const double moment = head.YieldMoment;
  // Ties the lateral load to the pile's strength so that small and large piles are loaded
  // comparably: 540 kN.m and a width of 0.6 m give 225 kN.
  const double shear = moment / (4.0 * head.Width);
  const bool points = r.Chance(0.25);
  const bool lines = r.Chance(0.2);
  if (points) {
    // Starts at node 2, so no point load falls on the head node, and stays in the upper two thirds
    // of the pile: 41 nodes allow 2 to 27.
    const std::vector<int> at = SomeNodes(2, std::max(2, nodes * 2 / 3), r.Integer(1, 3), r);
    for (int n : at) {
      PointLoad& row = store.PointLoads(++store.PointLoads.Count);
      row.Node = n;
      row.Force = std::round(shear * r.Uniform(-0.5, 0.5));
      row.Moment = r.Chance(0.5) ? std::round(moment * r.Uniform(-0.2, 0.2)) : 0.0;
    }
  }
  if (lines) {
    const std::vector<int> at = SomeNodes(1, std::max(2, nodes / 2), r.Integer(2, 4), r);
    for (int n : at) {
      LineLoad& row = store.LineLoads(++store.LineLoads.Count);
      row.Node = n;
      row.Intensity = r.Rounded(5.0, 40.0, 1.0) * std::max(0.5, head.Width);
    }
  }
  if (movement) {
    // Leaves at least the bottom layer still when there are two or more layers.
    int moving = std::min(r.Integer(1, 3), std::max(1, count - 1));
    double base = 0.0;
    for (int l = 1; l <= moving; ++l) base += store.Layers(l).Thickness;
    while (moving > 1 && base > length - 2.0) base -= store.Layers(moving--).Thickness;
    // The loop above drops moving layers from the bottom while the base is deeper than 2 m above
    // the tip. This clamp covers the case where a single layer is still too thick, so some pile
    // stays embedded in still ground.
    base = std::min(base, length - 2.0);
    const double surface = r.Rounded(0.05, 1.0, 0.05);
    const MovementShape shapes[] = {MovementShape::kLinear, MovementShape::kLinear,
                                    MovementShape::kBlock, MovementShape::kUniform};
    // The held depth is the first layer, or half the base when that layer reaches the base. It is
    // thus always smaller than `base`, which keeps the block shape's divisor above zero.
    SetSoilMovement(store, surface, base,
                    store.Layers(1).Thickness < base ? store.Layers(1).Thickness : 0.5 * base,
                    r.Pick(shapes));
  }

  // Load cases: the head conditions in turn.
  const int caseCount = r.Integer(1, 3);
  store.LoadCases.Count = caseCount;
  for (int c = 1; c <= caseCount; ++c) {
    // Steps through the five head conditions by project and case, so the cases of one project
    // differ. Index 7 gives 4, 5 and 1.
    const int condition = 1 + (index + c) % 5;
    const double axial = r.Rounded(0.0, 2000.0 * head.Width, 50.0);
    LoadCase lc;
    switch (condition) {
      case kHeadFree:
        lc = HeadLoad(condition, axial, std::round(shear * r.Uniform(0.05, 0.5)),
                      std::round(moment * r.Uniform(0.0, 0.3)));
        break;
      case kHeadRotationFixed:
        lc = HeadLoad(condition, axial, std::round(shear * r.Uniform(0.05, 0.5)), 0.0);
        break;
      case kHeadRotationalSpring:
        lc = HeadLoad(condition, axial, std::round(shear * r.Uniform(0.05, 0.5)),
                      std::round(moment * r.Uniform(0.0, 0.2)));
        lc.RotationalSpring = r.Rounded(1.0e4, 1.0e6, 1.0e4);
        break;
      case kHeadDeflectionAndMoment:
        // Here the third value is a deflection in metres, 0.2 to 5 % of the pile width, or exactly
        // zero in some cases.
        lc = HeadLoad(condition, axial,
                      r.Chance(0.3) ? 0.0 : r.Rounded(0.002, 0.05, 0.001) * head.Width,
                      std::round(moment * r.Uniform(0.0, 0.2)));
        break;
      default:
        lc = HeadLoad(condition, axial,
                      r.Chance(0.3) ? 0.0 : r.Rounded(0.002, 0.03, 0.001) * head.Width,
                      r.Chance(0.4) ? 0.0 : r.Rounded(-0.003, 0.003, 0.0005));
        break;
    }
    if (r.Chance(0.2)) {
      const int cycles[] = {2, 10, 50, 100};
      lc.LoadCycleNumber = r.Pick(cycles);
    }
    // The first case always includes the loads that were drawn, so none of them goes unused. Later
    // cases include them by chance, and the draw is made only when such loads exist.
    lc.PointLoadIncluded = points && (c == 1 || r.Chance(0.5)) ? 1 : 0;
    lc.LineLoadIncluded = lines && (c == 1 || r.Chance(0.5)) ? 1 : 0;
    lc.DisplacementLoadIncluded = movement && (c == 1 || r.Chance(0.5)) ? 1 : 0;
    store.LoadCases(c) = lc;
  }

  if (r.Chance(movement ? 0.1 : 0.25)) TurnOnSpecialAnalysis(store, r.Integer(0, 3), r);
  // A second, independent chance lets a few projects run two analyses. If it picks the same kind
  // again, that kind's settings are simply redrawn.
  if (r.Chance(0.04)) TurnOnSpecialAnalysis(store, r.Integer(0, 3), r);
}

// A lateral spread on a yielding pile: a concrete pile (or a steel pipe)
// with a plastic moment or a moment-curvature ceiling under 800 or 8000 kN
// and a head load, the top one to three layers of sand or clay moving
// 0.05 to 1 m at the surface.
void BuildSpreadProject(ModelStore& store, bool momentCurvature, CorpusRandom& r) {
  const double length = r.Rounded(18.0, 30.0, 1.0);
  const bool pipe = r.Chance(0.25);
  const double sizes[] = {0.8, 1.0, 1.2, 1.5};
  const double size = r.Pick(sizes);
  store.Sections.Count = 1;
  PileSection& section = store.Sections(1);
  const PileShape shape =
      SetSectionGeometry(section, pipe ? kSectionPipe : kSectionCircular, size, r);
  section.Length = length;
  store.PileLength = length;
  store.PileType = kPileBored;
  const double yield = std::round(shape.YieldMoment * r.Uniform(0.4, 1.2));
  if (momentCurvature)
    SetMomentCurvature(section, shape.Bending, yield, true);
  else
    SetPlasticMoment(section, yield);

  const int soils[] = {9, 9, 8, 3, 2, 20, 4, 6};
  const int count = r.Integer(2, 4);
  // At most count - 1, so the bottom layer never moves and holds the pile's lower end.
  const int moving = r.Integer(1, std::min(3, count - 1));
  store.MaterialSets.Count = count;
  store.Layers.Count = count;
  double base = 0.0;
  for (int l = 1; l <= count; ++l) {
    // `base` sums only the moving layers, so this last thickness is provisional and is settled
    // after the loop. For a 20 m pile with layers of 3, 2 and 4 m of which one moves, it gives 22
    // m here and 25 - 9 = 16 m below.
    const double t = l < count ? r.Rounded(2.0, 4.0, 0.5) : length + 5.0 - base;
    SetLayer(store, l, t, r.Pick(soils), r);
    if (l <= moving) base += t;
  }
  double top = 0.0;
  for (int l = 1; l < count; ++l) top += store.Layers(l).Thickness;
  store.Layers(count).Thickness = length + 5.0 - top;
  store.Site.WaterTableDepth = r.Rounded(0.0, 3.0, 0.5);
  store.Options.MeshDensity = kMeshMedium;
  ComputeNodeCoordinates(store);

  ClearNodeLoads(store);
  const double spreads[] = {0.05, 0.1, 0.2, 0.3, 0.5, 0.75, 1.0};
  const double surface = r.Pick(spreads);
  SetSoilMovement(store, surface, base, store.Layers(1).Thickness,
                  r.Chance(0.7) ? MovementShape::kLinear : MovementShape::kBlock);

  const double axial = r.Chance(0.5) ? 800.0 : 8000.0;
  // Drawn once per project, so its cases share one head condition.
  const bool free = r.Chance(0.5);
  const int caseCount = r.Integer(1, 2);
  store.LoadCases.Count = caseCount;
  for (int c = 1; c <= caseCount; ++c) {
    const double shear = r.Rounded(0.0, 300.0, 10.0);
    LoadCase lc = free ? HeadLoad(kHeadFree, axial, shear, r.Rounded(0.0, 200.0, 10.0))
                       : HeadLoad(kHeadRotationFixed, axial, shear, 0.0);
    // Only the first case carries the soil movement; a second case applies head loads alone under
    // the same axial load.
    lc.DisplacementLoadIncluded = c == 1 ? 1 : 0;
    store.LoadCases(c) = lc;
  }
}

}  // namespace

// Pads to three digits, as in "p007"; larger numbers just grow longer. The buffer holds any int.
std::string CorpusProjectName(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "p%03d", index);
  return name;
}

CorpusProject BuildCorpusProject(ModelStore& store, std::uint64_t seed, int index) {
  NewProjectServices services;
  // A fixed date in place of the real clock, so the same seed and index give the same project on
  // any day.
  services.Clock = [] { return kCorpusDate; };
  ResetModelToProgramStart(store, services);
  // Each project its own stream: the seed and the index mixed.
  CorpusRandom r(seed * 0x100000001b3ULL +
                 static_cast<std::uint64_t>(index) * 0x9e3779b97f4a7c15ULL);
  r.Next();
  CorpusProject project;
  project.Name = CorpusProjectName(index);
  // The index alone picks the builder: first the mixed projects, then kCorpusPlasticSpreads
  // spreads with a plastic moment, and from there on spreads with a moment-curvature table.
  if (index < kCorpusMixedProjects) {
    BuildMixedProject(store, index, r);
  } else {
    const bool momentCurvature = index >= kCorpusMixedProjects + kCorpusPlasticSpreads;
    BuildSpreadProject(store, momentCurvature, r);
    AddFeature(project, "yielding");
  }
  // Sets only the option and converts no stored value. It has to come before NoteCommonFeatures,
  // which labels the unit system.
  store.Options.UnitSystem = r.Chance(0.25) ? kUnitsEnglish : kUnitsSI;
  store.TitleBlock.Title = "Regression set " + project.Name;
  store.NewLoadCase.AxialLoad = store.LoadCases(1).AxialLoad;
  NoteCommonFeatures(store, project);
  return project;
}

// Returns the first reason for refusal, or an empty string when the project is accepted. The
// checks follow a user's path: encode, open, remesh, standard run, then each special analysis that
// is switched on.
std::string CorpusProjectRefusal(const ModelStore& store) {
  // The store as Open gives it back from its file, meshed as after opening.
  std::string notFinite;
  const std::vector<unsigned char> bytes = EncodeProjectFile(store, &notFinite);
  if (!notFinite.empty()) return notFinite;
  // A second store receives the decoded bytes, so the caller's store stays unchanged and the
  // checks see what a reader of the file would get.
  auto opened = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*opened);
  const ProjectReadResult read = ReadProjectFileBytes(bytes, *opened);
  if (read.Status != ProjectReadStatus::kDone) return "Open refuses it: " + read.Reason;
  const NodeLoadRemeshReport moved = RefreshMeshAfterOpen(*opened);
  UnitTable units;
  SetUnitTable(opened->Options.UnitSystem, units);
  const std::string message = OpenedFileNodeLoadsMessage(moved, *opened, units);
  if (!message.empty()) return message;
  RunInputCheck check = CheckStandardRunInputs(*opened);
  if (!check.Valid) return check.Message;
  const SpecialAnalysisSettings& s = opened->Special;
  // Pairs each switch with its analysis kind so one loop covers all four; a new special analysis
  // needs a row here to be checked.
  const struct {
    int on;
    SpecialAnalysisKind kind;
  } specials[] = {{s.RunStrengthReduction, SpecialAnalysisKind::StrengthReduction},
                  {s.RunPushover, SpecialAnalysisKind::Pushover},
                  {s.RunLengthVariation, SpecialAnalysisKind::LengthVariation},
                  {s.RunPileHeadStiffness, SpecialAnalysisKind::PileHeadStiffness}};
  for (const auto& special : specials) {
    if (!special.on) continue;
    check = CheckSpecialAnalysisInputs(*opened, special.kind);
    if (!check.Valid) return check.Message;
  }
  // Length variation has a further check, of its lengths, on top of the common one in the loop.
  if (s.RunLengthVariation) {
    check = CheckLengthVariationLengths(*opened);
    if (!check.Valid) return check.Message;
  }
  return {};
}

// Returns an empty string on success, otherwise the refusal or the write error. A refused project
// is not written, but `project`, when given, is filled in either way, so the caller can still
// report its name and features.
std::string WriteCorpusProject(const std::string& folder, std::uint64_t seed, int index,
                               CorpusProject* project) {
  auto store = std::make_unique<ModelStore>();
  const CorpusProject made = BuildCorpusProject(*store, seed, index);
  if (project != nullptr) *project = made;
  std::string refusal = CorpusProjectRefusal(*store);
  if (!refusal.empty()) return refusal;
  const std::filesystem::path path = std::filesystem::path(folder) / (made.Name + ".kvx");
  std::string reason;
  if (WriteProjectFile(path, *store, kCorpusDate, &reason) != ProjectWriteStatus::kDone)
    return "cannot write " + path.string() + ": " + reason;
  return {};
}

}  // namespace quelmar::corpus
