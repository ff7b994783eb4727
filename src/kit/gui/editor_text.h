#pragma once
// Positions in the editor's text. The text is kept as it was put, with its
// CR LF line breaks; positions are 1-based and CR LF counts as two. A lone CR
// or LF also ends a line. A line break that ends the text starts no further
// line, so "ab\r\ncd\r\n" has two lines and an empty text none.
#include <string>
#include <string_view>
#include <vector>

namespace quelmar::kit {

// The position of each line's first character.
std::vector<int> EditLineStarts(std::string_view text);
int EditLineCount(std::string_view text);
// The position of line n's first character; a line past the last gives the
// text length + 1 (line 0 and below give 1).
int EditLinePosition(std::string_view text, int line);
// The line that holds position pos (its line break belongs to it); a
// position past the end is on the line that text typed there would start
// or continue.
int EditLineOfPosition(std::string_view text, int pos);
// The length of line n without its line break; 0 for no such line.
int EditLineLength(std::string_view text, int line);
// Text with `line` (kept exactly, CR LF added) inserted after line `after`
// (0 at the top, past the last: at the end).
std::string EditInsertLine(std::string_view text, int after, std::string_view line);
// Text with `part` inserted before position pos (clamped to 1..length+1).
std::string EditInsertAt(std::string_view text, int pos, std::string_view part);
// The 0-based place of position pos in the text as a widget holds it (each
// line break one character).
int EditWidgetPosition(std::string_view text, int pos);

}  // namespace quelmar::kit
