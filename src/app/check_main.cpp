// quelmar-check: the program's core without a window. With no argument it
// creates a new project and prints what it holds; with a project file it
// reads the project, runs the standard analysis on a copy of it in a
// temporary folder (the run writes its files beside the project) and prints
// each load case's outcome at the pile head.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "kit/base/min_max.h"
#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"

namespace {

using namespace quelmar;

// Prints what the run would show in message boxes; everything else is quiet.
class PrintingObserver : public RunObserver {
 public:
  void ShowMessage(MessageIcon, std::string_view title, std::string_view text) override {
    std::printf("%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                static_cast<int>(text.size()), text.data());
  }
};

void PrintModel(const ModelStore& m) {
  double length = 0.0;
  for (int i = 1; i <= m.Sections.Count; ++i) length += m.Sections(i).Length;
  std::printf("  pile sections   %d, pile length %.3f m\n", m.Sections.Count, length);
  std::printf("  pile elements   %d (%d nodes)\n", m.Options.PileElementCount,
              m.Options.PileElementCount + 1);
  std::printf("  material sets   %d\n", m.MaterialSets.Count);
  std::printf("  soil layers     %d\n", m.Layers.Count);
  for (int i = 1; i <= m.Layers.Count; ++i) {
    const SoilLayer& layer = m.Layers(i);
    const bool known = layer.MaterialSet >= 1 && layer.MaterialSet <= m.MaterialSets.Count;
    std::printf("    layer %d: %.3f m of \"%s\"\n", i, layer.Thickness,
                known ? m.MaterialSets(layer.MaterialSet).Name.Trimmed().c_str() : "?");
  }
  std::printf("  load cases      %d\n", m.LoadCases.Count);
}

int RunProject(const std::filesystem::path& source, ModelStore& store) {
  namespace fs = std::filesystem;
  const ProjectReadResult read = ReadProjectFile(source, store);
  if (read.Status != ProjectReadStatus::kDone) {
    std::printf("%s: refused (%s)\n", source.string().c_str(), read.Reason.c_str());
    return 1;
  }
  RefreshMeshAfterOpen(store);
  std::printf("%s\n", source.string().c_str());
  PrintModel(store);

  std::error_code ec;
  const fs::path folder = fs::temp_directory_path() / ("quelmar-check-" + std::to_string(::getpid()));
  fs::create_directories(folder, ec);
  const fs::path copy = folder / source.filename();
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::printf("cannot copy the project to %s\n", folder.string().c_str());
    return 1;
  }
  RunState state;
  state.Project = {copy, copy};
  PrintingObserver observer;
  const StandardRunOutcome outcome = RunStandardAnalysis(store, state, observer);
  fs::remove_all(folder, ec);
  if (outcome == StandardRunOutcome::Refused) return 1;

  const int nodes = store.Options.PileElementCount + 1;
  std::printf("  load case  head deflection (m)  head rotation (rad)  max |moment| (kN.m)\n");
  for (int c = 1; c <= store.LoadCases.Count; ++c) {
    double maxMoment = 0.0;
    for (int k = 0; k < nodes; ++k)
      maxMoment = TakeLarger(maxMoment, std::fabs(store.Results.BendingMoment(c)(k)));
    std::printf("  %9d  %19.6f  %19.6f  %19.3f\n", c, store.Results.Deflection(c)(0),
                store.Results.Rotation(c)(0), maxMoment);
  }
  std::printf("  %s\n", outcome == StandardRunOutcome::AllSucceeded
                            ? "every load case converged"
                            : "at least one load case did not converge");
  return outcome == StandardRunOutcome::AllSucceeded ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  if (argc > 1) return RunProject(argv[1], *store);
  std::printf("Quelmar 2.6.3 - new project\n");
  PrintModel(*store);
  return 0;
}
