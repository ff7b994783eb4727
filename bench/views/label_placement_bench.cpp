// The label placement of the small sketches beside the input dialogs' fields
// and of the 3D results window, each drawn as the program draws it: the
// slope-and-batter sketch with a surface slope of 6 degrees (its labels
// crowd the slope and must look further for a clear spot) at the dialog's
// picture size and twice it, and the 3D window's labels of a 300-element
// pile with 50 layers, node depths shown, at the window's size and
// maximised. Aim: a few milliseconds, whatever the picture's size.
// Also the multiple-load-case chart's min/max marks of 10 and 100 crossing
// load cases, in a window's plot area and on a printed page, and the whole
// chart of "Plots for multiple load cases" with "Show min and max location"
// ticked, drawn as a tick, Apply or a reopening draws it, for the bundled
// example made into many load cases. Aim: within 100 ms for every chart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/base/trim_text.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_queries.h"
#include "kit/scene3d/scene3d.h"
#include "model/model_store.h"
#include "results/plots/core/multiple_load_case_curves.h"
#include "results/plots/multiple_load_case_plot.h"
#include "model/unit_table.h"
#include "views/3d/results_label_places.h"
#include "views/3d/results_labels_3d.h"
#include "views/3d/results_scene_3d.h"
#include "views/3d/view3d_camera.h"
#include "views/core/label_placement.h"
#include "views/dialog_sketches.h"
#include "../offscreen_kit.h"
#include "../large_pile_model.h"
#include "example_load_cases.h"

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

// The plot area of the multiple-load-case chart in its window and on a
// page, in pixels, with the marks' text size there.
struct ChartArea {
  const char* name;
  int width, height;
  double textWidth, textHeight, blank;
};
const ChartArea kChartAreas[] = {{"window", 700, 440, 48.0, 13.0, 4.0},
                                 {"page", 1000, 1350, 96.0, 26.0, 8.0}};

// `count` load cases down a pile of 100 elements, each curve a wave of its
// own size, phase and length (as the many-crossing charts draw them), and a
// mark at each curve's largest and smallest value, placed as the chart
// places them: three sizes, a leader as the last resort.
void BM_CurveMarks(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ChartArea& area = kChartAreas[state.range(1)];
  PlacementRoom room;
  room.xl = -1.0, room.xr = 1.0, room.yb = 0.0, room.yt = 30.0;  // value across, depth up
  room.w = area.width, room.h = area.height;
  room.marginPixels = 2.0;
  room.leaderPixels = 5.0 * area.textHeight;
  const double ux = (room.xr - room.xl) / room.w, uy = (room.yt - room.yb) / room.h;
  std::vector<std::vector<LineSegment>> curves;
  std::vector<CurveMark> marks;
  constexpr int kNodes = 101;
  for (int c = 1; c <= count; ++c) {
    const double a = 0.5 + 0.5 * ((7 * c) % count) / count, phase = 0.55 * (c - 1);
    const double wave = 5.0 + 0.35 * (c % 4);
    std::vector<LineSegment> curve;
    double lastX = 0.0, lastY = 0.0;
    int lo = 0, hi = 0;
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < kNodes; ++i) {
      const double t = static_cast<double>(i) / (kNodes - 1);
      const double x = 0.9 * a * std::sin(wave * t + phase) * (1.0 - 0.6 * t), y = 30.0 * (1.0 - t);
      if (i > 0) curve.push_back({lastX, lastY, x, y});
      lastX = x, lastY = y;
      at.push_back({x, y});
      if (x < at[static_cast<std::size_t>(lo)].first) lo = i;
      if (x > at[static_cast<std::size_t>(hi)].first) hi = i;
    }
    curves.push_back(curve);
    for (const int i : {lo, hi}) {
      CurveMark m;
      m.text.x = m.px = at[static_cast<std::size_t>(i)].first;
      m.text.y = m.py = at[static_cast<std::size_t>(i)].second;
      m.text.length = area.textWidth * ux;
      m.text.height = area.textHeight * uy;
      m.curves = {c - 1};
      marks.push_back(m);
    }
  }
  const std::vector<double> scales = {1.0, 0.85, 0.7};
  std::size_t found = 0, tied = 0;
  for (auto _ : state) {
    std::vector<CurveMark> placed = marks;
    ForgetLastCurveMarks();  // each time afresh
    const std::vector<bool> ok = PlaceCurveMarks(placed, curves, room, area.blank, scales);
    found = static_cast<std::size_t>(std::count(ok.begin(), ok.end(), true));
    tied = static_cast<std::size_t>(
        std::count_if(placed.begin(), placed.end(), [](const CurveMark& m) { return m.tied; }));
    benchmark::DoNotOptimize(placed);
  }
  state.counters["marks"] = static_cast<double>(marks.size());
  state.counters["found"] = static_cast<double>(found);
  state.counters["tied"] = static_cast<double>(tied);
  state.SetLabel(area.name);
}
BENCHMARK(BM_CurveMarks)
    ->ArgsProduct({{10, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.05);

// The dialog's picture as it opens on a 1366 x 768 screen, maximised there,
// and the Copy command's bitmap.
const PictureSize kPlotSizes[] = {
    {"dialog", 530, 700}, {"maximised", 1106, 730}, {"copy", 1800, 2575}};
// The example made into 20, 50 and 100 load cases, and into 80 that cross.
struct ExampleCases {
  int count;
  bool crossing;
};
const ExampleCases kExampleCases[] = {
    {20, false}, {50, false}, {100, false}, {80, true}, {100, true}};

// The whole chart of "Plots for multiple load cases", every load case
// ticked, deflection (the curves of most crossings), marks on: what ticking
// "Show min and max location", Apply, OK or reopening the dialog draws.
void BM_MultipleLoadCaseMarks(benchmark::State& state) {
  if (!StartedOffscreenKit()) {
    state.SkipWithError("the kit did not start");
    return;
  }
  const ExampleCases& cases = kExampleCases[state.range(0)];
  const PictureSize& size = kPlotSizes[state.range(1)];
  static std::unique_ptr<ModelStore> stores[std::size(kExampleCases)];
  std::unique_ptr<ModelStore>& store = stores[state.range(0)];
  if (!store) store = ExampleWithLoadCases(cases.count, cases.crossing);
  if (!store) {
    state.SkipWithError("the example did not run");
    return;
  }
  UnitTable units;
  SetUnitTable(store->Options.UnitSystem, units);
  std::vector<MultipleLoadCaseRow> rows;
  for (int c = 1; c <= cases.count; ++c) rows.push_back({"Load Case " + std::to_string(c), 1});
  constexpr int kDeflection = 1;
  const MultipleLoadCaseCurveSet set =
      BuildMultipleLoadCaseCurves(*store, units, rows, kDeflection, {});
  int bitmap = 0;
  WBitmapCreate(bitmap, size.width, size.height);
  for (auto _ : state) {
    IGrSelect(kTargetBitmap, bitmap);
    IGrArea(0.0, 0.0, 1.0, 1.0);
    IGrUnits(0.0, 0.0, 1.0, 1.0);
    IGrAreaClear();
    // Each drawing places its marks afresh, as a tick or a change does.
    ForgetLastCurveMarks();
    DrawMultipleLoadCaseChart(set, kDeflection, store->AxisLevels, store->Options.UnitSystem, 1);
  }
  WBitmapDestroy(bitmap);
  state.SetLabel(std::string(size.name) + (cases.crossing ? ", crossing" : ""));
  state.counters["cases"] = cases.count;
}
BENCHMARK(BM_MultipleLoadCaseMarks)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.05);

}  // namespace
}  // namespace quelmar
