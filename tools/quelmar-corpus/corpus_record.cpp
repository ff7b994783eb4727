/*
 * Opens one project in a fresh store, runs its analyses on a throwaway copy and sums the results
 * up as text. Control runs one way: reset, read, refresh the mesh, run, then format. Load case
 * results and special tables are read from the store after the run, while the case statuses come
 * from an observer handed to it. All text is gathered in one string, which the small helpers
 * append to piece by piece. A project that can't be opened or copied gives a single line instead
 * of a record.
 */
#include "corpus_record.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string_view>

#include <unistd.h>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"

namespace quelmar::corpus {

namespace {

// Keeps the status of every load case from the run's summary; everything
// else the run shows is left out of the record.
class QuietObserver : public RunObserver {
 public:
  // The span is only a view of the run's own data, so the statuses are copied; a later summary
  // replaces an earlier one.
  void ShowRunSummary(std::span<const RunStatus> statuses) override {
    Statuses.assign(statuses.begin(), statuses.end());
  }
  std::vector<RunStatus> Statuses;
};

// One call adds at most 511 characters, the rest being cut off, so long lines are put together
// from several calls.
void Append(std::string& out, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  out += text;
}

// The tab comes first, so values can be chained after a line's opening words and the caller ends
// the line.
void Value(std::string& out, const char* name, double value) {
  Append(out, "\t%s\t%.17g", name, value);
}

// std::fmax passes over a NaN when the other operand is a number, so the result starts from 0 and
// grows only with real magnitudes.
double LargestMagnitude(const NodeTable& row, int nodes) {
  double largest = 0.0;
  for (int k = 0; k < nodes; ++k) largest = std::fmax(largest, std::fabs(row(k)));
  return largest;
}

const char* OutcomeName(StandardRunOutcome outcome) {
  switch (outcome) {
    case StandardRunOutcome::Refused: return "refused";
    case StandardRunOutcome::CasesFailed: return "cases-failed";
    case StandardRunOutcome::AllSucceeded: return "all-succeeded";
    case StandardRunOutcome::ResultsNotFinite: return "results-not-finite";
  }
  // Reached only by a value that none of the cases names.
  return "unknown";
}

// One line per step of a special analysis's table that has a status.
struct Column {
  const char* Name;
  // Not owned: it points into the store's results, which must outlive the call.
  const StepTable<double>* Values;
};
void SpecialTable(std::string& out, const char* name, const StepTable<int>& status,
                  std::initializer_list<Column> columns) {
  for (int k = 1; k <= kMaxSpecialSteps; ++k) {
    if (status(k) == 0) continue;
    Append(out, "%s\t%d\tstatus\t%d", name, k, status(k));
    for (const Column& c : columns) Value(out, c.Name, (*c.Values)(k));
    out += '\n';
  }
}

// Only switched-on analyses are written, in a fixed order; renaming or moving a column changes the
// record's text.
void SpecialTables(std::string& out, const ModelStore& store) {
  const SpecialAnalysisResults& r = store.SpecialResults;
  if (store.Special.RunStrengthReduction) {
    const StrengthReductionResults& t = r.StrengthReduction;
    SpecialTable(out, "strength-reduction", t.Status,
                 {{"factor", &t.Factor},
                  {"min-shear", &t.MinSF},
                  {"min-moment", &t.MinBM},
                  {"min-deflection", &t.MinUx},
                  {"max-shear", &t.MaxSF},
                  {"max-moment", &t.MaxBM},
                  {"max-deflection", &t.MaxUx}});
  }
  if (store.Special.RunPushover) {
    const PushoverResults& t = r.Pushover;
    SpecialTable(out, "pushover", t.Status,
                 {{"multiplier", &t.Multiplier},
                  {"min-shear", &t.MinSF},
                  {"min-moment", &t.MinBM},
                  {"min-deflection", &t.MinUx},
                  {"max-shear", &t.MaxSF},
                  {"max-moment", &t.MaxBM},
                  {"head-deflection", &t.TopUx}});
  }
  if (store.Special.RunLengthVariation) {
    const LengthVariationResults& t = r.LengthVariation;
    SpecialTable(out, "length-variation", t.Status,
                 {{"length", &t.Length},
                  {"max-deflection", &t.MaxUx},
                  {"max-moment", &t.MaxBM},
                  {"max-shear", &t.MaxSF},
                  {"min-deflection", &t.MinUx},
                  {"min-moment", &t.MinBM},
                  {"min-shear", &t.MinSF}});
  }
  if (store.Special.RunPileHeadStiffness) {
    const PileHeadStiffnessResults& t = r.PileHeadStiffness;
    SpecialTable(out, "pile-head-stiffness", t.Status,
                 {{"head-shear", &t.HeadShear},
                  {"head-moment", &t.HeadMoment},
                  {"head-rotation", &t.HeadRotation},
                  {"head-deflection", &t.HeadDeflection}});
  }
}

}  // namespace

std::string RunCorpusProject(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::clock_t start = std::clock();
  std::string out;
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  const ProjectReadResult read = ReadProjectFile(file, store);
  if (read.Status != ProjectReadStatus::kDone) {
    out += "open-refused\n";
    return out;
  }
  RefreshMeshAfterOpen(*store);

  // The run writes its files beside the project: a copy in a folder of
  // this process's own.
  std::error_code ec;
  // The process id keeps processes apart and this counter the calls within one: the second call in
  // process 4711 uses quelmar-corpus-4711-2. It is a plain int, so calls must not overlap on
  // several threads.
  static int runs = 0;
  const fs::path folder =
      fs::temp_directory_path() /
      ("quelmar-corpus-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  fs::create_directories(folder, ec);
  const fs::path copy = folder / file.filename();
  // This resets ec, but without the folder the copy fails too, so the one check below covers both
  // steps.
  fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove_all(folder, ec);
    return "copy-failed\n";
  }
  RunState state;
  state.Project = {copy, copy};
  QuietObserver observer;
  const StandardRunOutcome outcome = RunAllAnalyses(*store, state, observer);
  // The folder can go before the record is written, since everything below comes from memory.
  fs::remove_all(folder, ec);

  Append(out, "outcome\t%s\n", OutcomeName(outcome));
  // A pile of 4 elements has 5 nodes, numbered 0 to 4.
  const int nodes = store->Options.PileElementCount + 1;
  for (int c = 1; c <= store->LoadCases.Count; ++c) {
    const std::size_t at = static_cast<std::size_t>(c - 1);
    // Cases count from 1 and statuses from 0, so case 3 reads entry 2. A run that showed no
    // summary, or a shorter one, leaves the remaining cases at kRunStatusNone.
    const RunStatus status = at < observer.Statuses.size() ? observer.Statuses[at] : kRunStatusNone;
    Append(out, "case\t%d\tstatus\t%d\tsteps\t%d", c, static_cast<int>(status),
           store->StepHistory.StepsUsed(c));
    const ResultStore& r = store->Results;
    Value(out, "deflection", r.Deflection(c)(0));
    Value(out, "rotation", r.Rotation(c)(0));
    Value(out, "moment", LargestMagnitude(r.BendingMoment(c), nodes));
    Value(out, "shear", LargestMagnitude(r.ShearForce(c), nodes));
    out += '\n';
  }
  SpecialTables(out, *store);
  Append(out, "# cpu-seconds\t%.3f\n",
         static_cast<double>(std::clock() - start) / static_cast<double>(CLOCKS_PER_SEC));
  return out;
}

}  // namespace quelmar::corpus
