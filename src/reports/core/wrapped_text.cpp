#include "reports/core/wrapped_text.h"

#include <algorithm>
#include <string>

namespace quelmar {

namespace {

std::string_view TrimSpaces(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string_view TrimTrailingSpaces(std::string_view s) {
  const std::size_t b = s.find_last_not_of(' ');
  return b == std::string_view::npos ? std::string_view() : s.substr(0, b + 1);
}

}  // namespace

void WriteWrappedText(RecordWriter& out, std::string_view label, std::string_view text, int width) {
  if (width < 1) return;
  const std::string_view used =
      TrimTrailingSpaces(text.substr(0, std::min<std::size_t>(text.size(), 2000)));
  // Positions are 1-based as the wrapping rule counts them.
  const long n = static_cast<long>(used.size());
  if (n == 0) return;
  const auto at = [&](long position) { return used[static_cast<std::size_t>(position - 1)]; };
  bool first = true;
  long s = 1;
  while (true) {
    long e = 0;
    if (n - s + 1 <= width) {
      e = n;
    } else {
      // The last blank within the window, never at its first position nor
      // just past it; a word wider than the window is cut.
      for (long k = s + width - 1; k >= s + 1; --k) {
        if (at(k) == ' ') {
          e = k;
          break;
        }
      }
      if (e == 0) e = s + width - 1;
    }
    const std::string_view piece = TrimSpaces(
        used.substr(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(e - s + 1)));
    std::string line(5, ' ');
    if (first) {
      line += TrimTrailingSpaces(label);
      line += ' ';
      first = false;
    }
    line += piece;
    out.Line(line);
    s = e + 1;
    if (e >= n) return;
  }
}

}  // namespace quelmar
