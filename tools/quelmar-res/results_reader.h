#pragma once
// The results text file that the program writes for the spreadsheet export:
// nine header lines, the marker line, the load-case and unit-system counts,
// the load-case labels, then per load case a count line, a heading line and
// one row per node, each row thirteen 20-character fields. Nothing in it is
// trusted: every count is checked against its bound, every field parsed
// whole, and the first fault ends the reading.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

inline constexpr int kResultsHeaderLines = 9;
inline constexpr int kResultsColumns = 13;
inline constexpr int kResultsColumnWidth = 20;
inline constexpr int kResultsMaxLoadCases = 100;
inline constexpr int kResultsMaxNodes = 301;
// Larger than any file of 100 load cases of 301 nodes.
inline constexpr std::size_t kResultsMaxFileBytes = 16u << 20;

struct ResultsCaseTable {
  int caseNumber = 0;
  std::array<std::string, kResultsColumns> headings;  // UTF-8
  // Per node: the node number, then the twelve values as written.
  std::vector<std::array<double, kResultsColumns>> rows;
};

struct ResultsFileContents {
  std::array<std::string, kResultsHeaderLines> header;  // UTF-8, as written
  int unitSystem = 1;
  std::vector<std::string> caseLabels;
  std::vector<ResultsCaseTable> cases;
};

struct ResultsReadOutcome {
  bool ok = false;
  int line = 0;        // the line of the fault, 1-based; 0 for the file as a whole
  std::string reason;  // what is wrong there
  ResultsFileContents contents;
};

// Reads the file's bytes (Windows-1252 text, lines ended by CR LF or LF).
ResultsReadOutcome ReadResultsText(std::string_view bytes);

}  // namespace quelmar
