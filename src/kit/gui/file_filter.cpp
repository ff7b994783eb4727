/*
 * Reads the chooser's filter text, matches names against its patterns and settles the name a
 * chosen file ends up with. ChosenFileName builds on WithFilterExtension, which takes the
 * extension to add from FilterExtension and tests the name's ending with MatchesPattern. Letter
 * case is folded for A to Z only, so other bytes must be equal.
 */
#include "kit/gui/file_filter.h"

#include <filesystem>

#include "kit/base/trim_text.h"

namespace quelmar::kit {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool Match(std::string_view s, std::string_view p) {
  // Iterative wildcard match with one back-tracking point for the last '*'.
  std::size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
  // On a mismatch the last star takes one more character and matching resumes after it. With
  // a.b.csv and *.csv, the dot after a matches but b does not match c, so mark moves on until the
  // star covers a.b.
  while (si < s.size()) {
    if (pi < p.size() && (p[pi] == '?' || Lower(p[pi]) == Lower(s[si]))) {
      ++si;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = si;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      si = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<std::string_view> fields;
  filter = TrimBlanks(filter);
  while (!filter.empty()) {
    std::size_t bar = filter.find('|');
    fields.push_back(filter.substr(0, bar));
    if (bar == std::string_view::npos) break;
    filter.remove_prefix(bar + 1);
  }
  std::vector<FileFilter> out;
  // Fields are taken in pairs, so a last description without patterns is never reached.
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    FileFilter f;
    f.description = std::string(TrimBlanks(fields[i]));
    std::string_view pats = fields[i + 1];
    while (!pats.empty()) {
      std::size_t semi = pats.find(';');
      std::string_view p = TrimBlanks(pats.substr(0, semi));
      if (!p.empty()) f.patterns.emplace_back(p);
      if (semi == std::string_view::npos) break;
      pats.remove_prefix(semi + 1);
    }
    // A pattern field of only blanks and semicolons gives no filter.
    if (!f.patterns.empty()) out.push_back(std::move(f));
  }
  return out;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  return Match(name, pattern);
}

std::string CaseFreePattern(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    // Only letters differ between the two cases; digits, dots and wildcards are copied as they
    // are.
    if (Lower(c) != Upper(c)) {
      out.push_back('[');
      out.push_back(Lower(c));
      out.push_back(Upper(c));
      out.push_back(']');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string FilterExtension(const FileFilter& filter) {
  if (filter.patterns.empty()) return {};
  const std::string& p = filter.patterns.front();
  // Fewer than three characters leaves no extension after the star and dot. *.tar.gz gives
  // .tar.gz, since only wildcards are refused in the rest.
  if (p.size() < 3 || p[0] != '*' || p[1] != '.') return {};
  std::string_view ext = std::string_view(p).substr(1);
  if (ext.find_first_of("*?") != std::string_view::npos) return {};
  return std::string(ext);
}

std::string WithFilterExtension(std::string_view path, const FileFilter& filter) {
  std::string out(path);
  std::size_t slash = out.find_last_of("/\\");
  std::string_view name =
      slash == std::string::npos ? std::string_view(out) : std::string_view(out).substr(slash + 1);
  const std::string ext = FilterExtension(filter);
  // A path ending in a slash has no name to extend and comes back unchanged.
  if (name.empty() || ext.empty()) return out;
  for (const std::string& p : filter.patterns) {
    // "*.ext": the name ends with ".ext", whatever its case.
    if (p.size() < 3 || p[0] != '*' || p[1] != '.') continue;
    const std::string_view own = std::string_view(p).substr(1);
    if (own.find_first_of("*?") != std::string_view::npos || name.size() < own.size()) continue;
    // own holds no wildcard, so this compares the end of the name with it, ignoring case. Under
    // *.csv;*.txt, a.TXT is kept and a becomes a.csv.
    if (MatchesPattern(name.substr(name.size() - own.size()), own)) return out;
  }
  return out + ext;
}

std::string ChosenFileName(std::string_view path, const FileFilter& filter, bool append) {
  std::string out(path);
  if (!append) return out;
  const std::string full = WithFilterExtension(path, filter);
  // WithFilterExtension only ever appends, so an equal size means an unchanged path.
  if (full.size() == out.size()) return out;  // an extension was typed
  namespace fs = std::filesystem;
  const fs::path file(full);
  std::error_code ec;
  // An exact match wins before the folder is searched for another spelling.
  if (fs::exists(file, ec)) return full;
  const std::string stem = out.substr(out.find_last_of("/\\") + 1);
  const std::string name = file.filename().string();
  // A folder that cannot be listed sets ec, which ends the search and leaves the name as built.
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string seen = it->path().filename().string();
    // The typed part must agree in case as well; only the added extension is compared without
    // case.
    if (seen.size() != name.size() || seen.compare(0, stem.size(), stem) != 0) continue;
    bool same = true;
    for (std::size_t i = stem.size(); i < seen.size() && same; ++i)
      same = Lower(seen[i]) == Lower(name[i]);
    if (same) return (file.parent_path() / seen).string();
  }
  return full;
}

}  // namespace quelmar::kit
