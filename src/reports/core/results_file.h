#pragma once
// The results text file beside the project: a short header and, per load
// case, a depth table of the eleven result quantities of the last run. The
// spreadsheet export reads it.
#include <filesystem>
#include <string>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

inline constexpr int kResultsFileWritten = 0;
inline constexpr int kResultsFileNoResults = 1;   // no complete run to write
inline constexpr int kResultsFileNoProject = 2;   // the project has no file
inline constexpr int kResultsFileNotCreated = 3;  // the folder refused the file
inline constexpr int kResultsFileNotWritten = 4;  // a write or the rename failed

struct ResultsFileOutcome {
  int Status = kResultsFileWritten;
  std::filesystem::path File;  // the results file, whether or not it was written
  // The message box to show when Status is not 0.
  std::string MessageTitle;
  std::string MessageText;
};

// The file's bytes: `openedProjectPath` is the project path as the user
// sees it, `projectFolder` the folder of the project file.
std::string ComposeResultsFile(const ModelStore& store, const UnitTable& units,
                               std::string_view openedProjectPath, std::string_view projectFolder);

// Writes the file beside `projectFile` (its suffix replaced by ".Out")
// through a temporary file, so a failure leaves an older file whole. Writes
// nothing when no complete run is held or the project has no file.
ResultsFileOutcome WriteResultsFile(const ModelStore& store, const UnitTable& units,
                                    const std::filesystem::path& projectFile,
                                    const std::filesystem::path& openedProjectPath);

}  // namespace quelmar
