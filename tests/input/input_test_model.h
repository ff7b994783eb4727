#pragma once
// A new project's model and the unit tables, for the input dialog tests.
#include <memory>

#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar::testing {

inline std::unique_ptr<ModelStore> NewInputModel() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 5, 17, 10, 30, 0}; };
  ResetModelToProgramStart(*store, services);
  return store;
}

inline UnitTable InputUnits(int system) {
  UnitTable units;
  SetUnitTable(system, units);
  return units;
}

}  // namespace quelmar::testing
