#pragma once
// In-place operations on fixed-length, blank-padded byte texts. A text never
// changes its length: whatever a replacement pushes past the end is cut, and
// what it frees at the end is filled with blanks.
#include <span>
#include <string_view>

#include "kit/base/fixed_text.h"

namespace quelmar {

// Makes a text fit for a plain-text file: carriage returns and line feeds
// become blanks, the common UTF-8 typographic quotes, dashes, no-break space,
// ellipsis and bullet become their ASCII look-alikes, and then every byte
// outside 0x20..0x7E becomes a blank.
void NormaliseTextToAscii(std::span<char> text);

// Replaces the first occurrence of `pattern` (searched over the whole text,
// trailing blanks included) and searches again from the start, until none is
// left. An empty pattern changes nothing. When the pattern occurs in the
// replacement, each occurrence is replaced once, left to right, and the
// search goes on after the inserted text. The loop also ends when a
// replacement leaves the text as it was (blank padding re-creating a blank
// pattern).
void ReplaceSubstring(std::span<char> text, std::string_view pattern, std::string_view replacement);

// Blanks every byte outside 0x20..0x7E from the first character to the last
// non-blank one.
void ReplaceNonPrintable(std::span<char> text);

template <int N>
void NormaliseTextToAscii(FixedText<N>& text) {
  NormaliseTextToAscii(std::span<char>(text.chars));
}
template <int N>
void ReplaceSubstring(FixedText<N>& text, std::string_view pattern, std::string_view replacement) {
  ReplaceSubstring(std::span<char>(text.chars), pattern, replacement);
}
template <int N>
void ReplaceNonPrintable(FixedText<N>& text) {
  ReplaceNonPrintable(std::span<char>(text.chars));
}

}  // namespace quelmar
