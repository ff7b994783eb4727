#pragma once
// The text report: the model's input and the last run's results in nine
// sections, a Windows-1252 text file beside the project.
#include <filesystem>
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "model/unit_table.h"

namespace quelmar {

// The report's bytes.
std::string ComposeTextReport(const ModelStore& store, const UnitTable& units,
                              std::string_view programName);

struct TextReportOutcome {
  bool Written = false;
  std::filesystem::path File;  // the report beside the project (".txt")
  // The box to show when nothing was written.
  std::string MessageTitle;
  std::string MessageText;
};

inline constexpr const char* kTextReportTitle = "Create Quelmar Output Text File";

// Writes the report beside `projectFile` through a temporary file, so a
// failure leaves an older report whole. Refuses without a complete run or a
// project file.
TextReportOutcome WriteTextReport(const ModelStore& store, const UnitTable& units,
                                  std::string_view programName,
                                  const std::filesystem::path& projectFile);

}  // namespace quelmar
