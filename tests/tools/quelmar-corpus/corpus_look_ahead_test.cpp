// Projects of the set whose soil-movement stages go back: the tangent passes
// of a stage looked ahead settle it after all, and the stages are taken
// again in turn from its start. Each ends as with every stage in turn, to
// the bit: its record (every status, step count and result, printed to the
// last digit) and the work of its stages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "corpus_generator.h"
#include "corpus_record.h"
#include "process_temp_path.h"
#include "solver/soil_movement_stages.h"
#include "stage_look_ahead_setting.h"

namespace quelmar::corpus {
namespace {

// The record without its comment lines (the processor time).
std::string Results(const std::string& record) {
  std::istringstream in(record);
  std::string line, kept;
  while (std::getline(in, line))
    if (line.rfind('#', 0) != 0) kept += line + '\n';
  return kept;
}

TEST(CorpusLookAheadTest, StagesThatGoBackEndAsInTurn) {
  const std::filesystem::path folder = ProcessTempPath("quelmar_corpus_look_ahead");
  std::filesystem::create_directories(folder);
  struct Setting {
    const char* name;
    int threads, passes;
  };
  const Setting settings[] = {{"in turn", 0, kLookAheadPasses},
                              {"every stage after two failed ones looked ahead", 3, 1},
                              {"as the program looks ahead", 3, kLookAheadPasses}};
  long long wentBack = 0;
  for (const int index : {88, 100}) {
    const std::string name = CorpusProjectName(index);
    SCOPED_TRACE(name);
    ASSERT_EQ(WriteCorpusProject(folder.string(), kCorpusSeed, index), "");
    std::vector<std::string> records;
    std::vector<SoilMovementStageHooks> work;
    std::vector<long long> cycles;
    for (const Setting& setting : settings) {
      const test::StageLookAheadSetting scope(setting.threads, setting.passes);
      records.push_back(Results(RunCorpusProject(folder / (name + ".kvx"))));
      work.push_back(scope.Stages());
      cycles.push_back(scope.CyclesEnded());
    }
    for (std::size_t k = 1; k < records.size(); ++k) {
      SCOPED_TRACE(settings[k].name);
      EXPECT_EQ(records[k], records[0]);
      EXPECT_EQ(work[k].SettledBy, work[0].SettledBy);
      EXPECT_EQ(work[k].NewtonSteps, work[0].NewtonSteps);
      EXPECT_EQ(work[k].JoinedSpans, work[0].JoinedSpans);
      EXPECT_EQ(work[k].SecondRuns, work[0].SecondRuns);
      EXPECT_EQ(cycles[k], cycles[0]);
    }
    EXPECT_GT(work[1].TrialsConfirmed, 0);
    wentBack += work[1].WentBack;
    std::printf(
        "%s: %lld stages looked ahead, went back %lld times (as the program does: %lld, "
        "%lld)\n",
        name.c_str(), work[1].TrialsConfirmed, work[1].WentBack, work[2].TrialsConfirmed,
        work[2].WentBack);
  }
  EXPECT_GT(wentBack, 0) << "a stage whose tangent passes settled it after all";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
}  // namespace quelmar::corpus
