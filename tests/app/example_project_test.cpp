// The bundled example project (examples/example.kvx) is written by the
// program's own project-file writer from the model built here: a 1.2 m
// bored pile, 24 m long, in 6 m of medium dense sand over soft clay, with a
// service and an ultimate load case. With QUELMAR_WRITE_EXAMPLE=1 the test
// (re)writes the file; otherwise it checks that the bundled file is exactly
// what the writer makes of this model and that it opens again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "process_temp_path.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/model_defaults.h"
#include "model/model_store.h"
#include "model/project_file.h"

namespace quelmar {
namespace {

const std::string kExamplePath = std::string(QUELMAR_SOURCE_DIR) + "/examples/example.kvx";

std::unique_ptr<ModelStore> BuildExampleModel() {
  auto store = std::make_unique<ModelStore>();
  LocalDateTime date;
  date.Year = 2026;
  NewProjectServices services;
  services.Clock = [date] { return date; };
  // Start-up values first (partial factors 1.0, ...), as the program starts.
  ResetModelToProgramStart(*store, services);
  store->TitleBlock.Title = "Example: bored pile in sand over soft clay";

  PileSection& pile = store->Sections(1);
  pile.Kind = 1;  // circular
  pile.Dimensions(1) = 1.2;
  pile.Length = 24.0;
  pile.ElasticModulus = 3.0e7;
  pile.PoissonsRatio = 0.2;

  // A sand set beside the default clays: the library's "API Sand" row.
  store->MaterialSets.Count = 6;
  store->MaterialSets(6) = store->MaterialSets(8);

  store->Layers.Count = 2;
  store->Layers(1).Thickness = 6.0;
  store->Layers(1).MaterialSet = 6;  // API Sand
  store->Layers(2).Thickness = 24.0;
  store->Layers(2).MaterialSet = 2;  // API Soft Clay
  store->Site.WaterTableDepth = 2.0;

  store->LoadCases.Count = 2;
  store->LoadCases(2) = store->LoadCases(1);
  store->LoadCases(1).Condition = 1;  // free head, service loads
  store->LoadCases(1).AxialLoad = 1500.0;
  store->LoadCases(1).ShearOrDeflection = 300.0;
  store->LoadCases(1).MomentOrRotation = 200.0;
  store->LoadCases(2).Condition = 1;  // free head, ultimate loads
  store->LoadCases(2).AxialLoad = 2100.0;
  store->LoadCases(2).ShearOrDeflection = 450.0;
  store->LoadCases(2).MomentOrRotation = 300.0;
  // The mesh follows the 24 m pile, as the section input leaves it.
  ComputeNodeCoordinates(*store);
  return store;
}

std::vector<char> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ExampleProject, BundledFileIsTheWritersOutputAndOpens) {
  LocalDateTime saved;
  saved.Year = 2026;
  auto model = BuildExampleModel();
  const char* write = std::getenv("QUELMAR_WRITE_EXAMPLE");
  if (write != nullptr && std::string(write) == "1") {
    ASSERT_EQ(WriteProjectFile(kExamplePath, *model, saved), ProjectWriteStatus::kDone);
  }

  const std::string fresh = quelmar::ProcessTempPath("example_fresh", ".kvx").string();
  ASSERT_EQ(WriteProjectFile(fresh, *BuildExampleModel(), saved), ProjectWriteStatus::kDone);
  EXPECT_EQ(ReadAll(kExamplePath), ReadAll(fresh));

  auto opened = std::make_unique<ModelStore>();
  const ProjectReadResult read = ReadProjectFile(kExamplePath, *opened);
  ASSERT_EQ(read.Status, ProjectReadStatus::kDone);
  EXPECT_EQ(opened->Layers.Count, 2);
  EXPECT_EQ(opened->LoadCases.Count, 2);
  EXPECT_EQ(opened->MaterialSets(opened->Layers(1).MaterialSet).Name.Trimmed(), "API Sand");
  EXPECT_DOUBLE_EQ(opened->LoadCases(2).ShearOrDeflection, 450.0);
}

// The example is there to be run: every load case converges, and the
// larger load moves the head further.
TEST(ExampleProject, EveryLoadCaseConverges) {
  namespace fs = std::filesystem;
  const fs::path folder = quelmar::ProcessTempPath("example_run");
  fs::create_directories(folder);
  const fs::path copy = folder / "example.kvx";
  fs::copy_file(kExamplePath, copy, fs::copy_options::overwrite_existing);

  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  ASSERT_EQ(ReadProjectFile(copy.string(), *store).Status, ProjectReadStatus::kDone);
  RefreshMeshAfterOpen(*store);  // as the program does when it opens a project
  EXPECT_NEAR(store->NodeDepths(store->Options.PileElementCount), 24.0, 1e-9);
  RunState state;
  state.Project = {copy, copy};
  RunObserver quiet;
  ASSERT_EQ(RunStandardAnalysis(*store, state, quiet), StandardRunOutcome::AllSucceeded);
  EXPECT_EQ(store->ResultsAvailable, 1);
  const double service = store->Results.Deflection(1)(0);
  const double ultimate = store->Results.Deflection(2)(0);
  EXPECT_GT(service, 0.0);
  EXPECT_GT(ultimate, service);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quelmar
