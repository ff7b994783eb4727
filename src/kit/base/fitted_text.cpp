/*
 * Finds the fit by trial: the whole text is measured first, then shorter and shorter UTF-8 cuts,
 * each converted back to the kit's encoding before measuring, and the first one within the room is
 * returned.
 */
#include "kit/base/fitted_text.h"

#include <algorithm>

#include "kit/base/cp1252.h"
#include "kit/base/trim_text.h"

namespace quelmar {

std::string FitTextToRoom(std::string_view text, double room,
                          const std::function<double(std::string_view)>& measure, int cutAfter,
                          std::string_view mark) {
  if (measure(text) <= room) return std::string(text);
  // Cut in Unicode, so that neither a UTF-8 sequence nor the reading of a
  // Windows-1252 text changes; the longest cut that fits is taken.
  const std::string head =
      cutAfter >= 0 ? KitTextToUtf8(text.substr(0, std::min<std::size_t>(cutAfter, text.size())))
                    : std::string();
  const std::string utf8 = KitTextToUtf8(
      cutAfter >= 0 ? text.substr(std::min<std::size_t>(cutAfter, text.size())) : text);
  // A byte of the form 10xxxxxx continues a character, so cutting in front of it would split that
  // character.
  const auto starts = [&](std::size_t i) {
    return i == 0 || i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
  };
  const std::string_view all(utf8);
  for (std::size_t drop = 1; drop <= utf8.size(); ++drop) {
    std::string cut;
    if (cutAfter < 0) {
      // Here `drop` counts bytes off the end: "abc def" with drop 3 leaves "abc ", which loses its
      // blank and becomes "abc...".
      if (!starts(utf8.size() - drop)) continue;
      cut = std::string(TrimTrailingBlanks(all.substr(0, utf8.size() - drop))) + std::string(mark);
    } else {
      if (!starts(drop)) continue;
      cut = std::string(TrimTrailingBlanks(head)) + (head.empty() ? "" : " ") + std::string(mark) +
            std::string(TrimLeadingBlanks(all.substr(drop)));
    }
    const std::string kit = Utf8ToKitText(cut);
    if (measure(kit) <= room) return kit;
  }
  return {};
}

}  // namespace quelmar
