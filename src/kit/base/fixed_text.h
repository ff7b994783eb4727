#pragma once
// Fixed-length texts padded on the right with blanks, as the model and the
// binary files hold them. Assigning a longer text cuts it to the length.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace quelmar {

template <int N>
struct FixedText {
  static constexpr int kLength = N;
  std::array<char, N> chars;

  FixedText() { chars.fill(' '); }
  FixedText(std::string_view s) { Assign(s); }  // NOLINT: plain text converts

  void Assign(std::string_view s) {
    chars.fill(' ');
    std::memcpy(chars.data(), s.data(), std::min<std::size_t>(s.size(), N));
  }
  FixedText& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }

  // The whole field, blanks included.
  std::string_view View() const { return {chars.data(), static_cast<std::size_t>(N)}; }
  // The text without its trailing blanks.
  std::string Trimmed() const {
    std::size_t n = N;
    while (n > 0 && (chars[n - 1] == ' ' || chars[n - 1] == '\0')) --n;
    return std::string(chars.data(), n);
  }
  bool IsBlank() const { return Trimmed().empty(); }
  bool operator==(const FixedText& o) const { return chars == o.chars; }
};

}  // namespace quelmar
