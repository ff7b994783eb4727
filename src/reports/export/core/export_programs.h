#pragma once
// What the exports start: the spreadsheet helper beside the program, and the
// script interpreters on the two export scripts. Each is an argument list,
// one word per path, so no file name can become a command.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

inline constexpr std::string_view kSpreadsheetHelperName = "QuelmarRes";
inline constexpr std::string_view kSpreadsheetScriptName = "GetQuelmarResults.PY";
inline constexpr std::string_view kDocumentScriptName = "GetQuelmarResultsIntoWord.PY";
inline constexpr std::string_view kDefaultScriptsFolder = "scripts";

// Where the kit's registry file holds the scripts' settings.
inline constexpr std::string_view kScriptsRegistryKey =
    "HKEY_LOCAL_MACHINE\\Software\\Orvandel\\Quelmar\\Scripts";
inline constexpr std::string_view kSpreadsheetInterpreterValue = "SpreadsheetInterpreter";
inline constexpr std::string_view kDocumentInterpreterValue = "DocumentInterpreter";
inline constexpr std::string_view kScriptsFolderValue = "Folder";

// A file in a folder ("\" or "/" in the folder kept; one "/" put between).
std::string PathInFolder(std::string_view folder, std::string_view name);

// The helper's full path in the program's folder, then the results file and
// the workbook.
std::vector<std::string> SpreadsheetHelperArguments(std::string_view programFolder,
                                                    std::string_view resultsFile,
                                                    std::string_view workbook);

// The scripts' folder: the registry's value when there is one (a relative
// one taken under the startup folder), else "scripts" under the startup
// folder.
std::string ScriptsFolder(std::string_view registryValue, std::string_view startupFolder);

// interpreter, script, results file, workbook.
std::vector<std::string> SpreadsheetScriptArguments(std::string_view interpreter,
                                                    std::string_view scriptsFolder,
                                                    std::string_view resultsFile,
                                                    std::string_view workbook);
// interpreter, script, document.
std::vector<std::string> DocumentScriptArguments(std::string_view interpreter,
                                                 std::string_view scriptsFolder,
                                                 std::string_view document);

}  // namespace quelmar
