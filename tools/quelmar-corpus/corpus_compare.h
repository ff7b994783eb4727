#pragma once
// The comparison of two records of one project (corpus_record.h): every
// change of the run's outcome, of a load case's or a special step's status,
// of a load case's step count, and of a value by more than the relative
// tolerance, each with the kind it is counted under.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::corpus {

struct RecordChange {
  std::string Kind;    // "case status 107 -> 109", "results changed", "timeout (after)", ...
  std::string Detail;  // "case 2: moment 1814.061 -> 1814.054"
};

// Two values differ when |a - b| > tolerance * max(|a|, |b|) + 1e-300 (so
// that exact zeros compare equal and a denormal does not count).
bool ValuesDiffer(double a, double b, double tolerance);

// The changes from `before` to `after`, in the order of `after`'s lines.
std::vector<RecordChange> CompareRecords(std::string_view before, std::string_view after,
                                         double tolerance);

// The records of a table of expected results: lines "project<TAB>record
// line", '#' lines skipped, gathered by project in the table's order.
std::vector<std::pair<std::string, std::string>> SplitExpectedTable(std::string_view table);

// Counts of each kind of change: projects that show it and how often.
struct ChangeCount {
  int Projects = 0;
  int Items = 0;
};
void CountChanges(const std::vector<RecordChange>& changes,
                  std::map<std::string, ChangeCount>& counts);

}  // namespace quelmar::corpus
