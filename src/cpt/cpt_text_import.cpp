#include "cpt/cpt_text_import.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/cpt_text_columns.h"
#include "cpt/cpt_text_tokens.h"
#include "cpt/current_cpt.h"
#include "kit/base/trim_text.h"
#include "model/codes.h"
#include "model/input_value_rules.h"

namespace quelmar {

namespace {

using namespace cpt_text;

// Fixed conversions of the import: tsf per psi and psi per tsf, as given to
// three and four digits (neither is the other's reciprocal).
constexpr double kTsfPerPsi = 0.072;
constexpr double kPsiPerTsf = 13.89;

// The line as the refusal message shows it: separators as blanks, trimmed.
std::string BlankedLine(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (IsSeparator(c) || c == '\0') c = ' ';
  return std::string(TrimBlanks(out));
}

CptImportResult RefusedAt(int lineNumber, std::string_view line, std::string_view why = {}) {
  CptImportResult r;
  r.Status = {CptStatusCode::kRefusedFile,
              CptImportLineMessage(lineNumber, BlankedLine(line), why)};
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
  if (!TokenToDouble(tokens[column - 1], v) || v != v) return TokenRead::kBad;
  x = v;
  return TokenRead::kNumber;
}

// One chosen column of the import: its name in messages, its column on the
// line, the factor to the stored unit and the rule of the stored value.
struct ImportColumn {
  const char* Name;
  int Column;
  double Factor;
  const char* Quantity;
  const InputValueRule* Rule;
};

// Whether a number as written holds a digit other than 0 before its
// exponent: such a number must not be stored as 0.
bool WrittenNonZero(std::string_view token) {
  for (char c : token) {
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// The character that starts at byte i of a text: its code (a UTF-8
// sequence read whole, any other byte by its value) and its length in bytes.
int CharacterCodeAt(std::string_view text, std::size_t i, std::size_t& length) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  length = 1;
  const std::size_t n = lead > 0xF4    ? 1
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC2 ? 2
                                       : 1;
  if (lead < 0x80 || n == 1 || i + n > text.size()) return lead;
  int code = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) return lead;
    code = (code << 6) | (next & 0x3F);
  }
  length = n;
  return code;
}

bool IsNumberCharacter(char ch) {
  return (ch >= '0' && ch <= '9') || ch == '.' || ch == '+' || ch == '-' || ch == 'e' ||
         ch == 'E' || ch == 'd' || ch == 'D';
}

// A character a message names by its code: a control character or one
// outside ASCII (a NUL byte, a no-break space), which would not show.
bool NamedByCode(int code) { return code < 32 || code == 127 || code >= 128; }

// A token as a message shows it: by its start when long, every character
// named by its code as one "?".
std::string ShownToken(std::string_view token) {
  constexpr std::size_t kShownDigits = 40;
  std::string shown;
  for (std::size_t i = 0, length = 1; i < token.size() && shown.size() <= kShownDigits; i += length)
    shown += NamedByCode(CharacterCodeAt(token, i, length)) ? '?' : token[i];
  if (shown.size() > kShownDigits) shown = shown.substr(0, kShownDigits - 3) + "...";
  return shown;
}

// "Column 3 (fs) holds <token>: ".
std::string ColumnHolds(const ImportColumn& c, std::string_view token) {
  return "Column " + std::to_string(c.Column) + " (" + c.Name + ") holds " + ShownToken(token) +
         ": ";
}

std::string CharacterName(int code, char ch) {
  return NamedByCode(code) ? "the character of code " + std::to_string(code)
                           : "the character \"" + std::string(1, ch) + "\"";
}

// Why a token of a chosen column is not a number: the first character that
// cannot be part of one, or that it is malformed or out of range.
std::string NotANumberReason(const ImportColumn& c, std::string_view token) {
  for (std::size_t i = 0, length = 1; i < token.size(); i += length) {
    const int code = CharacterCodeAt(token, i, length);
    if (IsNumberCharacter(token[i])) continue;
    return ColumnHolds(c, token) + CharacterName(code, token[i]) + " is not part of a number.";
  }
  return ColumnHolds(c, token) + "it cannot be read as a number.";
}

// Why the stored value `stored` of the number `token` of a column cannot be
// kept; empty when it can.
std::string StoredValueProblem(const ImportColumn& c, std::string_view token, double stored) {
  const std::string head = ColumnHolds(c, token);
  if (!std::isfinite(stored))
    return head + "in " + c.Rule->Unit + " it is not a finite number, which no project can keep.";
  if (WrittenNonZero(token) && !std::isnormal(stored))
    return head + "in " + c.Rule->Unit +
           " it is too small to be kept (it would be stored as 0 or lose its digits).";
  if (!InputValuePasses(*c.Rule, stored))
    return head + "it is " + InputLimitText(stored) + " " + c.Rule->Unit + ", and " + c.Quantity +
           " must " + InputValueRequirement(*c.Rule) + ".";
  return {};
}

bool IsDigitsOnly(std::string_view token, std::size_t low, std::size_t high) {
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) token.remove_prefix(1);
  if (token.size() < low || token.size() > high) return false;
  return std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What separates two neighbouring numbers of a line.
enum class Gap { kComma, kSemicolon, kTab, kBlanks };

// A line whose numbers are not all separated alike is refused: a decimal
// comma ("0,10<tab>0,810") splits a number where tabs or blanks split the
// others, and a blank between digit groups ("1 250") splits one where tabs
// or wider gaps split the others. Where every gap is one blank, a group of
// three digits after one of one to three digits is taken for a thousands
// separator when the line holds more numbers than the first data line.
bool SeparatorsAmbiguous(std::string_view line, int firstLineNumbers) {
  bool seen[4] = {false, false, false, false};
  bool singleBlank = false, wideBlanks = false, digitGroups = false;
  int numbers = 0;
  std::size_t i = 0;
  while (i < line.size() && IsSeparator(line[i])) ++i;
  while (i < line.size()) {
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    const std::string_view token = line.substr(start, i - start);
    ++numbers;
    const std::size_t gapStart = i;
    while (i < line.size() && IsSeparator(line[i])) ++i;
    if (i >= line.size()) break;  // what ends the line separates nothing
    const std::string_view gap = line.substr(gapStart, i - gapStart);
    Gap kind = Gap::kBlanks;
    if (gap.find(',') != std::string_view::npos)
      kind = Gap::kComma;
    else if (gap.find(';') != std::string_view::npos)
      kind = Gap::kSemicolon;
    else if (gap.find('\t') != std::string_view::npos)
      kind = Gap::kTab;
    seen[static_cast<int>(kind)] = true;
    if (kind == Gap::kBlanks) {
      if (gap == " ") {
        singleBlank = true;
        const std::size_t next = i;
        std::size_t end = next;
        while (end < line.size() && !IsSeparator(line[end])) ++end;
        if (IsDigitsOnly(token, 1, 3) && IsDigitsOnly(line.substr(next, end - next), 3, 3) &&
            line[next] != '+' && line[next] != '-')
          digitGroups = true;
      } else {
        wideBlanks = true;
      }
    }
  }
  const int kinds = seen[0] + seen[1] + seen[2] + seen[3];
  if (seen[static_cast<int>(Gap::kComma)] && kinds > 1) return true;
  if (singleBlank && (seen[static_cast<int>(Gap::kTab)] || seen[static_cast<int>(Gap::kSemicolon)]))
    return true;
  if (digitGroups && (wideBlanks || (firstLineNumbers > 0 && numbers > firstLineNumbers)))
    return true;
  return false;
}

bool HoldsNumber(std::string_view line) {
  for (std::string_view token : Tokens(line))
    if (IsNumberToken(token)) return true;
  return false;
}

bool IsWord(std::string_view token) {
  return !IsNumberToken(token) && std::any_of(token.begin(), token.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// Whether a line that holds numbers is a title or a heading all the same
// ("CPT 1  Depth (m)  qc (MPa)", "Depth 1 qc 2"): its depth column holds a
// word, and words are at least as many as numbers. A reading with a slip in
// its depth ("O.5 12.5 3.1 45") is not one.
bool IsHeading(std::string_view line, int depthColumn) {
  const std::vector<std::string_view> tokens = Tokens(line);
  if (depthColumn < 1 || depthColumn > static_cast<int>(tokens.size()) ||
      !IsWord(tokens[static_cast<std::size_t>(depthColumn - 1)]))
    return false;
  int words = 0, numbers = 0;
  for (std::string_view token : tokens) {
    if (IsNumberToken(token))
      ++numbers;
    else if (IsWord(token))
      ++words;
  }
  return words >= numbers;
}

// The first field between double quotes that holds a separator inside it
// ("0,10": a decimal comma, "1 250": digit groups), as written; empty when
// there is none. Quotes make a field of what stands between them, so what
// splits it cannot be a separator of the line. An opening quote without
// its closing one reaches to the end of the line.
std::string_view SplitQuotedField(std::string_view line) {
  std::size_t open = 0;
  while ((open = line.find('"', open)) != std::string_view::npos) {
    const std::size_t close = line.find('"', open + 1);
    const bool closed = close != std::string_view::npos;
    const std::size_t end = closed ? close : line.size();
    std::string_view inner = line.substr(open + 1, end - open - 1);
    while (!inner.empty() && (inner.front() == ' ' || inner.front() == '\t'))
      inner.remove_prefix(1);
    while (!inner.empty() && (inner.back() == ' ' || inner.back() == '\t')) inner.remove_suffix(1);
    if (inner.find_first_of(" \t,;") != std::string_view::npos)
      return line.substr(open, closed ? end - open + 1 : end - open);
    if (!closed) break;
    open = close + 1;
  }
  return {};
}

std::string SplitQuotedFieldReason(std::string_view field) {
  return "The quoted field " + std::string(field) +
         " holds more than one number: a decimal comma or a blank between digit groups cannot "
         "be told from a separator. Numbers must use decimal points and no thousands "
         "separators.";
}

// The column of the first empty field of the line, one that nothing but
// blanks and quotes fills between two commas or semicolons (or before the
// first) while a number follows it; 0 when there is none. Reading on would
// take every later number one column too far left.
int EmptyFieldColumn(std::string_view line) {
  int fields = 0;  // numbers (tokens) before the gap being read
  int delimiters = 0;
  for (std::size_t i = 0; i < line.size();) {
    if (IsSeparator(line[i])) {
      if (line[i] == ',' || line[i] == ';') ++delimiters;
      ++i;
      continue;
    }
    if (delimiters >= (fields == 0 ? 1 : 2)) return fields + 1;
    ++fields;
    delimiters = 0;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
  }
  return 0;
}

std::string EmptyFieldReason(int column) {
  return "Column " + std::to_string(column) +
         " is empty: nothing stands between its separators, and every number after it would be "
         "read one column too far left. Every column up to the last number of a line must hold "
         "a number.";
}

std::string EmptyPlaceReason(int column, bool byHeading) {
  return "Column " + std::to_string(column) + " is empty: nothing stands " +
         (byHeading ? "under its heading" : "where the file's other lines hold it") +
         ", and every number after it would be read one column too far left. Every column up to "
         "the last number of a line must hold a number.";
}

// Whether an empty column moves a chosen one: it stands at or before the
// last chosen column.
bool ShiftsAChosenColumn(int emptyColumn, int lastColumn) {
  return emptyColumn > 0 && emptyColumn <= lastColumn;
}

std::string EmptyGapReason(const EmptyGap& gap) {
  if (gap.BetweenTabs) return EmptyFieldReason(gap.Column);
  return "Column " + std::to_string(gap.Column) +
         " is empty: the gap before it is wider than the file's other lines leave between "
         "their values, and every number after it would be read one column too far left. Every "
         "column up to the last number of a line must hold a number.";
}

// The code of a character that splits a token into numbers without being a
// separator (a NUL byte, a no-break space), -1 when no token holds one.
int ForeignSeparatorCode(std::string_view line) {
  for (std::string_view token : Tokens(line)) {
    int numbers = 0;
    int firstCode = -1;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0, length = 1; i <= token.size(); i += length) {
      length = 1;
      const int code = i < token.size() ? CharacterCodeAt(token, i, length) : 0;
      if (i < token.size() && !NamedByCode(code)) continue;
      if (i > pieceStart && IsNumberToken(token.substr(pieceStart, i - pieceStart))) ++numbers;
      if (i < token.size() && firstCode < 0 && numbers > 0) firstCode = code;
      pieceStart = i + length;
    }
    if (numbers >= 2 && firstCode >= 0) return firstCode;
  }
  return -1;
}

std::string ForeignSeparatorReason(int code) {
  return "The line holds no number that can be read: the character of code " +
         std::to_string(code) +
         " stands between its numbers, and it is neither part of a number nor a separator. "
         "Numbers must be separated by blanks, tabs, commas or semicolons.";
}

constexpr const char* kNoNumberReason =
    "The line holds no number: it is a title or a heading, not a reading. Set \"Read the CPT "
    "data from the line number:\" to the first line of readings.";

constexpr const char* kHeadingReason =
    "The line is a title or a heading, not a reading: its depth column holds a word. Set \"Read "
    "the CPT data from the line number:\" to the first line of readings.";

// A reading needs a depth and a qc; fs and u2 alone may be left off.
std::string MissingColumnReason(const ImportColumn& c, std::size_t numbers) {
  return "Column " + std::to_string(c.Column) + " (" + c.Name + ") is missing: the line holds " +
         std::to_string(numbers) + (numbers == 1 ? " number" : " numbers") +
         ". Every reading needs a depth and a qc in their chosen columns.";
}

// The depths as written, so that the message shows what the file holds.
std::string DepthGoesBackReason(const ImportColumn& c, std::string_view depth, int lineBefore,
                                std::string_view depthBefore) {
  return "Column " + std::to_string(c.Column) + " (" + c.Name + ") holds " + ShownToken(depth) +
         ", less than the depth " + ShownToken(depthBefore) + " of line " +
         std::to_string(lineBefore) +
         " before it: depths must increase down the file (a depth equal to the one before is "
         "read).";
}

constexpr const char* kAmbiguousSeparatorsReason =
    "Its numbers are not all separated alike: a decimal comma or a blank between digit groups "
    "cannot be told from a separator. Numbers must use decimal points and no thousands "
    "separators.";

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
  const ImportColumn columns[4] = {
      {"depth", choices.DepthColumn, factors.Depth, "a depth", &input_rules::kCptReadingDepth},
      {"qc", choices.QcColumn, factors.Qc, "the cone resistance", &input_rules::kConeResistance},
      {"fs", choices.FsColumn, factors.Fs, "the sleeve friction",
       &input_rules::kCptReadingPressure},
      {"u2", choices.U2Column, factors.U2, "the pore pressure", &input_rules::kCptReadingPressure},
  };
  int lastColumn = 0;  // an empty field at or before it shifts a chosen column
  for (const ImportColumn& c : columns) lastColumn = std::max(lastColumn, c.Column);
  const long first = std::max(choices.FirstLine, 1) - 1;
  const FileColumns places = AgreedColumnPlaces(lines, first);
  bool haveDepth = false;
  double lastDepth = 0.0;
  int lastDepthLine = 0;
  std::string lastDepthText;
  int firstLineNumbers = 0;
  for (long index = first; index < total; ++index) {
    const std::string line = WithoutPadding(lines[static_cast<std::size_t>(index)]);
    const int lineNumber = static_cast<int>(index + 1);
    if (IsBlankLine(line)) continue;
    // A title read as data is told as such, whatever separates its words.
    if (!HoldsNumber(line)) {
      const int code = ForeignSeparatorCode(line);
      return RefusedAt(lineNumber, line,
                       code >= 0 ? ForeignSeparatorReason(code) : std::string(kNoNumberReason));
    }
    if (IsHeading(line, choices.DepthColumn)) return RefusedAt(lineNumber, line, kHeadingReason);
    if (const std::string_view field = SplitQuotedField(line); !field.empty())
      return RefusedAt(lineNumber, line, SplitQuotedFieldReason(field));
    if (line.find(',') != std::string::npos && line.find(';') != std::string::npos)
      return RefusedAt(lineNumber, line, kAmbiguousSeparatorsReason);
    if (SeparatorsAmbiguous(line, firstLineNumbers))
      return RefusedAt(lineNumber, line, kAmbiguousSeparatorsReason);
    if (const int empty = EmptyFieldColumn(line); ShiftsAChosenColumn(empty, lastColumn))
      return RefusedAt(lineNumber, line, EmptyFieldReason(empty));
    const std::vector<std::string_view> tokens = Tokens(line);
    if (PlacedLine(line, tokens)) {
      for (const ColumnPlaces* told : {&places.Data, &places.Heading}) {
        if (const int empty = EmptyPlaceColumn(line, *told); ShiftsAChosenColumn(empty, lastColumn))
          return RefusedAt(lineNumber, line, EmptyPlaceReason(empty, told == &places.Heading));
      }
      if (const EmptyGap gap = InnerGapColumn(line, tokens, places);
          ShiftsAChosenColumn(gap.Column, lastColumn))
        return RefusedAt(lineNumber, line, EmptyGapReason(gap));
    }
    if (firstLineNumbers == 0) firstLineNumbers = static_cast<int>(tokens.size());
    double value[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < 4; ++k) {
      const TokenRead read = ReadColumn(tokens, columns[k].Column, value[k]);
      if (read == TokenRead::kBad)
        return RefusedAt(
            lineNumber, line,
            NotANumberReason(columns[k], tokens[static_cast<std::size_t>(columns[k].Column - 1)]));
      // Depth and qc must be there; fs and u2 missing at the end read 0.
      if (k < 2 && read != TokenRead::kNumber)
        return RefusedAt(lineNumber, line, MissingColumnReason(columns[k], tokens.size()));
    }
    const std::string_view depthToken = tokens[static_cast<std::size_t>(columns[0].Column - 1)];
    // File values are compared, so no conversion rounding decides the order.
    if (haveDepth && value[0] < lastDepth)
      return RefusedAt(lineNumber, line,
                       DepthGoesBackReason(columns[0], depthToken, lastDepthLine, lastDepthText));
    double stored[4];
    for (int k = 0; k < 4; ++k) {
      stored[k] = value[k] * columns[k].Factor;
      const int column = columns[k].Column;
      if (column < 1 || column > static_cast<int>(tokens.size())) continue;
      const std::string why =
          StoredValueProblem(columns[k], tokens[static_cast<std::size_t>(column - 1)], stored[k]);
      if (!why.empty()) return RefusedAt(lineNumber, line, why);
    }
    if (r.Count() >= kMaxCptReadings) return Refused(kCptTooManyLinesMessage);
    haveDepth = true;
    lastDepth = value[0];
    lastDepthLine = lineNumber;
    lastDepthText = depthToken;
    r.Depth.push_back(stored[0]);
    r.Qc.push_back(stored[1]);
    r.Fs.push_back(stored[2]);
    r.U2.push_back(stored[3]);
  }
  if (r.Count() == 0) return Refused(kCptNoDataLineMessage);
  return result;
}

std::string CptImportLineMessage(int line, std::string_view text, std::string_view why) {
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
  if (!why.empty()) m += crlf + std::string(why) + crlf;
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
