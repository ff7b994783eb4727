#pragma once
// The default styles of the result curves of load cases 1..100: thickness 2,
// a line type per block of load cases, and colours from a list of fifteen
// (cases 1-15) and a cycle of fifteen (cases 16-100).
#include "model/model_store.h"

namespace quelmar {

// Writes all 100 entries; run with every reset of the model.
void InitLoadCaseLineStyles(LoadCaseLineStyleTable& styles);

}  // namespace quelmar
