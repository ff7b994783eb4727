// The kit's 3D layer on a scene the size of the largest model view: a pile
// of 300 elements (301 node plates, the axis line), 50 layer walls with
// their outlines and three head-load symbols, seen obliquely with seven
// lights. Times a software render at 1200 x 675, a pick and the build.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "kit/scene3d/scene3d.h"

namespace quelmar {
namespace {

constexpr int kElements = 300;
constexpr int kLayers = 50;

void BuildScene() {
  W3dNewScene(750000, 500, 50000, 5000);
  W3dMaterial(1, 255 * 65536, 3);
  W3dMaterialN(1);
  std::vector<float> xs(kElements + 1, 0.0f), ys(kElements + 1, 0.0f), zs(kElements + 1);
  for (int i = 0; i <= kElements; ++i) zs[i] = -0.1f * i;
  W3dVertices(xs, ys, zs, kElements + 1);
  std::vector<int> axis(kElements + 1);
  for (int i = 0; i <= kElements; ++i) axis[i] = i + 1;
  W3dLine(axis, kElements + 1);
  // Walls at y = 3.3, spanning x -4.1..4.1, 0.6 m a layer.
  for (int layer = 0; layer < kLayers; ++layer) {
    const float top = -0.6f * layer;
    const float bottom = top - 0.6f;
    const int m = 2 + layer;
    W3dMaterial(m, (40 * layer % 256) + 256 * 160 + 65536 * 90, 1);
    W3dMaterialN(m);
    const float wx[] = {-4.1f, -4.1f, 4.1f, 4.1f};
    const float wy[] = {3.3f, 3.3f, 3.3f, 3.3f};
    const float wz[] = {bottom, top, top, bottom};
    const int first = W3dCount(kW3dCountVertices) + 1;
    W3dVertices(wx, wy, wz, 4);
    const int wall[] = {first, first + 1, first + 2, first + 3};
    W3dFacet(wall, 4);
    W3dMaterialN(499);
    const int outline[] = {first, first + 1, first + 2, first + 3, first};
    W3dLine(outline, 5);
  }
  W3dMaterial(110, 191 + 65536 * 191, 1);
  W3dMaterialN(110);
  for (int i = 0; i <= kElements; ++i) {
    const float h = 0.015f;
    const float z = zs[i];
    const float px[] = {h, -h, -h, h};
    const float py[] = {0, 0, 0, 0};
    const float pz[] = {z + h, z + h, z - h, z - h};
    const int first = W3dCount(kW3dCountVertices) + 1;
    W3dVertices(px, py, pz, 4);
    const int plate[] = {first, first + 1, first + 2, first + 3};
    W3dFacet(plate, 4);
  }
}

void SetView() {
  // About the model view's oblique camera, the whole pile in the picture.
  W3dView({6.6f, -28.1f, -6.8f}, {0.0f, 0.0f, -15.0f}, {-0.104f, 0.256f, 0.961f});
  const float d = 60.0f;
  const float lx[] = {0, 0, -d, d, 0, 0, 6.6f};
  const float ly[] = {0, 0, 0, 0, d, -d, -28.1f};
  const float lz[] = {d, -d, 0, 0, 0, 0, -6.8f};
  const int grey = 80 + 256 * 80 + 65536 * 80;
  const int rgbs[] = {grey, grey, grey, grey, grey, grey, grey};
  W3dLights(lx, ly, lz, rgbs, 7);
  W3dProjection(0, 18.0);
  W3dViewport(1200, 675);
}

void BM_BuildScene(benchmark::State& state) {
  for (auto _ : state) {
    BuildScene();
    benchmark::DoNotOptimize(W3dCount(kW3dCountFacets));
  }
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRender1200x675(benchmark::State& state) {
  BuildScene();
  SetView();
  for (auto _ : state) {
    W3dImage image = W3dRenderSoftware(1200, 675);
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_SoftwareRender1200x675)->Unit(benchmark::kMillisecond);

void BM_Pick(benchmark::State& state) {
  BuildScene();
  SetView();
  int px = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(W3dPick(600 + (px++ % 7), 337));
  }
}
BENCHMARK(BM_Pick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quelmar
