#pragma once
// The elastic analysis behind "Start Analysis" of the "Run" dialog (129):
// the model's node loads, layers and their material sets handed to the
// uniform elastic beam. It writes the ultimate lateral resistance and the
// effective vertical stress of every node of the run's per-node results, as
// zeros: the assembly gives nothing back for them.
#include <functional>

#include "model/model_store.h"
#include "runs/run_observer.h"

namespace quelmar {

// setProgress receives the progress bar's value (100).
void StartRunDialogAnalysis(const ModelStore& store, RunDialogNodeResults& results,
                            const std::function<void(int)>& setProgress);

}  // namespace quelmar
