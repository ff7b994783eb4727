#pragma once
// Laying out a boxed text: lines split at CR, tab stops every 8 character
// cells, wrapped at blanks to a width in cells.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar {

struct TextRun {
  int column = 0;  // the cell where the run starts
  std::string text;
};

// One vector of runs per line shown (a blank line has none). A word longer
// than the width keeps its line.
std::vector<std::vector<TextRun>> LayoutTextBlock(std::string_view text, int columns);

}  // namespace quelmar
