#pragma once
// Exports through the user's own scripts, run by the interpreters that the
// kit's registry file names: a spreadsheet script on the results text file
// and a chosen workbook, a document script on a chosen document. Both write
// the results text file first, check the interpreter and the script before
// starting, follow the script under the wait dialog and report a failure.
// No command reaches them; they are for a caller that wants such an export.
#include <filesystem>
#include <string>

#include "ui/dialog_context.h"

namespace quelmar {

inline constexpr const char* kScriptSpreadsheetTitle = "Creating Excel Spreadsheet";
inline constexpr const char* kScriptDocumentTitle = "Creating Word Document";

// `workbook` is blanked, then receives the chosen workbook.
void ExportSpreadsheetViaScript(DialogContext& ctx, const std::filesystem::path& openedProjectPath,
                                std::string& workbook);
// Starts the spreadsheet script on the results file and the workbook and
// waits for its end; true when it ended well and wrote the workbook.
bool RunSpreadsheetScript(const std::string& resultsFile, const std::string& workbook);

// The document is opened once the script has ended well and written it.
void ExportDocumentViaScript(DialogContext& ctx, const std::filesystem::path& openedProjectPath);
bool RunDocumentScript(const std::string& document);

}  // namespace quelmar
