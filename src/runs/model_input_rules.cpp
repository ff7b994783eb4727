#include "runs/model_input_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/input_value_rules.h"
#include "model/moment_curvature_rule.h"
#include "model/section_properties.h"
#include "model/unit_table.h"
#include "pycurves/py_model_catalogue.h"
#include "pycurves/py_parameter_rules.h"
#include "solver/design_factors.h"

namespace quelmar {

namespace {

double SlotValue(const PyMaterialSet& m, int slot) {
  if (slot == kSlotUserResistance2) return m.UserResistance(2);
  return m.Parameters[static_cast<std::size_t>(slot)];
}

const PyModelParameter* RowParameter(const PyModelDescriptor& model, PyDialogRow row) {
  for (const PyModelParameter& p : model.Parameters)
    if (p.Row == row) return &p;
  return nullptr;
}

constexpr const char* kMaterialDialog = "Define Soil Material with P-Y Curve";

// The soil material dialog asks a unit weight to lie within its shared rule
// and to be above zero, each with its own text; the run states the two as
// one rule, so that 0 and 1000.01 read alike.
constexpr InputValueRule kUnitWeightAboveZero{"unit weight", 0.0, 1000.0, kAboveLow, "kN/m3"};

// The unit a row's value is written in: the ones the messages can turn
// into English units; none for the rest (as the rule tables hold them).
const char* RowUnit(const PyModelParameter& p) {
  switch (p.RowUnit) {
    case PyParameterUnit::Stress: return "kPa";
    case PyParameterUnit::UnitWeight: return "kN/m3";
    default: return "";
  }
}

// The rule `rule` with the row's unit where the rule has none.
InputValueRule WithRowUnit(const InputValueRule& rule, const PyModelParameter& p) {
  InputValueRule r = rule;
  if (r.Unit[0] == '\0') r.Unit = RowUnit(p);
  return r;
}

// The rule row `p` is checked by, and whether its model's own test asks
// the value to be above zero besides (the unit weight's rule holds both).
InputValueRule RowRule(const PyModelParameter& p) {
  const InputValueRule& shared = SharedMaterialRule(p);
  if (&shared == &input_rules::kSoilUnitWeight) return kUnitWeightAboveZero;
  return WithRowUnit(shared, p);
}
bool RowMustBeAboveZero(const PyModelParameter& p) {
  return MaterialValueMustBePositive(p) && &SharedMaterialRule(p) != &input_rules::kSoilUnitWeight;
}

// The rows of `model` the soil material dialog shows: the unit weight and
// the model's own.
std::vector<const PyModelParameter*> ShownRows(const PyModelDescriptor& model) {
  std::vector<const PyModelParameter*> rows;
  if (kPyUnitWeightParameter.Row != PyDialogRow::None) rows.push_back(&kPyUnitWeightParameter);
  for (const PyModelParameter& p : model.Parameters)
    if (p.Row != PyDialogRow::None) rows.push_back(&p);
  return rows;
}

std::string SetAndLayer(int set, int layer) {
  return " of material set " + std::to_string(set) + " (soil layer " + std::to_string(layer) + ")";
}

// The parameters of set `set` (used by layer `layer`) that its model shows
// in the soil material dialog, each by its rules.
ModelValueProblem SetProblem(const ModelStore& store, int set, int layer) {
  const PyMaterialSet& m = store.MaterialSets(set);
  const PyModelDescriptor* model = FindPyModel(PyModelIdOf(m.Parameters));
  if (model == nullptr || model->Id == 1) return {};
  const int units = store.Options.UnitSystem;
  // With a sounding chosen, qc comes from it and the qc rows are not read.
  const bool cpt = model->UsesConeResistance && store.CptProfile.Selection > 0;
  const std::string of = SetAndLayer(set, layer);
  // Where the value comes from and where it is mended.
  const auto mend = [&](ModelValueProblem problem, const PyModelParameter& p) {
    if (!problem.Found()) return problem;
    const bool qcRow = p.Row == PyDialogRow::B1 || p.Row == PyDialogRow::B2;
    if (model->UsesConeResistance && qcRow) {
      problem.Requirement +=
          std::string(
              ": the set takes qc from the CPT sounding selected in the \"CPT Manager\", "
              "and ") +
          (store.CptSoundings.Count < 1 ? "the project holds none (a deleted sounding leaves none)"
                                        : "none is selected (a deleted sounding leaves none)") +
          "; select a sounding there, or type qc in \"" + kMaterialDialog + "\" of set " +
          std::to_string(set);
    } else {
      problem.Requirement += std::string(" (\"") + kMaterialDialog + "\" mends it)";
    }
    return problem;
  };
  for (const PyModelParameter* p : ShownRows(*model)) {
    if (cpt && (p->Row == PyDialogRow::B1 || p->Row == PyDialogRow::B2)) continue;
    const double value = SlotValue(m, p->Slot);
    const std::string what = std::string("the ") + p->RowLabel + of;
    ModelValueProblem problem = mend(RuleProblem(value, RowRule(*p), what, units), *p);
    if (problem.Found()) return problem;
    if (!RowMustBeAboveZero(*p)) continue;
    const InputValueRule above = WithRowUnit(input_rules::kMaterialValueAboveZero, *p);
    // c' and the friction angle may not both be zero: the angle's test is
    // of their sum.
    const PyModelParameter* cohesion = RowParameter(*model, PyDialogRow::B1);
    if (model->FrictionCohesionSum && p->Row == PyDialogRow::B2 && cohesion != nullptr) {
      problem = RuleProblem(
          SlotValue(m, cohesion->Slot) + value, input_rules::kMaterialValueAboveZero,
          std::string("the sum of ") + cohesion->RowLabel + " and " + p->RowLabel + of, units);
      if (problem.Found())
        problem.Requirement += std::string(" (\"") + kMaterialDialog + "\" mends it)";
    } else {
      problem = mend(RuleProblem(value, above, what, units), *p);
    }
    if (problem.Found()) return problem;
  }
  return {};
}

// The values of set `set` (used by layer `layer`) that the partial factors
// of load case `loadCase` divide, as the run will use them: each by the
// rule of the value it stands for.
ModelValueProblem FactoredSetProblem(const ModelStore& store, int set, int layer, int loadCase) {
  const PyMaterialSet& m = store.MaterialSets(set);
  const PyModelDescriptor* model = FindPyModel(PyModelIdOf(m.Parameters));
  if (model == nullptr || model->Id == 1) return {};
  const DesignApproach& approach = store.DesignApproaches(loadCase);
  const PyMaterialParameters factored = FactorMaterialParameters(m.Parameters, approach);
  const int units = store.Options.UnitSystem;
  for (const PyModelParameter* p : ShownRows(*model)) {
    const int factor =
        p->Slot < 8 ? MaterialFactorOfSlot(model->Id, p->Slot) : 0;  // user rows: never
    if (factor == 0) continue;
    const double value = factored[static_cast<std::size_t>(p->Slot)];
    const std::string what = std::string("the ") + p->RowLabel + SetAndLayer(set, layer) +
                             " divided by the material partial factor for " +
                             MaterialFactorName(factor) + " of load case " +
                             std::to_string(loadCase) + " (" +
                             ModelValueText(approach.MaterialFactors(factor)) + ")";
    ModelValueProblem problem = RuleProblem(value, RowRule(*p), what, units);
    // c' and the friction angle may not both be zero: the angle's test is
    // of their sum, each divided by its own factor.
    const PyModelParameter* cohesion = RowParameter(*model, PyDialogRow::B1);
    const bool sum = model->FrictionCohesionSum && p->Row == PyDialogRow::B2 && cohesion != nullptr;
    if (!problem.Found() && RowMustBeAboveZero(*p)) {
      problem = sum ? RuleProblem(factored[static_cast<std::size_t>(cohesion->Slot)] + value,
                                  input_rules::kMaterialValueAboveZero,
                                  std::string("the sum of ") + cohesion->RowLabel + " and " +
                                      p->RowLabel + SetAndLayer(set, layer) +
                                      " divided by their material partial factors of load case " +
                                      std::to_string(loadCase),
                                  units)
                    : RuleProblem(value, WithRowUnit(input_rules::kMaterialValueAboveZero, *p),
                                  what, units);
    }
    if (problem.Found()) {
      problem.Requirement += " (\"Edit Design Approach\" mends it)";
      return problem;
    }
  }
  return {};
}

std::array<const char*, 4> DimensionNames(int kind) {
  switch (kind) {
    case kSectionCircular: return {"diameter", "", "", ""};
    case kSectionOctagonal: return {"width across flats", "", "", ""};
    case kSectionRectangular: return {"width", "height", "", ""};
    case kSectionHStrongAxis:
    case kSectionHWeakAxis:
      return {"flange width", "web height", "web thickness", "flange thickness"};
    case kSectionPipe: return {"outside diameter", "inside diameter", "", ""};
    case kSectionUserDefined:
      return {"width", "second moment of area", "section area", "section perimeter"};
    default: return {"", "", "", ""};
  }
}

std::string DimensionText(double value, int units) { return PileDimensionText(value, units); }

// The moment-curvature dialog of section `section` as its caption names it,
// and the dialog that opens it.
std::string MomentCurvatureDialogOf(int section) {
  return "\"Nonlinear Moment Curvature Input for Section No - " + std::to_string(section) +
         "\", opened from \"Define Pile Bending Stiffness\",";
}

// A curvature (1/m) as the user reads it, with the digits it takes to show
// how far it lies from `beside`: "0.00100000005 1/m" beside 0.001 1/m.
std::string CurvatureText(double perMetre, double beside, const UnitTable& units) {
  const double x = perMetre * units.CurvatureToDisplay;
  const double apart = std::fabs(x - beside * units.CurvatureToDisplay);
  char text[40];
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    if (apart == 0.0 || std::fabs(std::strtod(text, nullptr) - x) * 10.0 < apart) break;
  }
  return std::string(text) + " 1/" + std::string(units.LengthLabel.Trimmed());
}

}  // namespace

