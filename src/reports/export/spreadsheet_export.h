#pragma once
// "Export to Excel File": the results text file is written beside the
// project, the user chooses a workbook, and the QuelmarRes helper beside the
// program turns the file into it; the workbook is opened once the helper
// has ended well.
#include <filesystem>
#include <string>

#include "ui/dialog_context.h"
#include "ui/dialog_outcome.h"

namespace quelmar {

inline constexpr const char* kSpreadsheetExportTitle = "Creating Excel Spreadsheet";

// Asks for the workbook and runs the helper on `resultsFile` (a results text
// file just written). Failures are shown in a box; nothing is opened then.
void ExportResultsToSpreadsheet(const std::string& resultsFile);

// The command: writes the results text file of the last run beside the
// project (`openedProjectPath` goes into its header) and, when that worked,
// exports it; without results or a project file it says so and stops.
DialogOutcome ExportToExcelCommand(DialogContext& ctx,
                                   const std::filesystem::path& openedProjectPath);

}  // namespace quelmar
