#pragma once
// Blank trimming of kit texts. A blank here is a space, a tab or a NUL (a
// fixed-length field may come padded with either).
#include <string_view>

namespace quelmar {

constexpr bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\0'; }

constexpr std::string_view TrimLeadingBlanks(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlankChar(s[i])) ++i;
  return s.substr(i);
}

constexpr std::string_view TrimTrailingBlanks(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlankChar(s[n - 1])) --n;
  return s.substr(0, n);
}

constexpr std::string_view TrimBlanks(std::string_view s) {
  return TrimTrailingBlanks(TrimLeadingBlanks(s));
}

}  // namespace quelmar
