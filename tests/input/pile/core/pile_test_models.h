#pragma once
// Small models for the pile input tests: a new project at a fixed time, and
// the unit tables.
#include <memory>

#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/program_start.h"
#include "model/unit_table.h"

namespace quelmar::testing {

inline std::unique_ptr<ModelStore> NewPileProject() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 5, 17, 10, 30, 0}; };
  ResetModelToProgramStart(*store, services);
  return store;
}

inline UnitTable PileUnits(int system) {
  UnitTable units;
  SetUnitTable(system, units);
  return units;
}

}  // namespace quelmar::testing
