#pragma once
// A chart's key too long for one column at a legible size: its entries,
// each with the lines written under it, set in columns side by side across
// the key, at the largest size at which they all fit and never larger than
// the key's own size. Where not even the legible floor holds them all, the
// first entries that fit are listed at the floor and the last line says how
// many. Plain geometry in the chart's area units.
#include <vector>

namespace quelmar {

// Lines of a key in columns stand this many line heights apart: at the
// floor's 7 px a blank of clear paper stays between one row's digits and
// the next row's capitals.
inline constexpr double kKeyRowSpacing = 1.3;

// The legible floor across: a character cell at least this many pixels
// wide. The kit stretches a label's glyphs to its cell, so a key written at
// the floor's height in a tall, narrow picture would squeeze them until
// "Load" reads "Iaad" and the digits run together.
inline constexpr double kKeyCharFloorPixelsWide = 3.5;

struct KeyColumnsRoom {
  double Width = 0.0;       // across the columns, from the first's left edge
  double Height = 0.0;      // from the key's top to the lowest line's foot
  double LineHeight = 0.0;  // a line of text at scale 1; lines stand kKeyRowSpacing of it apart
  double EntryStart = 0.0;  // from a column's left edge to its texts (the line sample), unscaled
  double TextWidth = 0.0;   // the widest text of the key and a blank after it, at scale 1
  double MostScale = 1.0;   // the key's own size, which it never outgrows
  double FloorScale = 0.0;  // the legible floor
  // The legible floor across: the texts are written no narrower than at
  // this scale, however low the rows are (see kKeyCharFloorPixelsWide).
  double WidthFloorScale = 0.0;
};

struct KeyColumns {
  double Scale = 1.0;
  double WidthScale = 1.0;  // across: Scale, or the width floor where that is larger
  int Columns = 1;
  int Rows = 1;  // lines a column holds
  // Per entry listed, in order: its column and the row of its first line
  // (0-based).
  std::vector<int> Column, Row;
  // Whether every entry is listed; if not, only the first that fit at the
  // floor are, and the last row of the last column is left for the line
  // that says so.
  bool Complete = true;
};

// `lines`: the lines of each entry (1, or 2 with a line written under it).
KeyColumns LayOutKeyColumns(const std::vector<int>& lines, const KeyColumnsRoom& room);

}  // namespace quelmar
