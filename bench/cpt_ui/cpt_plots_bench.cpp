// Drawing the five CPT plot panels of a 10000-reading sounding into a
// bitmap, ranges included. Aim: under 50 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "cpt/cpt_plot_ranges.h"
#include "cpt/cpt_text_import.h"
#include "cpt/ui/cpt_panel_drawing.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "model/codes.h"
#include "model/program_start.h"
#include "model/unit_table.h"
#include "../offscreen_kit.h"

namespace quelmar {
namespace {

// The sounding is built and stored once, outside the timed loop. Each pass then works out the plot
// ranges anew before drawing, so the time holds both steps but not the import.
void BM_RedrawFivePanels(benchmark::State& state) {
  if (!StartedOffscreenKit()) {
    state.SkipWithError("the kit did not start");
    return;
  }
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  CptImportedReadings r;
  // Readings are 5 mm apart and the sines keep the curves uneven. Reading 200 lies at 1 m with qc
  // = 2.2 + sin 7, about 2.86, and fs = 30 + 5 cos 3, about 25.05.
  for (int i = 1; i <= kMaxCptReadings; ++i) {
    const double z = 0.005 * i;
    r.Depth.push_back(z);
    r.Qc.push_back(2.0 + 0.2 * z + std::sin(7.0 * z));
    r.Fs.push_back(30.0 + 5.0 * std::cos(3.0 * z));
    r.U2.push_back(9.81 * z);
  }
  auto working = std::make_unique<CptWorkingTable>();
  // A refusal returns before the bitmap is created, so there is nothing to destroy on that path.
  if (!AddImportedCptSounding(*store, *working, units, "/bench/cpt.txt", r).Ok()) {
    state.SkipWithError("the sounding was refused");
    return;
  }
  int bitmap = 0;
  WBitmapCreate(bitmap, 1050, 650);
  for (auto _ : state) {
    // Clearing the one shared bitmap gives every pass the same empty picture to draw on.
    IGrSelect(2, bitmap);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrAreaClear();
    PrepareCptPlotRanges(store->CptPlot, *working, store->CurrentCpt, units);
    DrawCptPanelsHere(CptPanelSources{*store, *working, units});
  }
  WBitmapDestroy(bitmap);
}
BENCHMARK(BM_RedrawFivePanels)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
