/*
 * Compares two text records of a run line by line and reports each difference as a kind, for
 * counting, and a readable detail. A record is cut into lines, and each line is parsed into a key
 * and named values. Lines of the two records are matched by key, not by position, so reordering
 * alone is no change. A record that doesn't open with an outcome line stands for a failed run and
 * ends the comparison before any values are read. The same line rules serve to cut a table of
 * expected results into one record per project.
 */
#include "corpus_compare.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace quelmar::corpus {

namespace {

// Empty fields are kept and the result has at least one element, even for empty text, which is why
// ParseLine may read f[0] unchecked.
std::vector<std::string> Split(std::string_view line, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    fields.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

// The lines of a record that count, in order.
std::vector<std::string_view> RecordLines(std::string_view record) {
  // The views point into the caller's text, which must outlive them. Blank lines and lines
  // starting with # are dropped; a last line without a newline still counts.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < record.size()) {
    std::size_t end = record.find('\n', start);
    if (end == std::string_view::npos) end = record.size();
    const std::string_view line = record.substr(start, end - start);
    if (!line.empty() && line[0] != '#') lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// A record line: its key (kind and number, "case\t2") and its named values.
struct Line {
  std::string Key;
  std::vector<std::pair<std::string, std::string>> Values;
};

// After the key, names and values alternate: "case\t2\tsteps\t40" gives the key "case\t2" and the
// pair steps = 40. A last name without a value is dropped.
Line ParseLine(std::string_view text) {
  const std::vector<std::string> f = Split(text, '\t');
  Line line;
  std::size_t first = 1;
  line.Key = f[0];
  if (f[0] != "outcome" && f.size() > 1) {
    line.Key += '\t' + f[1];
    first = 2;
  } else if (f[0] == "outcome") {
    // An outcome line gets exactly one value, empty if the field is absent, so CompareRecords can
    // use Values[0] directly.
    line.Values.emplace_back("outcome", f.size() > 1 ? f[1] : "");
    return line;
  }
  for (std::size_t i = first; i + 1 < f.size(); i += 2) line.Values.emplace_back(f[i], f[i + 1]);
  return line;
}

std::string Readable(const std::string& key) {
  std::string text = key;
  for (char& c : text)
    if (c == '\t') c = ' ';
  return text;
}

// What a record says when the run gave none: "timeout", "crashed", ...;
// empty for a record of a run.
std::string RunFailure(const std::vector<std::string_view>& lines) {
  // Text holding only blank or # lines counts as no record too.
  if (lines.empty()) return "no record";
  if (lines[0].substr(0, 7) == "outcome") return {};
  return std::string(lines[0]);
}

const std::string* Find(const Line& line, const std::string& name) {
  for (const auto& [n, v] : line.Values)
    if (n == name) return &v;
  return nullptr;
}

}  // namespace

bool ValuesDiffer(double a, double b, double tolerance) {
  if (std::isnan(a) || std::isnan(b)) return !(std::isnan(a) && std::isnan(b));
  if (a == b) return false;
  // The tolerance is relative to the larger magnitude: at 1e-9, 100 and 100.00000005 agree (5e-8
  // against 1e-7), while 100 and 100.0000002 differ.
  return std::fabs(a - b) > tolerance * std::fmax(std::fabs(a), std::fabs(b)) + 1e-300;
}

std::vector<RecordChange> CompareRecords(std::string_view before, std::string_view after,
                                         double tolerance) {
  std::vector<RecordChange> changes;
  const std::vector<std::string_view> a = RecordLines(before);
  const std::vector<std::string_view> b = RecordLines(after);
  const std::string failedBefore = RunFailure(a);
  const std::string failedAfter = RunFailure(b);
  if (!failedBefore.empty() || !failedAfter.empty()) {
    if (failedBefore == failedAfter)
      changes.push_back({failedAfter + " (both)", "no record on either side: " + failedAfter});
    else if (!failedAfter.empty())
      changes.push_back({failedAfter + " (after)", "before: a run; after: " + failedAfter});
    else
      changes.push_back({failedBefore + " (before)", "before: " + failedBefore + "; after: a run"});
    return changes;
  }
  std::map<std::string, Line> old;
  for (std::string_view text : a) {
    Line line = ParseLine(text);
    // emplace keeps the first line if a key occurs twice.
    old.emplace(line.Key, std::move(line));
  }
  std::set<std::string> seen;
  for (std::string_view text : b) {
    const Line line = ParseLine(text);
    seen.insert(line.Key);
    const auto it = old.find(line.Key);
    const std::string where = Readable(line.Key);
    if (it == old.end()) {
      changes.push_back({"line added", where + ": not in the earlier record"});
      continue;
    }
    const Line& was = it->second;
    if (line.Key == "outcome") {
      if (was.Values[0].second != line.Values[0].second)
        changes.push_back({"outcome " + was.Values[0].second + " -> " + line.Values[0].second,
                           "outcome " + was.Values[0].second + " -> " + line.Values[0].second});
      continue;
    }
    const std::string* s0 = Find(was, "status");
    const std::string* s1 = Find(line, "status");
    const std::string kind = line.Key.substr(0, line.Key.find('\t'));
    if (s0 != nullptr && s1 != nullptr && *s0 != *s1) {
      const std::string change = "status " + *s0 + " -> " + *s1;
      changes.push_back(
          {(kind == "case" ? "case " : "special step ") + change, where + ": " + change});
      // With a different status the numbers aren't compared, so the line yields this one change.
      continue;
    }
    bool resultsChanged = false;
    std::string detail;
    for (const auto& [name, value] : line.Values) {
      if (name == "status") continue;
      const std::string* earlier = Find(was, name);
      if (earlier == nullptr) {
        resultsChanged = true;
        detail += " " + name + " (new)";
        continue;
      }
      if (name == "steps") {
        // Step counts are compared as text, without tolerance, and reported apart from the
        // results, so one line can give two changes.
        if (*earlier != value)
          changes.push_back({"step count changed", where + ": steps " + *earlier + " -> " + value});
        continue;
      }
      const double x = std::strtod(earlier->c_str(), nullptr);
      const double y = std::strtod(value.c_str(), nullptr);
      if (ValuesDiffer(x, y, tolerance)) {
        resultsChanged = true;
        char text[160];
        // Values that differ can't both be zero, so the division is sound. A very long name is cut
        // off at the buffer's size.
        std::snprintf(text, sizeof text, " %s %.10g -> %.10g (rel %.2g)", name.c_str(), x, y,
                      std::fabs(x - y) / std::fmax(std::fabs(x), std::fabs(y)));
        detail += text;
      }
    }
    if (resultsChanged) changes.push_back({"results changed", where + ":" + detail});
  }
  // Removed lines come last, in key order rather than record order.
  for (const auto& [key, line] : old)
    if (seen.count(key) == 0)
      changes.push_back({"line removed", Readable(key) + ": not in the later record"});
  return changes;
}

std::vector<std::pair<std::string, std::string>> SplitExpectedTable(std::string_view table) {
  std::vector<std::pair<std::string, std::string>> projects;
  for (std::string_view line : RecordLines(table)) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::string name(line.substr(0, tab));
    // Only adjacent rows are joined: a name that returns after another project starts a second
    // entry.
    if (projects.empty() || projects.back().first != name) projects.emplace_back(name, "");
    projects.back().second += std::string(line.substr(tab + 1)) + '\n';
  }
  return projects;
}

// Expects all changes of one project in a single call and adds to the counts already there: three
// changes of one kind raise Items by 3 but Projects by 1.
void CountChanges(const std::vector<RecordChange>& changes,
                  std::map<std::string, ChangeCount>& counts) {
  std::set<std::string> kinds;
  for (const RecordChange& change : changes) {
    ++counts[change.Kind].Items;
    if (kinds.insert(change.Kind).second) ++counts[change.Kind].Projects;
  }
}

}  // namespace quelmar::corpus
