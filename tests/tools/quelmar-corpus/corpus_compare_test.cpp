// The comparison of two records: each kind of change is found and counted
// under its own name, values within the tolerance are not changes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "corpus_compare.h"

namespace quelmar::corpus {
namespace {

// Compares one tab-separated sample record with edited copies of itself and looks only at the
// kinds of change reported. Each copy is made by swapping a piece of text, so a case shows exactly
// what differs. The other two tests pass hand-written changes to the counter and a small table to
// the splitter. It all works on strings in memory and the tests share only the constant record.
constexpr const char* kRecord =
    "outcome\tall-succeeded\n"
    "case\t1\tstatus\t107\tsteps\t3\tdeflection\t0.125\trotation\t-0.002\tmoment\t1814.061\tshear\t200\n"
    "case\t2\tstatus\t107\tsteps\t5\tdeflection\t0\trotation\t0\tmoment\t500\tshear\t210\n"
    "pushover\t1\tstatus\t107\tmultiplier\t1\thead-deflection\t0.01\n"
    "# cpu-seconds\t0.250\n";

// Changes the first match only, so a `from` that occurs more than once must carry enough context:
// "steps\t3" picks case 1. It must occur: otherwise find gives npos and replace throws
// std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// Order and repeats are kept, so a change reported twice fails a case that expects it once.
std::vector<std::string> Kinds(const std::vector<RecordChange>& changes) {
  std::vector<std::string> kinds;
  for (const RecordChange& c : changes) kinds.push_back(c.Kind);
  return kinds;
}

TEST(CorpusCompareTest, NamesEachKindOfChange) {
  const std::string record = kRecord;
  const struct {
    std::string after;
    std::vector<std::string> kinds;
  } cases[] = {
      // The remark (processor time) is no change.
      {Replace(record, "0.250", "9.999"), {}},
      // Within 1e-9 relative: no change; beyond it: results changed.
      {Replace(record, "1814.061", "1814.0610000001"), {}},
      {Replace(record, "1814.061", "1814.054"), {"results changed"}},
      // An exact zero that becomes a tiny value has changed.
      {Replace(record, "steps\t5\tdeflection\t0", "steps\t5\tdeflection\t1e-12"),
       {"results changed"}},
      {Replace(record, "steps\t3", "steps\t4"), {"step count changed"}},
      // A status change is told once, whatever its values did.
      {Replace(Replace(record, "status\t107\tsteps\t3", "status\t109\tsteps\t3"), "0.125", "0"),
       {"case status 107 -> 109"}},
      {Replace(record, "pushover\t1\tstatus\t107", "pushover\t1\tstatus\t112"),
       {"special step status 107 -> 112"}},
      {Replace(record, "all-succeeded", "cases-failed"), {"outcome all-succeeded -> cases-failed"}},
      {Replace(record, "pushover\t1\tstatus\t107\tmultiplier\t1\thead-deflection\t0.01\n", ""),
       {"line removed"}},
      {"timeout\n", {"timeout (after)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    // At 1e-9 relative, 1814.061 may move by about 1.8e-6: a shift of 1e-10 passes, one of 0.007
    // does not.
    EXPECT_EQ(Kinds(CompareRecords(record, c.after, 1e-9)), c.kinds);
  }
  EXPECT_EQ(Kinds(CompareRecords("timeout\n", record, 1e-9)),
            std::vector<std::string>{"timeout (before)"});
  // The two texts are equal, yet a change is expected: two timeouts do not count as agreement.
  EXPECT_EQ(Kinds(CompareRecords("timeout\n", "timeout\n", 1e-9)),
            std::vector<std::string>{"timeout (both)"});
}

TEST(CorpusCompareTest, CountsProjectsAndItemsOfEachKind) {
  std::map<std::string, ChangeCount> counts;
  // One call stands for one project, so its two "results changed" entries add 2 items but 1
  // project.
  CountChanges({{"results changed", "a"}, {"results changed", "b"}, {"step count changed", "c"}},
               counts);
  // The same map goes in again and the counts add up: 1 + 1 projects and 2 + 1 items.
  CountChanges({{"results changed", "d"}}, counts);
  EXPECT_EQ(counts["results changed"].Projects, 2);
  EXPECT_EQ(counts["results changed"].Items, 3);
  EXPECT_EQ(counts["step count changed"].Projects, 1);
}

TEST(CorpusCompareTest, SplitsATableOfExpectedRecordsByProject) {
  const auto projects = SplitExpectedTable(
      "# a remark\np001\toutcome\tall-succeeded\np001\tcase\t1\tstatus\t107\n"
      "p007\toutcome\tcases-failed\n");
  // The remark line makes no project, and the two p001 lines join into one record without their
  // name column.
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].first, "p001");
  EXPECT_EQ(projects[0].second, "outcome\tall-succeeded\ncase\t1\tstatus\t107\n");
  EXPECT_EQ(projects[1].first, "p007");
}

}  // namespace
}  // namespace quelmar::corpus
