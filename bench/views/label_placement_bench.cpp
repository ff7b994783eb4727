// The label placement of the small sketches beside the input dialogs' fields
// and of the 3D results window, each drawn as the program draws it: the
// slope-and-batter sketch with a surface slope of 6 degrees (its labels
// crowd the slope and must look further for a clear spot) at the dialog's
// picture size and twice it, and the 3D window's labels of a 300-element
// pile with 50 layers, node depths shown, at the window's size and
// maximised. Aim: a few milliseconds, whatever the picture's size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/scene3d/scene3d.h"
#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/3d/results_label_places.h"
#include "views/3d/results_labels_3d.h"
#include "views/3d/results_scene_3d.h"
#include "views/3d/view3d_camera.h"
#include "views/dialog_sketches.h"
#include "../offscreen_kit.h"
#include "../large_pile_model.h"

namespace quelmar {
namespace {

struct PictureSize {
  const char* name;
  int width, height;
};
// The slope-and-batter dialog's picture (it keeps its size when the dialog
// is maximised), and one of twice its width and height.
const PictureSize kSketchSizes[] = {{"dialog", 430, 430}, {"twice", 860, 860}};
// The 3D window's picture as it opens, and as large as the whole window
// maximised on a 1366 x 768 screen.
const PictureSize kWindowSizes[] = {{"window", 1200, 675}, {"maximised", 1364, 743}};

void BM_SlopeAndBatterSketch(benchmark::State& state) {
  if (!StartedOffscreenKit()) {
    state.SkipWithError("the kit did not start");
    return;
  }
  const PictureSize& size = kSketchSizes[state.range(0)];
  auto store = std::make_unique<ModelStore>();
  store->Site.GroundSlope = 6.0;
  store->Site.PileBatter = 0.0;
  int bitmap = 0;
  WBitmapCreate(bitmap, size.width, size.height);
  for (auto _ : state) {
    IGrSelect(kTargetBitmap, bitmap);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrAreaClear();
    DrawSlopeAndBatterOnTarget(*store);
  }
  WBitmapDestroy(bitmap);
  state.SetLabel(size.name);
}
BENCHMARK(BM_SlopeAndBatterSketch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The labels placed as the window does before it writes them: the texts
// measured in their fonts on the picture, the labels kept, their spots.
void BM_Results3dLabels(benchmark::State& state) {
  if (!StartedOffscreenKit()) {
    state.SkipWithError("the kit did not start");
    return;
  }
  const PictureSize& size = kWindowSizes[state.range(0)];
  auto store = LargePileModel();
  UnitTable units;
  SetUnitTable(1, units);
  Plot3dSettings settings;
  settings.ShowSoilLayers = 1;
  settings.ShowNodeDepths = 1;
  const Results3dScene scene = BuildResults3dScene(*store, units, settings, 3, 1);
  int bitmap = 0;
  WBitmapCreate(bitmap, size.width, size.height);
  IGrSelect(kTargetBitmap, bitmap);
  View3dCamera camera;
  FrameFrontView3d(camera, 0.0, size.width, size.height);
  ApplyCameraToKit(camera);
  W3dViewport(size.width, size.height);
  const std::vector<Label3d> labels = Results3dLabels(*store, units, settings, 3, scene);
  // Projected once: the window projects them before it places them.
  std::vector<double> xs(labels.size()), ys(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i)
    W3dProjectP(labels[i].Vertex, labels[i].Vertex, xs[i], ys[i]);
  std::vector<LineSegment> lines;
  for (const auto& [a, b] : scene.Lines) {
    LineSegment s;
    W3dProjectP(a, a, s.x1, s.y1);
    W3dProjectP(b, b, s.x2, s.y2);
    lines.push_back(s);
  }
  std::size_t placed = 0;
  for (auto _ : state) {
    const Label3dPlaces places = PlaceResults3dLabels(
        labels, xs, ys, lines, IGrInfo(4), IGrInfo(5), [](const Label3d& label) {
          WGrTextFont(100, label.Bold ? 1 : 0, label.Width, label.Height, "Arial");
          Label3dMeasure m;
          IGrTextExtent(label.Text, m.whole, m.height);
          IGrTextExtent(std::string(TrimBlanks(label.Text)), m.length, m.height);
          return m;
        });
    placed = places.texts.size();
    benchmark::DoNotOptimize(places);
  }
  WBitmapDestroy(bitmap);
  state.counters["labels"] = static_cast<double>(labels.size());
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["placed"] = static_cast<double>(placed);
  state.SetLabel(size.name);
}
BENCHMARK(BM_Results3dLabels)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
