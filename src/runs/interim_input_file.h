#pragma once
// The interim input file (".INP"): a formatted text record of everything a
// run hands to the solver, written at the start of the standard run and of
// the strength reduction, pushover and pile-head stiffness analyses. Nothing
// reads it back; it is there for the user to inspect. Lines end in CR LF.
#include <filesystem>
#include <string>
#include <string_view>

#include "model/project_paths.h"
#include "model/model_store.h"
#include "solver/solver_model.h"

namespace quelmar {

// The analysis options the file records.
struct SolverInputSettings {
  int MaxLoadSteps = 0;
  int MaxIterationsPerStep = 0;
  double ConvergenceTolerance = 0.0;
  double MaxDeflection = 0.0;
  double InitialLoadStep = 0.0;
  int SoilLayeringCorrection = 0;
  int SoilDataSource = 0;
};

SolverInputSettings SolverInputSettingsOf(const ModelStore& store);

// The whole file as text.
std::string FormatSolverInputFile(const SolverModelData& data, const SolverInputSettings& settings);

// Writes the file (replacing an old one only when every byte was written);
// false when it could not be written.
bool WriteSolverInputFile(const std::filesystem::path& path, const SolverModelData& data,
                          const SolverInputSettings& settings);

// Writes `text` to `path` byte for byte through a temporary file; false when
// the file could not be written, the old one then left as it was.
bool WriteTextFileSafely(const std::filesystem::path& path, std::string_view text);

}  // namespace quelmar