ModelValueProblem FindRefusedFactoredValue(const ModelStore& store) {
  if (store.DesignApproaches.DesignApproachEnabled == 0) return {};  // no value is factored
  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  const int sets = std::clamp(store.MaterialSets.Count, 0, kMaxMaterialSets);
  for (int c = 1; c <= cases; ++c) {
    for (int i = 1; i <= layers; ++i) {
      const int set = store.Layers(i).MaterialSet;
      if (set < 1 || set > sets) continue;  // the model value check names it
      const ModelValueProblem problem = FactoredSetProblem(store, set, i, c);
      if (problem.Found()) return problem;
    }
  }
  return {};
}

ModelValueProblem FindRefusedMaterialValue(const ModelStore& store) {
  const int layers = std::clamp(store.Layers.Count, 0, kMaxLayers);
  const int sets = std::clamp(store.MaterialSets.Count, 0, kMaxMaterialSets);
  for (int i = 1; i <= layers; ++i) {
    const int set = store.Layers(i).MaterialSet;
    if (set < 1 || set > sets) continue;  // the model value check names it
    const ModelValueProblem problem = SetProblem(store, set, i);
    if (problem.Found()) return problem;
  }
  return {};
}

namespace {

ModelValueProblem SectionDimensionProblem(const ModelStore& store);

}  // namespace

