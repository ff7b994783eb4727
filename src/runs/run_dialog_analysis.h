#pragma once
// The elastic analysis behind "Start Analysis" of the "Run" dialog (129):
// the model's node loads, layers and their material sets handed to the
// uniform elastic beam. Its two node result arrays are written as zeros:
// the assembly gives nothing back for them.
#include <functional>

#include "model/model_store.h"

namespace quelmar {

// setProgress receives the progress bar's value (100).
void StartRunDialogAnalysis(ModelStore& store, const std::function<void(int)>& setProgress);

}  // namespace quelmar
