/*
 * Tests the results before the project file: a model lacking both gets the text about the
 * analysis.
 */
#include "reports/core/report_checks.h"

namespace quelmar {

std::string ReportRefusal(const ModelStore& store, const std::filesystem::path& projectFile) {
  if (store.ResultsAvailable != 1) return kNoResultsText;
  if (projectFile.empty()) return kNoProjectFileText;
  return {};
}

}  // namespace quelmar
