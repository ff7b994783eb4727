#include "cpt/cpt_text_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/current_cpt.h"
#include "kit/base/text_scan.h"
#include "kit/base/trim_text.h"
#include "model/codes.h"

namespace quelmar {

namespace {

// Fixed conversions of the import: tsf per psi and psi per tsf, as given to
// three and four digits (neither is the other's reciprocal).
constexpr double kTsfPerPsi = 0.072;
constexpr double kPsiPerTsf = 13.89;

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '"' || c == '\0';
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The line as the refusal message shows it: separators as blanks, trimmed.
std::string BlankedLine(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (IsSeparator(c)) c = ' ';
  return std::string(TrimBlanks(out));
}

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

CptImportResult RefusedAt(int lineNumber, std::string_view line) {
  CptImportResult r;
  r.Status = {CptStatusCode::kRefusedFile, CptImportLineMessage(lineNumber, BlankedLine(line))};
  r.FailingLine = lineNumber;
  return r;
}

CptImportResult Refused(const char* message) {
  CptImportResult r;
  r.Status = {CptStatusCode::kRefusedFile, message};
  return r;
}

// Token `column` (1-based) of the line: missing (false, no error), a number,
// or not a number (error).
enum class TokenRead { kMissing, kNumber, kBad };

TokenRead ReadColumn(const std::vector<std::string_view>& tokens, int column, double& x) {
  x = 0.0;
  if (column < 1 || column > static_cast<int>(tokens.size())) return TokenRead::kMissing;
  double v = 0.0;
  if (!IStringToDouble(tokens[column - 1], v) || v != v) return TokenRead::kBad;
  x = v;
  return TokenRead::kNumber;
}

}  // namespace

CptImportUnitMenus CptImportUnitMenusFor(int unitSystem) {
  CptImportUnitMenus m;
  if (unitSystem == kUnitsSI) {
    m.Depth = {"m"};
    m.Qc = {"MPa", "kPa"};
    m.Fs = {"MPa", "kPa"};
    m.U2 = {"MPa", "kPa"};
    m.QcInitial = m.FsInitial = m.U2Initial = 1;
  } else {
    m.Depth = {"ft"};
    m.Qc = {"tsf", "psi"};
    m.Fs = {"tsf", "psi"};
    m.U2 = {"tsf", "psi"};
    m.QcInitial = 1;
    m.FsInitial = m.U2Initial = 2;
  }
  return m;
}

std::vector<std::string> CptImportColumnMenu() {
  std::vector<std::string> items;
  for (int c = 1; c <= kCptImportColumns; ++c) items.push_back("Column " + std::to_string(c));
  return items;
}

CptImportChoices DefaultCptImportChoices(int unitSystem) {
  const CptImportUnitMenus m = CptImportUnitMenusFor(unitSystem);
  CptImportChoices c;
  c.QcUnit = m.QcInitial;
  c.FsUnit = m.FsInitial;
  c.U2Unit = m.U2Initial;
  return c;
}

CptImportFactors ComputeCptImportFactors(int unitSystem, const UnitTable& units,
                                         const CptImportChoices& choices) {
  CptImportFactors f;
  if (unitSystem == kUnitsSI) {
    f.Depth = 1.0;
    f.Qc = choices.QcUnit == 2 ? 0.001 : 1.0;
    f.Fs = choices.FsUnit == 2 ? 1.0 : 1000.0;
    f.U2 = choices.U2Unit == 2 ? 1.0 : 1000.0;
  } else {
    f.Depth = units.LengthFromDisplay;
    const double tsf = units.ConeResistanceFromDisplay;
    f.Qc = choices.QcUnit == 2 ? kTsfPerPsi * tsf : tsf;
    f.Fs = choices.FsUnit == 1 ? kPsiPerTsf * units.SleeveFrictionFromDisplay
                               : units.SleeveFrictionFromDisplay;
    f.U2 = choices.U2Unit == 1 ? kPsiPerTsf * units.PorePressureFromDisplay
                               : units.PorePressureFromDisplay;
  }
  return f;
}

std::vector<std::string> SplitCptFileLines(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      lines.emplace_back(bytes.substr(start, i - start));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
    ++i;
  }
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

CptStatus ReadCptFileBytes(const std::filesystem::path& path, std::string& bytes) {
  bytes.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    const int err = errno;
    return {CptStatusCode::kRefusedFile,
            "The CPT file " + path.string() + " cannot be read: " + std::strerror(err) + "."};
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return {CptStatusCode::kRefusedFile,
            "The CPT file " + path.string() + " cannot be read: a read error occurred."};
  }
  return {};
}

