// The output window's results plot at its largest: three charts of 100 load
// cases on 301 nodes each, drawn into the Copy command's 1800 x 1250 bitmap;
// the recording alone, with the painting of the bitmap, and the painting of
// an empty bitmap for comparison.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "model/model_store.h"
#include "model/unit_table.h"
#include "results/plots/results_plot.h"

namespace {

using namespace quelmar;

std::unique_ptr<ModelStore> LargestModel() {
  auto s = std::make_unique<ModelStore>();
  s->Options.PileElementCount = 300;
  s->Options.UnitSystem = 1;
  s->LoadCases.Count = 100;
  s->Sections.Count = 1;
  s->Sections(1).Length = 30.0;
  s->Layers.Count = 3;
  for (int l = 1; l <= 3; ++l) {
    s->Layers(l).Thickness = 12.0;
    s->Layers(l).MaterialSet = l;
    s->MaterialSets(l).Colour = 0x80A0C0 + 0x101010 * l;
  }
  for (int i = 0; i <= 300; ++i) s->NodeDepths(i) = 0.1 * i;
  for (int c = 1; c <= 100; ++c) {
    s->LineStyles.Colour(c) = 0x010203 * c;
    s->LineStyles.Thickness(c) = 2;
    s->LineStyles.LineType(c) = c % 2;
    for (int i = 0; i <= 300; ++i) {
      const double z = 0.1 * i;
      s->Results.Deflection(c)(i) = 0.0001 * c * std::exp(-z / 5.0) * std::cos(z / 4.0);
      s->Results.BendingMoment(c)(i) = 10.0 * c * z * std::exp(-z / 6.0);
      s->Results.ShearForce(c)(i) = 5.0 * c * (1.0 - z / 15.0) * std::exp(-z / 8.0);
    }
  }
  return s;
}

struct Plot {
  std::unique_ptr<ModelStore> store = LargestModel();
  UnitTable units;
  ResultChartSettings chart;
  std::vector<int> cases;
  Plot() {
    SetUnitTable(1, units);
    chart.ChartQuantity = {1, 3, 4, 5, 1};
    for (int c = 1; c <= 100; ++c) cases.push_back(c);
  }
  void Draw(int bitmap) {
    ResultsPlotSources src{*store, units, chart, "Quelmar", "2.6.3"};
    IGrSelect(kTargetBitmap, bitmap);
    DrawResultsPlotOf(src, cases, true);
  }
};

void BM_ResultsPlotRecorded(benchmark::State& state) {
  Plot plot;
  int bitmap = 0;
  WBitmapCreate(bitmap, 1800, 1250);
  for (auto _ : state) plot.Draw(bitmap);
  WBitmapDestroy(bitmap);
}
BENCHMARK(BM_ResultsPlotRecorded)->Unit(benchmark::kMillisecond);

void BM_ResultsPlotPainted(benchmark::State& state) {
  Plot plot;
  int bitmap = 0;
  WBitmapCreate(bitmap, 1800, 1250);
  for (auto _ : state) {
    plot.Draw(bitmap);
    WClipboardPutBitmap(bitmap);  // paints the bitmap's display list
  }
  WBitmapDestroy(bitmap);
}
BENCHMARK(BM_ResultsPlotPainted)->Unit(benchmark::kMillisecond);

// What the painting and the clipboard cost with nothing drawn: the part of
// the painted figure that is not the chart's.
void BM_EmptyBitmapPainted(benchmark::State& state) {
  int bitmap = 0;
  WBitmapCreate(bitmap, 1800, 1250);
  for (auto _ : state) WClipboardPutBitmap(bitmap);
  WBitmapDestroy(bitmap);
}
BENCHMARK(BM_EmptyBitmapPainted)->Unit(benchmark::kMillisecond);

}  // namespace

// Fonts need a GUI application; the offscreen platform needs no display.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
