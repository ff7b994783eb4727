/*
 * Breaks a text at CRs and wraps it into runs placed by cell column. A cursor counts cells, and
 * blanks are held back until a word follows, so those at a wrap or a line's end vanish. A tab
 * closes the open run, and the next word starts another at its own column.
 */
#include "kit/graphics/text_layout.h"

#include <algorithm>

namespace quelmar {

std::vector<std::vector<TextRun>> LayoutTextBlock(std::string_view text, int columns) {
  columns = std::max(columns, 1);
  std::vector<std::vector<TextRun>> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view source = text.substr(start, end - start);

    std::vector<TextRun> line;
    bool runOpen = false;  // text may be appended to line.back()
    int col = 0;
    std::string blanks;  // blanks waiting for the next word
    std::size_t i = 0;
    while (i < source.size()) {
      const char c = source[i];
      if (c == '\n') {  // the LF of a CR LF pair
        ++i;
      } else if (c == '\t') {
        col += static_cast<int>(blanks.size());
        blanks.clear();
        // Moves to the next stop even from a stop: column 3 goes to 8, and 8 to 16.
        col = (col / 8 + 1) * 8;
        runOpen = false;
        ++i;
      } else if (c == ' ') {
        blanks.push_back(c);
        ++i;
      } else {
        std::size_t j = i;
        while (j < source.size() && source[j] != ' ' && source[j] != '\t' && source[j] != '\n') ++j;
        const std::string_view word = source.substr(i, j - i);
        const int wordStart = col + static_cast<int>(blanks.size());
        const int wordEnd = wordStart + static_cast<int>(word.size());
        // With 10 columns, "hello world" would end at 11, so "world" starts a new line at column
        // 0.
        if (wordEnd > columns && !line.empty()) {
          lines.push_back(std::move(line));
          line.clear();
          blanks.clear();
          runOpen = false;
          col = 0;
        }
        if (!runOpen) {
          line.push_back({col + static_cast<int>(blanks.size()), std::string(word)});
          runOpen = true;
        } else {
          line.back().text += blanks;
          line.back().text += word;
        }
        col += static_cast<int>(blanks.size() + word.size());
        blanks.clear();
        i = j;
      }
    }
    lines.push_back(std::move(line));
    // A text ending in CR goes round once more and yields a last blank line; an empty text yields
    // one blank line.
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace quelmar
