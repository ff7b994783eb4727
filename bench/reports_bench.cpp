// The text report and the results text file of a 300-element pile with 100
// load cases (30 100 node rows each), composed in memory and saved beside a
// project in the temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/model_defaults.h"
#include "reports/core/results_file.h"
#include "reports/core/text_report.h"

namespace quelmar {
namespace {

// Times two writers on one synthetic model, with no analysis run. Each benchmark builds its own
// store and unit table and makes the output folder before its loop, so only the writing is timed.
// Every iteration then writes again from the same unchanged store.
std::unique_ptr<ModelStore> MakeBenchModel(UnitTable& units) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToDefaults(*store);
  store->Options.PileElementCount = kMaxElements;
  // Nodes number one more than elements, hence the inclusive bound from 0; load cases count from
  // 1.
  for (int i = 0; i <= kMaxElements; ++i) store->NodeDepths(i) = 0.1 * i;
  store->LoadCases.Count = kMaxLoadCases;
  for (int c = 1; c <= kMaxLoadCases; ++c) {
    store->LoadCases(c) = store->LoadCases(1);
    for (int i = 0; i <= kMaxElements; ++i) {
      // Varies with both case and node: case 100 at node 300 gives x = 0.4, so a moment of 400 and
      // a shear of 40.
      const double x = 1.0e-3 * (c + i);
      ResultStore& r = store->Results;
      r.Deflection(c)(i) = x;
      r.Rotation(c)(i) = -x;
      r.BendingMoment(c)(i) = 1000.0 * x;
      r.ShearForce(c)(i) = 100.0 * x;
      r.SoilReaction(c)(i) = 10.0 * x;
      r.UltimateResistance(c)(i) = 50.0 * x;
      r.SpringStiffness(c)(i) = 5000.0 * x;
      r.BendingStiffness(c)(i) = 2.0e6;
    }
  }
  // Set by hand, since the arrays above were filled without a run.
  store->ResultsAvailable = 1;
  SetUnitTable(store->Options.UnitSystem, units);
  return store;
}

std::filesystem::path BenchProject() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "quelmar_reports_bench";
  // Succeeds when the folder already exists, so both benchmarks and later runs can share it.
  std::filesystem::create_directories(folder);
  return folder / "bench.kvx";
}

void BM_TextReport100LoadCases(benchmark::State& state) {
  UnitTable units;
  // Fills units as well as the store, so it must come before the loop.
  const auto store = MakeBenchModel(units);
  const std::filesystem::path project = BenchProject();
  for (auto _ : state) {
    const TextReportOutcome outcome = WriteTextReport(*store, units, "Quelmar", project);
    benchmark::DoNotOptimize(outcome.Written);
  }
}
BENCHMARK(BM_TextReport100LoadCases)->Unit(benchmark::kMillisecond);

void BM_ResultsFile100LoadCases(benchmark::State& state) {
  UnitTable units;
  const auto store = MakeBenchModel(units);
  const std::filesystem::path project = BenchProject();
  for (auto _ : state) {
    const ResultsFileOutcome outcome = WriteResultsFile(*store, units, project, project);
    // Keeps the outcome in use, so the compiler cannot discard it.
    benchmark::DoNotOptimize(outcome.Status);
  }
}
BENCHMARK(BM_ResultsFile100LoadCases)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
