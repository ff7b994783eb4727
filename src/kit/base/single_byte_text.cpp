#include "kit/base/single_byte_text.h"

#include "kit/base/cp1252.h"

namespace quelmar {

namespace {

// The bytes of the UTF-8 character that starts with `lead`.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string CharactersOutsideCp1252(std::string_view text) {
  const std::string utf8 = KitTextToUtf8(text);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::string one = utf8.substr(i, SequenceLength(static_cast<unsigned char>(utf8[i])));
    i += one.size();
    // Utf8ToCp1252 gives '?' for a character without a byte.
    if (one == "?" || Utf8ToCp1252(one) != "?") continue;
    if (out.find(one) == std::string::npos) out += one;
  }
  return out;
}

}  // namespace quelmar
