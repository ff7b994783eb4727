// Filling the point-load dialog of a 300-element pile: 301 rows, each with
// its 301-item node menu. Aim: well under 0.2 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "input/loads/node_load_dialogs.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "model/program_start.h"
#include "model/unit_table.h"
#include "resources/resources.h"
#include "ui/dialog_context.h"

namespace quelmar {
namespace {

void BM_FillPointLoadGrid(benchmark::State& state) {
  // The benchmark library may call this function several times with growing iteration counts. The
  // static initialiser starts the kit on the first call only, and later calls reuse its result.
  static bool started = [] {
    // Qt picks its platform when the application starts, so this has to be set before StartKit.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    const bool ok = StartKit(1, argv);
    KitTest::Begin();
    InitResources();
    return ok;
  }();
  if (!started) {
    state.SkipWithError("the kit did not start");
    return;
  }
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  store->Options.PileElementCount = kMaxElements;
  // Depths count from 0 but nodes from 1, so node 41 has its depth at index 40, 4.0 m down.
  for (int i = 0; i <= kMaxElements; ++i) store->NodeDepths(i) = 0.1 * i;
  store->PointLoads.Count = kMaxNodes;
  for (int k = 1; k <= kMaxNodes; ++k) store->PointLoads(k) = {k, 1.0 * k, 0.5 * k};
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  ModelViewDisplayOptions view;
  ProgramSettings settings;
  RunState run;
  DialogContext ctx{*store, units, view, settings, run, false, {}, 0};
  for (auto _ : state) {
    // WDialogHide names no dialog, so the point-load dialog is selected first. Opening and hiding
    // are both inside the measured time.
    PointLoadDialog().Open(ctx, 0);
    WDialogSelect(kPointLoadDialog);
    WDialogHide();
  }
}
BENCHMARK(BM_FillPointLoadGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
