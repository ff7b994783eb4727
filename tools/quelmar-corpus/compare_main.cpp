// quelmar-corpus-compare: lists every project whose record changed between
// two folders of records (NAME.rec), or between a table of expected results
// and a folder, and counts each kind of change. Exit status 0 when nothing
// changed, 1 when something did.
//
//   quelmar-corpus-compare [--tolerance T] BEFORE AFTER_FOLDER
//   (BEFORE: a folder of records or an expected-results table)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "corpus_compare.h"

namespace fs = std::filesystem;
using namespace quelmar::corpus;

namespace {

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, std::string> RecordsOf(const fs::path& where) {
  std::map<std::string, std::string> records;
  if (fs::is_directory(where)) {
    for (const fs::directory_entry& e : fs::directory_iterator(where))
      if (e.path().extension() == ".rec") records[e.path().stem().string()] = ReadWhole(e.path());
  } else {
    for (auto& [name, record] : SplitExpectedTable(ReadWhole(where))) records[name] = record;
  }
  return records;
}

}  // namespace

int main(int argc, char** argv) {
  double tolerance = 1e-9;
  std::string paths[2];
  int given = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--tolerance" && i + 1 < argc)
      tolerance = std::strtod(argv[++i], nullptr);
    else if (given < 2)
      paths[given++] = arg;
  }
  if (given != 2) {
    std::fprintf(stderr, "usage: quelmar-corpus-compare [--tolerance T] BEFORE AFTER_FOLDER\n");
    return 2;
  }
  const std::map<std::string, std::string> before = RecordsOf(paths[0]);
  const std::map<std::string, std::string> after = RecordsOf(paths[1]);
  // A table of expected results covers part of the set: only its projects.
  const bool table = !fs::is_directory(paths[0]);
  std::set<std::string> names;
  for (const auto& [name, record] : before) names.insert(name);
  if (!table)
    for (const auto& [name, record] : after) names.insert(name);

  std::map<std::string, ChangeCount> counts;
  int changed = 0;
  for (const std::string& name : names) {
    const auto b = before.find(name);
    const auto a = after.find(name);
    const std::vector<RecordChange> changes = CompareRecords(
        b == before.end() ? "" : b->second, a == after.end() ? "" : a->second, tolerance);
    if (changes.empty()) continue;
    ++changed;
    std::printf("%s\n", name.c_str());
    for (const RecordChange& c : changes) std::printf("  %s\n", c.Detail.c_str());
    CountChanges(changes, counts);
  }
  std::printf("\n%zu projects compared, %d changed (relative tolerance %g)\n", names.size(),
              changed, tolerance);
  if (!counts.empty()) {
    std::printf("\n%-44s %9s %9s\n", "change", "projects", "items");
    for (const auto& [kind, count] : counts)
      std::printf("%-44s %9d %9d\n", kind.c_str(), count.Projects, count.Items);
  }
  return changed == 0 ? 0 : 1;
}
