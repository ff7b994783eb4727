#pragma once
// What every report and export asks of the model before it writes anything.
#include <filesystem>
#include <string>

#include "model/model_store.h"

namespace quelmar {

inline constexpr const char* kNoResultsText =
    "No analysis results are available. Please run the analysis first.";
inline constexpr const char* kNoProjectFileText =
    "The project has not been saved to a file yet. Please save it first.";

// Empty when the report may be written; otherwise the reason, one of the
// two texts above.
std::string ReportRefusal(const ModelStore& store, const std::filesystem::path& projectFile);

}  // namespace quelmar
