// libFuzzer target of QuelmarRes's reader of the results text file.
//
// Every input must come back read or refused, never crash, overrun or trip a
// sanitizer. Besides, a file read is within its bounds (at most 100 load
// cases of 1 to 301 nodes, every value finite, the nodes numbered 1 to M),
// and a refused one gives nothing but its fault.
//
// A blank corpus teaches the fuzzer little about a line layout, so each
// input is also put in place of one line of a sound file built here (the
// line chosen by its first byte) and read that way too.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "results_reader.h"

namespace {

using namespace quelmar;

std::string Cell(std::string text) {
  text.resize(20, ' ');
  return text;
}

std::vector<std::string> SoundLines() {
  std::vector<std::string> lines = {"Title",    "J-1",         "Engineer",
                                    "Client",   "14/12/2026",  "Notes",
                                    "/p/a.kvx", "/p",          "Quelmar Analysis Results",
                                    "2   2   ", "Load Case 1", "Load Case 2"};
  const char* headings[] = {
      "Node",          "Y Coord (ft)",        "Deflection (ft)",      "BM (kip.ft)",
      "SF (kip)",      "SR (kip/ft)",         "Pu (kip/ft)",          "Ks (kip/ft/ft)",
      "EI (kip.ft^2)", "SigmaV (lbf/ft\xB2)", "SigmaVe (lbf/ft\xB2)", "SigmaW (lbf/ft\xB2)",
      "Rot (rad)"};
  for (int n = 1; n <= 2; ++n) {
    lines.push_back(std::to_string(n) + "   3   ");
    std::string h;
    for (const char* text : headings) h += Cell(text);
    lines.push_back(h);
    for (int j = 1; j <= 3; ++j) {
      std::string row = Cell(std::to_string(j));
      for (int c = 2; c <= 13; ++c) row += Cell("-1.25000E-03");
      lines.push_back(row);
    }
  }
  return lines;
}

void Check(std::string_view bytes) {
  ResultsReadOutcome r = ReadResultsText(bytes);
  if (!r.ok) {
    if (!r.contents.cases.empty() || !r.contents.caseLabels.empty() || r.reason.empty())
      std::abort();
    return;
  }
  const ResultsFileContents& c = r.contents;
  if (c.cases.size() > kResultsMaxLoadCases || c.caseLabels.size() != c.cases.size()) std::abort();
  for (std::size_t n = 0; n < c.cases.size(); ++n) {
    const ResultsCaseTable& t = c.cases[n];
    if (t.caseNumber != static_cast<int>(n) + 1) std::abort();
    if (t.rows.empty() || t.rows.size() > kResultsMaxNodes) std::abort();
    for (std::size_t j = 0; j < t.rows.size(); ++j) {
      if (t.rows[j][0] != static_cast<double>(j + 1)) std::abort();
      for (double v : t.rows[j])
        if (!std::isfinite(v)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Check(input);
  static const std::vector<std::string> sound = SoundLines();
  if (size > 0) {
    std::size_t at = data[0] % sound.size();
    std::string spliced;
    for (std::size_t i = 0; i < sound.size(); ++i)
      spliced += (i == at ? std::string(input.substr(1)) : sound[i]) + "\r\n";
    Check(spliced);
  }
  return 0;
}
