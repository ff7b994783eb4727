/*
 * Turns folders, names and registry values into the argument lists for the export programs. The
 * work is done on text alone, without looking at the disk, so a path returned here may not exist.
 * In each list the program to start comes first, and PathInFolder forms the full path of the
 * helper or script.
 */
#include "reports/export/core/export_programs.h"

#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Both Unix and Windows forms count: a leading slash or backslash, or a colon as second character,
// as in C:\scripts.
bool IsAbsolute(std::string_view path) {
  return !path.empty() &&
         (path.front() == '/' || path.front() == '\\' || (path.size() >= 2 && path[1] == ':'));
}

}  // namespace

// Trailing separators are dropped down to one character, so "/" stays a root: "/" and "a" give
// "/a", "dir//" and "a" give "dir/a". An empty folder gives the bare name.
std::string PathInFolder(std::string_view folder, std::string_view name) {
  std::string out(TrimBlanks(folder));
  while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  if (!out.empty() && out.back() != '/' && out.back() != '\\') out.push_back('/');
  out += TrimBlanks(name);
  return out;
}

std::vector<std::string> SpreadsheetHelperArguments(std::string_view programFolder,
                                                    std::string_view resultsFile,
                                                    std::string_view workbook) {
  return {PathInFolder(programFolder, kSpreadsheetHelperName), std::string(TrimBlanks(resultsFile)),
          std::string(TrimBlanks(workbook))};
}

// With startup folder "/app", an empty value gives "/app/scripts", "tools" gives "/app/tools", and
// "/opt/s" is returned as it is.
std::string ScriptsFolder(std::string_view registryValue, std::string_view startupFolder) {
  std::string_view value = TrimBlanks(registryValue);
  if (value.empty()) return PathInFolder(startupFolder, kDefaultScriptsFolder);
  if (IsAbsolute(value)) return std::string(value);
  return PathInFolder(startupFolder, value);
}

std::vector<std::string> SpreadsheetScriptArguments(std::string_view interpreter,
                                                    std::string_view scriptsFolder,
                                                    std::string_view resultsFile,
                                                    std::string_view workbook) {
  return {std::string(TrimBlanks(interpreter)), PathInFolder(scriptsFolder, kSpreadsheetScriptName),
          std::string(TrimBlanks(resultsFile)), std::string(TrimBlanks(workbook))};
}

// Unlike the spreadsheet script, this one is not passed the results file.
std::vector<std::string> DocumentScriptArguments(std::string_view interpreter,
                                                 std::string_view scriptsFolder,
                                                 std::string_view document) {
  return {std::string(TrimBlanks(interpreter)), PathInFolder(scriptsFolder, kDocumentScriptName),
          std::string(TrimBlanks(document))};
}

}  // namespace quelmar
