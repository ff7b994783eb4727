/*
 * Reads a results file strictly from top to bottom and accepts it only as a whole. Lines hands out
 * one line at a time, and Read takes the header, the two counts, the case labels and then one
 * table per case, in that order. Each step returns a Fault or nothing, and the first Fault ends
 * the reading. Numbers sit in fixed-width fields, so position rather than separators decides what
 * belongs to which column. ReadResultsText turns the result into the outcome callers see.
 */
#include "results_reader.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "kit/base/cp1252.h"

namespace quelmar {

namespace {

constexpr std::string_view kMarker = "Quelmar Analysis Results";
// Longer heading or node lines are refused, so nothing can stand unnoticed beyond the last column.
constexpr std::size_t kRowWidth = kResultsColumns * kResultsColumnWidth;
constexpr std::size_t kMaxHeaderLine = 4096;

struct Fault {
  int line;
  std::string reason;
};

// Hands out views into the caller's bytes, which must outlive both this object and the lines taken
// from it.
class Lines {
 public:
  explicit Lines(std::string_view bytes) : rest_(bytes) {}
  // The next line without its line end; nothing at the end of the file.
  std::optional<std::string_view> Next() {
    // A final line end adds no empty line: "a\n" is one line and "a\n\n" is two.
    if (rest_.empty()) return std::nullopt;
    ++number_;
    std::size_t lf = rest_.find('\n');
    std::string_view line = rest_.substr(0, lf);
    rest_ = lf == std::string_view::npos ? std::string_view() : rest_.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // The number of the line last handed out, 0 before the first.
  int Number() const { return number_; }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// Strips blanks only; a tab stays and makes a number field fail.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool AllBlank(std::string_view s) { return Trimmed(s).empty(); }

// The whole field must be the number: " 12 " gives 12, while "12a", "+5", an empty field or a
// value too large for an int gives nothing.
std::optional<int> WholeInteger(std::string_view field) {
  std::string_view t = Trimmed(field);
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

// Same rule as WholeInteger, whatever the locale: "1.5E+03" gives 1500. std::from_chars also reads
// "inf" and "nan", hence the test for a finite value.
std::optional<double> WholeNumber(std::string_view field) {
  std::string_view t = Trimmed(field);
  double value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Field i (0-based) of a fixed-width line, the line taken as blank-padded.
std::string_view Field(std::string_view line, std::size_t i, std::size_t width) {
  // With width 4, "3   12" has the fields "3   " and "12", and any further field is empty. The
  // last one may be shorter than the width.
  std::size_t from = i * width;
  if (from >= line.size()) return {};
  return line.substr(from, width);
}

// Control characters (which a workbook's XML cannot hold) as blanks.
std::string WithoutControls(std::string_view bytes) {
  std::string clean(bytes);
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
  return clean;
}

// A heading for the workbook: Windows-1252 bytes as UTF-8.
std::string CellText(std::string_view bytes) { return Cp1252ToUtf8(WithoutControls(bytes)); }

// A header line holds a text of the project as the program keeps it: single
// Windows-1252 bytes, or UTF-8 where the text has a character Windows-1252
// lacks (a title saved before such characters were refused).
std::string HeaderText(std::string_view bytes) { return KitTextToUtf8(WithoutControls(bytes)); }

// A "(2A4)" line: two integers, each left-aligned in four characters.
std::optional<Fault> TwoCounts(std::string_view line, int number, int& first, int& second) {
  // Blanks after the eighth character are allowed. "2   1" gives 2 and 1.
  if (line.size() > 8 && !AllBlank(line.substr(8)))
    return Fault{number, "more than two counts on the line"};
  auto a = WholeInteger(Field(line, 0, 4));
  auto b = WholeInteger(Field(line, 1, 4));
  if (!a || !b) return Fault{number, "two whole numbers expected"};
  // Set only once both fields are good, so a fault leaves the caller's values alone.
  first = *a;
  second = *b;
  return std::nullopt;
}

// Fills `out` as it goes, so after a fault it holds part of a file; ReadResultsText clears it.
std::optional<Fault> Read(std::string_view bytes, ResultsFileContents& out) {
  if (bytes.size() > kResultsMaxFileBytes) return Fault{0, "the file is too large"};
  Lines lines(bytes);
  auto need = [&](std::string_view& line) -> std::optional<Fault> {
    auto next = lines.Next();
    if (!next) return Fault{lines.Number() + 1, "the file ends early"};
    line = *next;
    return std::nullopt;
  };
  std::string_view line;
  for (std::string& h : out.header) {
    if (auto f = need(line)) return f;
    if (line.size() > kMaxHeaderLine) return Fault{lines.Number(), "the line is too long"};
    h = HeaderText(line);
  }
  // Index 8 is the ninth line. The test follows the whole header, so a file that ends inside it is
  // reported as ending early.
  if (out.header[8] != kMarker) return Fault{9, "not a Quelmar results file"};

  if (auto f = need(line)) return f;
  int caseCount = 0;
  if (auto f = TwoCounts(line, lines.Number(), caseCount, out.unitSystem)) return f;
  // Zero cases is valid: both loops below are skipped, and only empty lines may follow.
  if (caseCount < 0 || caseCount > kResultsMaxLoadCases)
    return Fault{lines.Number(), "the load case count is not 0 to 100"};

  for (int n = 1; n <= caseCount; ++n) {
    if (auto f = need(line)) return f;
    // Compared exactly, with no trimming, so a trailing blank is refused.
    if (line != "Load Case " + std::to_string(n))
      return Fault{lines.Number(), "\"Load Case " + std::to_string(n) + "\" expected"};
    out.caseLabels.emplace_back(line);
  }

  for (int n = 1; n <= caseCount; ++n) {
    ResultsCaseTable table;
    table.caseNumber = n;
    if (auto f = need(line)) return f;
    int caseNumber = 0, nodeCount = 0;
    if (auto f = TwoCounts(line, lines.Number(), caseNumber, nodeCount)) return f;
    // All labels come before the first table, and the tables must follow in the same order, 1 to
    // caseCount.
    if (caseNumber != n)
      return Fault{lines.Number(), "load case " + std::to_string(n) + " expected"};
    if (nodeCount < 1 || nodeCount > kResultsMaxNodes)
      return Fault{lines.Number(), "the node count is not 1 to 301"};

    if (auto f = need(line)) return f;
    if (line.size() > kRowWidth) return Fault{lines.Number(), "the line is too long"};
    for (int c = 0; c < kResultsColumns; ++c) {
      std::string_view heading = Trimmed(Field(line, c, kResultsColumnWidth));
      if (heading.empty()) return Fault{lines.Number(), "a heading is missing"};
      table.headings[c] = CellText(heading);
    }
    // Only the first heading has a fixed text; the others just have to be present.
    if (table.headings[0] != "Node") return Fault{lines.Number(), "\"Node\" heading expected"};

    // The count was checked above, so a wrong number in the file can't ask for a huge amount of
    // memory.
    table.rows.reserve(static_cast<std::size_t>(nodeCount));
    for (int j = 1; j <= nodeCount; ++j) {
      if (auto f = need(line)) return f;
      if (line.size() > kRowWidth) return Fault{lines.Number(), "the line is too long"};
      std::array<double, kResultsColumns> row{};
      auto node = WholeInteger(Field(line, 0, kResultsColumnWidth));
      // Nodes must run 1, 2, 3 and so on without a gap or a repeat.
      if (!node || *node != j)
        return Fault{lines.Number(), "node " + std::to_string(j) + " expected"};
      row[0] = j;
      for (int c = 1; c < kResultsColumns; ++c) {
        // A line that is too short ends in empty fields, which are not numbers, so it fails at its
        // first missing column. Columns are reported from 1: c = 3 is "column 4".
        auto value = WholeNumber(Field(line, c, kResultsColumnWidth));
        if (!value)
          return Fault{lines.Number(), "column " + std::to_string(c + 1) + " is not a number"};
        row[c] = *value;
      }
      table.rows.push_back(row);
    }
    out.cases.push_back(std::move(table));
  }
  // Only empty lines may follow; one holding just blanks counts as text.
  while (auto extra = lines.Next())
    if (!extra->empty()) return Fault{lines.Number(), "text after the last load case"};
  return std::nullopt;
}

}  // namespace

ResultsReadOutcome ReadResultsText(std::string_view bytes) {
  ResultsReadOutcome outcome;
  if (auto fault = Read(bytes, outcome.contents)) {
    outcome.line = fault->line;
    outcome.reason = fault->reason;
    // Drops whatever was read before the fault, so a caller never gets half a file.
    outcome.contents = {};
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

}  // namespace quelmar
