#pragma once
// Reading the pile-head stiffness table of a project file. The file holds
// the head values with the factors of a shear force and a moment but not
// the pile-head condition the table was made under; the values tell it.
#include <span>

#include "model/model_store.h"
#include "model/unit_conversion.h"

namespace quelmar {

// Takes the steps as the file holds them (statuses already in the table)
// into the store's table in SI, with the condition the whole file tells;
// `store` holds the rest of the file, its load cases and design approach
// among them. The table is read as specified displacements only where a
// load case of that condition, applied in the table's increments as a run
// applies it, gives the table's head values, and the head's response at
// every converged increment agrees with them: under a specified deflection
// the head value is the head's deflection, under a specified rotation the
// second value its rotation, up to the rounding of the factors they were
// written with. Files of earlier builds, which wrote a specified deflection
// in ft and a specified rotation unconverted, read as they were meant.
// Otherwise the table is read as the file holds it, as forces and moments,
// and marked doubtful where that is not sure: where load cases of both
// kinds give it, or where none gives it and the values alone might be
// specified displacements. A table no run has made (every status 0) is
// never doubtful.
void TakePileHeadTableFromFile(std::span<const PileHeadStepValues> held, ModelStore& store);

}  // namespace quelmar
