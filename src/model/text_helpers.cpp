#include "model/text_helpers.h"

#include <algorithm>
#include <string>

namespace quelmar {

namespace {

std::string_view View(std::span<char> text) { return {text.data(), text.size()}; }

bool IsPrintable(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b <= 0x7E;
}

// Rebuilds the text as the part before `at`, the replacement and the part
// after the pattern, cut or blank-padded to the text's length.
void ReplaceAt(std::span<char> text, std::size_t at, std::size_t patternLength,
               std::string_view replacement) {
  std::string rebuilt(View(text).substr(0, at));
  rebuilt += replacement;
  rebuilt += View(text).substr(at + patternLength);
  rebuilt.resize(text.size(), ' ');
  std::copy(rebuilt.begin(), rebuilt.end(), text.begin());
}

}  // namespace

void ReplaceSubstring(std::span<char> text, std::string_view pattern,
                      std::string_view replacement) {
  if (pattern.empty()) return;

  if (replacement.find(pattern) != std::string_view::npos) {
    // Restarting from the start would find the pattern again inside every
    // replacement: go through the text once instead.
    std::size_t from = 0;
    while (from < text.size()) {
      const std::size_t at = View(text).find(pattern, from);
      if (at == std::string_view::npos) return;
      ReplaceAt(text, at, pattern.size(), replacement);
      from = at + replacement.size();
    }
    return;
  }

  // Each real replacement changes the text; a bound on their number guards
  // against any cycle the padding could still set up.
  const std::size_t limit = (text.size() + 1) * (pattern.size() + replacement.size() + 1);
  std::string before;
  for (std::size_t done = 0; done < limit; ++done) {
    const std::size_t at = View(text).find(pattern);
    if (at == std::string_view::npos) return;
    before.assign(View(text));
    ReplaceAt(text, at, pattern.size(), replacement);
    if (View(text) == before) return;
  }
}

void NormaliseTextToAscii(std::span<char> text) {
  struct Step {
    std::string_view sequence;
    std::string_view replacement;
  };
  static constexpr Step kSteps[] = {
      {"\r", " "},
      {"\n", " "},
      {"\xE2\x80\x99", "'"},    // right single quotation mark
      {"\xE2\x80\x98", "'"},    // left single quotation mark
      {"\xE2\x80\x9C", "\""},   // left double quotation mark
      {"\xE2\x80\x9D", "\""},   // right double quotation mark
      {"\xE2\x80\x93", "-"},    // en dash
      {"\xE2\x80\x94", "-"},    // em dash
      {"\xC2\xA0", " "},        // no-break space
      {"\xE2\x80\xA6", "..."},  // horizontal ellipsis
      {"\xE2\x80\xA2", "-"},    // bullet
  };
  for (const Step& step : kSteps) ReplaceSubstring(text, step.sequence, step.replacement);
  for (char& c : text) {
    if (!IsPrintable(c)) c = ' ';
  }
}

void ReplaceNonPrintable(std::span<char> text) {
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  for (std::size_t i = 0; i < end; ++i) {
    if (!IsPrintable(text[i])) text[i] = ' ';
  }
}

}  // namespace quelmar
