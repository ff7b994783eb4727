// quelmar-check: the program's core without a window. With no argument it
// creates a new project and prints what it holds; with a project file it
// reads the project, runs the standard analysis on a copy of it in a
// temporary folder (the run writes its files beside the project) and prints
// one line per load case: its status code and text and, only for a case
// that converged, the head deflection and rotation, the largest moment and
// shear and the depths where they occur. The exit status is 0 only when
// every load case converged.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "model/unit_table.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "solver/run_status.h"

namespace {

using namespace quelmar;

// Prints what the run would show in message boxes and keeps the status of
// every load case from the run's summary.
class PrintingObserver : public RunObserver {
 public:
  void ShowMessage(MessageIcon, std::string_view title, std::string_view text) override {
    std::printf("%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                static_cast<int>(text.size()), text.data());
  }
  void ShowRunSummary(std::span<const RunStatus> statuses) override {
    Statuses.assign(statuses.begin(), statuses.end());
  }
  void ShowRunFailures(std::span<const RunSummaryLine> failures) override {
    for (const RunSummaryLine& failure : failures) std::printf("  %s\n", failure.Text.c_str());
  }
  std::vector<RunStatus> Statuses;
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

// The node of the largest absolute value of a result row (the first such
// node when several share it).
int NodeOfLargest(const NodeTable& row, int nodes) {
  int at = 0;
  for (int k = 1; k < nodes; ++k)
    if (std::fabs(row(k)) > std::fabs(row(at))) at = k;
  return at;
}

// One line per load case; a case that did not converge shows its status and
// nothing else, since its result rows hold no answer.
void PrintLoadCases(const ModelStore& store, std::span<const RunStatus> statuses) {
  const int nodes = store.Options.PileElementCount + 1;
  std::printf(
      "  load case  status  head deflection (m)  head rotation (rad)"
      "  max |moment| (kN.m)  at depth (m)  max |shear| (kN)  at depth (m)\n");
  for (int c = 1; c <= store.LoadCases.Count; ++c) {
    const RunStatus status = static_cast<std::size_t>(c) <= statuses.size()
                                 ? statuses[static_cast<std::size_t>(c - 1)]
                                 : kRunStatusNone;
    std::printf("  %9d  %6d", c, status);
    if (IsSuccessfulStatus(status)) {
      const int m = NodeOfLargest(store.Results.BendingMoment(c), nodes);
      const int v = NodeOfLargest(store.Results.ShearForce(c), nodes);
      std::printf("  %19.6f  %19.6f  %19.3f  %12.3f  %16.3f  %12.3f",
                  store.Results.Deflection(c)(0), store.Results.Rotation(c)(0),
                  std::fabs(store.Results.BendingMoment(c)(m)), store.NodeDepths(m),
                  std::fabs(store.Results.ShearForce(c)(v)), store.NodeDepths(v));
    }
    std::printf("  Load Case %d%s\n", c, RunStatusText(status));
  }
}

int RunProject(const std::filesystem::path& source, std::unique_ptr<ModelStore>& owned) {
  namespace fs = std::filesystem;
  // Read into a scratch store that is swapped in: the 10 MB store is not
  // copied to hand the project over.
  const ProjectReadResult read = ReadProjectFile(source, owned);
  ModelStore& store = *owned;
  if (read.Status != ProjectReadStatus::kDone) {
    std::printf("%s: refused (%s)\n", source.string().c_str(), read.Reason.c_str());
    return 1;
  }
  const NodeLoadRemeshReport moved = RefreshMeshAfterOpen(store);
  std::printf("%s\n", source.string().c_str());
  UnitTable units;
  SetUnitTable(store.Options.UnitSystem, units);
  const std::string movedMessage = OpenedFileNodeLoadsMessage(moved, store, units);
  if (!movedMessage.empty()) std::printf("%s\n", movedMessage.c_str());
  PrintModel(store);
  if (store.LoadCases.Count < 1) {
    std::printf("  the project has no load cases: nothing to analyse\n");
    return 1;
  }

  std::error_code ec;
  const fs::path folder =
      fs::temp_directory_path() / ("quelmar-check-" + std::to_string(::getpid()));
  fs::create_directories(folder, ec);
  const fs::path copy = folder / source.filename();
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    std::printf("cannot copy the project to %s\n", folder.string().c_str());
    fs::remove_all(folder, ec);
    return 1;
  }
  RunState state;
  state.Project = {copy, copy};
  PrintingObserver observer;
  const StandardRunOutcome outcome = RunStandardAnalysis(store, state, observer);
  fs::remove_all(folder, ec);
  if (outcome == StandardRunOutcome::Refused) return 1;

  PrintLoadCases(store, observer.Statuses);
  bool allConverged = static_cast<int>(observer.Statuses.size()) >= store.LoadCases.Count;
  for (const RunStatus status : observer.Statuses)
    if (!IsSuccessfulStatus(status)) allConverged = false;
  // Only the run's own verdict and every case's status together count.
  allConverged = allConverged && outcome == StandardRunOutcome::AllSucceeded;
  std::printf("  %s\n", allConverged ? "every load case converged"
                        : outcome == StandardRunOutcome::ResultsNotFinite
                            ? "the results are not finite; none are kept"
                            : "at least one load case did not converge");
  return allConverged ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  if (argc > 1) return RunProject(argv[1], store);
  std::printf("Quelmar 2.6.3 - new project\n");
  PrintModel(*store);
  return 0;
}
