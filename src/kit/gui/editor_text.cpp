/*
 * Converts between lines and 1-based character positions, and builds texts with a line or a part
 * inserted. The line routines rest on a table of line starts that is rebuilt by a full scan at
 * each call, so no state has to be kept in step. Insertions return a new string. A last routine
 * maps positions to the widget's count.
 */
#include "kit/gui/editor_text.h"

#include <algorithm>

namespace quelmar::kit {

namespace {

// The length of the line break at i (0 when there is none).
std::size_t BreakAt(std::string_view text, std::size_t i) {
  // The index must lie inside the text. The pair is tested first, or CR LF would count as two
  // breaks.
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

bool EndsWithBreak(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

}  // namespace

std::vector<int> EditLineStarts(std::string_view text) {
  std::vector<int> starts;
  if (text.empty()) return starts;
  starts.push_back(1);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t b = BreakAt(text, i);
    if (b == 0) {
      ++i;
      continue;
    }
    i += b;
    // A start is recorded only when characters follow the break: "ab\r\ncd\r\n" gives 1 and 5, not
    // 9.
    if (i < text.size()) starts.push_back(static_cast<int>(i) + 1);
  }
  return starts;
}

int EditLineCount(std::string_view text) { return static_cast<int>(EditLineStarts(text).size()); }

int EditLinePosition(std::string_view text, int line) {
  std::vector<int> starts = EditLineStarts(text);
  if (line < 1) return 1;
  if (line > static_cast<int>(starts.size())) return static_cast<int>(text.size()) + 1;
  return starts[static_cast<std::size_t>(line - 1)];
}

int EditLineOfPosition(std::string_view text, int pos) {
  std::vector<int> starts = EditLineStarts(text);
  int n = static_cast<int>(starts.size());
  if (pos > static_cast<int>(text.size())) return text.empty() || EndsWithBreak(text) ? n + 1 : n;
  if (pos < 1) return n > 0 ? 1 : 0;
  // The number of starts at or before pos is the line: with starts 1 and 5, position 4 gives 1.
  auto it = std::upper_bound(starts.begin(), starts.end(), pos);
  return static_cast<int>(it - starts.begin());
}

int EditLineLength(std::string_view text, int line) {
  std::vector<int> starts = EditLineStarts(text);
  if (line < 1 || line > static_cast<int>(starts.size())) return 0;
  std::size_t i = static_cast<std::size_t>(starts[static_cast<std::size_t>(line - 1)] - 1);
  std::size_t n = 0;
  while (i + n < text.size() && BreakAt(text, i + n) == 0) ++n;
  return static_cast<int>(n);
}

std::string EditInsertLine(std::string_view text, int after, std::string_view line) {
  int count = EditLineCount(text);
  std::string out(text);
  if (after < count) {
    int pos = EditLinePosition(text, std::max(after, 0) + 1);
    out.insert(static_cast<std::size_t>(pos - 1), std::string(line) + "\r\n");
    return out;
  }
  // An unfinished last line is closed first, or the new one would run on from it.
  if (!out.empty() && !EndsWithBreak(out)) out += "\r\n";
  out.append(line);
  out += "\r\n";
  return out;
}

std::string EditInsertAt(std::string_view text, int pos, std::string_view part) {
  int p = std::clamp(pos, 1, static_cast<int>(text.size()) + 1);
  std::string out(text);
  out.insert(static_cast<std::size_t>(p - 1), part);
  return out;
}

int EditWidgetPosition(std::string_view text, int pos) {
  // Position 5 of "ab\r\ncd" has four characters before it, and skipping the LF gives 3.
  int limit = std::clamp(pos - 1, 0, static_cast<int>(text.size()));
  int w = 0;
  for (int i = 0; i < limit; ++i) {
    // The LF of a CR LF pair adds nothing: the pair is one break.
    if (text[static_cast<std::size_t>(i)] == '\n' && i > 0 &&
        text[static_cast<std::size_t>(i - 1)] == '\r')
      continue;
    ++w;
  }
  return w;
}

}  // namespace quelmar::kit
