#pragma once
// The editor window: a rich-text editor filling the current window. Its
// text is Windows-1252 with CR LF line breaks; positions are 1-based over the
// whole text and CR LF counts as two characters. Lines keep their trailing
// blanks.
#include <string>
#include <string_view>

namespace quelmar {

inline constexpr int kEditOpenFile = 2;  // WEditFile mode: open the named file
inline constexpr int kEditNewText = 3;   // WEditFile mode: a new empty text

// Opens the editor in the current window (replacing one it already holds).
// font 3 Arial, 4 fixed pitch; size in points; menu and flags are kept.
void WEditFile(std::string_view name, int mode, int menu, int flags, int font, int size);

// Replaces the whole text.
void WEditPutText(std::string_view text);
// Inserts a line after line `after` (0 at the top), kept exactly.
void WEditLinePut(int after, std::string_view text);
// Inserts text at position pos.
void WEditPutTextPart(std::string_view text, int pos);

// 1: the number of lines.
int WEditInfo(int code);
// mode 2: the position of line n's first character (a line past the last:
// the text length + 1); mode 1: the line that holds position n.
void WEditPos(int mode, int n, int& out);
// The length of a line without its line break.
int WEditLineLength(int line);

// Formats positions start..end (inclusive). -1 keeps what is there (for
// bold, underline and italic: 0 off, 1 on; colours: r + 256 g + 65536 b).
// Where the range runs past the end of the text, the format applies to the
// text next inserted there.
void WEditFormatText(int start, int end, int bold, int underline, int italic = -1, int fg = -1,
                     int bg = -1);

}  // namespace quelmar
