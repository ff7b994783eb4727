#include "runs/run_checks.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "kit/base/edit_descriptor.h"
#include "kit/base/min_max.h"
#include "kit/base/number_text.h"
#include "kit/base/trim_text.h"
#include "model/boundary_lookup.h"
#include "model/input_value_rules.h"
#include "model/model_consistency.h"
#include "model/model_value_check.h"
#include "model/pile_mesh.h"
#include "model/unit_table.h"
#include "runs/model_input_rules.h"
#include "solver/design_factors.h"
#include "solver/stiffness_assembly.h"

namespace quelmar {

namespace {

constexpr std::string_view kNotCarriedOut = " The analysis will not be carried out.";

RunInputCheck Refuse(std::string message) { return RunInputCheck{false, std::move(message)}; }

// "<what> is <value>; it must lie between <low> and <high>. ...", naming the
// dialog that mends it where one does.
RunInputCheck CheckRange(std::string_view what, long long value, long long low, long long high,
                         const char* dialog = nullptr) {
  if (value >= low && value <= high) return {};
  std::string text(what);
  text += " is " + std::to_string(value) + "; it must lie between " + std::to_string(low) +
          " and " + std::to_string(high);
  if (dialog != nullptr) text += std::string(" (\"") + dialog + "\" mends it)";
  text += ".";
  text += kNotCarriedOut;
  return Refuse(std::move(text));
}

// The fewest elements of a mesh the user counts ("Analysis Options").
constexpr int kLeastManualElements = 5;

struct SpecialSettings {
  const char* name;
  int steps;
  int maxSteps;
  int loadCase;
  const char* dialog;  // where the steps and the load case are chosen
};

SpecialSettings SettingsOf(const ModelStore& store, SpecialAnalysisKind kind) {
  const SpecialAnalysisSettings& s = store.Special;
  switch (kind) {
    case SpecialAnalysisKind::StrengthReduction:
      return {"strength reduction", s.StrengthReductionSteps, kMaxSpecialSteps,
              s.StrengthReductionLoadCase, "SRA Option"};
    case SpecialAnalysisKind::Pushover:
      return {"pushover", s.PushoverSteps, kMaxSpecialSteps, s.PushoverLoadCase,
              "Push Over Analysis Option"};
    case SpecialAnalysisKind::LengthVariation:
      return {"pile length variation", s.LengthVariationSteps, kMaxLengthVariationSteps,
              s.LengthVariationLoadCase, "Length Variation Analysis Option"};
    case SpecialAnalysisKind::PileHeadStiffness:
      return {"pile-head stiffness matrix", s.PileHeadStiffnessSteps, kMaxSpecialSteps,
              s.PileHeadStiffnessLoadCase, "Stiffness Matrix (Pile-Head) Analysis Option"};
  }
  return {"", 0, 0, 0, nullptr};
}

std::string MetresText(double value) {
  return std::string(TrimBlanks(IDoubleToString(value, "(F10.2)", 15)));
}

// The mesh the solver receives: node 0 at the head and every element of
// positive length. A model whose node depths were never set (a project
// opened without its mesh) would otherwise be solved on zero-length
// elements and give numbers that mean nothing.
RunInputCheck CheckPileMesh(const ModelStore& store) {
  const int n = store.Options.PileElementCount;
  bool valid = std::isfinite(store.NodeDepths(0)) && store.NodeDepths(0) == 0.0;
  for (int i = 1; valid && i <= n; ++i) {
    const double z = store.NodeDepths(i);
    valid = std::isfinite(z) && z > store.NodeDepths(i - 1);
  }
  if (valid) return {};
  return Refuse(
      "The pile mesh is not valid: the node depths must increase from 0 at the pile head "
      "along the " +
      std::to_string(n) + " elements." + std::string(kNotCarriedOut));
}

RunInputCheck RefuseProblem(const ModelValueProblem& problem) {
  if (!problem.Found()) return {};
  return Refuse(problem.OpeningSentence() + "." + std::string(kNotCarriedOut));
}

// What the project reader refuses in a file, and every value a dialog
// refuses, for a model that came some other way (a file, an edit): the run
// must not turn it into numbers. The section dimensions come first, so that
// a negative diameter is named rather than met as an unstable pile.
RunInputCheck CheckModelValues(const ModelStore& store) {
  RunInputCheck check = RefuseProblem(FindImpossibleModelValue(store, ModelValueScope::kRun));
  if (!check.Valid) return check;
  check = RefuseProblem(FindImpossibleSectionDimension(store));
  if (!check.Valid) return check;
  check = RefuseProblem(FindRefusedMomentCurvatureTable(store));
  if (!check.Valid) return check;
  check = RefuseProblem(FindRefusedMaterialValue(store));
  if (!check.Valid) return check;
  return RefuseProblem(FindInconsistentModelItem(store, ModelValueScope::kRun));
}

// The partial factors of every load case by the rule of the design approach
// dialog: a file can hold any, and a factor of 0 or -1 would run to
// "successful" results of no or reversed loads. Then the factored values.
RunInputCheck CheckPartialFactors(const ModelStore& store) {
  const DesignApproachTable& table = store.DesignApproaches;
  if (table.DesignApproachEnabled == 0) return {};  // every factor counts as 1
  static constexpr const char* kLoads[] = {"permanent unfavourable", "permanent favourable",
                                           "variable unfavourable", "variable favourable"};
  const int cases = std::clamp(store.LoadCases.Count, 0, kMaxLoadCases);
  const auto refuse = [](double value, const std::string& what) {
    ModelValueProblem p = RuleProblem(value, input_rules::kPartialFactor, what);
    if (p.Found()) p.Requirement += " (\"Edit Design Approach\" mends it)";
    return RefuseProblem(p);
  };
  for (int c = 1; c <= cases; ++c) {
    const std::string of = " of load case " + std::to_string(c);
    for (int k = 1; k <= 4; ++k) {
      const RunInputCheck check =
          refuse(table(c).LoadFactors(k),
                 std::string("the load partial factor for ") + kLoads[k - 1] + " loads" + of);
      if (!check.Valid) return check;
    }
    for (int k = 1; k <= 5; ++k) {
      const RunInputCheck check =
          refuse(table(c).MaterialFactors(k),
                 std::string("the material partial factor for ") + MaterialFactorName(k) + of);
      if (!check.Valid) return check;
    }
  }
  // The values the factors make must still be what they stand for: a
  // friction angle of 350 degrees is no soil.
  return RefuseProblem(FindRefusedFactoredValue(store));
}

// A pile so short that the mesh merges its head and tip has no element: the
// refusal names its length, the cause.
RunInputCheck CheckPileLongEnough(const ModelStore& store) {
  if (store.Sections.Count < 1) return {};
  const double length = SumOfSectionLengths(store.Sections);
  if (!(length <= kBoundaryTolerance)) return {};
  const int units = store.Options.UnitSystem;
  return RefuseProblem({"the pile length", LengthText(length, units),
                        "be greater than " + LengthText(kBoundaryTolerance, units) +
                            ", the least distance between two nodes of the mesh (\"Define "
                            "Pile Section\" mends it)"});
}

// A load case of an unknown pile-head condition has no loads the solver
// could apply; it would run to a "successful" pile that nothing loads.
RunInputCheck CheckPileHeadConditions(const ModelStore& store) {
  for (int c = 1; c <= store.LoadCases.Count; ++c) {
    const RunInputCheck check = CheckRange(
        "The pile-head condition of load case " + std::to_string(c), store.LoadCases(c).Condition,
        kHeadFree, kHeadDeflectionAndRotation, "Define Pile Head Loads");
    if (!check.Valid) return check;
  }
  return {};
}

// The first and last value of the stepped quantity, by the rules of the
// option dialogs.
RunInputCheck CheckSpecialRange(const ModelStore& store, SpecialAnalysisKind kind) {
  const SpecialAnalysisSettings& s = store.Special;
  const int units = store.Options.UnitSystem;
  // A length no pile can have first, then the bound of the dialog's field,
  // 1 in the display unit of length.
  UnitTable shown;
  SetUnitTable(units, shown);
  const InputValueRule shownLength{
      "varied pile length", input_rules::kLeastVariedPileLengthShown * shown.LengthFromDisplay,
      kMaxModelLength, kBothIncluded, "m"};
  struct Range {
    const char* what;
    double first, last;
    const InputValueRule* firstRule;
    const InputValueRule* lastRule;
    const InputValueRule* fieldRule;  // after the first two, when not null
    const char* dialog;
  } range{};
  switch (kind) {
    case SpecialAnalysisKind::StrengthReduction:
      range = {"strength reduction factor",
               s.StrengthReductionMinimum,
               s.StrengthReductionMaximum,
               &input_rules::kFirstStrengthReductionFactor,
               &input_rules::kLastStrengthReductionFactor,
               nullptr,
               "SRA Option"};
      break;
    case SpecialAnalysisKind::Pushover:
      range = {"pushover load multiplier",
               s.PushoverMinimum,
               s.PushoverMaximum,
               &input_rules::kFirstPushoverMultiplier,
               &input_rules::kLastPushoverMultiplier,
               nullptr,
               "Push Over Analysis Option"};
      break;
    case SpecialAnalysisKind::LengthVariation:
      range = {"pile length of the pile length variation",
               s.LengthVariationMinimum,
               s.LengthVariationMaximum,
               &input_rules::kVariedPileLength,
               &input_rules::kVariedPileLength,
               &shownLength,
               "Length Variation Analysis Option"};
      break;
    case SpecialAnalysisKind::PileHeadStiffness: return {};
  }
  const struct {
    const char* end;
    double value;
    const InputValueRule* rule;
  } ends[] = {{"the first ", range.first, range.firstRule},
              {"the last ", range.last, range.lastRule},
              {"the first ", range.first, range.fieldRule},
              {"the last ", range.last, range.fieldRule}};
  for (const auto& e : ends) {
    if (e.rule == nullptr) continue;
    ModelValueProblem p = RuleProblem(e.value, *e.rule, std::string(e.end) + range.what, units);
    if (p.Found()) p.Requirement += std::string(" (\"") + range.dialog + "\" mends it)";
    const RunInputCheck check = RefuseProblem(p);
    if (!check.Valid) return check;
  }
  return {};
}

}  // namespace

RunInputCheck CheckRunInputs(const ModelStore& store) {
  const RunInputCheck checks[] = {
      CheckRange("The number of soil layers", store.Layers.Count, 0, kMaxLayers),
      CheckRange("The number of load cases", store.LoadCases.Count, 0, kMaxLoadCases),
      CheckRange("The number of pile sections", store.Sections.Count, 0, kMaxSections),
      CheckRange("The stiffness matrix option", store.Options.StiffnessMatrixOption,
                 kFormulationBernoulliLumped, kFormulationShearMean),
  };
  for (const RunInputCheck& c : checks)
    if (!c.Valid) return c;
  // The values before the mesh: a section length no pile can have leaves a
  // mesh of no elements, which is named by its cause.
  RunInputCheck check = CheckModelValues(store);
  if (!check.Valid) return check;
  check = CheckPartialFactors(store);
  if (!check.Valid) return check;
  check = CheckPileLongEnough(store);
  if (!check.Valid) return check;
  // The user's own element count keeps to its field's range; an automatic
  // mesh of a short pile may be coarser.
  const bool manualMesh = store.Options.MeshGenerationMode != kMeshAutomatic;
  check = CheckRange("The number of pile elements", store.Options.PileElementCount,
                     manualMesh ? kLeastManualElements : 1, kMaxElements,
                     manualMesh ? "Analysis Options" : nullptr);
  if (!check.Valid) return check;
  check = CheckPileHeadConditions(store);
  if (!check.Valid) return check;
  return CheckPileMesh(store);
}

RunInputCheck CheckStandardRunInputs(const ModelStore& store) {
  RunInputCheck check = CheckRunInputs(store);
  if (!check.Valid) return check;
  const MaterialFactorCheck factors =
      CheckMaterialFactors(store.DesignApproaches, store.LoadCases.Count);
  if (!factors.Valid)
    return Refuse(DescribeMaterialFactorCheck(factors) + std::string(kNotCarriedOut));
  return {};
}

RunInputCheck CheckSpecialAnalysisInputs(const ModelStore& store, SpecialAnalysisKind kind) {
  RunInputCheck check = CheckRunInputs(store);
  if (!check.Valid) return check;
  const SpecialSettings s = SettingsOf(store, kind);
  check = CheckRange(std::string("The number of steps of the ") + s.name + " analysis", s.steps, 1,
                     s.maxSteps, s.dialog);
  if (!check.Valid) return check;
  check = CheckSpecialRange(store, kind);
  if (!check.Valid) return check;
  return CheckRange(std::string("The load case of the ") + s.name + " analysis", s.loadCase, 1,
                    store.LoadCases.Count, s.dialog);
}

RunInputCheck CheckLengthVariationLengths(const ModelStore& store) {
  // Lengths no pile can have are named before they are compared.
  const RunInputCheck lengths = CheckSpecialRange(store, SpecialAnalysisKind::LengthVariation);
  if (!lengths.Valid) return lengths;
  const SpecialAnalysisSettings& s = store.Special;
  const double shorter = TakeSmaller(s.LengthVariationMinimum, s.LengthVariationMaximum);
  const double nullThickness = s.LengthVariationNullThickness;
  if (nullThickness > shorter) {
    return Refuse("The total null soil layer thickness of " + MetresText(nullThickness) +
                  " is greater than the varying pile length starting from " + MetresText(shorter) +
                  ". Pile length variation analysis will not be carried out.");
  }
  if (s.LengthVariationMinimum >= s.LengthVariationMaximum) {
    return Refuse(
        "The minimum pile length is greater than the maximum pile length. Pile length variation "
        "analysis will not be carried out.");
  }
  return {};
}

}  // namespace quelmar
