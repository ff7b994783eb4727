#pragma once
// Values that no model can hold: a soil layer whose material set is not one
// of the sets, a number that is not finite in a field the analysis uses,
// a level or length beyond any real site. The project reader refuses a
// file that holds one, and a run refuses a model that holds one (a model
// read from an older file, or made some other way), naming the item and
// its value. Only what cannot be a model is refused: a value that is merely
// unusual stays.
#include <string>

#include "model/model_store.h"

namespace quelmar {

// Largest magnitude of a level, depth, thickness or length (m): a hundred
// kilometres, far beyond any pile or site, far below where the arithmetic
// of the levels overflows.
inline constexpr double kMaxModelLength = 1.0e5;

struct ModelValueProblem {
  std::string What;         // "the length of pile section 2"
  std::string Value;        // "nan"
  std::string Requirement;  // "be a finite number", "lie between 1 and 6"

  bool Found() const { return !What.empty(); }
  // "the length of pile section 2 is nan; it must be a finite number"
  std::string Sentence() const;
};

// The first value of the store that no model can hold, in the order of the
// project file (options, sections, material sets, layers, site, restraints,
// load cases, node loads); none found when What is empty. Counts beyond
// their tables are not judged here (the reader and the run refuse them
// first); rows are looked at up to the tables' bounds.
ModelValueProblem FindImpossibleModelValue(const ModelStore& store);

// A number as the messages show it: "nan", "inf", "1e+308", "0.25".
std::string ModelValueText(double value);

}  // namespace quelmar
