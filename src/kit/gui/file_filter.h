#pragma once
// The file chooser's filters, as the program writes them:
// "Description|pattern|Description|pattern|...", a pattern field holding one
// or more patterns separated by ';' ("*.kvx", "*.csv;*.txt"). Patterns match
// without regard to case, on every system.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::kit {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// The filters in order; a description without its pattern field is left
// out.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// Whether a file name (no folder) matches a pattern of '*' and '?',
// ignoring the case of letters.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// A pattern that matches the same names whatever their case, for choosers
// that compare case: "*.kvx" -> "*.[kK][vV][xX]".
std::string CaseFreePattern(std::string_view pattern);

// The extension a filter gives a name typed without one: ".kvx" for
// "*.kvx"; "" when its first pattern names no single extension ("*", "*.*").
std::string FilterExtension(const FileFilter& filter);

// The path with the filter's extension appended unless its file name
// already ends with one of the extensions the filter's patterns name, in
// any case: a dot inside a name ("pier 1.5m", "results.v2") is no extension
// of the filter's, so "pier 1.5m" becomes "pier 1.5m.kvx" under "*.kvx".
std::string WithFilterExtension(std::string_view path, const FileFilter& filter);

// The file a chooser ends on for the path the user confirmed. With `append`,
// a name typed without one of the filter's extensions gets the filter's; a file of that folder
// whose name differs from the result only in the case of the added extension
// ("keep.CSV" for "keep" under "*.csv") is then the file meant, as the
// chooser lists it under the filter.
std::string ChosenFileName(std::string_view path, const FileFilter& filter, bool append);

}  // namespace quelmar::kit
