#pragma once
// The workbook of a results file: sheet "Project" with the header lines
// beside their labels, then sheet "Load Case n" per load case with the
// thirteen headings in row 1 and a row of numeric cells per node.
#include <filesystem>
#include <string>

#include "results_reader.h"

namespace quelmar {

// The labels of the nine header lines, in the file's order.
extern const char* const kProjectSheetLabels[kResultsHeaderLines];

// Writes the workbook into a temporary file beside `path` and renames it over
// `path` only when the whole workbook was written, so an older workbook
// stays whole on a failure. Returns an empty text, or why it failed.
std::string WriteResultsWorkbook(const ResultsFileContents& contents,
                                 const std::filesystem::path& path);

}  // namespace quelmar
