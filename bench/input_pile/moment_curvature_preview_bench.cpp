// The preview of "Import User Data File" for a file of the largest size the
// import reads (10000 lines) put into grid 1691; the aim is well under a
// second per fill.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "input/pile/moment_curvature_import_dialog.h"
#include "kit/gui/dialogs.h"
#include "kit/gui/event_loop.h"
#include "model/unit_table.h"
#include "resources/resources.h"

namespace {

using namespace quelmar;

void StartOffscreenKit() {
  static bool started = false;
  if (started) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  StartKit(1, argv);
  InitResources();
  started = true;
}

void BM_ImportPreviewOf10000Lines(benchmark::State& state) {
  StartOffscreenKit();
  std::vector<std::string> lines;
  for (int i = 0; i < 10000; ++i)
    lines.push_back(std::to_string(0.0001 * i) + ",\t" + std::to_string(12.5 * i) + "; \"x\"");
  UnitTable units;
  SetUnitTable(kUnitsSI, units);
  WDialogLoad(kMomentCurvatureImportDialog);
  for (auto _ : state) PutImportPreview(lines, units);
}
BENCHMARK(BM_ImportPreviewOf10000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
