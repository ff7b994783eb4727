/*
 * Reads a text file into lines and turns two chosen columns of them into moment-curvature pairs.
 * ReadMomentCurvatureFile delivers the lines, and ImportMomentCurvatureLines skips blank ones,
 * scans the numbers of the others and picks the two columns. The import is all or nothing: on
 * failure the outcome holds a message and no rows. Pairs are passed on in file order, without
 * sorting or unit conversion.
 */
#include "input/pile/core/moment_curvature_import.h"

#include <fstream>

#include "kit/base/kit_error.h"
#include "kit/base/text_scan.h"
#include "model/model_store.h"

namespace quelmar {

namespace {

bool IsSeparator(char c) { return c == '\t' || c == ',' || c == ';' || c == '"'; }

bool BlankLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && !IsSeparator(c) && c != '\r') return false;
  return true;
}

}  // namespace

ImportFileLines ReadMomentCurvatureFile(const std::filesystem::path& path) {
  ImportFileLines out;
  // Binary mode leaves line ends as they are in the file, so the carriage return of a Windows line
  // end is removed by hand below.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.Result = ImportFileLines::Status::kCannotOpen;
    out.Message = "The file cannot be opened:\r\n" + path.string();
    return out;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the line is added, so a file of exactly kMaxImportFileLines lines passes and
    // one more line discards them all.
    if (static_cast<int>(out.Lines.size()) == kMaxImportFileLines) {
      out.Result = ImportFileLines::Status::kTooManyLines;
      out.Lines.clear();
      out.Message = "The file has more than " + std::to_string(kMaxImportFileLines) +
                    " lines and cannot be imported. Please shorten it.";
      return out;
    }
    out.Lines.push_back(line);
  }
  return out;
}

std::string BlankImportSeparators(std::string_view line) {
  std::string s(line);
  for (char& c : s)
    if (IsSeparator(c)) c = ' ';
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
  return s;
}

std::string MomentCurvatureImportReport(int lineNumber, std::string_view line) {
  std::string text(line);
  const std::size_t start = text.find_first_not_of(' ');
  // A line of nothing but blanks has no start position, and substr would throw on npos.
  text = start == std::string::npos ? std::string() : text.substr(start);
  const std::string n = std::to_string(lineNumber);
  const std::string crlf = "\r\n";
  return "Quelmar Data Import Tool" + crlf + std::string(55, '_') + crlf + " " + crlf +
         "User Data importing encountered an error for processing the data records at the line of " +
         n + " with the line preview as below:" + crlf + crlf + crlf + "Line " + n + " --- [" +
         text + "]" + crlf + crlf + crlf + crlf +
         "Please check the input data file and import settings";
}

ImportOutcome ImportMomentCurvatureLines(const std::vector<std::string>& lines, int first, int c1,
                                         int c2) {
  ImportOutcome out;
  out.Title = kImportReportTitle;
  if (first < 1) first = 1;
  if (c1 < 1 || c1 > kImportNumbersPerLine) c1 = 1;
  if (c2 < 1 || c2 > kImportNumbersPerLine) c2 = 2;
  const int n = static_cast<int>(lines.size());
  int dataLines = 0;
  for (int i = first; i <= n; ++i) {
    const std::string& raw = lines[static_cast<std::size_t>(i - 1)];
    if (BlankLine(raw)) continue;  // a blank line carries no pair
    std::string text = BlankImportSeparators(raw);
    std::array<double, kImportNumbersPerLine> numbers{};
    for (int k = 0; k < kImportNumbersPerLine; ++k) {
      // Each call continues in the same text where the previous one stopped, so the calls have to
      // run in column order.
      numbers[static_cast<std::size_t>(k)] = INextDouble(text);
      // Each number reports on its own: the code is read and reset at once.
      const int error = InfoError();
      if (error != 0) {
        numbers[static_cast<std::size_t>(k)] = 0.0;
        // A line that fails on its first number ends the import with a report. A later failure
        // counts as 0, which lets lines with fewer than kImportNumbersPerLine columns through.
        if (k == 0) {
          out.Rows.clear();
          out.Message = MomentCurvatureImportReport(i, BlankImportSeparators(raw));
          return out;
        }
      }
    }
    ++dataLines;
    // Counting goes on after the rows are full, so the message can give the real total, for
    // instance 151.
    if (dataLines <= kMaxMomentCurvaturePairs)
      out.Rows.push_back(
          {numbers[static_cast<std::size_t>(c1 - 1)], numbers[static_cast<std::size_t>(c2 - 1)]});
  }
  // A first line beyond the end of the file also ends here, with 0 data lines.
  if (dataLines < 2 || dataLines > kMaxMomentCurvaturePairs) {
    out.Rows.clear();
    out.Message = "The file holds " + std::to_string(dataLines) + " data line" +
                  (dataLines == 1 ? "" : "s") + " from line " + std::to_string(first) +
                  " on. A section takes 2 to " + std::to_string(kMaxMomentCurvaturePairs) +
                  " moment-curvature pairs, so nothing was imported.";
    return out;
  }
  out.Ok = true;
  return out;
}

}  // namespace quelmar
