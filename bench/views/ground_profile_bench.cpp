// The main window's ground profile drawn into a bitmap of the pane's size,
// layout included, at the sizes the README names: a simple pier (four
// layers, one section), heavy generated profiles (18 to 30 layers, five
// to seven sections, a CPT sounding of 300 to 1000 readings, the water
// inside a band) and one of fifty layers. Aim: every profile within three times the simple one,
// and under 50 ms on a quiet machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "charts/generated_profiles.h"
#include "kit/graphics/bitmaps.h"
#include "kit/graphics/graphics.h"
#include "kit/graphics/graphics_hosts.h"
#include "kit/gui/event_loop.h"
#include "kit/gui/kit_test.h"
#include "model/model_defaults.h"
#include "views/core/area_text_scale.h"
#include "views/ground_profile.h"
#include "../offscreen_kit.h"

namespace quelmar {
namespace {

using testing::Generated;

// The pane's size and the size it opened at (the texts keep their
// proportion to it), as the README names them.
struct PaneSize {
  const char* name;
  int width, height, openWidth, openHeight;
};
const PaneSize kSizes[] = {
    {"1366x768", 1078, 591, 1078, 591},  {"smaller", 1024, 616, 1078, 591},
    {"maximised", 1520, 908, 1078, 591}, {"1024x640", 736, 463, 736, 463},
    {"narrow", 540, 591, 1078, 591},     {"half_1920x1080", 560, 908, 1520, 908},
};

// 0: a pier of four layers and one section; 1: 30 layers, seven sections
// and a sounding of 1000 readings; 2 to 4: drawn at random; 5: fifty
// layers of 0.10 to 1.60 m and a sounding (their numbers in two columns
// beside the profile on the lowest panes).
Generated ProfileOf(int which) {
  if (which == 0) {
    Generated g;
    g.layers = {3.0, 5.0, 8.0, 10.0};
    g.names = {"Soft grey clay", "Medium dense sand", "Stiff clay", "Dense gravelly sand"};
    g.kinds = {kSectionPipe};
    g.lengths = {20.0};
    g.water = 2.0;
    return g;
  }
  if (which == 1) return testing::GenerateCrowded(1, 30, 7, 1000);
  if (which == 5) return testing::GenerateFiftyLayers(2, true, kUnitsSI);
  return testing::GenerateCrowded(static_cast<std::uint64_t>(which));
}

// A repaint (the layout kept from the draw before) or, with `anew`, a
// draw that lays the profile out again (the texts' measures kept).
void DrawProfile(benchmark::State& state, bool anew) {
  if (!StartedOffscreenKit()) {
    state.SkipWithError("the kit did not start");
    return;
  }
  const int which = static_cast<int>(state.range(0));
  const PaneSize& size = kSizes[state.range(1)];
  const Generated g = ProfileOf(which);
  auto store = std::make_unique<ModelStore>();
  NewProjectServices services;
  services.Clock = [] { return LocalDateTime{2024, 5, 17, 10, 30, 0}; };
  ResetModelToDefaults(*store, services);
  if (!testing::FillGenerated(*store, g, static_cast<std::uint64_t>(which))) {
    state.SkipWithError("the sounding was refused");
    return;
  }
  UnitTable units;
  SetUnitTable(g.unitSystem, units);
  const ModelViewDisplayOptions options;
  const int scale = AreaTextScale(size.openWidth, size.openHeight, size.width, size.height,
                                  kProfileTextGrowth, 10);
  int bitmap = 0;
  WBitmapCreate(bitmap, size.width, size.height);
  for (auto _ : state) {
    if (anew) ForgetKeptGroundProfileLayouts();
    IGrSelect(kTargetBitmap, bitmap);
    DrawGroundProfileForClipboard(ModelViewContext{*store, units, options, scale}, 0);
  }
  WBitmapDestroy(bitmap);
  state.SetLabel(std::string(which == 0   ? "simple"
                             : which == 5 ? "fifty "
                                          : "heavy ") +
                 " " + size.name + ": " + testing::Describe(g).substr(0, 60));
}

void BM_GroundProfileLayout(benchmark::State& state) { DrawProfile(state, true); }
void BM_GroundProfileRepaint(benchmark::State& state) { DrawProfile(state, false); }

void Profiles(benchmark::internal::Benchmark* b) {
  for (int which = 0; which <= 5; ++which)
    for (int size = 0; size < static_cast<int>(std::size(kSizes)); ++size) b->Args({which, size});
}
BENCHMARK(BM_GroundProfileLayout)->Apply(Profiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroundProfileRepaint)->Apply(Profiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelmar
