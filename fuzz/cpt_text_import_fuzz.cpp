// libFuzzer target of the CPT text import.
//
// The first four bytes choose the first data line, the depth and qc columns
// and the units; the rest is the file, split into lines as the import splits
// them. Every input must come back parsed or refused, never crash, overrun or
// trip a sanitizer. Besides:
// - a parse holds 1 to 10000 readings, depths never decreasing; a refusal
//   holds none and a message;
// - a preview cell holds at most 256 characters and no tab, comma or semicolon.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cpt/cpt_text_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quelmar;
  if (size < 4) return 0;
  CptImportChoices c;
  c.FirstLine = data[0] % 8;  // 0 is held to 1 by the parse
  c.DepthColumn = data[1] % 10;
  c.QcColumn = data[2] % 10;
  c.QcUnit = 1 + data[3] % 2;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 4), size - 4);
  const std::vector<std::string> lines = SplitCptFileLines(bytes);
  for (const std::string& l : lines) {
    const std::string shown = CptPreviewText(l);
    if (shown.size() > 256) std::abort();
    for (char ch : shown)
      if (ch == '\t' || ch == ',' || ch == ';') std::abort();
  }
  CptImportFactors f;
  f.Qc = c.QcUnit == 2 ? 0.001 : 1.0;
  const CptImportResult r = ParseCptLines(lines, c, f);
  const int n = r.Readings.Count();
  if (r.Status.Ok()) {
    if (n < 1 || n > 10000) std::abort();
    for (int i = 1; i < n; ++i)
      if (r.Readings.Depth[i] < r.Readings.Depth[i - 1]) std::abort();
  } else if (n != 0 || r.Status.Message.empty()) {
    std::abort();
  }
  return 0;
}
