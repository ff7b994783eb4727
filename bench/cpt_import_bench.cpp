// Import of a 10000-line CPT text file: splitting the bytes into lines and
// parsing every data line into readings in SI units. Aim: under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cpt/cpt_text_import.h"
#include "model/codes.h"
#include "model/unit_table.h"

namespace {

using namespace quelmar;

std::string TenThousandLines() {
  std::string text = "Depth (m);qc (MPa);fs (MPa);u2 (MPa)\r\n";
  char line[96];
  for (int i = 1; i <= 10000; ++i) {
    std::snprintf(line, sizeof line, "%.3f;%.3f;%.4f;%.4f\r\n", 0.005 * i, 2.0 + 0.001 * i,
                  0.02 + 0.00001 * i, 0.01 * (i % 50));
    text += line;
  }
  return text;
}

void BM_ImportTenThousandLines(benchmark::State& state) {
  const std::string bytes = TenThousandLines();
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  CptImportChoices choices = DefaultCptImportChoices(kUnitsSI);
  choices.FirstLine = 2;
  const CptImportFactors factors = ComputeCptImportFactors(kUnitsSI, units, choices);
  for (auto _ : state) {
    const CptImportResult r = ParseCptLines(SplitCptFileLines(bytes), choices, factors);
    if (r.Readings.Count() != 10000) state.SkipWithError("the file was not read whole");
    benchmark::DoNotOptimize(r.Readings.Depth.data());
  }
}
BENCHMARK(BM_ImportTenThousandLines)->Unit(benchmark::kMillisecond);

}  // namespace
