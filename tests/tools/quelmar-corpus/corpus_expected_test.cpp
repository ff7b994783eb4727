// The projects of tests/data/corpus/expected.tsv, made afresh from the
// set's seed and run: every status exactly as the table has it, every
// value within kTolerance relative. The table changes only with a commit
// that says why (scripts/regress.sh --write-expected rewrites it). The
// projects are split over kShards tests, which ctest runs side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "corpus_compare.h"
#include "corpus_generator.h"
#include "corpus_record.h"
#include "process_temp_path.h"

namespace quelmar::corpus {
namespace {

constexpr int kShards = 8;
constexpr double kTolerance = 1e-9;

std::string ExpectedTable() {
  std::ifstream in(std::string(QUELMAR_TEST_DATA) + "/corpus/expected.tsv", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CorpusExpectedTest : public ::testing::TestWithParam<int> {};

TEST_P(CorpusExpectedTest, ProjectsEndAsTheTableSays) {
  const auto projects = SplitExpectedTable(ExpectedTable());
  ASSERT_GE(projects.size(), 100u) << "tests/data/corpus/expected.tsv is missing or short";
  const std::filesystem::path folder = ProcessTempPath("quelmar_corpus");
  std::filesystem::create_directories(folder);
  for (std::size_t k = static_cast<std::size_t>(GetParam()); k < projects.size(); k += kShards) {
    const auto& [name, expected] = projects[k];
    const int index = std::atoi(name.c_str() + 1);
    ASSERT_EQ(CorpusProjectName(index), name);
    ASSERT_EQ(WriteCorpusProject(folder.string(), kCorpusSeed, index), "") << name;
    const std::string record = RunCorpusProject(folder / (name + ".kvx"));
    std::string details;
    for (const RecordChange& c : CompareRecords(expected, record, kTolerance))
      details += "\n  " + c.Detail;
    if (!details.empty())
      ADD_FAILURE() << name << " differs from the table (relative tolerance 1e-9):" << details;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Shards, CorpusExpectedTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace quelmar::corpus