std::string CptPreviewText(std::string_view line) {
  std::string out(line.substr(0, kCptPreviewWidth));
  for (char& c : out)
    if (c == '\t' || c == ',' || c == ';') c = ' ';
  return std::string(TrimTrailingBlanks(out));
}

CptImportResult ParseCptLines(const std::vector<std::string>& lines,
                              const CptImportChoices& choices, const CptImportFactors& factors) {
  CptImportResult result;
  CptImportedReadings& r = result.Readings;
  const long total = static_cast<long>(lines.size());
  bool haveDepth = false;
  double lastDepth = 0.0;
  for (long index = std::max(choices.FirstLine, 1) - 1; index < total; ++index) {
    const std::string& line = lines[static_cast<std::size_t>(index)];
    const int lineNumber = static_cast<int>(index + 1);
    if (IsBlankLine(line)) continue;
    if (line.find(',') != std::string::npos && line.find(';') != std::string::npos)
      return RefusedAt(lineNumber, line);
    const std::vector<std::string_view> tokens = Tokens(line);
    double depth = 0.0, qc = 0.0, fs = 0.0, u2 = 0.0;
    if (ReadColumn(tokens, choices.DepthColumn, depth) != TokenRead::kNumber ||
        ReadColumn(tokens, choices.QcColumn, qc) != TokenRead::kNumber ||
        ReadColumn(tokens, choices.FsColumn, fs) == TokenRead::kBad ||
        ReadColumn(tokens, choices.U2Column, u2) == TokenRead::kBad) {
      return RefusedAt(lineNumber, line);
    }
    // File values are compared, so no conversion rounding decides the order.
    if (haveDepth && depth < lastDepth) return RefusedAt(lineNumber, line);
    if (r.Count() >= kMaxCptReadings) return Refused(kCptTooManyLinesMessage);
    haveDepth = true;
    lastDepth = depth;
    r.Depth.push_back(depth * factors.Depth);
    r.Qc.push_back(qc * factors.Qc);
    r.Fs.push_back(fs * factors.Fs);
    r.U2.push_back(u2 * factors.U2);
  }
  if (r.Count() == 0) return Refused(kCptNoDataLineMessage);
  return result;
}

std::string CptImportLineMessage(int line, std::string_view text) {
  const std::string n = std::to_string(line);
  const std::string crlf = "\r\n";
  std::string m;
  m += kCptImportTitle + crlf;
  m += std::string(55, '_') + crlf;
  m += " " + crlf;
  m += "CPT Data importing encountered an error for processing the data records at the line of " +
       n + " with the line preview as below:" + crlf;
  m += crlf;
  m += crlf;
  m += "Line " + n + " --- [" + std::string(TrimBlanks(text)) + "]" + crlf;
  m += crlf + crlf + crlf;
  m += "Please check the input data file and import settings";
  return m;
}

std::string CptSoundingNameFromPath(std::string_view path) {
  path = TrimBlanks(path);
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.find_last_of('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
}

CptStatus AddImportedCptSounding(ModelStore& store, CptWorkingTable& working,
                                 const UnitTable& units, std::string_view sourcePath,
                                 const CptImportedReadings& readings) {
  if (store.CptSoundings.Count >= kMaxCptSoundings)
    return {CptStatusCode::kTableFull, kCptTableFullMessage};
  const CptStatus added =
      AppendCptSounding(store, CptSoundingNameFromPath(sourcePath), sourcePath,
                        {readings.Count(), readings.Depth, readings.Qc, readings.Fs, readings.U2});
  if (!added.Ok()) return added;
  const int s = store.CptSoundings.Count;
  store.CurrentCpt.CurrentSounding = s;
  return ProcessCptForPlots(store, working, units, s);
}

}  // namespace quelmar