ModelValueProblem FindRefusedMomentCurvatureTable(const ModelStore& store) {
  UnitTable units;
  SetUnitTable(store.Options.UnitSystem, units);
  const int sections = std::clamp(store.Sections.Count, 0, kMaxSections);
  for (int i = 1; i <= sections; ++i) {
    const PileSection& s = store.Sections(i);
    if (s.BendingStiffnessOption != kBendingMomentCurvature) continue;
    const std::string of = " of pile section " + std::to_string(i);
    const std::string mends = " (" + MomentCurvatureDialogOf(i) + " mends it)";
    const int pairs = std::clamp(s.MomentCurvaturePairCount, 0, kMaxMomentCurvaturePairs);
    if (pairs < kLeastMomentCurvaturePairs)
      return {"the number of moment-curvature pairs" + of,
              std::to_string(s.MomentCurvaturePairCount),
              "be at least " + std::to_string(kLeastMomentCurvaturePairs) + mends};
    std::vector<double> curvatures;
    for (int p = 1; p <= pairs; ++p) curvatures.push_back(s.MomentCurvatureCurvature(p));
    const int j = FindCurvatureNotIncreasing(curvatures);
    if (j == 0) continue;
    const double k = s.MomentCurvatureCurvature(j), before = s.MomentCurvatureCurvature(j - 1);
    std::string requirement = "be greater than the curvature of pair " + std::to_string(j - 1) +
                              ", " + CurvatureText(before, k, units);
    if (k > before)
      requirement += ", by more than " + CurvatureText(kSameCurvature, kSameCurvature, units);
    return {"the curvature of moment-curvature pair " + std::to_string(j) + of,
            CurvatureText(k, before, units), requirement + mends};
  }
  return {};
}

ModelValueProblem FindImpossibleSectionDimension(const ModelStore& store) {
  ModelValueProblem p = SectionDimensionProblem(store);
  if (p.Found()) p.Requirement += " (\"Define Pile Section\" mends it)";
  return p;
}

namespace {

ModelValueProblem SectionDimensionProblem(const ModelStore& store) {
  const int sections = std::clamp(store.Sections.Count, 0, kMaxSections);
  for (int i = 1; i <= sections; ++i) {
    const PileSection& s = store.Sections(i);
    const std::array<const char*, 4> names = DimensionNames(s.Kind);
    const std::string of = " of pile section " + std::to_string(i);
    const int units = store.Options.UnitSystem;
    for (int d = 1; d <= 4; ++d) {
      const char* name = names[static_cast<std::size_t>(d - 1)];
      if (name[0] == '\0') continue;
      const InputValueRule& rule = s.Kind == kSectionPipe && d == 2
                                       ? input_rules::kInsideDiameter
                                       : input_rules::kSectionDimension;
      const ModelValueProblem problem =
          RuleProblem(s.Dimensions(d), rule, std::string("the ") + name + of, units);
      if (problem.Found()) return problem;
    }
    const auto& v = s.Dimensions;
    if (s.Kind == kSectionPipe && !(v(2) < v(1)))
      return {"the inside diameter" + of, DimensionText(v(2), units),
              "be smaller than the outside diameter, " + DimensionText(v(1), units)};
    if (s.Kind == kSectionHStrongAxis || s.Kind == kSectionHWeakAxis) {
      if (!(2.0 * v(4) < v(2)))
        return {"the flange thickness" + of, DimensionText(v(4), units),
                "be less than half the web height, " + DimensionText(v(2), units)};
      if (!(v(3) < v(1)))
        return {"the web thickness" + of, DimensionText(v(3), units),
                "be smaller than the flange width, " + DimensionText(v(1), units)};
    }
  }
  return {};
}

}  // namespace

}  // namespace quelmar
