/*
 * Converts between single-byte Windows-1252 text, Unicode code points and UTF-8, and turns kit
 * texts into file-system paths and back. One table covers the bytes whose code point differs from
 * their value; both directions read it, so they cannot drift apart. UTF-8 input passes through a
 * strict decoder that moves on even over bad bytes, which lets the loops above it end on any
 * input. The kit-text functions add the choice between the two encodings, made by looking at the
 * bytes alone.
 */
#include "kit/base/cp1252.h"

#include <array>

#include "kit/base/trim_text.h"

namespace quelmar {

namespace {

// Code points of the bytes 0x80-0x9F; the five undefined bytes keep their
// own value (a C1 control).
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Three bytes are the longest form needed, because no code point from Cp1252ToCodePoint exceeds
// 0x2122. The euro, 0x20AC, takes the last branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 character at text[i]; advances i. Returns a code point,
// or -1 for a malformed sequence (i then moves one byte on).
long DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  long code = 0;
  long minimum = 0;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    code = b0 & 0x1F;
    minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    code = b0 & 0x0F;
    minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    code = b0 & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    return -1;
  }
  // This test must come before the loop, which reads the continuation bytes without checking the
  // end of the text.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return -1;
  }
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    code = (code << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past Unicode. C0 80 would decode to 0, below the
  // minimum 0x80 for two bytes, so it counts as malformed.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += static_cast<std::size_t>(length);
  return code;
}

}  // namespace

char32_t Cp1252ToCodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighBlock[byte - 0x80];
  return byte;
}

int CodePointToCp1252(char32_t code) {
  // U+0080 to U+009F are left to the table: U+0081 is found there, while U+0080 gives -1 because
  // byte 0x80 is the euro.
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
  for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
    if (kHighBlock[i] == code) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    long code = DecodeUtf8(text, i);
    int byte = code < 0 ? -1 : CodePointToCp1252(static_cast<char32_t>(code));
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

bool KitTextIsUtf8(std::string_view text) {
  bool beyondAscii = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) beyondAscii = true;
    if (DecodeUtf8(text, i) < 0) return false;
  }
  return beyondAscii;
}

std::string KitTextToUtf8(std::string_view text) {
  return KitTextIsUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

std::string Utf8ToKitText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const long code = DecodeUtf8(utf8, i);
    const int byte = code < 0 ? -1 : CodePointToCp1252(static_cast<char32_t>(code));
    if (byte < 0) return std::string(utf8);  // kept whole as UTF-8
    out += static_cast<char>(byte);
  }
  // The single bytes may happen to form UTF-8 themselves. "Ã©" would shrink to C3 A9, which reads
  // back as "é", so the UTF-8 input is returned instead.
  return KitTextIsUtf8(out) ? std::string(utf8) : out;
}

std::filesystem::path PathFromKitText(std::string_view text) {
  std::string utf8 = KitTextToUtf8(TrimBlanks(text));
  // The char8_t string makes the path constructor take the bytes as UTF-8, whatever the system's
  // narrow encoding is.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string KitTextFromPath(const std::filesystem::path& path) {
  std::u8string utf8 = path.u8string();
  return Utf8ToKitText(std::string(utf8.begin(), utf8.end()));
}

}  // namespace quelmar
