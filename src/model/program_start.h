#pragma once
// The store as the program holds it at start-up: everything cleared, the
// settings that a new project carries over from the previous one set to
// their start values, then the defaults of a new project. Tests and a fresh
// start use it so that no state survives from an earlier project.
#include "model/model_defaults.h"
#include "model/model_store.h"

namespace quelmar {

void ResetModelToProgramStart(ModelStore& store, const NewProjectServices& services = {});

}  // namespace quelmar
