// The spreadsheet helper QuelmarRes on the largest results file the program
// writes: 100 load cases of 301 nodes (about 8 MB). Reading it and writing
// the workbook should each take well under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "results_reader.h"
#include "workbook_writer.h"

namespace {

using namespace quelmar;

// Pads with blanks to the fixed column width of 20 characters: "Rot (rad)" gets 11 of them. A
// longer text would be cut to 20.
std::string Cell(std::string text) {
  text.resize(20, ' ');
  return text;
}

// Builds the text in memory: the project lines, the counts, the load case names, then for each
// case a count line, a heading row and 301 node rows. A row is 13 cells of 20 characters plus the
// line end, 262 bytes, so the 30100 rows make up about 7.9 MB.
std::string LargestResultsFile() {
  std::string out =
      "Wharf\r\nJ-1\r\nEngineer\r\nClient\r\n14/12/2026\r\nNotes\r\n/p/a.kvx\r\n/p\r\n"
      "Quelmar Analysis Results\r\n100 1   \r\n";
  for (int n = 1; n <= 100; ++n) out += "Load Case " + std::to_string(n) + "\r\n";
  const char* headings[] = {"Node",        "Y Coord (m)",  "Deflection (m)", "BM (kN.m)",
                            "SF (kN)",     "SR (kN/m)",    "Pu (kN/m)",      "Ks (kN/m/m)",
                            "EI (kN.m^2)", "SigmaV (kPa)", "SigmaVe (kPa)",  "SigmaW (kPa)",
                            "Rot (rad)"};
  char value[32];
  for (int n = 1; n <= 100; ++n) {
    std::string counts = std::to_string(n);
    counts.resize(4, ' ');
    out += counts + "301 \r\n";
    for (const char* h : headings) out += Cell(h);
    out += "\r\n";
    for (int j = 1; j <= 301; ++j) {
      out += Cell(std::to_string(j));
      for (int c = 2; c <= 13; ++c) {
        // Even columns are positive and odd ones negative, so both signs occur. Case 1, node 1
        // gives 1.39200E+00 in column 2 and -1.40300E+00 in column 3.
        std::snprintf(value, sizeof value, "%.5E",
                      (c % 2 ? -1.0 : 1.0) * (n * 1.37 + j * 0.011 * c));
        out += Cell(value);
      }
      out += "\r\n";
    }
  }
  return out;
}

// The text is built on the first call and kept until the process ends, so both benchmarks work on
// the same bytes.
const std::string& Largest() {
  static const std::string text = LargestResultsFile();
  return text;
}

void BM_ReadResultsFile(benchmark::State& state) {
  for (auto _ : state) {
    ResultsReadOutcome r = ReadResultsText(Largest());
    if (!r.ok) state.SkipWithError(r.reason.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Largest().size()));
}
BENCHMARK(BM_ReadResultsFile)->Unit(benchmark::kMillisecond);

void BM_WriteWorkbook(benchmark::State& state) {
  // Reading happens once, before the loop, so only the writing is timed.
  ResultsReadOutcome r = ReadResultsText(Largest());
  // The process id keeps two benchmark processes running at once from writing to the same
  // workbook. All passes of one run reuse this path, and the file is removed after the loop.
  const std::filesystem::path book = std::filesystem::temp_directory_path() /
                                     ("quelmar_res_bench_" + std::to_string(getpid()) + ".xlsx");
  for (auto _ : state) {
    std::string why = WriteResultsWorkbook(r.contents, book);
    if (!why.empty()) state.SkipWithError(why.c_str());
  }
  std::filesystem::remove(book);
}
BENCHMARK(BM_WriteWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
