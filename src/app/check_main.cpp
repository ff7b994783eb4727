// quelmar-check: creates a new project in memory and prints a summary of it.
#include <cstdio>
#include <memory>

#include "model/model_store.h"
#include "model/program_start.h"

int main() {
  using namespace quelmar;
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);

  const ModelStore& m = *store;
  std::printf("Quelmar 2.6.3 - new project\n");
  std::printf("  pile sections   %d, pile length %.3f m\n", m.Sections.Count, m.PileLength);
  std::printf("  pile elements   %d (%d nodes)\n", m.Options.PileElementCount,
              m.Options.PileElementCount + 1);
  std::printf("  material sets   %d\n", m.MaterialSets.Count);
  std::printf("  soil layers     %d\n", m.Layers.Count);
  for (int i = 1; i <= m.Layers.Count; ++i) {
    const SoilLayer& layer = m.Layers(i);
    std::printf("    layer %d: %.3f m of \"%s\"\n", i, layer.Thickness,
                m.MaterialSets(layer.MaterialSet).Name.Trimmed().c_str());
  }
  std::printf("  load cases      %d\n", m.LoadCases.Count);
  return 0;
}
