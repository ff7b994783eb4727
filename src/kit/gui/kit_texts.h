#pragma once
// Lists of kit texts as the program holds them: any sequence of std::string,
// std::string_view, C strings or FixedText<N> (a Table's elements included),
// of which the first n are taken.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::kit_detail {

template <class T>
std::string KitItemText(const T& item) {
  if constexpr (requires { item.View(); }) {
    return std::string(item.View());
  } else {
    return std::string(std::string_view(item));
  }
}

template <class Items>
std::vector<std::string> KitItemTexts(const Items& items, int n) {
  if constexpr (requires {
                  Items::kLow;
                  items.data;
                }) {
    return KitItemTexts(items.data, n);
  } else {
    std::vector<std::string> out;
    int i = 0;
    for (const auto& item : items) {
      if (i++ >= n) break;
      out.push_back(KitItemText(item));
    }
    return out;
  }
}

// Fills `out` to its length from `text` (blank-padded or cut); an empty
// `out` receives the whole text.
inline void FillKitText(std::string& out, std::string_view text) {
  if (out.empty()) {
    out.assign(text);
    return;
  }
  std::size_t n = out.size();
  out.assign(text.substr(0, n));
  out.resize(n, ' ');
}

}  // namespace quelmar::kit_detail
