#pragma once
// Reading moment-curvature pairs from a plain text file: the lines read for
// the preview, the separators that count as blanks, the data lines from a
// chosen first line on, and the texts of a refusal.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

inline constexpr int kMaxImportFileLines = 10000;
inline constexpr int kImportNumbersPerLine = 8;
inline constexpr const char* kImportFileFilter =
    "Data File (.TXT)|*.txt|Data File (.DAT)|*.DAT|Data File (.CSV)|*.CSV|";
inline constexpr const char* kImportReportTitle = "Quelmar User Data Import Tool";

// The lines of a file, each read whole (CR LF or LF), at most 10000.
struct ImportFileLines {
  enum class Status { kRead, kCannotOpen, kTooManyLines } Result = Status::kRead;
  std::vector<std::string> Lines;
  std::string Message;  // why a file was refused
};
ImportFileLines ReadMomentCurvatureFile(const std::filesystem::path& path);

// Tab, comma, semicolon and double quote turned into blanks; trailing blanks
// dropped.
std::string BlankImportSeparators(std::string_view line);

// The pairs of the data lines from line `first` on (1-based): the numbers in
// columns c1 and c2 (1..8) of each, in display units as the file holds them.
// Blank lines are skipped. A line whose first number is missing or
// unreadable refuses the import with the report naming it; so does a count
// of data lines outside 2..150.
struct ImportOutcome {
  bool Ok = false;
  std::vector<std::array<double, 2>> Rows;
  std::string Message;  // CR LF between lines
  std::string Title;
  int Icon = 3;  // exclamation
};
ImportOutcome ImportMomentCurvatureLines(const std::vector<std::string>& lines, int first, int c1,
                                         int c2);

// The report of a bad data line (its number and its text with the
// separators blanked).
std::string MomentCurvatureImportReport(int lineNumber, std::string_view line);

}  // namespace quelmar
