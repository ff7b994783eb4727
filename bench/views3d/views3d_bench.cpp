/*
 * Times the processor work behind the 3D views on one large pile model: building the model scene,
 * picking in it, preparing a results redraw and rendering in software. The scene builders, camera
 * and viewport calls pass their work on through the kit's own 3D state. So a scene is built first,
 * the camera is scaled to it and applied, and picking, projecting or rendering comes last.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "kit/scene3d/scene3d.h"
#include "model/model_store.h"
#include "model/unit_table.h"
#include "views/3d/model_scene_3d.h"
#include "views/3d/results_labels_3d.h"
#include "views/3d/results_scene_3d.h"
#include "views/3d/view3d_camera.h"
#include "../large_pile_model.h"

namespace quelmar {
namespace {

void BM_BuildModel3dScene(benchmark::State& state) {
  auto store = LargePileModel();
  const ModelViewDisplayOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(BuildModel3dScene(*store, options, 1));
}
BENCHMARK(BM_BuildModel3dScene);

void BM_PickModelScene(benchmark::State& state) {
  auto store = LargePileModel();
  // The returned scene is dropped: W3dPick takes none and works on what this build left in the
  // kit.
  BuildModel3dScene(*store, ModelViewDisplayOptions{}, 1);
  View3dCamera camera;
  ScaleView3dToScene(camera);
  SetResults3dCamera(camera, 0.0);
  camera.ViewDistance = ResetViewDistance(camera);
  ApplyCameraToKit(camera);
  W3dViewport(1200, 675);
  // The middle of the 1200 x 675 viewport, 675 / 2 being cut to 337.
  for (auto _ : state) benchmark::DoNotOptimize(W3dPick(600, 337));
}
BENCHMARK(BM_PickModelScene);

// What a results redraw costs the processor before the picture is filled:
// the scene, the camera set-up and every label projected.
void BM_ResultsRedrawCpu(benchmark::State& state) {
  auto store = LargePileModel();
  UnitTable units;
  SetUnitTable(1, units);
  Plot3dSettings settings;
  settings.ShowSoilLayers = 1;
  settings.ShowNodeDepths = 1;
  View3dCamera camera;
  for (auto _ : state) {
    const Results3dScene scene = BuildResults3dScene(*store, units, settings, 3, 1);
    ScaleView3dToScene(camera);
    SetResults3dCamera(camera, 0.0);
    ApplyCameraToKit(camera);
    W3dViewport(1200, 675);
    double sum = 0.0;
    for (const Label3d& label : Results3dLabels(*store, units, settings, 3, scene)) {
      double x = 0.0, y = 0.0;
      W3dProjectP(label.Vertex, label.Vertex, x, y);
      // Summing the positions and text lengths gives every projection a use, so the compiler can't
      // drop the work being timed.
      sum += x + y + static_cast<double>(label.Text.size());
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ResultsRedrawCpu);

void BM_SoftwareRenderResults(benchmark::State& state) {
  auto store = LargePileModel();
  UnitTable units;
  SetUnitTable(1, units);
  Plot3dSettings settings;
  settings.ShowSoilLayers = 1;
  // Built once outside the loop, so that only the rendering is timed.
  BuildResults3dScene(*store, units, settings, 3, 1);
  View3dCamera camera;
  ScaleView3dToScene(camera);
  SetModel3dCamera(camera);
  ApplyCameraToKit(camera);
  for (auto _ : state) benchmark::DoNotOptimize(W3dRenderSoftware(1200, 675));
}
BENCHMARK(BM_SoftwareRenderResults);

}  // namespace
}  // namespace quelmar
