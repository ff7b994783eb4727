// quelmar-check on projects written for the purpose: one line per load case
// with its status, numbers only for a case that converged, the depths of the
// largest moment and shear, and an exit status that is 0 only when every
// case converged.
#include <gtest/gtest.h>

#include "process_temp_path.h"
#include "fifo_rescue.h"
#include "spawned_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/pile_mesh.h"
#include "model/program_start.h"
#include "model/project_file.h"
#include "runs/run_observer.h"
#include "runs/standard_run.h"

extern char** environ;

namespace quelmar {
namespace {

namespace fs = std::filesystem;

const std::string kExamplePath = std::string(QUELMAR_SOURCE_DIR) + "/examples/example.kvx";

struct CheckRun {
  int exitStatus = -1;
  std::vector<std::string> lines;
  // The line of load case c, or "" when there is none.
  std::string CaseLine(int c) const {
    const std::string tag = "Load Case " + std::to_string(c) + ":";
    for (const std::string& line : lines)
      if (line.find(tag) != std::string::npos) return line;
    return {};
  }
  bool Says(const std::string& text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

// Starts the program on `project` (an argument list, no shell) with its
// output into a file, and reads that back.
CheckRun RunCheck(const fs::path& project) {
  // ctest runs each test in its own process, side by side: one output file
  // per test, so that no run reads another's lines.
  const fs::path output =
      fs::path(::testing::TempDir()) /
      ("check_output_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
  CheckRun run;
  run.exitStatus =
      spawned_program::Run({QUELMAR_CHECK_PROGRAM, project.string()}, output, {STDOUT_FILENO});
  if (run.exitStatus < 0) return run;
  std::ifstream in(output);
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

std::unique_ptr<ModelStore> OpenExample() {
  auto store = std::make_unique<ModelStore>();
  ResetModelToProgramStart(*store);
  EXPECT_EQ(ReadProjectFile(kExamplePath, *store).Status, ProjectReadStatus::kDone);
  return store;
}

fs::path Written(ModelStore& store, const std::string& name) {
  const fs::path folder = quelmar::ProcessTempPath("check_projects");
  fs::create_directories(folder);
  const fs::path path = folder / name;
  EXPECT_EQ(WriteProjectFile(path.string(), store), ProjectWriteStatus::kDone);
  return path;
}

// The words of the line before "Load Case".
std::vector<std::string> Fields(const std::string& line) {
  std::istringstream words(line.substr(0, line.find("Load Case")));
  std::vector<std::string> fields;
  for (std::string w; words >> w;) fields.push_back(w);
  return fields;
}

std::string Fixed3(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

TEST(CheckProgram, ConvergedCasesShowTheirNumbersAndWhereTheExtremesAre) {
  // The same analysis in this process, for the depths to expect.
  const fs::path folder = quelmar::ProcessTempPath("check_reference");
  fs::create_directories(folder);
  const fs::path copy = folder / "example.kvx";
  fs::copy_file(kExamplePath, copy, fs::copy_options::overwrite_existing);
  auto store = OpenExample();
  RefreshMeshAfterOpen(*store);
  RunState state;
  state.Project.File = copy;
  RunObserver quiet;
  ASSERT_EQ(RunStandardAnalysis(*store, state, quiet), StandardRunOutcome::AllSucceeded);

  const CheckRun run = RunCheck(kExamplePath);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_TRUE(run.Says("every load case converged"));
  const int nodes = store->Options.PileElementCount + 1;
  for (int c = 1; c <= 2; ++c) {
    SCOPED_TRACE(c);
    const std::string line = run.CaseLine(c);
    ASSERT_NE(line.find("Load Case " + std::to_string(c) + ": Analysis is successful."),
              std::string::npos);
    const std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 8u) << line;
    EXPECT_EQ(f[1], "107");
    int m = 0;
    int v = 0;
    for (int k = 1; k < nodes; ++k) {
      if (std::fabs(store->Results.BendingMoment(c)(k)) >
          std::fabs(store->Results.BendingMoment(c)(m)))
        m = k;
      if (std::fabs(store->Results.ShearForce(c)(k)) > std::fabs(store->Results.ShearForce(c)(v)))
        v = k;
    }
    // The largest moment lies below the head, the largest shear at it.
    EXPECT_GT(m, 0);
    EXPECT_EQ(f[4], Fixed3(std::fabs(store->Results.BendingMoment(c)(m))));
    EXPECT_EQ(f[5], Fixed3(store->NodeDepths(m)));
    EXPECT_EQ(f[6], Fixed3(std::fabs(store->Results.ShearForce(c)(v))));
    EXPECT_EQ(f[7], Fixed3(store->NodeDepths(v)));
  }
}

TEST(CheckProgram, AFailedCaseShowsItsStatusAndNoNumbers) {
  auto store = OpenExample();
  store->LoadCases(2).ShearOrDeflection = 1.0e7;  // far beyond what the pile can carry
  const CheckRun run = RunCheck(Written(*store, "failing.kvx"));
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_TRUE(run.Says("at least one load case did not converge"));
  EXPECT_EQ(Fields(run.CaseLine(1)).size(), 8u);
  const std::string failed = run.CaseLine(2);
  ASSERT_NE(failed.find("Load Case 2: Analysis failed"), std::string::npos) << failed;
  const std::vector<std::string> f = Fields(failed);
  ASSERT_EQ(f.size(), 2u) << failed;
  EXPECT_EQ(f[0], "2");
  EXPECT_NE(f[1], "107");
}

TEST(CheckProgram, AProjectWithoutLoadCasesSaysSoAndFails) {
  auto store = OpenExample();
  store->LoadCases.Count = 0;
  const CheckRun run = RunCheck(Written(*store, "no_cases.kvx"));
  EXPECT_NE(run.exitStatus, 0);
  EXPECT_NE(run.exitStatus, -1);
  EXPECT_TRUE(run.Says("no load cases"));
  EXPECT_FALSE(run.Says("every load case converged"));
}

// A FIFO and a folder named as the project are refused, with the reason.
// Should the program wait on the FIFO, a writer comes along and lets it go
// on, and the test fails on it instead of hanging.
TEST(CheckProgram, AFifoOrAFolderIsRefusedWithoutWaiting) {
  const fs::path folder = quelmar::ProcessTempPath("check_not_files");
  fs::remove_all(folder);
  fs::create_directories(folder / "folder.kvx");
  ASSERT_EQ(::mkfifo((folder / "pipe.kvx").c_str(), 0600), 0);
  const fs::path output = folder / "output.txt";
  const struct {
    const char* name;
    const char* says;
  } cases[] = {{"pipe.kvx", "FIFO"}, {"folder.kvx", "folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string project = (folder / c.name).string();
    FifoRescue rescue(folder / "pipe.kvx");
    EXPECT_EQ(spawned_program::Run({QUELMAR_CHECK_PROGRAM, project}, output, {STDOUT_FILENO}), 1);
    EXPECT_FALSE(rescue.Rescued()) << "the FIFO was waited on";
    std::ifstream in(output);
    const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(said.find(project + ": refused (the path names "), std::string::npos) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quelmar
