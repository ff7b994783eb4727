#pragma once
// Reading the pile-head stiffness table of a project file. The file holds
// the head values with the factors of a shear force and a moment but not
// the pile-head condition the table was made under; the values tell it.
#include <span>

#include "model/model_store.h"
#include "model/unit_conversion.h"

namespace quelmar {

// Takes the steps as the file holds them (statuses already in the table)
// into the table in SI, with the condition their values tell: under a
// specified deflection each converged increment's head value is the head's
// deflection and under a specified rotation its second value the head's
// rotation, up to the rounding of the factors they were written with. Files
// of earlier builds, which wrote a specified deflection in ft and a
// specified rotation unconverted, read as they were meant. A table that
// cannot be told apart (no converged increment with a value that is not
// zero, or increments that disagree) is read as the file holds it, as
// forces and moments, and marked doubtful.
void TakePileHeadTableFromFile(std::span<const PileHeadStepValues> held, int unitSystem,
                               PileHeadStiffnessResults& table);

}  // namespace quelmar
