// Interpretation of a 10000-reading sounding: the averaging and the pass
// over every reading (normalisation with its exponent iteration, the zone
// polygons, derived parameters, both liquefaction procedures), and the
// equivalent cone resistance of the same profile on 301 pile nodes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cpt/cpt_analysis_profile.h"
#include "cpt/cpt_interpretation.h"
#include "cpt/cpt_sounding_table.h"
#include "cpt/cpt_working_table.h"
#include "cpt/current_cpt.h"
#include "model/model_store.h"

namespace {

using namespace quelmar;

// Layered soil down to 50 m at 5 mm spacing: clay, silty sand and dense
// sand bands with a little noise in every reading.
struct Sounding {
  std::vector<double> Depth, Qc, Fs, U2;
};

Sounding MakeSounding(int n) {
  Sounding s;
  for (int i = 1; i <= n; ++i) {
    const double z = 0.005 * i;
    const double band = std::fmod(z, 12.0);
    const double wiggle = 1.0 + 0.1 * std::sin(37.0 * z);
    double qc, fs;
    if (band < 4.0) {
      qc = 0.6 + 0.04 * z;  // clay
      fs = 25.0;
    } else if (band < 8.0) {
      qc = 4.0 + 0.1 * z;  // silty sand
      fs = 40.0;
    } else {
      qc = 15.0 + 0.2 * z;  // dense sand
      fs = 90.0;
    }
    s.Depth.push_back(z);
    s.Qc.push_back(qc * wiggle);
    s.Fs.push_back(fs * wiggle);
    s.U2.push_back(9.81 * (z - 2.0) + (band < 4.0 ? 200.0 : 0.0));
  }
  return s;
}

void BM_ProcessCpt10000(benchmark::State& state) {
  auto store = std::make_unique<ModelStore>();
  auto working = std::make_unique<CptWorkingTable>();
  store->Site.WaterTableDepth = 2.0;
  store->CptSettings(1) = DefaultCptSoundingSetting(2.0);
  store->CurrentCpt.Amax = 0.15;
  store->CurrentCpt.Magnitude = 7.5;
  store->CurrentCpt.IcCutOff = 2.6;
  store->CurrentCpt.LiquefactionStressCase = 1;
  const Sounding s = MakeSounding(kMaxCptReadings);
  AppendCptSounding(*store, "bench", "", {kMaxCptReadings, s.Depth, s.Qc, s.Fs, s.U2});
  for (auto _ : state) {
    const CptStatus status = ProcessCpt(*store, *working, 1);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(working->Ic(kMaxCptReadings));
  }
  state.SetItemsProcessed(state.iterations() * kMaxCptReadings);
}
BENCHMARK(BM_ProcessCpt10000)->Unit(benchmark::kMillisecond);

void BM_MapCptToPileNodes10000(benchmark::State& state) {
  const Sounding s = MakeSounding(kMaxCptReadings);
  std::vector<double> nodes(301), out(301);
  for (int j = 0; j <= 300; ++j) nodes[j] = 40.0 * j / 300.0;
  const double width = static_cast<double>(state.range(0)) / 10.0;
  for (auto _ : state) {
    MapCptToPileNodes(300, width, nodes, 1.0, kMaxCptReadings, s.Depth, s.Qc, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_MapCptToPileNodes10000)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
