// libFuzzer target of the moment-curvature text import.
//
// The first three bytes choose the first data line and the two columns; the
// rest is the file, split into lines as the reader splits them. Every input
// must come back imported or refused, never crash, overrun or trip a
// sanitizer. Besides:
// - an import holds 2 to 150 rows and no report; a refusal holds no row and
//   a message;
// - the preview text of a line never holds a separator or a trailing blank.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/pile/core/moment_curvature_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelmar;
  if (size < 3) return 0;
  const int first = data[0] % 8;         // 0 is held to 1 by the import
  const int c1 = data[1] % 10;           // outside 1..8 falls back to the defaults
  const int c2 = data[2] % 10;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 3; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  for (const std::string& l : lines) {
    const std::string shown = BlankImportSeparators(l);
    for (char c : shown)
      if (c == '\t' || c == ',' || c == ';' || c == '"') std::abort();
    if (!shown.empty() && shown.back() == ' ') std::abort();
  }
  const ImportOutcome out = ImportMomentCurvatureLines(lines, first, c1, c2);
  if (out.Ok && (out.Rows.size() < 2 || out.Rows.size() > 150 || !out.Message.empty())) std::abort();
  if (!out.Ok && (!out.Rows.empty() || out.Message.empty())) std::abort();
  return 0;
}
