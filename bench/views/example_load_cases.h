#pragma once
// The bundled example made into many load cases, run, with its result axis
// levels set, as a user who added load cases to it would see it in
// "Plots for multiple load cases". Nested: the example's first load case
// (300 kN, 200 kN.m at a free head) scaled from 0.5 to 2 times; crossing:
// head shears of 100 .. 500 kN against head moments of -600 .. 600 kN.m in
// an order of their own, so that the curves cross each other all down the
// pile. The project is written to the bench's temporary folder as
// example-<count>[-crossing].kvx, where it can be opened in the program.
#include <filesystem>
#include <memory>
#include <string>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/unit_table.h"
#include "results/plots/core/result_quantity.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "views/core/load_case_line_styles.h"

namespace quelmar {

inline std::unique_ptr<ModelStore> ExampleWithLoadCases(int count, bool crossing) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "quelmar_marks_bench";
  fs::create_directories(folder);
  const fs::path file =
      folder / ("example-" + std::to_string(count) + (crossing ? "-crossing" : "") + ".kvx");
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.InitLoadCaseLineStyles = InitLoadCaseLineStyles;
  ResetModelToProgramStart(*store, services);
  if (ReadProjectFile(QUELMAR_EXAMPLE_PROJECT, *store).Status != ProjectReadStatus::kDone)
    return nullptr;
  RefreshMeshAfterOpen(*store);
  const LoadCase first = store->LoadCases(1);
  store->LoadCases.Count = count;
  for (int c = 1; c <= count; ++c) {
    LoadCase lc = first;
    const double t = count > 1 ? static_cast<double>(c - 1) / (count - 1) : 0.0;
    if (crossing) {
      // Shear and moment each run their range, the moment in steps of 37
      // cases round the count, so that neighbours differ in both.
      const double u = static_cast<double>((37 * (c - 1)) % count) / count;
      lc.ShearOrDeflection = 100.0 + 400.0 * t;
      lc.MomentOrRotation = -600.0 + 1200.0 * u;
    } else {
      const double f = 0.5 + 1.5 * t;
      lc.ShearOrDeflection = first.ShearOrDeflection * f;
      lc.MomentOrRotation = first.MomentOrRotation * f;
    }
    store->LoadCases(c) = lc;
  }
  RunState state;
  state.Project = {file, file.filename()};
  RunObserver quiet;
  RunAllAnalyses(*store, state, quiet);
  if (store->ResultsAvailable != 1) return nullptr;
  UnitTable units;
  SetUnitTable(store->Options.UnitSystem, units);
  ComputeResultAxisLevels(*store, units);
  WriteProjectFile(file.string(), *store);
  return store;
}

}  // namespace quelmar
