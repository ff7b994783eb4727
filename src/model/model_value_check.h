#pragma once
// Values that no model can hold: a soil layer whose material set is not one
// of the sets, a p-y model outside the catalogue, a number that is not
// finite in a field the analysis uses or in stored results, a level or
// length beyond any real site. The project reader refuses a file that holds
// one, and a run refuses a model that holds one (a model read from an older
// file, or made some other way), naming the item and its value.
//
// A run also refuses every value outside its input rule (input_value_rules.h),
// as the dialogs do; the reader refuses only what the rule marks for it, so
// that a file holding a value the user can still correct opens.
#include <string>

#include "model/input_value_rules.h"
#include "model/model_store.h"

namespace quelmar {

struct ModelValueProblem {
  std::string What;         // "the length of pile section 2"
  std::string Value;        // "nan"
  std::string Requirement;  // "be a finite number", "lie between 1 and 6"

  bool Found() const { return !What.empty(); }
  // "the length of pile section 2 is nan; it must be a finite number"
  std::string Sentence() const;
  // The same opening a message: "The length of pile section 2 is nan; ..."
  std::string OpeningSentence() const;
};

// The first value of the store that no model can hold, in the order of the
// project file (options, sections, material sets, layers, site, restraints,
// load cases, node loads); none found when What is empty. Counts beyond
// their tables are not judged here (the reader and the run refuse them
// first); rows are looked at up to the tables' bounds.
enum class ModelValueScope {
  kFile,  // what the project reader refuses
  kRun,   // what a run refuses: every input rule besides
};
ModelValueProblem FindImpossibleModelValue(const ModelStore& store,
                                           ModelValueScope scope = ModelValueScope::kFile);

// The first value of one material set that the project reader refuses, as
// FindImpossibleModelValue judges the sets of a store, its items named
// "<what> of <name>" ("the p-y model code of material set 6"). Whatever
// brings a set into a project from outside (a material database) checks it
// here, so that the project still saves and opens.
ModelValueProblem FindImpossibleMaterialSetValue(const PyMaterialSet& set, const std::string& name,
                                                 int unitSystem = kUnitsSI);

// The first value of `value` outside `rule`, as FindImpossibleModelValue
// words it: "<what> is <value> <unit>; it must <requirement>", in the units
// of `unitSystem` (the model's UnitSystem). None found when the value passes.
ModelValueProblem RuleProblem(double value, const InputValueRule& rule, const std::string& what,
                              int unitSystem = 1);

// A number as the messages show it: "nan", "inf", "1e+308", "0.25".
std::string ModelValueText(double value);

}  // namespace quelmar
