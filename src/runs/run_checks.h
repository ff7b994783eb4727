#pragma once
// Checks made before a run starts. A run whose counts or options lie outside
// what its tables hold, or whose partial factors would divide by zero or
// turn a strength negative, is refused with a message that names the value,
// instead of writing past a table or reporting results it cannot have.
#include <string>

#include "model/model_store.h"

namespace quelmar {

struct RunInputCheck {
  bool Valid = true;
  std::string Message;  // empty when valid
};

enum class SpecialAnalysisKind { StrengthReduction, Pushover, LengthVariation, PileHeadStiffness };

// The step count of a special analysis: 1..1000; the pile length variation
// analyses one length more than its steps, so its table of 1000 entries
// holds at most 999 steps.
inline constexpr int kMaxLengthVariationSteps = kMaxSpecialSteps - 1;

// What every run needs: pile elements 1..300, soil layers 0..50, load cases
// 0..100, pile sections 0..100, an element formulation the solver has, no
// value that no model can hold (model_value_check.h: every layer's material
// set one of the sets, finite numbers, levels and lengths within any real
// site) and every value within the rule of the dialog that sets it (the
// maximum number of load steps 100..1500, the maximum deflection, ...), a
// pile-head condition 1..5 in every load case, with the design approach on
// its partial factors within their rule and every value they factor within
// the rule of that value, and a pile mesh.
RunInputCheck CheckRunInputs(const ModelStore& store);

// CheckRunInputs and the material partial factors of load cases 1..C, which
// the standard run divides by: each must be positive and finite.
RunInputCheck CheckStandardRunInputs(const ModelStore& store);

// CheckRunInputs and the analysis's settings: the step count and a selected
// load case that exists.
RunInputCheck CheckSpecialAnalysisInputs(const ModelStore& store, SpecialAnalysisKind kind);

// The two refusals "Run Analysis" makes before the pile length variation
// analysis, in their order: null layers thicker than the shorter length, and
// a minimum length not below the maximum. Shown in a stop box titled
// kLengthVariationInputTitle.
RunInputCheck CheckLengthVariationLengths(const ModelStore& store);

inline constexpr const char* kLengthVariationInputTitle = "Pile Length Variation Input";

}  // namespace quelmar
