#pragma once
// A model as the program holds it at start, with a fixed clock so that its
// date is the same in every run of a test.
#include <memory>

#include "model/model_store.h"
#include "model/program_start.h"

namespace quelmar::test_store {

inline LocalDateTime FixedClock() { return {2024, 3, 5, 7, 8, 9}; }

inline std::unique_ptr<ModelStore> StartedStore() {
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = FixedClock;
  ResetModelToProgramStart(*store, services);
  return store;
}

}  // namespace quelmar::test_store
